#pragma once
// Components of the navigator's controls: the interval actions and their radial menu, the step,
// jump, whole/previous and sync commands with their buttons on the navigator, the sensors chart and
// the events chart, the events chart's copy-chart menu, and the charts' repaint timer.
class QAction;
class QMainWindow;
class QMenu;
class QTimer;
class QToolButton;
class QWidget;
class TRibbonButton;
class TRibbonGroup;

struct TMainNavigatorUi
{
    // "Minute" ... "All", reached through the radial menu radmnuNavigatorInterval.
    QAction *actNavSetIntMin = nullptr;
    QAction *actNavSetIntHour = nullptr;
    QAction *actNavSetIntDay = nullptr;
    QAction *actNavSetIntWeek = nullptr;
    QAction *actNavSetIntMonth = nullptr;
    QAction *actNavSetIntYear = nullptr;
    QAction *actNavSetIntAll = nullptr;
    QMenu *radmnuNavigatorInterval = nullptr;

    QAction *actNavFwd = nullptr; // "Step Fwd"
    QAction *actNavRwd = nullptr; // "Step Bwd"
    QAction *ActNavSyncView = nullptr;
    QAction *ActNavSyncGrid = nullptr;
    QAction *actNavEventCards = nullptr;
    QAction *actShockShowEvents = nullptr; // "Events": the events chart is shown

    // The six "Select Interval" buttons.
    QToolButton *btnToolsNavigatorInterval = nullptr;
    QToolButton *cxButtonSensorsInterval = nullptr;
    QToolButton *cxButtonEventsInterval = nullptr;
    QToolButton *cxButton4 = nullptr;
    QToolButton *cxButton5 = nullptr;
    QToolButton *cxButton6 = nullptr;

    // Navigator.
    QToolButton *btnToolsNavigatorRwd = nullptr;
    QToolButton *btnToolsNavigatorFwd = nullptr;
    QToolButton *btnToolsNavigatorMaxReturn = nullptr;
    TRibbonButton *dxBarNavRwd = nullptr;
    TRibbonButton *dxBarNavFwd = nullptr;
    TRibbonButton *dxBarNavSyncView = nullptr;
    TRibbonButton *dxBarNavSyncGrid = nullptr;
    TRibbonButton *dxBarNavEventCards = nullptr;

    // Sensors chart and events chart.
    QToolButton *btnToolsNavigatorRwdSensors = nullptr;
    QToolButton *btnToolsNavigatorFwdSensors = nullptr;
    QToolButton *btnToolsNavigatorRwdEvents = nullptr;
    QToolButton *btnToolsNavigatorFwdEvents = nullptr;
    QToolButton *cxButtonEventsCopyChart = nullptr;
    QMenu *radmnuEventsCopyChart = nullptr;

    QTimer *ChartRepaintTimer = nullptr;

    struct Places
    {
        QWidget *navigatorPanel; // holds the navigator chart in a vertical layout
        QWidget *overviewPanel;  // holds the strip and sensors charts in a vertical layout
        QWidget *shockPanel;     // holds the events chart's splitter in a vertical layout
        TRibbonGroup *navigatorGroup;
    };
    void SetupNavigator(QMainWindow *form, const Places &places);
};
