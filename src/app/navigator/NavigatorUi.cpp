/*
 * Builds the navigator's commands and the controls that offer them: actions, menus, three rows of
 * tool buttons, ribbon buttons and the repaint timer. SetupNavigator creates the actions first and
 * then hands the same objects to the interval menu, the navigator row and the ribbon, so a command
 * has one handler and one state wherever it appears. TButtonRow places a row in a panel and makes
 * its buttons through MakeButton. The results stay in member pointers, while Qt parents own the
 * objects. No handler is bound here; ConnectNavigatorHandlers does that afterwards and relies on
 * these objects.
 */
#include "app/navigator/NavigatorUi.h"
#include "app/form/ComponentNames.h"

#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {
// With the default arguments this gives a plain command; a toggle passes true for checkable and
// then its starting state.
QAction *MakeAction(QMainWindow *form, const char *name, const QString &caption, bool checkable = false,
                    bool checked = false)
{
    auto *a = Named(new QAction(caption, form), QLatin1String(name));
    a->setCheckable(checkable);
    // Set before the caller receives the action, so no handler of the caller can be connected yet
    // and the starting state triggers none.
    a->setChecked(checked);
    // Makes the form one of the action's widgets, so a shortcut given to the action would work in
    // the form even where no visible control shows it.
    form->addAction(a);
    return a;
}

// With an action, the button takes its text from that action and the caption argument is ignored,
// which is why such callers can pass an empty string.
QToolButton *MakeButton(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                        QAction *action = nullptr)
{
    auto *b = Named(new QToolButton(parent), QLatin1String(name));
    if (action)
        b->setDefaultAction(action);
    else
        b->setText(caption);
    // Must follow setDefaultAction, which copies the action's own tooltip to the button and would
    // overwrite the hint.
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// A row of tool buttons put on top of a panel's vertical layout.
class TButtonRow
{
  public:
    // The row goes in at index 0, above what the panel's layout already holds. If the panel has no
    // box layout, the row is still created as its child but is not placed by any layout.
    TButtonRow(QWidget *panel, const char *name) : FPanel(panel)
    {
        auto *row = Named(new QWidget(panel), QLatin1String(name));
        FLayout = new QHBoxLayout(row);
        FLayout->setContentsMargins(0, 0, 0, 0);
        FLayout->setSpacing(2);
        // This stretch stays the last item and takes up the spare width, so the buttons gather at
        // the left.
        FLayout->addStretch(1);
        if (auto *column = qobject_cast<QBoxLayout *>(panel->layout()))
            column->insertWidget(0, row);
    }
    QToolButton *Add(const char *name, const QString &caption, const QString &hint, QAction *action = nullptr)
    {
        QToolButton *b = MakeButton(FPanel, name, caption, hint, action);
        // The count includes the stretch: an empty row has count 1 and the first button gets index
        // 0, the next has count 2 and gets index 1. Buttons therefore stand in the order of the
        // calls. The insertion also moves the button from the panel to the row widget as its
        // parent.
        FLayout->insertWidget(FLayout->count() - 1, b); // before the closing stretch
        return b;
    }
    // "Select Interval", the two jumps of a chart and a second "Select Interval". The second button of
    // a row does what the first does; it is kept hidden so the row offers each command once.
    void AddIntervalAndJumps(const char *const names[4], QToolButton *&interval, QToolButton *&rwd,
                             QToolButton *&fwd, QToolButton *&secondInterval)
    {
        // The names must come in the order interval, backward, forward, second interval, because
        // each is used by position; the references hand the new buttons back to the caller's
        // members.
        const QString selectInterval = QStringLiteral("Select Interval");
        interval = Add(names[0], selectInterval, selectInterval);
        rwd = Add(names[1], QStringLiteral("Jump Bwd"), QStringLiteral("Step Back"));
        fwd = Add(names[2], QStringLiteral("Jump Fwd"), QStringLiteral("Step Forward"));
        secondInterval = Add(names[3], selectInterval, selectInterval);
        // An explicit hide lasts when the row itself is shown later, so the duplicate does not
        // reappear with its panel.
        secondInterval->setVisible(false);
    }

  private:
    QWidget *FPanel;
    QHBoxLayout *FLayout;
};
} // namespace

