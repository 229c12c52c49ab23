#pragma once
// Components of the selected event in the Shock view: the selected-event chart's extra series and
// tools, the spectrum chart under it, the value table of whichever chart is in front, the FFT objects,
// the spectrum and high-pass switches with their combos, the curve actions the two charts obey, and
// the panels whose resizing the view handles.
#include "platform/fft/TFastFourier.h"

#include <QList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMainWindow;
class QSplitter;
class QStackedLayout;
class QToolButton;
class QWidget;
class TBarSeries;
class TChart;
class TChartGrid;
class TCursorTool;
class TLineSeries;
class TNearestTool;

struct TMainSelectedEventUi
{
    // The panels of the Shock view: the events chart's (upper) and the selected-event chart's (lower).
    QWidget *EventsPanel = nullptr;
    QStackedLayout *EventsPanelCharts = nullptr; // Chart2 and chartSpecAnalysis, one in front

    // The selected-event chart's time column series, its empty right-axis series and its tools.
    TLineSeries *Series18 = nullptr;
    TLineSeries *Series8 = nullptr;
    TCursorTool *Chart2ToolValueCursor = nullptr;
    TNearestTool *ChartTool4 = nullptr;
    TNearestTool *ChartTool5 = nullptr;
    TNearestTool *ChartTool6 = nullptr;
    TNearestTool *ChartTool20 = nullptr;

    // The spectrum chart.
    TChart *chartSpecAnalysis = nullptr;
    TBarSeries *barSerSpecAnX = nullptr;
    TBarSeries *barSerSpecAnY = nullptr;
    TBarSeries *barSerSpecAnZ = nullptr;
    TBarSeries *barSerSpecAnTotal = nullptr;
    TLineSeries *lnSerSpecAnHZ = nullptr;
    TLineSeries *LineSeries6 = nullptr;
    TCursorTool *SpecAnalysisToolValueCursor = nullptr;

    // The value table of the chart in front.
    TChartGrid *ChartGrid2 = nullptr;

    // High-pass filtering of X, Y, Z and the spectra of X, Y, Z and the magnitude.
    TFastFourier FastFourierX, FastFourierY, FastFourierZ;
    TFastFourier SpecFastFourierX, SpecFastFourierY, SpecFastFourierZ, SpecFastFourierTotal;

    // Spectrum and high-pass switches and the spectrum combos.
    QWidget *pnlSpecAnalysisTools = nullptr;
    QLabel *lblSpecAnalysis = nullptr;
    QCheckBox *swtSpecAnalysis = nullptr;
    QLabel *lblHPFilter = nullptr;
    QCheckBox *swtHPFilter = nullptr;
    QLabel *lblSpecType = nullptr;
    QComboBox *cmbSpecType = nullptr;
    QLabel *lblWghWindow = nullptr;
    QComboBox *cmbWghWindow = nullptr;

    // The curve actions of the Shock view as the two charts read them.

    // The number format of times and frequencies (backstage "Options").
    QComboBox *cmbSettingsTimeDec = nullptr;

    struct Places
    {
        QSplitter *shockSplitter;
        TChart *eventsChart;
        TChart *selectedChart;
        QWidget *selectedChartPanel;
        QWidget *oldValueTable;
        QList<TLineSeries *> curves; // X, Y, Z, Total
        QWidget *decimalsGroup;
        QComboBox *decimalsTemplate;
    };
    void SetupSelectedEvent(QMainWindow *form, const Places &places);
    // The chart in front in the selected-event panel: Chart2 or chartSpecAnalysis.
    TChart *FrontShockChart() const;
    void BringShockChartToFront(TChart *chart);
};
