// Load completion as the charts and the ribbon see it: the navigator band around the event with the
// largest IoT, the navigator's shock layout, status icons, the axis combos and buttons, the report
// presets and the card filter's condition.
#include "app/ChartsMission.h"

#include "app/report/ReportUi.h"
#include "app/report/ReportDialogs.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChart.h"
#include "platform/dialogs/TDateTimeWheelPicker.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>

namespace {
// An event whose IoT (level 1, no mission record) grows with `g`: three samples 1 ms apart.
std::vector<std::pair<double, float>> IoTEvent(float g)
{
    // The value is constant across the samples, so the event with the largest g is also the one
    // with the largest IoT. With g of 3, 9 and 2 the second event wins.
    return {{0.0, g}, {1.0, g}, {2.0, g}};
}
} // namespace

// Most tests write a small mission file, load it through the answered file dialog and then read
// the state of the form's widgets. Limits, tool actions and the filter dialog have to be set
// before the load, because completion reads or restores them. Two tests differ: the first loads
// nothing, and the last calls FileLoadComplete() a second time by hand.
class TstChartsLoadComplete : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Qt Test runs init() before and cleanup() after each test function, and again for each data
    // row, so rows share no fixture state.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void chartComponentsOnTheForm();
    void bandSitsOnTheLargestIoTEvent_data();
    void bandSitsOnTheLargestIoTEvent();
    void statusIconsShowWhatWasRecorded();
    void alarmIconOnlyAboveTheMaximum_data();
    void alarmIconOnlyAboveTheMaximum();
    void axisCombosAndButtonsOfferThePresentSensors();
    void overviewNeedsMoreThanBatteryAndMarker_data();
    void overviewNeedsMoreThanBatteryAndMarker();
    void missionWithoutEventsHidesTheShockItems();
    void completionLeavesTheMissionShown();
    void reportPhaseRunsWhenTheViewsFail();
};

// The form is neither shown nor given a mission here, so these checks cover what construction
// alone sets up: object names, parents, number formats and the initial state of the actions.
void TstChartsLoadComplete::chartComponentsOnTheForm()
{
    TQelMainForm form;
    // Each chart in its place, its series and tools found by name.
    const struct
    {
        const char *chart;
        QWidget *place;
        QStringList parts;
    } charts[] = {
        {"Chart1",
         form.MainShockPanel,
         {"Series1", "ChartToolLineEventsAlarmMin", "ChartToolLineEventsAlarmMax", "Chart1ToolValueCursor"}},
        {"Chart2",
         form.MainShockPanel,
         {"Series2", "Series3", "Series4", "Series17", "ChartToolLineSelEventAlarmMin",
          "ChartToolLineSelEventAlarmMax"}},
        {"Chart20", form.MainOverviewPanel, {"Series23"}},
        {"ChartAllSensors",
         form.MainOverviewPanel,
         {"SeriesOVTemp", "SeriesOVTempP", "SeriesOVTempRH", "SeriesOVLight", "SeriesOVPres",
          "SeriesOVBattery", "SeriesOVA1", "SeriesOVA2", "SeriesOVA3", "SeriesOVA4", "SeriesOVHumidity",
          "SeriesOVShocks", "ChartLineOV"}},
        {"ChartNavigator",
         form.dxDockPanelNavigator,
         {"SeriesNavShocks", "SeriesNavHidden", "SeriesNavTemp", "SeriesNavRH", "SeriesNavA4",
          "NavigatorBand", "NavigatorBandLeft", "NavigatorBandRight", "NavigatorBandUnSyncedView",
          "ChartNavShockBand", "ChartTool19"}},
    };
    for (const auto &c : charts) {
        // findChild searches by object name at any depth below the given widget. A chart that
        // exists but was built in another panel therefore gives null and fails here.
        auto *chart = c.place->findChild<TChart *>(QLatin1String(c.chart));
        // QVERIFY2 returns from the test on failure, so a missing chart is not dereferenced by the
        // part lookups below.
        QVERIFY2(chart, c.chart);
        for (const QString &part : c.parts)
            QVERIFY2(chart->findChild<QObject *>(part), qPrintable(part));
    }
    QCOMPARE(form.ChartAllSensors->CustomAxes().size(), 5);
    QVERIFY(!form.ParkingAxis()->Visible());
    // The number formats: 13 patterns each, with their defaults.
    const struct
    {
        QComboBox *combo;
        const char *pattern;
    } formats[] = {
        {form.cmbSettingsAccDec, "0.###"}, {form.cmbSettingsDBCDec, "0"}, {form.cmbSettingsIntDec, "0.##"}};
    for (const auto &f : formats) {
        // The count fixes index 12 as the last entry, the pattern with six decimals.
        QCOMPARE(f.combo->count(), 13);
        QCOMPARE(f.combo->itemText(12), QStringLiteral("0.000000"));
        QCOMPARE(f.combo->currentText(), QLatin1String(f.pattern));
    }
    QVERIFY(form.actAlarmSet->isCheckable() && !form.actAlarmSet->isChecked());
    QCOMPARE(form.barbtnlrgAlarm->defaultAction(), form.actAlarmSet);
    QVERIFY(form.actNavSensors->isChecked() && form.actNavShocks->isChecked());
}

