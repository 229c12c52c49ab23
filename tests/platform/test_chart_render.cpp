// What the chart draws: rendered into images and checked pixel by pixel at the screen
// positions the chart computes.
#include "platform/chart/TChart.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

QColor PixelAt(const QImage &img, double x, double y)
{
    return img.pixelColor(qRound(x), qRound(y));
}

// A chart of a fixed size, drawn once so that its geometry is known.
struct SizedChart
{
    explicit SizedChart(int w = 400, int h = 300) : chart(QStringLiteral("Chart1"))
    {
        chart.resize(w, h);
        chart.LeftAxis()->SetGridVisible(false);
        chart.BottomAxis()->SetGridVisible(false);
    }
    QImage Draw()
    {
        chart.Repaint();
        return chart.RenderToImage();
    }
    TChart chart;
};

} // namespace

TEST(ChartRender, FontsAreAvailable)
{
    EXPECT_FALSE(QFontInfo(QFont()).family().isEmpty());
}

TEST(ChartRender, RendersIntoABitmapOfTheAskedSize)
{
    SizedChart c(300, 200);
    auto *s = c.chart.AddSeries<TLineSeries>(QStringLiteral("Series2"));
    s->Add(0, 0);
    s->Add(1, 1);
    for (const QSize size : {QSize(670, 225), QSize(670, 324), QSize(674, 200)}) {
        const QImage img = c.chart.RenderToImage(size.width(), size.height());
        EXPECT_EQ(img.size(), size);
        EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    }
    // The widget keeps its own geometry afterwards.
    EXPECT_LT(c.chart.ChartRect().right(), 300);
    EXPECT_EQ(c.chart.RenderToImage().size(), QSize(300, 200));
}

TEST(ChartRender, PointColoursAndHiddenPoints)
{
    SizedChart c;
    auto *s = c.chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    s->SetColor(QColor(130, 155, 254));
    s->Add(1, 1);
    s->Add(2, 2, QString(), QColor(255, 0, 0));
    s->Add(3, 1, QString(), QColor(0, 128, 0));
    s->Add(4, 2);
    c.chart.BottomAxis()->SetMinMax(0, 5);
    c.chart.LeftAxis()->SetMinMax(0, 3);
    int hookCalls = 0;
    s->SetOnGetPointerStyle([&](TChartSeries *series, int i) {
        ++hookCalls;
        if (i == 3)
            return TPointerStyle::Nothing;
        // Point 1 is drawn twice as large, the way an absorbing point is.
        series->Pointer().HorizSize = series->Pointer().VertSize = (i == 1 ? 8 : 4);
        return TPointerStyle::Circle;
    });
    const QImage img = c.Draw();
    EXPECT_GE(hookCalls, 4);
    EXPECT_EQ(PixelAt(img, s->CalcXPos(0), s->CalcYPos(0)), QColor(130, 155, 254));
    EXPECT_EQ(PixelAt(img, s->CalcXPos(1), s->CalcYPos(1)), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(img, s->CalcXPos(2), s->CalcYPos(2)), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(img, s->CalcXPos(3), s->CalcYPos(3)), QColor(Qt::white));
    // Six pixels off the centre lies inside the big point and outside a plain one.
    EXPECT_EQ(PixelAt(img, s->CalcXPos(1) + 6, s->CalcYPos(1)), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(img, s->CalcXPos(2) + 6, s->CalcYPos(2)), QColor(Qt::white));
}

TEST(ChartRender, MarkTextHookDecidesWhichMarksAreDrawn)
{
    SizedChart c;
    auto *s = c.chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    s->Add(1, 1, QStringLiteral("13 (7) - 3.46 (1.2)"));
    s->Add(2, 1, QStringLiteral("label two"));
    c.chart.BottomAxis()->SetMinMax(0, 3);
    c.chart.LeftAxis()->SetMinMax(0, 2);
    s->SetMarksVisible(true);
    QStringList defaults;
    s->SetOnGetMarkText([&](TChartSeries *, int i, const QString &text) {
        defaults << text;
        return i == 0 ? QStringLiteral("2") : QString();
    });
    const QImage img = c.Draw();
    EXPECT_TRUE(defaults.contains(QStringLiteral("13 (7) - 3.46 (1.2)")));
    EXPECT_TRUE(defaults.contains(QStringLiteral("label two")));
    // A mark box sits above point 0 only.
    const auto darkAbove = [&](int i) {
        int dark = 0;
        for (int dy = 6; dy < 30; ++dy)
            for (int dx = -10; dx <= 10; ++dx)
                if (PixelAt(img, s->CalcXPos(i) + dx, s->CalcYPos(i) - dy).lightness() < 128)
                    ++dark;
        return dark;
    };
    EXPECT_GT(darkAbove(0), 0);
    EXPECT_EQ(darkAbove(1), 0);
}

TEST(ChartRender, DrawHooksRunInOrderWithACanvas)
{
    SizedChart c;
    auto *s = c.chart.AddSeries<TLineSeries>(QStringLiteral("Series2"));
    s->Add(0, 0);
    s->Add(1, 1);
    QStringList order;
    c.chart.SetOnBeforeDrawChart([&](TChart *) { order << QStringLiteral("chart"); });
    c.chart.SetOnBeforeDrawSeries([&](TChart *ch) {
        order << QStringLiteral("series");
        EXPECT_NE(ch->Canvas(), nullptr);
    });
    c.chart.SetOnAfterDraw([&](TChart *ch) {
        order << QStringLiteral("after");
        ASSERT_NE(ch->Canvas(), nullptr);
        ch->Canvas()->fillRect(QRect(ch->ChartBounds().right() - 20, 2, 10, 10), QColor(255, 0, 255));
    });
    const QImage img = c.Draw();
    ASSERT_GE(order.size(), 3);
    EXPECT_EQ(order.mid(0, 3), (QStringList{"chart", "series", "after"}));
    EXPECT_EQ(img.pixelColor(400 - 15, 6), QColor(255, 0, 255));
    // Rendering into a larger bitmap gives the hooks the bitmap's bounds.
    const QImage big = c.chart.RenderToImage(670, 225);
    EXPECT_EQ(big.pixelColor(670 - 15, 6), QColor(255, 0, 255));
    EXPECT_EQ(c.chart.Canvas(), nullptr);
}

