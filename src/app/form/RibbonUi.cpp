/*
 * Builds the main window's ribbon in one pass: the shared actions first, then the ribbon with its
 * bar manager and Home tab, then the groups with their buttons. The form's constructor runs it
 * before the other setup steps, because they take the group and action pointers stored here.
 * Handlers are connected later, so nothing set here starts a command. The Shock, Filter and Report
 * groups are only created, and later setup code receives them as places for its own controls.
 */
#include "app/form/FormUi.h"

#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {
// The form is the action's parent, so it deletes the action with itself. The name becomes the
// object name and the category is kept as a dynamic property.
QAction *MakeAction(QMainWindow *form, const char *name, const QString &caption, const QString &category)
{
    auto *a = new QAction(caption, form);
    a->setObjectName(QLatin1String(name));
    a->setProperty("category", category);
    form->addAction(a); // shortcuts work wherever the focus is in the window
    return a;
}

// The check mark can be preset here without side effects: setChecked does not emit triggered, the
// signal the form's handlers listen to.
QAction *MakeToggle(QMainWindow *form, const char *name, const QString &caption, const QKeySequence &key)
{
    QAction *a = MakeAction(form, name, caption, QStringLiteral("Navigator"));
    a->setCheckable(true);
    a->setChecked(true); // the four dock panels start visible
    a->setShortcut(key);
    return a;
}
} // namespace