// The band reaches 1.25 days to either side of the event with the largest IoT and is cut at the
// ends of the recording, without being moved to regain its width. With fewer than two events it
// covers the whole range and the shock strip stays off.
void TstChartsLoadComplete::bandSitsOnTheLargestIoTEvent_data()
{
    QTest::addColumn<QList<double>>("eventDays");
    QTest::addColumn<QList<double>>("eventG");
    QTest::addColumn<double>("bandStart"); // days after the recording start
    QTest::addColumn<double>("bandEnd");
    QTest::addColumn<bool>("shocksShown");
    // The sensor runs from day 0 to day 10, so a quarter of the range is 2.5 days (w = 1.25).
    QTest::newRow("no event: whole range") << QList<double>{} << QList<double>{} << 0.0 << 10.0 << false;
    QTest::newRow("one event: whole range")
        << QList<double>{4.0} << QList<double>{9.0} << 0.0 << 10.0 << false;
    // 0.5 - 1.25 = -0.75 is cut to 0 and 0.5 + 1.25 = 1.75, so the band is 1.75 days wide instead
    // of 2.5.
    QTest::newRow("largest first, cut at the start")
        << QList<double>{0.5, 5.0, 8.0} << QList<double>{9.0, 3.0, 2.0} << 0.0 << 1.75 << true;
    // 5.0 - 1.25 = 3.75 and 5.0 + 1.25 = 6.25: the full width, with neither end cut.
    QTest::newRow("largest in the middle")
        << QList<double>{0.5, 5.0, 8.0} << QList<double>{3.0, 9.0, 2.0} << 3.75 << 6.25 << true;
    // 9.5 - 1.25 = 8.25, while 9.5 + 1.25 = 10.75 is cut to 10.
    QTest::newRow("largest last, cut at the end")
        << QList<double>{0.5, 5.0, 9.5} << QList<double>{3.0, 2.0, 9.0} << 8.25 << 10.0 << true;
}

