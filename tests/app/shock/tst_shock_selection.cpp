// Selecting shock events on the real window: filter mode on and off, card-filter changes through the
// filter builder, next/previous by ID and by row, recentring the navigator band, the grid click.
#include "app/navigator/NavigatorMission.h"

#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {
// Temperature every day from day 0 to day 10; events of 7, 3, 8, 2, 9 and 6.5 g on days 1 to 6.
// The card filter of a loaded mission (>= 6 g) passes IDs 0, 2, 4 and 5.
NavigatorMission SixEvents()
{
    NavigatorMission m;
    for (int d = 0; d <= 10; ++d)
        m.SampleDays.push_back(d);
    m.Peaks = {{1, 7.0f}, {2, 3.0f}, {3, 8.0f}, {4, 2.0f}, {5, 9.0f}, {6, 6.5f}};
    return m;
}

int CurrentId(TClientDataSet *table)
{
    return table->FieldByName(QStringLiteral("ID")).AsInteger();
}

bool MarkersActive(TQelMainForm &form)
{
    return form.ChartCursorShockNav->Active() && form.Chart1SelectedEventCursor->Active() &&
           form.ChartLineShock->Active() && form.ChartLineOV->Active();
}

bool MarkersInactive(TQelMainForm &form)
{
    return !form.ChartCursorShockNav->Active() && !form.Chart1SelectedEventCursor->Active() &&
           !form.ChartLineShock->Active() && !form.ChartLineOV->Active();
}

TFilterBuilderAnswer AccelerationAtLeast(double g)
{
    TFilterNode root = TFilterNode::Group();
    root.Children.push_back(TFilterNode::Condition(QStringLiteral("cxGrid2DBLayoutView1MaximumAcceleration"),
                                                   TFilterOperator::GreaterEqual, {g}, {QString::number(g)}));
    return {true, root};
}
} // namespace

class TstSelection : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        ResetNavigatorState();
    }
    void cleanup() { TearDown(); }

    void filterModeWithAPassingSelection();
    void filterModeWithAFailingSelectionReturnsToIt();
    void cardFilterChangeKeepsAPassingSelection();
    void cardFilterChangeDroppingTheSelection();
    void cardFilterWithAnEmptyResult();
    void nextAndPreviousById();
    void nextAndPreviousByRow();
    void recentringTheBand();
    void gridClickSelectsInsideTheBand();

  private:
    bool Load(TQelMainForm &form)
    {
        if (!LoadThroughDialog(form, Dlg, SixEvents().Save(FilePath("six.kvibex"))))
            return false;
        form.actSetViewShock->trigger();
        if (!form.actSetViewShock->isChecked() || form.actFilterActive->isChecked())
            return false;
        MoveBand(form, Day(0), Day(10));
        return gInBandEventIDs == QList<int>({0, 1, 2, 3, 4, 5});
    }
    void ChangeCardFilter(TQelMainForm &form, double g)
    {
        Dlg->FilterAnswers.enqueue(AccelerationAtLeast(g));
        form.actNavEventCards->trigger();
    }
};

void TstSelection::filterModeWithAPassingSelection()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.ShowShockEvent(2);
    form.bbtnLFilterActive->click();
    QVERIFY(form.actFilterActive->isChecked());
    QCOMPARE(form.dxDockPanelMissionDetails->Caption(),
             QStringLiteral("Shocks Filtered Acceleration max >= 6"));
    QCOMPARE(form.pnlShockGrids->currentWidget(), form.dbgFilteredShocks);
    QVERIFY(!form.pnlFilterTableTools->isHidden());
    QVERIFY(form.pnlShockTableTools->isHidden());
    QVERIFY(!form.Series1->MarksVisible());
    QCOMPARE(gSelectedEventIndex, 2);
    QCOMPARE(gEventAtFilterOn, 2);
    QVERIFY(MarkersActive(form));

    form.actFilterActive->trigger();
    QVERIFY(!form.actFilterActive->isChecked());
    QCOMPARE(form.dxDockPanelMissionDetails->Caption(), QStringLiteral("Shocks"));
    QCOMPARE(form.pnlShockGrids->currentWidget(), form.DBGrid1);
    QVERIFY(form.pnlFilterTableTools->isHidden());
    QVERIFY(!form.pnlShockTableTools->isHidden());
    QVERIFY(form.Series1->MarksVisible());
    QCOMPARE(gSelectedEventIndex, 2);
    QVERIFY(MarkersActive(form));
}

void TstSelection::filterModeWithAFailingSelectionReturnsToIt()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.ShowShockEvent(3); // 2 g fails the filter
    form.actFilterActive->trigger();
    QCOMPARE(gEventBeforeFilter, 3);
    // The filtered table's current event (its first row) is shown with the markers off.
    QCOMPARE(gSelectedEventIndex, CurrentId(form.CLDS));
    QCOMPARE(gSelectedEventIndex, 0);
    QVERIFY(gNoEventInView);
    QVERIFY(MarkersInactive(form));

    form.actFilterActive->trigger();
    QCOMPARE(gSelectedEventIndex, 3);
    QVERIFY(!gNoEventInView);
    QVERIFY(MarkersActive(form));
    QCOMPARE(CurrentId(form.ClientDataSet4), 3);
}

