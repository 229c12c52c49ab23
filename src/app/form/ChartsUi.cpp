/*
 * Builds the charts of the Shock view, the Overview view and the navigator, with the actions,
 * ribbon buttons and axis menus that belong to them. SetupCharts does this in one pass, and its
 * later steps use what earlier ones made: the navigator's curves take their colours from the
 * sensors chart's, and the strip of shocks follows that chart's plot after a replot. The remaining
 * methods are lookups by axis or sensor, which rest on one fixed axis order and on button names
 * composed by the same function that named them. SetupCharts has to run before the lookups.
 */
#include "app/form/ChartsUi.h"
#include "app/form/ComponentNames.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

// Further pointers to Chart1 and Series1 for code outside the class. They are null until
// SetupCharts runs and own nothing.
TChart *gEventsChart = nullptr;
TPointSeries *gEventsPointSeries = nullptr;

namespace {
// A value axis whose range ends lie this many pixels inside the plot, so the marks at the ends of the
// range are drawn whole and no curve runs along the plot frame.
void ValueAxisMargin(TChartAxis *axis, int pixels)
{
    axis->SetMinimumOffset(pixels);
    axis->SetMaximumOffset(pixels);
}

// Colours given as the settings write them: $BBGGRR.
QColor Bgr(quint32 bgr)
{
    // The lowest byte is red: 0xFE9B82 gives red 130, green 155 and blue 254.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// Shared by the shock series of all the charts, so a shock has the same colour wherever it is
// drawn.
const QColor kNoAlarmPointColor = Bgr(0xFE9B82);

// The number patterns every decimals combo offers, index 0 to 12.
const QStringList kNumberFormats = {
    QStringLiteral("0"),        QStringLiteral("0.#"),    QStringLiteral("0.##"),
    QStringLiteral("0.###"),    QStringLiteral("0.####"), QStringLiteral("0.#####"),
    QStringLiteral("0.######"), QStringLiteral("0.0"),    QStringLiteral("0.00"),
    QStringLiteral("0.000"),    QStringLiteral("0.0000"), QStringLiteral("0.00000"),
    QStringLiteral("0.000000")};

// Returns the widget's column, making it on first use; margins and spacing are set just on a new
// one. The widget must have either no layout or a QVBoxLayout, since Qt does not replace a layout
// that is already installed.
QVBoxLayout *ColumnOf(QWidget *w)
{
    if (auto *l = qobject_cast<QVBoxLayout *>(w->layout()))
        return l;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    return l;
}

// A line bound to the bottom axis, so it stands upright at one time. Its position comes later
// through SetValue, as when ShowShockEvent marks an event.
TColorLineTool *TimeLine(TChart *chart, const QString &name, const QColor &color)
{
    auto *t = chart->AddTool<TColorLineTool>(name);
    t->setObjectName(name);
    t->SetAxis(chart->BottomAxis());
    t->SetPen(QPen(color, 1));
    return t;
}

// A line bound to the left axis, so it lies level at one acceleration. The callers give Min a
// dotted pen and Max a dashed one, which tells the two red lines apart.
TColorLineTool *AlarmLine(TChart *chart, const QString &name, Qt::PenStyle style, const QString &label)
{
    auto *t = chart->AddTool<TColorLineTool>(name);
    t->setObjectName(name);
    t->SetAxis(chart->LeftAxis());
    t->SetPen(QPen(Qt::red, 2, style));
    t->SetLabelText(label);
    t->SetActive(false); // alarm mode shows them
    return t;
}

// Uses one name for both the chart's series and the Qt object, and returns the concrete type so
// that callers can store it without a cast.
template <class S>
S *NamedSeries(TChart *chart, const QString &name, const QString &title, const QColor &color)
{
    S *s = chart->AddSeries<S>(name);
    s->setObjectName(name);
    s->SetTitle(title);
    s->SetColor(color);
    return s;
}

// The small pictures of the axis combos' items: 0 none, 1 temperature, 2 pressure, 3 humidity,
// 4 light, 5 other channels.
QIcon AxisItemImage(int index)
{
    // The index has to be 0 to 5, as it is used unchecked.
    static const QColor colors[] = {Qt::lightGray,        QColor(200, 40, 40),  QColor(40, 90, 200),
                                    QColor(30, 150, 180), QColor(230, 180, 20), QColor(110, 110, 110)};
    QPixmap pm(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before the dot is drawn.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colors[index]);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 12, 12));
    return QIcon(pm);
}

