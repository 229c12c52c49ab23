/*
 * A chart widget on top of QCustomPlot that keeps its own series, axes and tools and draws them
 * through the plot's layers. Each replot first runs PrepareDraw, which updates the plottables, the
 * automatic ranges and the margins; then the layers are painted, with hook objects calling the
 * draw callbacks and tools at their place in the stack. A mouse press picks a drag mode, kept in
 * mDrag, which the move and release handlers follow. Zooming saves the axis states on mZoomStack,
 * from which UndoZoom restores them.
 */
#include "platform/chart/TChart.h"

#include "platform/system/SafeFileWrite.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QMouseEvent>
#include <QRubberBand>

#include <limits>

// A layerable that runs a function when its layer is drawn: the draw hooks and the tools.
class TChartHookLayerable : public QCPLayerable
{
  public:
    // The named layer must exist already. The base class parents the object to the plot, which
    // frees it, so the constructor of TChart keeps no pointer to its hooks.
    TChartHookLayerable(QCustomPlot *plot, const QString &layer, std::function<void(QCPPainter *)> f)
        : QCPLayerable(plot, layer), mDraw(std::move(f))
    {
    }

  protected:
    void applyDefaultAntialiasingHint(QCPPainter *painter) const override { painter->setAntialiasing(false); }
    void draw(QCPPainter *painter) override { mDraw(painter); }

  private:
    std::function<void(QCPPainter *)> mDraw;
};

namespace {
constexpr int kClickSlop = 3; // a press and release closer than this is a click
}

TChart::TChart(const QString &name, QWidget *parent) : QCustomPlot(parent)
{
    setObjectName(name);
    setBackground(Qt::white);
    setNoAntialiasingOnDrag(false);
    setAutoAddPlottableToLegend(true);
    legend->setVisible(false);

    QCPAxisRect *main = axisRect();
    mMainRect = main;
    // QCustomPlot's own range drag and wheel zoom are switched off, because the mouse handlers
    // below still call the base class and would otherwise move the axes twice.
    main->setRangeDrag(Qt::Orientations());
    main->setRangeZoom(Qt::Orientations());
    // ApplyMargins sets the margins on every draw; automatic margins would override them.
    main->setAutoMargins(QCP::msNone);
    // The vertical axes' rectangles are laid over the plot area edge to edge.
    main->insetLayout()->setMargins(QMargins(0, 0, 0, 0));
    for (QCPAxis *a : main->axes()) {
        if (a->axisType() != QCPAxis::atBottom) {
            a->setVisible(false);
            a->grid()->setVisible(false);
        }
    }

    mTitle = new QCPTextElement(this, QString(), QFont(QStringLiteral("Tahoma"), 10, QFont::Bold));
    mTitle->setVisible(false);
    mTitleVisible = false;

    // Layers, bottom to top: background, grid, before-series hook, tools behind the series,
    // series, axes, tools in front, legend, after-draw hook.
    addLayer(QStringLiteral("beforeseries"), layer(QStringLiteral("grid")), limAbove);
    // Each new layer is placed relative to one that exists, so beforeseries has to be added before
    // this line.
    addLayer(QStringLiteral("toolsbehind"), layer(QStringLiteral("beforeseries")), limAbove);
    addLayer(QStringLiteral("tools"), layer(QStringLiteral("axes")), limAbove);
    addLayer(QStringLiteral("afterdraw"), layer(QStringLiteral("overlay")), limAbove);
    new TChartHookLayerable(this, QStringLiteral("beforeseries"), [this](QCPPainter *p) {
        if (mBeforeDrawSeries) {
            mCanvas = p;
            mBeforeDrawSeries(this);
            mCanvas = nullptr;
        }
        // Started from this layer because it is painted below the series: the work of all series
        // is under way before the first of them is drawn.
        for (TChartSeries *s : std::as_const(mSeries))
            s->StartDrawWork(p);
    });
    new TChartHookLayerable(this, QStringLiteral("toolsbehind"),
                            [this](QCPPainter *p) { DrawTools(p, true); });
    new TChartHookLayerable(this, QStringLiteral("tools"), [this](QCPPainter *p) {
        DrawTools(p, false);
        // These belong to the axes but are drawn on the tools layer, so they lie above the axis
        // lines.
        for (TChartAxis *a : AllAxes()) {
            a->DrawLineEnds(p);
            a->DrawTitleAtStart(p);
        }
    });
    new TChartHookLayerable(this, QStringLiteral("afterdraw"), [this](QCPPainter *p) {
        if (mAfterDraw) {
            mCanvas = p;
            p->save();
            mAfterDraw(this);
            p->restore();
            mCanvas = nullptr;
        }
    });
    // Layerables made without a layer name go to the current layer, here the one between the tools
    // behind and the axes.
    setCurrentLayer(QStringLiteral("main"));

    mBottom = new TChartAxis(this, TChartAxis::Kind::Bottom, false);
    mLeft = new TChartAxis(this, TChartAxis::Kind::Left, false);
    mRight = new TChartAxis(this, TChartAxis::Kind::Right, true);
    mRight->SetVisible(false);

    // Every draw first brings the series' points to the plottables and scales automatic axes.
    connect(this, &QCustomPlot::beforeReplot, this, [this] { PrepareDraw(); });
}

