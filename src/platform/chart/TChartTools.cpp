/*
 * Draws overlays on a chart and lets the mouse move some of them. Bands, lines and cursors hold
 * their place as axis values and turn them into pixels through the axis at each draw or hit test,
 * so they need no update when the axis range changes; the nearest-point tool holds a point index
 * instead. Input runs from the chart into the mouse handlers, which change that state and emit a
 * signal. A band drag is a sequence: the press takes a snapshot, moves work from it and the
 * release ends it.
 */
#include "platform/chart/TChartTools.h"

#include "platform/chart/TChart.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kEdgeGrip = 4.0; // pixels either side of a band edge that grab it
}

TChartTool::TChartTool(TChart *chart, const QString &name) : QObject(chart), mChart(chart)
{
    setObjectName(name);
}

TChartTool::~TChartTool()
{
    // Takes the tool off the chart's list, so that a tool deleted on its own leaves no dangling
    // pointer there.
    mChart->mTools.removeAll(this);
}

// Sets a flag that the band's hit test and the MouseMove of the cursor and nearest-point tools
// look at. The Draw methods here do not test it, and no repaint is asked for.
void TChartTool::SetActive(bool on)
{
    mActive = on;
}

// ---- colour band -------------------------------------------------------------------------

TColorBandTool::TColorBandTool(TChart *chart, const QString &name) : TChartTool(chart, name) {}

TChartAxis *TColorBandTool::Axis() const
{
    // mAxis is a QPointer: it turns null when the axis is deleted, and the band then falls back to
    // the bottom axis.
    return mAxis ? mAxis.data() : mChart->BottomAxis();
}

// Sorts the two pixel positions, so start may be above end and the axis may run either way. On a
// vertical axis with the start at pixel 300 and the end at 100, the rectangle runs from top 100 to
// bottom 300. It is not cut to the plot, and both ends need a position on the axis; Draw tests
// that for NaN first.
QRectF TColorBandTool::BandRect() const
{
    const TChartAxis *a = Axis();
    const double p1 = a->CalcPosValue(mStart);
    const double p2 = a->CalcPosValue(mEnd);
    const QRect plot = mChart->ChartRect();
    if (a->Horizontal())
        return QRectF(QPointF(std::min(p1, p2), plot.top()), QPointF(std::max(p1, p2), plot.bottom()));
    return QRectF(QPointF(plot.left(), std::min(p1, p2)), QPointF(plot.right(), std::max(p1, p2)));
}

void TColorBandTool::Draw(QCPPainter *p)
{
    if (std::isnan(Axis()->CalcPosValue(mStart)) || std::isnan(Axis()->CalcPosValue(mEnd)))
        return; // an end with no place on the axis
    const QRect plot = mChart->ChartRect();
    // The fill uses the band cut to the plot, but the edges below use the uncut rectangle: an edge
    // outside the plot must vanish in the clip, not show up on the plot's border.
    const QRectF band = BandRect().intersected(QRectF(plot));
    p->save();
    // QRect's right and bottom are the last pixels inside, so the clip is a pixel larger there to
    // keep lines drawn on the border.
    p->setClipRect(plot.adjusted(0, 0, 1, 1));
    if (mTransparency < 100 && !band.isEmpty()) {
        QColor c = mColor;
        // Transparency is a percentage: 0 gives alpha 1.0, 25 gives 0.75, and 100 skipped the fill
        // above.
        c.setAlphaF((100 - mTransparency) / 100.0);
        p->setPen(Qt::NoPen);
        p->setBrush(QBrush(c, mBrushStyle));
        p->drawRect(band);
    }
    const QRectF r = BandRect();
    p->setPen(mEdgePen);
    if (Axis()->Horizontal()) {
        p->drawLine(QPointF(r.left(), r.top()), QPointF(r.left(), r.bottom()));
        p->drawLine(QPointF(r.right(), r.top()), QPointF(r.right(), r.bottom()));
    } else {
        p->drawLine(QPointF(r.left(), r.top()), QPointF(r.right(), r.top()));
        p->drawLine(QPointF(r.left(), r.bottom()), QPointF(r.right(), r.bottom()));
    }
    if (mAnnotations && Axis()->Horizontal()) {
        const QFontMetrics fm(p->font());
        for (double v : {mStart, mEnd}) {
            // The box is one text line high, so a line break in the axis text becomes a space.
            const QString text = Axis()->FormatValue(v).replace(QLatin1Char('\n'), QLatin1Char(' '));
            QRectF box(0, 0, fm.horizontalAdvance(text) + 6, fm.height() + 2);
            box.moveTopLeft(QPointF(Axis()->CalcPosValue(v) + 2, plot.top() + 2));
            p->setPen(QPen(Qt::gray));
            p->setBrush(QColor(255, 255, 255, 200));
            p->drawRect(box);
            p->setPen(Qt::black);
            p->drawText(box, Qt::AlignCenter, text);
        }
    }
    p->restore();
}

