/*
 * Builds the alarm spins, chart tools, settings, menus and tool buttons of the sensors chart, and
 * fills the Sensors table that ties a sensor code to its parts. SetupSensors works in two passes
 * over one table of eleven rows: the first creates the tools and colour buttons, the second
 * collects them with their series and decimals combos in Sensors. The lookups and the alarm line
 * list then read that table, so they depend on SetupSensors having filled it. Apart from the
 * colour button's own click, no handlers are bound here; ConnectSensorsHandlers does that and
 * needs these components to exist first.
 */
#include "app/sensors/SensorsUi.h"
#include "app/form/ComponentNames.h"
#include "platform/gallery/TColorGallery.h"

#include "platform/chart/TChart.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Paints a plain block of the colour with a grey frame, which keeps a pale colour visible on a
// pale button.
QIcon Swatch(const QColor &c, int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::darkGray);
    // A one-pixel pen draws the right and bottom edges at x + width and y + height, hence the
    // minus one: for 32 by 14 they fall on column 31 and row 13, the last ones inside the pixmap.
    p.drawRect(0, 0, w - 1, h - 1);
    return QIcon(pm);
}

// The standard colour constants the settings use.
const QColor clBlack(0, 0, 0), clMaroon(128, 0, 0), clGreen(0, 128, 0), clOlive(128, 128, 0),
    clNavy(0, 0, 128), clPurple(128, 0, 128), clGray(128, 128, 128), clRed(255, 0, 0), clBlue(0, 0, 255),
    clFuchsia(255, 0, 255), clSkyBlue(166, 202, 240);
} // namespace

// The starting colour goes straight into FColor without a Changed signal, so whoever creates the
// button must apply that colour to the chart itself, as SetupSensors does for the series.
TColorComboBox::TColorComboBox(const QString &name, const QColor &color, QWidget *parent)
    : QPushButton(parent), FColor(color)
{
    setObjectName(name);
    setIcon(Swatch(FColor, 32, 14));
    setIconSize(QSize(32, 14));
    connect(this, &QPushButton::clicked, this, &TColorComboBox::PickColor);
}

// The one way to change the colour after construction, used by the dialog as well. Changed leads
// to SensorColorPropertiesChange once ConnectSensorsHandlers has run.
void TColorComboBox::SetColorValue(const QColor &c)
{
    // An equal colour stops here without a signal, so a Changed handler may set the same colour
    // again without starting a loop.
    if (c == FColor)
        return;
    // The field and the icon are updated before the signal, so a slot that looks at the button
    // already finds the new colour.
    FColor = c;
    setIcon(Swatch(FColor, 32, 14));
    emit Changed();
}

void TColorComboBox::PickColor()
{
    const QColor c = QColorDialog::getColor(FColor, this);
    // A cancelled dialog returns an invalid colour; it is dropped and the old one stays.
    if (c.isValid())
        SetColorValue(c);
}

// Linear search that returns a pointer into Sensors, not a copy, so it should not be kept across a
// change of that list. Code 0, which the axis menus use for None, has no entry and gives nullptr.
const TSensorParts *TMainSensorsUi::SensorByCode(int code) const
{
    for (const TSensorParts &s : Sensors)
        if (s.Code == code)
            return &s;
    return nullptr;
}

// Matches by address against the sensors chart's series only; a navigator series gives nullptr
// even though it is stored in the same entry.
const TSensorParts *TMainSensorsUi::SensorBySeries(const TLineSeries *series) const
{
    for (const TSensorParts &s : Sensors)
        if (s.Series == series)
            return &s;
    return nullptr;
}

// Lists the lines in pairs, minimum before maximum, in the order of Sensors. Pressure, code 4, is
// the fourth entry, so its lines are at indexes 6 and 7 of 22.
QList<TColorLineTool *> TMainSensorsUi::SensorsAlarmLines() const
{
    QList<TColorLineTool *> lines;
    for (const TSensorParts &s : Sensors)
        lines << s.AlarmMin << s.AlarmMax;
    return lines;
}