TEST(ChartRender, MillionPointLineIsDrawn)
{
    SizedChart c;
    auto *s = c.chart.AddSeries<TLineSeries>(QStringLiteral("SeriesOVTemp"));
    s->SetColor(QColor(0, 0, 255));
    s->SetPenWidth(2); // two pixels wide: one pixel row is fully covered despite antialiasing
    for (int i = 0; i < 1000000; ++i)
        s->Add(i, 5.0);
    c.chart.LeftAxis()->SetMinMax(0, 10);
    const QImage img = c.Draw();
    EXPECT_DOUBLE_EQ(c.chart.BottomAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(c.chart.BottomAxis()->Maximum(), 999999);
    const double y = s->CalcYPosValue(5.0);
    const QRect plot = c.chart.ChartRect();
    const auto blueAt = [&](int x) {
        for (int dy = -1; dy <= 1; ++dy)
            if (PixelAt(img, x, y + dy) == QColor(0, 0, 255))
                return true;
        return false;
    };
    for (int x : {plot.left() + 5, plot.center().x(), plot.right() - 5})
        EXPECT_TRUE(blueAt(x)) << x;
    EXPECT_EQ(PixelAt(img, plot.center().x(), y - 20), QColor(Qt::white));
}

TEST(ChartRender, BarsFillTheirColumns)
{
    SizedChart c;
    auto *b = c.chart.AddSeries<TBarSeries>(QStringLiteral("barSerSpecAnX"));
    b->SetColor(QColor(0, 0, 255));
    b->SetBarWidthPercent(100);
    for (int i = 1; i <= 4; ++i)
        b->Add(i * 100.0, i);
    b->SetValueColor(2, QColor(255, 0, 0));
    const QImage img = c.Draw();
    EXPECT_DOUBLE_EQ(c.chart.LeftAxis()->Minimum(), 0.0); // bars stand on zero
    const QRectF r1 = b->BarRect(1);
    const QRectF r2 = b->BarRect(2);
    EXPECT_EQ(PixelAt(img, r1.center().x(), r1.center().y()), QColor(0, 0, 255));
    EXPECT_EQ(PixelAt(img, r2.center().x(), r2.center().y()), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(img, r2.center().x(), r2.top() - 5), QColor(Qt::white));
    EXPECT_NEAR(r1.width(), b->CalcXPos(2) - b->CalcXPos(1), 1.0);
}

TEST(ChartRender, CustomAxesCoverTheirShareOfThePlotHeight)
{
    SizedChart c(400, 400);
    TChart &chart = c.chart;
    chart.LeftAxis()->SetStartPosition(0);
    chart.LeftAxis()->SetEndPosition(15);
    TChartAxis *sensors = chart.AddCustomAxis();
    sensors->SetStartPosition(20);
    sensors->SetEndPosition(100);
    TChartAxis *parking = chart.AddCustomAxis();
    parking->SetVisible(false);
    parking->SetMinMax(99999998, 99999999);

    auto *shocks = chart.AddSeries<TPointSeries>(QStringLiteral("SeriesNavShocks"));
    shocks->Add(0, 1);
    shocks->Add(10, 2);
    auto *temp = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesNavTemp"));
    temp->SetVertAxis(sensors);
    temp->SetColor(QColor(255, 0, 0));
    temp->Add(0, 20);
    temp->Add(10, 20.0001);
    auto *parked = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesNavRH"));
    parked->SetColor(QColor(0, 0, 255));
    parked->SetVertAxis(parking);
    parked->Add(0, 50);
    parked->Add(10, 50);
    const QImage img = c.Draw();

    const QRect plot = chart.ChartRect();
    const double h = plot.height();
    EXPECT_NEAR(chart.LeftAxis()->IStartPos(), plot.top(), 1);
    EXPECT_NEAR(chart.LeftAxis()->IEndPos() - plot.top(), 0.15 * h, 2);
    EXPECT_NEAR(sensors->IStartPos() - plot.top(), 0.20 * h, 2);
    EXPECT_NEAR(sensors->IEndPos(), plot.bottom(), 1);
    // Automatic ranges per axis: the temperature line spans the sensor band.
    EXPECT_DOUBLE_EQ(sensors->Minimum(), 20);
    EXPECT_NEAR(temp->CalcYPos(0), sensors->IEndPos(), 1);
    EXPECT_NEAR(shocks->CalcYPos(1), chart.LeftAxis()->IStartPos(), 1);
    // The parking axis keeps its fixed range and nothing of the parked series shows.
    EXPECT_DOUBLE_EQ(parking->Minimum(), 99999998);
    int blue = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); x += 7)
            if (img.pixelColor(x, y) == QColor(0, 0, 255))
                ++blue;
    EXPECT_EQ(blue, 0);
}

