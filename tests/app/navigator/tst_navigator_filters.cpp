// The band-driven filters: the ID-range filters of the shock tables, the three event-ID lists, the
// selection of an event inside the band (band before, between, ending on and reaching past events),
// filter mode, and the sensor table's filter over the band.
#include "app/navigator/NavigatorMission.h"

#include "platform/cardview/TCardLayoutView.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"

#include <QAbstractItemModel>
#include <QTableView>

namespace {
// Temperature every day from day 0 to day 6; events of 7, 3, 8, 2 and 9 g at days 1, 2, 3, 4 and 8.
// The card filter of a loaded mission passes the events at or above 6 g: IDs 0, 2 and 4.
NavigatorMission FiveEvents()
{
    NavigatorMission m;
    for (int d = 0; d <= 6; ++d)
        m.SampleDays.push_back(d);
    m.Peaks = {{1, 7.0f}, {2, 3.0f}, {3, 8.0f}, {4, 2.0f}, {8, 9.0f}};
    return m;
}

constexpr int kUnchanged = 77; // a selection the band move must leave alone

int CurrentId(TClientDataSet *table)
{
    return table->FieldByName(QStringLiteral("ID")).AsInteger();
}
} // namespace

class TstNavigatorFilters : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init()
    {
        SetUp();
        ResetNavigatorState();
    }
    void cleanup() { TearDown(); }

    void bandListsAndSelection_data();
    void bandListsAndSelection();
    void filterModeSelectsTheFirstPassingEvent();
    void filterModeWithNothingPassingInTheBand();
    void sensorTableFollowsTheBandPastItsLastSample();
    void reportViewLeavesTheFiltersAlone();
    void cardFilteredListFollowsANewMissionAndFilter();

  private:
    bool Load(TQelMainForm &form)
    {
        if (!LoadThroughDialog(form, Dlg, FiveEvents().Save(FilePath("five.kvibex"))))
            return false;
        form.actSetViewShock->trigger();
        return form.actSetViewShock->isChecked();
    }
    // Event times as the navigator holds them.
    static double EventTime(TQelMainForm &form, int id) { return form.SeriesNavShocks->XValue(id); }
};

void TstNavigatorFilters::bandListsAndSelection_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end"); // days, or -(k + 1) for the time of event k
    QTest::addColumn<QString>("bandFilter");
    QTest::addColumn<QList<int>>("inBand");
    QTest::addColumn<QList<int>>("inBandFiltered");
    QTest::addColumn<bool>("noEventInView");
    QTest::addColumn<int>("selected");
    QTest::newRow("before the first event")
        << 0.2 << 0.5 << "ID >= 0 AND ID <= -1" << QList<int>{} << QList<int>{} << true << kUnchanged;
    QTest::newRow("between two events")
        << 1.5 << 1.8 << "ID >= 1 AND ID <= 0" << QList<int>{} << QList<int>{} << true << kUnchanged;
    QTest::newRow("ending exactly on an event")
        << 0.5 << -2.0 << "ID >= 0 AND ID <= 1" << QList<int>{0, 1} << QList<int>{0} << true << kUnchanged;
    QTest::newRow("two events inside")
        << 1.5 << 3.5 << "ID >= 1 AND ID <= 2" << QList<int>{1, 2} << QList<int>{2} << false << 1;
    QTest::newRow("after the last event")
        << 8.5 << 9.0 << "ID >= -1 AND ID <= -1" << QList<int>{} << QList<int>{} << true << kUnchanged;
    QTest::newRow("reaching past the last event")
        << 3.5 << 9.0 << "ID >= 3 AND ID <= 4" << QList<int>{3, 4} << QList<int>{4} << false << 3;
}

