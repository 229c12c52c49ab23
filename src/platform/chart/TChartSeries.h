// Chart series: points with x and y values, optional per-point colours and x labels, marks
// with a text hook, a pointer with a per-point style hook, and an optional data source whose
// points the series copies.
#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>

#include "platform/chart/TBandedDraw.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TDrawMemo.h"

#include <functional>
#include <vector>

class QCPAbstractPlottable;
class QCPGraph;
class QCPPainter;
class TChart;
class TChartAxis;
class TSeriesPlottable;

enum class TPointerStyle { Circle, Rectangle, Diamond, Triangle, Cross, Nothing };

struct TSeriesPointer
{
    bool Visible = true;
    int HorizSize = 4; // half-width in pixels
    int VertSize = 4;  // half-height in pixels
    TPointerStyle Style = TPointerStyle::Circle;
};

class TChartSeries : public QObject
{
    Q_OBJECT
  public:
    // Called per drawn point; may change Pointer() sizes before the point is drawn.
    using PointerStyleHook = std::function<TPointerStyle(TChartSeries *, int index)>;
    // Called per drawn mark with the default text; an empty result draws no mark.
    using MarkTextHook = std::function<QString(TChartSeries *, int index, const QString &text)>;

    ~TChartSeries() override;

    TChart *Chart() const { return mChart; }
    QString Title() const { return mTitle; }
    void SetTitle(const QString &t);
    QColor Color() const { return mColor; }
    void SetColor(const QColor &c);
    bool Active() const { return mActive; }
    void SetActive(bool on);
    int Transparency() const { return mTransparency; } // percent, 100 = invisible
    void SetTransparency(int percent);
    bool ShowInLegend() const { return mShowInLegend; }
    void SetShowInLegend(bool on);

    // Points.
    int Count() const;
    int Add(double x, double y, const QString &label = QString(), const QColor &color = QColor());
    void Clear();
    void Delete(int index);
    double XValue(int i) const;
    double YValue(int i) const;
    void SetXValue(int i, double v);
    void SetYValue(int i, double v);
    const QVector<double> &XValues() const;
    const QVector<double> &YValues() const;
    QString XLabel(int i) const;
    void SetXLabel(int i, const QString &label);
    QColor ValueColor(int i) const; // the point's own colour, else the series colour
    void SetValueColor(int i, const QColor &c);
    void ReplaceData(QVector<double> x, QVector<double> y);
    bool XSorted() const; // x values ascending
    double MinXValue() const;
    double MaxXValue() const;
    double MinYValue() const;
    double MaxYValue() const;

    // Axes and pixels.
    TChartAxis *VertAxis() const { return mVertAxis; }
    void SetVertAxis(TChartAxis *axis);
    double CalcXPos(int i) const;
    double CalcYPos(int i) const;
    double CalcXPosValue(double x) const;
    double CalcYPosValue(double y) const;
    double XScreenToValue(double px) const;
    double YScreenToValue(double py) const;
    int FirstDisplayedIndex() const; // first point inside the bottom axis range, -1 if none
    int LastDisplayedIndex() const;  // last point inside the bottom axis range, -1 if none

    // Pointer and marks.
    TSeriesPointer &Pointer() { return mPointer; }
    const TSeriesPointer &Pointer() const { return mPointer; }
    void SetPointerVisible(bool on);
    void SetPointerSize(int horiz, int vert);
    bool MarksVisible() const { return mMarksVisible; }
    void SetMarksVisible(bool on);
    void SetOnGetPointerStyle(PointerStyleHook h) { mPointerHook = std::move(h); }
    void SetOnGetMarkText(MarkTextHook h) { mMarkHook = std::move(h); }
    QString MarkText(int i) const; // default text (label, else y value) through the hook
    TPointerStyle PointerStyleFor(int i);

    // Data source: the series shows copies of the source's points (x, y, label, colour) and
    // follows the source when points are added, removed or moved. Colours and labels set on
    // a series are its own: they reach no bound series and last until the source's points
    // change (a source recoloured on every draw must not recolour the series bound to it).
    void SetDataSource(TChartSeries *source);
    TChartSeries *DataSource() const { return mSource; }

    virtual QCPAbstractPlottable *Plottable() const = 0;
    void SyncPlottable(); // pushes changed points to the drawn plottable
    virtual void DrawPoints(QCPPainter *) {}
    // Before the series layer is drawn (on its painter): work the draw of the series will need may start
    // on other threads.
    virtual void StartDrawWork(QCPPainter *) {}
    virtual void DrawLegendIcon(QCPPainter *p, const QRectF &r) const;

  signals:
    void DataChanged();

  protected:
    TChartSeries(TChart *chart, const QString &name);
    void Changed();
    void Sync() const;
    virtual void UpdatePlottableData() = 0;
    virtual void UpdatePlottableLook() = 0;
    QColor WithTransparency(QColor c) const;
    // A point as drawn: its index and the rectangle of its pointer.
    struct TDrawnRect
    {
        int index;
        QRectF rect;
    };
    void DrawMarks(QCPPainter *p, const std::vector<TDrawnRect> &drawn);
    void AttachPlottable(QCPAbstractPlottable *p);

