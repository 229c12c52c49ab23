// One axis of a TChart. Vertical axes live in an axis rectangle of their own, laid over the
// plot area, so that they can cover only a band of the plot height (StartPosition and
// EndPosition, in percent from the top) and sit some pixels outside the plot area.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <functional>

class QCPAxis;
class QPainter;
class QCPAxisRect;
class TChart;
class TDateTimeTicker;

class TChartAxis : public QObject
{
    Q_OBJECT
  public:
    enum class Kind { Bottom, Left, Right, Custom };

    TChartAxis(TChart *chart, Kind kind, bool otherSide);
    ~TChartAxis() override;

    TChart *Chart() const { return mChart; }
    Kind AxisKind() const { return mKind; }
    bool Horizontal() const { return mKind == Kind::Bottom; }
    bool OtherSide() const { return mOtherSide; } // a vertical axis drawn at the right edge
    QCPAxis *Axis() const { return mAxis; }       // the drawn axis
    QCPAxis *KeyAxis() const;                     // horizontal axis of this axis' rectangle
    QCPAxisRect *AxisRect() const { return mRect; }

    // Range. Setting a limit switches automatic scaling off; a range whose minimum would lie
    // above its maximum, or equal it, is refused (false) and the axis keeps its range.
    double Minimum() const;
    double Maximum() const;
    bool SetMinimum(double v);
    bool SetMaximum(double v);
    bool SetMinMax(double min, double max);
    bool Automatic() const { return mAutomatic; }
    void SetAutomatic(bool on) { mAutomatic = on; }

    // Placement of a vertical axis.
    double StartPosition() const { return mStart; }
    double EndPosition() const { return mEnd; }
    void SetStartPosition(double percent);
    void SetEndPosition(double percent);
    int PositionOffset() const;
    void SetPositionOffset(int pixels); // distance outside the plot area
    // Where the axis is drawn: at its offset, or further out when the axes between it and the plot
    // need more room for their labels and titles (the chart sets this while drawing).
    int DrawnOffset() const;
    void SetDrawnOffset(int pixels);
    // Pixels between the ends of a vertical axis' range and the ends of its part of the plot area:
    // a point at the range's minimum or maximum is drawn whole, clear of the plot frame. The range
    // itself stays as set.
    int MinimumOffset() const { return mMinOffset; }
    int MaximumOffset() const { return mMaxOffset; }
    void SetMinimumOffset(int pixels);
    void SetMaximumOffset(int pixels);
    // The axis line over the whole plot height, also past the offsets (the chart calls this).
    void DrawLineEnds(QPainter *p) const;

    bool Visible() const;
    void SetVisible(bool on);
    bool LabelsVisible() const;
    void SetLabelsVisible(bool on);
    void SetGridVisible(bool on);
    bool GridVisible() const;

    QString Title() const { return mTitle; }
    void SetTitle(const QString &text);
    // A vertical axis' title is centred along the axis, or set at the axis start (its top).
    bool TitleAtStart() const { return mTitleAtStart; }
    void SetTitleAtStart(bool on);
    void DrawTitleAtStart(QPainter *p) const; // the chart calls this while drawing
    QColor TitleColor() const;
    void SetTitleColor(const QColor &c);
    void SetTitleFont(const QFont &f);
    // The title's bottom margin, in percent of the title font's height: the room below the title's
    // text. A vertical axis' title is turned so that its bottom faces the axis, so the margin widens
    // the gap between the title and the tick labels (and the room the axis takes).
    int TitleBottomMargin() const { return mTitleBottomMargin; }
    void SetTitleBottomMargin(int percent);
    QColor AxisColor() const { return mAxisColor; }
    void SetAxisColor(const QColor &c); // axis line, ticks and minor ticks
    void SetLabelColor(const QColor &c);
    void SetLabelFont(const QFont &f);

    // Calendar day numbers with date-time labels instead of plain numbers.
    void SetDateTime(bool on);
    bool DateTime() const { return mDateTime; }
    void SetDateTimeFormat(const QString &qtFormat);
    void SetLabelFormatter(std::function<QString(double)> f);
    QString FormatValue(double v) const; // the text the axis writes for v

    // Pixel conversions (valid once the chart has been laid out, i.e. drawn).
    // The pixel of a value, within ±kFarPixel; NaN for NaN.
    double CalcPosValue(double value) const;
    static constexpr double kFarPixel = 1e6;
    // CalcPosValue for many values with the axis as it is now: the same pixels, with the axis' range
    // and place taken once (QCustomPlot's own linear arithmetic, checked against it when made).
    class TPixelMap
    {
      public:
        double operator()(double value) const
        {
            double pixel;
            if (!mLinear)
                pixel = AxisPixel(mAxis, value);
            else if (mHorizontal)
                pixel = (mReversed ? mUpper - value : value - mLower) / mSize * mExtent + mOrigin;
            else
                pixel = mOrigin - (mReversed ? mUpper - value : value - mLower) / mSize * mExtent;
            return pixel != pixel ? pixel : std::clamp(pixel, -kFarPixel, kFarPixel);
        }
        // The same pixel for every value (a mapping other than the linear one is never known equal).
        bool SameAs(const TPixelMap &o) const
        {
            return mLinear && o.mLinear && mAxis == o.mAxis && mHorizontal == o.mHorizontal &&
                   mReversed == o.mReversed && mLower == o.mLower && mUpper == o.mUpper && mSize == o.mSize &&
                   mExtent == o.mExtent && mOrigin == o.mOrigin;
        }

      private:
        friend class TChartAxis;
        static double AxisPixel(const QCPAxis *axis, double value);
        const QCPAxis *mAxis = nullptr;
        bool mLinear = false, mHorizontal = true, mReversed = false;
        double mLower = 0, mUpper = 1, mSize = 1, mExtent = 0, mOrigin = 0;
    };
    TPixelMap PixelMap() const;
    double CalcPosPoint(double pixel) const;
    int IStartPos() const; // first pixel along the axis (left or top)
    int IEndPos() const;   // last pixel along the axis (right or bottom)
    int Position() const;  // pixel of the axis line (x of a vertical, y of a horizontal axis)

    void Relayout(); // re-places a vertical axis' rectangle after a position change
    // Pixels the axis' ticks, labels and title take outside the plot area at its range.
    int SpaceNeeded() const;

  private:
    void ApplyTitleMargin();
    TChart *mChart;
    Kind mKind;
    bool mOtherSide;
    QCPAxisRect *mRect = nullptr;
    QCPAxis *mAxis = nullptr;
    bool mAutomatic = true;
    QString mTitle;
    bool mTitleAtStart = false;
    int mTitleBottomMargin = 0;
    int mBaseLabelPadding = 0;
    double mStart = 0.0;
    double mEnd = 100.0;
    int mMinOffset = 0;
    int mPositionOffset = 0;
    int mMaxOffset = 0;
    bool mDateTime = false;
    QColor mAxisColor = Qt::black;
    std::function<QString(double)> mFormatter;
    QSharedPointer<TDateTimeTicker> mTimeTicker;
};
