// Mouse and code driven chart behaviour: band dragging and resizing, zoom with history,
// cursors, nearest points, point clicks and the value table.
#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// Records the arguments of every emission of a signal.
template <class Sender, class... Args> auto Record(Sender *sender, void (Sender::*signal)(Args...))
{
    // The slot keeps its own copy of the shared pointer, so the list stays valid both for the test
    // and for emissions after it. Decaying the argument types stores references as values, which
    // can still be read after the emission has ended.
    auto calls = std::make_shared<QVector<std::tuple<std::decay_t<Args>...>>>();
    // The lambda has no receiver object, so it runs inside the emission itself and the list is
    // current as soon as the triggering call returns.
    QObject::connect(sender, signal, [calls](Args... a) { calls->append(std::make_tuple(a...)); });
    return calls;
}

// Takes a position in the widget's own coordinates and delivers the event with sendEvent, which
// returns only after the widget has handled it. Tests can therefore check results on the next line
// without running the event loop.
void Mouse(QWidget *w, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no held button because the state describes the moment after the event. A
    // move reports its button as held even without a press before it, so the hover moves in the
    // cursor tests carry the left button too.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // A move has no button that caused it, so that argument is NoButton and the button appears
    // only among the held ones.
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Sends exactly two moves, one to the midpoint and one to the end, and tests count signals on that
// basis. A drag from 50 to 70 passes 60 on its way.
void Drag(QWidget *w, QPointF from, QPointF to, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonPress, from, button);
    Mouse(w, QEvent::MouseMove, (from + to) / 2, button);
    Mouse(w, QEvent::MouseMove, to, button);
    Mouse(w, QEvent::MouseButtonRelease, to, button);
}

// The navigator's layout: a time axis from 0 to 100 and a band from 40 to 60.
struct BandChart
{
    BandChart() : chart(QStringLiteral("ChartNavigator"))
    {
        chart.resize(500, 200);
        // With zooming and panning off, a drag can only act on the band.
        chart.SetAllowZoom(false);
        chart.SetAllowPanning(false);
        chart.BottomAxis()->SetMinMax(0, 100);
        band = chart.AddTool<TColorBandTool>(QStringLiteral("NavigatorBand"));
        band->SetStartValue(40);
        band->SetEndValue(60);
        band->SetAllowDrag(true);
        band->SetResizeStart(true);
        band->SetResizeEnd(true);
        band->SetTransparency(100);
        // The pixel positions that Px and Mid return depend on the plot's layout, so the chart is
        // drawn before any test asks for them.
        chart.Repaint();
    }
    double Px(double v) const { return chart.BottomAxis()->CalcPosValue(v); }
    double Mid() const { return chart.ChartRect().center().y(); }
    TChart chart;
    TColorBandTool *band;
};

} // namespace

// The press at 50 is midway between the edges, so it takes the body and not an edge. The drag to
// 70 shifts everything by 20: 40 becomes 60 and 60 becomes 80.
TEST(ChartBand, DraggingTheBodyMovesBothEdges)
{
    BandChart c;
    auto dragging = Record(c.band, &TColorBandTool::Dragging);
    auto resized = Record(c.band, &TColorBandTool::Resized);
    Drag(&c.chart, {c.Px(50), c.Mid()}, {c.Px(70), c.Mid()});
    // The plot is at most 500 pixels wide for 100 units, so this tolerance is at most two and a
    // half pixels.
    EXPECT_NEAR(c.band->StartValue(), 60, 0.5);
    EXPECT_NEAR(c.band->EndValue(), 80, 0.5);
    // The width is held far tighter than the positions: both edges must shift by the same amount,
    // whatever the mouse position was rounded to.
    EXPECT_NEAR(c.band->EndValue() - c.band->StartValue(), 20, 1e-9);
    ASSERT_EQ(dragging->size(), 2); // once per mouse move
    EXPECT_EQ(std::get<0>(dragging->at(0)), c.band);
    EXPECT_EQ(resized->size(), 0);
    EXPECT_FALSE(c.chart.IsZoomed());
}