// In a low chart (the navigator is often under 100 pixels high) an axis over a small share of the plot
// keeps to its share.
TEST(ChartRender, AxisShareHoldsInALowChart)
{
    SizedChart c(400, 110);
    TChart &chart = c.chart;
    chart.SetMargins(QMargins(10, 5, 10, 5));
    chart.LeftAxis()->SetStartPosition(0);
    chart.LeftAxis()->SetEndPosition(15);
    TChartAxis *sensors = chart.AddCustomAxis();
    sensors->SetStartPosition(20);
    sensors->SetEndPosition(100);
    auto *shocks = chart.AddSeries<TPointSeries>(QStringLiteral("SeriesNavShocks"));
    shocks->Add(0, 1);
    shocks->Add(10, 40);
    c.Draw();
    const QRect plot = chart.ChartRect();
    ASSERT_LT(plot.height(), 100);
    EXPECT_LE(chart.LeftAxis()->IEndPos() - plot.top(), 0.15 * plot.height() + 1);
    EXPECT_LE(shocks->CalcYPos(0), plot.top() + 0.15 * plot.height() + 1);
    EXPECT_NEAR(sensors->IStartPos() - plot.top(), 0.20 * plot.height(), 2);
}

TEST(ChartRender, AxesConvertBetweenValuesAndPixels)
{
    SizedChart c;
    TChartAxis *bottom = c.chart.BottomAxis();
    ASSERT_TRUE(bottom->SetMinMax(100, 200));
    c.Draw();
    const QRect plot = c.chart.ChartRect();
    EXPECT_NEAR(bottom->CalcPosValue(100), plot.left(), 1);
    EXPECT_NEAR(bottom->CalcPosValue(200), plot.right(), 1);
    EXPECT_NEAR(bottom->CalcPosPoint(bottom->CalcPosValue(150)), 150, 1e-9);
    EXPECT_FALSE(bottom->Automatic());
    // A range whose minimum would pass its maximum is refused.
    EXPECT_FALSE(bottom->SetMinimum(250));
    EXPECT_FALSE(bottom->SetMinMax(5, 1));
    EXPECT_FALSE(bottom->SetMaximum(100));
    EXPECT_DOUBLE_EQ(bottom->Minimum(), 100);
    EXPECT_DOUBLE_EQ(bottom->Maximum(), 200);
}

TEST(ChartRender, LegendListsOnlyTheSeriesShownInIt)
{
    SizedChart c;
    auto *a = c.chart.AddSeries<TLineSeries>(QStringLiteral("SeriesNavTemp"));
    auto *b = c.chart.AddSeries<TLineSeries>(QStringLiteral("SeriesNavRH"));
    c.chart.AddSeries<TPointSeries>(QStringLiteral("SeriesNavShocks"));
    c.chart.SetLegendVisible(true);
    EXPECT_EQ(c.chart.legend->itemCount(), 3);
    a->SetShowInLegend(false);
    EXPECT_EQ(c.chart.legend->itemCount(), 2);
    EXPECT_FALSE(c.chart.legend->hasItemWithPlottable(a->Plottable()));
    EXPECT_TRUE(c.chart.legend->hasItemWithPlottable(b->Plottable()));
    a->SetShowInLegend(true);
    EXPECT_EQ(c.chart.legend->itemCount(), 3);
}

