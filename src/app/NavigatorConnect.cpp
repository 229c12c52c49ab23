// Binds the handlers of the navigator, its band, the interval and step commands and the events
// chart to their components.
#include "app/NavigatorGlobals.h"
#include "app/uMain.h"

#include "datafile/uExceptions1V0.h"
#include "platform/chart/TChart.h"
#include "platform/dialogs/TDialogService.h"

#include <QAction>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

namespace {
// An Exception hands over its own message; for other errors what() is bytes, decoded here in the
// local 8-bit encoding.
QString ErrorText(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromLocal8Bit(e.what());
}

void ShowError(QWidget *form, const QString &text)
{
    Dialogs().MessageBox(form, text, QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}

// Runs a handler; an error that escapes it is shown in an error message box instead of reaching the
// event loop.
template <class F> void Guarded(QWidget *form, F &&handler)
{
    // Catches std::exception and types derived from it, so a handler has to throw one of those for
    // its message to be shown.
    try {
        handler();
    } catch (const std::exception &e) {
        ShowError(form, ErrorText(e));
    }
}

// The same for a draw hook: the message is shown once the draw is over, never from inside it.
template <class F> void GuardedInDraw(QWidget *form, F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        // A zero timer fires once control is back in the event loop. The text is taken now because
        // e ends with this catch block, and the QPointer turns null if the form is destroyed in
        // the meantime.
        QTimer::singleShot(0, form, [form = QPointer<QWidget>(form), text = ErrorText(e)] {
            if (form)
                ShowError(form, text);
        });
    }
}
} // namespace

// Run this once, after the actions, buttons and charts exist: the lambdas are plain connections,
// so a second call would make each click run its handler twice.
void TQelMainForm::ConnectNavigatorHandlers()
{
    // The handler takes no arguments, so the checked state that triggered carries is dropped. The
    // member pointer is copied into the inner lambda, which outlives this call.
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
    // Six buttons in different places share one handler.
    for (QToolButton *b : {btnToolsNavigatorInterval, cxButtonSensorsInterval, cxButtonEventsInterval,
                           cxButton4, cxButton5, cxButton6})
        click(b, &TQelMainForm::btnToolsNavigatorIntervalClick);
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

    // NavigatorBand is the one band tool of the navigator that is set up for dragging and
    // resizing, so it is the one bound here.
    connect(NavigatorBand, &TColorBandTool::Dragging, this,
            [this](QObject *sender) { Guarded(this, [&] { NavigatorBandDragging(sender); }); });
    connect(NavigatorBand, &TColorBandTool::Resizing, this,
            [this](QObject *sender) { Guarded(this, [&] { NavigatorBandResizing(sender); }); });
    connect(NavigatorBand, &TColorBandTool::Resized, this,
            [this](QObject *sender) { Guarded(this, [&] { NavigatorBandResized(sender); }); });
    // A message box runs its own event loop and could ask for another paint while this one is
    // under way, hence the deferring guard.
    ChartNavigator->SetOnBeforeDrawChart(
        [this](TChart *) { GuardedInDraw(this, [this] { ChartNavigatorBeforeDrawChart(); }); });
    // This callback has a style to return, and Guarded discards results, so it is passed on
    // directly.
    SeriesNavShocks->SetOnGetPointerStyle(
        [this](TChartSeries *s, int i) { return SeriesOVShocksGetPointerStyle(s, i); });

    Chart1->SetOnAfterDraw([this](TChart *) { GuardedInDraw(this, [this] { Chart1AfterDraw(); }); });
    connect(Chart1ToolValueCursor, &TCursorTool::Change, this, &TQelMainForm::Chart1ToolValueCursorChange);
    connect(Chart1, &TChart::MouseEntered, this, &TQelMainForm::Chart1MouseEnter);
    connect(Chart1, &TChart::MouseLeft, this, &TQelMainForm::Chart1MouseLeave);
    connect(Chart1, &TChart::Zoomed, this, &TQelMainForm::Chart1Zoom);
    // Clicks on another series of the chart are ignored.
    connect(Chart1, &TChart::ClickSeries, this, [this](TChartSeries *series, int index, QMouseEvent *) {
        if (series == Series1)
            Series1ClickPointer(index);
    });
    Series1->SetHandCursor(true);

    // The plain point's half-sizes are those of the events series' pointer at start.
    gShockPointWidth = Series1->Pointer().HorizSize;
    gShockPointHeight = Series1->Pointer().VertSize;
    // A point that absorbs others is drawn at twice the plain half-size: 4 becomes 8. The left
    // axis margin set in SetupCharts has to stay at least that large.
    gAbsorberPointWidth = 2 * gShockPointWidth;
    gAbsorberPointHeight = 2 * gShockPointHeight;
    // Reading the elapsed time of a QElapsedTimer that was not started is undefined, so it runs
    // from here on.
    gEventsCursorWatch.start();

    connect(ChartRepaintTimer, &QTimer::timeout, this, &TQelMainForm::ChartRepaintTimerTimer);
    // No interval is set here; the timer starts with the one it already has.
    ChartRepaintTimer->start();
}