// The press lands exactly on the end edge at 60, which must win over the body. Both moves raise
// Resizing, the release raises Resized once, and Dragging stays silent.
TEST(ChartBand, ResizingAnEdgeRaisesResizingThenResized)
{
    BandChart c;
    auto dragging = Record(c.band, &TColorBandTool::Dragging);
    auto resizing = Record(c.band, &TColorBandTool::Resizing);
    auto resized = Record(c.band, &TColorBandTool::Resized);
    Drag(&c.chart, {c.Px(60), c.Mid()}, {c.Px(90), c.Mid()});
    EXPECT_NEAR(c.band->StartValue(), 40, 1e-9);
    EXPECT_NEAR(c.band->EndValue(), 90, 0.5);
    EXPECT_EQ(resizing->size(), 2);
    EXPECT_EQ(resized->size(), 1);
    EXPECT_EQ(dragging->size(), 0);

    // The start edge dragged across the end edge: the tool reports it, the owner clamps.
    Drag(&c.chart, {c.Px(40), c.Mid()}, {c.Px(95), c.Mid()});
    // The first drag left the band at 40 to 90, so the start now lies near 95, past the end. The
    // tool neither swaps nor limits the values, and code that needs them ordered must do that
    // itself.
    EXPECT_GT(c.band->StartValue(), c.band->EndValue());
    EXPECT_EQ(resized->size(), 2);
}

TEST(ChartBand, EdgesAndBodyOnlyMoveWhenAllowed)
{
    BandChart c;
    c.band->SetResizeStart(false);
    c.band->SetResizeEnd(false);
    c.band->SetAllowDrag(false);
    auto dragging = Record(c.band, &TColorBandTool::Dragging);
    // This drag starts on an edge and the next one in the body, so both ways of grabbing the band
    // are tried.
    Drag(&c.chart, {c.Px(60), c.Mid()}, {c.Px(90), c.Mid()});
    Drag(&c.chart, {c.Px(50), c.Mid()}, {c.Px(70), c.Mid()});
    EXPECT_DOUBLE_EQ(c.band->StartValue(), 40);
    EXPECT_DOUBLE_EQ(c.band->EndValue(), 60);
    EXPECT_EQ(dragging->size(), 0);
}

TEST(ChartBand, MovesFromCodePassTheirSender)
{
    BandChart c;
    QObject form;
    auto dragging = Record(c.band, &TColorBandTool::Dragging);
    auto resized = Record(c.band, &TColorBandTool::Resized);
    // The setters raise no Dragging signal: the single call counted below comes from DoDragging.
    // Code that moves a band must announce it, and the sender it passes lets listeners tell such a
    // move from a mouse drag, which passes the band.
    c.band->SetStartValue(10);
    c.band->SetEndValue(20);
    c.band->DoDragging(&form);
    c.band->DoResized(&form);
    ASSERT_EQ(dragging->size(), 1);
    EXPECT_EQ(std::get<0>(dragging->at(0)), &form);
    EXPECT_EQ(std::get<0>(resized->at(0)), &form);
}

TEST(ChartBand, DrawsItsShadeBehindTheSeries)
{
    BandChart c;
    c.band->SetColor(Qt::black);
    c.band->SetTransparency(0);
    c.band->SetEdgePen(QPen(Qt::red, 1));
    const QImage img = c.chart.RenderToImage();
    // The samples at 50 and 30 keep clear of the red edge lines at 40 and 60. One is inside the
    // band and the other outside, where the background must stay white.
    EXPECT_EQ(img.pixelColor(qRound(c.Px(50)), qRound(c.Mid())), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(qRound(c.Px(30)), qRound(c.Mid())), QColor(Qt::white));
    // Black covering 12 percent of white leaves a lightness of about 224, between the two limits
    // below.
    c.band->SetTransparency(88);
    const QColor shaded = c.chart.RenderToImage().pixelColor(qRound(c.Px(50)), qRound(c.Mid()));
    EXPECT_GT(shaded.lightness(), 200);
    EXPECT_LT(shaded.lightness(), 255);
}