TEST(ChartRender, SavesJpegWhateverTheExtension)
{
    SizedChart c(320, 240);
    c.chart.AddSeries<TLineSeries>(QStringLiteral("Series2"))->Add(0, 0);
    const QString path = QDir::temp().filePath(QStringLiteral("qel_chart_test.png"));
    ASSERT_TRUE(c.chart.SaveToJpeg(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(11);
    EXPECT_EQ(head.left(3), QByteArray("\xFF\xD8\xFF", 3)); // JPEG start-of-image marker
    EXPECT_EQ(head.mid(6, 5), QByteArray("JFIF\0", 5));     // JFIF application segment
    f.close();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(reader.size(), QSize(320, 240));
    QFile::remove(path);

    QString error;
    EXPECT_FALSE(c.chart.SaveToJpeg(QDir::temp().filePath(QStringLiteral("no-such-dir/x.jpg")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ChartRender, AxisTitleCentredOrAtTheStart)
{
    SizedChart c(400, 400);
    c.chart.SetMargins(QMargins(70, 10, 20, 40));
    c.chart.LeftAxis()->SetTitle(QStringLiteral("Acc. (g)"));
    c.chart.LeftAxis()->SetMinMax(0, 10);
    const auto inkRows = [&](const QImage &img) {
        // Rows with dark pixels in the strip left of the tick labels ("0" to "10"), where the
        // title goes.
        QVector<int> rows;
        const int strip = c.chart.ChartRect().left() - 26;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < strip; ++x)
                if (img.pixelColor(x, y).lightness() < 128) {
                    rows.append(y);
                    break;
                }
        return rows;
    };
    const QVector<int> centred = inkRows(c.Draw());
    ASSERT_FALSE(centred.isEmpty());
    const QRect plot = c.chart.ChartRect();
    EXPECT_NEAR((centred.first() + centred.last()) / 2.0, plot.center().y(), 4);

    c.chart.LeftAxis()->SetTitleAtStart(true);
    EXPECT_EQ(c.chart.LeftAxis()->Title(), QStringLiteral("Acc. (g)"));
    const QVector<int> atStart = inkRows(c.Draw());
    ASSERT_FALSE(atStart.isEmpty());
    EXPECT_NEAR(atStart.first(), plot.top(), 3);
    EXPECT_NEAR(atStart.last() - atStart.first(), centred.last() - centred.first(), 2);
}

TEST(ChartRender, ScopeCursorAndLinesSitAtTheirValues)
{
    SizedChart c;
    c.chart.BottomAxis()->SetMinMax(0, 10);
    c.chart.LeftAxis()->SetMinMax(0, 10);
    auto *scope = c.chart.AddTool<TCursorTool>(QStringLiteral("Chart1SelectedEventCursor"));
    scope->SetStyle(TCursorTool::Style::Scope);
    scope->SetPen(QPen(QColor(255, 0, 0), 1));
    scope->SetXValue(3);
    scope->SetYValue(7);
    auto *hline = c.chart.AddTool<TColorLineTool>(QStringLiteral("ChartToolLineEventsAlarmMax"));
    hline->SetPen(QPen(QColor(0, 0, 255), 1));
    hline->SetValue(2);
    auto *vline = c.chart.AddTool<TColorLineTool>(QStringLiteral("ChartLineShock"));
    vline->SetAxis(c.chart.BottomAxis());
    vline->SetPen(QPen(QColor(0, 128, 0), 1));
    vline->SetValue(8);
    auto *band = c.chart.AddTool<TColorBandTool>(QStringLiteral("ChartNavShockBand"));
    band->SetAxis(c.chart.LeftAxis());
    band->SetColor(QColor(192, 192, 192));
    band->SetEdgePen(Qt::NoPen);
    band->SetStartValue(4);
    band->SetEndValue(5);
    const QImage img = c.Draw();
    TChartAxis *bx = c.chart.BottomAxis();
    TChartAxis *ly = c.chart.LeftAxis();
    const double sx = bx->CalcPosValue(3), sy = ly->CalcPosValue(7);
    EXPECT_EQ(PixelAt(img, sx + 12, sy), QColor(255, 0, 0));    // cross hair arm
    EXPECT_EQ(PixelAt(img, sx + 4, sy - 4), QColor(255, 0, 0)); // diamond edge
    EXPECT_EQ(PixelAt(img, bx->CalcPosValue(1), ly->CalcPosValue(2)), QColor(0, 0, 255));
    EXPECT_EQ(PixelAt(img, bx->CalcPosValue(8), ly->CalcPosValue(9)), QColor(0, 128, 0));
    EXPECT_EQ(PixelAt(img, bx->CalcPosValue(1), ly->CalcPosValue(4.5)), QColor(192, 192, 192));
    EXPECT_EQ(PixelAt(img, bx->CalcPosValue(1), ly->CalcPosValue(5.5)), QColor(Qt::white));
    hline->SetActive(false);
    EXPECT_EQ(PixelAt(c.Draw(), bx->CalcPosValue(1), ly->CalcPosValue(2)), QColor(Qt::white));
}

TEST(ChartRender, CopiesThePictureToTheClipboard)
{
    SizedChart c(330, 210);
    c.chart.AddSeries<TLineSeries>(QStringLiteral("Series2"))->Add(0, 0);
    c.chart.CopyToClipboard();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(330, 210));
}

TEST(ChartRender, MarginsLeaveRoomForTheAxesAtThePlotEdges)
{
    SizedChart c(400, 300);
    TChart &chart = c.chart;
    chart.SetMargins(QMargins(15, 5, 15, 5));
    chart.LeftAxis()->SetMinMax(0, 100000);
    chart.LeftAxis()->SetTitle(QStringLiteral("Acc. (g)"));
    chart.BottomAxis()->SetMinMax(0, 1);
    c.Draw();
    const QFontMetrics labels(chart.LeftAxis()->Axis()->tickLabelFont());
    const QFontMetrics title(chart.LeftAxis()->Axis()->labelFont());
    const int leftRoom = chart.ChartRect().left() - 15;
    EXPECT_GE(leftRoom, labels.horizontalAdvance(QStringLiteral("100000")) + title.height());
    EXPECT_GE(300 - 5 - chart.ChartRect().bottom(), labels.height());

    // An axis set outside the plot area gets no room of its own: the margins must hold it.
    TChartAxis *outer = chart.AddCustomAxis(true);
    outer->SetPositionOffset(51);
    outer->SetMinMax(0, 100000);
    c.Draw();
    EXPECT_LE(400 - chart.ChartRect().right(), 15 + 2);

    chart.LeftAxis()->SetVisible(false);
    c.Draw();
    EXPECT_EQ(chart.ChartRect().left(), 15);
}

// Values no axis can place (NaN, infinities, the ends of the double range) may reach a chart from a
// damaged file: every series kind, tool and date-time axis draws around them without undefined
// behaviour (the sanitizer build of scripts/test checks that) and still draws its ordinary points.
TEST(ChartRender, ValuesBeyondEveryAxisAreDrawnAround)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const double odd[] = {nan, inf, -inf, 1e308, -1e308, 3e9, -3e9};
    SizedChart c;
    c.chart.BottomAxis()->SetDateTime(true);
    auto *line = c.chart.AddSeries<TLineSeries>(QStringLiteral("SeriesLine"));
    auto *points = c.chart.AddSeries<TPointSeries>(QStringLiteral("SeriesPoints"));
    auto *bars = c.chart.AddSeries<TBarSeries>(QStringLiteral("SeriesBars"));
    points->SetMarksVisible(true);
    line->SetPointerVisible(true);
    for (TChartSeries *s : std::initializer_list<TChartSeries *>{line, points, bars}) {
        s->SetColor(QColor(255, 0, 0));
        s->Add(45000.0, 5.0, QStringLiteral("ordinary"));
        for (double v : odd) {
            s->Add(45000.5, v, QStringLiteral("odd y"));
            s->Add(v, 5.0, QStringLiteral("odd x"));
        }
        s->Add(45001.0, 6.0);
    }
    auto *scope = c.chart.AddTool<TCursorTool>(QStringLiteral("Cursor"));
    scope->SetStyle(TCursorTool::Style::Scope);
    scope->SetAxisAnnotationActive(true);
    auto *hline = c.chart.AddTool<TColorLineTool>(QStringLiteral("Line"));
    auto *band = c.chart.AddTool<TColorBandTool>(QStringLiteral("Band"));
    band->SetAxis(c.chart.BottomAxis());
    band->SetEdgeAnnotations(true);
    for (double v : odd) {
        for (bool automatic : {true, false}) {
            if (!automatic)
                c.chart.BottomAxis()->SetMinMax(45000.0, 45001.0);
            scope->SetXValue(v);
            scope->SetYValue(v);
            hline->SetValue(v);
            band->SetStartValue(v);
            band->SetEndValue(-v);
            EXPECT_FALSE(c.Draw().isNull()) << v;
        }
    }
    // Odd values aside, the ordinary ones are where the axes put them.
    c.chart.BottomAxis()->SetMinMax(44999.5, 45001.5);
    c.chart.LeftAxis()->SetMinMax(0, 10);
    scope->SetActive(false);
    hline->SetActive(false);
    band->SetActive(false);
    line->SetActive(false);
    bars->SetActive(false);
    const QImage img = c.Draw();
    EXPECT_EQ(PixelAt(img, c.chart.BottomAxis()->CalcPosValue(45000.0), c.chart.LeftAxis()->CalcPosValue(5.0)),
              QColor(255, 0, 0));
}

// The bottom margin of a vertical axis' title (percent of its font height) moves the title away from
// the tick labels by that share of a line: the axis takes more room, its line moves in, the title stays
// at the chart's edge. Both sides.
TEST(ChartRender, AxisTitleBottomMarginMovesTheTitleOffTheLabels)
{
    // The leftmost (or rightmost) dark column of the image: the outer edge of the title.
    auto outerDarkColumn = [](const QImage &img, bool fromLeft) {
        for (int i = 0; i < img.width(); ++i) {
            const int x = fromLeft ? i : img.width() - 1 - i;
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y).lightness() < 128)
                    return x;
        }
        return -1;
    };
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        SizedChart c(400, 300);
        c.chart.SetMargins(QMargins(10, 10, 10, 10));
        TChartAxis *axis = right ? c.chart.AddCustomAxis(true) : c.chart.LeftAxis();
        axis->SetMinMax(0, 1000);
        axis->SetTitle(QStringLiteral("Pressure (mbar)"));
        axis->SetTitleColor(Qt::black);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(20);
        axis->SetTitleFont(font);
        const int lineHeight = QFontMetrics(font).height();
        const int space = axis->SpaceNeeded();
        const int edge = outerDarkColumn(c.Draw(), !right);
        const int line = axis->Position();
        ASSERT_GE(edge, 0);

        axis->SetTitleBottomMargin(100);
        EXPECT_EQ(axis->TitleBottomMargin(), 100);
        EXPECT_EQ(axis->SpaceNeeded(), space + lineHeight);
        EXPECT_NEAR(outerDarkColumn(c.Draw(), !right), edge, 2);
        EXPECT_NEAR(std::abs(axis->Position() - line), lineHeight, 1);
        EXPECT_EQ(axis->Position() > line, !right); // inwards

        axis->SetTitleBottomMargin(80);
        EXPECT_EQ(axis->SpaceNeeded(), space + (80 * lineHeight + 50) / 100);
        axis->SetTitleBottomMargin(0);
        EXPECT_EQ(axis->SpaceNeeded(), space);
    }
}

