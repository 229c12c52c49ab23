// Binds the handlers of alarm mode, the sensors chart's axes, colours, overlay and tools to their
// components.
#include "app/form/HandlerGuards.h"
#include "app/sensors/SensorsState.h"
#include "app/form/uMain.h"

#include "datafile/uExceptions1V0.h"
#include "platform/chart/TChart.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QComboBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {
// Runs a handler; an error that escapes it is shown in an error message box, after the current draw
// when it came from one.
template <class F> void Guarded(QWidget *form, F &&handler, bool inDraw = false)
{
    if (inDraw)
        qel::guards::GuardedInDraw(form, std::forward<F>(handler));
    else
        qel::guards::Guarded(form, std::forward<F>(handler));
}

// Hands the sensors chart's mouse moves to the form before the chart handles them.
class TSensorsMouseFilter : public QObject
{
  public:
    TSensorsMouseFilter(TQelMainForm *form, QObject *parent) : QObject(parent), FForm(form) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
            // After the chart's own handling, which sets the hover cursor of its tools.
            QTimer::singleShot(0, FForm, [form = FForm, pos] {
                Guarded(form, [&] { form->ChartAllSensorsMouseMove(pos); });
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    TQelMainForm *FForm;
};
} // namespace

void TQelMainForm::ConnectSensorsHandlers()
{
    auto on = [this](QAction *a, auto handler) {
        connect(a, &QAction::triggered, this, [this, handler] { Guarded(this, handler); });
    };
    auto click = [this](QToolButton *b, auto handler) {
        connect(b, &QToolButton::clicked, this, [this, handler] { Guarded(this, handler); });
    };

    // Alarm mode and its limits. The acceleration spins are hidden until alarm mode shows them.
    on(actAlarmSet, [this] { actAlarmSetExecute(); });
    dxBarSpinAlarmAccMin->setVisible(false);
    dxBarSpinAlarmAccMax->setVisible(false);
    const struct
    {
        TRibbonSpinEdit *min, *max;
        void (TQelMainForm::*handler)();
    } spins[] = {
        {dxBarSpinAlarmAccMin, dxBarSpinAlarmAccMax, &TQelMainForm::dxBarSpinAlarmAccEditValueChanged},
        {dxBarSpinAlarmTempMin, dxBarSpinAlarmTempMax, &TQelMainForm::dxBarSpinAlarmTempChange},
        {dxBarSpinAlarmRHMin, dxBarSpinAlarmRHMax, &TQelMainForm::dxBarSpinAlarmRHChange},
        {dxBarSpinAlarmPresMin, dxBarSpinAlarmPresMax, &TQelMainForm::dxBarSpinAlarmPresChange},
        {dxBarSpinAlarmLiMin, dxBarSpinAlarmLiMax, &TQelMainForm::dxBarSpinAlarmLiChange},
        {dxBarSpinAlarmBatMin, dxBarSpinAlarmBatMax, &TQelMainForm::dxBarSpinAlarmBatChange},
        {dxBarSpinAlarmA1Min, dxBarSpinAlarmA1Max, &TQelMainForm::dxBarSpinAlarmA1Change},
        {dxBarSpinAlarmA2Min, dxBarSpinAlarmA2Max, &TQelMainForm::dxBarSpinAlarmA2Change},
        {dxBarSpinAlarmA3Min, dxBarSpinAlarmA3Max, &TQelMainForm::dxBarSpinAlarmA3Change},
        {dxBarSpinAlarmA4Min, dxBarSpinAlarmA4Max, &TQelMainForm::dxBarSpinAlarmA4Change},
    };
    for (const auto &s : spins)
        for (TRibbonSpinEdit *spin : {s.min, s.max})
            connect(spin, &TRibbonSpinEdit::valueChanged, this,
                    [this, h = s.handler] { Guarded(this, [&] { (this->*h)(); }); });

    // Axis assignment: the holder combos and the 48 menu buttons.
    for (QComboBox *c : AxisCombos())
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, c] { Guarded(this, [&] { imgcmbSensorsAxisPropertiesChange(c); }); });
    const struct
    {
        const char *word;
        int code;
    } words[] = {{"Temp", 1},    {"TempP", 2}, {"TempRH", 3}, {"Pressure", 4}, {"RH", 5},  {"Light", 6},
                 {"Battery", 7}, {"A1", 8},    {"A2", 9},     {"A3", 10},      {"A4", 11}, {"None", 0}};
    for (int a = 0; a < 4; ++a)
        for (const auto &w : words)
            on(AxisButton(TSensorsAxis(a), QLatin1String(w.word)),
               [this, a, code = w.code] { barbtnSensorsSetAxisToSensorClick(TSensorsAxis(a), code); });

    // Colours: the sensors' settings, the axis galleries and their buttons. The axes start in the
    // galleries' colours.
    for (const TSensorParts &s : Sensors)
        connect(s.Color, &TColorComboBox::Changed, this,
                [this, code = s.Code] { Guarded(this, [&] { SensorColorPropertiesChange(code); }); });
    const QList<TChartAxis *> custom = ChartAllSensors->CustomAxes();
    const struct
    {
        TColorGallery *gallery;
        QAction *button;
        TChartAxis *axis;
    } galleries[] = {{clrgalSensorsLeftAxisI, barbtnLeftAxisIColor, ChartAllSensors->LeftAxis()},
                     {clrgalSensorsLeftAxisII, barbtnSensorsLeftAxisIIColor, custom.at(0)},
                     {clrgalSensorsRightAxisI, barbtnSensorsRightAxisIColor, custom.at(1)},
                     {clrgalSensorsRightAxisII, barbtnSensorsRightAxisIIColor, custom.at(2)}};
    for (const auto &g : galleries) {
        g.axis->SetAxisColor(g.gallery->ColorValue());
        connect(g.gallery, &TColorGallery::Change, this,
                [this, gallery = g.gallery] { Guarded(this, [&] { clrgalSensorsAxisChange(gallery); }); });
        on(g.button, [this, gallery = g.gallery] { barbtnSensorsAxisColorClick(gallery); });
    }
    click(btnToolsSensorsChartColors, [this] { btnToolsSensorsChartColorsClick(); });

    // The sensors chart: draw hooks, indicator, mouse, axis clicks and zoom. A zoom rectangle zooms
    // the vertical axes too; the locks decide which keep it.
    ChartAllSensors->SetZoomDirection(TChart::ZoomDirection::Both);
    ChartAllSensors->SetOnBeforeDrawSeries([this](TChart *) {
        Guarded(
            this, [this] { ChartAllSensorsBeforeDrawSeries(); }, true);
    });
    ChartAllSensors->SetOnAfterDraw([this](TChart *) {
        Guarded(
            this, [this] { ChartAllSensorsAfterDraw(); }, true);
    });
    connect(ChartAllSensorsToolValueCursor, &TCursorTool::Change, this,
            &TQelMainForm::ChartAllSensorsToolValueCursorChange);
    ChartAllSensors->setMouseTracking(true);
    ChartAllSensors->installEventFilter(new TSensorsMouseFilter(this, ChartAllSensors));
    connect(ChartAllSensors, &TChart::ClickAxis, this, [this](TChartAxis *axis, QMouseEvent *) {
        Guarded(this, [&] { ChartAllSensorsClickAxis(axis); });
    });
    connect(ChartAllSensors, &TChart::Zoomed, this,
            [this] { Guarded(this, [this] { ChartAllSensorsZoom(); }); });
    connect(ChartAllSensors, &TChart::UndoZoomed, this,
            [this] { Guarded(this, [this] { ChartAllSensorsUndoZoom(); }); });
    // The strip chart's draw hook would put the sensors chart back on the strip's span at every paint
    // of the strip, which is shown here; the strip follows the sensors chart instead.
    connect(Chart20, &TChart::Zoomed, this, [this] { Guarded(this, [this] { Chart20Zoom(); }); });
    connect(Chart20, &TChart::UndoZoomed, this, [this] { Guarded(this, [this] { Chart20UndoZoom(); }); });
    gSensorsCursorWatch.start();

    // Tool buttons and actions.
    click(cxButton3, [this] { cxButtonResetZoomSensorsClick(); });
    click(btnToolsSensorsChartTools, [this] { btnToolsSensorsChartToolsClick(); });
    click(btnToolsSensorsChartAxisZoom, [this] { btnToolsSensorsChartAxisZoomClick(); });
    click(btnToolsSensorsChartCopy, [this] { btnToolsSensorsChartCopyClick(); });
    click(btnToolsSensorsChartSyncWNav, [this] { btnToolsSensorsChartSyncWNavClick(); });
    click(btnToolsSensorsChartLeftAxis, [this] { btnToolsSensorsChartAxisClick(TSensorsAxis::Left); });
    click(btnToolsSensorsChartLeftOuterAxis,
          [this] { btnToolsSensorsChartAxisClick(TSensorsAxis::LeftOuter); });
    click(btnToolsSensorsChartRightAxis, [this] { btnToolsSensorsChartAxisClick(TSensorsAxis::Right); });
    click(btnToolsSensorsChartRightOuterAxis,
          [this] { btnToolsSensorsChartAxisClick(TSensorsAxis::RightOuter); });
    on(actSensorsToolsIndicator, [this] { actSensorsToolsIndicatorExecute(); });
    on(actSensorsToolsPoints, [this] { actSensorsToolsPointsExecute(); });
    on(actSensorsToolsNearest, [this] { actSensorsToolsNearestExecute(); });
    on(actSensorIndicatorMouseLock, [this] { actSensorIndicatorMouseLockExecute(); });
    for (QAction *a :
         {actSensorsAZoomLeftI, actSensorsAZoomLeftII, actSensorsAZoomRightI, actSensorsAZoomRightII})
        on(a, [this, a] { actSensorsAZoomExecute(a); });
}
