// Selecting shock events: filter mode and the card filter, the next/previous buttons by ID and by
// row, recentring the navigator band on a selected event, the shock-table click, and the sensors
// chart's cursor on the sensors table's current row.
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"

#include <QAction>
#include <QStackedWidget>
#include <QTableView>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {
const QString kId = QStringLiteral("ID");

int CurrentId(TClientDataSet *Table)
{
    return Table->FieldByName(kId).AsInteger();
}

void MoveTo(TClientDataSet *Table, int EventIndex)
{
    if (Table->Active())
        Table->Locate(kId, EventIndex);
}

// Whether the table's current view holds a row with this "ID"; the current row does not move.
bool HoldsId(TClientDataSet *Table, int Id)
{
    if (Table->IsEmpty())
        return false;
    const int field = Table->FieldByName(kId).Index();
    const int count = Table->RecordCount();
    for (int r = 0; r < count; ++r)
        if (Table->ValueAt(r, field).toInt() == Id)
            return true;
    return false;
}

// Whole seconds between two date-times, truncated (a tenth of a millisecond short of a second
// still counts as the second, against the rounding of date-time arithmetic).
qint64 WholeSecondsBetween(double A, double B)
{
    return qint64(std::floor(std::fabs(A - B) * 86400.0 + 1e-4));
}

double Seconds(qint64 S)
{
    return double(S) / 86400.0;
}
} // namespace

void TQelMainForm::SetSelectionMarkersActive(bool Active)
{
    for (TCursorTool *c : {ChartCursorShockNav, Chart1SelectedEventCursor})
        c->SetActive(Active);
    for (TColorLineTool *l : {ChartLineShock, ChartLineOV})
        l->SetActive(Active);
    // The navigator's time line comes with the selected-event chart's area.
    if (auto *nav = findChild<TColorLineTool *>(QStringLiteral("ChartLineNav")))
        nav->SetActive(Active);
}

void TQelMainForm::actFilterActiveExecute()
{
    // The trigger has already inverted the action's check state.
    if (actFilterActive->isChecked()) {
        QString caption = QStringLiteral("Shocks Filtered");
        if (!cxGrid2DBLayoutView1->FilterText().isEmpty())
            caption += QLatin1Char(' ') + cxGrid2DBLayoutView1->FilterCaption();
        dxDockPanelMissionDetails->setWindowTitle(caption);
        pnlFilterTableTools->setVisible(true);
        pnlShockTableTools->setVisible(false);
        pnlShockGrids->setCurrentWidget(dbgFilteredShocks);
        Series1->SetMarksVisible(false);
        gEventAtFilterOn = gSelectedEventIndex;
        if (gInBandFilteredEventIDs.contains(gSelectedEventIndex)) {
            SetSelectionMarkersActive(true);
        } else {
            // The selection fails the filter: the filtered table's event is shown, the markers stay off,
            // and switching filter mode off returns to the event selected now.
            gEventBeforeFilter = gSelectedEventIndex;
            if (!CLDS->IsEmpty())
                ShowShockEvent(CurrentId(CLDS));
            gNoEventInView = true;
            SetSelectionMarkersActive(false);
        }
    } else {
        dxDockPanelMissionDetails->setWindowTitle(QStringLiteral("Shocks"));
        pnlFilterTableTools->setVisible(false);
        pnlShockTableTools->setVisible(true);
        pnlShockGrids->setCurrentWidget(DBGrid1);
        Series1->SetMarksVisible(true);
        SetSelectionMarkersActive(true);
        ShowShockEvent(gNoEventInView ? gEventBeforeFilter : gSelectedEventIndex);
    }
    Chart2->Repaint();
    ChartNavigator->Repaint();
}

void TQelMainForm::CardViewFilterChanged()
{
    // Filter mode always ends on; its navigator repaint rebuilds the lists with the new filter.
    actFilterActive->setChecked(false);
    gNavigatorRecalcPending = true;
    actFilterActive->trigger();
    const bool stillPasses = gInBandFilteredEventIDs.contains(gEventAtFilterOn);
    if (!CLDS->IsEmpty())
        ShowShockEvent(stillPasses ? gEventAtFilterOn : CurrentId(CLDS));
    if (!stillPasses) {
        gNoEventInView = true;
        SetSelectionMarkersActive(false);
    }
}

void TQelMainForm::actNavEventCardsExecute()
{
    cxGrid2DBLayoutView1->ShowFilterBuilder(this);
}

// ---- next / previous ------------------------------------------------------------------------------

namespace {
// The next (Step 1) or previous (Step -1) event by ID that the table holds, or -1. Only IDs from
// From + Step up to the last event index (down to 0) count.
int NextHeldId(TClientDataSet *Table, int From, int Step, int LastIndex)
{
    if (Table->IsEmpty())
        return -1;
    const int field = Table->FieldByName(kId).Index();
    const int count = Table->RecordCount();
    int best = -1;
    for (int r = 0; r < count; ++r) {
        const int id = Table->ValueAt(r, field).toInt();
        if (id < 0 || id > LastIndex)
            continue;
        if (Step > 0 ? (id > From && (best < 0 || id < best)) : (id < From && id > best))
            best = id;
    }
    return best;
}
} // namespace

