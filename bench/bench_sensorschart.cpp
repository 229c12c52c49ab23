// The sensors chart of the make-mission mission M1 (100000 environmental records over 100 days)
// redrawn over the whole mission with four sensors on its four axes and their points shown (the
// default), against the same chart with the points hidden, in the same run; and redrawn after its time
// range moved, when no part of the last draw can be kept. Counters: x_lines, the redraw over the
// redraw without points, and x_frame, the redraw over a 16 ms frame.
#include "BenchSupport.h"
#include "app/form/uMain.h"
#include "platform/chart/TChart.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Window
{
    bench::Sandbox sandbox;
    std::unique_ptr<TQelMainForm> form;
    Window()
    {
        form = bench::LoadedWindow(bench::Mission(QStringLiteral("M1"), bench::kM1));
        TQelMainForm &f = *form;
        f.actSetViewOverview->trigger();
        f.AxisButton(TSensorsAxis::Left, QStringLiteral("Temp"))->trigger();
        f.AxisButton(TSensorsAxis::LeftOuter, QStringLiteral("RH"))->trigger();
        f.AxisButton(TSensorsAxis::Right, QStringLiteral("Pressure"))->trigger();
        f.AxisButton(TSensorsAxis::RightOuter, QStringLiteral("Light"))->trigger();
        f.NavigatorBand->SetStartValue(f.NavigatorSeriesMin());
        f.NavigatorBand->SetEndValue(f.NavigatorSeriesMax());
        f.NavigatorBand->DoDragging(f.NavigatorBand);
    }
};

std::unique_ptr<Window> gWindow;

TQelMainForm &Form()
{
    if (!gWindow)
        gWindow = std::make_unique<Window>();
    return *gWindow->form;
}

double Redraws(benchmark::State &state, bool points)
{
    TQelMainForm &f = Form();
    if (f.actSensorsToolsPoints->isChecked() != points)
        f.actSensorsToolsPoints->trigger();
    f.ChartAllSensors->Repaint();
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state)
        f.ChartAllSensors->Repaint();
    return double(clock.nsecsElapsed()) / 1e9 / double(state.iterations());
}

double gLinesSeconds = 0;

void BM_SensorsRedrawLinesOnlyBaseline(benchmark::State &state)
{
    gLinesSeconds = Redraws(state, false);
    state.counters["samples"] = Form().SeriesOVTemp->Count();
}

void BM_SensorsRedrawWithPoints(benchmark::State &state)
{
    const double s = Redraws(state, true);
    state.counters["x_lines"] = gLinesSeconds > 0 ? s / gLinesSeconds : 0;
    state.counters["x_frame"] = s / 0.016;
}

// A redraw after the time range moved (as in a band drag): nothing of the last draw can be kept. The
// range steps by a minute, forth and back.
void BM_SensorsRedrawRangeMoved(benchmark::State &state)
{
    TQelMainForm &f = Form();
    if (!f.actSensorsToolsPoints->isChecked())
        f.actSensorsToolsPoints->trigger();
    TChartAxis *axis = f.ChartAllSensors->BottomAxis();
    const double lo = f.NavigatorSeriesMin(), hi = f.NavigatorSeriesMax();
    f.ChartAllSensors->Repaint();
    int step = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        const double shift = (step++ % 2) / 1440.0;
        axis->SetMinMax(lo + shift, hi + shift);
        f.ChartAllSensors->Repaint();
    }
    const double s = double(clock.nsecsElapsed()) / 1e9 / double(state.iterations());
    axis->SetMinMax(lo, hi);
    state.counters["x_lines"] = gLinesSeconds > 0 ? s / gLinesSeconds : 0;
    state.counters["x_frame"] = s / 0.016;
}

} // namespace

BENCHMARK(BM_SensorsRedrawLinesOnlyBaseline)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SensorsRedrawWithPoints)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SensorsRedrawRangeMoved)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gWindow.reset();
    return 0;
}
