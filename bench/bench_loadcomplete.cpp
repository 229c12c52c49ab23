// From the end of the read to a completed load on the main window (tables, chart series, views,
// report picture, completion) for a mission of 10000 events and 500000 environmental samples,
// against the read of the same file by the reading thread, measured in the same run. The counter
// x_read of BM_AfterTheRead is its time as a multiple of the read's; after_cpu_s is the window
// thread's processor time in it, a figure that the machine's other load hardly moves. Argument 0 is
// that mission,
// 1 the make-mission mission M1 (10000 events of about 410 samples, 100000 environmental records) and
// 2 the make-mission mission of 100000 events.
#include "BenchSupport.h"
#include "app/form/uMain.h"
#include "datafile/uWindowMessage.h"
#include "platform/dialogs/TScriptedDialogs.h"
#include "platform/system/uWinTools1V4.h"
#include "support/MissionFileBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <time.h>
#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>
#include <optional>

namespace {

using B = MissionFileBuilder;

constexpr int kEvents = 10000;
constexpr int kSamplesPerEvent = 20;
constexpr int kSensorRecords = 100000; // five channels each: 500000 samples

QTemporaryDir *gDir = nullptr;
QString gPath;

// Deterministic noise in [-1, 1].
double Noise(int j)
{
    quint32 h = quint32(j) * 2654435761u;
    h ^= h >> 15;
    return double(h % 20001) / 10000.0 - 1.0;
}

void MakeMission()
{
    if (!gPath.isEmpty())
        return;
    gDir = new QTemporaryDir();
    gPath = gDir->filePath(QStringLiteral("large.kvibex"));
    B b;
    b.Creator().RecordingStart(9000).Mission(B::SampleMission(2.0f, 1.5f));
    b.Channels({"ACC x", "ACC y", "ACC z", "T", "RH", "p", "BAT", "A1"});
    const quint32 none = B::kMissing, sep = B::kSeparator;
    const double minute = 1.0 / 1440, sampleGap = 0.000625 / 86400;
    const int sensorsPerEvent = kSensorRecords / kEvents;
    std::vector<SampleRecord> recs;
    for (int e = 0; e < kEvents; ++e) {
        for (int k = 0; k < sensorsPerEvent; ++k) {
            const int j = e * sensorsPerEvent + k;
            const double t = j * minute;
            // Daily cycles with a little noise, as a logger records them.
            const double day = 2 * M_PI * t, noise = Noise(j);
            recs.push_back(B::RawRecord(
                t, {none, none, none, B::Value(float(18 + 6 * std::sin(day) + 0.2 * noise)),
                    B::Value(float(55 - 12 * std::sin(day) + 1.5 * noise)),
                    B::Value(float(1005 + 8 * std::sin(day / 5) + 0.5 * noise)),
                    B::Value(float(3.6 - 2e-6 * j + 0.005 * noise)), B::Value(float(1.2 + 0.05 * noise))}));
        }
        const double start = (e * sensorsPerEvent + 0.5) * minute;
        for (int s = 0; s < kSamplesPerEvent; ++s) {
            const float g = float((e * 7 + s * 3) % 23) * 0.5f;
            recs.push_back(
                B::RawRecord(start + s * sampleGap, {B::Value(g), B::Value(-g * 0.5f), B::Value(1.0f), none,
                                                     none, none, none, none}));
        }
        recs.push_back(B::RawRecord(start + kSamplesPerEvent * sampleGap,
                                    {sep, sep, sep, none, none, none, none, none}));
        if (recs.size() >= 1500) {
            b.Records(recs);
            recs.clear();
        }
    }
    if (!recs.empty())
        b.Records(recs);
    b.Save(gPath);
}

// Holds the reading thread's final message back, so that the steps after the read can be timed alone.
class FinalMessageCatcher : public QObject
{
  public:
    std::optional<TWindowMessage> Caught;

  protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == TWindowMessage::EventType()) {
            const auto *m = static_cast<const TWindowMessage *>(e);
            if (m->Msg == WM_FILE_LOADED && (m->WParam == 1 || m->WParam == 2)) {
                Caught.emplace(m->Msg, m->WParam, m->LParam);
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }
};

struct Timings
{
    double read = 0;
    double after = 0;
    double afterCpu = 0; // the window thread's processor time in the rest of the load
};

// This thread's processor time in seconds: unlike the elapsed time, it hardly changes with the
// machine's other load.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// One load through the window: the read until its final message, then the rest of the load.
Timings LoadOnce(TQelMainForm &form, const QString &path)
{
    FinalMessageCatcher catcher;
    form.installEventFilter(&catcher);
    QElapsedTimer clock;
    clock.start();
    form.StartFileLoad(path);
    while (!catcher.Caught)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    Timings t;
    t.read = double(clock.nsecsElapsed()) / 1e9;
    form.removeEventFilter(&catcher);
    clock.restart();
    const double cpu = ThreadCpuSeconds();
    form.WMFileLoaded(*catcher.Caught);
    t.after = double(clock.nsecsElapsed()) / 1e9;
    t.afterCpu = ThreadCpuSeconds() - cpu;
    return t;
}

void BM_AfterTheRead(benchmark::State &state)
{
    QString path;
    int events = kEvents;
    switch (state.range(0)) {
    case 0:
        MakeMission();
        path = gPath;
        break;
    case 1:
        path = bench::Mission(QStringLiteral("M1"), bench::kM1);
        break;
    default:
        path = bench::Mission(QStringLiteral("E100k"), bench::kE100k);
        events = 100000;
        break;
    }
    TQelMainForm form;
    form.show();
    std::vector<double> reads, afters, afterCpus;
    for (auto _ : state) {
        const Timings t = LoadOnce(form, path);
        if (form.IsLoading() || form.Series1->Count() != events)
            state.SkipWithError("the load did not complete");
        reads.push_back(t.read);
        afters.push_back(t.after);
        afterCpus.push_back(t.afterCpu);
        state.SetIterationTime(t.after);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["read_s"] = median(reads);
    state.counters["after_s"] = median(afters);
    state.counters["after_cpu_s"] = median(afterCpus);
    state.counters["x_read"] = median(afters) / median(reads);
}

BENCHMARK(BM_AfterTheRead)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A settings folder and dialogs of our own: the benchmark touches nothing of the user's.
    QTemporaryDir docs, program, registry;
    SetDocumentsFolderOverride(docs.path());
    SetExecutableFolderOverride(program.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry.path());
    SetDialogService(std::make_unique<TScriptedDialogs>());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetDialogService(nullptr);
    delete gDir;
    return 0;
}
