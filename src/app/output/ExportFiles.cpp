#include "app/output/ExportFiles.h"
#include "app/form/uMain.h"

#include "datafile/uAnsiCodePage.h"
#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dialogs/TSaveDialog.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <stdexcept>

namespace {
// Whether two names lead to one existing file.
bool IsSameFile(const QString &A, const QString &B)
{
    if (A.isEmpty() || B.isEmpty())
        return false;
    const QString a = QFileInfo(A).canonicalFilePath();
    return !a.isEmpty() && a == QFileInfo(B).canonicalFilePath();
}
} // namespace

namespace qel {

bool ExecuteExportSaveDialog(QWidget *Owner, const QString &Title, const QString &FilterName,
                             const QString &Extension, const QString &DefaultName, QString &Chosen)
{
    TSaveDialog dlg;
    dlg.Title = Title;
    dlg.InitialDir = gLastFolder;
    dlg.Filter = {TFileFilter{FilterName, QStringLiteral("*.") + Extension}};
    dlg.FilterIndex = 1;
    dlg.DefaultExt = Extension;
    dlg.FileName = DefaultName;
    if (!dlg.Execute(Owner))
        return false;
    // The mission file that is open is never an export's target: the export would replace it.
    const auto *form = Owner ? qobject_cast<const TQelMainForm *>(Owner->window()) : nullptr;
    if (form && IsSameFile(dlg.FileName, form->OpenMissionFile())) {
        Dialogs().MessageBox(Owner,
                             QStringLiteral("\"%1\" is the mission file that is open and cannot be "
                                            "replaced by an export. Please choose another file name.")
                                 .arg(QDir::toNativeSeparators(dlg.FileName)),
                             QStringLiteral("Error"), TMsgIcon::Error, mbOK);
        return false;
    }
    Chosen = dlg.FileName;
    return true;
}

QString CsvLine(const QStringList &Values)
{
    QString line;
    for (const QString &v : Values) {
        line += QLatin1Char('"');
        line += v;
        line += QStringLiteral("\",");
    }
    return line;
}

void WriteCsvFile(const QString &FileName, const QStringList &Lines)
{
    QByteArray bytes;
    for (const QString &line : Lines) {
        bytes += StringToAnsi(line);
        bytes += "\r\n";
    }
    WriteWholeFile(FileName, bytes);
}

void WriteWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    // Written through a temporary file: a failed write leaves a previous file of that name whole.
    // Unbuffered, so that a write the disk does not take whole fails here and not in a later flush.
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, file.errorString()));
    const qint64 written = file.write(Bytes);
    if (written != Bytes.size()) {
        const QString reason = written >= 0 && file.error() == QFileDevice::NoError
                                   ? QStringLiteral("The disk took %1 of %2 bytes (it may be full).")
                                         .arg(written)
                                         .arg(Bytes.size())
                                   : file.errorString();
        file.cancelWriting();
        throw EFCreateError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, reason));
    }
    if (!file.commit())
        throw EFCreateError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, file.errorString()));
}

void WriteGatheredCsv(const QString &FileName, const std::function<void(QStringList &)> &Gather)
{
    QStringList lines;
    try {
        Gather(lines);
    } catch (...) {
        WriteCsvFile(FileName, lines);
        throw;
    }
    WriteCsvFile(FileName, lines);
}

QStringList EventSampleTitles()
{
    return {QStringLiteral("Time (msec)"), QStringLiteral("X (g)"), QStringLiteral("Y (g)"),
            QStringLiteral("Z (g)"), QStringLiteral("Total (g)")};
}

double SampleTotal(float X, float Y, float Z)
{
    const double x = X, y = Y, z = Z;
    return std::sqrt(x * x + y * y + z * z);
}

void GatherEventSampleLines(int EventIndex, QStringList &Lines)
{
    if (EventIndex < 0 || EventIndex >= gEventList.Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(EventIndex) + ")");
    const TEvent *event = gEventList.Items(EventIndex);
    Lines << CsvLine(EventSampleTitles());
    const double start = event->GetStartTime();
    for (int i = 0; i < event->Count(); ++i) {
        const TEventValue *v = event->Items(i);
        Lines << CsvLine({FloatToStr(v->time - start), FloatToStr(v->xvalue), FloatToStr(v->yvalue),
                          FloatToStr(v->zvalue), FloatToStr(SampleTotal(v->xvalue, v->yvalue, v->zvalue))});
    }
}

void GatherDataSetLines(TClientDataSet &Table, QStringList &Lines)
{
    const bool wasOpen = Table.Active();
    Table.Open();
    struct Restore
    {
        TClientDataSet &table;
        bool open;
        ~Restore()
        {
            if (!open && table.Active())
                table.Close();
        }
    } restore{Table, wasOpen};
    QStringList values;
    for (int k = 0; k < Table.FieldCount(); ++k)
        values << Table.Fields(k).FieldName();
    Lines << CsvLine(values);
    Table.First();
    while (!Table.Eof()) {
        values.clear();
        for (int k = 0; k < Table.FieldCount(); ++k)
            values << Table.Fields(k).AsString();
        Lines << CsvLine(values);
        Table.Next();
    }
}

QString FileNameComponent(const QString &Text)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString out = Text;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('_');
    return out;
}

QString MissionStartFolderText()
{
    return FormatDateTime(gDateFormat + QStringLiteral("-hh-nn-ss"), gMissionData.rec_starttime);
}

} // namespace qel