TChart::~TChart()
{
    // Series and tools go before QCustomPlot frees the plottables they refer to.
    qDeleteAll(QList<TChartSeries *>(mSeries));
    // Both calls run over a copy of the list, so the loop stays valid even if a destructor takes
    // its object out of the member list.
    qDeleteAll(QList<TChartTool *>(mTools));
}

// A custom axis takes part in automatic scaling, margins, hit tests and saved states, but ZoomRect
// and panning leave its range alone.
TChartAxis *TChart::AddCustomAxis(bool otherSide)
{
    auto *a = new TChartAxis(this, TChartAxis::Kind::Custom, otherSide);
    mCustom.append(a);
    return a;
}

// The order matters to AxisAt, which returns the first axis that matches.
QList<TChartAxis *> TChart::AllAxes() const
{
    QList<TChartAxis *> all{mBottom, mLeft, mRight};
    all += mCustom;
    return all;
}

// The chart deletes registered series in its destructor.
void TChart::RegisterSeries(TChartSeries *s)
{
    mSeries.append(s);
}

void TChart::SetSeriesIndex(TChartSeries *series, int index)
{
    const int from = int(mSeries.indexOf(series));
    if (from < 0)
        return;
    // The index is clamped: with three series, 7 moves the series to place 2. Clicks are tested
    // from the end of the list, so a later place also means earlier choice by the mouse.
    mSeries.move(from, std::clamp(index, 0, int(mSeries.size()) - 1));
}

void TChart::SetTitle(const QString &text)
{
    mTitle->setText(text);
}
QString TChart::TitleText() const
{
    return mTitle->text();
}

void TChart::SetTitleVisible(bool on)
{
    // Without this test a second call with true would insert another row for a title that is
    // already placed.
    if (on == mTitleVisible)
        return;
    mTitleVisible = on;
    // The title takes a row above the plot only while it is shown.
    if (on) {
        plotLayout()->insertRow(0);
        plotLayout()->addElement(0, 0, mTitle);
    } else if (plotLayout()->take(mTitle)) {
        // Taking the title out leaves an empty row, which simplify removes. The element itself
        // isn't deleted and can be inserted again.
        plotLayout()->simplify();
    }
    mTitle->setVisible(on);
}

bool TChart::TitleVisible() const
{
    return mTitleVisible;
}
void TChart::SetTitleFont(const QFont &f)
{
    mTitle->setFont(f);
}
void TChart::SetTitleColor(const QColor &c)
{
    mTitle->setTextColor(c);
}

void TChart::SetLegendVisible(bool on)
{
    legend->setVisible(on);
}
bool TChart::LegendVisible() const
{
    return legend->visible();
}

// The inner rectangle without its margins, so a press on the axis labels starts neither zoom nor
// pan.
QRect TChart::ChartRect() const
{
    return mMainRect->rect();
}

// Draws before it returns, unlike Refresh, which queues the draw so that several requests in one
// turn of the event loop become one.
void TChart::Repaint()
{
    SyncViewport();
    replot(QCustomPlot::rpImmediateRefresh);
}

void TChart::Refresh()
{
    replot(QCustomPlot::rpQueuedReplot);
}

void TChart::SyncViewport()
{
    // A chart that was never shown gets no resize event; draw at its current size anyway.
    if (viewport() != rect())
        setViewport(rect());
}

void TChart::PrepareDraw()
{
    // A callback that triggers a replot would come back here through beforeReplot; the flag stops
    // that recursion.
    if (mPreparing)
        return;
    mPreparing = true;
    // The order counts: the callback may still change the series, the ranges are taken from the
    // series' values, and the margins ask the axes for their space once the ranges are set.
    if (mBeforeDrawChart)
        mBeforeDrawChart(this);
    for (TChartSeries *s : std::as_const(mSeries))
        s->SyncPlottable();
    ApplyAutomaticRanges();
    ApplyMargins();
    mPreparing = false;
}