// The axes are left automatic, so the two points give them the ranges 0 to 100 and 0 to 50. Tests
// expect these values again after a full undo. Each test gets a new fixture, so no zoom carries
// over.
struct ZoomChart : ::testing::Test
{
    ZoomChart() : chart(QStringLiteral("Chart1"))
    {
        chart.resize(500, 300);
        auto *s = chart.AddSeries<TLineSeries>(QStringLiteral("Series2"));
        s->Add(0, 0);
        s->Add(100, 50);
        chart.Repaint();
    }
    // Takes fractions of the plot width and stays 10 pixels inside the top and bottom, so zooming
    // to it narrows the left axis slightly too. With a plot 400 pixels wide, Part(0.25, 0.75) runs
    // from 100 to 300 pixels right of its left edge. The cut to whole pixels is why tests allow
    // some tolerance.
    QRect Part(double x0, double x1) const
    {
        const QRect p = chart.ChartRect();
        return QRect(QPoint(p.left() + int(x0 * p.width()), p.top() + 10),
                     QPoint(p.left() + int(x1 * p.width()), p.bottom() - 10));
    }
    TChart chart;
};

TEST_F(ZoomChart, HistoryUndoesOneStepAtATime)
{
    chart.SetZoomHistory(true);
    auto zoomed = Record(&chart, &TChart::Zoomed);
    auto undone = Record(&chart, &TChart::UndoZoomed);
    QVector<std::pair<double, double>> ranges;
    for (int i = 0; i < 3; ++i) {
        // The range is saved before each zoom, so ranges[2] is the one that undoing the third zoom
        // must bring back.
        ranges.append({chart.BottomAxis()->Minimum(), chart.BottomAxis()->Maximum()});
        chart.ZoomRect(Part(0.25, 0.75));
    }
    EXPECT_EQ(zoomed->size(), 3);
    EXPECT_EQ(chart.ZoomLevels(), 3);
    const double w3 = chart.BottomAxis()->Maximum() - chart.BottomAxis()->Minimum();
    // Each zoom keeps the middle half: 100, 50, 25, then 12.5.
    EXPECT_NEAR(w3, 100.0 / 8, 1.0);

    chart.UndoZoom();
    EXPECT_EQ(undone->size(), 1);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), ranges[2].first);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), ranges[2].second);
    // Two zoom levels remain after one undo, so the axis must keep a fixed range.
    EXPECT_FALSE(chart.BottomAxis()->Automatic());

    // Reset: history off, undo, history on: straight back to the unzoomed automatic scales.
    chart.SetZoomHistory(false);
    // With the history off, one call drops both remaining levels, where it would otherwise go back
    // only one.
    chart.UndoZoom();
    chart.SetZoomHistory(true);
    EXPECT_FALSE(chart.IsZoomed());
    EXPECT_TRUE(chart.BottomAxis()->Automatic());
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 100);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), 50);
}

TEST_F(ZoomChart, DirectionLimitsTheAxesThatZoom)
{
    chart.SetZoomDirection(TChart::ZoomDirection::Horizontal);
    chart.ZoomRect(Part(0.5, 1.0));
    EXPECT_NEAR(chart.BottomAxis()->Minimum(), 50, 1.0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), 0);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Maximum(), 50);
    EXPECT_TRUE(chart.LeftAxis()->Automatic());

    // Back to full scales first, so that the second half does not start from the horizontal zoom.
    chart.UndoZoom();
    chart.SetZoomDirection(TChart::ZoomDirection::Both);
    const QRect r = Part(0.5, 1.0);
    // Read before zooming, because afterwards the same pixel stands for another value.
    const double top = chart.LeftAxis()->CalcPosPoint(r.top());
    chart.ZoomRect(r);
    EXPECT_NEAR(chart.LeftAxis()->Maximum(), top, 1e-9);
    EXPECT_EQ(chart.LastZoomRect(), r);
}

