/*
 * Makes CSV lines from client tables and shock events and carries them to disk. A gatherer makes
 * the lines, TCsvLines encodes them as Windows-1252 and buffers them, Flush moves a full buffer to
 * the writer and Finish commits the result. WriteGatheredCsv ties these together: it opens the
 * target, hands the sink to the gatherer and calls Finish last. FWriteFailed links the write steps
 * to the destructor, which commits a partial export after a failed gathering but not after a
 * failed write. The dialog and name helpers supply the target's name and read the shared
 * gLastFolder, gDateFormat and gMissionData.
 */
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
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Whether two names lead to one existing file.
bool IsSameFile(const QString &A, const QString &B)
{
    if (A.isEmpty() || B.isEmpty())
        return false;
    // canonicalFilePath resolves links and relative parts and gives an empty text for a file that
    // does not exist, so a new export name does not match, while two spellings of one existing
    // file do.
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
    // Without an Owner, or when its window is not a TQelMainForm, this check is skipped. A refusal
    // returns false as a cancel does and leaves Chosen untouched, so callers need only one test.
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

// The values 0 and 1.5 give "0","1.5", with the closing comma. GatherDataSetLines builds the same
// layout by hand in bytes, so a change here must be made there too.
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

namespace {
constexpr qsizetype kCsvFlushBytes = 1 << 20;

[[noreturn]] void ThrowWriteError(const QString &FileName, const QString &Reason)
{
    throw EFCreateError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName, Reason));
}

// Text in Windows-1252, appended to bytes of a line.
void AppendAnsi(std::string &Out, const QString &Text)
{
    // The whole text is tested before a byte is appended, so Out does not get a part of it twice.
    // "é" (U+00E9) passes as byte E9; a single "€" (U+20AC) sends all of Text through
    // StringToAnsi.
    for (const QChar c : Text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) {
            const QByteArray bytes = StringToAnsi(Text);
            Out.append(bytes.constData(), size_t(bytes.size()));
            return;
        }
    }
    for (const QChar c : Text)
        Out += char(c.unicode());
}

void AppendAnsiLine(QByteArray &Out, const QString &Line)
{
    // Characters up to U+00FF but the C1 controls are their own Windows-1252 byte: copied straight
    // into the buffer; a line with any other character goes through the code page's table.
    const qsizetype start = Out.size();
    Out.resize(start + Line.size());
    char *to = Out.data() + start;
    for (const QChar c : Line) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) {
            // Drops the bytes already copied for this line; the earlier lines in front of start
            // stay.
            Out.truncate(start);
            Out += StringToAnsi(Line);
            Out += "\r\n";
            return;
        }
        *to++ = char(u);
    }
    Out += "\r\n";
}
} // namespace

TCsvLines::TCsvLines(const QString &FileName) : FFileName(FileName), FFile(FileName)
{
    QString reason;
    if (!FFile.Open(&reason))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, reason));
    FBuffer.reserve(kCsvFlushBytes + 4096);
}

TCsvLines::~TCsvLines()
{
    if (!FFile.IsOpen() || FWriteFailed)
        return; // a failed write leaves the previous file as it was
    // The results are ignored here because an exception thrown from this destructor would end the
    // program. A caller that must learn of a failure has to call Finish.
    if (FFile.Write(FBuffer))
        FFile.Commit();
}

TCsvLines &TCsvLines::operator<<(const QString &Line)
{
    AppendAnsiLine(FBuffer, Line);
    if (FBuffer.size() >= kCsvFlushBytes)
        Flush();
    return *this;
}

TCsvLines &TCsvLines::AddAnsiLine(std::string_view Line)
{
    FBuffer.append(Line.data(), qsizetype(Line.size()));
    FBuffer += "\r\n";
    if (FBuffer.size() >= kCsvFlushBytes)
        Flush();
    return *this;
}

void TCsvLines::Flush()
{
    if (FBuffer.isEmpty())
        return;
    QString reason;
    if (!FFile.Write(FBuffer, &reason)) {
        // Set before the throw, because the unwinding runs the destructor, which reads the flag
        // and then does not commit.
        FWriteFailed = true;
        ThrowWriteError(FFileName, reason);
    }
    FBuffer.clear();
}

void TCsvLines::Finish()
{
    // Flush returns at once for an empty buffer and the commit still follows, so an export whose
    // last line has just triggered a flush replaces its target all the same.
    Flush();
    QString reason;
    if (!FFile.Commit(&reason)) {
        FWriteFailed = true;
        ThrowWriteError(FFileName, reason);
    }
}

void WriteWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    TSafeFileWriter file(FileName);
    QString reason;
    if (!file.Open(&reason))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\". %2").arg(FileName, reason));
    if (!file.Write(Bytes, &reason) || !file.Commit(&reason))
        ThrowWriteError(FileName, reason);
}

void WriteCsvFile(const QString &FileName, const QStringList &Lines)
{
    TCsvLines out(FileName);
    for (const QString &line : Lines)
        out << line;
    out.Finish();
}

void WriteGatheredCsv(const QString &FileName, const std::function<void(TCsvLines &)> &Gather)
{
    TCsvLines out(FileName);
    Gather(out); // on a failure the destructor writes the lines gathered so far
    out.Finish();
}

QStringList EventSampleTitles()
{
    return {QStringLiteral("Time (msec)"), QStringLiteral("X (g)"), QStringLiteral("Y (g)"),
            QStringLiteral("Z (g)"), QStringLiteral("Total (g)")};
}

double SampleTotal(float X, float Y, float Z)
{
    // Widened before squaring: 1e30 squared is beyond a float's range but fits a double. 3, 4 and
    // 12 give 13.
    const double x = X, y = Y, z = Z;
    return std::sqrt(x * x + y * y + z * z);
}

void GatherEventSampleLines(int EventIndex, TCsvLines &Lines)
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

void GatherDataSetLines(TClientDataSet &Table, TCsvLines &Lines)
{
    // Remembered so that a table opened only for the export is closed again, while one that was
    // open stays open.
    const bool wasOpen = Table.Active();
    Table.Open();
    // The grids showing the table stay where they are during the walk and follow once at the end.
    Table.DisableControls();
    // Undoes the setup on the way out, also when a write fails in mid-walk; otherwise the grids
    // would stay cut off from the table.
    struct Restore
    {
        TClientDataSet &table;
        bool open;
        ~Restore()
        {
            table.EnableControls();
            if (!open && table.Active())
                table.Close();
        }
    } restore{Table, wasOpen};
    const int fieldCount = Table.FieldCount();
    QStringList values;
    std::vector<const TField *> fields;
    for (int k = 0; k < fieldCount; ++k) {
        values << Table.Fields(k).FieldName();
        fields.push_back(&Table.Fields(k));
    }
    Lines << CsvLine(values);
    // Each record's line is made as Windows-1252 bytes straight away: numbers and date-times are
    // written into the line (the system's date and time formats read once for the whole table), and
    // only the texts of the other fields go through QString. The bytes are those of the fields' edit
    // texts (TField::AsString) in CsvLine's layout.
    TDateTimeTexts dates;
    std::string line;
    char number[kGeneralTextMax];
    Table.WalkRecords([&](const TClientDataSet::TRecordReader &record) {
        line.clear();
        for (int k = 0; k < fieldCount; ++k) {
            line += '"';
            // A null field becomes an empty pair of quotes, which keeps the later columns in
            // place.
            if (!record.IsNull(k)) {
                switch (fields[size_t(k)]->DataType()) {
                case TFieldType::ftInteger:
                    // to_chars adds no terminator, so the length is the distance from the start of
                    // the buffer: 42 gives 2 characters.
                    line.append(number, size_t(std::to_chars(number, number + sizeof number,
                                                             static_cast<long long>(record.Number(k)))
                                                   .ptr -
                                               number));
                    break;
                case TFieldType::ftSingle:
                    // Seven digits suit the precision of a single: 0.1 held as a single would read
                    // 0.100000001490116 at fifteen.
                    line.append(number, FloatToCharsGeneral(number, double(float(record.Number(k))), 7));
                    break;
                case TFieldType::ftDateTime:
                    if (!dates.Append(line, record.Number(k)))
                        AppendAnsi(line, DateTimeToStr(record.Number(k)));
                    break;
                default:
                    AppendAnsi(line, fields[size_t(k)]->EditTextOf(record.Value(k)));
                    break;
                }
            }
            line += "\",";
        }
        Lines.AddAnsiLine(line);
    });
}

QString FileNameComponent(const QString &Text)
{
    // Characters are replaced one for one: "A/B:1" becomes "A_B_1". Different texts can end in the
    // same name, as "A/B" and "A:B" do.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    QString out = Text;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('_');
    return out;
}

QString MissionStartFolderText()
{
    // A start at 14:05:09 ends the text with -14-05-09; colons could not stand in a Windows folder
    // name.
    return FormatDateTime(gDateFormat + QStringLiteral("-hh-nn-ss"), gMissionData.rec_starttime);
}

} // namespace qel
