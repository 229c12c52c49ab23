// Chart tools: colour bands, colour lines, value cursors and nearest-point markers. A tool is
// drawn by its chart (behind or in front of the series) and may take mouse input first.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QString>

class QCPPainter;
class QMouseEvent;
class TChart;
class TChartAxis;
class TChartSeries;

class TChartTool : public QObject
{
    Q_OBJECT
  public:
    ~TChartTool() override;
    TChart *Chart() const { return mChart; }
    bool Active() const { return mActive; }
    void SetActive(bool on);
    virtual bool DrawBehind() const { return false; }
    virtual void Draw(QCPPainter *p) = 0;
    // Mouse input in widget pixels; true when the tool took the event.
    virtual bool MousePress(QMouseEvent *) { return false; }
    virtual bool MouseMove(QMouseEvent *) { return false; }
    virtual bool MouseRelease(QMouseEvent *) { return false; }
    virtual Qt::CursorShape HoverCursor(const QPointF &) const { return Qt::ArrowCursor; }

  protected:
    TChartTool(TChart *chart, const QString &name);
    TChart *mChart;
    bool mActive = true;
};

// A band across the plot between two values of an axis (the bottom axis unless told).
class TColorBandTool : public TChartTool
{
    Q_OBJECT
  public:
    TColorBandTool(TChart *chart, const QString &name);
    TChartAxis *Axis() const;
    void SetAxis(TChartAxis *a) { mAxis = a; }
    double StartValue() const { return mStart; }
    double EndValue() const { return mEnd; }
    void SetStartValue(double v) { mStart = v; }
    void SetEndValue(double v) { mEnd = v; }
    QColor Color() const { return mColor; }
    void SetColor(const QColor &c) { mColor = c; }
    int Transparency() const { return mTransparency; }
    void SetTransparency(int percent) { mTransparency = percent; }
    void SetBrushStyle(Qt::BrushStyle s) { mBrushStyle = s; }
    QPen EdgePen() const { return mEdgePen; }
    void SetEdgePen(const QPen &p) { mEdgePen = p; }
    bool AllowDrag() const { return mAllowDrag; }
    void SetAllowDrag(bool on) { mAllowDrag = on; }
    bool ResizeStart() const { return mResizeStart; }
    bool ResizeEnd() const { return mResizeEnd; }
    void SetResizeStart(bool on) { mResizeStart = on; }
    void SetResizeEnd(bool on) { mResizeEnd = on; }
    bool EdgeAnnotations() const { return mAnnotations; }
    void SetEdgeAnnotations(bool on) { mAnnotations = on; }
    void SetDrawBehind(bool on) { mBehind = on; }
    bool DrawBehind() const override { return mBehind; }

    // Raise the events from code with the given sender (the tool is the sender of user moves).
    void DoDragging(QObject *sender) { emit Dragging(sender); }
    void DoResizing(QObject *sender) { emit Resizing(sender); }
    void DoResized(QObject *sender) { emit Resized(sender); }

    QRectF BandRect() const; // pixels
    void Draw(QCPPainter *p) override;
    bool MousePress(QMouseEvent *e) override;
    bool MouseMove(QMouseEvent *e) override;
    bool MouseRelease(QMouseEvent *e) override;
    Qt::CursorShape HoverCursor(const QPointF &pos) const override;

  signals:
    void Dragging(QObject *sender); // the body is being dragged
    void Resizing(QObject *sender); // an edge is being moved
    void Resized(QObject *sender);  // an edge was let go

  private:
    enum class Hit { None, Start, End, Body };
    Hit HitTest(const QPointF &pos) const;
    double PosAlong(const QPointF &pos) const;

    QPointer<TChartAxis> mAxis;
    double mStart = 0, mEnd = 0;
    QColor mColor = QColor(192, 192, 192);
    int mTransparency = 0;
    Qt::BrushStyle mBrushStyle = Qt::SolidPattern;
    QPen mEdgePen = QPen(Qt::black, 1);
    bool mAllowDrag = false, mResizeStart = false, mResizeEnd = false;
    bool mAnnotations = false, mBehind = true;
    Hit mGrab = Hit::None;
    double mGrabValue = 0, mGrabStart = 0, mGrabEnd = 0;
};

