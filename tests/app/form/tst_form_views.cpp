// The views of a loaded mission and the dock-panel toggles; the mission details on the report pages.
#include "app/MainFormFixture.h"

#include "app/load/MissionDetailsTexts.h"
#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"
#include "platform/format/FormatDateTime.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>

namespace {
using B = MissionFileBuilder;

// A mission of the acceleration channels and Extra channels: one event per peak (three samples of
// that many g on x), each followed by a separator row; the extra channels carry Value in every row.
QString WriteMissionWith(const QString &FileName, const QStringList &Extra, const QList<float> &Peaks,
                         bool WithRecord = true)
{
    B b;
    // The channel order fixes the column order of every record below: the three acceleration
    // values first, then one column for each extra channel.
    b.Creator().RecordingStart(9000.0).Channels(QStringList({"ACC x", "ACC y", "ACC z"}) + Extra);
    // Leaving out the mission record is how a test gets a file whose details must come from the
    // measured data.
    if (WithRecord)
        b.Mission(B::SampleMission(1.0f, 1.0f));
    std::vector<SampleRecord> records;
    // The times for two peaks run like this: samples at 0, 1e-7 and 2e-7, a separator at 3e-7,
    // then the second event from 1.03e-5. The long step after the separator keeps the events well
    // apart.
    double t = 0;
    for (float g : Peaks) {
        for (int s = 0; s < 3; ++s) {
            SampleRecord r = B::Record(t, {g, 0, 0});
            for (int e = 0; e < Extra.size(); ++e)
                r.Columns.push_back(B::Value(3.5f));
            records.push_back(r);
            t += 1e-7;
        }
        // The separator row ends an event, so a file with peaks {3, 5} has eight records: twice
        // three samples and one separator.
        SampleRecord sep = B::RawRecord(t, {B::kSeparator, B::kSeparator, B::kSeparator});
        // The extra channels get a value here as well, so each row has the same number of columns.
        for (int e = 0; e < Extra.size(); ++e)
            sep.Columns.push_back(B::Value(3.5f));
        records.push_back(sep);
        t += 1e-5;
    }
    b.Records(records);
    return b.Save(FileName);
}

struct TViewState
{
    QWidget *Front;
    QList<bool> Panels; // Overview, Shocks, Sensors, Battery
};

// The order is Overview, Shocks, Sensors, Battery, the same as in TogglesChecked, so both results
// can be compared with one expected list.
QList<bool> PanelsShown(TQelMainForm &f)
{
    return {f.dxDockPanelNavigator->Shown(), f.dxDockPanelMissionDetails->Shown(),
            f.dxDockPanelSensorGridTemp->Shown(), f.dxDockPanelSensorGridBattery->Shown()};
}

// Read together with PanelsShown: equal lists mean that each toggle tells the truth about its
// panel.
QList<bool> TogglesChecked(TQelMainForm &f)
{
    return {f.actNavEnable->isChecked(), f.actNavShocksEnable->isChecked(),
            f.actNavSensorsEnable->isChecked(), f.actNavBatteryEnable->isChecked()};
}

// The ID of the table's current row. The tests compare it with an index into the event list, which
// counts from 0.
int CurrentId(TClientDataSet *t)
{
    return t->FieldByName(QStringLiteral("ID")).AsInteger();
}
} // namespace

// Tests what the main window shows for a loaded mission. Most tests write a small file, load it
// through the open action and wait for the load; the last two fill the global lists directly and
// call FillMissionDetails themselves.
class TstReportViews : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // The slots share global mission data, so each test is framed by SetUp and TearDown.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void viewSwitchesSetRibbonAndPanels_data();
    void viewSwitchesSetRibbonAndPanels();
    void reportThenOverviewReopensThePanels();
    void firstShockViewSelectsTheLargestIoT();
    void batteryAndMarkerOnlyKeepOverviewDisabled_data();
    void batteryAndMarkerOnlyKeepOverviewDisabled();
    void overviewWithoutShockDataLeavesShocksClosed();
    void togglesAndShortcutsFollowThePanels_data();
    void togglesAndShortcutsFollowThePanels();
    void missionDetailsFromTheRecord();
    void missionDetailsWithoutRecord();
    void endTimeFromTheDataWhenTheRecordEndsAtItsStart();
    void noShockDataShowsZeroEvents();
};

