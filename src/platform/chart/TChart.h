// The chart widget: QCustomPlot with a time or value bottom axis, vertical axes that can
// cover part of the plot height, series, tools, draw hooks, zoom with a history, and
// rendering into a bitmap.
#pragma once

#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartSeries.h"
#include "platform/chart/TChartTools.h"

#include <QImage>
#include <QList>
#include <QMargins>
#include <qcustomplot.h>

#include <functional>
#include <memory>

class QRubberBand;
class QCPTextElement;
class TChartHookLayerable;

class TChart : public QCustomPlot
{
    Q_OBJECT
  public:
    using DrawHook = std::function<void(TChart *)>;
    enum class ZoomDirection { Horizontal, Vertical, Both };

    explicit TChart(const QString &name, QWidget *parent = nullptr);
    ~TChart() override;

    // Axes.
    TChartAxis *BottomAxis() const { return mBottom; }
    TChartAxis *LeftAxis() const { return mLeft; }
    TChartAxis *RightAxis() const { return mRight; }
    TChartAxis *AddCustomAxis(bool otherSide = false);
    const QList<TChartAxis *> &CustomAxes() const { return mCustom; }
    QList<TChartAxis *> AllAxes() const;
    QCPAxisRect *MainRect() const { return mMainRect; }

    // Series and tools, in creation order; the chart owns them.
    template <class S> S *AddSeries(const QString &name)
    {
        auto *s = new S(this, name);
        RegisterSeries(s);
        return s;
    }
    template <class T> T *AddTool(const QString &name)
    {
        auto *t = new T(this, name);
        mTools.append(t);
        return t;
    }
    const QList<TChartSeries *> &SeriesList() const { return mSeries; }
    // Moves a series of this chart to another place in the list (value tables follow the list).
    void SetSeriesIndex(TChartSeries *series, int index);
    const QList<TChartTool *> &Tools() const { return mTools; }

    // Looks.
    void SetTitle(const QString &text);
    QString TitleText() const;
    void SetTitleVisible(bool on);
    void SetTitleFont(const QFont &f);
    void SetTitleColor(const QColor &c);
    bool TitleVisible() const;
    // Blank space around the chart in pixels; the plot area lies inside it, further in by the
    // room the axes at the plot edges need for their ticks, labels and titles (axes set some
    // pixels outside the plot area must fit into the margins).
    QMargins Margins() const { return mMargins; }
    void SetMargins(const QMargins &m) { mMargins = m; }
    void SetLegendVisible(bool on);
    bool LegendVisible() const;

    // Geometry (valid after a draw): the whole chart and the plot area between the axes.
    QRect ChartBounds() const { return viewport(); } // the bitmap's rectangle while rendering
    QRect ChartRect() const;

    // Drawing. Repaint draws at once; Refresh queues a draw.
    void Repaint();
    void Refresh();
    void PrepareDraw(); // data to plottables, automatic axis ranges, before-draw-chart hook
    QImage RenderToImage(int width, int height);
    QImage RenderToImage() { return RenderToImage(width(), height()); }
    // The chart at its size as a JPEG (JFIF) file, whatever the name's extension; false and the
    // writer's message in error when the file cannot be written.
    bool SaveToJpeg(const QString &fileName, QString *error = nullptr, int quality = 90);
    void CopyToClipboard();
    // The painter of the current draw, valid inside the draw hooks.
    QCPPainter *Canvas() const { return mCanvas; }

    void SetOnBeforeDrawChart(DrawHook h) { mBeforeDrawChart = std::move(h); }
    void SetOnBeforeDrawSeries(DrawHook h) { mBeforeDrawSeries = std::move(h); }
    void SetOnAfterDraw(DrawHook h) { mAfterDraw = std::move(h); }

    // Zoom and panning by mouse.
    bool AllowZoom() const { return mAllowZoom; }
    void SetAllowZoom(bool on) { mAllowZoom = on; }
    ZoomDirection ZoomDir() const { return mZoomDir; }
    void SetZoomDirection(ZoomDirection d) { mZoomDir = d; }
    bool ZoomHistory() const { return mZoomHistory; }
    void SetZoomHistory(bool on) { mZoomHistory = on; }
    bool AllowPanning() const { return mAllowPan; }
    void SetAllowPanning(bool on) { mAllowPan = on; }
    ZoomDirection PanningDirection() const { return mPanDir; }
    void SetPanningDirection(ZoomDirection d) { mPanDir = d; }
    void ZoomRect(const QRect &pixels); // zoom as if the user drew this rectangle
    void UndoZoom();                    // one step back with history on, else all the way
    bool IsZoomed() const { return !mZoomStack.isEmpty(); }
    int ZoomLevels() const { return mZoomStack.size(); }
    QRect LastZoomRect() const { return mLastZoomRect; }

  signals:
    void Zoomed(); // after a zoom to a rectangle
    void UndoZoomed();
    void ClickSeries(TChartSeries *series, int index, QMouseEvent *event);
    void ClickAxis(TChartAxis *axis, QMouseEvent *event);
    void MouseEntered();
    void MouseLeft();

  protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

  private:
    friend class TChartAxis;
    friend class TChartSeries;
    friend class TChartTool;
    void RegisterSeries(TChartSeries *s);
    void SyncViewport();
    void ApplyAutomaticRanges();
    void ApplyMargins();
    void DrawTools(QCPPainter *p, bool behind);
    TChartAxis *AxisAt(const QPointF &pos) const;
    struct AxisState
    {
        QPointer<TChartAxis> axis;
        double min, max;
        bool automatic;
    };
    QVector<AxisState> SaveAxes() const;
    void RestoreAxes(const QVector<AxisState> &s);

    QCPAxisRect *mMainRect;
    QMargins mMargins{10, 10, 20, 10};
    TChartAxis *mBottom;
    TChartAxis *mLeft;
    TChartAxis *mRight;
    QList<TChartAxis *> mCustom;
    QList<TChartSeries *> mSeries;
    QList<TChartTool *> mTools;
    QCPTextElement *mTitle;
    bool mTitleVisible = true;
    DrawHook mBeforeDrawChart, mBeforeDrawSeries, mAfterDraw;
    QCPPainter *mCanvas = nullptr;
    bool mPreparing = false;

    bool mAllowZoom = true;
    ZoomDirection mZoomDir = ZoomDirection::Both;
    bool mZoomHistory = false;
    bool mAllowPan = true;
    ZoomDirection mPanDir = ZoomDirection::Both;
    QVector<QVector<AxisState>> mZoomStack;
    QRect mLastZoomRect;

    enum class Drag { None, Zoom, Pan, Tool };
    Drag mDrag = Drag::None;
    QPoint mPressPos;
    QPointer<TChartTool> mToolGrab;
    QVector<AxisState> mPanStart;
    QRubberBand *mRubber = nullptr;
};