void TstChartsLoadComplete::bandSitsOnTheLargestIoTEvent()
{
    QFETCH(QList<double>, eventDays);
    QFETCH(QList<double>, eventG);
    QFETCH(double, bandStart);
    QFETCH(double, bandEnd);
    QFETCH(bool, shocksShown);
    ChartsMission m({"T"});
    // These two samples fix the recorded range at ten days. The events lie inside it, so they
    // don't stretch it, and the row without events still has a range.
    m.Sample("T", 0.0, 20).Sample("T", 10.0, 21);
    for (int i = 0; i < eventDays.size(); ++i)
        m.Event(eventDays[i], IoTEvent(float(eventG[i])));
    TQelMainForm form;
    TfrmReportFiltering filtering(&form);
    // The load reaches the filter dialog through this global, so it has to be set before the load
    // for the pickers checked below to be filled. The dialog is declared after the form and is
    // therefore destroyed before it.
    frmReportFiltering = &filtering;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("band.kvibex"))));

    const double start = ChartsMission::StartDateTime();
    // The rows give days relative to the start, so the start time is added first. Times are
    // counted in days, which makes the tolerance of 1e-6 about 0.09 seconds.
    QVERIFY(Near(form.NavigatorBand->StartValue(), start + bandStart, 1e-6));
    QVERIFY(Near(form.NavigatorBand->EndValue(), start + bandEnd, 1e-6));
    // The working charts show the band; the dark bands cover the rest of the whole range.
    for (TChart *c : {form.Chart1, form.ChartAllSensors, form.Chart20}) {
        QCOMPARE(c->BottomAxis()->Minimum(), form.NavigatorBand->StartValue());
        QCOMPARE(c->BottomAxis()->Maximum(), form.NavigatorBand->EndValue());
    }
    // The side bands meet the navigator band without a gap. For the event on day 5 they run from 0
    // to 3.75 and from 6.25 to 10; when the band covers the whole range both shrink to zero width.
    QVERIFY(Near(form.NavigatorBandLeft->StartValue(), start, 1e-6));
    QCOMPARE(form.NavigatorBandLeft->EndValue(), form.NavigatorBand->StartValue());
    QCOMPARE(form.NavigatorBandRight->StartValue(), form.NavigatorBand->EndValue());
    QVERIFY(Near(form.NavigatorBandRight->EndValue(), start + 10.0, 1e-6));
    // The navigator's shock strip.
    QCOMPARE(form.actNavShocks->isChecked(), shocksShown);
    // isHidden() reports whether the button itself was hidden, so the result does not depend on
    // whether the panel around it is on screen.
    QCOMPARE(!form.btnNavShocks->isHidden(), shocksShown);
    QCOMPARE(form.ChartNavShockBand->Active(), shocksShown);
    QCOMPARE(form.ChartTool19->Active(), shocksShown);
    // The whole mission is kept for the report's time filter only with two or more events.
    if (shocksShown) {
        QVERIFY(Near(form.FFileBeginTime, start, 1e-6));
        QVERIFY(Near(form.FFileEndTime, start + 10.0, 1e-6));
        QCOMPARE(filtering.dtwpReportBeginDateTime->Value(), form.FFileBeginTime);
        QCOMPARE(filtering.dtwpReportEndDateTime->Value(), form.FFileEndTime);
    } else {
        // The row with a single event comes here too. QCOMPARE is relative for doubles, so a
        // comparison with 0.0 passes only for an exact zero.
        QCOMPARE(form.FFileBeginTime, 0.0);
        QCOMPARE(form.FFileEndTime, 0.0);
    }
}

// The icon numbers tell three cases apart: 0 for readings inside the limits, 1 for a channel that
// was not recorded, 11 for an alarm. A channel of zeros counts as recorded and must not end up
// with icon 1.
void TstChartsLoadComplete::statusIconsShowWhatWasRecorded()
{
    // Temperature present, pressure present but all zero, humidity and light not recorded.
    ChartsMission m({"T", "p", "A2"});
    m.Sample("T", 0.0, 20).Sample("T", 1.0, 0).Sample("p", 0.0, 0).Sample("p", 1.0, 0).Sample("A2", 0.5, 0);
    m.Peak(0.2, 3).Peak(0.4, 2);
    TQelMainForm form;
    // The second temperature is 0, so the lower limit is put below it. Pressure, whose lower limit
    // is 0, shows what a reading on the limit does.
    form.dxBarSpinAlarmTempMin->SetValue(-4.0); // both temperatures inside the limits
    form.dxBarSpinAlarmTempMax->SetValue(40.0);
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("icons.kvibex"))));

    const struct
    {
        TImage *page;
        TImage *cover;
        int icon;
    } expected[] = {
        {form.Image2, form.imgReportCoverStatusAcc, 0},
        {form.Image3, form.imgReportCoverStatusT, 0},
        // Pressure and A2 read 0, on their lower alarm limit (0): their summaries count those samples as
        // outside the limits and mark the channel with the alarm icon.
        {form.Image8, form.imgReportCoverStatusP, 11},
        {form.Image4, form.imgReportCoverStatusRH, 1},
        {form.Image5, form.imgReportCoverStatusL, 1},
        {form.Image6, form.imgReportCoverStatusTP, 1},
        {form.Image7, form.imgReportCoverStatusTRH, 1},
        {form.Image13, form.imgReportCoverStatusAn, 11},
    };
    for (const auto &e : expected) {
        // The page and the report cover carry separate images for the same status, and both have
        // to agree. The picture check below proves that an image was really assigned along with
        // the index.
        QCOMPARE(e.page->ImageIndex(), e.icon);
        QCOMPARE(e.cover->ImageIndex(), e.icon);
        QVERIFY(!e.page->Picture().Image.isNull());
    }
    // The navigator's legend lists the present sensors only.
    QVERIFY(form.SeriesNavTemp->ShowInLegend());
    // Pressure and A2 hold nothing but zeros and are still listed: the legend goes by the presence
    // of the channel, not by its values.
    QVERIFY(form.SeriesNavPressure->ShowInLegend());
    QVERIFY(form.SeriesNavA2->ShowInLegend());
    QVERIFY(!form.SeriesNavRH->ShowInLegend());
    QVERIFY(!form.SeriesNavA1->ShowInLegend());
}