// Qt Test pairs this function with the test of the same name without "_data". Each row holds the
// object name of the action that the test looks up and triggers.
void TstReportViews::viewSwitchesSetRibbonAndPanels_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("Overview") << "actSetViewOverview";
    QTest::newRow("Shock") << "actSetViewShock";
    QTest::newRow("Report") << "actSetViewReport";
}

// Loads one mission, switches to the view of the row and compares every part of the window that
// depends on the view: actions, page, ribbon groups, contexts and panels.
void TstReportViews::viewSwitchesSetRibbonAndPanels()
{
    QFETCH(QString, view);
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), {"T", "BAT"}, {3, 5}));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    // The load ends in the Report view.
    QVERIFY(form.actSetViewReport->isChecked());
    QCOMPARE(form.MainPanel->currentWidget(), form.ReportPanel);

    // In the Report row this view is already on, so that row also proves that choosing the current
    // view again changes nothing.
    form.findChild<QAction *>(view)->trigger();
    // Exactly one of the three is true, and all the expectations below are written in terms of
    // them.
    const bool overview = view == "actSetViewOverview", shock = view == "actSetViewShock",
               report = view == "actSetViewReport";
    QCOMPARE(form.actSetViewOverview->isChecked(), overview);
    QCOMPARE(form.actSetViewShock->isChecked(), shock);
    QCOMPARE(form.actSetViewReport->isChecked(), report);
    QCOMPARE(form.MainPanel->currentWidget(), overview ? form.MainOverviewPanel
                                              : shock  ? form.MainShockPanel
                                                       : form.ReportPanel);
    // Printing and exporting have two sets of buttons. The Report view shows the "Only" pair, the
    // other two views show the plain pair.
    QCOMPARE(form.barbtnlrgPrint->isHidden(), report);
    QCOMPARE(form.barbtnlrgExport->isHidden(), report);
    QCOMPARE(form.barbtnlrgPrintOnly->isHidden(), !report);
    QCOMPARE(form.barbtnlrgExportOnly->isHidden(), !report);
    QCOMPARE(form.btngrpNavigator->isHidden(), report);
    QCOMPARE(form.btngrpLayout->isHidden(), report);
    QCOMPARE(form.btngrpAlarm->isHidden(), report);
    QCOMPARE(form.btngrpShock->isHidden(), !shock);
    QCOMPARE(form.btngrpFilter->isHidden(), !shock);
    QCOMPARE(form.btngrpFiltering->isHidden(), !report);
    QCOMPARE(form.dxRibbon1->Context(1)->Visible(), shock);
    // The first context stays invisible in all three views, the Overview view included.
    QVERIFY(!form.dxRibbon1->Context(0)->Visible());
    // The Shock view has no Sensors or Battery panel, so their toggles are hidden there. In the
    // Report view the comparison is left out.
    if (!report) {
        QCOMPARE(form.dxBarSensorsShowHide->isHidden(), shock);
        QCOMPARE(form.dxBarBatteryShowHide->isHidden(), shock);
    }
    // The order is that of PanelsShown. The Shock view keeps the first two panels, the Report view
    // closes all four.
    const QList<bool> panels = overview ? QList<bool>{true, true, true, true}
                               : shock  ? QList<bool>{true, true, false, false}
                                        : QList<bool>{false, false, false, false};
    QCOMPARE(PanelsShown(form), panels);
    // (The load checks "Show Overview" while the Report view keeps the panel closed.)
    if (!report)
        QCOMPARE(TogglesChecked(form), panels);
    QVERIFY(form.dxBarOverview->isEnabled() && form.dxBarReport->isEnabled());
    // A switch must end every update of the bars that it began, or the bar manager would still
    // report one in progress.
    QVERIFY(!form.dxBarManager1->IsUpdating());
}

