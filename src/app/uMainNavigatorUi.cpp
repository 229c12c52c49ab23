/*
 * Builds the navigation controls of the main window in one pass: actions first, then a row of tool
 * buttons on top of three panels, then ribbon buttons and a repaint timer. Small helpers create,
 * name and parent the objects, and SetupNavigator keeps the pointers in its members. The actions
 * have to exist before the buttons, because the step buttons and the ribbon take the same action
 * objects. No signal is connected and the timer is not started here; this code only sets things
 * up.
 */
#include "app/uMainNavigatorUi.h"

#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {
// Returns the same pointer with its concrete type, so an object can be created, named and assigned
// in one expression. findChild and style sheet selectors match on the object name, so a changed
// string can break a lookup without a compile error.
template <class T> T *Named(T *o, const QString &name)
{
    o->setObjectName(name);
    return o;
}

// The form owns the action, and addAction also attaches it to the window, so a shortcut given to
// it can work even when no visible menu or button carries it.
QAction *MakeAction(QMainWindow *form, const char *name, const QString &caption, bool checkable = false,
                    bool checked = false)
{
    auto *a = Named(new QAction(caption, form), QLatin1String(name));
    // Comes before setChecked because a check state only has meaning on a checkable action.
    a->setCheckable(checkable);
    a->setChecked(checked);
    form->addAction(a);
    return a;
}

// With an action, the button takes its text, icon, enabled and check state from it and the caption
// is ignored. Without one, only the caption is set and clicks have to be handled on the button
// itself.
QToolButton *MakeButton(QWidget *parent, const char *name, const QString &caption, const QString &hint,
                        QAction *action = nullptr)
{
    auto *b = Named(new QToolButton(parent), QLatin1String(name));
    if (action)
        b->setDefaultAction(action);
    else
        b->setText(caption);
    // Must follow setDefaultAction, which copies the action's own tooltip onto the button and
    // would overwrite the hint.
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// A row of buttons put on top of a panel's vertical layout.
QHBoxLayout *ButtonRow(QWidget *panel, const char *name)
{
    auto *row = Named(new QWidget(panel), QLatin1String(name));
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    // Index 0 puts the row ahead of whatever the layout already holds. The panel needs its box
    // layout beforehand; otherwise the row stays a child of the panel that no layout positions.
    if (auto *column = qobject_cast<QBoxLayout *>(panel->layout()))
        column->insertWidget(0, row);
    return l;
}
} // namespace