// The name parts of one assignable axis: its menu, the word inside its button names, and its two
// submenus.
struct AxisNames
{
    const char *menuName;
    const char *buttonAxisWord;
    const char *temperatureMenu;
    const char *analogMenu;
};
// Rows stand in the order of TSensorsAxis: left, left outer, right, right outer. The numeric axis
// value is the index, so this table, the enumeration and the arrays in the lookups below have to
// change together.
const AxisNames kAxes[] = {
    {"radmnuSensorsSetLeftAxis", "LeftAxis", "barsubLeftAxisTempCanister", "barsubSensorsSetLeftAxisToA"},
    {"radmnuSensorsSetLeftOuterAxis", "LeftOuterAxis", "barsubSensorsSetLeftOuterAxisTemperature",
     "barsubSensorsSetLeftOuterToA"},
    {"radmnuSensorsSetRightAxis", "RightAxis", "barsubSensorsSetRightAxisTemperature",
     "barsubSensorsSetRightAxisAnalog"},
    {"radmnuSensorsSetRightOuterAxis", "RightOuterAxis", "barsubSensorsSetRightOuterAxisTemperature",
     "barsubSensorsSetRightOuterAxisAnalog"},
};

// The left outer axis with the word "TempP" gives "barbtnSensorsSetLeftOuterAxisToTempP".
// MenuButton names the actions with this and AxisButton searches with it, so the two cannot drift
// apart.
QString AxisButtonName(TSensorsAxis axis, const QString &sensorWord)
{
    return QStringLiteral("barbtnSensorsSet") + QLatin1String(kAxes[int(axis)].buttonAxisWord) +
           QStringLiteral("To") + sensorWord;
}

// The form is the action's parent, even for an entry of a submenu; the menu merely shows it.
// AxisButton depends on this, because it searches the direct children of the form.
QAction *MenuButton(QMenu *menu, QMainWindow *form, TSensorsAxis axis, const QString &word,
                    const QString &caption)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(AxisButtonName(axis, word));
    menu->addAction(a);
    return a;
}
} // namespace

// In the order of TSensorsAxis, so the numeric axis value indexes the list.
QList<QComboBox *> TMainChartsUi::AxisCombos() const
{
    return {imgcmbSensorsLeftAxis, imgcmbSensorsLeftAxisOuter, imgcmbSensorsRightAxis,
            imgcmbSensorsRightAxisOuter};
}

// The word is the one given to MenuButton, such as "RH", "Temp", "A1" or "None". A word without a
// button gives null.
QAction *TMainChartsUi::AxisButton(TSensorsAxis axis, const QString &sensorWord) const
{
    const QMenu *menus[] = {radmnuSensorsSetLeftAxis, radmnuSensorsSetLeftOuterAxis,
                            radmnuSensorsSetRightAxis, radmnuSensorsSetRightOuterAxis};
    // The menu's parent is the form, which also owns the actions, so one level of children is
    // enough to search.
    return menus[int(axis)]->parent()->findChild<QAction *>(AxisButtonName(axis, sensorWord),
                                                            Qt::FindDirectChildrenOnly);
}

QMenu *TMainChartsUi::AxisTemperatureMenu(TSensorsAxis axis) const
{
    // Indexed by the numeric axis value, 0 for left to 3 for right outer, without a range check.
    QMenu *const menus[] = {barsubLeftAxisTempCanister, barsubSensorsSetLeftOuterAxisTemperature,
                            barsubSensorsSetRightAxisTemperature, barsubSensorsSetRightOuterAxisTemperature};
    return menus[int(axis)];
}

QMenu *TMainChartsUi::AxisAnalogMenu(TSensorsAxis axis) const
{
    QMenu *const menus[] = {barsubSensorsSetLeftAxisToA, barsubSensorsSetLeftOuterToA,
                            barsubSensorsSetRightAxisAnalog, barsubSensorsSetRightOuterAxisAnalog};
    return menus[int(axis)];
}

// The sensors come in the same order as in NavigatorSensorSeries, so one index means the same
// sensor in both lists: 4 is humidity here and RH there.
QList<TLineSeries *> TMainChartsUi::SensorsChartSeries() const
{
    return {SeriesOVTemp,    SeriesOVTempP, SeriesOVTempRH, SeriesOVPres, SeriesOVHumidity, SeriesOVLight,
            SeriesOVBattery, SeriesOVA1,    SeriesOVA2,     SeriesOVA3,   SeriesOVA4};
}

QList<TLineSeries *> TMainChartsUi::NavigatorSensorSeries() const
{
    return {SeriesNavTemp,    SeriesNavTempP, SeriesNavTempRH, SeriesNavPressure, SeriesNavRH, SeriesNavLight,
            SeriesNavBattery, SeriesNavA1,    SeriesNavA2,     SeriesNavA3,       SeriesNavA4};
}

TChartAxis *TMainChartsUi::ParkingAxis() const
{
    // The parking axis is the fifth one added in SetupCharts. An axis added before it would shift
    // this index.
    return ChartAllSensors->CustomAxes().at(4);
}

