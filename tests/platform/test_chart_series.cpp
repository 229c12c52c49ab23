// Series contents, data sources, down-sampling and date-time conversion of the chart toolkit.
#include "platform/chart/ChartTime.h"
#include "platform/chart/DownSampling.h"
#include "platform/chart/TChart.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(ChartSeries, StoresPointsLabelsAndColours)
{
    TChart chart(QStringLiteral("Chart1"));
    auto *s = chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    EXPECT_EQ(s->objectName(), QStringLiteral("Series1"));
    s->SetColor(QColor(130, 155, 254));
    // Add returns the zero-based index of the new point, so the three calls give 0, 1 and 2, and
    // these indices address the points in the checks below.
    EXPECT_EQ(s->Add(1.0, 5.0), 0);
    EXPECT_EQ(s->Add(2.0, -3.0, QStringLiteral("13 (7) - 3.46 (1.2)")), 1);
    EXPECT_EQ(s->Add(4.0, 9.0, QString(), QColor(Qt::red)), 2);
    ASSERT_EQ(s->Count(), 3);
    EXPECT_DOUBLE_EQ(s->XValue(1), 2.0);
    EXPECT_DOUBLE_EQ(s->YValue(1), -3.0);
    EXPECT_EQ(s->XLabel(0), QString());
    EXPECT_EQ(s->XLabel(1), QStringLiteral("13 (7) - 3.46 (1.2)"));
    EXPECT_EQ(s->ValueColor(0), QColor(130, 155, 254)); // no own colour: the series colour
    EXPECT_EQ(s->ValueColor(2), QColor(Qt::red));
    s->SetValueColor(0, QColor(0, 128, 0));
    EXPECT_EQ(s->ValueColor(0), QColor(0, 128, 0));
    EXPECT_DOUBLE_EQ(s->MinYValue(), -3.0);
    EXPECT_DOUBLE_EQ(s->MaxYValue(), 9.0);
    EXPECT_DOUBLE_EQ(s->MaxXValue(), 4.0);
    s->Clear();
    EXPECT_EQ(s->Count(), 0);
    // Index 1 no longer exists after Clear; asking for its label must give an empty string rather
    // than fail or return the old text.
    EXPECT_EQ(s->XLabel(1), QString());
}

TEST(ChartSeries, BoundSeriesFollowsItsSource)
{
    TChart chart(QStringLiteral("Chart1"));
    auto *src = chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    auto *copy = chart.AddSeries<TPointSeries>(QStringLiteral("SeriesNavShocks"));
    auto *chained = chart.AddSeries<TPointSeries>(QStringLiteral("SeriesNavHidden"));
    src->Add(1, 10, QStringLiteral("a"));
    src->Add(2, 20, QStringLiteral("b"), QColor(Qt::red));
    copy->SetDataSource(src);
    // Binding to a series that is itself bound must work: chained takes its points from copy,
    // which took them from src, so later changes have to travel through both links.
    chained->SetDataSource(copy);

    ASSERT_EQ(copy->Count(), 2);
    EXPECT_DOUBLE_EQ(copy->YValue(1), 20);
    EXPECT_EQ(copy->XLabel(0), QStringLiteral("a"));
    EXPECT_EQ(copy->ValueColor(1), QColor(Qt::red));
    EXPECT_EQ(chained->Count(), 2);

    // Colouring the copy leaves the source alone and lasts until the source changes.
    copy->SetValueColor(0, QColor(0, 128, 0));
    EXPECT_EQ(copy->ValueColor(0), QColor(0, 128, 0));
    EXPECT_NE(src->ValueColor(0), QColor(0, 128, 0));

    // Colours and labels set on the source (an absorption pass recolours it on every draw)
    // do not reach the bound series.
    src->SetValueColor(1, QColor(255, 255, 0));
    src->SetXLabel(1, QStringLiteral("changed"));
    EXPECT_EQ(copy->ValueColor(1), QColor(Qt::red));
    EXPECT_EQ(copy->XLabel(1), QStringLiteral("b"));

    // Unlike the colour and label edits above, adding a point does refresh the bound series. The
    // refresh replaces what copy held, so the green set on its point 0 is lost.
    src->Add(3, 30);
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_DOUBLE_EQ(copy->XValue(2), 3);
    EXPECT_NE(copy->ValueColor(0), QColor(0, 128, 0));
    EXPECT_EQ(chained->Count(), 3);

    src->Clear();
    EXPECT_EQ(copy->Count(), 0);
    EXPECT_EQ(chained->Count(), 0);

    // copy is already empty here, so the final count of 0 shows only that the new source point did
    // not arrive. It says nothing about whether unbinding keeps existing points.
    copy->SetDataSource(nullptr); // unbound: no longer follows
    src->Add(5, 50);
    EXPECT_EQ(copy->Count(), 0);
}