double TColorBandTool::PosAlong(const QPointF &pos) const
{
    return Axis()->Horizontal() ? pos.x() : pos.y();
}

// Edges are tested before the body, and the start before the end. With the edges at 100 and 103, a
// press at 102 takes the start if both can be resized. An edge whose resize flag is off has no
// grip, so the pixels just inside it count as body. Positions outside the plot give None even
// within the grip, and a NaN edge fails its comparison.
TColorBandTool::Hit TColorBandTool::HitTest(const QPointF &pos) const
{
    if (!mActive || !mChart->ChartRect().contains(pos.toPoint()))
        return Hit::None;
    const double at = PosAlong(pos);
    const double ps = Axis()->CalcPosValue(mStart);
    const double pe = Axis()->CalcPosValue(mEnd);
    if (mResizeStart && std::abs(at - ps) <= kEdgeGrip)
        return Hit::Start;
    if (mResizeEnd && std::abs(at - pe) <= kEdgeGrip)
        return Hit::End;
    if (mAllowDrag && at > std::min(ps, pe) && at < std::max(ps, pe))
        return Hit::Body;
    return Hit::None;
}

Qt::CursorShape TColorBandTool::HoverCursor(const QPointF &pos) const
{
    switch (HitTest(pos)) {
    case Hit::Start:
    case Hit::End:
        return Axis()->Horizontal() ? Qt::SizeHorCursor : Qt::SizeVerCursor;
    case Hit::Body:
        return Qt::SizeAllCursor;
    case Hit::None:
        break;
    }
    return Qt::ArrowCursor;
}

bool TColorBandTool::MousePress(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return false;
    // A press that hits nothing returns false and leaves the event to others. Otherwise the
    // pressed point is kept as an axis value beside both ends, and MouseMove measures from these.
    mGrab = HitTest(e->position());
    if (mGrab == Hit::None)
        return false;
    mGrabValue = Axis()->CalcPosPoint(PosAlong(e->position()));
    mGrabStart = mStart;
    mGrabEnd = mEnd;
    return true;
}

bool TColorBandTool::MouseMove(QMouseEvent *e)
{
    if (mGrab == Hit::None)
        return false;
    const double v = Axis()->CalcPosPoint(PosAlong(e->position()));
    switch (mGrab) {
    case Hit::Body:
        // The whole offset since the press is added to the saved ends, so rounding does not build
        // up from move to move. A band of 10 to 20 pressed at 12 and moved to 15 becomes 13 to 23.
        mStart = mGrabStart + (v - mGrabValue);
        mEnd = mGrabEnd + (v - mGrabValue);
        emit Dragging(this);
        break;
    case Hit::Start:
        // An edge may be pulled past the other one; the values are not swapped, since BandRect
        // sorts them when drawing.
        mStart = v;
        emit Resizing(this);
        break;
    case Hit::End:
        mEnd = v;
        emit Resizing(this);
        break;
    case Hit::None:
        break;
    }
    return true;
}

bool TColorBandTool::MouseRelease(QMouseEvent *)
{
    const Hit was = mGrab;
    // The grab ends before the signal goes out, so the tool is idle by the time a handler runs.
    // Ending a body drag emits nothing here.
    mGrab = Hit::None;
    if (was == Hit::Start || was == Hit::End)
        emit Resized(this);
    return was != Hit::None;
}

