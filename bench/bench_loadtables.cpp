// Filling the in-memory tables of a mission (10000 events; temperature and humidity, 500000 samples
// each, so 500000 rows of the sensors table) against
// reading the same file through the reading thread, both measured in the same run. The fill reports
// its time as a ratio to the read ("x_read"); it should stay below 1.
#include "app/form/uMain.h"
#include "datafile/uEvents.h"
#include "datafile/uOtherSensors.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TScriptedDialogs.h"
#include "platform/system/uWinTools1V4.h"
#include "support/MissionFileBuilder.h"
#include "support/MissionLoader.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using B = MissionFileBuilder;

constexpr int kEvents = 10000;
constexpr int kSamplesPerEvent = 49; // and one separator row: 500000 rows in all

QTemporaryDir *gDir = nullptr;
QString gPath;
TQelMainForm *gForm = nullptr;

// Writes the mission once: a non-empty gPath marks it as made, so whichever benchmark runs first
// pays for it and the other reuses the file.
void MakeMission()
{
    if (!gPath.isEmpty())
        return;
    gDir = new QTemporaryDir();
    gPath = gDir->filePath(QStringLiteral("tables.kvibex"));
    B b;
    b.Creator().RecordingStart(9000).Mission(B::SampleMission(2.0f, 1.5f));
    b.Channels({QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"),
                QStringLiteral("T"), QStringLiteral("RH")});
    std::vector<SampleRecord> recs;
    recs.reserve(2000);
    double t = 0;
    // Hands over one block. A block holds at most 65535 bytes; five channels take 28 bytes a
    // record, so 2000 records make 56000.
    auto flush = [&] {
        b.Records(recs);
        recs.clear();
    };
    for (int e = 0; e < kEvents; ++e) {
        for (int i = 0; i < kSamplesPerEvent; ++i) {
            // A repeatable pattern from 0 to 8.8: event 1, sample 2 gives 13 % 23 = 13, so 5.2.
            const float g = float((e * 7 + i * 3) % 23) * 0.4f;
            recs.push_back(
                B::Record(t, {g, -g * 0.5f, 1.0f, 20.0f + float(i % 10) * 0.1f, 45.0f + float(e % 20)}));
            // Times are in days, so a step is 8.64 ms and the 500000 rows span 0.05 days, or 72
            // minutes.
            t += 1e-7;
            if (recs.size() == 2000)
                flush();
        }
        // Ends the event on the three acceleration channels only; T and RH still carry values, so
        // this row counts as a sensor sample too.
        recs.push_back(
            B::RawRecord(t, {B::kSeparator, B::kSeparator, B::kSeparator, B::Value(20.0f), B::Value(45.0f)}));
        t += 1e-7;
        // The test is for equality, so it must follow each push. With 50 rows an event, it is here
        // that the block fills, after every 40th event.
        if (recs.size() == 2000)
            flush();
    }
    if (!recs.empty())
        flush();
    b.Save(gPath);
}

double Seconds(const std::chrono::steady_clock::time_point &t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The read of the file through the reading thread, best of three.
double ReadSeconds()
{
    // The static runs the three reads on the first call only; later calls return the stored time
    // and load nothing.
    static double best = [] {
        double b = 1e9;
        for (int i = 0; i < 3; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            LoadMission(gPath);
            b = std::min(b, Seconds(t0));
        }
        return b;
    }();
    return best;
}

void BM_ReadMission(benchmark::State &state)
{
    MakeMission();
    for (auto _ : state) {
        const LoadResult r = LoadMission(gPath);
        if (r.FinalWParam != 1)
            state.SkipWithError("the read failed");
    }
}

void BM_FillTables(benchmark::State &state)
{
    MakeMission();
    const double read = ReadSeconds(); // leaves the mission in the model
    // Built outside the timed loop and kept until main deletes it.
    if (!gForm) {
        gForm = new TQelMainForm;
    }
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        gForm->LoadQelFileData();
        total += Seconds(t0);
    }
    if (gForm->CLDS->RecordCount() != kEvents)
        state.SkipWithError("the shock table is incomplete");
    state.counters["events"] = gEventList.Count();
    state.counters["sensor_rows"] = gForm->cldsSensorsGridTemp->RecordCount();
    // Mean fill time over the best read: fills totalling 0.6 s in 3 iterations against a 0.4 s
    // read give 0.5.
    state.counters["x_read"] = total / double(state.iterations()) / read;
}

// Wall time, because the read works on another thread, which the main thread's CPU time would
// miss.
BENCHMARK(BM_ReadMission)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FillTables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which picks the platform plugin; a value
    // from the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir docs, program;
    SetDocumentsFolderOverride(docs.path());
    SetExecutableFolderOverride(program.path());
    SetDialogService(std::make_unique<TScriptedDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The form is a widget, so it has to go while the QApplication still exists.
    delete gForm;
    ClearMissionModel();
    SetDialogService(nullptr);
    // Removes the mission file with its directory.
    delete gDir;
    return 0;
}
