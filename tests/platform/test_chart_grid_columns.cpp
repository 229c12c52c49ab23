// The value table's columns: their order follows the chart's series list, and widths set by the owner
// survive the rebuilds that new points and rebindings cause.
#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

TEST(ChartGridColumns, FollowTheSeriesOrderAndKeepTheirWidths)
{
    TChart chart(QStringLiteral("Chart2"));
    auto *x = chart.AddSeries<TLineSeries>(QStringLiteral("Series2"));
    x->SetTitle(QStringLiteral("X"));
    auto *y = chart.AddSeries<TLineSeries>(QStringLiteral("Series3"));
    y->SetTitle(QStringLiteral("Y"));
    auto *time = chart.AddSeries<TLineSeries>(QStringLiteral("Series18"));
    time->SetTitle(QStringLiteral("Time"));
    chart.SetSeriesIndex(time, 0);
    EXPECT_EQ(chart.SeriesList(), (QList<TChartSeries *>{time, x, y}));
    chart.SetSeriesIndex(time, 99); // clamped to the end
    EXPECT_EQ(chart.SeriesList(), (QList<TChartSeries *>{x, y, time}));
    chart.SetSeriesIndex(time, -5);
    EXPECT_EQ(chart.SeriesList(), (QList<TChartSeries *>{time, x, y}));

    TChartGrid grid(QStringLiteral("ChartGrid2"));
    grid.SetDefaultColWidth(80);
    grid.SetChart(&chart);
    ASSERT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("Time"));
    EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("X"));
    grid.SetColWidth(0, 30);
    grid.SetColWidth(2, 0);
    grid.SetColWidth(3, 55);

    // New points rebuild the table after the event loop ran; the widths stay.
    for (int i = 0; i < 5; ++i) {
        time->Add(i, i);
        x->Add(i, 2 * i);
        y->Add(i, 3 * i);
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(grid.RowCount(), 2 + 5);
    EXPECT_EQ(grid.ColWidth(0), 30);
    EXPECT_EQ(grid.ColWidth(1), 80);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(3), 55);

    // So does a rebinding to another chart with the same number of columns.
    TChart other(QStringLiteral("chartSpecAnalysis"));
    for (const char *name : {"a", "b", "c"})
        other.AddSeries<TBarSeries>(QLatin1String(name));
    grid.SetChart(&other);
    EXPECT_EQ(grid.ColWidth(2), 0);
    EXPECT_EQ(grid.ColWidth(3), 55);
    grid.SetColWidth(2, 80);
    EXPECT_EQ(grid.ColWidth(2), 80);
    EXPECT_FALSE(grid.isColumnHidden(2));
}