void TChart::ApplyAutomaticRanges()
{
    const auto fit = [this](TChartAxis *axis) {
        double lo = std::numeric_limits<double>::max();
        double hi = std::numeric_limits<double>::lowest();
        for (TChartSeries *s : std::as_const(mSeries)) {
            if (!s->Active() || s->Count() == 0)
                continue;
            // A horizontal axis fits every active series with points, a vertical one just the
            // series assigned to it.
            if (axis->Horizontal()) {
                lo = std::min(lo, s->MinXValue());
                hi = std::max(hi, s->MaxXValue());
            } else if (s->VertAxis() == axis) {
                lo = std::min(lo, s->MinYValue());
                hi = std::max(hi, s->MaxYValue());
                // Bars are drawn from zero, so zero must be in range: values from 5 to 9 give 0 to
                // 9.
                if (qobject_cast<TBarSeries *>(s)) {
                    lo = std::min(lo, 0.0);
                    hi = std::max(hi, 0.0);
                }
            }
        }
        // The limits start the wrong way round, so this holds when no series contributed. The axis
        // then keeps its range.
        if (lo > hi)
            return;
        // QCustomPlot refuses a range without width, so a constant value of 4 is shown from 3 to
        // 5.
        if (lo == hi) {
            lo -= 1.0;
            hi += 1.0;
        }
        axis->Axis()->setRange(lo, hi);
    };
    for (TChartAxis *a : AllAxes())
        if (a->Automatic())
            fit(a);
}

void TChart::ApplyMargins()
{
    int left = 0, right = 0;
    // Axes at the plot edge on the same side share the space, so the margin is the largest need
    // and not the sum.
    for (TChartAxis *a : AllAxes()) {
        if (a->Horizontal() || a->PositionOffset() != 0)
            continue;
        (a->OtherSide() ? right : left) = std::max(a->OtherSide() ? right : left, a->SpaceNeeded());
    }
    // An axis set outside the plot stays clear of the labels and title of the axes at the plot edge
    // on its side, which a wide scale pushes further out than its offset.
    constexpr int kAxisGap = 4;
    for (TChartAxis *a : AllAxes())
        if (!a->Horizontal() && a->PositionOffset() != 0) {
            // With edge axes needing 35 and 50 pixels on this side, an outer axis is given an
            // offset of 54. With none there it gets 0.
            const int inner = a->OtherSide() ? right : left;
            a->SetDrawnOffset(inner > 0 ? inner + kAxisGap : 0);
        }
    mMainRect->setMargins(mMargins + QMargins(left, 0, right, mBottom->SpaceNeeded()));
}

void TChart::DrawTools(QCPPainter *p, bool behind)
{
    // Called twice per draw, once for each value of behind, so an active tool is drawn in one of
    // the two passes. Later tools are painted over earlier ones.
    for (TChartTool *t : std::as_const(mTools))
        if (t->Active() && t->DrawBehind() == behind)
            t->Draw(p);
}

QImage TChart::RenderToImage(int width, int height)
{
    SyncViewport();
    // toPixmap draws without emitting beforeReplot, so the preparation has to be called here;
    // otherwise the picture could show old points and ranges.
    PrepareDraw();
    const QImage image = toPixmap(width, height).toImage();
    updateLayout(); // back to the widget's own geometry
    return image;
}

bool TChart::SaveToJpeg(const QString &fileName, QString *error, int quality)
{
    // Encoded in memory first: the encoder's own errors are then told apart from the file's, and the
    // file is replaced only by a complete picture.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    // JPEG has no transparency, hence the conversion to a format without alpha.
    if (!writer.write(RenderToImage().convertToFormat(QImage::Format_RGB32))) {
        if (error)
            *error = writer.errorString();
        return false;
    }
    return WriteFileSafely(fileName, buffer.data(), error);
}

void TChart::CopyToClipboard()
{
    QGuiApplication::clipboard()->setImage(RenderToImage());
}

// ---- zoom --------------------------------------------------------------------------------

QVector<TChart::AxisState> TChart::SaveAxes() const
{
    // The automatic flag is saved with the range, so undoing a zoom can bring back an axis that
    // scales itself.
    QVector<AxisState> s;
    for (TChartAxis *a : AllAxes())
        s.append({a, a->Minimum(), a->Maximum(), a->Automatic()});
    return s;
}

