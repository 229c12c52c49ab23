// The navigator on a large mission (10000 events with point absorption on, 500000 temperature samples)
// loaded into the real main window: a step of a band drag (the band's event, the three working
// charts' ranges, the navigator's redraw with its band filters, event lists and sensor filter) and a
// full redraw of the events chart with the absorption pass. The baselines of the same run are a
// navigator redraw without a band move and an events-chart redraw with absorption off.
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

// The window with the large mission loaded, made once for all benchmarks.
struct LoadedWindow
{
    QTemporaryDir docs, program, registry, files;
    std::unique_ptr<TQelMainForm> form;

    LoadedWindow()
    {
        SetDocumentsFolderOverride(docs.path());
        SetExecutableFolderOverride(program.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registry.path());
        SetDialogService(std::make_unique<TScriptedDialogs>());
        form = std::make_unique<TQelMainForm>();
        form->resize(1600, 1000);
        form->show();
        const QString file = WriteLargeMission(files.filePath(QStringLiteral("large.kvibex")));
        form->StartFileLoad(file);
        while (form->IsLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
};

LoadedWindow &Window()
{
    static LoadedWindow w;
    return w;
}

void Report(benchmark::State &state, TQelMainForm &f)
{
    state.counters["events"] = f.Series1->Count();
    state.counters["samples"] = f.SeriesOVTemp->Count();
    state.counters["inBand"] = double(gInBandEventIDs.size());
}

// One step of a drag by the user: the band one minute further, its dragged event.
void DragSteps(benchmark::State &state, TQelMainForm &f)
{
    const double t0 = f.NavigatorSeriesMin() + 10, t1 = f.NavigatorSeriesMax() - 10;
    double start = t0;
    for (auto _ : state) {
        start += 1.0 / 1440;
        if (start > t1)
            start = t0;
        f.NavigatorBand->SetStartValue(start);
        f.NavigatorBand->SetEndValue(start + 2.0);
        f.NavigatorBand->DoDragging(f.NavigatorBand);
    }
    Report(state, f);
}

// Overview view with the sensors grid's panel in front, so the grid shows the filtered rows.
void BM_BandDragStep(benchmark::State &state)
{
    TQelMainForm &f = *Window().form;
    f.actSetViewOverview->trigger();
    f.dxDockPanelSensorGridTemp->raise();
    QCoreApplication::processEvents();
    DragSteps(state, f);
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
    DragSteps(state, f);
    f.swtSpecAnalysis->click();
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

BENCHMARK(BM_BandDragStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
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
    QElapsedTimer load;
    load.start();
    Window();
    fprintf(stderr, "mission loaded in %lld ms\n", static_cast<long long>(load.elapsed()));
    benchmark::RunSpecifiedBenchmarks();
    Window().form.reset();
    SetDialogService(nullptr);
    return 0;
}