// ---- colour line -------------------------------------------------------------------------

TColorLineTool::TColorLineTool(TChart *chart, const QString &name) : TChartTool(chart, name)
{
    mLabelFont.setFamily(QStringLiteral("Tahoma"));
}

TChartAxis *TColorLineTool::Axis() const
{
    return mAxis ? mAxis.data() : mChart->LeftAxis();
}

void TColorLineTool::Draw(QCPPainter *p)
{
    const TChartAxis *a = Axis();
    const double at = a->CalcPosValue(mValue);
    if (std::isnan(at))
        return; // a value with no place on the axis
    const QRect plot = mChart->ChartRect();
    p->save();
    p->setClipRect(plot.adjusted(0, 0, 1, 1));
    p->setPen(mPen);
    if (a->Horizontal()) {
        p->drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
    } else {
        p->drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        if (!mLabel.isEmpty()) {
            p->setFont(mLabelFont);
            p->setPen(mLabelColor);
            const QFontMetrics fm(mLabelFont);
            // The text ends 4 pixels before the plot's right side, with its baseline 3 pixels
            // above the line.
            p->drawText(QPointF(plot.right() - fm.horizontalAdvance(mLabel) - 4, at - 3), mLabel);
        }
    }
    p->restore();
}

// ---- value cursor ------------------------------------------------------------------------

TCursorTool::TCursorTool(TChart *chart, const QString &name) : TChartTool(chart, name) {}

void TCursorTool::SetXValue(double x)
{
    // Stopping at an equal value lets two cursors that set each other from Change settle instead
    // of calling back and forth without end.
    if (x == mX)
        return;
    mX = x;
    emit Change(x);
}

void TCursorTool::Draw(QCPPainter *p)
{
    const QRect plot = mChart->ChartRect();
    const TChartAxis *bottom = mChart->BottomAxis();
    const double px = bottom->CalcPosValue(mX);
    p->save();
    p->setPen(mPen);
    if (mStyle == Style::Vertical) {
        // A NaN position fails both comparisons, so nothing is drawn for it. This style sets no
        // clip, because the annotation box lies below the plot.
        if (px >= plot.left() && px <= plot.right() + 1) {
            p->drawLine(QPointF(px, plot.top()), QPointF(px, plot.bottom()));
            if (mAnnotation) {
                const QString text = bottom->FormatValue(mX).replace(QLatin1Char('\n'), QLatin1Char(' '));
                const QFontMetrics fm(p->font());
                QRectF box(0, 0, fm.horizontalAdvance(text) + 6, fm.height() + 2);
                box.moveTop(plot.bottom() + 2);
                box.moveLeft(px - box.width() / 2);
                p->setPen(Qt::black);
                p->setBrush(QColor(255, 255, 225));
                p->drawRect(box);
                p->drawText(box, Qt::AlignCenter, text);
            }
        }
    } else {
        const TChartAxis *vert = mVertAxis ? mVertAxis.data() : mChart->LeftAxis();
        const QPointF c(px, vert->CalcPosValue(mY));
        // Compared in real coordinates: a value far off the axis (or NaN) has no integer pixel. The
        // marker stays inside the plot: at the plot's edge its arms are cut there, not drawn over the
        // axis and the margin beside it.
        p->setClipRect(plot.adjusted(0, 0, 1, 1), Qt::IntersectClip);
        // The centre may lie up to 8 pixels outside the plot, so a marker sliding off the edge is
        // cut gradually.
        if (QRectF(plot.adjusted(-8, -8, 8, 8)).contains(c)) {
            const double s = 8;
            const QPointF pts[] = {
                {c.x(), c.y() - s}, {c.x() + s, c.y()}, {c.x(), c.y() + s}, {c.x() - s, c.y()}};
            p->setBrush(Qt::NoBrush);
            p->drawPolygon(pts, 4);
            p->drawLine(QPointF(c.x() - 2 * s, c.y()), QPointF(c.x() + 2 * s, c.y()));
            p->drawLine(QPointF(c.x(), c.y() - 2 * s), QPointF(c.x(), c.y() + 2 * s));
        }
    }
    p->restore();
}

