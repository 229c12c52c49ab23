// Binds the handlers of the navigator, its band, the interval and step commands and the events
// chart to their components.
#include "app/form/HandlerGuards.h"
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"

#include "platform/chart/TChart.h"
#include "platform/dock/TDockPanel.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

using qel::guards::Guarded;
using qel::guards::GuardedInDraw;

// Connects the signals and draw hooks of components that already exist to the form's handlers,
// then sets the shared point sizes and starts the cursor stopwatch and the repaint timer. Commands
// and band signals run inside Guarded, the two chart draw hooks inside GuardedInDraw. A band
// change reaches the tables through the navigator's pre-draw hook or, with actNavEnable off,
// through ApplyBandFiltersWithoutNavigator. The components are dereferenced here, so they must be
// built first. A second call would connect the signals again and run a handler twice per click.
void TQelMainForm::ConnectNavigatorHandlers()
{
    // The handler pointer is captured by value because this parameter is gone by the time the
    // action fires. The lambda takes no argument, so the checked flag that triggered carries is
    // dropped.
    auto on = [this](QAction *a, void (TQelMainForm::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    };
    auto click = [this](QToolButton *b, void (TQelMainForm::*handler)()) {
        connect(b, &QToolButton::clicked, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    };
    on(actNavSetIntMin, &TQelMainForm::actNavSetIntMinExecute);
    on(actNavSetIntHour, &TQelMainForm::actNavSetIntHourExecute);
    on(actNavSetIntDay, &TQelMainForm::actNavSetIntDayExecute);
    on(actNavSetIntWeek, &TQelMainForm::actNavSetIntWeekExecute);
    on(actNavSetIntMonth, &TQelMainForm::actNavSetIntMonthExecute);
    on(actNavSetIntYear, &TQelMainForm::actNavSetIntYearExecute);
    on(actNavSetIntAll, &TQelMainForm::actNavSetIntAllExecute);
    // The hidden duplicates cxButton4 to cxButton6 are bound too, so all six buttons lead to one
    // handler.
    for (QToolButton *b : {btnToolsNavigatorInterval, cxButtonSensorsInterval, cxButtonEventsInterval,
                           cxButton4, cxButton5, cxButton6})
        click(b, &TQelMainForm::btnToolsNavigatorIntervalClick);
    // Bound on the action, not on the button: btnToolsNavigatorFwd has it as default action, so
    // also connecting that button's clicked signal would step twice.
    on(actNavFwd, &TQelMainForm::actNavFwdExecute);
    on(actNavRwd, &TQelMainForm::actNavRwdExecute);
    click(btnToolsNavigatorFwdSensors, &TQelMainForm::btnToolsNavigatorFwdSensorsClick);
    click(btnToolsNavigatorRwdSensors, &TQelMainForm::btnToolsNavigatorRwdSensorsClick);
    click(btnToolsNavigatorMaxReturn, &TQelMainForm::btnToolsNavigatorMaxReturnClick);
    on(ActNavSyncView, &TQelMainForm::ActNavSyncViewExecute);
    on(ActNavSyncGrid, &TQelMainForm::ActNavSyncGridExecute);
    on(actNavSensors, &TQelMainForm::actNavSensorsExecute);
    on(actNavShocks, &TQelMainForm::actNavShocksExecute);
    click(btnToolsNavigatorFwdEvents, &TQelMainForm::btnToolsNavigatorFwdEventsClick);
    click(btnToolsNavigatorRwdEvents, &TQelMainForm::btnToolsNavigatorRwdEventsClick);
    click(cxButtonEventsCopyChart, &TQelMainForm::cxButtonEventsCopyChartClick);

    connect(NavigatorBand, &TColorBandTool::Dragging, this,
            [this](QObject *sender) { Guarded(this, [&] { NavigatorBandDragging(sender); }); });
    connect(NavigatorBand, &TColorBandTool::Resizing, this,
            [this](QObject *sender) { Guarded(this, [&] { NavigatorBandResizing(sender); }); });
    connect(NavigatorBand, &TColorBandTool::Resized, this,
            [this](QObject *sender) { Guarded(this, [&] { NavigatorBandResized(sender); }); });
    // A table panel shown again takes the band's filter at once, not at the navigator's next draw.
    for (TDockPanel *p : {dxDockPanelSensorGridTemp, dxDockPanelSensorGridBattery})
        connect(p, &TDockPanel::visibleChanged, this, [this](bool shown) {
            // Hiding needs no work, since ApplyBandFilters skips the temperature table while its
            // panel is not shown.
            if (!shown)
                return;
            // The two branches match the opposite checks in ChartNavigatorBeforeDrawChart and
            // ApplyBandFiltersWithoutNavigator; whichever one does not fit the state of
            // actNavEnable returns without filtering.
            if (actNavEnable->isChecked())
                ChartNavigator->Refresh();
            else
                Guarded(this, [this] { ApplyBandFiltersWithoutNavigator(); });
        });
    ChartNavigator->SetOnBeforeDrawChart(
        [this](TChart *) { GuardedInDraw(this, [this] { ChartNavigatorBeforeDrawChart(); }); });
    SeriesNavShocks->SetOnGetPointerStyle(
        [this](TChartSeries *s, int i) { return SeriesOVShocksGetPointerStyle(s, i); });

    Chart1->SetOnAfterDraw([this](TChart *) { GuardedInDraw(this, [this] { Chart1AfterDraw(); }); });
    connect(Chart1ToolValueCursor, &TCursorTool::Change, this, &TQelMainForm::Chart1ToolValueCursorChange);
    connect(Chart1, &TChart::MouseEntered, this, &TQelMainForm::Chart1MouseEnter);
    connect(Chart1, &TChart::MouseLeft, this, &TQelMainForm::Chart1MouseLeave);
    connect(Chart1, &TChart::Zoomed, this, &TQelMainForm::Chart1Zoom);
    // The signal covers the whole chart, so clicks on any series other than Series1 are dropped
    // here.
    connect(Chart1, &TChart::ClickSeries, this, [this](TChartSeries *series, int index, QMouseEvent *) {
        if (series == Series1)
            Series1ClickPointer(index);
    });
    Series1->SetHandCursor(true);

    // The plain point's half-sizes are those of the events series' pointer at start.
    gShockPointWidth = Series1->Pointer().HorizSize;
    // These sizes replace the starting values in NavigatorState.cpp, and the absorber sizes below
    // follow from them: a half-size of 4 gives 8.
    gShockPointHeight = Series1->Pointer().VertSize;
    gAbsorberPointWidth = 2 * gShockPointWidth;
    gAbsorberPointHeight = 2 * gShockPointHeight;
    // A QElapsedTimer gives no meaningful elapsed time until it is started, so this runs before
    // any cursor move can read it.
    gEventsCursorWatch.start();

    // Connected before the start, so the first timeout already finds its handler; the timer
    // repeats at the interval set in SetupNavigator.
    connect(ChartRepaintTimer, &QTimer::timeout, this, &TQelMainForm::ChartRepaintTimerTimer);
    ChartRepaintTimer->start();
}
