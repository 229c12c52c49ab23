#pragma once
// The in-memory tables of the main window, the models that show them, and their grids: the two shock
// grids of the "Shocks" dock panel (one in front of the other), the sensors grid of "Sensors", the
// battery grid of "Battery". Also the "Order by" choice of the report's top-ten table.
class QComboBox;
class QMainWindow;
class QPushButton;
class QStackedWidget;
class QTableView;
class QWidget;
class TClientDataSet;
class TClientDataSetModel;
struct TDockContent;
class TGridColumnsModel;

struct TMainGridsUi
{
    TClientDataSet *CLDS = nullptr;                   // shock events, shown filtered
    TClientDataSet *ClientDataSet1 = nullptr;         // the ten most important events
    TClientDataSet *ClientDataSet2 = nullptr;         // event cards
    TClientDataSet *ClientDataSet4 = nullptr;         // all shock events
    TClientDataSet *cldsSensorsGridTemp = nullptr;    // environmental samples
    TClientDataSet *cldsSensorsGridBattery = nullptr; // battery samples

    TClientDataSetModel *DataSource1 = nullptr; // CLDS
    TClientDataSetModel *DataSource2 = nullptr; // ClientDataSet1
    TClientDataSetModel *DataSource3 = nullptr; // ClientDataSet2
    TClientDataSetModel *DataSource4 = nullptr; // ClientDataSet4
    TClientDataSetModel *dtsrcSensorsGridTemp = nullptr;
    TClientDataSetModel *dtsrcSensorsGridBattery = nullptr;

    QStackedWidget *pnlShockGrids = nullptr; // DBGrid1 and dbgFilteredShocks, one in front
    QTableView *DBGrid1 = nullptr;
    QTableView *dbgFilteredShocks = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid8 = nullptr;
    // Below the sensors and battery grids: "Prev. Readings" / "Next Readings", "Prev. Reading" /
    // "Next Reading".
    QPushButton *btnSensorTablePrev = nullptr;
    QPushButton *btnSensorTableNext = nullptr;
    QPushButton *btnBatteryTablePrev = nullptr;
    QPushButton *btnBatteryTableNext = nullptr;

    // The columns of the report's top-ten view over ClientDataSet1 (built at each load).
    TGridColumnsModel *TopTenColumns = nullptr;

    // Backstage "Options": the index that orders the top-ten table.
    QComboBox *cmbOrderMostImporantBy = nullptr;

    // Creates the tables and models, puts the grids into the three dock panels and the combo into
    // the options page (a widget with a vertical layout that ends in a stretch).
    void SetupTables(QMainWindow *Form, TDockContent &ShocksPanel, TDockContent &SensorsPanel,
                     TDockContent &BatteryPanel, QWidget *OptionsPage);
    // Shows the top-ten columns in the report's top-ten view.
    void AttachTopTenView(QTableView *View);
};