// The Report view closes the panels. Going back to the Overview view must open them again and
// check their toggles.
void TstReportViews::reportThenOverviewReopensThePanels()
{
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), {"T", "BAT"}, {3, 5}));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    // Starting from the Overview view gives a state with all panels open, which the Report view
    // then takes away.
    form.actSetViewOverview->trigger();
    form.actSetViewReport->trigger();
    QCOMPARE(PanelsShown(form), QList<bool>({false, false, false, false}));
    form.actSetViewOverview->trigger();
    QCOMPARE(PanelsShown(form), QList<bool>({true, true, true, true}));
    QCOMPARE(TogglesChecked(form), QList<bool>({true, true, true, true}));
}

// The first change to the Shock view after a load jumps to the event with the largest IoT; later
// changes must leave the user's choice alone.
void TstReportViews::firstShockViewSelectsTheLargestIoT()
{
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), {"T"}, {3, 5, 9, 4}));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    // Events count from 0, so of the peaks 3, 5, 9 and 4 the largest has index 2.
    QCOMPARE(gMaxIoTEventIndex, 2);
    QVERIFY(gShowMaxIoTEventPending);
    // Another event is selected on purpose, so the 2 found below must come from the switch of the
    // view.
    gSelectedEventIndex = 0;

    form.actSetViewShock->trigger();
    QVERIFY(!gShowMaxIoTEventPending);
    QCOMPARE(gSelectedEventIndex, 2);
    // Both tables have to move to the event along with the global index.
    QCOMPARE(CurrentId(form.CLDS), 2);
    QCOMPARE(CurrentId(form.ClientDataSet4), 2);

    // Later switches keep the selection. (Event 1 lies outside the band that the load centred on
    // event 2, so the band-filtered shock tables cannot move to it.)
    form.ShowShockEvent(1);
    QCOMPARE(gSelectedEventIndex, 1);
    form.actSetViewReport->trigger();
    form.actSetViewShock->trigger();
    // The pending flag was cleared by the first switch, so event 1 stays selected and the view
    // does not jump back to 2.
    QCOMPARE(gSelectedEventIndex, 1);
}

// A battery channel, alone or with a marker in either order, does not allow the Overview view. A
// temperature channel beside the battery does.
void TstReportViews::batteryAndMarkerOnlyKeepOverviewDisabled_data()
{
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("battery and marker") << QStringList({"BAT", "Marker"}) << false;
    QTest::newRow("marker and battery") << QStringList({"Marker", "BAT"}) << false;
    QTest::newRow("battery only") << QStringList({"BAT"}) << false;
    QTest::newRow("battery and temperature") << QStringList({"BAT", "T"}) << true;
}

// The Overview button must have the right state after the load and keep it through every later
// switch.
void TstReportViews::batteryAndMarkerOnlyKeepOverviewDisabled()
{
    QFETCH(QStringList, channels);
    QFETCH(bool, allowed);
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), channels, {3, 5}));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(form.dxBarOverview->isEnabled(), allowed);
    // The order enters the Shock view both from the state after the load and from the Report view.
    // A switch that enabled all view buttons without looking at the channels would fail here.
    for (QAction *view : {form.actSetViewShock, form.actSetViewReport, form.actSetViewShock}) {
        view->trigger();
        QCOMPARE(form.dxBarOverview->isEnabled(), allowed);
        QVERIFY(form.dxBarReport->isEnabled());
    }
    // The battery table is filled all the same.
    QVERIFY(form.cldsSensorsGridBattery->RecordCount() > 0);
}