void TstSelection::cardFilterChangeKeepsAPassingSelection()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.ShowShockEvent(4); // 9 g
    ChangeCardFilter(form, 8.0);
    QVERIFY(form.actFilterActive->isChecked());
    QCOMPARE(form.dxDockPanelMissionDetails->Caption(),
             QStringLiteral("Shocks Filtered Acceleration max >= 8"));
    QCOMPARE(gFilteredEventIDs, (QList<int>{2, 4}));
    QCOMPARE(gInBandFilteredEventIDs, (QList<int>{2, 4}));
    QCOMPARE(form.CLDS->RecordCount(), 2);
    // The recompute selected event 2 first; the change returns to the earlier selection.
    QCOMPARE(gSelectedEventIndex, 4);
    QCOMPARE(CurrentId(form.CLDS), 4);
    QVERIFY(!gNoEventInView);
    QVERIFY(MarkersActive(form));

    // A second change while filter mode is on leaves it on.
    ChangeCardFilter(form, 6.0);
    QVERIFY(form.actFilterActive->isChecked());
    QCOMPARE(gInBandFilteredEventIDs, (QList<int>{0, 2, 4, 5}));
    QCOMPARE(gSelectedEventIndex, 4);
}

void TstSelection::cardFilterChangeDroppingTheSelection()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.ShowShockEvent(0); // 7 g
    ChangeCardFilter(form, 8.0);
    QCOMPARE(gSelectedEventIndex, 2);
    QCOMPARE(CurrentId(form.CLDS), 2);
    QVERIFY(gNoEventInView);
    QVERIFY(MarkersInactive(form));
    // A cancelled builder changes nothing.
    form.actNavEventCards->trigger();
    QCOMPARE(form.cxGrid2DBLayoutView1->FilterText(), QStringLiteral("[Acceleration max] >= 8"));
    QCOMPARE(gSelectedEventIndex, 2);
}

void TstSelection::cardFilterWithAnEmptyResult()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.ShowShockEvent(4);
    ChangeCardFilter(form, 100.0);
    QVERIFY(form.actFilterActive->isChecked());
    QVERIFY(gFilteredEventIDs.isEmpty());
    QVERIFY(gInBandFilteredEventIDs.isEmpty());
    QCOMPARE(form.CLDS->RecordCount(), 0);
    QCOMPARE(gSelectedEventIndex, 4);
    QVERIFY(gNoEventInView);
    QVERIFY(MarkersInactive(form));
    // Nothing to step to in any direction.
    for (QToolButton *b :
         {form.cxButton13, form.cxButton14, form.btnToolsNavigatorTableNextEvent,
          form.btnToolsNavigatorTablePrevEvent, form.btnToolsShockNextEvent, form.btnToolsShockPrevEvent}) {
        b->click();
        QCOMPARE(gSelectedEventIndex, 4);
    }
    QVERIFY(Dlg->Messages.isEmpty());
}

void TstSelection::nextAndPreviousById()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));

    // Filter mode: over the passing IDs 0, 2, 4, 5.
    form.ShowShockEvent(0);
    form.actFilterActive->trigger();
    const struct
    {
        int from;
        QToolButton *button;
        int to;
    } filtered[] = {{0, form.btnToolsShockNextEvent, 2}, {2, form.btnToolsShockNextEvent, 4},
                    {4, form.btnToolsShockNextEvent, 5}, {5, form.btnToolsShockNextEvent, 5},
                    {5, form.btnToolsShockPrevEvent, 4}, {2, form.btnToolsShockPrevEvent, 0},
                    {0, form.btnToolsShockPrevEvent, 0}};
    for (const auto &c : filtered) {
        form.ShowShockEvent(c.from);
        c.button->click();
        QCOMPARE(gSelectedEventIndex, c.to);
        QCOMPARE(CurrentId(form.CLDS), c.to);
        QCOMPARE(CurrentId(form.ClientDataSet4), c.to);
    }
    form.actFilterActive->trigger();

    // Outside filter mode: only the neighbour inside the band (events 0 to 2); the band stays.
    MoveBand(form, Day(0.5), Day(3.5));
    const double start = form.NavigatorBand->StartValue(), end = form.NavigatorBand->EndValue();
    const struct
    {
        int from;
        QToolButton *button;
        int to;
    } plain[] = {{0, form.btnToolsShockNextEvent, 1},
                 {1, form.btnToolsShockNextEvent, 2},
                 {2, form.btnToolsShockNextEvent, 2},
                 {2, form.btnToolsShockPrevEvent, 1},
                 {0, form.btnToolsShockPrevEvent, 0}};
    for (const auto &c : plain) {
        form.ShowShockEvent(c.from);
        c.button->click();
        QCOMPARE(gSelectedEventIndex, c.to);
        QCOMPARE(CurrentId(form.ClientDataSet4), c.to);
    }
    QCOMPARE(form.NavigatorBand->StartValue(), start);
    QCOMPARE(form.NavigatorBand->EndValue(), end);
}

