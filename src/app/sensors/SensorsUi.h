#pragma once
// Components of alarm mode and of the sensors chart's own tools: the limit spins of the "Alarm"
// group, the alarm lines of the sensors chart, the nearest-point tools, the colour settings of the
// sensors and the axis colour galleries, the value cursor, the tool actions, the tool buttons and
// their menus, the decimals combos of the sensors and the sync confirmation switch.
#include <QColor>
#include <QFrame>
#include <QList>
#include <QPushButton>

#include "platform/gallery/TColorGallery.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;
class TChart;
class TColorLineTool;
class TCursorTool;
class TLineSeries;
class TNearestTool;
class TRibbonButton;
class TRibbonGroup;
class TRibbonSpinEdit;

// A colour setting: a button that shows its colour and lets the user pick another. Changed is
// emitted whenever the colour changes, from code or from the user.
class TColorComboBox : public QPushButton
{
    Q_OBJECT
  public:
    TColorComboBox(const QString &name, const QColor &color, QWidget *parent = nullptr);
    QColor ColorValue() const { return FColor; }
    void SetColorValue(const QColor &c);

  signals:
    void Changed();

  private:
    void PickColor();
    QColor FColor;
};

// A small palette of colours shown over a chart; a click on a swatch sets the colour.
// What belongs to one environmental sensor across the charts and settings, in sensor-code order
// (1 Temp ... 11 A4).
struct TSensorParts
{
    int Code;
    const char *ItemText;   // the holder combo's item text
    const char *AxisTitle;  // empty for the analog inputs (their channel name)
    TLineSeries *Series;    // on the sensors chart
    TLineSeries *NavSeries; // on the navigator
    TColorLineTool *AlarmMin;
    TColorLineTool *AlarmMax;
    TNearestTool *Nearest;
    TColorComboBox *Color;
    QComboBox *Decimals;
};

struct TMainSensorsUi
{
    // Alarm limits (the acceleration pair is part of the ribbon's own set-up).
    TRibbonSpinEdit *dxBarSpinAlarmTempMin = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmTempMax = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmRHMin = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmRHMax = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmPresMin = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmPresMax = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmLiMin = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmLiMax = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmBatMin = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmBatMax = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA1Min = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA1Max = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA2Min = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA2Max = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA3Min = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA3Max = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA4Min = nullptr;
    TRibbonSpinEdit *dxBarSpinAlarmA4Max = nullptr;

    // Alarm lines of the sensors chart.
    TColorLineTool *ChartToolLineSensorsAlarmTMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmTMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmTPMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmTPMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmTRHMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmTRHMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmRHMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmRHMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmPMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmPMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmLMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmLMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmBMin = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmBMax = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA1Min = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA1Max = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA2Min = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA2Max = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA3Min = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA3Max = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA4Min = nullptr;
    TColorLineTool *ChartToolLineSensorsAlarmA4Max = nullptr;

    // Nearest-point tools of the sensors chart.
    TNearestTool *SensorsChartToolNearestTemp = nullptr;
    TNearestTool *SensorsChartToolNearestTempP = nullptr;
    TNearestTool *SensorsChartToolNearestTempRH = nullptr;
    TNearestTool *SensorsChartToolNearestPres = nullptr;
    TNearestTool *SensorsChartToolNearestRH = nullptr;
    TNearestTool *SensorsChartToolNearestLight = nullptr;
    TNearestTool *SensorsChartToolNearestBat = nullptr;
    TNearestTool *SensorsChartToolNearestA1 = nullptr;
    TNearestTool *SensorsChartToolNearestA2 = nullptr;
    TNearestTool *SensorsChartToolNearestA3 = nullptr;
    TNearestTool *SensorsChartToolNearestA4 = nullptr;

    // Colour settings of the sensors (backstage "Options").
    TColorComboBox *ccmbSensorsTemp = nullptr;
    TColorComboBox *ccmbSensorsTempP = nullptr;
    TColorComboBox *ccmbSensorsTempRH = nullptr;
    TColorComboBox *ccmbSensorsPressure = nullptr;
    TColorComboBox *ccmbSensorsRH = nullptr;
    TColorComboBox *ccmbSensorsLight = nullptr;
    TColorComboBox *ccmbSensorsBattery = nullptr;
    TColorComboBox *ccmbSensorsA1 = nullptr;
    TColorComboBox *ccmbSensorsA2 = nullptr;
    TColorComboBox *ccmbSensorsA3 = nullptr;
    TColorComboBox *ccmbSensorsA4 = nullptr;