// A line of far more points than pixel columns is drawn from what each column needs (its first, lowest,
// highest and last point): the picture, on screen or at a report picture's size, shows the line drawn
// through every point, lone spikes in their own columns, and no ink where that line has none.
TEST(ChartRender, ReducedLineLooksLikeTheLineThroughEveryPoint)
{
    SizedChart c(400, 300);
    auto *s = c.chart.AddSeries<TLineSeries>(QStringLiteral("SeriesOVTemp"));
    s->SetColor(QColor(0, 0, 255));
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        double y = 19 + 5 * std::sin(2 * M_PI * i / 20000.0) + noise(random);
        if (i % 25013 == 0)
            y += 8; // lone spikes must survive the reduction
        s->Add(i / 1000.0, y);
    }
    c.chart.LeftAxis()->SetMinMax(5, 35);
    auto *graph = qobject_cast<QCPGraph *>(s->Plottable());
    ASSERT_TRUE(graph);
    // The extent of the line's pixels in each column of a picture, or (-1, -1) where it has none.
    const auto extents = [](const QImage &img) {
        QVector<QPair<int, int>> columns;
        for (int x = 0; x < img.width(); ++x) {
            int top = -1, bottom = -1;
            for (int y = 0; y < img.height(); ++y) {
                const QColor p = img.pixelColor(x, y);
                if (p.blue() - p.red() > 100) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
            }
            columns.append({top, bottom});
        }
        return columns;
    };
    for (const QSize size : {QSize(400, 300), QSize(670, 324)}) {
        graph->setAdaptiveSampling(true);
        c.chart.Repaint();
        const QImage reduced = c.chart.RenderToImage(size.width(), size.height());
        graph->setAdaptiveSampling(false);
        c.chart.Repaint();
        const QImage full = c.chart.RenderToImage(size.width(), size.height());
        const auto reducedColumns = extents(reduced), fullColumns = extents(full);
        int drawn = 0, spikes = 0;
        for (int x = 0; x < size.width(); ++x) {
            // No ink where the line through every point has none: a column's extent lies within the
            // full line's (whose many overdrawn edges come out a little darker).
            if (reducedColumns[x].first >= 0) {
                ASSERT_GE(fullColumns[x].first, 0) << size.width() << " column " << x;
                EXPECT_GE(reducedColumns[x].first, fullColumns[x].first - 1) << size.width() << " column " << x;
                EXPECT_LE(reducedColumns[x].second, fullColumns[x].second + 1) << size.width() << " column " << x;
            }
            drawn += reducedColumns[x].first >= 0 ? 1 : 0;
            // A spike reaches far above the columns around it.
            if (x >= 3 && x + 3 < size.width() && fullColumns[x].first >= 0 && fullColumns[x - 3].first >= 0 &&
                fullColumns[x + 3].first >= 0 &&
                reducedColumns[x].first >= 0 &&
                reducedColumns[x].first < std::min(fullColumns[x - 3].first, fullColumns[x + 3].first) - 20)
                ++spikes;
        }
        EXPECT_GT(drawn, size.width() * 3 / 4) << size.width();
        EXPECT_GE(spikes, n / 25013) << size.width();
    }
}


