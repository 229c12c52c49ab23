#include "platform/chart/TChartSeries.h"

#include "platform/chart/TChart.h"

#include "platform/chart/TBandedDraw.h"

#include <QDataStream>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

// The plottable of point and bar series: QCustomPlot draws it on the series layer and it
// hands the drawing back to the series.
class TSeriesPlottable : public QCPAbstractPlottable
{
  public:
    TSeriesPlottable(TChartSeries *series, TChartAxis *axis)
        : QCPAbstractPlottable(axis->KeyAxis(), axis->Axis()), mSeries(series)
    {
    }
    double selectTest(const QPointF &, bool, QVariant *) const override { return -1; }
    QCPRange getKeyRange(bool &found, QCP::SignDomain) const override
    {
        found = mSeries->Count() > 0;
        return found ? QCPRange(mSeries->MinXValue(), mSeries->MaxXValue()) : QCPRange();
    }
    QCPRange getValueRange(bool &found, QCP::SignDomain, const QCPRange &) const override
    {
        found = mSeries->Count() > 0;
        return found ? QCPRange(mSeries->MinYValue(), mSeries->MaxYValue()) : QCPRange();
    }

  protected:
    // The whole part of the plot area the axes cover, offsets included: a point at the edge of the
    // range is drawn whole.
    QRect clipRect() const override
    {
        return mKeyAxis && mValueAxis ? mKeyAxis->axisRect()->outerRect() & mValueAxis->axisRect()->outerRect()
                                      : QCPAbstractPlottable::clipRect();
    }
    void draw(QCPPainter *painter) override { mSeries->DrawPoints(painter); }
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override
    {
        mSeries->DrawLegendIcon(painter, rect);
    }

  private:
    TChartSeries *mSeries;
};

TChartSeries::TChartSeries(TChart *chart, const QString &name)
    : QObject(chart), mChart(chart), mTitle(name), mVertAxis(chart->LeftAxis())
{
    setObjectName(name);
}

TChartSeries::~TChartSeries()
{
    mChart->mSeries.removeAll(this);
    if (mAttached && mChart->hasPlottable(mAttached))
        mChart->removePlottable(mAttached);
}

void TChartSeries::AttachPlottable(QCPAbstractPlottable *p)
{
    mAttached = p;
    p->setName(mTitle);
    p->setSelectable(QCP::stNone);
}

void TChartSeries::SetTitle(const QString &t)
{
    mTitle = t;
    Plottable()->setName(t);
}

void TChartSeries::SetColor(const QColor &c)
{
    mColor = c;
    UpdatePlottableLook();
}

void TChartSeries::SetActive(bool on)
{
    mActive = on;
    Plottable()->setVisible(on);
}

void TChartSeries::SetTransparency(int percent)
{
    mTransparency = std::clamp(percent, 0, 100);
    UpdatePlottableLook();
}

void TChartSeries::SetShowInLegend(bool on)
{
    mShowInLegend = on;
    if (on)
        Plottable()->addToLegend();
    else
        Plottable()->removeFromLegend();
}

QColor TChartSeries::WithTransparency(QColor c) const
{
    c.setAlphaF(c.alphaF() * (100 - mTransparency) / 100.0);
    return c;
}

void TChartSeries::Changed()
{
    ++mRevision;
    mPlotDirty = true;
    mRangeDirty = true;
    emit DataChanged();
}

void TChartSeries::Sync() const
{
    if (!mSourceDirty)
        return;
    mSourceDirty = false;
    if (!mSource) {
        return;
    }
    mSource->Sync();
    mX = mSource->mX;
    mY = mSource->mY;
    mColors = mSource->mColors;
    mLabels = mSource->mLabels;
    mSorted = mSource->mSorted;
    ++mRevision;
    mPlotDirty = true;
    mRangeDirty = true;
}

int TChartSeries::Count() const
{
    Sync();
    return mX.size();
}

int TChartSeries::Add(double x, double y, const QString &label, const QColor &color)
{
    Sync();
    const int n = mX.size();
    if (n > 0 && x < mX.last())
        mSorted = false;
    mX.append(x);
    mY.append(y);
    if (!label.isEmpty() || !mLabels.isEmpty()) {
        mLabels.resize(n);
        mLabels.append(label);
    }
    if (color.isValid() || !mColors.isEmpty()) {
        mColors.resize(n);
        mColors.append(color);
    }
    Changed();
    return n;
}

void TChartSeries::Clear()
{
    Sync();
    mX.clear();
    mY.clear();
    mColors.clear();
    mLabels.clear();
    mSorted = true;
    Changed();
}

void TChartSeries::Delete(int index)
{
    Sync();
    if (index < 0 || index >= mX.size())
        return;
    mX.remove(index);
    mY.remove(index);
    if (index < mColors.size())
        mColors.remove(index);
    if (index < mLabels.size())
        mLabels.remove(index);
    Changed();
}

void TChartSeries::ReplaceData(QVector<double> x, QVector<double> y)
{
    Sync();
    mX = std::move(x);
    mY = std::move(y);
    mY.resize(mX.size());
    mColors.clear();
    mLabels.clear();
    mSorted = std::is_sorted(mX.cbegin(), mX.cend());
    Changed();
}

bool TChartSeries::XSorted() const
{
    Sync();
    return mSorted;
}

double TChartSeries::XValue(int i) const
{
    Sync();
    return mX.at(i);
}