TEST_F(ZoomChart, MouseRectangleZoomsAndBackwardDragUndoes)
{
    auto zoomed = Record(&chart, &TChart::Zoomed);
    const QRect r = Part(0.2, 0.6);
    const double lo = chart.BottomAxis()->CalcPosPoint(r.left());
    const double hi = chart.BottomAxis()->CalcPosPoint(r.right());
    Drag(&chart, r.topLeft(), r.bottomRight());
    ASSERT_EQ(zoomed->size(), 1);
    EXPECT_NEAR(chart.BottomAxis()->Minimum(), lo, 1e-9);
    EXPECT_NEAR(chart.BottomAxis()->Maximum(), hi, 1e-9);
    // The same rectangle drawn from bottom right to top left undoes the zoom, here without
    // SetZoomHistory having been called.
    Drag(&chart, r.bottomRight(), r.topLeft());
    EXPECT_FALSE(chart.IsZoomed());
    EXPECT_DOUBLE_EQ(chart.BottomAxis()->Maximum(), 100);
    chart.SetAllowZoom(false);
    Drag(&chart, r.topLeft(), r.bottomRight());
    // Still one: neither the undo nor the drag with zooming disabled raises Zoomed.
    EXPECT_EQ(zoomed->size(), 1);
}

TEST_F(ZoomChart, PanningMovesTheAllowedAxesOnly)
{
    chart.BottomAxis()->SetMinMax(0, 100);
    chart.LeftAxis()->SetMinMax(0, 50);
    chart.Repaint();
    chart.SetPanningDirection(TChart::ZoomDirection::Horizontal);
    const QPointF from = chart.ChartRect().center();
    const double perPixel = 100.0 / chart.ChartRect().width();
    // Dragging 40 pixels to the left pulls later values into view, so the minimum rises by 40
    // pixels' worth, or 10 on a plot 400 pixels wide. The 30 pixels downwards must have no effect,
    // since panning is limited to horizontal.
    Drag(&chart, from, from + QPointF(-40, 30), Qt::RightButton);
    EXPECT_NEAR(chart.BottomAxis()->Minimum(), 40 * perPixel, 1e-6);
    EXPECT_DOUBLE_EQ(chart.LeftAxis()->Minimum(), 0);
    EXPECT_FALSE(chart.IsZoomed());
}

TEST_F(ZoomChart, CursorFollowsTheMouseAndReportsMoves)
{
    auto *cursor = chart.AddTool<TCursorTool>(QStringLiteral("Chart2ToolValueCursor"));
    cursor->SetFollowMouse(true);
    auto changed = Record(cursor, &TCursorTool::Change);
    const QPointF at(chart.BottomAxis()->CalcPosValue(30), chart.ChartRect().center().y());
    Mouse(&chart, QEvent::MouseMove, at);
    EXPECT_NEAR(cursor->XValue(), 30, 0.5);
    EXPECT_EQ(changed->size(), 1);
    cursor->SetFollowMouse(false);
    // The mouse moves 50 pixels on, far beyond the tolerance, so a cursor that still followed it
    // would fail the next check.
    Mouse(&chart, QEvent::MouseMove, at + QPointF(50, 0));
    EXPECT_NEAR(cursor->XValue(), 30, 0.5);
    // Unlike the band's setters, which leave Dragging silent, this one raises Change.
    cursor->SetXValue(75); // moved by code
    EXPECT_EQ(changed->size(), 2);
    // The cursor line is drawn where its value lies.
    cursor->SetPen(QPen(QColor(255, 0, 255), 1));
    const QImage img = chart.RenderToImage();
    EXPECT_EQ(img.pixelColor(qRound(chart.BottomAxis()->CalcPosValue(75)), chart.ChartRect().top() + 5),
              QColor(255, 0, 255));
}