// A value axis with offsets keeps its range and draws its end values that many pixels inside the plot:
// the marks of the lowest and highest points are drawn whole and no curve runs on the plot frame.
TEST(ChartRender, ValueAxisOffsetsDrawTheEndPointsWhole)
{
    SizedChart c(400, 300);
    TChart &chart = c.chart;
    auto *points = chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    points->SetColor(QColor(255, 0, 0));
    // Between the bottom axis' ticks, which are drawn over the plot's lowest pixels.
    points->Add(2.5, 0);
    points->Add(5.5, 10);
    points->Add(7.5, 4);
    chart.BottomAxis()->SetMinMax(0, 10);
    const int half = points->Pointer().VertSize;
    for (int offset : {0, half + 2}) {
        chart.LeftAxis()->SetMinimumOffset(offset);
        chart.LeftAxis()->SetMaximumOffset(offset);
        const QImage img = c.Draw();
        const QRect plot = chart.ChartRect();
        // The automatic range is the data's, offsets or not.
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), 0);
        EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), 10);
        EXPECT_NEAR(points->CalcYPos(0), plot.bottom() - offset, 1);
        EXPECT_NEAR(points->CalcYPos(1), plot.top() + offset, 1);
        // The far edge of the lowest mark (below its centre) and of the highest (above it).
        const QColor below = PixelAt(img, points->CalcXPos(0), points->CalcYPos(0) + half - 1);
        const QColor above = PixelAt(img, points->CalcXPos(1), points->CalcYPos(1) - half + 1);
        if (offset == 0) {
            // Without offsets the marks are cut by the frame.
            EXPECT_NE(below.red() > 150 && below.green() < 100, true);
        } else {
            EXPECT_GT(below.red(), 150) << "lowest mark cut";
            EXPECT_LT(below.green(), 100);
            EXPECT_GT(above.red(), 150) << "highest mark cut";
            EXPECT_LT(above.green(), 100);
            // The axis line still runs the whole plot height.
            EXPECT_EQ(PixelAt(img, chart.LeftAxis()->Position(), plot.bottom() - 1), QColor(Qt::black));
            EXPECT_EQ(PixelAt(img, chart.LeftAxis()->Position(), plot.top() + 1), QColor(Qt::black));
        }
    }
}

// An axis set some pixels outside the plot is drawn beyond the labels and title of the axis at the
// plot edge on its side, however wide they are.
TEST(ChartRender, OuterAxisStaysClearOfTheInnerAxisLabels)
{
    SizedChart c(500, 300);
    TChart &chart = c.chart;
    chart.SetMargins(QMargins(15, 5, 150, 5));
    TChartAxis *inner = chart.AddCustomAxis(true);
    inner->SetTitle(QStringLiteral("Pressure (mbar)"));
    TChartAxis *outer = chart.AddCustomAxis(true);
    outer->SetPositionOffset(20);
    outer->SetTitle(QStringLiteral("Light (lux)"));
    for (const double top : {10.0, 1013.25, 100000.0}) {
        inner->SetMinMax(0, top);
        outer->SetMinMax(0, 5);
        c.Draw();
        EXPECT_EQ(outer->PositionOffset(), 20);
        EXPECT_GE(outer->Position() - inner->Position(), inner->SpaceNeeded()) << top;
        EXPECT_GE(outer->DrawnOffset(), 20);
    }
    // With nothing drawn at the plot edge the axis keeps its own offset.
    inner->SetVisible(false);
    c.Draw();
    EXPECT_EQ(outer->DrawnOffset(), 20);
}