    // Number patterns of the sensors' values (backstage "Options").
    QComboBox *cmbSettingsTempDec = nullptr;
    QComboBox *cmbSettingsRHDec = nullptr;
    QComboBox *cmbSettingsPresDec = nullptr;
    QComboBox *cmbSettingsLiDec = nullptr;
    QComboBox *cmbSettingsBatDec = nullptr;
    QComboBox *cmbSettingsA1Dec = nullptr;
    QComboBox *cmbSettingsA2Dec = nullptr;
    QComboBox *cmbSettingsA3Dec = nullptr;
    QComboBox *cmbSettingsA4Dec = nullptr;
    QCheckBox *chboxDialogConfirmationsSync = nullptr;

    // Axis colour galleries over the sensors chart and the menu of their "Change Color" buttons.
    TColorGallery *clrgalSensorsLeftAxisI = nullptr;
    TColorGallery *clrgalSensorsLeftAxisII = nullptr;
    TColorGallery *clrgalSensorsRightAxisI = nullptr;
    TColorGallery *clrgalSensorsRightAxisII = nullptr;
    QAction *barbtnLeftAxisIColor = nullptr;
    QAction *barbtnSensorsLeftAxisIIColor = nullptr;
    QAction *barbtnSensorsRightAxisIColor = nullptr;
    QAction *barbtnSensorsRightAxisIIColor = nullptr;
    QMenu *radmnuSensorsColors = nullptr;

    // The indicator and the tool actions of the sensors chart.
    TCursorTool *ChartAllSensorsToolValueCursor = nullptr;
    TColorLineTool *ChartLineNav = nullptr; // the selected event's time on the navigator
    QAction *actSensorsToolsPoints = nullptr;
    QAction *actSensorsToolsNearest = nullptr;
    QAction *actSensorIndicatorMouseLock = nullptr;
    QAction *actSensorsAZoomLeftI = nullptr;
    QAction *actSensorsAZoomLeftII = nullptr;
    QAction *actSensorsAZoomRightI = nullptr;
    QAction *actSensorsAZoomRightII = nullptr;
    QMenu *radmnuSensorsTools = nullptr;
    QMenu *radmnuSensorsAxisZoom = nullptr;

    // Tool buttons of the sensors chart.
    QToolButton *cxButton3 = nullptr; // "Zoom Reset"
    QToolButton *btnToolsSensorsChartTools = nullptr;
    QToolButton *btnToolsSensorsChartAxisZoom = nullptr;
    QToolButton *btnToolsSensorsChartCopy = nullptr;
    QToolButton *btnToolsSensorsChartSyncWNav = nullptr;
    QToolButton *btnToolsSensorsChartColors = nullptr;
    QToolButton *btnToolsSensorsChartLeftAxis = nullptr;
    QToolButton *btnToolsSensorsChartRightAxis = nullptr;
    QToolButton *btnToolsSensorsChartLeftOuterAxis = nullptr;
    QToolButton *btnToolsSensorsChartRightOuterAxis = nullptr;

    // The eleven sensors in code order (Temp, TempP, TempRH, Pressure, RH, Light, Battery, A1 to A4).
    QList<TSensorParts> Sensors;
    const TSensorParts *SensorByCode(int code) const;
    const TSensorParts *SensorBySeries(const TLineSeries *series) const;
    QList<TColorLineTool *> SensorsAlarmLines() const;

    struct Places
    {
        TChart *sensorsChart;
        TChart *navigatorChart;
        QList<TLineSeries *> sensorsSeries;   // in code order
        QList<TLineSeries *> navigatorSeries; // in code order
        TRibbonGroup *alarmGroup;
        QWidget *optionsPage;
        QWidget *toolsRow;         // the row of the sensors chart's tool buttons
        QAction *indicatorAction;  // actSensorsToolsIndicator
        QStringList numberFormats; // the patterns every decimals combo offers
    };
    void SetupSensors(QMainWindow *form, const Places &places);
};
