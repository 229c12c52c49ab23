// Builds the components of the event selection and of the Shock view's tools into the window and binds
// their handlers.
#include "app/form/HandlerGuards.h"
#include "app/form/uMain.h"

#include "datafile/uExceptions1V0.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartGrid.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/gallery/TColorGallery.h"

#include <QAction>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>

namespace {
using qel::guards::Guarded;
} // namespace

// The two setup calls come first because they fill in members that the bindings below read. The
// connect calls and the tables copy those pointers straight away, so a component created later in
// this method would not be bound. The call itself needs the dock, the ribbon group, the actions
// and the charts it passes on to exist already.
void TQelMainForm::SetupSelectionAndShockTools()
{
    SetupSelection(this, {&ShocksDock, btngrpFilter, actFilterActive});
    // The places looked up with findChild are matched by object name and come back null when no
    // child of the window has that name, so renaming one of those widgets means changing the
    // string here too.
    SetupShockTools(this, {findChild<QSplitter *>(QStringLiteral("ShockSplitter")),
                           findChild<QWidget *>(QStringLiteral("pnlSelectedEvent")), Chart1, ChartGrid2,
                           findChild<QWidget *>(QStringLiteral("pnlEventsTools")), btngrpShock,
                           actShockShowEvents, actShockToolsIndicator, actShockEventsToolsIndicator,
                           dxRibbonBackstageViewTabSheet2->Body()});
    // The acceleration axes start locked, as their actions start checked; the selected-event charts
    // keep a zoom history, which "UnZoom Step" steps back through.
    for (TChart *c : {Chart1, Chart2, chartSpecAnalysis}) {
        // Horizontal is the same direction that LockAccelerationAxis sets for a locked axis. It is
        // set on the charts directly because the lock handlers are bound to QAction::triggered,
        // which setChecked does not emit.
        c->SetZoomDirection(TChart::ZoomDirection::Horizontal);
        c->SetPanningDirection(TChart::ZoomDirection::Horizontal);
    }
    // ResetZoom switches this history off for a moment and then restores it, so the setting made
    // here outlasts a zoom reset.
    Chart2->SetZoomHistory(true);
    chartSpecAnalysis->SetZoomHistory(true);

    using Handler = void (TQelMainForm::*)();
    // Binds an action to a handler without arguments. The signal's checked flag is dropped;
    // handlers that need the state ask the action, which has already flipped when triggered
    // arrives. The outer lambda holds copies of this and handler, and the inner one refers to
    // those copies during the call. With this as context object, the connection ends with the
    // window.
    auto on = [this](QAction *a, Handler handler) {
        connect(a, &QAction::triggered, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    };
    auto click = [this](QToolButton *b, Handler handler) {
        connect(b, &QToolButton::clicked, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    };
    // The choice of triggered over toggled matters to CardViewFilterChanged. It calls
    // setChecked(false), which emits no triggered, and then trigger(), which flips the action on
    // and runs this handler once. With toggled, an active filter would first run the whole
    // switch-off branch.
    on(actFilterActive, &TQelMainForm::actFilterActiveExecute);
    on(actNavEventCards, &TQelMainForm::actNavEventCardsExecute);
    // The handler calls actFilterActive->trigger() and afterwards reads the state that this leaves
    // behind, so it depends on the binding of that action above.
    connect(cxGrid2DBLayoutView1, &TCardLayoutView::FilterChanged, this,
            [this] { Guarded(this, [this] { CardViewFilterChanged(); }); });
    // These two step by ID value, the next pair by table row. If the filtered table lists 7, 3, 9,
    // 5 and event 3 is selected and current, the next row is event 9 but the next ID is 5. With
    // filter mode off, the ID step looks for 4 exactly and does nothing when ClientDataSet4 lacks
    // it.
    click(btnToolsShockNextEvent, &TQelMainForm::btnToolsNavigatorTableNextEventIDClick);
    click(btnToolsShockPrevEvent, &TQelMainForm::btnToolsNavigatorTablePrevEventIDClick);
    click(btnToolsNavigatorTableNextEvent, &TQelMainForm::btnToolsNavigatorTableNextEventClick);
    click(btnToolsNavigatorTablePrevEvent, &TQelMainForm::btnToolsNavigatorTablePrevEventClick);
    // The buttons of the filtered table's tool row step through CLDS without asking for the filter
    // state. Number 14 goes forward and number 13 back.
    click(cxButton14, &TQelMainForm::btnToolsNavigatorFilteredNextEventClick);
    click(cxButton13, &TQelMainForm::btnToolsNavigatorFilteredPrevEventClick);
    // The grid pointer is captured by value because the loop variable is gone when a click
    // arrives. The handler compares it with dbgFilteredShocks to choose the table that the clicked
    // row belongs to.
    for (QTableView *grid : {DBGrid1, dbgFilteredShocks})
        connect(grid, &QTableView::clicked, this, [this, grid](const QModelIndex &index) {
            Guarded(this, [&] { dbgShowClickedShockEvent(grid, index); });
        });

    const struct
    {
        QAction *action;
        Handler handler;
    } actions[] = {{actShockShowX, &TQelMainForm::actShockShowXExecute},
                   {actShockShowY, &TQelMainForm::actShockShowYExecute},
                   {actShockShowZ, &TQelMainForm::actShockShowZExecute},
                   {actShockShowTotal, &TQelMainForm::actShockShowTotalExecute},
                   {actShockShowPoints, &TQelMainForm::actShockShowPointsExecute},
                   {actShockShowNearest, &TQelMainForm::actShockShowNearestExecute},
                   {actShockToolsIndicator, &TQelMainForm::actShockToolsIndicatorExecute},
                   {actShockIndicatorMouseLock, &TQelMainForm::actShockIndicatorMouseLockExecute},
                   {actShockGAxisLock, &TQelMainForm::actShockGAxisLockExecute},
                   {actShockEventsGAxisLock, &TQelMainForm::actShockEventsGAxisLockExecute},
                   {actShockEventsToolsIndicator, &TQelMainForm::actShockEventsToolsIndicatorExecute},
                   {actShockShowEvents, &TQelMainForm::actShockShowEventsExecute},
                   {actShockShowTable, &TQelMainForm::actShockShowTableExecute},
                   {barbtnShockColorX, &TQelMainForm::barbtnShockColorXClick},
                   {barbtnShockColorY, &TQelMainForm::barbtnShockColorYClick},
                   {barbtnShockColorZ, &TQelMainForm::barbtnShockColorZClick},
                   {barbtnShockColorTotal, &TQelMainForm::barbtnShockColorTotalClick}};
    // The array is local, but on() takes the action and the handler by value, so nothing in a
    // connection points back into it.
    for (const auto &a : actions)
        on(a.action, a.handler);

    // The zoom buttons come in two pairs: the btnToolsShock ones act on whichever chart is in
    // front in the lower panel, the cxButtonEvents ones on Chart1.
    const struct
    {
        QToolButton *button;
        Handler handler;
    } buttons[] = {{btnToolsShockZoomReset, &TQelMainForm::btnToolsShockZoomResetClick},
                   {btnToolsShockZoomBack, &TQelMainForm::btnToolsShockZoomBackClick},
                   {cxButtonEventsZoomReset, &TQelMainForm::cxButtonEventsZoomResetClick},
                   {cxButtonEventsZoomBack, &TQelMainForm::cxButtonEventsZoomBackClick},
                   {btnToolsShockTools, &TQelMainForm::btnToolsShockToolsClick},
                   {btnToolsShockSeriesVisibility, &TQelMainForm::btnToolsShockSeriesVisibilityClick},
                   {btnToolsShockColors, &TQelMainForm::btnToolsShockColorsClick},
                   {btnToolsShockIndicator, &TQelMainForm::btnToolsShockIndicatorClick},
                   {cxButtonSelectedShockCopyChart, &TQelMainForm::cxButtonSelectedShockCopyChartClick},
                   {btnToolsShockSyncWNav, &TQelMainForm::btnToolsShockSyncWNavClick}};
    for (const auto &b : buttons)
        click(b.button, b.handler);

    const struct
    {
        TColorGallery *gallery;
        Handler handler;
    } galleries[] = {{clrgalShockX, &TQelMainForm::clrgalShockXChange},
                     {clrgalShockY, &TQelMainForm::clrgalShockYChange},
                     {clrgalShockZ, &TQelMainForm::clrgalShockZChange},
                     {clrgalShockTotal, &TQelMainForm::clrgalShockTotalChange}};
    // The init-capture copies the member pointer out of the table entry; capturing g by reference
    // would leave the lambda with a dangling reference once this method returns.
    for (const auto &g : galleries)
        connect(g.gallery, &TColorGallery::Change, this,
                [this, handler = g.handler] { Guarded(this, [&] { (this->*handler)(); }); });
}