// A point's picture is drawn whole and crisp at every size the charts use: its outline reaches as far
// to the left as to the right and as far up as down, and its outermost pixels on the middle row and
// column are the outline's own colour, not a blend of half an outline.
TEST(ChartRender, PointOutlineIsWholeAndCrisp)
{
    const QColor fill(255, 255, 0);
    const QColor outline = fill.darker(130);
    for (int half : {2, 3, 4, 8}) {
        SizedChart c(200, 200);
        auto *s = c.chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
        s->SetColor(fill);
        s->SetPointerSize(half, half);
        s->Add(5, 5);
        c.chart.BottomAxis()->SetMinMax(0, 10);
        c.chart.LeftAxis()->SetMinMax(0, 10);
        const QImage img = c.Draw();
        const int cx = qRound(s->CalcXPos(0)), cy = qRound(s->CalcYPos(0));
        int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
        for (int y = cy - half - 3; y <= cy + half + 3; ++y)
            for (int x = cx - half - 3; x <= cx + half + 3; ++x)
                if (img.pixelColor(x, y) != QColor(Qt::white)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LE(left, right) << half;
        EXPECT_EQ(right - left, 2 * half) << half;
        EXPECT_EQ(bottom - top, 2 * half) << half;
        const int midX = (left + right) / 2, midY = (top + bottom) / 2;
        // Nearly the outline's own colour (a smooth curve covers its outermost pixel not quite whole); a
        // half outline comes out far paler.
        const auto near = [&](const QColor &p) {
            return std::abs(p.red() - outline.red()) <= 40 && std::abs(p.green() - outline.green()) <= 40 &&
                   std::abs(p.blue() - outline.blue()) <= 40;
        };
        for (const QPoint edge : {QPoint(left, midY), QPoint(right, midY), QPoint(midX, top), QPoint(midX, bottom)})
            EXPECT_TRUE(near(img.pixelColor(edge))) << "size " << half << " at " << edge.x() - midX << ","
                                                    << edge.y() - midY << ": " << img.pixelColor(edge).name().toStdString();
        // Mirror images left to right and top to bottom.
        for (int d = 0; d <= half; ++d) {
            EXPECT_EQ(img.pixelColor(midX - d, midY), img.pixelColor(midX + d, midY)) << half << " " << d;
            EXPECT_EQ(img.pixelColor(midX, midY - d), img.pixelColor(midX, midY + d)) << half << " " << d;
        }
    }
}

namespace {

// A chart of thousands of points and a long line under a band in front and a band behind, whose looks
// can be set again on the living chart: a redraw after a change must show what a new chart with the
// same looks shows, however much of the last draw was kept.
struct BusyChart
{
    struct Looks
    {
        double bandStart = 20;  // the band in front of the series
        double shadeStart = 60; // the band behind them
        double axisMax = 100;
        int movedPoint = -1;     // a point set to another value
        bool recoloured = false; // a point in its own colour
        bool hideOdd = false;    // the pointer-style hook hides every odd point
        QColor lineColour = QColor(0, 0, 255);
        int movedSample = -1; // a sample of the line set to another value
    };

    BusyChart() : chart(QStringLiteral("ChartNavigator"))
    {
        chart.resize(600, 300);
        chart.LeftAxis()->SetMinMax(0, 100);
        shade = chart.AddTool<TColorBandTool>(QStringLiteral("Shade"));
        shade->SetColor(QColor(200, 220, 255));
        band = chart.AddTool<TColorBandTool>(QStringLiteral("NavigatorBand"));
        band->SetDrawBehind(false);
        band->SetColor(Qt::black);
        band->SetTransparency(88);
        band->SetEdgePen(QPen(QColor(0, 90, 200), 2));
        points = chart.AddSeries<TPointSeries>(QStringLiteral("SeriesNavShocks"));
        points->SetColor(QColor(130, 155, 254));
        points->SetPointerSize(2, 2);
        for (int i = 0; i < 5000; ++i)
            points->Add(i * 0.02, 50 + 40 * std::sin(i * 0.37));
        points->SetOnGetPointerStyle(
            [this](TChartSeries *, int i) { return looks.hideOdd && i % 2 ? TPointerStyle::Nothing : TPointerStyle::Circle; });
        line = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesNavTemp"));
        line->SetTransparency(40);
        for (int i = 0; i < 20000; ++i)
            line->Add(i * 0.005, 30 + 10 * std::sin(i * 0.01) + (i % 7));
    }
    void Set(const Looks &l)
    {
        looks = l;
        band->SetStartValue(l.bandStart);
        band->SetEndValue(l.bandStart + 10);
        shade->SetStartValue(l.shadeStart);
        shade->SetEndValue(l.shadeStart + 15);
        chart.BottomAxis()->SetMinMax(0, l.axisMax);
        if (l.movedPoint >= 0)
            points->SetYValue(l.movedPoint, 95);
        if (l.recoloured)
            points->SetValueColor(300, QColor(0, 160, 0));
        line->SetColor(l.lineColour);
        if (l.movedSample >= 0)
            line->SetYValue(l.movedSample, 90);
    }
    QImage Draw() { return chart.RenderToImage(); }

    TChart chart;
    TColorBandTool *band, *shade;
    TPointSeries *points;
    TLineSeries *line;
    Looks looks;
};

} // namespace

TEST(ChartRender, RedrawAfterAChangeIsThePictureOfANewChart)
{
    using Looks = BusyChart::Looks;
    const struct
    {
        const char *change;
        std::function<void(Looks &)> apply;
    } cases[] = {
        {"band in front moved", [](Looks &l) { l.bandStart = 45; }},
        {"band behind moved", [](Looks &l) { l.shadeStart = 10; }},
        {"point moved", [](Looks &l) { l.movedPoint = 2500; }},
        {"point recoloured", [](Looks &l) { l.recoloured = true; }},
        {"points hidden by the hook", [](Looks &l) { l.hideOdd = true; }},
        {"axis range", [](Looks &l) { l.axisMax = 80; }},
        {"line colour", [](Looks &l) { l.lineColour = QColor(200, 0, 0); }},
        {"line sample moved", [](Looks &l) { l.movedSample = 5000; }},
    };
    for (const auto &c : cases) {
        BusyChart living;
        living.Set(Looks());
        const QImage before = living.Draw();
        EXPECT_EQ(living.Draw(), before) << c.change << ": a second draw of the same chart";
        EXPECT_EQ(living.Draw(), before) << c.change << ": a third draw of the same chart";
        Looks changed;
        c.apply(changed);
        living.Set(changed);
        const QImage after = living.Draw();
        BusyChart fresh;
        fresh.Set(changed);
        const QImage expected = fresh.Draw();
        EXPECT_NE(expected, before) << c.change << " shows";
        EXPECT_TRUE(after == expected) << c.change;
    }
}

// A band dragged with the mouse over thousands of points: at every step the chart on screen is the one a
// new chart with the band at that place shows.
TEST(ChartRender, BandDraggedOverManyPointsShowsTheChartOfItsNewPlace)
{
    BusyChart living;
    living.Set(BusyChart::Looks());
    living.band->SetAllowDrag(true);
    living.chart.SetAllowZoom(false);
    living.chart.show();
    living.chart.Repaint();
    const auto send = [&](QEvent::Type type, const QPointF &pos) {
        QMouseEvent e(type, pos, living.chart.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&living.chart, &e);
    };
    QPointF at(living.chart.BottomAxis()->CalcPosValue(25), living.chart.ChartRect().center().y());
    send(QEvent::MouseButtonPress, at);
    for (int step = 1; step <= 4; ++step) {
        at += QPointF(15, 0);
        send(QEvent::MouseMove, at);
        const QImage shown = living.chart.grab().toImage();
        BusyChart fresh;
        BusyChart::Looks looks;
        looks.bandStart = living.band->StartValue();
        ASSERT_GT(looks.bandStart, 20) << "step " << step << ": the band follows the mouse";
        fresh.Set(looks);
        fresh.chart.show();
        fresh.chart.Repaint();
        EXPECT_TRUE(shown == fresh.chart.grab().toImage()) << "step " << step;
    }
    send(QEvent::MouseButtonRelease, at);
}

namespace {

// Noisy sensor-like values: a slow wave with noise, the same for the same seed.
std::vector<double> Noisy(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 2.0);
    std::vector<double> y(size_t(n), 0.0);
    for (int i = 0; i < n; ++i)
        y[size_t(i)] = 50 + 30 * std::sin(i * 0.002) + noise(random);
    return y;
}

// A line series with its points shown as circles, in one colour.
TLineSeries *MarkedSeries(TChart &chart, const QString &name, const QColor &colour, bool line)
{
    auto *s = chart.AddSeries<TLineSeries>(name);
    s->SetColor(colour);
    s->SetPointerVisible(true);
    s->SetLineVisible(line);
    return s;
}

} // namespace

