#pragma once
// Components of the main window, gathered per area. Each area's Setup creates its components (each
// with objectName() = its member name) and places them; TQelMainForm inherits the areas, so every
// component is a public member of the form under its own name.
#include "app/form/DockContent.h"

#include <QImage>
#include <QList>
#include <QObject>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QProgressBar;
class QStackedWidget;
class QWidget;
class TBackstageTab;
class TBackstageView;
class TBarManager;
class TDockingManager;
class TDockPanel;
class TOpenDialog;
class TRibbon;
class TRibbonButton;
class TRibbonGroup;
class TRibbonSpinEdit;
class TRibbonTab;
class TTaskbarProgress;
class TWelcomePicture;

// A picture as a picture control holds it: the image and the format it came in ("png", "jpg", ...).
struct TPicture
{
    QImage Image;
    QByteArray Format = "png";
};

// A numbered collection of pictures that report pages draw from.
class TImageCollection : public QObject
{
    Q_OBJECT
  public:
    using QObject::QObject;
    QList<TPicture> Items;
};

// The ribbon: the "Home" tab with its groups, the actions its buttons show, contexts 0 and 1.
struct TMainRibbonUi
{
    TRibbon *dxRibbon1 = nullptr;
    TBarManager *dxBarManager1 = nullptr;
    TRibbonTab *dxRibbon1TabHome = nullptr;

    TRibbonGroup *btngrpFile = nullptr;
    TRibbonGroup *btngrpView = nullptr;
    TRibbonGroup *btngrpNavigator = nullptr;
    TRibbonGroup *btngrpLayout = nullptr;
    TRibbonGroup *btngrpShock = nullptr;
    TRibbonGroup *btngrpFilter = nullptr;
    TRibbonGroup *btngrpAlarm = nullptr;
    TRibbonGroup *btngrpFiltering = nullptr;
    TRibbonGroup *btngrpHelp = nullptr;

    QAction *actFileOpen = nullptr;
    QAction *actFileClose = nullptr;
    QAction *actSetViewOverview = nullptr;
    QAction *actSetViewShock = nullptr;
    QAction *actSetViewReport = nullptr;
    QAction *actNavEnable = nullptr;
    QAction *actNavShocksEnable = nullptr;
    QAction *actNavSensorsEnable = nullptr;
    QAction *actNavBatteryEnable = nullptr;

    TRibbonButton *dxBarOpenNewFile = nullptr;
    TRibbonButton *barbtnlrgOpenDemoFile = nullptr;
    TRibbonButton *barbtnlrgPrintOnly = nullptr;
    TRibbonButton *barbtnlrgPrint = nullptr;
    TRibbonButton *barbtnlrgExportOnly = nullptr;
    TRibbonButton *barbtnlrgExport = nullptr;
    TRibbonButton *dxBarOverview = nullptr;
    TRibbonButton *dxBarLargeShockView = nullptr;
    TRibbonButton *dxBarReport = nullptr;
    TRibbonButton *barsubNavView = nullptr; // the "View" sub-menu of the dock-panel toggles
    TRibbonButton *dxBarLoadDefaultLayout = nullptr;
    TRibbonButton *dxBarSaveUserLayout = nullptr;
    TRibbonButton *dxBarLoadUserLayout = nullptr;
    TRibbonButton *bbtnLHelpVideos = nullptr;
    TRibbonButton *bbtnLUserManuals = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmAccMin = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmAccMax = nullptr;

    void SetupRibbon(QMainWindow *form);
};

// The backstage view with its five tabs and the option controls that loading reads.
struct TMainBackstageUi
{
    TBackstageView *dxRibbonBackstageView1 = nullptr;
    TBackstageTab *dxRibbonBackstageViewTabSheet1 = nullptr; // "Files"
    TBackstageTab *dxRibbonBackstageViewTabSheet2 = nullptr; // "Options"
    TBackstageTab *dxRibbonBackstageViewTabSheet4 = nullptr; // "About Quiverdeck"
    TBackstageTab *dxRibbonBackstageViewTabSheet3 = nullptr; // "Help"
    TBackstageTab *dxRibbonBackstageViewTabSheet5 = nullptr; // "User manuals"

    QComboBox *cmbSettingsDefFileFilter = nullptr;
    QCheckBox *chboxShockChartPointAbsorption = nullptr;
    QCheckBox *chboxLoadAccAlarmFromFile = nullptr;
    QLineEdit *tedA1Name = nullptr;
    QLineEdit *tedA2Name = nullptr;
    QLineEdit *tedA3Name = nullptr;
    QLineEdit *tedA4Name = nullptr;
    QLabel *cxImageCompanyLogo = nullptr;
    QLabel *cxImage2 = nullptr;
    TImageCollection *cxImageCollection1 = nullptr;

    void SetupBackstage(QMainWindow *form);
};

// The client area: welcome panel, loading panel and the main panel with its three views, the four dock
// panels.
struct TMainPanelsUi
{
    QWidget *WellcomePanel = nullptr;
    TWelcomePicture *Image1 = nullptr; // the start screen's picture
    QWidget *pnlLoading = nullptr;
    QLabel *PnlLoadingMsg = nullptr;
    QProgressBar *cxProgressBar1 = nullptr;
    QStackedWidget *MainPanel = nullptr;
    QWidget *MainOverviewPanel = nullptr;
    QWidget *MainShockPanel = nullptr;
    QWidget *ReportPanel = nullptr; // the report pages are built into it (uMainReportUi.h)

    TDockingManager *dxDockingManager1 = nullptr;
    TDockPanel *dxDockPanelNavigator = nullptr;         // "Overview"
    TDockPanel *dxDockPanelMissionDetails = nullptr;    // "Shocks"
    TDockPanel *dxDockPanelSensorGridTemp = nullptr;    // "Sensors"
    TDockPanel *dxDockPanelSensorGridBattery = nullptr; // "Battery"
    // The contents of the three table panels, which the grid, selection and export areas fill.
    TDockContent ShocksDock;
    TDockContent SensorsDock;
    TDockContent BatteryDock;

    TOpenDialog *OpenDialog1 = nullptr;
    TTaskbarProgress *dxTaskbarProgress1 = nullptr;

    void SetupPanels(QMainWindow *form);
    // The panel of the client area that is in front: WellcomePanel or MainPanel.
    QWidget *FrontClientPanel() const;
    void BringToFront(QWidget *panel);
};