void TMainRibbonUi::SetupRibbon(QMainWindow *form)
{
    const QColor green(33, 115, 70), red(164, 38, 44);

    // The actions come before the groups because the buttons and the Navigation menu below are
    // built on them.
    actFileOpen = MakeAction(form, "actFileOpen", QStringLiteral("Open File"), QStringLiteral("File"));
    actFileClose = MakeAction(form, "actFileClose", QStringLiteral("Close File"), QStringLiteral("File"));
    actSetViewOverview =
        MakeAction(form, "actSetViewOverview", QStringLiteral("Overview"), QStringLiteral("View"));
    actSetViewShock = MakeAction(form, "actSetViewShock", QStringLiteral("Shock"), QStringLiteral("View"));
    actSetViewReport = MakeAction(form, "actSetViewReport", QStringLiteral("Report"), QStringLiteral("View"));
    // No QActionGroup makes these three exclusive. ResetViews unchecks them all and the chosen
    // view then checks its own, so clicking the view that is already open leaves it checked.
    for (QAction *a : {actSetViewOverview, actSetViewShock, actSetViewReport})
        a->setCheckable(true);
    // Ctrl+O and Ctrl+S belong to panel toggles here, not to opening or saving. A second action
    // with the same key in this window would make the shortcut ambiguous, and Qt would then
    // trigger neither.
    actNavEnable = MakeToggle(form, "actNavEnable", QStringLiteral("Enable Disable"),
                              QKeySequence(QStringLiteral("Ctrl+O")));
    actNavShocksEnable = MakeToggle(form, "actNavShocksEnable", QStringLiteral("Show Shocks"),
                                    QKeySequence(QStringLiteral("Ctrl+S")));
    actNavSensorsEnable = MakeToggle(form, "actNavSensorsEnable", QStringLiteral("Show Sensors"),
                                     QKeySequence(QStringLiteral("Ctrl+E")));
    actNavBatteryEnable = MakeToggle(form, "actNavBatteryEnable", QStringLiteral("Show Battery"),
                                     QKeySequence(QStringLiteral("Ctrl+B")));

    dxRibbon1 = new TRibbon(QStringLiteral("dxRibbon1"), form);
    // The view handlers open their TBarUpdateGuard on this manager.
    dxBarManager1 = new TBarManager(form);
    dxBarManager1->setObjectName(QStringLiteral("dxBarManager1"));
    dxBarManager1->AddWidget(dxRibbon1);
    dxRibbon1TabHome = dxRibbon1->AddTab(QStringLiteral("dxRibbon1TabHome"), QStringLiteral("Home"));
    // The order of the contexts matters: Views.cpp reaches Shock Tools by index 1. A context added
    // before it would shift that index.
    dxRibbon1->AddContext(QStringLiteral("Overview Tools"), green);
    dxRibbon1->AddContext(QStringLiteral("Shock Tools"), red);

    btngrpFile = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpFile"), QStringLiteral("File"));
    dxBarOpenNewFile = btngrpFile->AddLargeButton(QStringLiteral("dxBarOpenNewFile"), actFileOpen);
    barbtnlrgOpenDemoFile = btngrpFile->AddLargeButton(QStringLiteral("barbtnlrgOpenDemoFile"),
                                                       new QAction(QStringLiteral("Open Demo File"), form));
    barbtnlrgOpenDemoFile->setVisible(false); // shown at start when the demo file is there

    auto outputButton = [&](const char *name, const QString &caption) {
        auto *a = new QAction(caption, form);
        return btngrpFile->AddLargeButton(QLatin1String(name), a);
    };
    // Print and Export each exist twice under the same caption. The Overview and Shock views show
    // the menus, the Report view shows the single buttons, so one of each pair is visible in a
    // view.
    barbtnlrgPrintOnly = outputButton("barbtnlrgPrintOnly", QStringLiteral("Print"));
    barbtnlrgPrint = btngrpFile->AddSubMenu(QStringLiteral("barbtnlrgPrint"), QStringLiteral("Print"),
                                            TRibbonButton::Large);
    barbtnlrgExportOnly = outputButton("barbtnlrgExportOnly", QStringLiteral("Export"));
    barbtnlrgExport = btngrpFile->AddSubMenu(QStringLiteral("barbtnlrgExport"), QStringLiteral("Export"),
                                             TRibbonButton::Large);
    // Until a mission is shown the print and export menus are there, disabled. The single report
    // buttons show only in the Report view, which only a shown mission opens, so they stay enabled.
    barbtnlrgPrintOnly->setVisible(false);
    barbtnlrgExportOnly->setVisible(false);
    for (TRibbonButton *b : {barbtnlrgPrint, barbtnlrgExport})
        b->setEnabled(false);

    btngrpView = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpView"), QStringLiteral("View"));
    dxBarOverview = btngrpView->AddLargeButton(QStringLiteral("dxBarOverview"), actSetViewOverview);
    dxBarOverview->SetCaption(QStringLiteral("Sensors"));
    dxBarLargeShockView = btngrpView->AddLargeButton(QStringLiteral("dxBarLargeShockView"), actSetViewShock);
    dxBarReport = btngrpView->AddLargeButton(QStringLiteral("dxBarReport"), actSetViewReport);
    // ResetViews later enables the report button, and the overview button if the mission's sensors
    // allow that view. It does not touch the shock button.
    for (TRibbonButton *b : {dxBarOverview, dxBarLargeShockView, dxBarReport})
        b->setEnabled(false);

    btngrpNavigator =
        dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpNavigator"), QStringLiteral("Navigation"));
    barsubNavView = btngrpNavigator->AddSubMenu(QStringLiteral("barsubNavView"), QStringLiteral("View"),
                                                TRibbonButton::Large);
    // The menu holds the same action objects as the buttons added in SetupViewButtons, so a check
    // mark is shared between them.
    barsubNavView->menu()->addActions(
        {actNavEnable, actNavShocksEnable, actNavSensorsEnable, actNavBatteryEnable});

    btngrpLayout = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpLayout"), QStringLiteral("Layout"));
    auto layoutButton = [&](const char *name, const QString &caption) {
        return btngrpLayout->AddSmallButton(QLatin1String(name), new QAction(caption, form));
    };
    dxBarLoadDefaultLayout = layoutButton("dxBarLoadDefaultLayout", QStringLiteral("Default"));
    dxBarSaveUserLayout = layoutButton("dxBarSaveUserLayout", QStringLiteral("Save"));
    dxBarLoadUserLayout = layoutButton("dxBarLoadUserLayout", QStringLiteral("Load"));

    // The form's constructor hides the Shock, Filter and Alarm groups once their contents are set
    // up, and the views show them.
    btngrpShock = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpShock"), QStringLiteral("Shock"));
    btngrpFilter = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpFilter"), QStringLiteral("Filter"));
    btngrpAlarm = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpAlarm"), QStringLiteral("Alarm"));
    dxBarSpinAlarmAccMin =
        btngrpAlarm->AddSpinEdit(QStringLiteral("dxBarSpinAlarmAccMin"), QStringLiteral("Acc. Min:"));
    dxBarSpinAlarmAccMax =
        btngrpAlarm->AddSpinEdit(QStringLiteral("dxBarSpinAlarmAccMax"), QStringLiteral("Max:"));
    // The limits start symmetric, at the same size as the AlarmLevel of 6.0 set in FormCreate.
    dxBarSpinAlarmAccMin->SetValue(-6.0);
    dxBarSpinAlarmAccMax->SetValue(6.0);
    // The Report view shows this group and the other two views hide it.
    btngrpFiltering = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpFiltering"), QStringLiteral("Report"));

    btngrpHelp = dxRibbon1TabHome->AddGroup(QStringLiteral("btngrpHelp"), QStringLiteral("Help"));
    // The help actions are not kept in members: ConnectHandlers reaches them through each button's
    // defaultAction.
    bbtnLHelpVideos = btngrpHelp->AddLargeButton(QStringLiteral("bbtnLHelpVideos"),
                                                 new QAction(QStringLiteral("Tutorial"), form));
    bbtnLUserManuals = btngrpHelp->AddLargeButton(QStringLiteral("bbtnLUserManuals"),
                                                  new QAction(QStringLiteral("User Manuals"), form));
}