bool TCursorTool::MouseMove(QMouseEvent *e)
{
    if (!mActive || !mFollow || mStyle != Style::Vertical)
        return false;
    if (!mChart->ChartRect().contains(e->position().toPoint()))
        return false;
    const double x = mChart->BottomAxis()->CalcPosPoint(e->position().x());
    // Tested here as well as in SetXValue, because the result has to tell whether the cursor
    // moved.
    if (x == mX)
        return false;
    SetXValue(x);
    return true;
}

// ---- nearest point -----------------------------------------------------------------------

TNearestTool::TNearestTool(TChart *chart, const QString &name) : TChartTool(chart, name) {}

// Compares squared pixel distances. Sorted series are searched outwards from the mouse, others
// point by point, and both give a tie to the lowest index.
int TNearestTool::GetNearestPoint(const TChartSeries *series, const QPointF &pixel)
{
    if (!series || !series->Active())
        return -1;
    const int first = series->FirstDisplayedIndex();
    const int last = series->LastDisplayedIndex();
    if (first < 0)
        return -1;
    int best = -1;
    double bestDist = std::numeric_limits<double>::max();
    const auto consider = [&](int i) {
        const double dx = series->CalcXPos(i) - pixel.x();
        if (dx * dx > bestDist)
            return false; // with ascending x no point further out can be nearer (or tie)
        const double dy = series->CalcYPos(i) - pixel.y();
        const double d = dx * dx + dy * dy;
        // The walk to the left meets lower indexes later, so an equal distance must replace the
        // best there. The plain scan gets the same result from its strict comparison.
        if (d < bestDist || (d == bestDist && i < best)) {
            bestDist = d;
            best = i;
        }
        return true;
    };
    if (!series->XSorted()) {
        for (int i = first; i <= last; ++i) {
            const double dx = series->CalcXPos(i) - pixel.x();
            const double dy = series->CalcYPos(i) - pixel.y();
            if (dx * dx + dy * dy < bestDist) {
                bestDist = dx * dx + dy * dy;
                best = i;
            }
        }
        return best;
    }
    // Sorted x: start at the mouse's x and walk outwards while points can still be nearer.
    const QVector<double> &xs = series->XValues();
    const double x = series->XScreenToValue(pixel.x());
    // The search yields last + 1 when the mouse is right of the displayed points, hence the clamp.
    // With points at pixels 10, 20 and 30, level with a mouse at 22, the walk starts at 30 (64),
    // goes left to 20 (4) and stops at 10, since 144 exceeds 4.
    const int start = std::clamp(
        int(std::lower_bound(xs.cbegin() + first, xs.cbegin() + last + 1, x) - xs.cbegin()), first, last);
    for (int i = start; i <= last && consider(i); ++i) {
    }
    for (int i = start - 1; i >= first && consider(i); --i) {
    }
    return best;
}

void TNearestTool::Draw(QCPPainter *p)
{
    // The index dates from the last mouse move; the series may have been deleted, replaced or
    // shortened since.
    if (!mSeries || mPoint < 0 || mPoint >= mSeries->Count())
        return;
    const QPointF c(mSeries->CalcXPos(mPoint), mSeries->CalcYPos(mPoint));
    p->save();
    p->setClipRect(mChart->ChartRect().adjusted(0, 0, 1, 1));
    p->setPen(mLinePen);
    p->drawLine(mMouse, c);
    p->setPen(mPen);
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(c, mSize, mSize);
    p->restore();
}

bool TNearestTool::MouseMove(QMouseEvent *e)
{
    if (!mActive || !mSeries)
        return false;
    mMouse = e->position();
    const int i = GetNearestPoint(mSeries, mMouse);
    if (i != mPoint) {
        mPoint = i;
        emit Change(i);
    }
    // True even when the index stays the same, because the line from the mouse to the point has
    // moved.
    return true;
}
