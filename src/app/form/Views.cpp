// The three views of a shown mission (Overview, Shock, Report), the reset each starts with, the four
// dock-panel toggles, and the selection of an event: the shock tables, the markers, the event's curves
// and its spectrum.
#include "app/form/uMain.h"

#include "charts/SpectrumMath.h"
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QStackedWidget>

#include <cmath>
#include <tuple>

namespace {
// The position of Shock Tools in the order SetupRibbon adds the contexts: Overview Tools is 0,
// Shock Tools is 1.
const int kShockToolsContext = 1;

// Moves a shock table to the row of an event; a closed table or a missing row leaves it alone.
void MoveToEvent(TClientDataSet *Table, int EventIndex)
{
    // The row is looked up by its ID value, not by row number, so the event's index must be what
    // the ID column holds.
    if (Table->Active())
        Table->Locate(QStringLiteral("ID"), EventIndex);
}

// A toggle closes its panel while the panel is open and shows it otherwise; the panel's visibility
// handler then sets the toggle's checked state.
void TogglePanel(TDockPanel *Panel)
{
    // The click has already flipped the action's check mark, so the choice rests on the panel's
    // real state. The visibility handler's setChecked does not emit triggered and so cannot call
    // back into this toggle.
    if (Panel->Shown())
        Panel->Close();
    else
        Panel->Show();
}
} // namespace

// Needs the Navigation group and the toggle actions, so it runs after SetupRibbon.
void TQelMainForm::SetupViewButtons()
{
    // The show/hide buttons of the Navigation group ("Show Shocks" comes with the charts).
    dxBarNavigatorShowHide =
        btngrpNavigator->AddSmallButton(QStringLiteral("dxBarNavigatorShowHide"), actNavEnable);
    dxBarNavigatorShowHide->SetCaption(QStringLiteral("Show Overview"));
    dxBarSensorsShowHide =
        btngrpNavigator->AddSmallButton(QStringLiteral("dxBarSensorsShowHide"), actNavSensorsEnable);
    dxBarBatteryShowHide =
        btngrpNavigator->AddSmallButton(QStringLiteral("dxBarBatteryShowHide"), actNavBatteryEnable);
}

// Brings the ribbon to a common state from which each view turns on what it needs. It must come
// first in a view, since it would undo the check mark, groups and context the view sets. The
// report group, the print and export buttons and the panels are not reset here, so each view sets
// those itself.
void TQelMainForm::ResetViews()
{
    for (QAction *a : {actSetViewOverview, actSetViewShock, actSetViewReport})
        a->setChecked(false);
    for (TRibbonGroup *g : {btngrpShock, btngrpFilter, btngrpAlarm})
        g->setVisible(false);
    QStringList names;
    for (int i = 0; i < gSensorList.Count(); ++i)
        names << gSensorList.Items(i)->Name;
    // Depends on the sensors of the current mission, so it is worked out anew at each change of
    // view.
    dxBarOverview->setEnabled(SensorsViewAllowed(names));
    dxBarReport->setEnabled(true);
    HideRibbonContexts();
}