static void StepById(TQelMainForm *Form, int Step)
{
    const int selected = gSelectedEventIndex;
    if (Form->actFilterActive->isChecked()) {
        const int id = NextHeldId(Form->CLDS, selected, Step, gEventList.Count() - 1);
        if (id < 0)
            return;
        Form->ShowShockEvent(id);
        MoveTo(Form->CLDS, id);
        MoveTo(Form->ClientDataSet4, id);
    } else {
        // Only the neighbour inside the band; the band never moves here.
        const int id = selected + Step;
        if (!HoldsId(Form->ClientDataSet4, id))
            return;
        Form->ShowShockEvent(id);
        MoveTo(Form->ClientDataSet4, id);
        MoveTo(Form->CLDS, id);
    }
}

void TQelMainForm::btnToolsNavigatorTableNextEventIDClick()
{
    StepById(this, 1);
}

void TQelMainForm::btnToolsNavigatorTablePrevEventIDClick()
{
    StepById(this, -1);
}

// One row forward or back in Table, its event shown, then Others moved to it in order.
static void StepByRow(TQelMainForm *Form, TClientDataSet *Table, bool Forward,
                      std::initializer_list<TClientDataSet *> Others)
{
    if (Table->IsEmpty())
        return;
    if (Forward)
        Table->Next();
    else
        Table->Prior();
    const int id = CurrentId(Table);
    Form->ShowShockEvent(id);
    for (TClientDataSet *t : Others)
        MoveTo(t, id);
}

void TQelMainForm::btnToolsNavigatorTableNextEventClick()
{
    if (actFilterActive->isChecked())
        StepByRow(this, CLDS, true, {ClientDataSet4});
    else
        StepByRow(this, ClientDataSet4, true, {CLDS});
}

void TQelMainForm::btnToolsNavigatorTablePrevEventClick()
{
    if (actFilterActive->isChecked())
        StepByRow(this, CLDS, false, {ClientDataSet4});
    else
        StepByRow(this, ClientDataSet4, false, {CLDS});
}

void TQelMainForm::btnToolsNavigatorFilteredNextEventClick()
{
    StepByRow(this, CLDS, true, {ClientDataSet4, CLDS});
}

void TQelMainForm::btnToolsNavigatorFilteredPrevEventClick()
{
    StepByRow(this, CLDS, false, {ClientDataSet4, CLDS});
}

// ---- recentring the band --------------------------------------------------------------------------

void TQelMainForm::MoveViewToSelectedShockEvent(int SelectedShock)
{
    std::exception_ptr failure;
    try {
        if (SelectedShock < 0 || SelectedShock >= Series1->Count())
            throw std::out_of_range("no shock event " + std::to_string(SelectedShock));
        const double x = Series1->XValue(SelectedShock);
        const double start = NavigatorBand->StartValue(), end = NavigatorBand->EndValue();
        if (!(start <= x && x <= end)) {
            const qint64 half = WholeSecondsBetween(start, end) / 2;
            double s = x - Seconds(half), e = x + Seconds(half);
            const double tmin = ChartNavigator->BottomAxis()->Minimum();
            const double tmax = ChartNavigator->BottomAxis()->Maximum();
            if (tmin > s) {
                e += Seconds(WholeSecondsBetween(tmin, s));
                s = tmin;
            }
            if (e > tmax) {
                s -= Seconds(WholeSecondsBetween(e, tmax));
                e = tmax;
                if (s < tmin)
                    s = tmin;
            }
            NavigatorBand->SetStartValue(s);
            NavigatorBand->SetEndValue(e);
            // The recompute that the move brings keeps this event instead of the band's first.
            gBandMovedBySelection = true;
            NavigatorBand->DoDragging(this);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The event is shown whatever became of the band.
    ShowShockEvent(SelectedShock);
    MoveTo(ClientDataSet4, SelectedShock);
    MoveTo(CLDS, SelectedShock);
    if (failure)
        std::rethrow_exception(failure);
}

void TQelMainForm::dbgShowClickedShockEvent(QTableView *Grid, const QModelIndex &Index)
{
    TClientDataSet *table = Grid == dbgFilteredShocks ? CLDS : ClientDataSet4;
    if (table->IsEmpty() || !Index.isValid())
        return;
    // The grids select whole rows and show the table's rows in its order; the handler reads "ID".
    MoveViewToSelectedShockEvent(table->ValueAt(Index.row(), table->FieldByName(kId).Index()).toInt());
}

void TQelMainForm::DataSource1DataChange() {}