double TChartSeries::YValue(int i) const
{
    Sync();
    return mY.at(i);
}

void TChartSeries::SetXValue(int i, double v)
{
    Sync();
    mX[i] = v;
    mSorted = std::is_sorted(mX.cbegin(), mX.cend());
    Changed();
}

void TChartSeries::SetYValue(int i, double v)
{
    Sync();
    mY[i] = v;
    Changed();
}

const QVector<double> &TChartSeries::XValues() const
{
    Sync();
    return mX;
}

const QVector<double> &TChartSeries::YValues() const
{
    Sync();
    return mY;
}

QString TChartSeries::XLabel(int i) const
{
    Sync();
    return i >= 0 && i < mLabels.size() ? mLabels.at(i) : QString();
}

void TChartSeries::SetXLabel(int i, const QString &label)
{
    Sync();
    if (i < 0 || i >= mX.size())
        return;
    if (mLabels.size() < mX.size())
        mLabels.resize(mX.size());
    // Like colours, labels set on a series stay with it; bound copies keep theirs.
    mLabels[i] = label;
}

QColor TChartSeries::ValueColor(int i) const
{
    Sync();
    if (i >= 0 && i < mColors.size() && mColors.at(i).isValid())
        return mColors.at(i);
    return mColor;
}

void TChartSeries::SetValueColor(int i, const QColor &c)
{
    Sync();
    if (i < 0 || i >= mX.size())
        return;
    if (mColors.size() < mX.size())
        mColors.resize(mX.size());
    mColors[i] = c;
    ++mRevision;
    mPlotDirty = true;
}

void TChartSeries::ComputeRange() const
{
    Sync();
    if (!mRangeDirty)
        return;
    mRangeDirty = false;
    if (mX.isEmpty()) {
        mMinX = mMaxX = mMinY = mMaxY = 0;
        return;
    }
    if (mSorted) {
        mMinX = mX.first();
        mMaxX = mX.last();
    } else {
        const auto [mn, mx] = std::minmax_element(mX.cbegin(), mX.cend());
        mMinX = *mn;
        mMaxX = *mx;
    }
    const auto [mn, mx] = std::minmax_element(mY.cbegin(), mY.cend());
    mMinY = *mn;
    mMaxY = *mx;
}

double TChartSeries::MinXValue() const
{
    ComputeRange();
    return mMinX;
}

double TChartSeries::MaxXValue() const
{
    ComputeRange();
    return mMaxX;
}

double TChartSeries::MinYValue() const
{
    ComputeRange();
    return mMinY;
}

double TChartSeries::MaxYValue() const
{
    ComputeRange();
    return mMaxY;
}

void TChartSeries::SetVertAxis(TChartAxis *axis)
{
    if (!axis)
        return;
    mVertAxis = axis;
    Plottable()->setKeyAxis(axis->KeyAxis());
    Plottable()->setValueAxis(axis->Axis());
}

double TChartSeries::CalcXPosValue(double x) const
{
    return mChart->BottomAxis()->CalcPosValue(x);
}
double TChartSeries::CalcYPosValue(double y) const
{
    return mVertAxis->CalcPosValue(y);
}
double TChartSeries::CalcXPos(int i) const
{
    return CalcXPosValue(XValue(i));
}
double TChartSeries::CalcYPos(int i) const
{
    return CalcYPosValue(YValue(i));
}
double TChartSeries::XScreenToValue(double px) const
{
    return mChart->BottomAxis()->CalcPosPoint(px);
}
double TChartSeries::YScreenToValue(double py) const
{
    return mVertAxis->CalcPosPoint(py);
}

int TChartSeries::FirstDisplayedIndex() const
{
    Sync();
    const double lo = mChart->BottomAxis()->Minimum();
    const double hi = mChart->BottomAxis()->Maximum();
    if (mSorted) {
        const auto it = std::lower_bound(mX.cbegin(), mX.cend(), lo);
        return it != mX.cend() && *it <= hi ? int(it - mX.cbegin()) : -1;
    }
    for (int i = 0; i < mX.size(); ++i)
        if (mX[i] >= lo && mX[i] <= hi)
            return i;
    return -1;
}

int TChartSeries::LastDisplayedIndex() const
{
    Sync();
    const double lo = mChart->BottomAxis()->Minimum();
    const double hi = mChart->BottomAxis()->Maximum();
    if (mSorted) {
        const auto it = std::upper_bound(mX.cbegin(), mX.cend(), hi);
        const int i = int(it - mX.cbegin()) - 1;
        return i >= 0 && mX[i] >= lo ? i : -1;
    }
    for (int i = mX.size() - 1; i >= 0; --i)
        if (mX[i] >= lo && mX[i] <= hi)
            return i;
    return -1;
}

void TChartSeries::SetPointerVisible(bool on)
{
    mPointer.Visible = on;
    UpdatePlottableLook();
}

void TChartSeries::SetPointerSize(int horiz, int vert)
{
    mPointer.HorizSize = horiz;
    mPointer.VertSize = vert;
    UpdatePlottableLook();
}

void TChartSeries::SetMarksVisible(bool on)
{
    mMarksVisible = on;
}

QString TChartSeries::MarkText(int i) const
{
    QString text = XLabel(i);
    if (text.isEmpty())
        text = QString::number(YValue(i), 'g', 6);
    if (mMarkHook)
        text = mMarkHook(const_cast<TChartSeries *>(this), i, text);
    return text;
}

