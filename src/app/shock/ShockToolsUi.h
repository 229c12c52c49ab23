#pragma once
// Components of the Shock view's controls: the check actions that show or hide curves, markers,
// cursors and panels and lock the acceleration axes; the tool buttons beside the selected-event chart
// and the events chart with their radial menus; the colour galleries of the four curves; the settings
// box that asks before a sync with the navigator.
class QAction;
class QCheckBox;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;
class TColorGallery;
class TRibbonButton;
class TRibbonGroup;

struct TMainShockToolsUi
{
    QAction *actShockShowX = nullptr;
    QAction *actShockShowY = nullptr;
    QAction *actShockShowZ = nullptr;
    QAction *actShockShowTotal = nullptr;
    QAction *actShockShowPoints = nullptr;
    QAction *actShockShowNearest = nullptr;
    QAction *actShockIndicatorMouseLock = nullptr;
    QAction *actShockGAxisLock = nullptr;
    QAction *actShockEventsGAxisLock = nullptr;
    QAction *actShockShowTable = nullptr;

    // Ribbon group "Shock": "Events" and "Table".
    TRibbonButton *dxBarShockShowEvents = nullptr;
    TRibbonButton *dxBarShockShowTable = nullptr;

    // The events chart's panel, the value table's panel and its splitter.
    QWidget *SelectedEventPanel = nullptr;
    QWidget *ShockListPanel = nullptr;
    QWidget *Splitter3 = nullptr;

    // Beside the selected-event chart.
    QWidget *SelectedEventZoomToolsPanel = nullptr;
    QToolButton *btnToolsShockZoomReset = nullptr;
    QToolButton *btnToolsShockZoomBack = nullptr;
    QToolButton *btnToolsShockPrevEvent = nullptr;
    QToolButton *btnToolsShockNextEvent = nullptr;
    QToolButton *btnToolsShockTools = nullptr;            // "Chart Tools"
    QToolButton *btnToolsShockSeriesVisibility = nullptr; // "Series Visibility"
    QToolButton *btnToolsShockColors = nullptr;           // "Assign Colors"
    QToolButton *cxButtonSelectedShockCopyChart = nullptr;

    // Beside the events chart.
    QToolButton *cxButtonEventsZoomReset = nullptr;
    QToolButton *cxButtonEventsZoomBack = nullptr;
    QToolButton *btnToolsShockSyncWNav = nullptr;  // "Sync with Navigator"
    QToolButton *btnToolsShockIndicator = nullptr; // "Shock Events Tools"

    // Radial menus and their buttons.
    QMenu *radmnuShockTools = nullptr;
    QAction *barbtnShockToolsNearest = nullptr;
    QAction *barbtnShockToolsPoints = nullptr;
    QAction *barbtnShockToolsIndicator = nullptr;
    QAction *barbtnShockToolsIndicatorLock = nullptr;
    QAction *barbtnShockToolsGAxisLock = nullptr;
    QMenu *radmnuShockVisibility = nullptr;
    QMenu *radmnuShockColors = nullptr;
    QAction *barbtnShockColorTotal = nullptr;
    QAction *barbtnShockColorX = nullptr;
    QAction *barbtnShockColorY = nullptr;
    QAction *barbtnShockColorZ = nullptr;
    QMenu *radmnuShockEventsTools = nullptr;
    QAction *barbtnShockEventsToolsIndicator = nullptr;
    QAction *barbtnShockEventsGAxisLock = nullptr;

    TColorGallery *clrgalShockX = nullptr;
    TColorGallery *clrgalShockY = nullptr;
    TColorGallery *clrgalShockZ = nullptr;
    TColorGallery *clrgalShockTotal = nullptr;

    struct Places
    {
        QWidget *shockSplitter;  // holds the events chart and the selected-event panel
        QWidget *selectedPanel;  // the selected-event chart and its value table in a row
        QWidget *eventsChart;    // Chart1
        QWidget *valueTable;     // the selected-event chart's value table
        QWidget *eventsToolsRow; // the events chart's row of tool buttons
        TRibbonGroup *shockGroup;
        QAction *showEventsAction; // actShockShowEvents
        QAction *chartIndicator;   // actShockToolsIndicator
        QAction *eventsIndicator;  // actShockEventsToolsIndicator
        QWidget *optionsPage;
    };
    void SetupShockTools(QMainWindow *form, const Places &places);
};
