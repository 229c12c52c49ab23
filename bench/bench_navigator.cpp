// The navigator on a large mission (10000 events with point absorption on, 500000 temperature samples)
// loaded into the real main window: a step of a band drag (the band's event, the three working
// charts' ranges, the navigator's redraw with its band filters, event lists and sensor filter) and a
// full redraw of the events chart with the absorption pass. The baselines of the same run are a
// navigator redraw without a band move and an events-chart redraw with absorption off.
// The drag steps run in normal and in filter mode (the card filter of a load) on that mission
// (argument 0) and on a make-mission mission of 100000 events (argument 1), with the switch of filter
// mode; the counter x_frame is a step's time over its frame budget (16 ms at 10000 events, 33 ms at
// 100000 events; 50 ms for the switch).
#include "BenchSupport.h"
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChart.h"
#include "platform/dock/TDockPanel.h"
#include "platform/dialogs/TScriptedDialogs.h"
#include "platform/system/uWinTools1V4.h"
#include "support/MissionFileBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {
constexpr int kEvents = 10000;
constexpr int kSamples = 500000;
constexpr double kMissionDays = 100.0;

QString WriteLargeMission(const QString &fileName)
{
    using B = MissionFileBuilder;
    std::mt19937 rng(407);
    std::uniform_real_distribution<double> when(0.5, kMissionDays - 0.5);
    std::uniform_real_distribution<float> peak(1.0f, 10.0f);
    std::vector<std::pair<double, float>> events(kEvents);
    for (auto &e : events)
        e = {when(rng), peak(rng)};
    std::sort(events.begin(), events.end());

    std::vector<SampleRecord> records;
    records.reserve(size_t(kSamples + 3 * kEvents));
    size_t next = 0;
    for (int s = 0; s < kSamples; ++s) {
        const double t = kMissionDays * s / (kSamples - 1);
        for (; next < events.size() && events[next].first < t; ++next) {
            const auto [d, g] = events[next];
            records.push_back(B::RawRecord(d, {B::Value(g), B::Value(0), B::Value(0), B::kMissing}));
            records.push_back(B::RawRecord(d + 1.0 / B::kMsPerDay,
                                           {B::Value(g / 2), B::Value(0), B::Value(0), B::kMissing}));
            records.push_back(B::RawRecord(d + 2.0 / B::kMsPerDay,
                                           {B::kSeparator, B::kSeparator, B::kSeparator, B::kMissing}));
        }
        records.push_back(
            B::RawRecord(t, {B::kMissing, B::kMissing, B::kMissing, B::Value(20.0f + s % 100 / 10.0f)}));
    }
    B b;
    b.Creator().RecordingStart(9000.0).Channels({"ACC x", "ACC y", "ACC z", "T"});
    const size_t perBlock = 2500; // 24 bytes a record, blocks of at most 65535 bytes
    for (size_t i = 0; i < records.size(); i += perBlock)
        b.Records(
            std::vector<SampleRecord>(records.begin() + qsizetype(i),
                                      records.begin() + qsizetype(std::min(records.size(), i + perBlock))));
    return b.Save(fileName);
}

// The windows with the large missions loaded, made once for all benchmarks: 0 is the mission above,
// 1 the make-mission mission of 100000 events.
struct LoadedWindow
{
    bench::Sandbox sandbox;
    std::unique_ptr<TQelMainForm> form;

    explicit LoadedWindow(int which)
    {
        const QString file =
            which == 0 ? WriteLargeMission(sandbox.files.filePath(QStringLiteral("large.kvibex")))
                       : bench::Mission(QStringLiteral("E100k"), bench::kE100k);
        form = bench::LoadedWindow(file);
    }
};

std::unique_ptr<LoadedWindow> gWindows[2];

LoadedWindow &Window(int which = 0)
{
    auto &windows = gWindows;
    if (!windows[which]) {
        QElapsedTimer load;
        load.start();
        windows[which] = std::make_unique<LoadedWindow>(which);
        fprintf(stderr, "mission %d loaded in %lld ms\n", which, static_cast<long long>(load.elapsed()));
    }
    return *windows[which];
}

void Report(benchmark::State &state, TQelMainForm &f)
{
    state.counters["events"] = f.Series1->Count();
    state.counters["samples"] = f.SeriesOVTemp->Count();
    state.counters["inBand"] = double(gInBandEventIDs.size());
}

// Seconds per iteration of the loop run by `loop`.
template <class Loop> double SecondsPerIteration(benchmark::State &state, Loop &&loop)
{
    QElapsedTimer clock;
    clock.start();
    loop();
    return state.iterations() > 0 ? double(clock.nsecsElapsed()) / 1e9 / double(state.iterations()) : 0.0;
}

double DragSteps(benchmark::State &state, TQelMainForm &f)
{
    const double t0 = f.NavigatorSeriesMin() + 10, t1 = f.NavigatorSeriesMax() - 10;
    double start = t0;
    return SecondsPerIteration(state, [&] {
        for (auto _ : state) {
            start += 1.0 / 1440;
            if (start > t1)
                start = t0;
            f.NavigatorBand->SetStartValue(start);
            f.NavigatorBand->SetEndValue(start + 2.0);
            f.NavigatorBand->DoDragging(f.NavigatorBand);
        }
    });
}