void TQelMainForm::actSetViewOverviewExecute()
{
    // The bulk update ends and the sensors chart repaints also when a step fails.
    std::exception_ptr failure;
    try {
        // The guard lives inside the try block, so it is gone before the chart repaints below,
        // whether the steps succeed or throw.
        TBarUpdateGuard bulk(dxBarManager1);
        ResetViews();
        barbtnlrgPrintOnly->setVisible(false);
        barbtnlrgExportOnly->setVisible(false);
        barbtnlrgPrint->setVisible(true);
        barbtnlrgExport->setVisible(true);
        // ResetViews has just hidden the Alarm group, so it is shown again here.
        for (TRibbonGroup *g : {btngrpNavigator, btngrpLayout, btngrpAlarm})
            g->setVisible(true);
        MainPanel->setCurrentWidget(MainOverviewPanel);
        actSetViewOverview->setChecked(true);
        btngrpFiltering->setVisible(false);
        dxBarSensorsShowHide->setVisible(true);
        dxBarBatteryShowHide->setVisible(true);
        // Entering the view reopens panels the user had closed, and their visibility handlers
        // check the matching toggles again.
        dxDockPanelNavigator->Show();
        // Without shock data the details panel is left as it is, neither opened nor closed.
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
    // Unlike in the Overview, this guard lasts to the end of the method and so also covers the
    // selection of the event and the repaint.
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
        // Must follow ResetViews, which hides all contexts.
        dxRibbon1->Context(kShockToolsContext)->SetVisible(true);
        for (TRibbonGroup *g : {btngrpNavigator, btngrpLayout, btngrpShock, btngrpFilter, btngrpAlarm})
            g->setVisible(true);
        btngrpFiltering->setVisible(false);
        // The sensor and battery panels are closed in this view, so their buttons go too.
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
        // Cleared before the work, so a selection that throws is not tried again at the next
        // change of view.
        gShowMaxIoTEventPending = false;
        try {
            ChartNavigator->Repaint();
        } catch (...) {
            // The first failure is the one reported; a later one does not replace it, and the
            // event is still selected.
            if (!failure)
                failure = std::current_exception();
        }
        ShowShockEvent(gMaxIoTEventIndex);
        MoveToEvent(CLDS, gSelectedEventIndex);
        MoveToEvent(ClientDataSet4, gSelectedEventIndex);
    }
    Chart1->Repaint();
    // Thrown only after the event and chart are done, so the window is as complete as it can be
    // when the Guarded wrapper around the handler gets the error.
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
    // Closing the panels also unchecks their toggles through the visibility handlers.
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

// Works in three stages: it clears the old selection's charts, places the markers at the event's
// start, then fills the curves and the spectrum by one of two roads, chosen by the high-pass
// switch. The spectrum objects are members and are reused, so each road sizes and clears them
// before loading samples.
void TQelMainForm::ShowShockEvent(int EventIndex)
{
    // The selected event's markers on the navigator, the events chart and the sensors chart.
    for (TChartTool *t : std::initializer_list<TChartTool *>{ChartCursorShockNav, ChartLineNav,
                                                             Chart1SelectedEventCursor, ChartLineShock, ChartLineOV})
        t->SetActive(true);
    gNoEventInView = false;
    // A new selection drops any zoom of the selected-event chart.
    Chart2->LeftAxis()->SetAutomatic(true);
    Chart2->BottomAxis()->SetAutomatic(true);
    for (TChartSeries *s : std::initializer_list<TChartSeries *>{
             Series2, Series3, Series4, Series17, Series18, barSerSpecAnX, barSerSpecAnY, barSerSpecAnZ,
             barSerSpecAnTotal, lnSerSpecAnHZ})
        s->Clear();
    gSelectedEventIndex = EventIndex;
    MoveToEvent(CLDS, EventIndex);
    MoveToEvent(ClientDataSet4, EventIndex);
    // An index outside the list, such as -1, is still recorded and leaves the curves and the
    // spectrum empty. With 5 events, 0 to 4 go on.
    if (EventIndex < 0 || EventIndex >= gEventList.Count())
        return;

    const TEvent *event = gEventList.GetItem(EventIndex);
    // The time between samples, needed to turn a spectrum line into a frequency. A valid mission
    // gives its own rate; otherwise it is taken from the event.
    const double dt = gMissionData.bValid ? gMissionData.rec_fast_rate : GetEventSampleInterval(EventIndex);
    const double start = event->GetStartTime();
    // Event times count milliseconds from the start of the list, while the charts' time axis
    // counts days: a start of 43200000 adds 0.5 day to the list's StartTime.
    const double startTime = start / 86400000.0 + gEventList.StartTime;
    for (TCursorTool *c : {Chart1SelectedEventCursor, ChartCursorShockNav}) {
        c->SetXValue(startTime);
        c->SetYValue(event->Max);
    }
    PositionCharClickLines(startTime);

    const int count = event->Count();
    // The size can differ from the sample count, so both roads below deal with missing and surplus
    // samples.
    const int size = qel::GetSpectrumSize(count);
    TFastFourier *spectra[4] = {&SpecFastFourierX, &SpecFastFourierY, &SpecFastFourierZ,
                                &SpecFastFourierTotal};
    // Must keep the order of spectra, because the two arrays are paired by index.
    TBarSeries *bars[4] = {barSerSpecAnX, barSerSpecAnY, barSerSpecAnZ, barSerSpecAnTotal};
    QVector<double> t, x, y, z, total;
    // The curves of samples 1..n with the given values of sample i (from 1).
    auto curves = [&](int n, auto &&values) {
        for (QVector<double> *v : {&t, &x, &y, &z, &total})
            v->resize(n);
        for (int i = 1; i <= n; ++i) {
            const auto [vx, vy, vz] = values(i);
            const int j = i - 1;
            // The curve's time is relative to the event's start: a sample at 1250 in an event
            // starting at 1000 is drawn at 250.
            t[j] = event->GetItem(j)->time - start;
            x[j] = vx;
            y[j] = vy;
            z[j] = vz;
            // The length of the acceleration vector: 3, 4 and 12 give 13. It is never negative, so
            // the direction is lost.
            total[j] = std::sqrt(vx * vx + vy * vy + vz * vz);
        }
        Series2->ReplaceData(t, x);
        Series3->ReplaceData(t, y);
        Series4->ReplaceData(t, z);
        Series17->ReplaceData(t, total);
        // Time against itself: this series carries the time values as a column, as lnSerSpecAnHZ
        // does for the frequencies.
        Series18->ReplaceData(t, t);
    };
    auto sample = [&](int i) {
        const TEventValue *v = event->GetItem(i - 1);
        return std::tuple<double, double, double>(v->xvalue, v->yvalue, v->zvalue);
    };
    // The bars of lines 1..N/2 with value(object, line), and the frequency column.
    auto spectrum = [&](auto &&value) {
        QVector<double> f(size / 2), v(size / 2);
        for (int i = 1; i <= size / 2; ++i)
            f[i - 1] = SpecFastFourierX.FreqOfLine(i, dt);
        for (int s = 0; s < 4; ++s) {
            for (int i = 1; i <= size / 2; ++i)
                v[i - 1] = value(*spectra[s], i);
            bars[s]->ReplaceData(f, v);
        }
        lnSerSpecAnHZ->ReplaceData(f, f);
    };

    if (swtHPFilter->isChecked()) {
        // High-pass road: the constant part and the lowest line taken out of X, Y and Z.
        TFastFourier *filters[3] = {&FastFourierX, &FastFourierY, &FastFourierZ};
        for (TFastFourier *f : {&FastFourierX, &FastFourierY, &FastFourierZ, &SpecFastFourierX,
                                &SpecFastFourierY, &SpecFastFourierZ, &SpecFastFourierTotal}) {
            f->SetSpectrumSize(size);
            f->Clear();
        }
        for (int i = 1; i <= size; ++i) {
            // Past the last sample the empty tuple gives zeros: 100 samples in a size of 128 leave
            // entries 101 to 128 at zero. Samples beyond the size are not used.
            const auto [vx, vy, vz] = i <= count ? sample(i) : std::tuple<double, double, double>();
            FastFourierX.SetRealSpec(i, vx);
            FastFourierY.SetRealSpec(i, vy);
            FastFourierZ.SetRealSpec(i, vz);
        }
        for (TFastFourier *f : filters) {
            f->Transform();
            // Entries count from 1 and the constant part is entry 1, so the lowest line is entry
            // 2.
            for (int i : {1, 2}) {
                f->SetRealSpec(i, 0);
                f->SetImagSpec(i, 0);
            }
            // Works in place: from here on RealSpec of these three objects returns filtered
            // samples, no longer spectrum values.
            f->InverseTransform();
        }
        for (int i = 1; i <= size; ++i) {
            const double fx = FastFourierX.RealSpec(i), fy = FastFourierY.RealSpec(i),
                         fz = FastFourierZ.RealSpec(i);
            SpecFastFourierX.SetRealSpec(i, fx);
            SpecFastFourierY.SetRealSpec(i, fy);
            SpecFastFourierZ.SetRealSpec(i, fz);
            // The total is rebuilt from the filtered axes, because a vector length is not linear
            // and filtering it directly would give another result.
            SpecFastFourierTotal.SetRealSpec(i, std::sqrt(fx * fx + fy * fy + fz * fz));
        }
        for (TFastFourier *f : spectra)
            f->Transform();
        // This road always shows the power spectrum.
        spectrum([](const TFastFourier &f, int i) { return f.PowerSpec(i); });
        // Limited on both sides: 100 samples in a size of 128 draw 100 points, without the
        // padding, and 5000 samples in a size of 4096 draw 4096, as no more were filtered.
        curves(std::min(size, count), [&](int i) {
            return std::tuple<double, double, double>(FastFourierX.RealSpec(i), FastFourierY.RealSpec(i),
                                                      FastFourierZ.RealSpec(i));
        });
    } else {
        // The unfiltered curves show every sample, including those beyond the spectrum's size.
        curves(count, sample);
        for (TFastFourier *f : spectra) {
            f->SetSpectrumSize(size);
            f->SetWeightingWindow(cmbWghWindow->currentIndex());
            f->Clear();
        }
        // Entries past the last sample keep what Clear left in them.
        for (int i = 1; i <= size && i <= count; ++i) {
            const auto [vx, vy, vz] = sample(i);
            SpecFastFourierX.SetRealSpec(i, vx);
            SpecFastFourierY.SetRealSpec(i, vy);
            SpecFastFourierZ.SetRealSpec(i, vz);
            SpecFastFourierTotal.SetRealSpec(i, std::sqrt(vx * vx + vy * vy + vz * vz));
        }
        for (TFastFourier *f : spectra)
            f->Transform();
        // The cases follow the order of the entries in the combo box, so the two must change
        // together. Index 0 and an empty selection (-1) both show the magnitude.
        switch (cmbSpecType->currentIndex()) {
        case 1:
            spectrum([](const TFastFourier &f, int i) { return f.PowerSpec(i); });
            break;
        case 2:
            spectrum([](const TFastFourier &f, int i) { return f.Phase(i); });
            break;
        case 3:
            spectrum([](const TFastFourier &f, int i) { return f.FSerCos(i); });
            break;
        case 4:
            spectrum([](const TFastFourier &f, int i) { return f.FSerSin(i); });
            break;
        case 5:
            spectrum([](const TFastFourier &f, int i) { return f.RealSpec(i + 1); });
            break;
        case 6:
            spectrum([](const TFastFourier &f, int i) { return f.ImagSpec(i + 1); });
            break;
        default:
            spectrum([](const TFastFourier &f, int i) { return f.Magnitude(i); });
            break;
        }
        chartSpecAnalysis->LeftAxis()->SetTitle(cmbSpecType->currentText());
    }

    // Comes after both roads, when the series hold the new event's data.
    BindShockValueTable();
    Chart2->Repaint();
    // The spectrum holds the new event's bars: shown, it is redrawn at once as the curves are. The
    // navigator's marker and time line moved: it is redrawn with the next turn of the event loop.
    if (chartSpecAnalysis->isVisible())
        chartSpecAnalysis->Repaint();
    ChartNavigator->Refresh();
}