TPointerStyle TChartSeries::PointerStyleFor(int i)
{
    if (!mPointer.Visible)
        return TPointerStyle::Nothing;
    if (mPointerHook)
        return mPointerHook(this, i);
    return mPointer.Style;
}

void TChartSeries::SetDataSource(TChartSeries *source)
{
    if (mSourceConn)
        disconnect(mSourceConn);
    mSource = source;
    if (!source)
        return;
    mSourceConn = connect(source, &TChartSeries::DataChanged, this, [this] {
        mSourceDirty = true;
        Changed();
    });
    mSourceDirty = true;
    Changed();
}

void TChartSeries::SyncPlottable()
{
    Sync();
    if (mPlotDirty) {
        mPlotDirty = false;
        UpdatePlottableData();
    }
    UpdatePlottableLook();
}

void TChartSeries::DrawLegendIcon(QCPPainter *p, const QRectF &r) const
{
    p->setPen(QPen(mColor.darker(130)));
    p->setBrush(mColor);
    p->drawRect(r.adjusted(r.width() / 4, r.height() / 4, -r.width() / 4, -r.height() / 4));
}

void TChartSeries::DrawMarks(QCPPainter *p, const std::vector<TDrawnRect> &drawn)
{
    const QFontMetrics fm(p->font());
    for (const TDrawnRect &d : drawn) {
        const QString text = MarkText(d.index);
        if (text.isEmpty())
            continue;
        const double x = CalcXPos(d.index);
        const double top = d.rect.top() - 4; // above the point as it was drawn
        QRectF box(0, 0, fm.horizontalAdvance(text) + 6, fm.height() + 2);
        box.moveCenter(QPointF(x, top - box.height() / 2));
        p->setPen(QPen(Qt::gray));
        p->setBrush(QColor(255, 255, 225));
        p->drawRect(box);
        p->setPen(Qt::black);
        p->drawText(box, Qt::AlignCenter, text);
    }
}

// ---- line series -------------------------------------------------------------------------

namespace {

// std::round (halves away from zero) of a value within ±1e9, without a library call.
int RoundToInt(double v)
{
    int whole = int(v); // towards zero, exactly
    const double fraction = v - whole; // exact
    whole += fraction >= 0.5 ? 1 : fraction <= -0.5 ? -1 : 0;
    return whole;
}

// A graph whose circle marks are copies of one mark drawn once per look into a pixmap, placed on the
// whole pixel nearest each point, each pixel at most once: a sensor series of a whole mission has
// tens of thousands of marks, and drawing each circle was most of a redraw. Vector output (PDF,
// printing) still draws every circle as a shape. On a bitmap the thinning of the points and the copying
// of the marks are shared out to the thread pool, for the very picture drawn on one thread.
class TMarkedGraph : public QCPGraph
{
  public:
    using QCPGraph::QCPGraph;

    // The series changed the drawn points (they change only through the series).
    void DataChanged()
    {
        DropThinning(); // before the points it reads change
        ++mDataRevision;
    }

    // Many points on a bitmap: the draws worth remembering, and the thinning worth doing ahead.
    bool ManyPointsOnBitmap(const QCPPainter *painter) const
    {
        constexpr int kMemoPoints = 2000;
        return !painter->modes().testFlag(QCPPainter::pmVectorized) && mDataContainer->size() >= kMemoPoints &&
               TDrawMemo::Usable(painter);
    }

    // Starts thinning the points of the line and of the marks of the coming draw on the thread pool,
    // unless the last draw's pixels may be put back (nothing changed) or it is under way already. Both
    // are worked out as the draw itself would, from the same points and axes; the draw takes them only
    // when nothing changed in between.
    void StartThinning(const QCPPainter *painter)
    {
        if (!ManyPointsOnBitmap(painter))
            return;
        QByteArray key = MemoKey(painter);
        if (key == mLastKey || (mThinning && key == mThinning->key))
            return;
        DropThinning();
        auto thinning = std::make_unique<TThinning>();
        thinning->key = std::move(key);
        getVisibleDataBounds(thinning->begin, thinning->end, QCPDataRange(0, dataCount()));
        TThinning *t = thinning.get();
        if (mLineStyle != lsNone && t->begin != t->end) {
            t->lineWork = std::make_unique<TDrawWork>([this, t] { ReduceLine(&t->line, t->begin, t->end, true); });
            t->lineWork->Start();
        }
        if (!mScatterStyle.isNone() && t->begin != t->end) {
            t->scatterWork = std::make_unique<TDrawWork>(
                [this, t] { QCPGraph::getOptimizedScatterData(&t->scatter, t->begin, t->end); });
            t->scatterWork->Start();
        }
        mThinning = std::move(thinning);
    }