// With no shock data the Overview view opens the other three panels and leaves Shocks closed and
// its toggle unchecked.
void TstReportViews::overviewWithoutShockDataLeavesShocksClosed()
{
    B b;
    // There are no acceleration channels, which is what makes the load set gNoShockData. The two
    // values of each record below belong to T and BAT, in that order.
    b.Creator().RecordingStart(9000.0).Channels({"T", "BAT"});
    b.Records({B::Record(0.0, {20.0f, 3.6f}), B::Record(0.01, {21.0f, 3.5f})});
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(b.Save(FilePath("sensors.kvibex")));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(gNoShockData);
    form.actSetViewOverview->trigger();
    QCOMPARE(PanelsShown(form), QList<bool>({true, false, true, true}));
    QCOMPARE(TogglesChecked(form), QList<bool>({true, false, true, true}));
}

// The panel number is an index into the two arrays of the test. The key is stored as an int to
// match the type of its column and is turned back into a Qt::Key when it is used.
void TstReportViews::togglesAndShortcutsFollowThePanels_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("key");
    QTest::newRow("Overview, Ctrl+O") << 0 << int(Qt::Key_O);
    QTest::newRow("Shocks, Ctrl+S") << 1 << int(Qt::Key_S);
    QTest::newRow("Sensors, Ctrl+E") << 2 << int(Qt::Key_E);
    QTest::newRow("Battery, Ctrl+B") << 3 << int(Qt::Key_B);
}