// The form, the three panels and the ribbon group are used unchecked, so they must not be null.
// Call it once per window: a second call would add another set of rows and actions and overwrite
// the stored pointers.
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
    // The menu lists the actions in this order but does not own them; they stay children of the
    // form.
    radmnuNavigatorInterval->addActions({actNavSetIntMin, actNavSetIntHour, actNavSetIntDay, actNavSetIntWeek,
                                         actNavSetIntMonth, actNavSetIntYear, actNavSetIntAll});

    actNavFwd = MakeAction(form, "actNavFwd", QStringLiteral("Step Fwd"));
    actNavRwd = MakeAction(form, "actNavRwd", QStringLiteral("Step Bwd"));
    ActNavSyncView = MakeAction(form, "ActNavSyncView", QStringLiteral("Sync View"));
    // The two flags are checkable and checked: this toggle starts off, while actShockShowEvents
    // below starts on.
    ActNavSyncGrid = MakeAction(form, "ActNavSyncGrid", QStringLiteral("Sync Grid"), true, false);
    actNavEventCards = MakeAction(form, "actNavEventCards", QStringLiteral("Show Event Cards"));
    actShockShowEvents = MakeAction(form, "actShockShowEvents", QStringLiteral("Events"), true, true);

    const QString selectInterval = QStringLiteral("Select Interval");

    // Navigator: interval, steps and the whole/previous toggle above the chart.
    QHBoxLayout *nav = ButtonRow(places.navigatorPanel, "pnlNavigatorTools");
    btnToolsNavigatorInterval =
        MakeButton(places.navigatorPanel, "btnToolsNavigatorInterval", selectInterval, selectInterval);
    // The caption is empty because the text comes from actNavRwd. Disabling or renaming that
    // action therefore changes this button as well.
    btnToolsNavigatorRwd = MakeButton(places.navigatorPanel, "btnToolsNavigatorRwd", QString(),
                                      QStringLiteral("Step Bwd"), actNavRwd);
    btnToolsNavigatorFwd = MakeButton(places.navigatorPanel, "btnToolsNavigatorFwd", QString(),
                                      QStringLiteral("Step Fwd"), actNavFwd);
    btnToolsNavigatorMaxReturn =
        MakeButton(places.navigatorPanel, "btnToolsNavigatorMaxReturn", QStringLiteral("Whole/Previous"),
                   QStringLiteral("Select Whole/Previous Timespan"));
    cxButton4 = MakeButton(places.navigatorPanel, "cxButton4", selectInterval, selectInterval);
    // The buttons were created as children of the panel; addWidget moves them under the row
    // widget, in list order. The casts give the braced list the single element type that the loop
    // needs.
    for (QWidget *w :
         {static_cast<QWidget *>(btnToolsNavigatorInterval), static_cast<QWidget *>(btnToolsNavigatorRwd),
          static_cast<QWidget *>(btnToolsNavigatorFwd), static_cast<QWidget *>(btnToolsNavigatorMaxReturn),
          static_cast<QWidget *>(cxButton4)})
        nav->addWidget(w);
    // The trailing stretch takes the spare width, so the buttons stay packed at the start of the
    // row.
    nav->addStretch(1);

    // Sensors chart (Overview view): interval and the two jumps.
    QHBoxLayout *sensors = ButtonRow(places.overviewPanel, "pnlSensorsTools");
    cxButtonSensorsInterval =
        MakeButton(places.overviewPanel, "cxButtonSensorsInterval", selectInterval, selectInterval);
    // Unlike the Navigator's step buttons, these jumps carry no action, so disabling actNavRwd or
    // actNavFwd leaves them enabled.
    btnToolsNavigatorRwdSensors = MakeButton(places.overviewPanel, "btnToolsNavigatorRwdSensors",
                                             QStringLiteral("Jump Bwd"), QStringLiteral("Step Back"));
    btnToolsNavigatorFwdSensors = MakeButton(places.overviewPanel, "btnToolsNavigatorFwdSensors",
                                             QStringLiteral("Jump Fwd"), QStringLiteral("Step Forward"));
    cxButton5 = MakeButton(places.overviewPanel, "cxButton5", selectInterval, selectInterval);
    for (QWidget *w :
         {static_cast<QWidget *>(cxButtonSensorsInterval),
          static_cast<QWidget *>(btnToolsNavigatorRwdSensors),
          static_cast<QWidget *>(btnToolsNavigatorFwdSensors), static_cast<QWidget *>(cxButton5)})
        sensors->addWidget(w);
    sensors->addStretch(1);

    // Events chart (Shock view): interval, the chart's own jumps and the copy-chart menu.
    QHBoxLayout *events = ButtonRow(places.shockPanel, "pnlEventsTools");
    cxButtonEventsInterval =
        MakeButton(places.shockPanel, "cxButtonEventsInterval", selectInterval, selectInterval);
    btnToolsNavigatorRwdEvents = MakeButton(places.shockPanel, "btnToolsNavigatorRwdEvents",
                                            QStringLiteral("Jump Bwd"), QStringLiteral("Step Back"));
    btnToolsNavigatorFwdEvents = MakeButton(places.shockPanel, "btnToolsNavigatorFwdEvents",
                                            QStringLiteral("Jump Fwd"), QStringLiteral("Step Forward"));
    cxButton6 = MakeButton(places.shockPanel, "cxButton6", selectInterval, selectInterval);
    cxButtonEventsCopyChart = MakeButton(places.shockPanel, "cxButtonEventsCopyChart",
                                         QStringLiteral("Copy Chart"), QStringLiteral("Copy Chart"));
    for (QWidget *w :
         {static_cast<QWidget *>(cxButtonEventsInterval), static_cast<QWidget *>(btnToolsNavigatorRwdEvents),
          static_cast<QWidget *>(btnToolsNavigatorFwdEvents), static_cast<QWidget *>(cxButton6),
          static_cast<QWidget *>(cxButtonEventsCopyChart)})
        events->addWidget(w);
    events->addStretch(1);
    radmnuEventsCopyChart = Named(new QMenu(form), QStringLiteral("radmnuEventsCopyChart"));
    const struct
    {
        const char *name;
        const char *caption;
    } copyItems[] = {{"radmnuEventsCopyChartClipboard", "Copy to Clipboard"},
                     {"radmnuEventsCopyChartImage", "Save as Image"},
                     {"radmnuEventsCopyChartCsv", "Export CSV"},
                     {"radmnuEventsCopyChartXlsx", "Export XLSX"}};
    // This addAction overload creates an action owned by the menu. Unlike those from MakeAction,
    // these are not attached to the form, and they go away with the menu.
    for (const auto &item : copyItems)
        Named(radmnuEventsCopyChart->addAction(QLatin1String(item.caption)), QLatin1String(item.name));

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
    // The interval is in milliseconds: once started, the timer fires about once a second and
    // repeats, since a QTimer is not single-shot by default.
    ChartRepaintTimer->setInterval(1000);
}