// The panels and the ribbon group in places must exist already. Within the method the actions come
// first, because the menu, buttons and ribbon entries below take their pointers.
void TMainNavigatorUi::SetupNavigator(QMainWindow *form, const Places &places)
{
    actNavSetIntMin = MakeAction(form, "actNavSetIntMin", QStringLiteral("Minute"));
    actNavSetIntHour = MakeAction(form, "actNavSetIntHour", QStringLiteral("Hour"));
    actNavSetIntDay = MakeAction(form, "actNavSetIntDay", QStringLiteral("Day"));
    actNavSetIntWeek = MakeAction(form, "actNavSetIntWeek", QStringLiteral("Week"));
    actNavSetIntMonth = MakeAction(form, "actNavSetIntMonth", QStringLiteral("Month"));
    actNavSetIntYear = MakeAction(form, "actNavSetIntYear", QStringLiteral("Year"));
    actNavSetIntAll = MakeAction(form, "actNavSetIntAll", QStringLiteral("All"));
    radmnuNavigatorInterval = Named(new QMenu(form), QStringLiteral("radmnuNavigatorInterval"));
    // The entries run from Minute to All, the same order as the interval numbers 0 to 6 of
    // NavSetInterval. The menu only refers to the actions; the form owns them.
    radmnuNavigatorInterval->addActions({actNavSetIntMin, actNavSetIntHour, actNavSetIntDay, actNavSetIntWeek,
                                         actNavSetIntMonth, actNavSetIntYear, actNavSetIntAll});

    actNavFwd = MakeAction(form, "actNavFwd", QStringLiteral("Step Fwd"));
    actNavRwd = MakeAction(form, "actNavRwd", QStringLiteral("Step Bwd"));
    ActNavSyncView = MakeAction(form, "ActNavSyncView", QStringLiteral("Sync View"));
    ActNavSyncGrid = MakeAction(form, "ActNavSyncGrid", QStringLiteral("Sync Grid"), true, false);
    actNavEventCards = MakeAction(form, "actNavEventCards", QStringLiteral("Show Event Cards"));
    // A toggle that starts switched on, unlike Sync Grid above, which starts off.
    actShockShowEvents = MakeAction(form, "actShockShowEvents", QStringLiteral("Events"), true, true);

    const QString selectInterval = QStringLiteral("Select Interval");

    // Navigator: interval, steps and the whole/previous toggle above the chart.
    TButtonRow nav(places.navigatorPanel, "pnlNavigatorTools");
    btnToolsNavigatorInterval = nav.Add("btnToolsNavigatorInterval", selectInterval, selectInterval);
    btnToolsNavigatorRwd = nav.Add("btnToolsNavigatorRwd", QString(), QStringLiteral("Step Bwd"), actNavRwd);
    btnToolsNavigatorFwd = nav.Add("btnToolsNavigatorFwd", QString(), QStringLiteral("Step Fwd"), actNavFwd);
    // Has no action behind it, so its caption is shown and its clicked signal needs a handler of
    // its own.
    btnToolsNavigatorMaxReturn = nav.Add("btnToolsNavigatorMaxReturn", QStringLiteral("Whole/Previous"),
                                         QStringLiteral("Select Whole/Previous Timespan"));
    cxButton4 = nav.Add("cxButton4", selectInterval, selectInterval);
    cxButton4->setVisible(false); // the row's first "Select Interval" does the same

    // Sensors chart (Overview view) and events chart (Shock view): interval and the chart's jumps.
    static const char *const sensorsNames[4] = {"cxButtonSensorsInterval", "btnToolsNavigatorRwdSensors",
                                                "btnToolsNavigatorFwdSensors", "cxButton5"};
    // The temporary TButtonRow ends with this statement, but the row and its buttons live on
    // because their Qt parents own them.
    TButtonRow(places.overviewPanel, "pnlSensorsTools")
        .AddIntervalAndJumps(sensorsNames, cxButtonSensorsInterval, btnToolsNavigatorRwdSensors,
                             btnToolsNavigatorFwdSensors, cxButton5);
    static const char *const eventsNames[4] = {"cxButtonEventsInterval", "btnToolsNavigatorRwdEvents",
                                               "btnToolsNavigatorFwdEvents", "cxButton6"};
    // Kept in a variable, unlike the sensors row, because one more button is added after the
    // common four.
    TButtonRow events(places.shockPanel, "pnlEventsTools");
    events.AddIntervalAndJumps(eventsNames, cxButtonEventsInterval, btnToolsNavigatorRwdEvents,
                               btnToolsNavigatorFwdEvents, cxButton6);
    // Lands at index 4, behind the hidden cxButton6, so on screen it directly follows Jump Fwd.
    cxButtonEventsCopyChart =
        events.Add("cxButtonEventsCopyChart", QStringLiteral("Copy Chart"), QStringLiteral("Copy Chart"));
    radmnuEventsCopyChart = Named(new QMenu(form), QStringLiteral("radmnuEventsCopyChart"));
    // Its entries (chart pictures, CSV and XLSX exports) are added by the exports area.

    // Ribbon: the steps, the syncs and the event cards in the Navigation group.
    dxBarNavRwd = places.navigatorGroup->AddSmallButton(QStringLiteral("dxBarNavRwd"), actNavRwd);
    dxBarNavFwd = places.navigatorGroup->AddSmallButton(QStringLiteral("dxBarNavFwd"), actNavFwd);
    dxBarNavSyncView =
        places.navigatorGroup->AddSmallButton(QStringLiteral("dxBarNavSyncView"), ActNavSyncView);
    dxBarNavSyncGrid =
        places.navigatorGroup->AddSmallButton(QStringLiteral("dxBarNavSyncGrid"), ActNavSyncGrid);
    dxBarNavEventCards =
        places.navigatorGroup->AddSmallButton(QStringLiteral("dxBarNavEventCards"), actNavEventCards);

    ChartRepaintTimer = Named(new QTimer(form), QStringLiteral("ChartRepaintTimer"));
    // One second, in milliseconds. The timer is left stopped here and is started only once its
    // handler is connected.
    ChartRepaintTimer->setInterval(1000);
}
