#pragma once
// Components of the main window's charts: the events chart and the selected-event chart of the Shock
// view, the strip chart and the sensors chart of the Overview view, the navigator in the "Overview"
// dock panel, the settings combos of the number formats, the alarm action and the ribbon items that
// the load completion sets (axis holder combos and axis menus, navigator layout buttons).
#include <QList>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QWidget;
class TChart;
class TChartAxis;
class TChartGrid;
class TColorBandTool;
class TColorLineTool;
class TCursorTool;
class TLineSeries;
class TPointSeries;
class TRibbonButton;
class TRibbonGroup;
class TRibbonTab;
class QIcon;

// The events chart and its point series, as the drawing code of the events chart refers to them.
extern TChart *gEventsChart;
extern TPointSeries *gEventsPointSeries;

// The assignable axes of the sensors chart, in the order the holder combos are handled.
enum class TSensorsAxis { Left, LeftOuter, Right, RightOuter };

struct TMainChartsUi
{
    // Shock view: the events chart.
    TChart *Chart1 = nullptr;
    TPointSeries *Series1 = nullptr;
    TColorLineTool *ChartToolLineEventsAlarmMin = nullptr;
    TColorLineTool *ChartToolLineEventsAlarmMax = nullptr;
    TCursorTool *Chart1ToolValueCursor = nullptr;
    TCursorTool *Chart1SelectedEventCursor = nullptr;
    TColorLineTool *ChartLineShock = nullptr; // the selected event's time

    // Shock view: the selected-event chart (X, Y, Z, total) and its sample table.
    TChart *Chart2 = nullptr;
    TLineSeries *Series2 = nullptr;
    TLineSeries *Series3 = nullptr;
    TLineSeries *Series4 = nullptr;
    TLineSeries *Series17 = nullptr;
    TColorLineTool *ChartToolLineSelEventAlarmMin = nullptr;
    TColorLineTool *ChartToolLineSelEventAlarmMax = nullptr;
    TChartGrid *ChartGrid1 = nullptr;

    // Overview view: the strip of shock points and the sensors chart.
    TChart *Chart20 = nullptr;
    TPointSeries *Series23 = nullptr;
    TChart *ChartAllSensors = nullptr;
    TLineSeries *SeriesOVTemp = nullptr;
    TLineSeries *SeriesOVTempP = nullptr;
    TLineSeries *SeriesOVTempRH = nullptr;
    TLineSeries *SeriesOVLight = nullptr;
    TLineSeries *SeriesOVPres = nullptr;
    TLineSeries *SeriesOVBattery = nullptr;
    TLineSeries *SeriesOVA1 = nullptr;
    TLineSeries *SeriesOVA2 = nullptr;
    TLineSeries *SeriesOVA3 = nullptr;
    TLineSeries *SeriesOVA4 = nullptr;
    TLineSeries *SeriesOVHumidity = nullptr;
    TPointSeries *SeriesOVShocks = nullptr;
    TColorLineTool *ChartLineOV = nullptr; // the selected event's time

    // Navigator ("Overview" dock panel).
    TChart *ChartNavigator = nullptr;
    TPointSeries *SeriesNavShocks = nullptr;
    TPointSeries *SeriesNavHidden = nullptr;
    TLineSeries *SeriesNavTemp = nullptr;
    TLineSeries *SeriesNavTempP = nullptr;
    TLineSeries *SeriesNavTempRH = nullptr;
    TLineSeries *SeriesNavRH = nullptr;
    TLineSeries *SeriesNavPressure = nullptr;
    TLineSeries *SeriesNavLight = nullptr;
    TLineSeries *SeriesNavBattery = nullptr;
    TLineSeries *SeriesNavA1 = nullptr;
    TLineSeries *SeriesNavA2 = nullptr;
    TLineSeries *SeriesNavA3 = nullptr;
    TLineSeries *SeriesNavA4 = nullptr;
    TColorBandTool *NavigatorBand = nullptr;
    TColorBandTool *NavigatorBandLeft = nullptr;
    TColorBandTool *NavigatorBandRight = nullptr;
    TColorBandTool *NavigatorBandUnSyncedView = nullptr;
    TColorBandTool *ChartNavShockBand = nullptr;
    TColorLineTool *ChartTool19 = nullptr;
    TCursorTool *ChartCursorShockNav = nullptr;