// Thousands of marks of one series come out as the same marks drawn part after part by series of under a
// thousand marks each: every mark whole, in its place, over the marks before it, wherever it falls.
TEST(ChartRender, ManyMarksAreThePictureOfTheirPartsDrawnOneAfterAnother)
{
    // About one point per pixel column: no two marks share a place and none are thinned out.
    const int n = 6000, width = 7000;
    const std::vector<double> y = Noisy(n, 11);
    const auto setAxes = [&](TChart &chart) {
        chart.BottomAxis()->SetMinMax(-1, n);
        chart.LeftAxis()->SetMinMax(0, 100);
    };
    for (const QColor &colour : {QColor(0, 0, 255), QColor(128, 128, 0, 160)}) {
        TChart whole(QStringLiteral("Chart1"));
        whole.resize(400, 300);
        TLineSeries *all = MarkedSeries(whole, QStringLiteral("All"), colour, false);
        for (int i = 0; i < n; ++i)
            all->Add(i, y[size_t(i)]);
        setAxes(whole);
        TChart parts(QStringLiteral("Chart2"));
        parts.resize(400, 300);
        const int partSize = 900;
        for (int first = 0; first < n; first += partSize) {
            TLineSeries *part = MarkedSeries(parts, QStringLiteral("Part%1").arg(first), colour, false);
            for (int i = first; i < std::min(n, first + partSize); ++i)
                part->Add(i, y[size_t(i)]);
        }
        setAxes(parts);
        // A low picture and a high one: the marks lie along a strip, or spread over the height.
        for (const int height : {420, 900}) {
            const QImage expected = parts.RenderToImage(width, height);
            const QImage drawn = whole.RenderToImage(width, height);
            ASSERT_EQ(drawn.size(), expected.size());
            int marked = 0;
            for (int x = 0; x < width; x += 7)
                for (int yy = 0; yy < height; yy += 3)
                    marked += expected.pixelColor(x, yy) != expected.pixelColor(0, 0) ? 1 : 0;
            EXPECT_GT(marked, 10000) << "the marks are drawn";
            EXPECT_TRUE(drawn == expected) << colour.name(QColor::HexArgb).toStdString() << " " << height;
        }
    }
}

// A chart of four marked sensor lines of many points redrawn at time ranges moved back and forth, as a
// band dragged over the navigator moves it: each draw shows what a new chart at that range shows.
TEST(ChartRender, MarkedLinesRedrawnAtMovedRangesShowTheChartOfEachRange)
{
    const int n = 40000;
    const QColor colours[] = {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 128, 0), QColor(128, 128, 0)};
    const auto build = [&](TChart &chart) {
        chart.resize(800, 340);
        for (int k = 0; k < 4; ++k) {
            TLineSeries *s = MarkedSeries(chart, QStringLiteral("Sensor%1").arg(k), colours[k], true);
            const std::vector<double> y = Noisy(n, 20 + unsigned(k));
            QVector<double> xs(n), ys(n);
            for (int i = 0; i < n; ++i) {
                xs[i] = i / 400.0;
                ys[i] = y[size_t(i)] + 10 * k;
            }
            s->ReplaceData(xs, ys);
        }
        chart.LeftAxis()->SetMinMax(0, 130);
    };
    TChart living(QStringLiteral("ChartAllSensors"));
    build(living);
    living.show();
    const double ranges[][2] = {{0, 100}, {0.25, 100.25}, {0, 100}, {0.25, 100.25}, {30, 60}, {0, 100}};
    for (const auto &range : ranges) {
        living.BottomAxis()->SetMinMax(range[0], range[1]);
        living.Repaint();
        const QImage shown = living.grab().toImage();
        const QImage rendered = living.RenderToImage(1200, 500);
        TChart fresh(QStringLiteral("ChartAllSensors"));
        build(fresh);
        fresh.BottomAxis()->SetMinMax(range[0], range[1]);
        fresh.show();
        fresh.Repaint();
        EXPECT_TRUE(shown == fresh.grab().toImage()) << range[0] << " to " << range[1];
        EXPECT_TRUE(rendered == fresh.RenderToImage(1200, 500)) << range[0] << " to " << range[1] << " rendered";
    }
}