void TstSelection::nextAndPreviousByRow()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));

    // The all-shocks table, rows 0 to 5: previous on the first row and next on the last show the
    // same event again.
    form.ShowShockEvent(0);
    form.btnToolsNavigatorTablePrevEvent->click();
    QCOMPARE(gSelectedEventIndex, 0);
    form.btnToolsNavigatorTableNextEvent->click();
    QCOMPARE(gSelectedEventIndex, 1);
    QCOMPARE(CurrentId(form.CLDS), 0); // event 1 fails the filter: the filtered table does not move
    form.ShowShockEvent(5);
    form.btnToolsNavigatorTableNextEvent->click();
    QCOMPARE(gSelectedEventIndex, 5);

    // Filter mode: the same buttons walk the filtered table (0, 2, 4, 5), as do its own buttons.
    form.ShowShockEvent(0);
    form.actFilterActive->trigger();
    form.btnToolsNavigatorTableNextEvent->click();
    QCOMPARE(gSelectedEventIndex, 2);
    QCOMPARE(CurrentId(form.ClientDataSet4), 2);
    form.cxButton14->click();
    QCOMPARE(gSelectedEventIndex, 4);
    form.cxButton14->click();
    form.cxButton14->click();
    QCOMPARE(gSelectedEventIndex, 5);
    form.cxButton13->click();
    QCOMPARE(gSelectedEventIndex, 4);
    QCOMPARE(CurrentId(form.CLDS), 4);
    QCOMPARE(CurrentId(form.ClientDataSet4), 4);
}

void TstSelection::recentringTheBand()
{
    ChartsMission m({"T"});
    for (int d = 0; d <= 10; ++d)
        m.Sample("T", d, 20.0f);
    const double tenMinutes = 10.0 / 1440.0;
    m.Peak(tenMinutes, 7.0f);
    m.Peak(5.0, 7.0f);
    m.Peak(10.0 - tenMinutes, 7.0f);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("three.kvibex"))));
    form.actSetViewShock->trigger();
    const double tmin = form.ChartNavigator->BottomAxis()->Minimum();
    const double tmax = form.ChartNavigator->BottomAxis()->Maximum();

    // A 2-hour band far from the first event: cut at the axis' start, two hours wide.
    MoveBand(form, Day(7), Day(7) + Seconds(7200));
    form.MoveViewToSelectedShockEvent(0);
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), tmin));
    QVERIFY(std::fabs(form.NavigatorBand->EndValue() - (tmin + Seconds(7200))) <= Seconds(1));
    QCOMPARE(gSelectedEventIndex, 0);
    QCOMPARE(CurrentId(form.ClientDataSet4), 0);
    QVERIFY(!gBandMovedBySelection); // consumed by the recompute, which kept event 0
    QCOMPARE(gInBandEventIDs, QList<int>{0});

    // A band of 100.6 s around the middle event: 100 s wide, centred on it.
    MoveBand(form, Day(8), Day(8) + Seconds(100.6));
    form.MoveViewToSelectedShockEvent(1);
    const double x = form.Series1->XValue(1);
    QVERIFY(SameTime(form.NavigatorBand->StartValue(), x - Seconds(50)));
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), x + Seconds(50)));
    QCOMPARE(gSelectedEventIndex, 1);

    // An event inside the band moves nothing.
    const double start = form.NavigatorBand->StartValue();
    form.MoveViewToSelectedShockEvent(1);
    QCOMPARE(form.NavigatorBand->StartValue(), start);

    // Near the end: cut at the axis' end, the width kept by moving the start back.
    MoveBand(form, Day(1), Day(1) + Seconds(7200));
    form.MoveViewToSelectedShockEvent(2);
    QVERIFY(SameTime(form.NavigatorBand->EndValue(), tmax));
    QVERIFY(std::fabs(form.NavigatorBand->StartValue() - (tmax - Seconds(7200))) <= Seconds(1));
    QCOMPARE(gSelectedEventIndex, 2);
}

void TstSelection::gridClickSelectsInsideTheBand()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    MoveBand(form, Day(0.5), Day(3.5));
    const double start = form.NavigatorBand->StartValue(), end = form.NavigatorBand->EndValue();
    form.dxDockPanelMissionDetails->Show();
    QTest::qWait(50);
    QTableView *grid = form.DBGrid1;
    const QRect row = grid->visualRect(grid->model()->index(2, 1));
    QVERIFY(row.isValid());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(gSelectedEventIndex, 2);
    QCOMPARE(form.NavigatorBand->StartValue(), start);
    QCOMPARE(form.NavigatorBand->EndValue(), end);
}

QTEST_MAIN(TstSelection)
#include "tst_shock_selection.moc"