    // Number formats of the settings (backstage "Options").
    QComboBox *cmbSettingsAccDec = nullptr;
    QComboBox *cmbSettingsDBCDec = nullptr; // ToT
    QComboBox *cmbSettingsIntDec = nullptr; // IoT

    // Actions and buttons.
    QAction *actAlarmSet = nullptr;
    TRibbonButton *barbtnlrgAlarm = nullptr;
    QAction *actNavSensors = nullptr; // "Hide Sensors"
    QAction *actNavShocks = nullptr;  // "Hide Shocks"
    TRibbonButton *btnNavSensors = nullptr;
    TRibbonButton *btnNavShocks = nullptr;
    TRibbonButton *dxBarShocksShowHide = nullptr; // "Show Shocks"
    QAction *actShockEventsToolsIndicator = nullptr;
    QAction *actShockToolsIndicator = nullptr;
    QAction *actSensorsToolsIndicator = nullptr;
    QAction *actFilterActive = nullptr;

    // The holder combos of the sensors chart's axes (never shown) and the axis menus with their
    // buttons: per axis one button per sensor, the temperature and analog sub-menus.
    QComboBox *imgcmbSensorsLeftAxis = nullptr;
    QComboBox *imgcmbSensorsLeftAxisOuter = nullptr;
    QComboBox *imgcmbSensorsRightAxis = nullptr;
    QComboBox *imgcmbSensorsRightAxisOuter = nullptr;
    QMenu *radmnuSensorsSetLeftAxis = nullptr;
    QMenu *radmnuSensorsSetLeftOuterAxis = nullptr;
    QMenu *radmnuSensorsSetRightAxis = nullptr;
    QMenu *radmnuSensorsSetRightOuterAxis = nullptr;
    QMenu *barsubLeftAxisTempCanister = nullptr;
    QMenu *barsubSensorsSetLeftOuterAxisTemperature = nullptr;
    QMenu *barsubSensorsSetRightAxisTemperature = nullptr;
    QMenu *barsubSensorsSetRightOuterAxisTemperature = nullptr;
    QMenu *barsubSensorsSetLeftAxisToA = nullptr;
    QMenu *barsubSensorsSetLeftOuterToA = nullptr;
    QMenu *barsubSensorsSetRightAxisAnalog = nullptr;
    QMenu *barsubSensorsSetRightOuterAxisAnalog = nullptr;

    // The holder combos in the order left, left outer, right, right outer.
    QList<QComboBox *> AxisCombos() const;
    // The menu button that puts a sensor on an axis: sensor word "Temp", "TempP", "TempRH",
    // "Pressure", "RH", "Light", "Battery", "A1" to "A4" or "None".
    QAction *AxisButton(TSensorsAxis axis, const QString &sensorWord) const;
    QMenu *AxisTemperatureMenu(TSensorsAxis axis) const;
    QMenu *AxisAnalogMenu(TSensorsAxis axis) const;

    // The eleven sensor series of the sensors chart and of the navigator, in sensor-code order
    // (Temp, TempP, TempRH, Pressure, RH, Light, Battery, A1 to A4).
    QList<TLineSeries *> SensorsChartSeries() const;
    QList<TLineSeries *> NavigatorSensorSeries() const;
    // The hidden axis that parks the sensor series nobody shows.
    TChartAxis *ParkingAxis() const;

    struct Places
    {
        QWidget *overviewPanel;
        QWidget *shockPanel;
        QWidget *navigatorPanel;
        TRibbonGroup *navigatorGroup;
        TRibbonGroup *alarmGroup;
        QAction *showShocksAction;
        QWidget *optionsPage;
    };
    void SetupCharts(QMainWindow *form, const Places &places);
};

// The picture of an axis combo item by its image index (0 none, 1 temperature, 2 pressure,
// 3 humidity, 4 light, 5 battery and analog inputs).
QIcon SensorAxisItemImage(int index);
