#pragma once
// Texts and files shared by the exports: the CSV line format, the sample lines of one shock event and
// the names the per-event exports give their folders and files.
#include "platform/system/SafeFileWrite.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

class TClientDataSet;
class QWidget;

namespace qel {
// The lines of a CSV file as they are made: each line is encoded and buffered, and the buffer goes to
// the file in large pieces, so that no export holds all its lines at once. Throws EFCreateError when
// the file cannot be created or written.
class TCsvLines
{
  public:
    explicit TCsvLines(const QString &FileName);
    ~TCsvLines();
    TCsvLines(const TCsvLines &) = delete;
    TCsvLines &operator=(const TCsvLines &) = delete;
    TCsvLines &operator<<(const QString &Line);
    // A line already in Windows-1252 (without its line end).
    TCsvLines &AddAnsiLine(std::string_view Line);
    // Writes what is buffered and replaces the target with the new file; the destructor (after a
    // failure while gathering) does the same without checking, unless a write itself failed.
    void Finish();

  private:
    void Flush();
    QString FFileName;
    // Written under a temporary name: a failed write leaves a previous file of that name whole.
    TSafeFileWriter FFile;
    QByteArray FBuffer;
    bool FWriteFailed = false;
};

// The save dialog of an export: initial folder gLastFolder, one filter entry (filter index 1), the
// default extension, no overwrite prompt. False when cancelled; else Chosen holds the file name.
bool ExecuteExportSaveDialog(QWidget *Owner, const QString &Title, const QString &FilterName,
                             const QString &Extension, const QString &DefaultName, QString &Chosen);
// One CSV line: every value between double quotes and followed by a comma, the last one too; the
// texts are written unchanged (no escaping).
QString CsvLine(const QStringList &Values);
// Writes the lines, each followed by CR LF, in Windows-1252 without a byte-order mark, replacing a
// file of that name. Throws EFCreateError when the file cannot be created or written.
void WriteCsvFile(const QString &FileName, const QStringList &Lines);
// Writes the lines that Gather makes as it makes them; when gathering fails, the lines gathered so far
// are written before the failure goes on.
void WriteGatheredCsv(const QString &FileName, const std::function<void(TCsvLines &)> &Gather);
// Writes Bytes as the whole file, replacing a file of that name only once all of it is written. Throws
// EFCreateError naming the file and the reason when it cannot be created or written.
void WriteWholeFile(const QString &FileName, const QByteArray &Bytes);
// The lines of an event's sample file: the header, then per sample the time from the event's first
// sample (ms), X, Y, Z and the total, all in the 15-digit general format. Gathered into Lines as they
// are made, so a caller that catches a failure still has the lines gathered so far.
void GatherEventSampleLines(int EventIndex, TCsvLines &Lines);
// The header and record lines of a table as its grid shows it (its filter and index); the table's
// current record ends on its last record. The grids that show the table do not follow the walk.
void GatherDataSetLines(TClientDataSet &Table, TCsvLines &Lines);
// A text usable as one component of a file name: characters that a Windows file name does not allow
// (the path separators, ":*?\"<>|" and control characters) become '_'.
QString FileNameComponent(const QString &Text);
// The mission's recording start as folder names carry it: gDateFormat followed by "-hh-nn-ss".
QString MissionStartFolderText();
// The column titles of event samples: "Time (msec)", "X (g)", "Y (g)", "Z (g)", "Total (g)".
QStringList EventSampleTitles();
// The column titles of a spectrum: "HZ", "X", "Y", "Z", "Total".
QStringList SpectrumTitles();
// √(X² + Y² + Z²) of single values, computed in double precision.
double SampleTotal(float X, float Y, float Z);
} // namespace qel