// Closes and opens one panel in three ways, by its own button, by its shortcut and by its action,
// and checks after each step that the toggle follows.
void TstReportViews::togglesAndShortcutsFollowThePanels()
{
    QFETCH(int, panel);
    QFETCH(int, key);
    TQelMainForm form;
    form.show();
    // Shortcuts work in the active window, so without this wait the key presses below could be
    // lost.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), {"T", "BAT"}, {3, 5}));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    form.actSetViewOverview->trigger();
    // Both arrays must keep the order of the row numbers: Overview, Shocks, Sensors, Battery.
    TDockPanel *const panels[] = {form.dxDockPanelNavigator, form.dxDockPanelMissionDetails,
                                  form.dxDockPanelSensorGridTemp, form.dxDockPanelSensorGridBattery};
    QAction *const toggles[] = {form.actNavEnable, form.actNavShocksEnable, form.actNavSensorsEnable,
                                form.actNavBatteryEnable};
    TDockPanel *p = panels[panel];
    QAction *a = toggles[panel];
    // The steps below alternate between closed and open, so they need an open panel to begin with.
    QVERIFY(p->Shown() && a->isChecked());

    // The panel's close button (through the docking manager) unchecks the toggle.
    p->Close();
    QVERIFY(!a->isChecked());
    // The shortcut shows it again and checks the toggle; pressed again it closes it.
    QTest::keyClick(&form, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(p->Shown());
    QVERIFY(a->isChecked());
    QTest::keyClick(&form, Qt::Key(key), Qt::ControlModifier);
    QVERIFY(!p->Shown());
    QVERIFY(!a->isChecked());
    // The ribbon's toggle entry does the same.
    a->trigger();
    QVERIFY(p->Shown() && a->isChecked());
    // The other panels are untouched.
    for (int i = 0; i < 4; ++i)
        QVERIFY(panels[i]->Shown());
}

// Checks the details twice, on the mission page and on the report cover, then after a change of
// the date format and during a second load.
void TstReportViews::missionDetailsFromTheRecord()
{
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), {"T"}, {3, 5, 4}));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    // WriteMissionWith stores this same sample record, so its fields are the expected values.
    const TMissionData m = B::SampleMission(1.0f, 1.0f);
    // In this format "nn" stands for the minutes, because "mm" means the month.
    const QString format = gDateFormat + " hh:nn:ss";
    // Each pair is a label of the details and its counterpart on the report cover; the two must
    // show the same text.
    const QList<std::pair<QLabel *, QLabel *>> pairs = {
        {form.LblMissionID, form.lblReportCoverMissionID},
        {form.lblMissionTitle, form.lblReportCoverMissionTitle},
        {form.lblMissionOperator, form.lblReportCoverMissionOperator},
        {form.LblBeginTime, form.lblReportCoverMissionBegin},
        {form.LblEndTime, form.lblReportCoverMissionEnd},
        {form.LblEventsNo, form.lblReportCoverMissionShocks},
        {form.RepLblConfigLoggerFirmware, form.lblReportCoverConfFirmware},
        {form.RepLblConfigShockCtrl, form.lblReportCoverConfShockCtrl},
        {form.RepLblConfigRecCtrl, form.lblReportCoverConfRecordCtrl},
        {form.RepLblConfigEnvData, form.lblReportCoverConfEnv},
        {form.RepLblConfigOptions, form.lblReportCoverConfOptions}};
    // The entries follow the order of the pairs. The shock count "3" comes from the three peaks in
    // the file, while most other texts come from the record.
    const QStringList expected = {m.sID,
                                  m.sTitle,
                                  m.sOperator,
                                  FormatDateTime(format, m.rec_starttime),
                                  FormatDateTime(format, m.rec_endtime),
                                  "3",
                                  "QEL407 v2.14",
                                  "Limit= 1 g, Measurement rate= ~1600 Hz",
                                  "Start immediately, Stop at " + DateTimeToStr(m.rtc_stoptime),
                                  "p, RH, T, Measurement rate= 60 s",
                                  "Ring buffer mode"};
    for (int i = 0; i < pairs.size(); ++i) {
        QCOMPARE(pairs[i].first->text(), expected[i]);
        QCOMPARE(pairs[i].second->text(), expected[i]);
    }

    // A new date format rewrites the times.
    gDateFormat = "dd.mm.yyyy";
    // Changing the global format does not touch the labels by itself; this call writes them again.
    form.UpdateMissionDetails();
    QCOMPARE(form.LblBeginTime->text(), FormatDateTime("dd.mm.yyyy hh:nn:ss", m.rec_starttime));
    // The format is a global variable, so it is set back for the rest of this test and for the
    // tests that follow.
    gDateFormat = "yy-mm-dd";

    // The start of the next load empties the times, the count and the total intensity.
    QVERIFY(!form.lblTotalIntensity->text().isEmpty());
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("n.kvibex"), {"T"}, {3}));
    form.actFileOpen->trigger();
    // The action returns while the load is still running. The labels are checked in this gap,
    // before WaitForLoad lets the load finish and fill them again.
    QVERIFY(form.IsLoading());
    for (QLabel *l : {form.LblBeginTime, form.LblEndTime, form.LblEventsNo, form.lblTotalIntensity,
                      form.lblReportCoverTotalIntensity})
        QVERIFY2(l->text().isEmpty(), qPrintable(l->objectName()));
    QVERIFY(WaitForLoad(form));
    QCOMPARE(form.LblEventsNo->text(), QStringLiteral("1"));
}

// Without a mission record the begin and end times have to be worked out from the events and the
// sensor samples.
void TstReportViews::missionDetailsWithoutRecord()
{
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(WriteMissionWith(FilePath("m.kvibex"), {"T"}, {3, 5}, false));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(!gMissionData.bValid);
    // Begin and end from the first and last event and samples.
    double first = gEventList.Items(0)->GetStartTime(), last = gEventList.Items(1)->GetStartTime();
    // The first and last sample of each sensor are enough because the samples were written in
    // rising time. Each sensor needs at least one, which the file ensures with a value in every
    // row.
    for (int s = 0; s < gSensorList.Count(); ++s) {
        const TSensor *sensor = gSensorList.Items(s);
        first = std::min(first, sensor->Items(0)->time);
        last = std::max(last, sensor->Items(sensor->Count() - 1)->time);
    }
    const QString format = gDateFormat + " hh:nn:ss";
    // Event and sample times are milliseconds after StartTime, which counts days. Dividing by
    // 86400000 converts them: 43200000 ms is half a day.
    QCOMPARE(form.LblBeginTime->text(), FormatDateTime(format, gEventList.StartTime + first / 86400000.0));
    QCOMPARE(form.LblEndTime->text(), FormatDateTime(format, gEventList.StartTime + last / 86400000.0));
    QCOMPARE(form.lblReportCoverMissionBegin->text(), form.LblBeginTime->text());
    QCOMPARE(form.lblReportCoverMissionEnd->text(), form.LblEndTime->text());
    // A missing ID is shown as a dash, while the configuration texts stay empty.
    QCOMPARE(form.LblMissionID->text(), QStringLiteral("-"));
    QVERIFY(form.RepLblConfigShockCtrl->text().isEmpty());
}

