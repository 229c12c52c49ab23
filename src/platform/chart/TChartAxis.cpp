/*
 * Maps one chart axis onto QCustomPlot: a bottom axis borrows the main rectangle's own axis, while
 * a vertical one gets an overlaid rectangle whose hidden key axis tracks the bottom range. Band
 * and offset setters store their value and go through Relayout, which turns them into an inset
 * rectangle and margins. Title, font and margin setters end up as label text and padding on the
 * wrapped axis. Pixel queries read the laid-out rectangle and so depend on a finished layout,
 * while SpaceNeeded generates its own ticks from the current range.
 */
#include "platform/chart/TChartAxis.h"

#include "platform/chart/ChartTime.h"
#include "platform/chart/TChart.h"

#include <algorithm>
#include <cmath>

TChartAxis::TChartAxis(TChart *chart, Kind kind, bool otherSide)
    : QObject(chart), mChart(chart), mKind(kind), mOtherSide(kind == Kind::Right || otherSide)
{
    QCPAxisRect *main = chart->MainRect();
    if (kind == Kind::Bottom) {
        mRect = main;
        mAxis = main->axis(QCPAxis::atBottom);
    } else {
        // A rectangle of its own, laid over the plot area, carries the vertical axis; its
        // horizontal axis is hidden and follows the bottom axis.
        mRect = new QCPAxisRect(chart, true);
        mRect->setAutoMargins(QCP::msNone);
        mRect->setMargins(QMargins(0, 0, 0, 0));
        // An axis rectangle is at least 50 pixels high by default: an axis over a small share of a
        // low chart (the navigator's shock strip) would reach far below its share.
        mRect->setMinimumSize(0, 0);
        mRect->setMinimumMargins(QMargins(0, 0, 0, 0));
        mRect->setBackground(Qt::NoBrush);
        mRect->setRangeDrag(Qt::Orientations());
        mRect->setRangeZoom(Qt::Orientations());
        // A new axis rectangle brings four axes; hide them with their grids first, then show the
        // one wanted below.
        for (QCPAxis *a : mRect->axes()) {
            a->setVisible(false);
            a->grid()->setVisible(false);
        }
        QCPAxis *key = mRect->axis(QCPAxis::atBottom);
        // The connection below reports later changes only, so the range of the moment is copied
        // once by hand.
        key->setRange(main->axis(QCPAxis::atBottom)->range());
        connect(main->axis(QCPAxis::atBottom), qOverload<const QCPRange &>(&QCPAxis::rangeChanged), key,
                qOverload<const QCPRange &>(&QCPAxis::setRange));
        mAxis = mRect->axis(mOtherSide ? QCPAxis::atRight : QCPAxis::atLeft);
        mAxis->setVisible(true);
        mAxis->grid()->setVisible(kind == Kind::Left);
        // The inset layout takes ownership of the rectangle. Relayout finds it by its index there,
        // so it must be added before the call.
        main->insetLayout()->addElement(mRect, QRectF(0, 0, 1, 1));
        Relayout();
    }
    // Set on the axis directly, since SetMinMax would switch automatic scaling off.
    mAxis->setRange(0, 1);
    // Kept as the fixed base for ApplyTitleMargin, so repeated margin or font changes don't add
    // up.
    mBaseLabelPadding = mAxis->labelPadding();
}

TChartAxis::~TChartAxis() = default;

QCPAxis *TChartAxis::KeyAxis() const
{
    return mRect->axis(QCPAxis::atBottom);
}

double TChartAxis::Minimum() const
{
    return mAxis->range().lower;
}
double TChartAxis::Maximum() const
{
    return mAxis->range().upper;
}

// The other limit stays as it is, so the order matters when a range moves: from 0..1, a minimum of
// 5 is refused, while a maximum of 10 followed by that minimum works.
bool TChartAxis::SetMinimum(double v)
{
    return SetMinMax(v, Maximum());
}

bool TChartAxis::SetMaximum(double v)
{
    return SetMinMax(Minimum(), v);
}

// validRange looks at the distance between the limits without its sign, so swapped limits need the
// extra comparison. NaN fails its comparisons and is refused too.
bool TChartAxis::SetMinMax(double min, double max)
{
    // QCustomPlot ignores empty and non-finite ranges; refuse them here so callers can tell.
    if (!QCPRange::validRange(min, max) || min > max)
        return false;
    // Reached only for an accepted range; a refused call leaves the automatic flag as it was.
    mAutomatic = false;
    mAxis->setRange(min, max);
    return true;
}