void TChart::RestoreAxes(const QVector<AxisState> &s)
{
    for (const AxisState &st : s) {
        if (!st.axis)
            continue;
        st.axis->Axis()->setRange(st.min, st.max);
        st.axis->SetAutomatic(st.automatic);
    }
}

void TChart::ZoomRect(const QRect &pixels)
{
    const QRect r = pixels.normalized();
    // With history every zoom saves a state. Without it only the first does, so a single undo
    // returns to the view before any zooming. The state must be saved before the ranges change.
    if (mZoomHistory || mZoomStack.isEmpty())
        mZoomStack.append(SaveAxes());
    if (mZoomDir != ZoomDirection::Vertical)
        mBottom->SetMinMax(mBottom->CalcPosPoint(r.left()), mBottom->CalcPosPoint(r.right()));
    // Pixels count downwards, so the bottom edge gives the minimum. On an axis from 0 at pixel 200
    // to 10 at pixel 0, a rectangle from 50 to 150 gives 2.5 to 7.5.
    if (mZoomDir != ZoomDirection::Horizontal)
        for (TChartAxis *a : {mLeft, mRight})
            a->SetMinMax(a->CalcPosPoint(r.bottom()), a->CalcPosPoint(r.top()));
    mLastZoomRect = r;
    emit Zoomed();
    Repaint();
}

void TChart::UndoZoom()
{
    if (!mZoomStack.isEmpty()) {
        if (mZoomHistory) {
            RestoreAxes(mZoomStack.takeLast());
        } else {
            // The single saved state is the one from before the first zoom; clearing the stack
            // lets the next zoom save a fresh one.
            RestoreAxes(mZoomStack.first());
            mZoomStack.clear();
        }
    }
    // Emitted even if there was nothing to undo.
    emit UndoZoomed();
    Repaint();
}

// ---- mouse -------------------------------------------------------------------------------

TChartAxis *TChart::AxisAt(const QPointF &pos) const
{
    for (TChartAxis *a : AllAxes()) {
        if (!a->Visible())
            continue;
        const int p = a->Position();
        const double along = a->Horizontal() ? pos.x() : pos.y();
        const double across = a->Horizontal() ? pos.y() : pos.x();
        if (along < a->IStartPos() || along > a->IEndPos())
            continue;
        const bool after = a->Horizontal() || a->OtherSide(); // labels right of or below the line
        // The strip reaches 40 pixels to the label side and 3 to the other. A left axis at x = 60
        // is hit from 20 to 63, a bottom axis at y = 300 from 297 to 340.
        if (after ? (across >= p - 3 && across <= p + 40) : (across >= p - 40 && across <= p + 3))
            return a;
    }
    return nullptr;
}

void TChart::mousePressEvent(QMouseEvent *e)
{
    QCustomPlot::mousePressEvent(e);
    mPressPos = e->position().toPoint();
    mDrag = Drag::None;
    // Searched from the last tool, the one drawn on top. The first to accept the press receives
    // the whole drag, and this comes before the plot area test, so a tool can be grabbed outside
    // it.
    for (int i = mTools.size() - 1; i >= 0; --i) {
        TChartTool *t = mTools[i];
        if (t->Active() && t->MousePress(e)) {
            mDrag = Drag::Tool;
            mToolGrab = t;
            return;
        }
    }
    if (!ChartRect().contains(mPressPos))
        return;
    if (e->button() == Qt::LeftButton && mAllowZoom) {
        mDrag = Drag::Zoom;
        if (!mRubber)
            mRubber = new QRubberBand(QRubberBand::Rectangle, this);
        mRubber->setGeometry(QRect(mPressPos, QSize()));
        mRubber->show();
    } else if (e->button() == Qt::RightButton && mAllowPan) {
        mDrag = Drag::Pan;
        // The pan is worked out from this state on every move.
        mPanStart = SaveAxes();
    }
}