void TstNavigatorFilters::bandListsAndSelection()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QString, bandFilter);
    QFETCH(QList<int>, inBand);
    QFETCH(QList<int>, inBandFiltered);
    QFETCH(bool, noEventInView);
    QFETCH(int, selected);
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    gSelectedEventIndex = kUnchanged;
    gNoEventInView = false;
    // The band is placed directly (as report filtering does), so that it may reach past the range.
    form.NavigatorBand->SetStartValue(Day(start));
    form.NavigatorBand->SetEndValue(end < 0 ? EventTime(form, int(-end) - 1) : Day(end));
    form.ChartNavigator->Repaint();

    QCOMPARE(form.ClientDataSet4->Filter(), bandFilter);
    QVERIFY(form.ClientDataSet4->Filtered());
    QCOMPARE(form.ClientDataSet4->RecordCount(), int(inBand.size()));
    QCOMPARE(gInBandEventIDs, inBand);
    QCOMPARE(gInBandFilteredEventIDs, inBandFiltered);
    QCOMPARE(gFilteredEventIDs, (QList<int>{0, 2, 4}));
    QCOMPARE(form.CLDS->Filter(), QStringLiteral("(%1) AND ([Acceleration max] >= 6)").arg(bandFilter));
    // The grids show those rows.
    QCOMPARE(form.DBGrid1->model()->rowCount(), int(inBand.size()));
    QCOMPARE(form.dbgFilteredShocks->model()->rowCount(), int(inBandFiltered.size()));
    for (int r = 0; r < int(inBandFiltered.size()); ++r)
        QCOMPARE(form.dbgFilteredShocks->model()->index(r, 0).data().toInt(), inBandFiltered[r]);
    QCOMPARE(gNoEventInView, noEventInView);
    QCOMPARE(gSelectedEventIndex, selected);
    if (selected != kUnchanged) {
        QCOMPARE(CurrentId(form.ClientDataSet4), selected);
        QCOMPARE(form.ChartLineShock->Value(), EventTime(form, selected));
    }

    // Drawing again without a band move changes nothing.
    gSelectedEventIndex = kUnchanged;
    form.ChartNavigator->Repaint();
    QCOMPARE(gSelectedEventIndex, kUnchanged);
}

void TstNavigatorFilters::filterModeSelectsTheFirstPassingEvent()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.actFilterActive->setChecked(true);
    gSelectedEventIndex = kUnchanged;
    MoveBand(form, Day(1.5), Day(3.5));
    // Events 1 (3 g) and 2 (8 g) are in the band; only 2 passes the card filter.
    QCOMPARE(gInBandEventIDs, (QList<int>{1, 2}));
    QCOMPARE(gSelectedEventIndex, 2);
    QVERIFY(!gNoEventInView);
    QCOMPARE(CurrentId(form.CLDS), 2);
}

void TstNavigatorFilters::filterModeWithNothingPassingInTheBand()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.actFilterActive->setChecked(true);
    gSelectedEventIndex = kUnchanged;
    MoveBand(form, Day(1.5), Day(2.5)); // event 1 only, 3 g
    QCOMPARE(gInBandEventIDs, QList<int>{1});
    QVERIFY(gInBandFilteredEventIDs.isEmpty());
    QCOMPARE(form.CLDS->RecordCount(), 0);
    QCOMPARE(gSelectedEventIndex, kUnchanged);
    QVERIFY(gNoEventInView);
    // Set again on every draw of the navigator.
    gNoEventInView = false;
    form.ChartNavigator->Repaint();
    QVERIFY(gNoEventInView);
}