void TChartAxis::SetStartPosition(double percent)
{
    mStart = percent;
    Relayout();
}

void TChartAxis::SetEndPosition(double percent)
{
    mEnd = percent;
    Relayout();
}

void TChartAxis::Relayout()
{
    if (Horizontal())
        return;
    auto *inset = mChart->MainRect()->insetLayout();
    // elements(false) leaves out nested elements, so the index matches the one the inset setters
    // expect.
    const int idx = inset->elements(false).indexOf(mRect);
    if (idx < 0)
        return;
    inset->setInsetPlacement(idx, QCPLayoutInset::ipFree);
    // Inset rectangles are fractions of the plot area: start 25 and end 75 give a top of 0.25 and
    // a height of 0.5. The margins then shrink the inner rectangle, with the maximum's offset at
    // the top.
    inset->setInsetRect(idx, QRectF(0, mStart / 100.0, 1, (mEnd - mStart) / 100.0));
    // The range ends lie inside the axis' part of the plot by the offsets.
    mRect->setMargins(QMargins(0, mMaxOffset, 0, mMinOffset));
}

void TChartAxis::SetMinimumOffset(int pixels)
{
    mMinOffset = std::max(0, pixels);
    Relayout();
}

void TChartAxis::SetMaximumOffset(int pixels)
{
    mMaxOffset = std::max(0, pixels);
    Relayout();
}

void TChartAxis::DrawLineEnds(QPainter *p) const
{
    if (Horizontal() || !mAxis->visible() || (mMinOffset == 0 && mMaxOffset == 0))
        return;
    // QCustomPlot draws the axis line along the inner rectangle; the outer one still includes the
    // offset margins, so the strips between the two are what is left to draw.
    const QRect outer = mRect->outerRect();
    const int x = Position();
    p->save();
    p->setPen(mAxis->basePen());
    if (mMaxOffset > 0)
        p->drawLine(QPointF(x, outer.top()), QPointF(x, mRect->top()));
    if (mMinOffset > 0)
        p->drawLine(QPointF(x, mRect->bottom()), QPointF(x, outer.bottom()));
    p->restore();
}

int TChartAxis::PositionOffset() const
{
    return mPositionOffset;
}
void TChartAxis::SetPositionOffset(int pixels)
{
    mPositionOffset = pixels;
    mAxis->setOffset(pixels);
}
int TChartAxis::DrawnOffset() const
{
    return mAxis->offset();
}
void TChartAxis::SetDrawnOffset(int pixels)
{
    // The set offset is the lower bound: with 40 set, a request for 25 draws at 40 and one for 60
    // at 60. mPositionOffset is untouched, so a later, smaller request can move the axis back in.
    mAxis->setOffset(std::max(pixels, mPositionOffset));
}

bool TChartAxis::Visible() const
{
    return mAxis->visible();
}
void TChartAxis::SetVisible(bool on)
{
    mAxis->setVisible(on);
}
bool TChartAxis::LabelsVisible() const
{
    return mAxis->tickLabels();
}
void TChartAxis::SetLabelsVisible(bool on)
{
    mAxis->setTickLabels(on);
}
void TChartAxis::SetGridVisible(bool on)
{
    mAxis->grid()->setVisible(on);
}
bool TChartAxis::GridVisible() const
{
    return mAxis->grid()->visible();
}

void TChartAxis::SetTitle(const QString &text)
{
    mTitle = text;
    // A title at the start is drawn by DrawTitleAtStart, so the axis' own label is emptied to keep
    // it from appearing twice. mTitle keeps the text for both cases.
    mAxis->setLabel(mTitleAtStart && !Horizontal() ? QString() : text);
}

void TChartAxis::SetTitleAtStart(bool on)
{
    mTitleAtStart = on;
    SetTitle(mTitle);
}