void TChart::mouseMoveEvent(QMouseEvent *e)
{
    QCustomPlot::mouseMoveEvent(e);
    const QPointF pos = e->position();
    switch (mDrag) {
    case Drag::Tool:
        if (mToolGrab && mToolGrab->MouseMove(e))
            Repaint();
        return;
    case Drag::Zoom:
        mRubber->setGeometry(QRect(mPressPos, pos.toPoint()).normalized());
        return;
    case Drag::Pan: {
        // Going back to the start first means the whole distance from the press is applied once,
        // so steps don't add up and pixels are converted at the scale the drag began with.
        RestoreAxes(mPanStart);
        const QPointF d = pos - QPointF(mPressPos);
        if (mPanDir != ZoomDirection::Vertical) {
            // On an axis from 0 to 100 over 200 pixels, a drag of 20 pixels to the right gives -10
            // and so the range -10 to 90: the content follows the pointer.
            const double dv = mBottom->CalcPosPoint(mPressPos.x()) - mBottom->CalcPosPoint(pos.x());
            mBottom->SetMinMax(mBottom->Minimum() + dv, mBottom->Maximum() + dv);
        }
        if (mPanDir != ZoomDirection::Horizontal) {
            for (TChartAxis *a : {mLeft, mRight}) {
                const double dv = a->CalcPosPoint(mPressPos.y()) - a->CalcPosPoint(mPressPos.y() + d.y());
                a->SetMinMax(a->Minimum() + dv, a->Maximum() + dv);
            }
        }
        Repaint();
        return;
    }
    case Drag::None:
        break;
    }
    bool changed = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
    for (TChartTool *t : std::as_const(mTools)) {
        if (!t->Active())
            continue;
        // MouseMove stands before the ||, so each active tool gets the event even after an earlier
        // one reported a change.
        changed = t->MouseMove(e) || changed;
        const Qt::CursorShape c = t->HoverCursor(pos);
        if (c != Qt::ArrowCursor)
            shape = c;
    }
    // Points are tested only if no tool asked for a cursor of its own.
    if (shape == Qt::ArrowCursor)
        for (TChartSeries *s : std::as_const(mSeries))
            if (auto *ps = qobject_cast<TPointSeries *>(s);
                ps && ps->Active() && ps->HandCursor() && ps->PointAt(pos) >= 0)
                shape = Qt::PointingHandCursor;
    setCursor(shape);
    if (changed)
        Refresh();
}

void TChart::mouseReleaseEvent(QMouseEvent *e)
{
    QCustomPlot::mouseReleaseEvent(e);
    const QPoint pos = e->position().toPoint();
    const Drag drag = mDrag;
    // Reset before any tool code or signal runs, so a slot called from here no longer finds a drag
    // in progress.
    mDrag = Drag::None;
    if (drag == Drag::Tool) {
        if (mToolGrab)
            mToolGrab->MouseRelease(e);
        mToolGrab = nullptr;
        Repaint();
        return;
    }
    if (drag == Drag::Zoom)
        mRubber->hide();
    // Horizontal and vertical distance are added: 1 and 1 make 2, still a click, while 2 and 1
    // make 3, a drag.
    const bool click = (pos - mPressPos).manhattanLength() < kClickSlop;
    if (drag == Drag::Zoom && !click) {
        // Dragging towards the top left undoes the zoom, towards the bottom right zooms.
        const bool forward =
            pos.x() > mPressPos.x() && (mZoomDir == ZoomDirection::Horizontal || pos.y() > mPressPos.y());
        // Only the horizontal direction counts for undoing. From (100, 100), a release at (60,
        // 140) undoes the zoom, while (140, 60) does nothing unless zooming is horizontal only.
        const bool backward = pos.x() < mPressPos.x();
        if (forward)
            ZoomRect(QRect(mPressPos, pos).intersected(ChartRect()));
        else if (backward)
            UndoZoom();
        return;
    }
    // A left click goes on from here even if its press began a zoom, and also if it lay outside
    // the plot area, where the axes are.
    if (drag == Drag::Pan || !click || e->button() != Qt::LeftButton)
        return;
    // The last series in the list is asked first, and a hit ends the search, so one click never
    // reports both a point and an axis.
    for (int i = mSeries.size() - 1; i >= 0; --i) {
        if (auto *ps = qobject_cast<TPointSeries *>(mSeries[i]); ps && ps->Active()) {
            const int idx = ps->PointAt(pos);
            if (idx >= 0) {
                emit ClickSeries(ps, idx, e);
                return;
            }
        }
    }
    if (TChartAxis *a = AxisAt(pos))
        emit ClickAxis(a, e);
}

void TChart::enterEvent(QEnterEvent *e)
{
    QCustomPlot::enterEvent(e);
    emit MouseEntered();
}

void TChart::leaveEvent(QEvent *e)
{
    QCustomPlot::leaveEvent(e);
    emit MouseLeft();
}