void TstChartsLoadComplete::alarmIconOnlyAboveTheMaximum_data()
{
    QTest::addColumn<float>("largest");
    QTest::addColumn<int>("icon");
    QTest::newRow("equal to the maximum") << 5.0f << 0;
    QTest::newRow("above the maximum") << 5.01f << 11;
}

void TstChartsLoadComplete::alarmIconOnlyAboveTheMaximum()
{
    QFETCH(float, largest);
    QFETCH(int, icon);
    ChartsMission m({"T"});
    // The peaks of 3 and 1 stay below the limit, so the middle event alone decides the icon. Being
    // neither first nor last, it has to be found as the maximum.
    m.Sample("T", 0.0, 20).Sample("T", 1.0, 21).Peak(0.2, 3).Peak(0.4, largest).Peak(0.6, 1);
    TQelMainForm form;
    form.show();
    // Cleared before the load so that the icon is judged by the limit of 5 entered on the next
    // line.
    form.chboxLoadAccAlarmFromFile->setChecked(false);
    form.dxBarSpinAlarmAccMax->SetValue(5.0);
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("alarm.kvibex"))));
    QCOMPARE(form.Image2->ImageIndex(), icon);
    QCOMPARE(form.imgReportCoverStatusAcc->ImageIndex(), icon);
}

void TstChartsLoadComplete::axisCombosAndButtonsOfferThePresentSensors()
{
    ChartsMission m({"T(RH)", "RH", "BAT", "A3"});
    m.Sample("T(RH)", 0.0, 20).Sample("RH", 0.0, 50).Sample("BAT", 0.0, 3.6f).Sample("A3", 0.0, 1);
    m.Sample("RH", 1.0, 51).Peak(0.3, 3).Peak(0.6, 4);
    TQelMainForm form;
    form.show();
    // A sensor left on an axis from before: the load puts every axis back to "None".
    form.imgcmbSensorsRightAxis->addItem("Pressure", 4);
    form.imgcmbSensorsRightAxis->setCurrentIndex(1);
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("axes.kvibex"))));

    const QStringList texts = {"None", "Tmp. RH", "RH", "Battery", "A3"};
    // The codes belong to the entries of the same position in the list above, but they are not
    // positions: entry 1 carries code 3. Code that reads a combo must use the item data, not the
    // index.
    const QList<int> codes = {0, 3, 5, 7, 10};
    for (QComboBox *c : form.AxisCombos()) {
        // Five entries mean that the list was rebuilt and not extended, since the "Pressure" entry
        // added before the load is gone.
        QCOMPARE(c->count(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(c->itemText(i), texts[i]);
            QCOMPARE(c->itemData(i).toInt(), codes[i]);
            QVERIFY(!c->itemIcon(i).isNull());
        }
        QCOMPARE(c->currentIndex(), 0);
        QVERIFY(c->isHidden());
    }
    // The buttons use their own words for the sensors, "TempRH" where the combos say "Tmp. RH", so
    // they need a second list. "None" stays enabled so that an axis can be cleared.
    const QStringList present = {"TempRH", "RH", "Battery", "A3", "None"};
    for (int a = 0; a < 4; ++a) {
        const auto axis = TSensorsAxis(a);
        for (const QString word : {"Temp", "TempP", "TempRH", "Light", "Pressure", "RH", "Battery", "A1",
                                   "A2", "A3", "A4", "None"}) {
            QAction *button = form.AxisButton(axis, word);
            QVERIFY2(button, qPrintable(word));
            QCOMPARE(button->isEnabled(), present.contains(word));
        }
        // One present sensor is enough to enable a submenu: T(RH) alone for the temperatures and
        // A3 alone for the analog channels.
        QVERIFY(form.AxisTemperatureMenu(axis)->menuAction()->isEnabled());
        QVERIFY(form.AxisAnalogMenu(axis)->menuAction()->isEnabled());
    }
    QVERIFY(form.findChild<QAction *>("barbtnSensorsSetLeftOuterAxisToRH"));
    QVERIFY(form.findChild<QAction *>("barbtnSensorsSetRightOuterAxisToA4"));
    QVERIFY(form.findChild<QMenu *>("barsubLeftAxisTempCanister"));
    QVERIFY(form.findChild<QMenu *>("barsubSensorsSetRightOuterAxisAnalog"));
}