TEST_F(ZoomChart, NearestToolFindsTheClosestDisplayedPoint)
{
    auto *pts = chart.AddSeries<TPointSeries>(QStringLiteral("SeriesOVTemp"));
    // Odd points lie at height 50 and even ones at 0, so neighbours differ greatly in height.
    for (int i = 0; i <= 10; ++i)
        pts->Add(i * 10, (i % 2) * 50);
    chart.Repaint();
    const QPointF near7(pts->CalcXPos(7) + 3, pts->CalcYPos(7) - 2);
    // The static search needs no tool. The tool created below must reach the same answer from a
    // mouse move.
    EXPECT_EQ(TNearestTool::GetNearestPoint(pts, near7), 7);
    auto *nearest = chart.AddTool<TNearestTool>(QStringLiteral("SensorsChartToolNearestTemp"));
    nearest->SetSeries(pts);
    nearest->SetActive(true);
    Mouse(&chart, QEvent::MouseMove, near7);
    EXPECT_EQ(nearest->Point(), 7);
    chart.BottomAxis()->SetMinMax(0, 45); // points beyond the axis are not candidates
    chart.Repaint();
    // The probe is at x 45, height 50. Point 5 at x 50 would be closest but is off the axis, and
    // point 4 is near sideways but a whole plot height below, which leaves point 3 at x 30.
    EXPECT_EQ(TNearestTool::GetNearestPoint(pts, QPointF(chart.ChartRect().right(), pts->CalcYPosValue(50))),
              3);
}

TEST_F(ZoomChart, NearestPointSearchMatchesAFullScan)
{
    // Sorted series are searched outwards from the mouse; the result must equal a full scan,
    // the earlier point winning a tie.
    auto *line = chart.AddSeries<TLineSeries>(QStringLiteral("SeriesOVPres"));
    // A fixed seed and wrapping 32-bit arithmetic give the same values on every run. The shift
    // drops the low bits, which repeat quickly in this kind of generator.
    quint32 seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    // 2000 points across at most 500 pixels put several in each pixel column, so many candidates
    // compete for every probe.
    for (int i = 0; i < 2000; ++i)
        line->Add(i * 0.05, (next() % 1000) / 20.0);
    chart.Repaint();
    const QRect plot = chart.ChartRect();
    for (int k = 0; k < 200; ++k) {
        const QPointF p(plot.left() + next() % plot.width(), plot.top() + next() % plot.height());
        int want = -1;
        double best = 1e300;
        for (int i = line->FirstDisplayedIndex(); i <= line->LastDisplayedIndex(); ++i) {
            const double dx = line->CalcXPos(i) - p.x(), dy = line->CalcYPos(i) - p.y();
            // The strict comparison keeps the earlier index when two distances are equal.
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                want = i;
            }
        }
        ASSERT_EQ(TNearestTool::GetNearestPoint(line, p), want) << p.x() << "," << p.y();
    }
}

TEST_F(ZoomChart, ClickOnAPointReportsItsIndex)
{
    // Otherwise the press could begin a zoom rectangle.
    chart.SetAllowZoom(false);
    auto *pts = chart.AddSeries<TPointSeries>(QStringLiteral("Series1"));
    pts->Add(20, 10);
    pts->Add(60, 40);
    chart.Repaint();
    auto clicked = Record(&chart, &TChart::ClickSeries);
    const QPointF p(pts->CalcXPos(1) + 1, pts->CalcYPos(1));
    Mouse(&chart, QEvent::MouseMove, p);
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
    pts->SetHandCursor(true);
    // The move is repeated after the option changes, and the new cursor shape is checked only
    // after it.
    Mouse(&chart, QEvent::MouseMove, p);
    EXPECT_EQ(chart.cursor().shape(), Qt::PointingHandCursor);
    Mouse(&chart, QEvent::MouseButtonPress, p);
    Mouse(&chart, QEvent::MouseButtonRelease, p);
    ASSERT_EQ(clicked->size(), 1);
    EXPECT_EQ(std::get<0>(clicked->at(0)), pts);
    EXPECT_EQ(std::get<1>(clicked->at(0)), 1);
    // A click beside every point reports nothing.
    const QPointF off(pts->CalcXPos(0) + 30, pts->CalcYPos(0));
    // Point 0 lies on the fixture's own line, which rises to the right. Going 30 pixels right at
    // the same height therefore leaves both the point and the line.
    Mouse(&chart, QEvent::MouseButtonPress, off);
    Mouse(&chart, QEvent::MouseButtonRelease, off);
    EXPECT_EQ(clicked->size(), 1);
}

