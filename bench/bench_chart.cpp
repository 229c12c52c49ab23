// Chart drawing costs, each against an empty chart of the same size drawn in the same run:
// a line of one million points (adaptive sampling) and 10000 points in their own colours.
#include "platform/chart/TChart.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 500;

void DrawLoop(benchmark::State &state, TChart &chart)
{
    chart.resize(kWidth, kHeight);
    // Drawing once before the loop keeps first-draw work and the effects of the resize out of the
    // timed iterations.
    chart.Repaint();
    for (auto _ : state) {
        chart.Repaint();
        benchmark::ClobberMemory();
    }
}

void BM_EmptyChartBaseline(benchmark::State &state)
{
    TChart chart(QStringLiteral("Baseline"));
    // There is no series to take a range from, so both axes get a fixed one.
    chart.BottomAxis()->SetMinMax(0, 1);
    chart.LeftAxis()->SetMinMax(0, 1);
    DrawLoop(state, chart);
}
BENCHMARK(BM_EmptyChartBaseline)->Unit(benchmark::kMillisecond);

void BM_MillionPointLine(benchmark::State &state)
{
    TChart chart(QStringLiteral("ChartAllSensors"));
    chart.BottomAxis()->SetDateTime(true);
    auto *s = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesOVTemp"));
    // X is in days, one second per point, so the line spans about 11.6 days. Y stays between 15
    // and 25.6: a slow sine plus a seven-step ripple of 0 to 0.6.
    for (int i = 0; i < 1000000; ++i)
        s->Add(45000.0 + i / 86400.0, 20.0 + 5.0 * std::sin(i / 5000.0) + (i % 7) * 0.1);
    DrawLoop(state, chart);
}
BENCHMARK(BM_MillionPointLine)->Unit(benchmark::kMillisecond);

void BM_TenThousandColouredPoints(benchmark::State &state)
{
    TChart chart(QStringLiteral("Chart1"));
    auto *s = chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 128, 0), QColor(130, 155, 254)};
    // Y runs from 0 to 9.9 in scattered order (0, 1.9, 3.8 for the first three), and the colour
    // changes after every three points.
    for (int i = 0; i < 10000; ++i)
        s->Add(i, (i * 7919) % 100 / 10.0, QString(), colours[(i / 3) % 3]);
    s->SetOnGetPointerStyle([](TChartSeries *, int) { return TPointerStyle::Circle; });
    DrawLoop(state, chart);
}
BENCHMARK(BM_TenThousandColouredPoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before any widget exists; the charts are built later, inside
    // RunSpecifiedBenchmarks.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