  protected:
    void draw(QCPPainter *painter) override
    {
        mVectorOutput = painter->modes().testFlag(QCPPainter::pmVectorized);
        // A graph of many points drawn again with nothing changed under it or in it (a redraw for a
        // moved cursor or band) is copied from the last draw's pixels.
        const bool memo = ManyPointsOnBitmap(painter);
        if (!memo) {
            mMemo.Clear();
            mLastKey.clear();
            QCPGraph::draw(painter);
        } else {
            // The points of this graph and of the graphs drawn after it on the layer are thinned on other
            // threads meanwhile (a graph drawn already, or whose last draw can be put back, has nothing
            // to thin).
            if (!mThinning)
                for (int i = 0; i < mParentPlot->plottableCount(); ++i)
                    if (auto *graph = dynamic_cast<TMarkedGraph *>(mParentPlot->plottable(i));
                        graph && graph->layer() == layer() && graph->realVisibility())
                        graph->StartThinning(painter);
            mDrawKey = MemoKey(painter);
            mLastKey = mDrawKey;
            if (!mMemo.Replay(painter, mDrawKey,
                              QRect(0, 0, painter->device()->width(), painter->device()->height()))) {
                QCPGraph::draw(painter);
                mMemo.Record(painter);
            }
            mDrawKey.clear();
        }
        DropThinning();
        mVectorOutput = false;
    }

    // Waits for the thinning started ahead and drops it.
    void DropThinning() const { mThinning.reset(); }

    // The thinning worked out ahead for this draw over these points, if any: waited for, and taken.
    bool TakeThinned(QVector<QCPGraphData> *out, bool line, const QCPGraphDataContainer::const_iterator &begin,
                     const QCPGraphDataContainer::const_iterator &end) const
    {
        TThinning *t = mThinning.get();
        if (!t || mVectorOutput || mDrawKey.isEmpty() || t->key != mDrawKey || t->begin != begin || t->end != end)
            return false;
        std::unique_ptr<TDrawWork> &work = line ? t->lineWork : t->scatterWork;
        if (!work)
            return false;
        work->Wait();
        work.reset();
        *out = std::move(line ? t->line : t->scatter);
        return true;
    }

    void getOptimizedScatterData(QVector<QCPGraphData> *scatterData, QCPGraphDataContainer::const_iterator begin,
                                 QCPGraphDataContainer::const_iterator end) const override
    {
        if (scatterData && TakeThinned(scatterData, false, begin, end))
            return;
        QCPGraph::getOptimizedScatterData(scatterData, begin, end);
    }

    // Everything a draw of this graph depends on besides the pixels under it: its points, its looks,
    // the smoothing it is drawn with, and where its axes put the points.
    QByteArray MemoKey(const QCPPainter *painter) const
    {
        QByteArray key;
        QDataStream out(&key, QIODevice::WriteOnly);
        out << mDataRevision << qint64(mDataContainer->size()) << quintptr(mDataContainer.data());
        out << mPen << mBrush << int(mLineStyle) << int(mScatterStyle.shape()) << mScatterStyle.size()
            << mScatterStyle.isPenDefined() << mScatterStyle.pen() << mScatterStyle.brush() << mScatterSkip
            << mAdaptiveSampling << quintptr(mChannelFillGraph.data()) << int(mSelectable) << mSelection.isEmpty();
        out << mAntialiased << mAntialiasedFill << mAntialiasedScatters << int(mParentPlot->antialiasedElements())
            << int(mParentPlot->notAntialiasedElements()) << int(painter->modes())
            << painter->device()->devicePixelRatioF();
        for (const QCPAxis *axis : {mKeyAxis.data(), mValueAxis.data()}) {
            if (!axis)
                continue;
            out << axis->range().lower << axis->range().upper << int(axis->scaleType())
                << axis->rangeReversed() << int(axis->axisType()) << axis->axisRect()->rect();
        }
        out << clipRect();
        return key;
    }

    // The points the line is drawn through. Vector output (PDF, printing) gets every point. On a
    // bitmap, of each run of points within one pixel column only the first, the lowest and the highest
    // with their neighbours, and the last are kept, in their order: the line through them covers the
    // column from its lowest to its highest point, draws the extremes as the same needles and meets
    // the columns around it through the same points, so the picture is the one of the line through
    // every point, at a few points per column. (QCustomPlot's own thinning moves the kept values to
    // made-up keys, which shifts lone spikes and column extents by pixels.) A missing value stays, as
    // the gap it makes in the line. With adaptive sampling off every point is drawn.
    void getOptimizedLineData(QVector<QCPGraphData> *lineData, const QCPGraphDataContainer::const_iterator &begin,
                              const QCPGraphDataContainer::const_iterator &end) const override
    {
        if (lineData && TakeThinned(lineData, true, begin, end))
            return;
        ReduceLine(lineData, begin, end, !mVectorOutput);
    }