void TChartAxis::DrawTitleAtStart(QPainter *p) const
{
    if (!mTitleAtStart || Horizontal() || !mAxis->visible() || mTitle.isEmpty())
        return;
    // Beside the tick labels, where QCustomPlot puts a centred title, but from the axis top.
    int labelWidth = 0;
    if (mAxis->tickLabels()) {
        const QFontMetrics tfm(mAxis->tickLabelFont());
        // These are the labels of the axis' last tick setup, so the ticks must be current when
        // this runs.
        for (const QString &label : mAxis->tickVectorLabels())
            for (const QString &line : label.split(QLatin1Char('\n')))
                labelWidth = std::max(labelWidth, tfm.horizontalAdvance(line));
    }
    const QFontMetrics fm(mAxis->labelFont());
    const int gap = mAxis->tickLengthOut() + mAxis->tickLabelPadding() + labelWidth + mAxis->labelPadding();
    const int textWidth = fm.horizontalAdvance(mTitle);
    p->save();
    p->setFont(mAxis->labelFont());
    p->setPen(mAxis->labelColor());
    if (mOtherSide) {
        // Turned clockwise, the text runs down from the axis top with its bottom towards the axis;
        // moving the baseline out by the descent keeps descenders out of the gap.
        p->translate(Position() + gap + fm.descent(), IStartPos());
        p->rotate(90);
        p->drawText(0, 0, mTitle);
    } else {
        p->translate(Position() - gap - fm.descent(), IStartPos());
        p->rotate(-90);
        // Turned the other way the text runs upwards, so it starts its full width below the top
        // and ends there.
        p->drawText(-textWidth, 0, mTitle);
    }
    p->restore();
}
QColor TChartAxis::TitleColor() const
{
    return mAxis->labelColor();
}
void TChartAxis::SetTitleColor(const QColor &c)
{
    mAxis->setLabelColor(c);
}
void TChartAxis::SetTitleFont(const QFont &f)
{
    mAxis->setLabelFont(f);
    // The margin is a percentage of the font height, so a new font changes the padding.
    ApplyTitleMargin();
}

void TChartAxis::SetTitleBottomMargin(int percent)
{
    mTitleBottomMargin = std::max(0, percent);
    ApplyTitleMargin();
}

void TChartAxis::ApplyTitleMargin()
{
    const int height = QFontMetrics(mAxis->labelFont()).height();
    // Adding 50 rounds to the nearest pixel: 25 percent of a height of 18 is (450 + 50) / 100 = 5
    // pixels on top of the base padding.
    mAxis->setLabelPadding(mBaseLabelPadding + (mTitleBottomMargin * height + 50) / 100);
}

void TChartAxis::SetAxisColor(const QColor &c)
{
    mAxisColor = c;
    // Changing a copy of each pen keeps its width and style.
    QPen pen = mAxis->basePen();
    pen.setColor(c);
    mAxis->setBasePen(pen);
    pen = mAxis->tickPen();
    pen.setColor(c);
    mAxis->setTickPen(pen);
    pen = mAxis->subTickPen();
    pen.setColor(c);
    mAxis->setSubTickPen(pen);
}

void TChartAxis::SetLabelColor(const QColor &c)
{
    mAxis->setTickLabelColor(c);
}
void TChartAxis::SetLabelFont(const QFont &f)
{
    mAxis->setTickLabelFont(f);
}

void TChartAxis::SetDateTime(bool on)
{
    mDateTime = on;
    if (on) {
        if (!mTimeTicker)
            mTimeTicker.reset(new TDateTimeTicker);
        // The formatter may have been set before the ticker existed, so it is handed over here.
        mTimeTicker->SetFormatter(mFormatter);
        mAxis->setTicker(mTimeTicker);
    } else {
        // mTimeTicker stays alive, so its format is still there when date-time is switched on
        // again.
        mAxis->setTicker(QSharedPointer<QCPAxisTicker>(new QCPAxisTicker));
    }
}

void TChartAxis::SetDateTimeFormat(const QString &qtFormat)
{
    if (!mTimeTicker)
        mTimeTicker.reset(new TDateTimeTicker);
    mTimeTicker->SetFormat(qtFormat);
}

void TChartAxis::SetLabelFormatter(std::function<QString(double)> f)
{
    mFormatter = std::move(f);
    if (mTimeTicker)
        mTimeTicker->SetFormatter(mFormatter);
}

QString TChartAxis::FormatValue(double v) const
{
    // The date-time ticker comes first, then the formatter, then six significant digits, where
    // 1234567 becomes 1.23457e+06.
    if (mDateTime && mTimeTicker)
        return mTimeTicker->Label(v);
    if (mFormatter)
        return mFormatter(v);
    return QString::number(v, 'g', 6);
}