// A record whose end equals its start gives no usable end time, so the latest time in the data is
// shown. The global lists are filled by hand, which allows times that are hours apart.
void TstReportViews::endTimeFromTheDataWhenTheRecordEndsAtItsStart()
{
    TQelMainForm form;
    gEventList.Clear();
    gSensorList.Clear();
    gEventList.StartTime = 45000.0;
    // NewEvent opens an event and AddValues then adds to it, so the two calls must come in this
    // order for each event.
    gEventList.NewEvent();
    gEventList.AddValues(3600000.0, 2, 0, 0); // 01:00
    gEventList.NewEvent();
    gEventList.AddValues(7200000.0, 2, 0, 0); // 02:00
    auto s = std::make_unique<TSensor>();
    s->Name = "Temperature";
    s->AddValues(0.0, 20);
    s->AddValues(9000000.0, 20); // 02:30, the latest
    // The list takes over the sensor, so s is empty from here on and must not be used again.
    gSensorList.Add(std::move(s));
    gMissionData = B::SampleMission();
    gMissionData.bValid = true;
    gMissionData.rec_starttime = gMissionData.rec_endtime = 45000.0;
    gNoShockData = false;
    // No file is loaded in this test; the call reads the global lists and the record prepared
    // above.
    form.FillMissionDetails();
    // The sensor's last sample, 9000000 ms, is later than the last event at 7200000 ms, so the end
    // is 02:30 and not 02:00.
    QCOMPARE(form.LblEndTime->text(),
             FormatDateTime(gDateFormat + " hh:nn:ss", 45000.0 + 9000000.0 / 86400000.0));
    QCOMPARE(form.LblBeginTime->text(), FormatDateTime(gDateFormat + " hh:nn:ss", 45000.0));
    QCOMPARE(form.LblEventsNo->text(), QStringLiteral("2"));
    // The lists and the record are global and outlive the window, so they are emptied for the next
    // test.
    gEventList.Clear();
    gSensorList.Clear();
    gMissionData = TMissionData();
}

// The flag for missing shock data must win over the event list when the counts are shown.
void TstReportViews::noShockDataShowsZeroEvents()
{
    TQelMainForm form;
    gEventList.Clear();
    gSensorList.Clear();
    // One event is put in the list on purpose: a count taken from the list would show 1 and fail.
    gEventList.NewEvent();
    gEventList.AddValues(0, 2, 0, 0);
    gMissionData = TMissionData();
    gNoShockData = true;
    // An old value in the label shows that the call really writes the 0.
    form.lblTotalIntensity->setText("12");
    form.FillMissionDetails();
    for (QLabel *l : {form.LblEventsNo, form.lblReportCoverMissionShocks, form.lblTotalIntensity,
                      form.lblReportCoverTotalIntensity})
        QCOMPARE(l->text(), QStringLiteral("0"));
    gEventList.Clear();
    // The flag is global too and would otherwise change what later code shows.
    gNoShockData = false;
}

// The slots run in the order of their declaration within one process, which is why the tests above
// put the globals back.
QTEST_MAIN(TstReportViews)
#include "tst_form_views.moc"