// Battery and marker do not count towards the overview, alone or together and in either order. The
// number of channels does not decide it: battery with marker is refused, battery with light is
// allowed.
void TstChartsLoadComplete::overviewNeedsMoreThanBatteryAndMarker_data()
{
    QTest::addColumn<QStringList>("channels");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("battery") << QStringList{"BAT"} << false;
    QTest::newRow("marker") << QStringList{"Marker"} << false;
    QTest::newRow("battery and marker") << QStringList{"BAT", "Marker"} << false;
    QTest::newRow("marker and battery") << QStringList{"Marker", "BAT"} << false;
    QTest::newRow("temperature") << QStringList{"T"} << true;
    QTest::newRow("battery and light") << QStringList{"BAT", "L"} << true;
    QTest::newRow("three channels") << QStringList{"BAT", "Marker", "A1"} << true;
}

void TstChartsLoadComplete::overviewNeedsMoreThanBatteryAndMarker()
{
    QFETCH(QStringList, channels);
    QFETCH(bool, allowed);
    ChartsMission m(channels);
    for (const QString &c : channels)
        m.Sample(c, 0.0, 1).Sample(c, 1.0, 2);
    m.Peak(0.3, 3).Peak(0.6, 4);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("overview.kvibex"))));
    QCOMPARE(form.dxBarOverview->isEnabled(), allowed);
    // Both peaks are in the events series whichever channels were recorded, so a disabled overview
    // button is not just the sign of a failed load.
    QCOMPARE(form.Series1->Count(), 2);
}

// With no events the shock views, their layout group and the navigator's shock strip are switched
// off. The overview must stay available because a temperature was recorded.
void TstChartsLoadComplete::missionWithoutEventsHidesTheShockItems()
{
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 20).Sample("T", 2.0, 21);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("noshock.kvibex"))));
    QVERIFY(gNoShockData);
    QCOMPARE(form.Image2->ImageIndex(), 1);
    QCOMPARE(form.imgReportCoverStatusAcc->ImageIndex(), 1);
    QVERIFY(!form.dxBarLargeShockView->isEnabled());
    QVERIFY(!form.dxBarShocksShowHide->isEnabled());
    QVERIFY(form.dxLayoutGroup15->isHidden());
    QVERIFY(!form.actNavShocks->isChecked());
    QVERIFY(form.btnNavShocks->isHidden());
    QVERIFY(form.dxBarOverview->isEnabled());
}