int TChartAxis::SpaceNeeded() const
{
    if (!mAxis->visible())
        return 0;
    int size = mAxis->tickLengthOut();
    if (mAxis->tickLabels()) {
        QVector<double> ticks;
        QVector<QString> labels;
        const QString format = mAxis->numberFormat();
        // Generates ticks for the present range instead of reading the axis' stored ones, which
        // may belong to an earlier range.
        mAxis->ticker()->generate(mAxis->range(), QLocale::c(),
                                  format.isEmpty() ? QLatin1Char('g') : format.at(0),
                                  mAxis->numberPrecision(), ticks, nullptr, &labels);
        const QFontMetrics fm(mAxis->tickLabelFont());
        int extent = 0;
        for (const QString &label : std::as_const(labels)) {
            const QStringList lines = label.split(QLatin1Char('\n'));
            if (Horizontal()) {
                // Below the plot, stacked lines add height; beside it, the widest single line
                // counts.
                extent = std::max(extent, int(lines.size()) * fm.height());
            } else {
                for (const QString &line : lines)
                    extent = std::max(extent, fm.horizontalAdvance(line));
            }
        }
        size += mAxis->tickLabelPadding() + extent;
    }
    // Tests mTitle and not the axis label, which is empty for a title at the start that still
    // needs room.
    if (!mTitle.isEmpty())
        size += mAxis->labelPadding() + QFontMetrics(mAxis->labelFont()).height();
    return size + 2;
}

double TChartAxis::CalcPosValue(double value) const
{
    // Far off the plot a pixel only says "beyond this side": kept within a range the painter can
    // still take (its integer and fixed-point coordinates overflow far sooner than a double). NaN
    // stays NaN: such a value has no place, and drawing code leaves it out.
    const double pixel = mAxis->coordToPixel(value);
    return std::isnan(pixel) ? pixel : std::clamp(pixel, -kFarPixel, kFarPixel);
}
// Defined here because the header only forward-declares QCPAxis.
double TChartAxis::TPixelMap::AxisPixel(const QCPAxis *axis, double value)
{
    return axis->coordToPixel(value);
}

TChartAxis::TPixelMap TChartAxis::PixelMap() const
{
    TPixelMap m;
    m.mAxis = mAxis;
    const QCPAxisRect *rect = mAxis->axisRect();
    // The map returned here is not linear and asks the axis on each call, so it follows later axis
    // changes, unlike the snapshot below.
    if (mAxis->scaleType() != QCPAxis::stLinear || !rect)
        return m;
    m.mHorizontal = mAxis->orientation() == Qt::Horizontal;
    m.mReversed = mAxis->rangeReversed();
    m.mLower = mAxis->range().lower;
    m.mUpper = mAxis->range().upper;
    m.mSize = mAxis->range().size();
    m.mExtent = m.mHorizontal ? rect->width() : rect->height();
    // Vertical pixels count up from the bottom: with range 0..10, extent 200 and origin 250, the
    // value 5 lands at 250 - 0.5 * 200 = 150.
    m.mOrigin = m.mHorizontal ? rect->left() : rect->bottom();
    m.mLinear = true;
    // Used only where it gives QCustomPlot's very pixels.
    const double probes[] = {m.mLower, m.mUpper, (m.mLower + m.mUpper) / 2, m.mLower + 0.123456789 * m.mSize,
                             m.mLower - 3.75 * m.mSize, m.mUpper + 1e-3 * m.mSize};
    // The probes cover both ends, the inside and both outsides of the range. Equality is exact,
    // and one mismatch drops the map back to asking the axis.
    for (double v : probes) {
        const double a = mAxis->coordToPixel(v), b = m(v);
        // m(v) limits its result, so the axis' pixel must be limited alike before comparing.
        const double clamped = std::isnan(a) ? a : std::clamp(a, -kFarPixel, kFarPixel);
        if (!(clamped == b || (std::isnan(clamped) && std::isnan(b)))) {
            m.mLinear = false;
            break;
        }
    }
    return m;
}

// Does not undo the limiting in CalcPosValue: a value cut to kFarPixel comes back as a different
// value.
double TChartAxis::CalcPosPoint(double pixel) const
{
    return mAxis->pixelToCoord(pixel);
}

// Taken from the inner rectangle, so a vertical axis' offsets lie outside the start and end
// positions.
int TChartAxis::IStartPos() const
{
    return Horizontal() ? mRect->left() : mRect->top();
}
int TChartAxis::IEndPos() const
{
    return Horizontal() ? mRect->right() : mRect->bottom();
}

int TChartAxis::Position() const
{
    if (Horizontal())
        return mRect->bottom() + mAxis->offset();
    // Offsets point away from the plot: at the left edge, 60 with an offset of 40 gives x = 20.
    return mOtherSide ? mRect->right() + mAxis->offset() : mRect->left() - mAxis->offset();
}
