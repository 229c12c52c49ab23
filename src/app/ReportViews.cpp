// The three views of a shown mission (Overview, Shock, Report), the reset each starts with, the four
// dock-panel toggles, and the selection of an event in the two shock tables.
#include "app/uMain.h"

#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uOtherSensors.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QStackedWidget>

namespace {
const int kShockToolsContext = 1;

// Moves a shock table to the row of an event; a closed table or a missing row leaves it alone.
void MoveToEvent(TClientDataSet *Table, int EventIndex)
{
    if (Table->Active())
        Table->Locate(QStringLiteral("ID"), EventIndex);
}

// A toggle closes its panel while the panel is open and shows it otherwise; the panel's visibility
// handler then sets the toggle's checked state.
void TogglePanel(TDockPanel *Panel)
{
    if (Panel->Shown())
        Panel->Close();
    else
        Panel->Show();
}
} // namespace

void TQelMainForm::SetupViewButtons()
{
    // The show/hide buttons of the Navigation group ("Show Shocks" comes with the charts).
    dxBarNavigatorShowHide =
        btngrpNavigator->AddSmallButton(QStringLiteral("dxBarNavigatorShowHide"), actNavEnable);
    dxBarSensorsShowHide =
        btngrpNavigator->AddSmallButton(QStringLiteral("dxBarSensorsShowHide"), actNavSensorsEnable);
    dxBarBatteryShowHide =
        btngrpNavigator->AddSmallButton(QStringLiteral("dxBarBatteryShowHide"), actNavBatteryEnable);
}

void TQelMainForm::ResetViews()
{
    for (QAction *a : {actSetViewOverview, actSetViewShock, actSetViewReport})
        a->setChecked(false);
    for (TRibbonGroup *g : {btngrpShock, btngrpFilter, btngrpAlarm})
        g->setVisible(false);
    QStringList names;
    for (int i = 0; i < gSensorList.Count(); ++i)
        names << gSensorList.Items(i)->Name;
    dxBarOverview->setEnabled(SensorsViewAllowed(names));
    dxBarReport->setEnabled(true);
    HideRibbonContexts();
}

void TQelMainForm::actSetViewOverviewExecute()
{
    // The bulk update ends and the sensors chart repaints also when a step fails.
    std::exception_ptr failure;
    try {
        TBarUpdateGuard bulk(dxBarManager1);
        ResetViews();
        barbtnlrgPrintOnly->setVisible(false);
        barbtnlrgExportOnly->setVisible(false);
        barbtnlrgPrint->setVisible(true);
        barbtnlrgExport->setVisible(true);
        for (TRibbonGroup *g : {btngrpNavigator, btngrpLayout, btngrpAlarm})
            g->setVisible(true);
        MainPanel->setCurrentWidget(MainOverviewPanel);
        actSetViewOverview->setChecked(true);
        btngrpFiltering->setVisible(false);
        dxBarSensorsShowHide->setVisible(true);
        dxBarBatteryShowHide->setVisible(true);
        dxDockPanelNavigator->Show();
        if (!gNoShockData)
            dxDockPanelMissionDetails->Show();
        dxDockPanelSensorGridBattery->Show();
        dxDockPanelSensorGridTemp->Show();
    } catch (...) {
        failure = std::current_exception();
    }
    ChartAllSensors->Repaint();
    if (failure)
        std::rethrow_exception(failure);
}

void TQelMainForm::actSetViewShockExecute()
{
    TBarUpdateGuard bulk(dxBarManager1);
    std::exception_ptr failure;
    try {
        ResetViews();
        barbtnlrgPrintOnly->setVisible(false);
        barbtnlrgExportOnly->setVisible(false);
        barbtnlrgPrint->setVisible(true);
        barbtnlrgExport->setVisible(true);
        MainPanel->setCurrentWidget(MainShockPanel);
        actSetViewShock->setChecked(true);
        dxRibbon1->Context(kShockToolsContext)->SetVisible(true);
        for (TRibbonGroup *g : {btngrpNavigator, btngrpLayout, btngrpShock, btngrpFilter, btngrpAlarm})
            g->setVisible(true);
        btngrpFiltering->setVisible(false);
        dxBarSensorsShowHide->setVisible(false);
        dxBarBatteryShowHide->setVisible(false);
        dxDockPanelNavigator->Show();
        dxDockPanelMissionDetails->Show();
        dxDockPanelSensorGridBattery->Close();
        dxDockPanelSensorGridTemp->Close();
    } catch (...) {
        failure = std::current_exception();
    }
    // The first Shock view after a load shows the event with the largest IoT.
    if (gShowMaxIoTEventPending) {
        gShowMaxIoTEventPending = false;
        try {
            ChartNavigator->Repaint();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        ShowShockEvent(gMaxIoTEventIndex);
        MoveToEvent(CLDS, gSelectedEventIndex);
        MoveToEvent(ClientDataSet4, gSelectedEventIndex);
    }
    Chart1->Repaint();
    if (failure)
        std::rethrow_exception(failure);
}

void TQelMainForm::actSetViewReportExecute()
{
    TBarUpdateGuard bulk(dxBarManager1);
    ResetViews();
    barbtnlrgPrint->setVisible(false);
    barbtnlrgExport->setVisible(false);
    barbtnlrgPrintOnly->setVisible(true);
    barbtnlrgExportOnly->setVisible(true);
    for (TDockPanel *p : {dxDockPanelNavigator, dxDockPanelMissionDetails, dxDockPanelSensorGridBattery,
                          dxDockPanelSensorGridTemp})
        p->Close();
    btngrpNavigator->setVisible(false);
    btngrpLayout->setVisible(false);
    btngrpFiltering->setVisible(true);
    MainPanel->setCurrentWidget(ReportPanel);
    actSetViewReport->setChecked(true);
    dxLayoutControl1->raise();
}

void TQelMainForm::actNavEnableExecute()
{
    TogglePanel(dxDockPanelNavigator);
}

void TQelMainForm::actNavShocksEnableExecute()
{
    TogglePanel(dxDockPanelMissionDetails);
}

void TQelMainForm::actNavSensorsEnableExecute()
{
    TogglePanel(dxDockPanelSensorGridTemp);
}

void TQelMainForm::actNavBatteryEnableExecute()
{
    TogglePanel(dxDockPanelSensorGridBattery);
}

void TQelMainForm::ShowShockEvent(int EventIndex)
{
    gSelectedEventIndex = EventIndex;
    gNoEventInView = false;
    // The event's markers on the events chart, the navigator and the sensors chart (the selected-event
    // chart and its spectrum are not drawn here yet).
    if (EventIndex >= 0 && EventIndex < Series1->Count()) {
        const double t = Series1->XValue(EventIndex), max = Series1->YValue(EventIndex);
        for (TCursorTool *c : {Chart1SelectedEventCursor, ChartCursorShockNav}) {
            c->SetActive(true);
            c->SetXValue(t);
            c->SetYValue(max);
        }
        for (TColorLineTool *l : {ChartLineShock, ChartLineOV}) {
            l->SetActive(true);
            l->SetValue(t);
        }
    }
    MoveToEvent(CLDS, EventIndex);
    MoveToEvent(ClientDataSet4, EventIndex);
}