TEST_F(ZoomChart, ClickOnAnAxisNamesTheAxis)
{
    TChartAxis *outer = chart.AddCustomAxis();
    outer->SetPositionOffset(51);
    // The left margin must hold the outer axis, 51 pixels outside the plot, and the click 10
    // pixels beyond it.
    chart.SetMargins(QMargins(120, 10, 20, 40));
    chart.Repaint();
    auto clicked = Record(&chart, &TChart::ClickAxis);
    const double y = chart.ChartRect().center().y();
    // Each click lands 10 pixels left of an axis line, beside it and not on it. The loop order
    // fixes which recorded call belongs to which axis.
    for (TChartAxis *a : {chart.LeftAxis(), outer}) {
        const QPointF p(a->Position() - 10, y);
        Mouse(&chart, QEvent::MouseButtonPress, p);
        Mouse(&chart, QEvent::MouseButtonRelease, p);
    }
    ASSERT_EQ(clicked->size(), 2);
    EXPECT_EQ(std::get<0>(clicked->at(0)), chart.LeftAxis());
    EXPECT_EQ(std::get<0>(clicked->at(1)), outer);
    EXPECT_EQ(outer->Position(), chart.ChartRect().left() - 51);
}

TEST(ChartGrid, ListsEverySeriesOfTheBoundChart)
{
    TChart chart(QStringLiteral("Chart2"));
    auto *time = chart.AddSeries<TLineSeries>(QStringLiteral("Series18"));
    time->SetTitle(QStringLiteral("Time / msec"));
    auto *x = chart.AddSeries<TLineSeries>(QStringLiteral("Series2"));
    x->SetTitle(QStringLiteral("X"));
    for (int i = 0; i < 3; ++i) {
        time->Add(i * 0.5, i * 0.5);
        x->Add(i * 0.5, 1.25 * i);
    }
    TChartGrid grid(QStringLiteral("ChartGrid2"));
    grid.SetDefaultColWidth(80);
    grid.SetChart(&chart);
    // One column for the point index, then one for each series.
    ASSERT_EQ(grid.ColCount(), 3);
    // Two heading rows come before the points, so point i is in row i + 2. Cell takes the column
    // first: Cell(2, 4) is point 2 of the second series, 1.25 * 2 = 2.5.
    ASSERT_EQ(grid.RowCount(), 2 + 3);
    EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("Time / msec"));
    EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("X"));
    EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("Y"));
    EXPECT_EQ(grid.Cell(0, 4), QStringLiteral("2"));
    EXPECT_EQ(grid.Cell(1, 3), QStringLiteral("0.5"));
    EXPECT_EQ(grid.Cell(2, 4), QStringLiteral("2.5"));
    EXPECT_EQ(grid.ColWidth(2), 80);
    grid.SetColWidth(2, 0);
    EXPECT_EQ(grid.ColWidth(2), 0);
    grid.SetColWidth(2, 80);
    EXPECT_EQ(grid.ColWidth(2), 80);

    // Points added later reach the table once the event loop runs.
    x->Add(1.5, 9);
    QCoreApplication::processEvents();
    // The longest series sets the number of rows. The first series still has three points, so its
    // cell in the new row is empty.
    EXPECT_EQ(grid.RowCount(), 2 + 4);
    EXPECT_EQ(grid.Cell(2, 5), QStringLiteral("9"));
    EXPECT_EQ(grid.Cell(1, 5), QString());

    auto clicked = Record(&grid, &TChartGrid::CellClick);
    // The model index takes the row first, the reverse of Cell, so this is row 4 of column 1. The
    // second argument of CellClick must be that row.
    emit grid.clicked(grid.model()->index(4, 1));
    ASSERT_EQ(clicked->size(), 1);
    EXPECT_EQ(std::get<1>(clicked->at(0)), 4);
}