void TstChartsLoadComplete::completionLeavesTheMissionShown()
{
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 20).Sample("T", 2.0, 21).Peak(0.5, 3).Peak(1.5, 7);
    TQelMainForm form;
    form.show();
    // Both indicators are switched on before the load, because completion turns them off for its
    // drawings and has to bring them back. Had they started unchecked, the checks at the end would
    // show nothing about that.
    form.actSensorsToolsIndicator->setChecked(true);
    form.actShockEventsToolsIndicator->setChecked(true);
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("done.kvibex"))));

    QVERIFY(!gBusy);
    QVERIFY(gShowMaxIoTEventPending);
    QVERIFY(form.dxBarLargeShockView->isEnabled());
    QVERIFY(form.dxBarShocksShowHide->isEnabled());
    QVERIFY(!form.dxLayoutGroup15->isHidden());
    QVERIFY(form.barbtnlrgPrint->isEnabled() && form.barbtnlrgExport->isEnabled());
    QVERIFY(form.actNavEnable->isChecked());
    // The sensors chart's extra axes, indicator and time line are back after the summaries.
    for (int i = 0; i < 3; ++i)
        QVERIFY(form.ChartAllSensors->CustomAxes().at(i)->Visible());
    QVERIFY(form.actSensorsToolsIndicator->isChecked());
    QVERIFY(form.ChartLineOV->Active());
    // Marks and the absorption hooks are on for the new mission.
    QVERIFY(form.Series1->MarksVisible());
    // The card filter starts from the events at or above the alarm level.
    QVERIFY(form.cxGrid2DBLayoutView1->FilterActive());
    // Of the two peaks, 3 and 7, only the second meets this condition. The filter text puts the
    // column name in brackets, the caption shown to the user does not.
    QCOMPARE(form.cxGrid2DBLayoutView1->FilterText(), QStringLiteral("[Acceleration max] >= 6"));
    QCOMPARE(form.cxGrid2DBLayoutView1->FilterCaption(), QStringLiteral("Acceleration max >= 6"));
    // The report's events-chart picture, drawn without the indicator, whose action is checked again;
    // the cover logo.
    QVERIFY(form.actShockEventsToolsIndicator->isChecked());
    // The picture has a fixed size that does not follow the size of the chart on screen.
    QCOMPARE(form.Image10->Picture().Image.size(), QSize(670, 225));
    QCOMPARE(form.imgReportCoverLogo->Picture().Image, form.cxImageCollection1->Items[1].Image);
}

// Completion works in two phases, and a failure in the first must not keep the second from
// running. A normal load comes first, so that the second run has a valid mission and fails only at
// the step broken on purpose.
void TstChartsLoadComplete::reportPhaseRunsWhenTheViewsFail()
{
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 20).Sample("T", 2.0, 21).Peak(0.5, 3).Peak(1.5, 7);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("again.kvibex"))));

    // Completion once more, with the largest-IoT event pointing nowhere: the band step fails.
    gBusy = true;
    // The flag and the layout group below are put into the state opposite to the expected one. The
    // first load already left them right, so without this the checks would pass even if the second
    // phase did nothing.
    gShowMaxIoTEventPending = false;
    // The mission has two events, so the valid indexes are 0 and 1.
    gMaxIoTEventIndex = 99;
    form.actSensorsToolsIndicator->setChecked(true);
    form.dxLayoutGroup15->setVisible(false);
    bool failed = false;
    try {
        // The exception must still reach the caller after the second phase has run; swallowing it
        // inside would leave failed at false.
        form.FileLoadComplete();
    } catch (const std::exception &) {
        failed = true;
    }
    QVERIFY(failed);
    QVERIFY(gBusy); // the rest of the first phase was skipped
    // The second phase ran in full.
    QVERIFY(gShowMaxIoTEventPending);
    QVERIFY(!form.dxLayoutGroup15->isHidden());
    QVERIFY(form.actSensorsToolsIndicator->isChecked());
    for (int i = 0; i < 3; ++i)
        QVERIFY(form.ChartAllSensors->CustomAxes().at(i)->Visible());
    QVERIFY(!form.IsLoading());
    gBusy = false;
}

// Supplies main() for this test program. The class is declared in a .cpp file, so its moc output
// has to be included here as well.
QTEST_MAIN(TstChartsLoadComplete)
#include "tst_load_complete.moc"
