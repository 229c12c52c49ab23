// Shared by the output tests: the print presenter that answers previews and PDF dialogs as a script
// says, and the workbook as the outside reader (openpyxl, tests/scripts/xlsx_dump.py) sees it.
#pragma once

#include "platform/print/TComponentPrinter.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <functional>

class ScriptedPrint : public TPrintPresenter
{
  public:
    QStringList Captions, Offered;
    QString PdfAnswer;
    std::function<void(TPrintPreviewWindow &)> DuringPreview;
    void ExecPreview(TPrintPreviewWindow &w) override
    {
        Captions << w.windowTitle();
        if (DuringPreview)
            DuringPreview(w);
    }
    QString PdfFileName(QWidget *, const QString &name) override
    {
        Offered << name;
        return PdfAnswer;
    }
    void OpenDocument(const QString &) override {}
    bool ExecPageSetup(QWidget *, QPrinter &) override { return false; }
};

inline QJsonObject ReadWorkbook(const QString &fileName)
{
    const QString script =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../scripts/xlsx_dump.py"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {script, fileName});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