// One row of the table below. x and y are parallel and must have equal length.
struct DouglasCase
{
    const char *name;
    QVector<double> x, y;
    double tolerance;
    // Indices into x and y of the surviving points, in ascending order, not their coordinates.
    QVector<int> kept;
};

TEST(ChartDownSampling, DouglasPeuckerKeepsOnlyPointsBeyondTolerance)
{
    // A point survives only if its distance is strictly greater than the tolerance. In the slanted
    // rows (1, 3) is about 1.414 from the line y = x, so 1.5 drops it and 1.4 keeps it. In the
    // closed row both ends are (0, 0) and give no line direction; the distance to that point is 1,
    // above 0.5, so the middle stays.
    const DouglasCase cases[] = {
        {"empty", {}, {}, 1.0, {}},
        {"single", {0}, {0}, 1.0, {0}},
        {"two points", {0, 1}, {0, 5}, 1.0, {0, 1}},
        {"straight line", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, 0.01, {0, 4}},
        {"peak above tolerance", {0, 1, 2}, {0, 2, 0}, 1.0, {0, 1, 2}},
        {"peak below tolerance", {0, 1, 2}, {0, 0.5, 0}, 1.0, {0, 2}},
        {"peak exactly at tolerance is dropped", {0, 1, 2}, {0, 1, 0}, 1.0, {0, 2}},
        // Perpendicular distance: the middle point of this slanted line lies 2/sqrt(2) away.
        {"perpendicular distance within", {0, 1, 2}, {0, 3, 2}, 1.5, {0, 2}},
        {"perpendicular distance beyond", {0, 1, 2}, {0, 3, 2}, 1.4, {0, 1, 2}},
        {"step kept at both corners", {0, 1, 2, 3, 4, 5}, {0, 0, 0, 5, 5, 5}, 0.5, {0, 2, 3, 5}},
        {"closed ends measure from the end point", {0, 1, 0}, {0, 0, 0}, 0.5, {0, 1, 2}},
    };
    for (const DouglasCase &c : cases) {
        // Adds the row's name to a failure message, since all rows share one EXPECT_EQ.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DouglasPeucker(c.x, c.y, c.tolerance), c.kept);
    }
}

TEST(ChartDownSampling, FunctionReducesTheSeriesOnce)
{
    TChart chart(QStringLiteral("ChartNavigator"));
    auto *src = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesOVTemp"));
    auto *nav = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesNavTemp"));
    // 2001 samples on a flat line with one spike: the reduction keeps the ends and the spike.
    for (int i = 0; i <= 2000; ++i)
        src->Add(i, i == 1000 ? 50.0 : 20.0);
    nav->SetDataSource(src);
    ASSERT_EQ(nav->Count(), 2001);
    {
        // The function object is destroyed before the checks, so the reduced points have to belong
        // to nav and outlive it.
        TDownSamplingFunction f;
        // The tolerance comes from the count before reduction: 2001 / 10000 = 0.2001, far below
        // the spike's height of 30.
        f.SetTolerance(nav->Count() / 10000.0);
        f.SetMethod(TDownSamplingFunction::Method::Douglas);
        f.Apply(nav);
    }
    // Five points, not three: the spike at 1000 splits the line, and then 999 and 1001 lie almost
    // 30 away from the slanted lines to the ends. The result is 0, 999, 1000, 1001, 2000, which
    // puts the spike at index 2.
    ASSERT_EQ(nav->Count(), 5);
    EXPECT_DOUBLE_EQ(nav->XValue(0), 0);
    EXPECT_DOUBLE_EQ(nav->XValue(2), 1000);
    EXPECT_DOUBLE_EQ(nav->YValue(2), 50);
    EXPECT_DOUBLE_EQ(nav->XValue(4), 2000);
    EXPECT_EQ(src->Count(), 2001); // the source keeps every sample
}

