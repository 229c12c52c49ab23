// Shared by the benchmarks that work on the main window: missions written by make-mission (kept in
// the temporary folder between runs), a window of its own settings and dialogs, a load that waits for
// completion, and the peak memory of a step.
#pragma once

#include "app/form/uMain.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TScriptedDialogs.h"
#include "platform/system/uWinTools1V4.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace bench {

// The missions of the speed figures: M1 has 10000 events of about 410 samples (4.1 M event samples)
// and 100000 environmental records over 100 days; E100k has 100000 events of about 40 samples.
inline const QStringList kM1 = {"--events", "10000", "--samples", "410", "--days", "100", "--meas-period", "86.4"};
inline const QStringList kE100k = {"--events", "100000", "--samples", "40", "--days", "100", "--meas-period",
                                   "86.4"};

// The file of a mission written by make-mission (next to this program) with Args; written once.
inline QString Mission(const QString &Name, const QStringList &Args)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("qel-bench-missions"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(Name + QStringLiteral(".kvibex"));
    if (QFile::exists(path))
        return path;
    const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("make-mission"));
    const QString part = path + QStringLiteral(".part");
    if (QProcess::execute(tool, Args + QStringList{QStringLiteral("--out"), part}) != 0 ||
        !QFile::rename(part, path))
        throw std::runtime_error(("make-mission failed for " + Name).toStdString());
    return path;
}

// Settings, documents and dialogs of the benchmark's own: nothing of the user's is touched.
struct Sandbox
{
    QTemporaryDir docs, program, registry, files;
    Sandbox()
    {
        SetDocumentsFolderOverride(docs.path());
        SetExecutableFolderOverride(program.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry.path());
        SetDialogService(std::make_unique<TScriptedDialogs>());
    }
    ~Sandbox() { SetDialogService(nullptr); }
};

// A shown main window with a mission loaded to completion.
inline std::unique_ptr<TQelMainForm> LoadedWindow(const QString &File)
{
    auto form = std::make_unique<TQelMainForm>();
    form->resize(1600, 1000);
    form->show();
    form->StartFileLoad(File);
    while (form->IsLoading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return form;
}

// One row of the sensors table: ID, time stamp and four sensor values.
struct SensorRow
{
    int id;
    double timestamp;
    float temp, tempP, humidity, pressure;
};

// The sensors table's structure as a load makes it (fields, and the time-stamp indexes descending and
// ascending), created empty.
inline void CreateSensorTable(TClientDataSet &t)
{
    t.Close();
    t.FieldDefs().Clear();
    t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
    t.FieldDefs().Add("Timestamp", TFieldType::ftDateTime, true);
    t.FieldDefs().Add("Temp.", TFieldType::ftSingle);
    t.FieldDefs().Add("Temp. P", TFieldType::ftSingle);
    t.FieldDefs().Add("Humidity", TFieldType::ftSingle);
    t.FieldDefs().Add("Pressure", TFieldType::ftSingle);
    t.IndexDefs().Clear();
    t.IndexDefs().Add("TimestampDesc", "Timestamp", ixDescending);
    t.IndexDefs().Add("TimestampASC", "Timestamp");
    t.CreateDataSet();
}

// Appends Count rows, row j being RowAt(j), through TBulkAppend, as the mission load does.
template <class RowAt> void AppendSensorRows(TClientDataSet &t, int Count, RowAt &&rowAt)
{
    TBulkAppend bulk(t);
    for (int j = 0; j < Count; ++j) {
        const SensorRow r = rowAt(j);
        bulk.SetInteger(0, r.id);
        bulk.SetDateTime(1, r.timestamp);
        bulk.SetFloat(2, r.temp);
        bulk.SetFloat(3, r.tempP);
        bulk.SetFloat(4, r.humidity);
        bulk.SetFloat(5, r.pressure);
        bulk.Post();
    }
}

// Peak resident memory since the last ResetPeakMemory, and the resident memory now, in bytes (read
// with the C library: the /proc files report no size).
inline long long StatusBytes(const char *Key)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    long long kb = -1;
    const size_t keyLength = std::strlen(Key);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, Key, keyLength) == 0) {
            kb = std::atoll(line + keyLength);
            break;
        }
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}
inline void ResetPeakMemory()
{
    if (FILE *f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
inline long long PeakBytes()
{
    return StatusBytes("VmHWM:");
}
inline long long ResidentBytes()
{
    return StatusBytes("VmRSS:");
}

} // namespace bench
