// What the chart draws: rendered into images and checked pixel by pixel at the screen
// positions the chart computes.
#include "platform/chart/TChart.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <limits>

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
