#pragma once
// Texts and files shared by the exports: the CSV line format, the sample lines of one shock event and
// the names the per-event exports give their folders and files.
#include <QString>
#include <QStringList>
#include <functional>

class TClientDataSet;
class QWidget;

namespace qel {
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
// Writes Bytes as the whole file, replacing a file of that name only once all of it is written. Throws
// EFCreateError naming the file and the reason when it cannot be created or written.
void WriteWholeFile(const QString &FileName, const QByteArray &Bytes);
// Gathers lines with Gather and writes them; when gathering fails, the lines gathered so far are
// written before the failure goes on.
void WriteGatheredCsv(const QString &FileName, const std::function<void(QStringList &)> &Gather);
// The lines of an event's sample file: the header, then per sample the time from the event's first
// sample (ms), X, Y, Z and the total, all in the 15-digit general format. Gathered into Lines as they
// are made, so a caller that catches a failure still has the lines gathered so far.
void GatherEventSampleLines(int EventIndex, QStringList &Lines);
// The header and record lines of a table as its grid shows it (its filter and index); the table's
// current record ends on its last record.
void GatherDataSetLines(TClientDataSet &Table, QStringList &Lines);
// A text usable as one component of a file name: characters that a Windows file name does not allow
// (the path separators, ":*?\"<>|" and control characters) become '_'.
QString FileNameComponent(const QString &Text);
// The mission's recording start as folder names carry it: gDateFormat followed by "-hh-nn-ss".
QString MissionStartFolderText();
// The column titles of event samples: "Time (msec)", "X (g)", "Y (g)", "Z (g)", "Total (g)".
QStringList EventSampleTitles();
// √(X² + Y² + Z²) of single values, computed in double precision.
double SampleTotal(float X, float Y, float Z);
} // namespace qel