// Meant to run once: a second call would add another set of charts and actions and point the
// members at it. The panels, ribbon groups and action in places must exist by then, and the form
// becomes the parent of the menus, combos and actions.
void TMainChartsUi::SetupCharts(QMainWindow *form, const Places &places)
{
    const QColor grey(128, 128, 128);

    // ---- Shock view: events chart above, selected-event chart with its table below.
    auto *shockSplit = Named(new QSplitter(Qt::Vertical, places.shockPanel), QStringLiteral("ShockSplitter"));
    ColumnOf(places.shockPanel)->addWidget(shockSplit);

    Chart1 = new TChart(QStringLiteral("Chart1"), shockSplit);
    gEventsChart = Chart1;
    Chart1->SetTitle(QStringLiteral("Shock Events"));
    Chart1->SetTitleVisible(true);
    Chart1->LeftAxis()->SetTitle(QStringLiteral("Acc. (g)"));
    Chart1->BottomAxis()->SetDateTime(true);
    Chart1->RightAxis()->SetMinMax(0, 20);
    Chart1->SetZoomDirection(TChart::ZoomDirection::Horizontal);
    Chart1->SetZoomHistory(true);
    Chart1->SetPanningDirection(TChart::ZoomDirection::Horizontal);
    Series1 = NamedSeries<TPointSeries>(Chart1, QStringLiteral("Series1"), QStringLiteral("Events"),
                                        kNoAlarmPointColor);
    Series1->Pointer().Style = TPointerStyle::Circle;
    Series1->SetHandCursor(true);
    // Twice 4 is 8, which leaves one pixel to spare. A larger pointer needs a larger margin, or
    // points at the ends of the range are cut.
    ValueAxisMargin(Chart1->LeftAxis(), 9); // an absorbing point is drawn with twice the half-size of 4
    Series1->SetShowInLegend(false);
    gEventsPointSeries = Series1;
    ChartToolLineEventsAlarmMin =
        AlarmLine(Chart1, QStringLiteral("ChartToolLineEventsAlarmMin"), Qt::DotLine, QStringLiteral("Min"));
    ChartToolLineEventsAlarmMax =
        AlarmLine(Chart1, QStringLiteral("ChartToolLineEventsAlarmMax"), Qt::DashLine, QStringLiteral("Max"));
    ChartLineShock = TimeLine(Chart1, QStringLiteral("ChartLineShock"), QColor(0, 120, 215));
    Chart1ToolValueCursor = Named(Chart1->AddTool<TCursorTool>(QStringLiteral("Chart1ToolValueCursor")),
                                  QStringLiteral("Chart1ToolValueCursor"));
    // The cursor goes with the mouse, but stays off until it is switched on elsewhere.
    Chart1ToolValueCursor->SetFollowMouse(true);
    Chart1ToolValueCursor->SetAxisAnnotationActive(true);
    Chart1ToolValueCursor->SetPen(QPen(grey, 1, Qt::DashLine));
    Chart1ToolValueCursor->SetActive(false);
    Chart1SelectedEventCursor =
        Named(Chart1->AddTool<TCursorTool>(QStringLiteral("Chart1SelectedEventCursor")),
              QStringLiteral("Chart1SelectedEventCursor"));
    // Kept apart from the mouse cursor above: ShowShockEvent places this one on the chosen event.
    Chart1SelectedEventCursor->SetPen(QPen(QColor(0, 120, 215), 1, Qt::DotLine));
    // The information row of the indicator is written 18 pixels below the chart's top, under the
    // title: the plot begins below it.
    Chart1->SetMargins(QMargins(15, 16, 15, 4));

    auto *selected = Named(new QWidget(shockSplit), QStringLiteral("pnlSelectedEvent"));
    auto *selectedRow = new QHBoxLayout(selected);
    selectedRow->setContentsMargins(0, 0, 0, 0);
    Chart2 = new TChart(QStringLiteral("Chart2"), selected);
    Chart2->SetTitle(QStringLiteral("Selected Shock Event"));
    Chart2->SetTitleVisible(true);
    Chart2->LeftAxis()->SetTitle(QStringLiteral("Acc. (g)"));
    Chart2->SetMargins(QMargins(15, 16, 15, 4)); // room for the information row, as above
    ValueAxisMargin(Chart2->LeftAxis(), 5);
    Series2 = NamedSeries<TLineSeries>(Chart2, QStringLiteral("Series2"), QStringLiteral("X"), Qt::blue);
    Series3 = NamedSeries<TLineSeries>(Chart2, QStringLiteral("Series3"), QStringLiteral("Y"), Qt::red);
    Series4 =
        NamedSeries<TLineSeries>(Chart2, QStringLiteral("Series4"), QStringLiteral("Z"), QColor(0, 128, 0));
    Series17 =
        NamedSeries<TLineSeries>(Chart2, QStringLiteral("Series17"), QStringLiteral("Total"), Qt::black);
    ChartToolLineSelEventAlarmMin = AlarmLine(Chart2, QStringLiteral("ChartToolLineSelEventAlarmMin"),
                                              Qt::DotLine, QStringLiteral("Min"));
    ChartToolLineSelEventAlarmMax = AlarmLine(Chart2, QStringLiteral("ChartToolLineSelEventAlarmMax"),
                                              Qt::DashLine, QStringLiteral("Max"));
    ChartGrid1 = new TChartGrid(QStringLiteral("ChartGrid1"), selected);
    ChartGrid1->SetChart(Chart2);
    // With the table held to 320 pixels and the stretch on the chart alone, a wider window gives
    // its extra width to the curves.
    ChartGrid1->setMaximumWidth(320);
    selectedRow->addWidget(Chart2, 1);
    selectedRow->addWidget(ChartGrid1);
    shockSplit->addWidget(Chart1);
    shockSplit->addWidget(selected);
    // Indexes follow the addWidget calls, 0 for Chart1 and 1 for the selected event's row; equal
    // factors share added height evenly.
    shockSplit->setStretchFactor(0, 1);
    shockSplit->setStretchFactor(1, 1);

    // ---- Overview view: the strip of shock points above the sensors chart.
    QVBoxLayout *overview = ColumnOf(places.overviewPanel);
    Chart20 = new TChart(QStringLiteral("Chart20"), places.overviewPanel);
    Chart20->setFixedHeight(70);
    Chart20->BottomAxis()->SetDateTime(true);
    Chart20->BottomAxis()->SetLabelsVisible(false);
    Chart20->LeftAxis()->SetVisible(false);
    // The side margins are starting values. The afterReplot handler below replaces them with ones
    // that match the sensors chart.
    Chart20->SetMargins(QMargins(120, 4, 175, 4));
    // The strip has to show the same times as the chart below it, so the mouse cannot zoom or pan
    // it by itself.
    Chart20->SetAllowZoom(false);
    Chart20->SetAllowPanning(false);
    Series23 = NamedSeries<TPointSeries>(Chart20, QStringLiteral("Series23"), QStringLiteral("Shocks"),
                                         kNoAlarmPointColor);
    Series23->SetPointerSize(3, 3);
    // One pixel more than the pointer size set above.
    ValueAxisMargin(Chart20->LeftAxis(), 4);
    overview->addWidget(Chart20);

    ChartAllSensors = new TChart(QStringLiteral("ChartAllSensors"), places.overviewPanel);
    ChartAllSensors->BottomAxis()->SetDateTime(true);
    ChartAllSensors->SetZoomDirection(TChart::ZoomDirection::Horizontal);
    ChartAllSensors->SetZoomHistory(true);
    // The sides are wide because an outer scale stands 51 pixels beyond the inner one.
    ChartAllSensors->SetMargins(QMargins(75, 10, 130, 18));
    // The order fixes the indexes used below and by ParkingAxis: 0 is left outer, 1 right, 2 right
    // outer, 3 the shock strip and 4 parking. The inner left axis is the chart's own LeftAxis.
    const struct
    {
        bool otherSide;
        int offset;
        QColor color;
    } custom[] = {{false, 51, Qt::red},
                  {true, 0, QColor(0, 128, 0)},
                  {true, 51, QColor(255, 128, 0)},
                  {true, 0, Qt::black},
                  {false, 0, Qt::black}};
    // A sensor's range keeps a margin of 2 % of its values: below zero that leaves its lowest samples
    // just outside the range, about 3 % of the plot height for a typical temperature range, 7 pixels of
    // the plot on a laptop screen. The axis ends lie that far inside the plot so those samples show whole.
    const int sensorMargin = 8;
    for (const auto &c : custom) {
        TChartAxis *a = ChartAllSensors->AddCustomAxis(c.otherSide);
        a->SetPositionOffset(c.offset);
        a->SetAxisColor(c.color);
        ValueAxisMargin(a, sensorMargin);
    }
    ValueAxisMargin(ChartAllSensors->LeftAxis(), sensorMargin);
    // No sensor is on an axis until the user picks one: the four assignable axes show no scale.
    ChartAllSensors->LeftAxis()->SetLabelsVisible(false);
    for (int i = 0; i < 3; ++i)
        ChartAllSensors->CustomAxes().at(i)->SetLabelsVisible(false);
    // Custom axis 3 holds the shock points in the top strip; axis 4 parks unshown sensors.
    TChartAxis *shockAxis = ChartAllSensors->CustomAxes().at(3);
    // Positions are percentages of the plot height counted from the top, so the shocks keep to the
    // top 12 percent.
    shockAxis->SetStartPosition(0);
    shockAxis->SetEndPosition(12);
    shockAxis->SetLabelsVisible(false);
    shockAxis->SetVisible(false);
    TChartAxis *parking = ChartAllSensors->CustomAxes().at(4);
    parking->SetVisible(false);
    // The range lies far above sensor readings, so a curve bound to this axis falls outside the
    // plot and is not seen.
    parking->SetMinMax(99999998, 99999999);
    // Keeps that range from being fitted to the data, which would bring the parked curves into
    // view.
    parking->SetAutomatic(false);
    // Each row holds the address of the member to fill, so one loop can create the curve and store
    // it.
    const struct
    {
        TLineSeries **series;
        const char *name;
        const char *title;
        QColor color;
    } sensors[] = {
        {&SeriesOVTemp, "SeriesOVTemp", "Temperature", Qt::red},
        {&SeriesOVTempP, "SeriesOVTempP", "Temperature (P)", QColor(192, 0, 0)},
        {&SeriesOVTempRH, "SeriesOVTempRH", "Temperature (RH)", QColor(255, 128, 128)},
        {&SeriesOVPres, "SeriesOVPres", "Pressure", Qt::blue},
        {&SeriesOVHumidity, "SeriesOVHumidity", "Humidity", QColor(0, 160, 160)},
        {&SeriesOVLight, "SeriesOVLight", "Light", QColor(220, 170, 0)},
        {&SeriesOVBattery, "SeriesOVBattery", "Battery", QColor(0, 128, 0)},
        {&SeriesOVA1, "SeriesOVA1", "A1", QColor(128, 0, 128)},
        {&SeriesOVA2, "SeriesOVA2", "A2", QColor(160, 82, 45)},
        {&SeriesOVA3, "SeriesOVA3", "A3", QColor(0, 0, 128)},
        {&SeriesOVA4, "SeriesOVA4", "A4", QColor(128, 128, 0)},
    };
    // Curves start parked and become visible when they are moved to one of the assignable axes.
    for (const auto &s : sensors) {
        *s.series =
            NamedSeries<TLineSeries>(ChartAllSensors, QLatin1String(s.name), QLatin1String(s.title), s.color);
        (*s.series)->SetVertAxis(parking);
    }
    SeriesOVShocks = NamedSeries<TPointSeries>(ChartAllSensors, QStringLiteral("SeriesOVShocks"),
                                               QStringLiteral("Shocks"), kNoAlarmPointColor);
    // Bound to the strip axis, because on a sensor axis the accelerations would be read against
    // that sensor's scale.
    SeriesOVShocks->SetVertAxis(shockAxis);
    SeriesOVShocks->SetPointerSize(3, 3);
    ChartLineOV = TimeLine(ChartAllSensors, QStringLiteral("ChartLineOV"), QColor(0, 120, 215));
    // The strip above keeps its plot over the sensors chart's, whatever room the axes take.
    QObject::connect(ChartAllSensors, &QCustomPlot::afterReplot, Chart20, [this] {
        const QRect plot = ChartAllSensors->ChartRect();
        const QMargins m = Chart20->Margins();
        // QRect::right() is the last pixel inside the plot, hence the extra 1: in a chart 1000
        // pixels wide with the plot from 75 to 869, the margins become 75 and 1000 - 869 - 1 =
        // 130. Top and bottom stay as they were.
        const QMargins aligned(plot.left(), m.top(), ChartAllSensors->width() - plot.right() - 1, m.bottom());
        // The strip is redrawn just when its margins change, not after each replot of the sensors
        // chart. A plot without a valid size, as before the first layout, is ignored.
        if (aligned != m && plot.isValid()) {
            Chart20->SetMargins(aligned);
            Chart20->Refresh();
        }
    });
    // The strip has a fixed height, so this chart takes the rest.
    overview->addWidget(ChartAllSensors, 1);

    // ---- Navigator: shock strip at the top, the sensors below, the band over everything.
    ChartNavigator = new TChart(QStringLiteral("ChartNavigator"), places.navigatorPanel);
    // A taller panel gives its height to the chart, not to the tool row above it.
    ColumnOf(places.navigatorPanel)->addWidget(ChartNavigator, 1);
    ChartNavigator->setMinimumHeight(150);
    ChartNavigator->BottomAxis()->SetDateTime(true);
    // The time range is chosen here with NavigatorBand, and the mouse is left free for dragging
    // it.
    ChartNavigator->SetAllowZoom(false);
    ChartNavigator->SetAllowPanning(false);
    // Shocks take the top 15 percent and the sensor axes below start at 20, which leaves a gap of
    // 5 percent between them.
    ChartNavigator->LeftAxis()->SetStartPosition(0);
    ChartNavigator->LeftAxis()->SetEndPosition(15);
    ChartNavigator->LeftAxis()->SetLabelsVisible(false);
    ValueAxisMargin(ChartNavigator->LeftAxis(), 3);
    SeriesNavShocks = NamedSeries<TPointSeries>(ChartNavigator, QStringLiteral("SeriesNavShocks"),
                                                QStringLiteral("Shocks"), kNoAlarmPointColor);
    SeriesNavShocks->SetPointerSize(2, 2);
    SeriesNavShocks->SetShowInLegend(false);
    SeriesNavHidden = NamedSeries<TPointSeries>(ChartNavigator, QStringLiteral("SeriesNavHidden"), QString(),
                                                kNoAlarmPointColor);
    // Without pointers and a legend entry, this series can hold points that the user does not see.
    SeriesNavHidden->SetPointerVisible(false);
    SeriesNavHidden->SetShowInLegend(false);
    // Five hidden axes lie over the same strip, from 20 to 100 percent. Separate ranges let each
    // quantity use the full height, though their values differ widely in size.
    for (int i = 0; i < 5; ++i) {
        TChartAxis *a = ChartNavigator->AddCustomAxis();
        a->SetStartPosition(20);
        a->SetEndPosition(100);
        a->SetLabelsVisible(false);
        a->SetVisible(false);
        ValueAxisMargin(a, 2);
    }
    // The axis number picks one of those five: 0 temperatures, 1 pressure, 2 humidity, 3 light, 4
    // battery and analog inputs. Series on the same axis share its range, so the three
    // temperatures can be compared by height. The source is the sensors chart's curve whose colour
    // is taken.
    const struct
    {
        TLineSeries **series;
        const char *name;
        const char *title;
        int axis;
        TLineSeries *source;
    } nav[] = {
        {&SeriesNavTemp, "SeriesNavTemp", "Temp.", 0, SeriesOVTemp},
        {&SeriesNavTempP, "SeriesNavTempP", "Temp. P.", 0, SeriesOVTempP},
        {&SeriesNavTempRH, "SeriesNavTempRH", "Tmp. RH", 0, SeriesOVTempRH},
        {&SeriesNavPressure, "SeriesNavPressure", "Pressure", 1, SeriesOVPres},
        {&SeriesNavRH, "SeriesNavRH", "RH", 2, SeriesOVHumidity},
        {&SeriesNavLight, "SeriesNavLight", "Light", 3, SeriesOVLight},
        {&SeriesNavBattery, "SeriesNavBattery", "Battery", 4, SeriesOVBattery},
        {&SeriesNavA1, "SeriesNavA1", "A1", 4, SeriesOVA1},
        {&SeriesNavA2, "SeriesNavA2", "A2", 4, SeriesOVA2},
        {&SeriesNavA3, "SeriesNavA3", "A3", 4, SeriesOVA3},
        {&SeriesNavA4, "SeriesNavA4", "A4", 4, SeriesOVA4},
    };
    // Reads the source curves, so the sensors chart has to be built before this loop. The colour
    // is copied once; a later change there does not reach the navigator.
    for (const auto &n : nav) {
        *n.series = NamedSeries<TLineSeries>(ChartNavigator, QLatin1String(n.name), QLatin1String(n.title),
                                             n.source->Color());
        (*n.series)->SetVertAxis(ChartNavigator->CustomAxes().at(n.axis));
        (*n.series)->SetShowInLegend(false);
        // Up to eleven channels share the strip below the shocks: lines that let the others show
        // through where they cross read as separate curves rather than one tangle.
        (*n.series)->SetTransparency(40);
    }
    // The legend stands right of the plot, where it hides no data.
    ChartNavigator->SetLegendVisible(true);
    // The right margin of 100 pixels is the room the legend stands in.
    ChartNavigator->SetMargins(QMargins(85, 5, 100, 20));
    QFont legendFont = ChartNavigator->legend->font();
    legendFont.setPointSizeF(7);
    ChartNavigator->legend->setFont(legendFont);
    ChartNavigator->legend->setRowSpacing(0);
    // Inset 0 is the legend, the element QCustomPlot puts there by default. Free placement lets
    // the next line position it by fractions of the plot instead of a corner.
    ChartNavigator->axisRect()->insetLayout()->setInsetPlacement(0, QCPLayoutInset::ipFree);
    // An x of 1.01 starts the legend 1 percent of the plot width past its right edge, 8 pixels for
    // a plot of 800. The zero width and height make it take its minimum size.
    ChartNavigator->axisRect()->insetLayout()->setInsetRect(0, QRectF(1.01, 0, 0, 0));

    auto band = [&](const QString &name) {
        auto *b = ChartNavigator->AddTool<TColorBandTool>(name);
        b->setObjectName(name);
        return b;
    };
    ChartNavShockBand = band(QStringLiteral("ChartNavShockBand"));
    // On the left axis the band spans a range of accelerations and so lies across the shock strip,
    // unlike the bands below, which are given no axis here.
    ChartNavShockBand->SetAxis(ChartNavigator->LeftAxis());
    ChartNavShockBand->SetColor(QColor(192, 192, 192));
    ChartNavShockBand->SetEdgePen(Qt::NoPen);
    ChartTool19 = ChartNavigator->AddTool<TColorLineTool>(QStringLiteral("ChartTool19"));
    ChartTool19->setObjectName(QStringLiteral("ChartTool19"));
    ChartTool19->SetAxis(ChartNavigator->LeftAxis());
    ChartTool19->SetPen(QPen(grey, 1, Qt::DashLine));
    NavigatorBandLeft = band(QStringLiteral("NavigatorBandLeft"));
    NavigatorBandRight = band(QStringLiteral("NavigatorBandRight"));
    // A pair of faint dark bands, drawn over the curves so that what they cover looks dimmed.
    for (TColorBandTool *b : {NavigatorBandLeft, NavigatorBandRight}) {
        b->SetColor(Qt::black);
        b->SetTransparency(88);
        b->SetEdgePen(Qt::NoPen);
        b->SetDrawBehind(false);
    }
    NavigatorBandUnSyncedView = band(QStringLiteral("NavigatorBandUnSyncedView"));
    // In $BBGGRR order this is red 0, green 51 and blue 204, a blue.
    NavigatorBandUnSyncedView->SetColor(Bgr(0xCC3300));
    NavigatorBandUnSyncedView->SetBrushStyle(Qt::BDiagPattern);
    NavigatorBandUnSyncedView->SetTransparency(35);
    NavigatorBandUnSyncedView->SetEdgePen(QPen(Bgr(0xCC3300), 1, Qt::DotLine));
    NavigatorBandUnSyncedView->SetEdgeAnnotations(true);
    // Hidden until the code that tracks the view switches it on.
    NavigatorBandUnSyncedView->SetActive(false);
    NavigatorBand = band(QStringLiteral("NavigatorBand"));
    // The fill is fully transparent, so the band shows as its two edges and the curves inside keep
    // their colours.
    NavigatorBand->SetTransparency(100);
    NavigatorBand->SetEdgePen(QPen(QColor(0, 90, 200), 2));
    // Dragging moves the whole band and the two resize switches free its edges.
    // ConnectNavigatorHandlers binds the signals that follow from this.
    NavigatorBand->SetAllowDrag(true);
    NavigatorBand->SetResizeStart(true);
    NavigatorBand->SetResizeEnd(true);
    NavigatorBand->SetEdgeAnnotations(true);
    NavigatorBand->SetDrawBehind(false);
    ChartCursorShockNav = Named(ChartNavigator->AddTool<TCursorTool>(QStringLiteral("ChartCursorShockNav")),
                                QStringLiteral("ChartCursorShockNav"));
    ChartCursorShockNav->SetStyle(TCursorTool::Style::Scope);
    // The y value that ShowShockEvent sets is an acceleration, so it has to be read on the shock
    // strip's axis and not on a sensor's.
    ChartCursorShockNav->SetVertAxis(ChartNavigator->LeftAxis());
    ChartCursorShockNav->SetPen(QPen(Qt::red, 1));
    ChartCursorShockNav->SetActive(false);

    // ---- Number formats in the backstage's options.
    auto *formats = Named(new QGroupBox(QStringLiteral("Value decimal formats"), places.optionsPage),
                          QStringLiteral("grpSettingsDecimals"));
    auto *fl = new QFormLayout(formats);
    // The last argument is the index of the pattern chosen at start.
    auto decimals = [&](const char *name, const QString &caption, int index) {
        return AddDecimalsCombo(fl, formats, QLatin1String(name), caption, kNumberFormats, index);
    };
    // Index 3 is "0.###", 0 is "0" and 2 is "0.##".
    cmbSettingsAccDec = decimals("cmbSettingsAccDec", QStringLiteral("Acceleration:"), 3);
    cmbSettingsDBCDec = decimals("cmbSettingsDBCDec", QStringLiteral("ToT:"), 0);
    cmbSettingsIntDec = decimals("cmbSettingsIntDec", QStringLiteral("IoT:"), 2);
    QVBoxLayout *options = ColumnOf(places.optionsPage);
    // With three groups and the stretch, count is 4 and the box goes in at 3, before the stretch.
    // An empty column would give -1, which qMax turns into 0.
    options->insertWidget(qMax(0, options->count() - 1), formats); // above the closing stretch

    // ---- Actions and ribbon buttons.
    auto action = [&](const char *name, const QString &caption, bool checkable, bool checked) {
        // The form is both parent and holder: added to it, an action can respond to a shortcut
        // without being in a visible menu.
        auto *a = Named(new QAction(caption, form), QLatin1String(name));
        a->setCheckable(checkable);
        a->setChecked(checked);
        form->addAction(a);
        return a;
    };
    actAlarmSet = action("actAlarmSet", QStringLiteral("Set Alarms"), true, false);
    actAlarmSet->setProperty("category", QStringLiteral("Alarm"));
    barbtnlrgAlarm = places.alarmGroup->AddLargeButton(QStringLiteral("barbtnlrgAlarm"), actAlarmSet);
    barbtnlrgAlarm->SetCaption(QStringLiteral("Alarm Active"));
    // These two start checked and say "Hide", as sensors and shocks are shown at first.
    actNavSensors = action("actNavSensors", QStringLiteral("Hide Sensors"), true, true);
    actNavShocks = action("actNavShocks", QStringLiteral("Hide Shocks"), true, true);
    btnNavSensors = places.navigatorGroup->AddSmallButton(QStringLiteral("btnNavSensors"), actNavSensors);
    btnNavShocks = places.navigatorGroup->AddSmallButton(QStringLiteral("btnNavShocks"), actNavShocks);
    // The action comes from the caller, so this button shares its state with whatever else uses
    // that action.
    dxBarShocksShowHide =
        places.navigatorGroup->AddSmallButton(QStringLiteral("dxBarShocksShowHide"), places.showShocksAction);
    actShockEventsToolsIndicator =
        action("actShockEventsToolsIndicator", QStringLiteral("Indicator"), true, false);
    actShockToolsIndicator = action("actShockToolsIndicator", QStringLiteral("Indicator"), true, false);
    actSensorsToolsIndicator = action("actSensorsToolsIndicator", QStringLiteral("Indicator"), true, false);
    actFilterActive = action("actFilterActive", QStringLiteral("Filter"), true, false);

    // ---- Axis holder combos (never shown) and the axis menus with their buttons.
    QComboBox **combos[] = {&imgcmbSensorsLeftAxis, &imgcmbSensorsLeftAxisOuter, &imgcmbSensorsRightAxis,
                            &imgcmbSensorsRightAxisOuter};
    // Addresses of the members in the axis order of kAxes, so that index i means the same axis in
    // all these arrays.
    QMenu **menus[] = {&radmnuSensorsSetLeftAxis, &radmnuSensorsSetLeftOuterAxis, &radmnuSensorsSetRightAxis,
                       &radmnuSensorsSetRightOuterAxis};
    QMenu **temperature[] = {&barsubLeftAxisTempCanister, &barsubSensorsSetLeftOuterAxisTemperature,
                             &barsubSensorsSetRightAxisTemperature,
                             &barsubSensorsSetRightOuterAxisTemperature};
    QMenu **analog[] = {&barsubSensorsSetLeftAxisToA, &barsubSensorsSetLeftOuterToA,
                        &barsubSensorsSetRightAxisAnalog, &barsubSensorsSetRightOuterAxisAnalog};
    // The combos are named after the axis ("...LeftAxisOuter"), the buttons "...LeftOuterAxis...".
    const char *const comboNames[] = {"imgcmbSensorsLeftAxis", "imgcmbSensorsLeftAxisOuter",
                                      "imgcmbSensorsRightAxis", "imgcmbSensorsRightAxisOuter"};
    // For i = 1 this makes the combo "imgcmbSensorsLeftAxisOuter" and the menu
    // "radmnuSensorsSetLeftOuterAxis", each with its own word order.
    for (int i = 0; i < 4; ++i) {
        // The cast needs the enumeration to run from 0 to 3 in this order. Each combo starts with
        // a single "None" entry, whose data is 0.
        const auto axis = TSensorsAxis(i);
        *combos[i] = Named(new QComboBox(form), QLatin1String(comboNames[i]));
        (*combos[i])->setVisible(false);
        (*combos[i])->addItem(AxisItemImage(0), QStringLiteral("None"), 0);

        QMenu *m = *menus[i] = Named(new QMenu(form), QLatin1String(kAxes[i].menuName));
        MenuButton(m, form, axis, QStringLiteral("RH"), QStringLiteral("Humidity"));
        // The submenu belongs to m, but its actions still belong to the form, so AxisButton finds
        // them like the top-level ones.
        QMenu *t = *temperature[i] =
            Named(m->addMenu(QStringLiteral("Temperature")), QLatin1String(kAxes[i].temperatureMenu));
        MenuButton(t, form, axis, QStringLiteral("TempP"), QStringLiteral("Temperature (P)"));
        MenuButton(t, form, axis, QStringLiteral("Temp"), QStringLiteral("Temperature"));
        MenuButton(t, form, axis, QStringLiteral("TempRH"), QStringLiteral("Temperature (RH)"));
        MenuButton(m, form, axis, QStringLiteral("Pressure"), QStringLiteral("Pressure"));
        MenuButton(m, form, axis, QStringLiteral("Light"), QStringLiteral("Light"));
        MenuButton(m, form, axis, QStringLiteral("Battery"), QStringLiteral("Battery"));
        QMenu *a = *analog[i] =
            Named(m->addMenu(QStringLiteral("Analog")), QLatin1String(kAxes[i].analogMenu));
        for (const char *ch : {"A1", "A2", "A3", "A4"})
            MenuButton(a, form, axis, QLatin1String(ch), QLatin1String(ch));
        // Gives each axis a button to clear it, found with the word "None".
        MenuButton(m, form, axis, QStringLiteral("None"), QStringLiteral("None"));
    }
}

// Lets other files use the same pictures for the entries they add to the combos; the index range
// of 0 to 5 holds here too.
QIcon SensorAxisItemImage(int index)
{
    return AxisItemImage(index);
}
