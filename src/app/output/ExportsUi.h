#pragma once
// Components of the main window's exports: the output entries of the charts' copy-chart menus, the
// "Export Table" buttons of the three table panels with their menus, and the selected-event export
// action.
class QAction;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;
struct TDockContent;
class QStackedWidget;
class QTableView;

struct TMainExportsUi
{
    // Events chart menu (radmnuEventsCopyChart): image entries and the CSV and XLSX sub-menus.
    QAction *barbtnEventsCopyChartToClipboard = nullptr;
    QAction *barbtnEventsSaveChartasJPG = nullptr;
    QMenu *barbtnEventsCSVSubItem = nullptr; // "Export CSV"
    QAction *barbtnEventsCSVCalibrationVisible = nullptr;
    QAction *barbtnEventsCSVCalibration = nullptr;
    QAction *barbtnEventsCSVAllShocks = nullptr;
    QAction *barbtnEventsCSVVisibleShocks = nullptr;
    QMenu *barbtnEventsExcelSubItem = nullptr; // "Export XLSX"
    QAction *barbtnEventsXLSXVisibileShocks = nullptr;
    QAction *barbtnEventsXLSXAllShocks = nullptr;

    // Selected-event chart menu.
    QMenu *radmnuSelectedShockCopyChart = nullptr;
    QAction *barbtnShockPrintChartImage = nullptr; // "Print Chart"
    QAction *barbtnShockCopyChartToClipboard = nullptr;
    QAction *barbtnShockSaveChartAsImage = nullptr;
    QAction *actExportShockToCSV = nullptr;
    QAction *barbtnShockSaveChartAsCSV = nullptr;
    QAction *barbtnShockSaveChartAsXLSX = nullptr;

    // Sensors chart menu; its first entry "Sensors Chart" is the print entry of the ribbon's "Print".
    QMenu *radmnuSensorsCopyChart = nullptr;
    QAction *barbtnSensorsSaveAsJPG = nullptr;
    QAction *barbtnSensorsCopyChartToClipboard = nullptr;
    QAction *barbtnSensorsExportToXLSX = nullptr;

    // Table panels: "Export Table" buttons, their actions and menus.
    QToolButton *cxButton1 = nullptr;
    QToolButton *cxButton2 = nullptr;
    QToolButton *cxButton7 = nullptr;
    QToolButton *cxButton8 = nullptr;
    QAction *actExportShockGridToCSV = nullptr;
    QAction *actExportFilteredShockGridToCSV = nullptr;
    QAction *actExportSensorsGridToCSV = nullptr;
    QAction *actExportBatteryGridToCSV = nullptr;
    QMenu *radmnuTablesExportShock = nullptr;
    QMenu *radmnuTablesExportSensors = nullptr;
    QMenu *radmnuTablesExportBattery = nullptr;
    QAction *barbtnTablesExportCSV = nullptr;
    QAction *barbtnTablesExportXLSX = nullptr;
    QAction *barbtnTablesExportCSVSensors = nullptr;
    QAction *barbtnTablesExportXLSXSensors = nullptr;
    QAction *barbtnTablesExportCSVBattery = nullptr;
    QAction *barbtnTablesExportXLSXBattery = nullptr;

    // The context menus of the four grids, each with the single entry "Export to CSV".
    QMenu *pmnuDBGrid1 = nullptr;
    QMenu *pmnudbgFilteredShocks = nullptr;
    QMenu *pmnuDBGrid2 = nullptr;
    QMenu *pmnuDBGrid8 = nullptr;
    QAction *pmnuDBGrid1ExportCSV = nullptr;
    QAction *pmnudbgFilteredShocksExportCSV = nullptr;
    QAction *pmnuDBGrid2ExportCSV = nullptr;
    QAction *pmnuDBGrid8ExportCSV = nullptr;

    struct Places
    {
        QMenu *eventsChartMenu;     // radmnuEventsCopyChart, filled here
        QStackedWidget *shockGrids; // the two shock grids, one in front
        TDockContent *shocksPanel; // contents of the three table panels
        TDockContent *sensorsPanel;
        TDockContent *batteryPanel;
        QAction *sensorsChartPrint; // "Sensors Chart" of the ribbon's "Print"
        // The grids that get a context menu: DBGrid1, dbgFilteredShocks, DBGrid2, DBGrid8.
        QTableView *shocksGrid, *filteredShocksGrid, *sensorsGrid, *batteryGrid;
    };
    void SetupExports(QMainWindow *form, const Places &places);
};