    void ReduceLine(QVector<QCPGraphData> *lineData, const QCPGraphDataContainer::const_iterator &begin,
                    const QCPGraphDataContainer::const_iterator &end, bool bitmap) const
    {
        QCPAxis *keyAxis = mKeyAxis.data();
        if (!lineData || !keyAxis || begin == end) {
            QCPGraph::getOptimizedLineData(lineData, begin, end);
            return;
        }
        lineData->clear();
        const qsizetype count = end - begin;
        if (!bitmap || !mAdaptiveSampling || count < 8 * qsizetype(keyAxis->axisRect()->width() + 2)) {
            lineData->reserve(count);
            for (auto it = begin; it != end; ++it)
                lineData->append(*it);
            return;
        }
        lineData->reserve(8 * (keyAxis->axisRect()->width() + 2));
        auto runStart = begin, low = begin, high = begin;
        double column = 0, lowValue = 0, highValue = 0;
        const auto closeRun = [&](QCPGraphDataContainer::const_iterator runEnd) {
            // The first point, the lowest and the highest each with the points either side of it (so
            // that a lone spike is drawn as the same needle, where it is), and the last point; in their
            // order, each once.
            const auto last = runEnd - 1;
            const auto a = std::min(low, high), b = std::max(low, high);
            QCPGraphDataContainer::const_iterator picks[] = {runStart, a - 1, a, a + 1, b - 1, b, b + 1, last};
            auto previous = runStart - 1;
            for (auto pick : picks) {
                if (pick < runStart || pick > last || pick <= previous)
                    continue;
                lineData->append(*pick);
                previous = pick;
            }
        };
        // A run's column ends at the key of the next column's left edge (keys ascend), so that most
        // points need no conversion to pixels; other axes (reversed, logarithmic) convert every key.
        const bool plain = keyAxis->scaleType() == QCPAxis::stLinear && !keyAxis->rangeReversed();
        double columnEnd = 0;
        const auto startRun = [&](QCPGraphDataContainer::const_iterator it) {
            runStart = low = high = it;
            lowValue = highValue = it->value;
            column = std::floor(keyAxis->coordToPixel(it->key));
            columnEnd = plain ? keyAxis->pixelToCoord(column + 1) : 0;
        };
        const auto inRun = [&](QCPGraphDataContainer::const_iterator it) {
            if (plain)
                return it->key >= runStart->key && it->key < columnEnd;
            return std::floor(keyAxis->coordToPixel(it->key)) == column;
        };
        bool open = std::isfinite(begin->value) && std::isfinite(begin->key);
        if (open)
            startRun(begin);
        else
            lineData->append(*begin);
        for (auto it = begin + 1; it != end; ++it) {
            const bool finite = std::isfinite(it->value) && std::isfinite(it->key);
            if (open && finite && inRun(it)) {
                // without branches: noisy values make them unpredictable
                const double v = it->value;
                const bool lower = v < lowValue, higher = v > highValue;
                low = lower ? it : low;
                lowValue = lower ? v : lowValue;
                high = higher ? it : high;
                highValue = higher ? v : highValue;
                continue;
            }
            if (open)
                closeRun(it);
            if (!finite) {
                lineData->append(*it);
                open = false;
                continue;
            }
            startRun(it);
            open = true;
        }
        if (open)
            closeRun(end);
    }

    // On a bitmap at one device pixel per pixel, a 1-pixel pen is drawn as a cosmetic pen: the same
    // pixel-wide line, which Qt's raster engine draws directly, where a non-cosmetic pen is stroked by
    // building and filling its outline. Vector output keeps the pen.
    void drawLinePlot(QCPPainter *painter, const QVector<QPointF> &lines) const override
    {
        const QPen pen = painter->pen();
        if (!painter->modes().testFlag(QCPPainter::pmVectorized) && painter->device() &&
            painter->device()->devicePixelRatioF() == 1.0 && !pen.isCosmetic() && pen.widthF() == 1.0) {
            QPen thin = pen;
            thin.setWidth(0);
            painter->setPen(thin);
            QCPGraph::drawLinePlot(painter, lines);
            painter->setPen(pen);
            return;
        }
        QCPGraph::drawLinePlot(painter, lines);
    }


    // As the point series: clipped to the axes' whole part of the plot area, offsets included.
    QRect clipRect() const override
    {
        return mKeyAxis && mValueAxis ? mKeyAxis->axisRect()->outerRect() & mValueAxis->axisRect()->outerRect()
                                      : QCPGraph::clipRect();
    }
    void drawScatterPlot(QCPPainter *painter, const QVector<QPointF> &scatters,
                         const QCPScatterStyle &style) const override
    {
        if (style.shape() != QCPScatterStyle::ssCircle || painter->modes().testFlag(QCPPainter::pmVectorized) ||
            !painter->device() || scatters.isEmpty()) {
            QCPGraph::drawScatterPlot(painter, scatters, style);
            return;
        }
        applyScattersAntialiasingHint(painter);
        const QPixmap &stamp = Stamp(painter, style);
        const int half = mStampHalf;
        // The pixels a mark may touch: the clip region widened by a mark.
        const QRect clip = painter->clipBoundingRect().toAlignedRect().adjusted(-half - 1, -half - 1, half + 1, half + 1);
        const QRect area = clip.isValid() && painter->hasClipping() ? clip
                                                                    : QRect(QPoint(-half - 1, -half - 1),
                                                                            QSize(painter->device()->width(),
                                                                                  painter->device()->height()) +
                                                                                QSize(2 * half + 2, 2 * half + 2));
        const qsizetype width = area.width(), height = area.height();
        if (width <= 0 || height <= 0 || width * height > 64 * 1024 * 1024) {
            QCPGraph::drawScatterPlot(painter, scatters, style);
            return;
        }
        mTaken.assign(size_t(width * height), 0);
        for (const QPointF &pos : scatters) {
            // A missing value, or one far off the plot, lies outside the area.
            if (!(std::fabs(pos.x()) < 1e9 && std::fabs(pos.y()) < 1e9))
                continue;
            const int x = RoundToInt(pos.x()), y = RoundToInt(pos.y());
            if (x < area.left() || x > area.right() || y < area.top() || y > area.bottom())
                continue;
            unsigned char &taken = mTaken[size_t(qsizetype(y - area.top()) * width + (x - area.left()))];
            if (taken)
                continue;
            taken = 1;
            mStampsAt.push_back({x - half, y - half, 0});
        }
        // Tens of thousands of marks are drawn on several threads where that gives the same picture.
        if (!DrawPicturesInBands(painter, mStampsAt, mStampImages)) {
            for (const TPlacedPicture &at : mStampsAt)
                painter->drawPixmap(QPoint(at.x, at.y), stamp);
        }
        mStampsAt.clear();
    }