    TChart *mChart;
    QString mTitle;
    QColor mColor = QColor(255, 0, 0);
    bool mActive = true;
    int mTransparency = 0;
    bool mShowInLegend = true;
    TChartAxis *mVertAxis = nullptr;
    TSeriesPointer mPointer;
    bool mMarksVisible = false;
    PointerStyleHook mPointerHook;
    MarkTextHook mMarkHook;

    // Point storage; mutable because a bound series copies its source lazily on first read.
    mutable QVector<double> mX, mY;
    mutable QVector<QColor> mColors;  // empty, or one entry per point (invalid = series colour)
    mutable QVector<QString> mLabels; // empty, or one entry per point
    mutable bool mSorted = true;      // x values ascending
    mutable bool mSourceDirty = false;
    mutable bool mPlotDirty = true;
    mutable bool mRangeDirty = true;
    mutable quint64 mRevision = 0; // counts the changes of points and their colours
    mutable double mMinX = 0, mMaxX = 0, mMinY = 0, mMaxY = 0;
    QPointer<TChartSeries> mSource;
    QMetaObject::Connection mSourceConn;
    QPointer<QCPAbstractPlottable> mAttached;

  private:
    void ComputeRange() const;
};

// Line series over QCustomPlot's graph (adaptive sampling keeps a million points smooth).
class TLineSeries : public TChartSeries
{
    Q_OBJECT
  public:
    TLineSeries(TChart *chart, const QString &name);
    QCPAbstractPlottable *Plottable() const override;
    void StartDrawWork(QCPPainter *p) override;
    bool LineVisible() const { return mLineVisible; }
    void SetLineVisible(bool on);
    void SetPenWidth(int w);

  protected:
    void UpdatePlottableData() override;
    void UpdatePlottableLook() override;

  private:
    QCPGraph *mGraph;
    bool mLineVisible = true;
    int mPenWidth = 1;
};

// A series drawn by the series itself through a plottable of ours.
class TDrawnSeries : public TChartSeries
{
    Q_OBJECT
  public:
    QCPAbstractPlottable *Plottable() const override;

  protected:
    TDrawnSeries(TChart *chart, const QString &name);
    void UpdatePlottableData() override {}
    void UpdatePlottableLook() override {}

    TSeriesPlottable *mPlot;
};

// Point series: one shape per point in the point's colour, with the pointer-style hook asked
// per point and marks above the points.
class TPointSeries : public TDrawnSeries
{
    Q_OBJECT
  public:
    TPointSeries(TChart *chart, const QString &name);
    void DrawPoints(QCPPainter *p) override;
    int PointAt(const QPointF &pixel) const; // index of a drawn point under the pixel, or -1
    bool HandCursor() const { return mHandCursor; }
    void SetHandCursor(bool on) { mHandCursor = on; } // the mouse turns into a hand over points

  private:
    int StampIndex(TPointerStyle style, const QColor &c, int hw, int hh);

    // One point as drawn: the top left pixel of its stamp and the stamp.
    using DrawnPoint = TPlacedPicture;

    std::vector<TDrawnRect> mDrawnRects; // the points of the last draw, by ascending index
    QHash<quint64, int> mStampOf; // stamp index per style, colour and size
    QVector<QPixmap> mStamps;     // one drawn pointer per style, colour and size
    QVector<QImage> mStampImages; // the same, for drawing off the window's thread
    int mStampGeneration = 0;     // counts the times the stamps were thrown away
    std::vector<DrawnPoint> mDrawList;
    // What the list was made from: while the points, their colours, the axes, the series' looks and
    // each point's pointer stay the same, the list stays too.
    struct ListSource
    {
        quint64 revision = ~quint64(0);
        TChartAxis::TPixelMap x, y;
        int first = -1, last = -1;
        QRgb colour = 0;
        int transparency = -1;
        int stampGeneration = -1;
    };
    ListSource mListSource;
    std::vector<quint32> mPointLooks; // per point from first to last: its pointer style and size
    QByteArray mMemoKey;              // the list as the memo's key
    TDrawMemo mMemo;
    bool mHandCursor = false;
};

// Bar series: one bar per point from zero to y; bar width in percent of the point spacing.
class TBarSeries : public TDrawnSeries
{
    Q_OBJECT
  public:
    TBarSeries(TChart *chart, const QString &name);
    void DrawPoints(QCPPainter *p) override;
    int BarWidthPercent() const { return mBarWidthPercent; }
    void SetBarWidthPercent(int p) { mBarWidthPercent = p; }
    QRectF BarRect(int i) const; // pixel rectangle of bar i as drawn

  private:
    int mBarWidthPercent = 70;
};
