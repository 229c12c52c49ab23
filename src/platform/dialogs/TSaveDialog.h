#pragma once
// A file-save dialog component: title, initial folder, default file name and extension, filter entries
// with a 1-based filter index. Execute shows it through the dialog service.
#include "platform/dialogs/TDialogService.h"

#include <QObject>

class TSaveDialog : public QObject
{
    Q_OBJECT
  public:
    explicit TSaveDialog(QObject *parent = nullptr) : QObject(parent) {}

    QString Title;
    QString InitialDir;
    QVector<TFileFilter> Filter;
    int FilterIndex = 1;
    QString DefaultExt;
    bool OverwritePrompt = false;
    QString FileName; // the name offered; after Execute the chosen one

    // Shows the dialog; true when the user chose a name. A chosen name without an extension gets
    // DefaultExt.
    bool Execute(QWidget *parent);
};