  private:
    // The mark of this look, its centre on the corner between the four middle pixels, as a circle
    // drawn at a whole pixel position falls.
    const QPixmap &Stamp(QCPPainter *painter, const QCPScatterStyle &style) const
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        const bool antialiased = painter->antialiasing();
        QPen pen = style.isPenDefined() ? style.pen() : this->pen();
        if (mStamp.isNull() || mStampSize != style.size() || mStampPen != pen || mStampBrush != style.brush() ||
            mStampRatio != ratio || mStampAntialiased != antialiased) {
            mStampSize = style.size();
            mStampPen = pen;
            mStampBrush = style.brush();
            mStampRatio = ratio;
            mStampAntialiased = antialiased;
            const double reach = style.size() / 2 + std::max(1.0, pen.widthF()) + 1;
            mStampHalf = int(std::ceil(reach));
            QPixmap pm(QSize(2 * mStampHalf, 2 * mStampHalf) * ratio);
            pm.setDevicePixelRatio(ratio);
            pm.fill(Qt::transparent);
            QCPPainter sp(&pm);
            sp.setRenderHint(QPainter::Antialiasing, antialiased);
            style.applyTo(&sp, this->pen());
            style.drawShape(&sp, mStampHalf, mStampHalf);
            sp.end();
            mStamp = pm;
            mStampImages = {pm.toImage()};
        }
        return mStamp;
    }

    mutable QPixmap mStamp;
    mutable int mStampHalf = 0;
    mutable double mStampSize = -1;
    mutable QPen mStampPen;
    mutable QBrush mStampBrush;
    mutable qreal mStampRatio = 0;
    mutable bool mStampAntialiased = false;
    mutable QVector<QImage> mStampImages; // the stamp, for drawing off the window's thread
    mutable std::vector<unsigned char> mTaken;
    mutable std::vector<TPlacedPicture> mStampsAt;
    mutable bool mVectorOutput = false;
    quint64 mDataRevision = 0;
    TDrawMemo mMemo;
    QByteArray mDrawKey; // while a draw remembered by the memo runs: its key
    QByteArray mLastKey; // the key of the last such draw

    // The points of a coming draw thinned ahead, for the draw of that key over those points.
    struct TThinning
    {
        QByteArray key;
        QCPGraphDataContainer::const_iterator begin, end;
        QVector<QCPGraphData> line, scatter;
        // Declared last: they go first, waited for, while what they write to still exists.
        std::unique_ptr<TDrawWork> lineWork, scatterWork;
    };
    mutable std::unique_ptr<TThinning> mThinning;
};

} // namespace

TLineSeries::TLineSeries(TChart *chart, const QString &name)
    : TChartSeries(chart, name), mGraph(new TMarkedGraph(mVertAxis->KeyAxis(), mVertAxis->Axis()))
{
    mPointer.Visible = false;
    mGraph->setAdaptiveSampling(true);
    AttachPlottable(mGraph);
    UpdatePlottableLook();
}

QCPAbstractPlottable *TLineSeries::Plottable() const
{
    return mGraph;
}

void TLineSeries::StartDrawWork(QCPPainter *p)
{
    if (mActive && mGraph->realVisibility())
        static_cast<TMarkedGraph *>(mGraph)->StartThinning(p);
}

void TLineSeries::SetLineVisible(bool on)
{
    mLineVisible = on;
    UpdatePlottableLook();
}

void TLineSeries::SetPenWidth(int w)
{
    mPenWidth = w;
    UpdatePlottableLook();
}

void TLineSeries::UpdatePlottableData()
{
    QVector<QCPGraphData> data(mX.size());
    for (int i = 0; i < mX.size(); ++i)
        data[i] = QCPGraphData(mX[i], mY[i]);
    static_cast<TMarkedGraph *>(mGraph)->DataChanged();
    mGraph->data()->set(data, mSorted);
}

void TLineSeries::UpdatePlottableLook()
{
    const QColor c = WithTransparency(mColor);
    mGraph->setPen(QPen(c, mPenWidth));
    mGraph->setLineStyle(mLineVisible ? QCPGraph::lsLine : QCPGraph::lsNone);
    if (mPointer.Visible)
        mGraph->setScatterStyle(
            QCPScatterStyle(QCPScatterStyle::ssCircle, c.darker(130), c, 2.0 * mPointer.HorizSize));
    else
        mGraph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssNone));
}

// ---- point series ------------------------------------------------------------------------

namespace {

void DrawPointer(QPainter *p, TPointerStyle style, const QRectF &r)
{
    switch (style) {
    case TPointerStyle::Circle:
        p->drawEllipse(r);
        break;
    case TPointerStyle::Rectangle:
        p->drawRect(r);
        break;
    case TPointerStyle::Diamond: {
        const QPointF c = r.center();
        const QPointF pts[] = {{c.x(), r.top()}, {r.right(), c.y()}, {c.x(), r.bottom()}, {r.left(), c.y()}};
        p->drawPolygon(pts, 4);
        break;
    }
    case TPointerStyle::Triangle: {
        const QPointF pts[] = {{r.center().x(), r.top()}, r.bottomRight(), r.bottomLeft()};
        p->drawPolygon(pts, 3);
        break;
    }
    case TPointerStyle::Cross:
        p->drawLine(r.topLeft(), r.bottomRight());
        p->drawLine(r.topRight(), r.bottomLeft());
        break;
    case TPointerStyle::Nothing:
        break;
    }
}

} // namespace