// A line across the plot at a value of an axis: vertical for the bottom axis, horizontal for
// a vertical axis, with an optional label at its right end.
class TColorLineTool : public TChartTool
{
    Q_OBJECT
  public:
    TColorLineTool(TChart *chart, const QString &name);
    TChartAxis *Axis() const;
    void SetAxis(TChartAxis *a) { mAxis = a; }
    double Value() const { return mValue; }
    void SetValue(double v) { mValue = v; }
    QPen Pen() const { return mPen; }
    void SetPen(const QPen &p) { mPen = p; }
    QString LabelText() const { return mLabel; }
    void SetLabelText(const QString &t) { mLabel = t; }
    QColor LabelColor() const { return mLabelColor; }
    void SetLabelColor(const QColor &c) { mLabelColor = c; }
    void SetLabelFont(const QFont &f) { mLabelFont = f; }
    void Draw(QCPPainter *p) override;

  private:
    QPointer<TChartAxis> mAxis;
    double mValue = 0;
    QPen mPen = QPen(Qt::red, 1);
    QString mLabel;
    QColor mLabelColor = Qt::red;
    QFont mLabelFont;
};

// A value cursor: a vertical line (or a scope mark at x, y) with an annotation of its x on the
// bottom axis; it may follow the mouse.
class TCursorTool : public TChartTool
{
    Q_OBJECT
  public:
    enum class Style { Vertical, Scope };
    TCursorTool(TChart *chart, const QString &name);
    Style CursorStyle() const { return mStyle; }
    void SetStyle(Style s) { mStyle = s; }
    double XValue() const { return mX; }
    double YValue() const { return mY; }
    void SetXValue(double x);
    void SetYValue(double y) { mY = y; }
    void SetVertAxis(TChartAxis *a) { mVertAxis = a; }
    QPen Pen() const { return mPen; }
    void SetPen(const QPen &p) { mPen = p; }
    bool FollowMouse() const { return mFollow; }
    void SetFollowMouse(bool on) { mFollow = on; }
    bool AxisAnnotationActive() const { return mAnnotation; }
    void SetAxisAnnotationActive(bool on) { mAnnotation = on; }
    void Draw(QCPPainter *p) override;
    bool MouseMove(QMouseEvent *e) override;

  signals:
    void Change(double x);

  private:
    Style mStyle = Style::Vertical;
    double mX = 0, mY = 0;
    QPointer<TChartAxis> mVertAxis;
    QPen mPen = QPen(Qt::black, 1);
    bool mFollow = false;
    bool mAnnotation = false;
};

// Marks the point of a series nearest the mouse.
class TNearestTool : public TChartTool
{
    Q_OBJECT
  public:
    TNearestTool(TChart *chart, const QString &name);
    TChartSeries *Series() const { return mSeries; }
    void SetSeries(TChartSeries *s) { mSeries = s; }
    int Point() const { return mPoint; }
    int Size() const { return mSize; }
    void SetSize(int s) { mSize = s; }
    QPen Pen() const { return mPen; }
    void SetPen(const QPen &p) { mPen = p; }
    QPen LinePen() const { return mLinePen; }
    void SetLinePen(const QPen &p) { mLinePen = p; }
    // Index of the displayed point of series nearest to a pixel, or -1.
    static int GetNearestPoint(const TChartSeries *series, const QPointF &pixel);
    void Draw(QCPPainter *p) override;
    bool MouseMove(QMouseEvent *e) override;

  signals:
    void Change(int index);

  private:
    QPointer<TChartSeries> mSeries;
    int mPoint = -1;
    QPointF mMouse;
    int mSize = 8;
    QPen mPen = QPen(Qt::white, 1, Qt::DotLine);
    QPen mLinePen = QPen(Qt::white, 1, Qt::DotLine);
};