// Overview view with the sensors grid's panel in front, so the grid shows the filtered rows.
void ShowOverviewWithSensorsGrid(TQelMainForm &f)
{
    f.actSetViewOverview->trigger();
    f.dxDockPanelSensorGridTemp->raise();
    QCoreApplication::processEvents();
}

double FrameBudgetSeconds(int which)
{
    return which == 0 ? 0.016 : 0.033;
}

// One step of a drag by the user: the band one minute further, its dragged event.
void BM_BandDragStep(benchmark::State &state)
{
    const int which = int(state.range(0));
    TQelMainForm &f = *Window(which).form;
    ShowOverviewWithSensorsGrid(f);
    f.actFilterActive->setChecked(false);
    const double step = DragSteps(state, f);
    Report(state, f);
    state.counters["x_frame"] = step / FrameBudgetSeconds(which);
}

// The same in filter mode: only the events passing the card filter show.
void BM_BandDragStepFilterMode(benchmark::State &state)
{
    const int which = int(state.range(0));
    TQelMainForm &f = *Window(which).form;
    ShowOverviewWithSensorsGrid(f);
    f.actFilterActive->setChecked(true);
    const double step = DragSteps(state, f);
    Report(state, f);
    state.counters["filtered"] = double(gFilteredEventIDs.size());
    state.counters["x_frame"] = step / FrameBudgetSeconds(which);
    f.actFilterActive->setChecked(false);
}

// Filter mode switched on or off by the user, with the redraws that follow.
void BM_FilterModeToggle(benchmark::State &state)
{
    const int which = int(state.range(0));
    TQelMainForm &f = *Window(which).form;
    f.actSetViewOverview->trigger();
    f.actFilterActive->setChecked(false);
    // The band of the drag steps (two days in the middle of the mission), whichever benchmarks ran
    // before: what the charts draw depends on it.
    const double middle = (f.NavigatorSeriesMin() + f.NavigatorSeriesMax()) / 2;
    f.NavigatorBand->SetStartValue(middle - 1.0);
    f.NavigatorBand->SetEndValue(middle + 1.0);
    f.NavigatorBand->DoDragging(f.NavigatorBand);
    const double toggle = SecondsPerIteration(state, [&] {
        for (auto _ : state) {
            f.actFilterActive->trigger();
            QCoreApplication::processEvents();
            f.ChartNavigator->Repaint();
            f.Chart1->Repaint();
        }
    });
    Report(state, f);
    state.counters["x_frame"] = toggle / 0.050;
    f.actFilterActive->setChecked(false);
}

// Shock view with the spectrum shown and the shocks grid in front: a selection change redraws the
// spectrum.
void BM_BandDragStepShockSpectrum(benchmark::State &state)
{
    TQelMainForm &f = *Window().form;
    f.actSetViewShock->trigger();
    if (!f.swtSpecAnalysis->isChecked())
        f.swtSpecAnalysis->click();
    f.dxDockPanelMissionDetails->raise();
    QCoreApplication::processEvents();
    const double step = DragSteps(state, f);
    f.swtSpecAnalysis->click();
    Report(state, f);
    state.counters["x_frame"] = step / FrameBudgetSeconds(0);
}

// Baseline: a navigator redraw with the band where it was (no recompute of the lists).
void BM_NavigatorRedrawBaseline(benchmark::State &state)
{
    TQelMainForm &f = *Window().form;
    f.actSetViewOverview->trigger();
    for (auto _ : state)
        f.ChartNavigator->Repaint();
    Report(state, f);
}

void RedrawEvents(benchmark::State &state, bool absorption)
{
    TQelMainForm &f = *Window().form;
    f.actSetViewShock->trigger();
    f.chboxShockChartPointAbsorption->setChecked(absorption);
    f.NavigatorBand->SetStartValue(f.NavigatorSeriesMin());
    f.NavigatorBand->SetEndValue(f.NavigatorSeriesMax());
    f.NavigatorBand->DoDragging(&f);
    for (auto _ : state)
        f.Chart1->Repaint();
    int visible = 0;
    for (bool v : gPointVisible)
        visible += v;
    state.counters["visiblePoints"] = visible;
    Report(state, f);
    f.chboxShockChartPointAbsorption->setChecked(true);
}

void BM_EventsChartRedraw(benchmark::State &state)
{
    RedrawEvents(state, true);
}
void BM_EventsChartRedrawNoAbsorptionBaseline(benchmark::State &state)
{
    RedrawEvents(state, false);
}
} // namespace

BENCHMARK(BM_BandDragStep)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BandDragStepFilterMode)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FilterModeToggle)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BandDragStepShockSpectrum)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NavigatorRedrawBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EventsChartRedraw)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EventsChartRedrawNoAbsorptionBaseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto &w : gWindows)
        w.reset();
    return 0;
}