TDrawnSeries::TDrawnSeries(TChart *chart, const QString &name)
    : TChartSeries(chart, name), mPlot(new TSeriesPlottable(this, mVertAxis))
{
    AttachPlottable(mPlot);
}

QCPAbstractPlottable *TDrawnSeries::Plottable() const
{
    return mPlot;
}

TPointSeries::TPointSeries(TChart *chart, const QString &name) : TDrawnSeries(chart, name) {}

int TPointSeries::StampIndex(TPointerStyle style, const QColor &c, int hw, int hh)
{
    const quint64 key =
        quint64(c.rgba()) | quint64(int(style)) << 32 | quint64(hw & 0xFFF) << 36 | quint64(hh & 0xFFF) << 48;
    auto it = mStampOf.constFind(key);
    if (it != mStampOf.constEnd())
        return *it;
    const bool antialiased = style == TPointerStyle::Circle;
    QPixmap pm(2 * hw + 1, 2 * hh + 1);
    pm.fill(Qt::transparent);
    QPainter sp(&pm);
    sp.setRenderHint(QPainter::Antialiasing, antialiased);
    sp.setPen(QPen(c.darker(130)));
    sp.setBrush(c);
    // A smooth outline is centred on pixel centres: its one-pixel stroke then covers whole pixels from
    // the picture's first pixel to its last, drawn whole and crisp. (Centred on pixel edges it would
    // spread over two pixels and lose its outer half at the left and top edges of the picture.)
    // Without smoothing a shape's outline already covers the pixels from its first to its last corner.
    const double inset = antialiased ? 0.5 : 0.0;
    DrawPointer(&sp, style, QRectF(inset, inset, 2.0 * hw, 2.0 * hh));
    sp.end();
    mStamps.append(pm);
    mStampImages.append(pm.toImage());
    const int index = int(mStamps.size()) - 1;
    mStampOf.insert(key, index);
    return index;
}

namespace {

// A point's pointer style and size in one word, or ~0 for a size too large to pack.
quint32 PackLook(TPointerStyle style, int hw, int hh)
{
    if (hw < 0 || hh < 0 || hw > 0x3FFF || hh > 0x3FFF)
        return ~quint32(0);
    return quint32(style) | quint32(hw) << 4 | quint32(hh) << 18;
}

} // namespace