// Meant to run once per form, before ConnectSensorsHandlers: a second call would append another
// eleven entries to Sensors. Both series lists in places must hold at least eleven series in
// sensor-code order, and the sensors chart needs at least five custom axes.
void TMainSensorsUi::SetupSensors(QMainWindow *form, const Places &places)
{
    TChart *chart = places.sensorsChart;

    // ---- Alarm limits: one row per pair, hidden until alarm mode shows them.
    const struct
    {
        // Addresses of the member pointers, so the loop below can store the spins it creates in
        // the members themselves.
        TRibbonSpinEdit **min, **max;
        const char *minName, *maxName, *minCaption;
        double minValue, maxValue;
    } spins[] = {
        {&dxBarSpinAlarmTempMin, &dxBarSpinAlarmTempMax, "dxBarSpinAlarmTempMin", "dxBarSpinAlarmTempMax",
         "Temp. Min:", 0, 36},
        {&dxBarSpinAlarmRHMin, &dxBarSpinAlarmRHMax, "dxBarSpinAlarmRHMin", "dxBarSpinAlarmRHMax",
         "RH Min:", 20, 60},
        {&dxBarSpinAlarmPresMin, &dxBarSpinAlarmPresMax, "dxBarSpinAlarmPresMin", "dxBarSpinAlarmPresMax",
         "Pres. Min:", 0, 1000},
        {&dxBarSpinAlarmLiMin, &dxBarSpinAlarmLiMax, "dxBarSpinAlarmLiMin", "dxBarSpinAlarmLiMax",
         "Light Min:", 0, 1000},
        {&dxBarSpinAlarmBatMin, &dxBarSpinAlarmBatMax, "dxBarSpinAlarmBatMin", "dxBarSpinAlarmBatMax",
         "Bat. Min:", 3, 5},
        {&dxBarSpinAlarmA1Min, &dxBarSpinAlarmA1Max, "dxBarSpinAlarmA1Min", "dxBarSpinAlarmA1Max",
         "A1 Min:", 0, 1000},
        {&dxBarSpinAlarmA2Min, &dxBarSpinAlarmA2Max, "dxBarSpinAlarmA2Min", "dxBarSpinAlarmA2Max",
         "A2 Min:", 0, 1000},
        {&dxBarSpinAlarmA3Min, &dxBarSpinAlarmA3Max, "dxBarSpinAlarmA3Min", "dxBarSpinAlarmA3Max",
         "A3 Min:", 0, 1000},
        {&dxBarSpinAlarmA4Min, &dxBarSpinAlarmA4Max, "dxBarSpinAlarmA4Min", "dxBarSpinAlarmA4Max",
         "A4 Min:", 0, 1000},
    };
    // The starting limits are set before ConnectSensorsHandlers connects valueChanged, so they do
    // not run the limit handlers. The acceleration spins are not among these nine pairs;
    // ConnectSensorsHandlers hides them separately.
    for (const auto &s : spins) {
        *s.min = places.alarmGroup->AddSpinEdit(QLatin1String(s.minName), QLatin1String(s.minCaption));
        *s.max = places.alarmGroup->AddSpinEdit(QLatin1String(s.maxName), QStringLiteral("Max:"));
        (*s.min)->SetValue(s.minValue);
        (*s.max)->SetValue(s.maxValue);
        (*s.min)->setVisible(false);
        (*s.max)->setVisible(false);
    }

    // ---- Alarm lines, nearest-point tools and colour settings of the sensors.
    auto alarmLine = [&](const QString &name, Qt::PenStyle style, const QString &label) {
        auto *t = chart->AddTool<TColorLineTool>(name);
        t->setObjectName(name);
        // Custom axes 0 to 2 are the outer left, right and outer right axes that
        // ConnectSensorsHandlers colours. Index 4 lies outside them, so a new line starts on none
        // of the assignable axes.
        t->SetAxis(chart->CustomAxes().at(4));
        t->SetPen(QPen(Qt::red, 2, style));
        t->SetLabelText(label);
        t->SetLabelColor(Qt::red);
        t->SetLabelFont(QFont(QStringLiteral("Tahoma"), 8));
        // The lines start inactive, in step with the hidden limit spins.
        t->SetActive(false);
        return t;
    };
    auto *options = Named(new QGroupBox(QStringLiteral("Sensors"), places.optionsPage),
                          QStringLiteral("grpSettingsSensors"));
    auto *fl = new QFormLayout(options);
    const struct
    {
        int code;
        // lineWord forms both the object name and the label of a line: "TP" gives
        // ChartToolLineSensorsAlarmTPMin and "Min TP". nearest and colorName are object names,
        // caption labels the settings row, and itemText and axisTitle are passed on to Sensors.
        // The axis title is empty for A1 to A4.
        const char *itemText, *axisTitle, *word, *lineWord, *nearest, *colorName, *caption;
        QColor color;
        // The members that receive the created objects; they hold nothing usable until the first
        // loop below has run.
        TColorLineTool **min, **max;
        TNearestTool **tool;
        TColorComboBox **combo;
    } rows[] = {
        {1, "Temp.", "Temperature (°C)", "Temp", "T", "SensorsChartToolNearestTemp", "ccmbSensorsTemp",
         "Temperature:", clRed, &ChartToolLineSensorsAlarmTMin, &ChartToolLineSensorsAlarmTMax,
         &SensorsChartToolNearestTemp, &ccmbSensorsTemp},
        {2, "Temp. P.", "Temperature P. (°C)", "TempP", "TP", "SensorsChartToolNearestTempP",
         "ccmbSensorsTempP", "Temperature (P):", clMaroon, &ChartToolLineSensorsAlarmTPMin,
         &ChartToolLineSensorsAlarmTPMax, &SensorsChartToolNearestTempP, &ccmbSensorsTempP},
        {3, "Tmp. RH", "Temperature RH (°C)", "TempRH", "TRH", "SensorsChartToolNearestTempRH",
         "ccmbSensorsTempRH", "Temperature (RH):", clFuchsia, &ChartToolLineSensorsAlarmTRHMin,
         &ChartToolLineSensorsAlarmTRHMax, &SensorsChartToolNearestTempRH, &ccmbSensorsTempRH},
        {4, "Pressure", "Pressure (mbar)", "Pressure", "P", "SensorsChartToolNearestPres",
         "ccmbSensorsPressure", "Pressure:", clGreen, &ChartToolLineSensorsAlarmPMin,
         &ChartToolLineSensorsAlarmPMax, &SensorsChartToolNearestPres, &ccmbSensorsPressure},
        {5, "RH", "Humidity (%RH)", "RH", "RH", "SensorsChartToolNearestRH", "ccmbSensorsRH",
         "Humidity:", clBlue, &ChartToolLineSensorsAlarmRHMin, &ChartToolLineSensorsAlarmRHMax,
         &SensorsChartToolNearestRH, &ccmbSensorsRH},
        {6, "Light", "Light (lux)", "Light", "L", "SensorsChartToolNearestLight", "ccmbSensorsLight",
         "Light:", clOlive, &ChartToolLineSensorsAlarmLMin, &ChartToolLineSensorsAlarmLMax,
         &SensorsChartToolNearestLight, &ccmbSensorsLight},
        {7, "Battery", "Battery (V)", "Battery", "B", "SensorsChartToolNearestBat", "ccmbSensorsBattery",
         "Battery:", clNavy, &ChartToolLineSensorsAlarmBMin, &ChartToolLineSensorsAlarmBMax,
         &SensorsChartToolNearestBat, &ccmbSensorsBattery},
        {8, "A1", "", "A1", "A1", "SensorsChartToolNearestA1", "ccmbSensorsA1", "A1:", clBlack,
         &ChartToolLineSensorsAlarmA1Min, &ChartToolLineSensorsAlarmA1Max, &SensorsChartToolNearestA1,
         &ccmbSensorsA1},
        {9, "A2", "", "A2", "A2", "SensorsChartToolNearestA2", "ccmbSensorsA2", "A2:", clPurple,
         &ChartToolLineSensorsAlarmA2Min, &ChartToolLineSensorsAlarmA2Max, &SensorsChartToolNearestA2,
         &ccmbSensorsA2},
        {10, "A3", "", "A3", "A3", "SensorsChartToolNearestA3", "ccmbSensorsA3", "A3:", clGray,
         &ChartToolLineSensorsAlarmA3Min, &ChartToolLineSensorsAlarmA3Max, &SensorsChartToolNearestA3,
         &ccmbSensorsA3},
        {11, "A4", "", "A4", "A4", "SensorsChartToolNearestA4", "ccmbSensorsA4", "A4:", clSkyBlue,
         &ChartToolLineSensorsAlarmA4Min, &ChartToolLineSensorsAlarmA4Max, &SensorsChartToolNearestA4,
         &ccmbSensorsA4},
    };
    // Rows and series are paired by position, not by code, so row i must carry code i + 1. At i =
    // 3 the row is Pressure, code 4, and it takes the fourth series.
    for (int i = 0; i < 11; ++i) {
        const auto &r = rows[i];
        const QString w = QLatin1String(r.lineWord);
        *r.min = alarmLine(QStringLiteral("ChartToolLineSensorsAlarm") + w + QStringLiteral("Min"),
                           Qt::DotLine, QStringLiteral("Min ") + w);
        *r.max = alarmLine(QStringLiteral("ChartToolLineSensorsAlarm") + w + QStringLiteral("Max"),
                           Qt::DashLine, QStringLiteral("Max ") + w);
        auto *n = chart->AddTool<TNearestTool>(QLatin1String(r.nearest));
        n->setObjectName(QLatin1String(r.nearest));
        // Each nearest-point tool is tied to a single series, which is why there is one per
        // sensor.
        n->SetSeries(places.sensorsSeries.at(i));
        n->SetSize(8);
        n->SetPen(QPen(Qt::white, 1, Qt::DotLine));
        // Matches actSensorsToolsNearest, which starts unchecked with the text "Show Nearest".
        n->SetActive(false);
        *r.tool = n;
        *r.combo = new TColorComboBox(QLatin1String(r.colorName), r.color, options);
        fl->addRow(QLatin1String(r.caption), *r.combo);
    }

    // ---- Decimals of the sensors' values and the sync confirmation.
    auto decimals = [&](const char *name, const QString &caption, int index) {
        return AddDecimalsCombo(fl, options, QLatin1String(name), caption, places.numberFormats, index);
    };
    cmbSettingsTempDec = decimals("cmbSettingsTempDec", QStringLiteral("Temperature decimals:"), 2);
    cmbSettingsRHDec = decimals("cmbSettingsRHDec", QStringLiteral("Humidity decimals:"), 2);
    cmbSettingsPresDec = decimals("cmbSettingsPresDec", QStringLiteral("Pressure decimals:"), 2);
    cmbSettingsLiDec = decimals("cmbSettingsLiDec", QStringLiteral("Light decimals:"), 0);
    cmbSettingsBatDec = decimals("cmbSettingsBatDec", QStringLiteral("Battery decimals:"), 2);
    cmbSettingsA1Dec = decimals("cmbSettingsA1Dec", QStringLiteral("A1 decimals:"), 6);
    cmbSettingsA2Dec = decimals("cmbSettingsA2Dec", QStringLiteral("A2 decimals:"), 6);
    cmbSettingsA3Dec = decimals("cmbSettingsA3Dec", QStringLiteral("A3 decimals:"), 6);
    cmbSettingsA4Dec = decimals("cmbSettingsA4Dec", QStringLiteral("A4 decimals:"), 6);
    chboxDialogConfirmationsSync =
        Named(new QCheckBox(QStringLiteral("Show sync dialog confirmations"), options),
              QStringLiteral("chboxDialogConfirmationsSync"));
    // Confirmations are on until the user clears the box.
    chboxDialogConfirmationsSync->setChecked(true);
    fl->addRow(chboxDialogConfirmationsSync);
    // If the page has no box layout the cast gives nullptr and the group stays a child of the page
    // without being placed by a layout.
    if (auto *column = qobject_cast<QBoxLayout *>(places.optionsPage->layout()))
        column->insertWidget(qMax(0, column->count() - 1), options); // above the closing stretch

    // Indexed like rows, not in the order the combos were created: pressure comes before humidity
    // here. The first three entries share one combo, so the three temperatures always have the
    // same decimals.
    QComboBox *const decimalsOf[] = {cmbSettingsTempDec, cmbSettingsTempDec, cmbSettingsTempDec,
                                     cmbSettingsPresDec, cmbSettingsRHDec,   cmbSettingsLiDec,
                                     cmbSettingsBatDec,  cmbSettingsA1Dec,   cmbSettingsA2Dec,
                                     cmbSettingsA3Dec,   cmbSettingsA4Dec};
    // A second pass is needed because the pointers in rows are filled by the first loop and the
    // decimals combos are created after it. Copying them any earlier would store unset pointers.
    for (int i = 0; i < 11; ++i) {
        const auto &r = rows[i];
        // The values must follow the member order of TSensorParts, since they are matched by
        // position.
        Sensors.append({r.code, r.itemText, r.axisTitle, places.sensorsSeries.at(i),
                        places.navigatorSeries.at(i), *r.min, *r.max, *r.tool, *r.combo, decimalsOf[i]});
        // The charts start in the colours of the settings.
        places.sensorsSeries.at(i)->SetColor(r.color);
        places.navigatorSeries.at(i)->SetColor(r.color);
    }

    // ---- Axis colour galleries at the chart's top right corner, and their menu.
    const struct
    {
        TColorGallery **gallery;
        const char *name;
        // Starting colour of the gallery; ConnectSensorsHandlers reads it back from the gallery
        // and applies it to the axis.
        QColor color;
        QAction **button;
        const char *buttonName;
    } galleries[] = {
        {&clrgalSensorsLeftAxisI, "clrgalSensorsLeftAxisI", clBlack, &barbtnLeftAxisIColor,
         "barbtnLeftAxisIColor"},
        {&clrgalSensorsLeftAxisII, "clrgalSensorsLeftAxisII", clRed, &barbtnSensorsLeftAxisIIColor,
         "barbtnSensorsLeftAxisIIColor"},
        {&clrgalSensorsRightAxisI, "clrgalSensorsRightAxisI", clBlue, &barbtnSensorsRightAxisIColor,
         "barbtnSensorsRightAxisIColor"},
        {&clrgalSensorsRightAxisII, "clrgalSensorsRightAxisII", clGreen, &barbtnSensorsRightAxisIIColor,
         "barbtnSensorsRightAxisIIColor"},
    };
    // The galleries are children of the chart, so they lie over it, while the actions belong to
    // the form.
    for (const auto &g : galleries) {
        *g.gallery = new TColorGallery(QLatin1String(g.name), g.color, chart);
        (*g.gallery)->hide(); // shown by its menu button
        *g.button = Named(new QAction(QStringLiteral("Change Color"), form), QLatin1String(g.buttonName));
    }
    radmnuSensorsColors = Named(new QMenu(form), QStringLiteral("radmnuSensorsColors"));
    radmnuSensorsColors->addActions({barbtnSensorsRightAxisIIColor, barbtnSensorsRightAxisIColor,
                                     barbtnLeftAxisIColor, barbtnSensorsLeftAxisIIColor});

    // ---- The indicator.
    ChartAllSensorsToolValueCursor =
        chart->AddTool<TCursorTool>(QStringLiteral("ChartAllSensorsToolValueCursor"));
    ChartAllSensorsToolValueCursor->setObjectName(QStringLiteral("ChartAllSensorsToolValueCursor"));
    ChartAllSensorsToolValueCursor->SetPen(QPen(Qt::black, 2, Qt::DotLine));
    // Goes with actSensorIndicatorMouseLock, which is created checked below; the two starting
    // states have to agree.
    ChartAllSensorsToolValueCursor->SetFollowMouse(true);
    ChartAllSensorsToolValueCursor->SetAxisAnnotationActive(true);
    ChartLineNav = places.navigatorChart->AddTool<TColorLineTool>(QStringLiteral("ChartLineNav"));
    ChartLineNav->setObjectName(QStringLiteral("ChartLineNav"));
    // Bound to the navigator's bottom axis, so the line marks a position along that axis. It
    // belongs to the navigator chart, unlike the cursor tool above.
    ChartLineNav->SetAxis(places.navigatorChart->BottomAxis());
    ChartLineNav->SetPen(QPen(Qt::red, 1, Qt::DashLine));

    // ---- Tool actions and their menus.
    auto action = [&](const char *name, const QString &caption, bool checked) {
        auto *a = Named(new QAction(caption, form), QLatin1String(name));
        // A checkable action switches its state before it emits triggered, so the handlers find
        // the new state already set.
        a->setCheckable(true);
        a->setChecked(checked);
        // Adding the action to the form as well keeps it available there and not just through a
        // menu; ownership comes from the parent given at creation.
        form->addAction(a);
        return a;
    };
    // This action comes from the caller and is only adjusted here. It must already be checkable,
    // because setChecked has no effect otherwise. Its text names what the next trigger will do, so
    // a shown indicator reads "Hide Indicator".
    places.indicatorAction->setChecked(true);
    places.indicatorAction->setText(QStringLiteral("Hide Indicator"));
    actSensorsToolsPoints = action("actSensorsToolsPoints", QStringLiteral("Hide Points"), true);
    actSensorsToolsNearest = action("actSensorsToolsNearest", QStringLiteral("Show Nearest"), false);
    actSensorIndicatorMouseLock =
        action("actSensorIndicatorMouseLock", QStringLiteral("Lock Indicator"), true);
    // The four locks have the same text, so they are told apart by object: ConnectSensorsHandlers
    // passes the triggered action itself to actSensorsAZoomExecute.
    actSensorsAZoomLeftI = action("actSensorsAZoomLeftI", QStringLiteral("Lock Zoom"), true);
    actSensorsAZoomLeftII = action("actSensorsAZoomLeftII", QStringLiteral("Lock Zoom"), true);
    actSensorsAZoomRightI = action("actSensorsAZoomRightI", QStringLiteral("Lock Zoom"), true);
    actSensorsAZoomRightII = action("actSensorsAZoomRightII", QStringLiteral("Lock Zoom"), true);
    radmnuSensorsTools = Named(new QMenu(form), QStringLiteral("radmnuSensorsTools"));
    radmnuSensorsTools->addActions(
        {actSensorsToolsNearest, actSensorsToolsPoints, places.indicatorAction, actSensorIndicatorMouseLock});
    radmnuSensorsAxisZoom = Named(new QMenu(form), QStringLiteral("radmnuSensorsAxisZoom"));
    radmnuSensorsAxisZoom->addActions(
        {actSensorsAZoomRightII, actSensorsAZoomRightI, actSensorsAZoomLeftI, actSensorsAZoomLeftII});

    // ---- Tool buttons of the sensors chart.
    auto *row = qobject_cast<QHBoxLayout *>(places.toolsRow->layout());
    auto button = [&](const char *name, const QString &hint) {
        auto *b = Named(new QToolButton(places.toolsRow), QLatin1String(name));
        b->setText(hint);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        // Each button goes in just before the last item, so the buttons stand in the order they
        // are created: the first gives "Zoom Reset, stretch", the second "Zoom Reset, Chart Tools,
        // stretch". Reordering the calls below reorders the row.
        if (row)
            row->insertWidget(row->count() - 1, b); // before the closing stretch
        return b;
    };
    cxButton3 = button("cxButton3", QStringLiteral("Zoom Reset"));
    btnToolsSensorsChartTools = button("btnToolsSensorsChartTools", QStringLiteral("Chart Tools"));
    btnToolsSensorsChartAxisZoom = button("btnToolsSensorsChartAxisZoom", QStringLiteral("Axis Zooms"));
    btnToolsSensorsChartCopy = button("btnToolsSensorsChartCopy", QStringLiteral("Copy Chart"));
    btnToolsSensorsChartSyncWNav =
        button("btnToolsSensorsChartSyncWNav", QStringLiteral("Sync with Navigator"));
    btnToolsSensorsChartColors = button("btnToolsSensorsChartColors", QStringLiteral("Assign Colors"));
    // Created in its place in the row but hidden at the start.
    btnToolsSensorsChartColors->setVisible(false);
    // The four axis buttons share one handler, btnToolsSensorsChartAxisClick, which receives the
    // axis as its argument.
    btnToolsSensorsChartLeftAxis = button("btnToolsSensorsChartLeftAxis", QStringLiteral("Left Axis"));
    btnToolsSensorsChartRightAxis = button("btnToolsSensorsChartRightAxis", QStringLiteral("Right Axis"));
    btnToolsSensorsChartLeftOuterAxis =
        button("btnToolsSensorsChartLeftOuterAxis", QStringLiteral("Left Outer Axis"));
    btnToolsSensorsChartRightOuterAxis =
        button("btnToolsSensorsChartRightOuterAxis", QStringLiteral("Right Outer Axis"));
}