TEST(ChartTime, DayNumbersAreCalendarDates)
{
    EXPECT_EQ(ChartTime::ToDateTime(ChartTime::kUnixEpochDay),
              QDateTime(QDate(1970, 1, 1), QTime(0, 0), QTimeZone::utc()));
    // The whole part counts days from 30 December 1899 and the fraction is the time of day: 0.75 *
    // 24 = 18:00 UTC.
    const double d = 45000.75;
    EXPECT_EQ(ChartTime::ToDateTime(d),
              QDateTime(QDate(1899, 12, 30).addDays(45000), QTime(18, 0), QTimeZone::utc()));
    // 1e-9 of a day is about 0.09 ms, so the round trip may not be off by even one millisecond.
    EXPECT_NEAR(ChartTime::FromDateTime(ChartTime::ToDateTime(d)), d, 1e-9);

    TDateTimeTicker ticker;
    ticker.SetFormat(QStringLiteral("yy-MM-dd hh:mm:ss"));
    QVector<double> ticks;
    QVector<QString> labels;
    // The null argument skips sub-ticks. The number format 'g' and precision 6 must not show in
    // the labels, which follow SetFormat.
    ticker.generate(QCPRange(45000.0, 45000.5), QLocale::c(), QLatin1Char('g'), 6, ticks, nullptr, &labels);
    // Without ticks both loops below would pass without checking anything; the size check after it
    // keeps labels[i] in range.
    ASSERT_FALSE(ticks.isEmpty());
    ASSERT_EQ(ticks.size(), labels.size());
    for (int i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(labels[i], ChartTime::ToDateTime(ticks[i]).toString(QStringLiteral("yy-MM-dd hh:mm:ss")));
    // Ticks fall on whole hours over half a day.
    for (double t : ticks) {
        // The fraction of the day in hours, for example 45000.25 gives 6. Rounding errors in the
        // day number are why the comparison allows 1e-6.
        const double hours = (t - std::floor(t)) * 24.0;
        EXPECT_NEAR(hours, std::round(hours), 1e-6);
    }
}

TEST(ChartSeries, DeletedSeriesAndToolsLeaveTheChart)
{
    TChart chart(QStringLiteral("Chart1"));
    chart.resize(200, 100);
    auto *a = chart.AddSeries<TLineSeries>(QStringLiteral("Series2"));
    auto *b = chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    auto *t = chart.AddTool<TColorLineTool>(QStringLiteral("ChartLineShock"));
    a->Add(0, 0);
    b->Add(5, 1);
    ASSERT_EQ(chart.plottableCount(), 2);
    // Deleting a series or tool directly must also unregister it from the chart, or the lists and
    // the next repaint would use a dangling pointer.
    delete a;
    delete t;
    EXPECT_EQ(chart.plottableCount(), 1);
    EXPECT_EQ(chart.SeriesList(), QList<TChartSeries *>{b});
    EXPECT_TRUE(chart.Tools().isEmpty());
    chart.Repaint(); // draws without the deleted pieces; the range comes from b alone
    // Only the point at x = 5 is left, a range of zero width, which is widened by 1 on each side
    // to 4..6. Had the deleted point at x = 0 still counted, the minimum could not be 4.
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), 4.0);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 6.0);
}