void TPointSeries::DrawPoints(QCPPainter *p)
{
    Sync();
    if (!mActive || mTransparency >= 100) {
        mDrawnRects.clear();
        mDrawList.clear();
        mListSource = ListSource();
        mMemo.Clear();
        return;
    }
    const int first = FirstDisplayedIndex();
    const int last = LastDisplayedIndex();
    if (first < 0 || last < first) {
        mDrawnRects.clear();
        mDrawList.clear();
        mListSource = ListSource();
        mMemo.Clear();
        return;
    }
    ListSource source;
    source.revision = mRevision;
    source.x = mChart->BottomAxis()->PixelMap();
    source.y = mVertAxis->PixelMap();
    source.first = first;
    source.last = last;
    source.colour = mColor.rgba();
    source.transparency = mTransparency;
    source.stampGeneration = mStampGeneration;
    // The pointer-style hook is asked for every point on every draw; when it answers as last time and
    // nothing else changed, the last list is drawn again.
    bool same = source.revision == mListSource.revision && source.x.SameAs(mListSource.x) &&
                source.y.SameAs(mListSource.y) && first == mListSource.first && last == mListSource.last &&
                source.colour == mListSource.colour && source.transparency == mListSource.transparency &&
                source.stampGeneration == mListSource.stampGeneration &&
                mPointLooks.size() == size_t(last - first + 1);
    for (int i = first; same && i <= last; ++i) {
        const TPointerStyle style = PointerStyleFor(i);
        const quint32 look = PackLook(style, mPointer.HorizSize, mPointer.VertSize);
        same = look != ~quint32(0) && look == mPointLooks[size_t(i - first)];
    }
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottomEdge = INT_MIN;
    if (same) {
        for (const DrawnPoint &d : mDrawList) {
            const QSize size = mStamps.at(d.picture).size();
            left = std::min(left, d.x);
            top = std::min(top, d.y);
            right = std::max(right, d.x + size.width());
            bottomEdge = std::max(bottomEdge, d.y + size.height());
        }
    } else {
        // Stamps of looks no longer used go now and then, never during a pass (the list refers to them).
        if (mStamps.size() > 256) {
            mStamps.clear();
            mStampImages.clear();
            mStampOf.clear();
            ++mStampGeneration;
        }
        mDrawnRects.clear();
        mDrawList.clear();
        mPointLooks.assign(size_t(last - first + 1), ~quint32(0));
        mDrawnRects.reserve(size_t(last - first + 1));
        mDrawList.reserve(size_t(last - first + 1));
        const TChartAxis::TPixelMap &xPixel = source.x, &yPixel = source.y;
        // Thousands of points: each is a copy of a pointer drawn once per colour and size. The points are
        // listed first (where, and which copy), then drawn from the list.
        const bool ownColours = !mColors.isEmpty();
        const QColor seriesColour = WithTransparency(mColor);
        const QRgb seriesRgba = seriesColour.rgba();
        QColor lastOwn, lastOwnShown; // the last own colour met, and as shown
        QRgb lastOwnRgba = 0;
        quint64 lastLook = ~quint64(0);
        QRgb lastRgba = 0;
        int stamp = -1;
        for (int i = first; i <= last; ++i) {
            const TPointerStyle style = PointerStyleFor(i);
            const int hw = mPointer.HorizSize, hh = mPointer.VertSize;
            mPointLooks[size_t(i - first)] = PackLook(style, hw, hh);
            if (style == TPointerStyle::Nothing)
                continue;
            const double x = xPixel(mX[i]), y = yPixel(mY[i]);
            // A missing value (NaN), or one far off the plot, has no place to be drawn.
            if (!(std::fabs(x) < 1e6 && std::fabs(y) < 1e6))
                continue;
            const QColor *shown = &seriesColour;
            QRgb rgba = seriesRgba;
            if (ownColours && i < mColors.size() && mColors.at(i).isValid()) {
                const QColor &own = mColors.at(i);
                if (own != lastOwn) {
                    lastOwn = own;
                    lastOwnShown = WithTransparency(own);
                    lastOwnRgba = lastOwnShown.rgba();
                }
                shown = &lastOwnShown;
                rgba = lastOwnRgba;
            }
            const quint64 look = quint64(int(style)) | quint64(hw & 0xFFFF) << 8 | quint64(hh & 0xFFFF) << 24;
            if (stamp < 0 || look != lastLook || rgba != lastRgba) {
                stamp = StampIndex(style, *shown, hw, hh);
                lastLook = look;
                lastRgba = rgba;
            }
            const int px = RoundToInt(x) - hw, py = RoundToInt(y) - hh;
            mDrawList.push_back({px, py, stamp});
            left = std::min(left, px);
            top = std::min(top, py);
            right = std::max(right, px + 2 * hw + 1);
            bottomEdge = std::max(bottomEdge, py + 2 * hh + 1);
            mDrawnRects.push_back({i, QRectF(x - hw, y - hh, 2.0 * hw, 2.0 * hh)});
        }
        source.stampGeneration = mStampGeneration;
        mListSource = source;
        mMemoKey = QByteArray(reinterpret_cast<const char *>(mDrawList.data()),
                              qsizetype(mDrawList.size() * sizeof(DrawnPoint)));
        mMemoKey.append(reinterpret_cast<const char *>(&mStampGeneration), sizeof mStampGeneration);
    }
    // The same list on the same pixels as the last draw leaves the same pixels. Only worth remembering
    // for many points.
    constexpr size_t kMemoPoints = 2000;
    bool replayed = false;
    const bool memo = mDrawList.size() >= kMemoPoints && TDrawMemo::Usable(p);
    if (memo)
        replayed = mMemo.Replay(p, mMemoKey, QRect(QPoint(left, top), QPoint(right - 1, bottomEdge - 1)));
    else
        mMemo.Clear();
    if (!replayed) {
        if (!DrawPicturesInBands(p, mDrawList, mStampImages))
            for (const DrawnPoint &d : mDrawList)
                p->drawPixmap(QPoint(d.x, d.y), mStamps.at(d.picture));
        if (memo)
            mMemo.Record(p);
    }
    if (mMarksVisible)
        DrawMarks(p, mDrawnRects);
}

int TPointSeries::PointAt(const QPointF &pixel) const
{
    for (auto it = mDrawnRects.crbegin(); it != mDrawnRects.crend(); ++it)
        if (!it->rect.isEmpty() && it->rect.adjusted(-1, -1, 1, 1).contains(pixel))
            return it->index;
    return -1;
}

// ---- bar series --------------------------------------------------------------------------

TBarSeries::TBarSeries(TChart *chart, const QString &name) : TDrawnSeries(chart, name)
{
    mPointer.Visible = false;
}

QRectF TBarSeries::BarRect(int i) const
{
    const double x = CalcXPos(i);
    double spacing = 10;
    const int n = Count();
    if (n > 1) {
        const double left = i > 0 ? std::abs(x - CalcXPos(i - 1)) : 1e9;
        const double right = i + 1 < n ? std::abs(CalcXPos(i + 1) - x) : 1e9;
        spacing = std::min(left, right);
    }
    const double w = std::max(1.0, spacing * mBarWidthPercent / 100.0);
    const double y0 = CalcYPosValue(0.0);
    const double y1 = CalcYPos(i);
    return QRectF(QPointF(x - w / 2, std::min(y0, y1)), QPointF(x + w / 2, std::max(y0, y1)));
}

void TBarSeries::DrawPoints(QCPPainter *p)
{
    if (!mActive || mTransparency >= 100)
        return;
    const int first = FirstDisplayedIndex();
    const int last = LastDisplayedIndex();
    if (first < 0)
        return;
    p->setAntialiasing(false);
    p->setPen(Qt::NoPen);
    for (int i = first; i <= last; ++i) {
        const QRectF bar = BarRect(i);
        if (std::isnan(bar.left()) || std::isnan(bar.top()) || std::isnan(bar.right()) || std::isnan(bar.bottom()))
            continue; // a value with no place on the axes
        p->setBrush(WithTransparency(ValueColor(i)));
        p->drawRect(bar);
    }
}