void TstNavigatorFilters::sensorTableFollowsTheBandPastItsLastSample()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    form.actSetViewOverview->trigger();
    QVERIFY(form.dxDockPanelSensorGridTemp->Shown());
    QVERIFY(form.DBGrid2->isVisible());
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 7);
    // What the sensors grid shows: the "ID" of each of its rows (the grid reloads once per band move,
    // after all the table's filter changes).
    auto gridIds = [&form] {
        const QAbstractItemModel *m = form.DBGrid2->model();
        int idColumn = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("ID"))
                idColumn = c;
        QList<int> ids;
        for (int r = 0; idColumn >= 0 && r < m->rowCount(); ++r)
            ids << m->index(r, idColumn).data(Qt::EditRole).toInt();
        return ids;
    };
    QCOMPARE(gridIds(), (QList<int>{0, 1, 2, 3, 4, 5, 6}));

    MoveBand(form, Day(1.5), Day(4.5));
    QCOMPARE(form.cldsSensorsGridTemp->Filter(), QStringLiteral("ID >= 2 AND ID <= 4"));
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 3);
    QCOMPARE(gridIds(), (QList<int>{2, 3, 4}));

    // The band reaches past the last sample (day 6): the range is open to the end.
    MoveBand(form, Day(4.5), form.ChartNavigator->BottomAxis()->Maximum());
    QCOMPARE(form.cldsSensorsGridTemp->Filter(), QStringLiteral("ID >= 5 AND ID <= 99999999"));
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 2);
    QCOMPARE(gridIds(), (QList<int>{5, 6}));

    // A band between samples empties the table; the next band move filters it again.
    MoveBand(form, Day(2.2), Day(2.4));
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 0);
    QCOMPARE(gridIds(), QList<int>());
    MoveBand(form, Day(0), Day(2.5));
    QCOMPARE(form.cldsSensorsGridTemp->Filter(), QStringLiteral("ID >= 0 AND ID <= 2"));
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 3);
    QCOMPARE(gridIds(), (QList<int>{0, 1, 2}));
    QCOMPARE(form.DBGrid2->currentIndex().row(), form.cldsSensorsGridTemp->RecNo() - 1);
}

void TstNavigatorFilters::reportViewLeavesTheFiltersAlone()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    MoveBand(form, Day(1.5), Day(3.5));
    QCOMPARE(gInBandEventIDs, (QList<int>{1, 2}));
    form.actSetViewReport->trigger();
    MoveBand(form, Day(0.5), Day(8.5));
    QCOMPARE(gInBandEventIDs, (QList<int>{1, 2}));
    QCOMPARE(form.ClientDataSet4->Filter(), QStringLiteral("ID >= 1 AND ID <= 2"));
    // Back in a working view the next draw catches up with the band.
    form.actSetViewShock->trigger();
    form.ChartNavigator->Repaint();
    QCOMPARE(gInBandEventIDs, (QList<int>{0, 1, 2, 3, 4}));
}

// The card-filtered list is kept between band moves: it still follows another mission loaded into the
// same window and a new card filter.
void TstNavigatorFilters::cardFilteredListFollowsANewMissionAndFilter()
{
    TQelMainForm form;
    form.show();
    QVERIFY(Load(form));
    MoveBand(form, Day(1.5), Day(3.5));
    QCOMPARE(gFilteredEventIDs, (QList<int>{0, 2, 4}));

    // Same number of events, other peaks: 2, 9, 1, 7 and 8 g.
    NavigatorMission other = FiveEvents();
    other.Peaks = {{1, 2.0f}, {2, 9.0f}, {3, 1.0f}, {4, 7.0f}, {8, 8.0f}};
    QVERIFY(LoadThroughDialog(form, Dlg, other.Save(FilePath("other.kvibex"))));
    form.actSetViewShock->trigger();
    MoveBand(form, Day(1.5), Day(3.5));
    QCOMPARE(gFilteredEventIDs, (QList<int>{1, 3, 4}));
    QCOMPARE(gInBandFilteredEventIDs, QList<int>{1});
    MoveBand(form, Day(0.5), Day(4.5));
    QCOMPARE(gInBandFilteredEventIDs, (QList<int>{1, 3}));

    // A new card filter from the event cards' filter dialog, then a band move.
    TFilterNode root = TFilterNode::Group();
    root.Children.push_back(TFilterNode::Condition(QStringLiteral("cxGrid2DBLayoutView1MaximumAcceleration"),
                                                   TFilterOperator::GreaterEqual, {8.0}, {QStringLiteral("8")}));
    Dlg->FilterAnswers.enqueue({true, root});
    form.actNavEventCards->trigger();
    MoveBand(form, Day(0.5), Day(8.5));
    QCOMPARE(gFilteredEventIDs, (QList<int>{1, 4}));
    QCOMPARE(gInBandFilteredEventIDs, (QList<int>{1, 4}));
}

QTEST_MAIN(TstNavigatorFilters)
#include "tst_navigator_filters.moc"
