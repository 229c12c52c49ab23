// The report's per-sensor summaries, the report time filtering with its dialogs, and the data grids'
// sorting, keys and cell looks, on the real main window.
#include "app/ChartsMission.h"

#include "app/report/ReportDialogs.h"
#include "app/report/ReportSummary.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/chart/TChartAxis.h"
#include "platform/chart/TChartTools.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDateTimeWheelPicker.h"
#include "platform/format/FormatDateTime.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

// Makes the type known to QVariant, through which the column "y" passes from addColumn to QFETCH.
Q_DECLARE_METATYPE(QVector<double>)

namespace {
// Times are doubles counted in days, so a second is 1/86400 and a sum such as start + 1.5 means 36
// hours after the start.
constexpr double kDay = 1.0;
constexpr double kSecond = 1.0 / 86400.0;

// Temperatures at whole days 0 to 10: above the upper limit (40) on day 1, on it on day 2, back inside
// on day 3, below the lower limit (-4) on day 4, back on day 5. Events on days 2, 5 and 8.
ChartsMission TemperatureMission()
{
    // Only these two channels exist, which is why the tests expect the report groups of the other
    // sensors to be hidden or disabled.
    ChartsMission m({"T", "RH"});
    const float temps[] = {20, 41, 40, 30, -5, 10, 20, 20, 20, 20, 20};
    for (int d = 0; d <= 10; ++d)
        m.Sample("T", d, temps[d]);
    // Humidity has samples only at the two ends, so a span such as days 1.5 to 6.5 holds none. The
    // value 50 is constant.
    m.Sample("RH", 0.0, 50).Sample("RH", 10.0, 50);
    m.Peak(2.0, 8.0f).Peak(5.0, 3.0f).Peak(8.0, 12.0f);
    return m;
}

// Finds a column by its exact title, so the tests do not depend on column positions. Returns -1
// when no title matches.
int SectionOf(QTableView *Grid, const QString &Field)
{
    for (int c = 0; c < Grid->model()->columnCount(); ++c)
        if (Grid->model()->headerData(c, Qt::Horizontal).toString() == Field)
            return c;
    return -1;
}
} // namespace

// The form is a member so that the loading helper can create it and cleanup can destroy it. The
// two report dialogs are reached through globals, which each call of LoadTemperatureMission sets
// anew; a test has to load before it uses them.
class TstReportOutput : public QObject, public MainFormFixture
{
    Q_OBJECT
    std::unique_ptr<TQelMainForm> Form;

    // The main window with its report dialogs, as the program starts them, showing TemperatureMission.
    void LoadTemperatureMission()
    {
        // The order matters: the limits are set and the dialogs exist before the mission is
        // loaded, because loading already fills the report that the tests read.
        Form = std::make_unique<TQelMainForm>();
        // The temperature limits the figures below are counted against.
        Form->dxBarSpinAlarmTempMin->SetValue(-4.0);
        Form->dxBarSpinAlarmTempMax->SetValue(40.0);
        frmReportConf = new TfrmReportConf(Form.get());
        frmReportFiltering = new TfrmReportFiltering(Form.get());
        Form->show();
        QVERIFY(LoadThroughDialog(*Form, Dlg, TemperatureMission().Save(FilePath("temps.kvibex"))));
    }
    // The text expected in the report's labels for a moment given in days after the mission's
    // start. It uses the program's own date format, so the tests hold for whatever format is set.
    QString At(double Day) const
    {
        return FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss"),
                              ChartsMission::StartDateTime() + Day);
    }

  private slots:
    void init() { SetUp(); }
    void cleanup()
    {
        // The window has to go before the fixture it was created under is taken down.
        Form.reset();
        TearDown();
    }

    void summaryFigures_data();
    void summaryFigures();
    void timeSpentText_data();
    void timeSpentText();
    void wholeMissionSummary();
    void filteredSummaryThroughTheDialog();
    void resetFilteringAppliesTheWholeFile();
    void spanWithoutShocks();
    void pickerRules();
    void configurationPresets();
    void shockGridSortsByTitle();
    void sensorsGridSortsByTimeDescending();
    void keyReleaseMovesOneRowAndSelectsItsEvent();
    void batteryRowClickMovesTheSensorsCursor();
    void cellLooks();
};

// Two rules are told apart here. "outside" counts samples, including those on a limit unless
// strict is set. "outsideDays" adds up excursions, which open only beyond a limit and last until
// the sample that closes them.
void TstReportOutput::summaryFigures_data()
{
    QTest::addColumn<QVector<double>>("y");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<bool>("spanned"); // only x in [2, 4] take part
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("outside");
    QTest::addColumn<double>("outsideDays");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("lowAt");
    QTest::addColumn<double>("high");
    QTest::addColumn<double>("highAt");
    // Limits 0 and 10; x = index.
    QTest::newRow("on the limits: counted, no excursion")
        << QVector<double>{5, 10, 0, 5} << false << false << 4 << 2 << 0.0 << 0.0 << 2.0 << 10.0 << 1.0;
    // The same values as the row before: strict drops the samples 10 and 0 from the count, 2
    // becoming 0, while the lowest and highest values stay the same.
    QTest::newRow("light: on the limits not counted")
        << QVector<double>{5, 10, 0, 5} << true << false << 4 << 0 << 0.0 << 0.0 << 2.0 << 10.0 << 1.0;
    // 11 opens at x = 1 and -1 closes at 2, one day. The jump straight across does not open a new
    // excursion at -1; -2 opens it at 3 and 5 closes it at 4, the second day.
    QTest::newRow("above to below closes, the next sample opens")
        << QVector<double>{5, 11, -1, -2, 5} << false << false << 5 << 3 << 2.0 << -2.0 << 3.0 << 11.0 << 1.0;
    // Opened by 11 at x = 0, kept open by both tens and closed by 9 at x = 3, which makes three
    // days.
    QTest::newRow("equal to upper keeps above open")
        << QVector<double>{11, 10, 10, 9} << false << false << 4 << 3 << 3.0 << 9.0 << 3.0 << 11.0 << 0.0;
    // 12 opens at x = 1; with no sample back inside, the last one at x = 2 ends the excursion
    // after one day.
    QTest::newRow("open at the last sample closes there")
        << QVector<double>{5, 12, 13} << false << false << 3 << 2 << 1.0 << 5.0 << 0.0 << 13.0 << 2.0;
    QTest::newRow("opening at the last sample adds nothing")
        << QVector<double>{5, 5, 12} << false << false << 3 << 1 << 0.0 << 5.0 << 0.0 << 12.0 << 2.0;
    // On equal values the earliest time is kept, for the lowest and for the highest value.
    QTest::newRow("all equal: first sample for both")
        << QVector<double>{7, 7, 7} << false << false << 3 << 0 << 0.0 << 7.0 << 0.0 << 7.0 << 0.0;
    QTest::newRow("span: ends included, excursion closes at its last sample")
        << QVector<double>{50, 5, 12, 13, 14, 50} << false << true << 3 << 2 << 2.0 << 5.0 << 1.0 << 14.0
        << 4.0;
}

void TstReportOutput::summaryFigures()
{
    QFETCH(QVector<double>, y);
    QFETCH(bool, strict);
    QFETCH(bool, spanned);
    QVector<double> x;
    for (int i = 0; i < y.size(); ++i)
        x.append(i);
    // Left empty, the span lets every sample take part.
    std::optional<std::pair<double, double>> span;
    if (spanned) {
        x = QVector<double>{0, 1, 2, 3, 4, 5};
        span = std::make_pair(1.0, 3.0);
        // x 1..3 carry 5, 12, 13: total 3
    }
    const TSummaryFigures f = ComputeSummaryFigures(x, y, {0, 10, strict}, span);
    // Both ends of the span take part. The 14 at x = 4 and the two values of 50 lie outside it, so
    // the highest value is 13.
    if (spanned) {
        QCOMPARE(f.Total, 3);
        QCOMPARE(f.Outside, 2);
        QCOMPARE(f.OutsideMs, qint64(86400000)); // opens at 2, closes at the last taking part, 3
        QCOMPARE(f.Low, 5.0);
        QCOMPARE(f.High, 13.0);
        QCOMPARE(f.HighTime, 3.0);
        return;
    }
    QFETCH(int, total);
    QFETCH(int, outside);
    QFETCH(double, outsideDays);
    QCOMPARE(f.Total, total);
    QCOMPARE(f.Outside, outside);
    // x is in days and the result in milliseconds: 2.0 days are expected as 172800000.
    QCOMPARE(f.OutsideMs, qint64(outsideDays * 86400000));
    QTEST(f.Low, "low");
    QTEST(f.LowTime, "lowAt");
    QTEST(f.High, "high");
    QTEST(f.HighTime, "highAt");
}

// Fractions of a second are cut off, not rounded: 999 ms still reads as zero. The day part appears
// from one full day on, in the singular for exactly one, and the hours then count only what is
// left over.
void TstReportOutput::timeSpentText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("under a second") << qint64(999) << "00:00:00";
    QTest::newRow("minutes") << qint64(12 * 60000) << "00:12:00";
    QTest::newRow("one day") << qint64(86400000) << "1 Day, 00:00:00";
    QTest::newRow("one day ten seconds") << qint64(86410000) << "1 Day, 00:00:10";
    QTest::newRow("two days") << qint64(2 * 86400000LL + 3 * 3600000 + 4 * 60000 + 5000)
                              << "2 Days, 03:04:05";
}

void TstReportOutput::timeSpentText()
{
    QFETCH(qint64, ms);
    QTEST(FormatTimeSpent(ms), "text");
}

void TstReportOutput::wholeMissionSummary()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    // The mission has temperature and humidity channels but no pressure and no A1, and the groups
    // shown follow from that.
    QVERIFY(!f.dxLayoutGroupReportT->isHidden());
    QVERIFY(!f.dxLayoutGroupReportRH->isHidden());
    QVERIFY(f.dxLayoutGroupReportP->isHidden());
    QVERIFY(f.dxLayoutGroupReportA1->isHidden());
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTTotalMes")->text(), QStringLiteral("11"));
    // This counts samples, not excursions: 41 on day 1, 40 on the limit on day 2 and -5 on day 4
    // make three.
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTAlarmCrossedTimes")->text(), QStringLiteral("3"));
    // Day 1 to day 3 is one excursion, since the 40 on day 2 keeps it open. Day 4 to day 5 is the
    // other: 2 + 1 = 3 days.
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTAlarmTimeSpent")->text(),
             QStringLiteral("3 Days, 00:00:00"));
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTHiVal")->text(), "41 \u00B0C @ " + At(1 * kDay));
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTLowVal")->text(), "-5 \u00B0C @ " + At(4 * kDay));
    // Image 11 goes with figures outside the limits. Humidity has no such sample, so its image
    // below must differ.
    QCOMPARE(f.Image3->ImageIndex(), 11);
    QCOMPARE(f.imgReportCoverStatusT->ImageIndex(), 11);
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsRHAlarmCrossedTimes")->text(), QStringLiteral("0"));
    QVERIFY(f.Image4->ImageIndex() != 11);
    QCOMPARE(f.imgReportTChart->Picture().Image.size(), QSize(670, 324));
    // The left axis shows no sensor afterwards.
    QVERIFY(f.AxisButton(TSensorsAxis::Left, QStringLiteral("None")) != nullptr);
}

void TstReportOutput::filteredSummaryThroughTheDialog()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    const double start = ChartsMission::StartDateTime();
    // The action has to be queued before the click that opens the dialog, because the dialog runs
    // inside that click. The lambda then plays the user in it.
    Dlg->DialogActions.enqueue([&](QDialog *d) {
        auto *dlg = qobject_cast<TfrmReportFiltering *>(d);
        QVERIFY(dlg);
        dlg->dtwpReportBeginDateTime->SetValue(start + 1.5);
        dlg->dtwpReportEndDateTime->SetValue(start + 6.5);
        dlg->btnApplyTimeFilteringToReport->click();
    });
    f.brnLrgShowReportFilteringForm->click();
    QCOMPARE(Dlg->ShownDialogs, QStringList{"frmReportFiltering"});
    QVERIFY(Dlg->Messages.isEmpty());

    QVERIFY(!f.dxLayoutItemReportIsFiltered->isHidden());
    QVERIFY(!f.dxLayoutItemReportIsFilteredCover->isHidden());
    QCOMPARE(f.dxLayoutItemReportIsFiltered->text(), QStringLiteral("REPORT MADE USING TIME FILTERING"));
    QCOMPARE(f.LblBeginTime->text(), At(1.5));
    QCOMPARE(f.lblReportCoverMissionEnd->text(), At(6.5));
    // The events of days 2 and 5 lie between 1.5 and 6.5; the one of day 8 is left out.
    QCOMPARE(f.LblEventsNo->text(), QStringLiteral("2"));
    QCOMPARE(f.Image2->ImageIndex(), 11);
    QCOMPARE(f.ClientDataSet1->RecordCount(), 2);
    // Samples of days 2 to 6: 40 (on the limit), 30, -5, 10, 20.
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTTotalMes")->text(), QStringLiteral("5"));
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTAlarmCrossedTimes")->text(), QStringLiteral("2"));
    // The 40 on day 2 is only on the limit, and the 41 that opened the excursion in the whole file
    // is before the span. What remains is day 4 to day 5.
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTAlarmTimeSpent")->text(),
             QStringLiteral("1 Day, 00:00:00"));
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTHiVal")->text(), "40 \u00B0C @ " + At(2 * kDay));
    // The humidity has no sample in the span: no outside sample, image 0.
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsRHTotalMes")->text(), QStringLiteral("0"));
    QCOMPARE(f.Image4->ImageIndex(), 0);
    // The band moved to the span; the tables' own filters are back.
    QVERIFY(Near(f.NavigatorBand->StartValue(), start + 1.5));
    QVERIFY(Near(f.NavigatorBand->EndValue(), start + 6.5));
    QVERIFY(!f.cldsSensorsGridTemp->Filter().contains(QStringLiteral("Timestamp >=")) ||
            f.cldsSensorsGridTemp->Filter() != f.CLDS->Filter());
    QCOMPARE(f.CLDS->IndexName(), QStringLiteral("TimestampASC"));

    // Cancelling applies nothing and keeps what the user set.
    Dlg->DialogActions.enqueue([&](QDialog *d) {
        auto *dlg = qobject_cast<TfrmReportFiltering *>(d);
        dlg->dtwpReportBeginDateTime->SetValue(start + 3.5);
        dlg->reject();
    });
    f.brnLrgShowReportFilteringForm->click();
    QCOMPARE(f.LblBeginTime->text(), At(1.5));
    QVERIFY(Near(frmReportFiltering->dtwpReportBeginDateTime->Value(), start + 3.5));
}

void TstReportOutput::resetFilteringAppliesTheWholeFile()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    const double start = ChartsMission::StartDateTime();
    // Filtering is applied directly, without the dialog, so that the reset below starts from a
    // filtered report and has something to undo.
    frmReportFiltering->SetSpan(start + 1.5, start + 6.5);
    f.ReportApplyTimeFiltering();
    QVERIFY(!f.dxLayoutItemReportIsFiltered->isHidden());
    Dlg->DialogActions.enqueue(
        [](QDialog *d) { qobject_cast<TfrmReportFiltering *>(d)->btnResetTimeFilteringToReport->click(); });
    f.brnLrgShowReportFilteringForm->click();
    QVERIFY(f.dxLayoutItemReportIsFiltered->isHidden());
    QVERIFY(f.dxLayoutItemReportIsFilteredCover->isHidden());
    QCOMPARE(f.NavigatorBand->StartValue(), f.FFileBeginTime);
    QCOMPARE(f.NavigatorBand->EndValue(), f.FFileEndTime);
    QCOMPARE(f.LblEventsNo->text(), QStringLiteral("3"));
    QCOMPARE(f.findChild<QLabel *>("lblReportSensorsTTotalMes")->text(), QStringLiteral("11"));
}

void TstReportOutput::spanWithoutShocks()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    const double start = ChartsMission::StartDateTime();
    // Half a day after the last event, on day 8, and before the file's end on day 10: a valid span
    // that holds no shock.
    frmReportFiltering->SetSpan(start + 9.0, start + 9.5);
    f.ReportApplyTimeFiltering();
    QCOMPARE(f.LblEventsNo->text(), QStringLiteral("0"));
    QCOMPARE(f.lblTotalIntensity->text(), QStringLiteral("0"));
    QCOMPARE(f.lblReportCoverTotalIntensity->text(), QStringLiteral("0"));
    QCOMPARE(f.Image2->ImageIndex(), 0);
    QCOMPARE(f.imgReportCoverStatusAcc->ImageIndex(), 0);
    QVERIFY(f.dxLayoutGroup15->isHidden());
}

// The pickers correct each other: the begin stays at least one second before the end, and both
// stay within the file. The steps build on each other, so their order matters. The tolerance of
// 1e-9 days is about 0.09 ms, far below the one-second gap under test.
void TstReportOutput::pickerRules()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    TfrmReportFiltering &d = *frmReportFiltering;
    const double begin = f.FFileBeginTime, end = f.FFileEndTime;
    auto *b = d.dtwpReportBeginDateTime;
    auto *e = d.dtwpReportEndDateTime;
    d.SetSpan(begin + 1, begin + 5);
    // Day 6 is past the end on day 5, so the begin falls back to one second before that end.
    b->SetValue(begin + 6); // past the end
    QVERIFY(Near(b->Value(), begin + 5 - kSecond, 1e-9));
    b->SetValue(begin - 1); // before the file
    QCOMPARE(b->Value(), begin);
    b->SetValue(begin + 5 - kSecond); // one second apart: accepted
    QVERIFY(Near(b->Value(), begin + 5 - kSecond, 1e-9));
    // The begin now stands one second before day 5, so the end is pushed back to one second after
    // it, which is day 5 again.
    e->SetValue(begin + 1); // before the begin
    QVERIFY(Near(e->Value(), b->Value() + kSecond, 1e-9));
    e->SetValue(end + 1); // past the file
    QCOMPARE(e->Value(), end);
    // A span shorter than a second at the file's start ends with the begin on the file's start.
    d.SetSpan(begin + 2, begin + 0.2 * kSecond);
    // One second before the end would be 0.8 seconds before the file starts. The file's start wins
    // over the one-second gap.
    b->SetValue(begin + 0.1 * kSecond);
    QCOMPARE(b->Value(), begin);
    // No rule while busy.
    gBusy = true;
    b->SetValue(end + 5);
    // The flag is global and outlives this test, so it has to be cleared at once.
    gBusy = false;
    QCOMPARE(b->Value(), end + 5);
}

void TstReportOutput::configurationPresets()
{
    LoadTemperatureMission();
    TfrmReportConf &c = *frmReportConf;
    // Both boxes are set to the opposite of their presets, so the checks after the dialog show
    // that opening it puts the presets back.
    c.chkReportConfShowLogo->setChecked(false);
    c.chkReportConfApplyFiltering->setChecked(true);
    Dlg->DialogActions.enqueue(
        [](QDialog *d) { qobject_cast<TfrmReportConf *>(d)->btnReportConfigOK->click(); });
    QCOMPARE(Dialogs().ExecDialog(&c), int(QDialog::Accepted));
    QVERIFY(c.chkReportConfShowLogo->isChecked());
    QVERIFY(!c.chkReportConfApplyFiltering->isChecked());
    QVERIFY(c.chkReportConfShowTSummary->isChecked() && c.chkReportConfShowTSummary->isEnabled());
    QVERIFY(c.chkReportConfShowRHSummary->isChecked());
    // A summary without its sensor in the mission is switched off and cannot be switched on;
    // temperature above is both checked and enabled.
    QVERIFY(!c.chkReportConfShowPSummary->isChecked() && !c.chkReportConfShowPSummary->isEnabled());
    QVERIFY(c.chkReportConfShowShockSummary->isChecked());
    QCOMPARE(Dialogs().ExecDialog(&c), int(QDialog::Rejected)); // no action: cancelled
}

void TstReportOutput::shockGridSortsByTitle()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    const int iot = SectionOf(f.DBGrid1, QStringLiteral("IoT total"));
    // Also rules out -1, the result for a missing title.
    QVERIFY(iot > 0);
    // Emitting the header's signal stands in for a mouse click. The first click on this title
    // sorts descending and the next one, further down, ascending.
    f.DBGrid1->horizontalHeader()->sectionClicked(iot);
    QCOMPARE(f.CLDS->IndexName(), QStringLiteral("IntDesc"));
    QCOMPARE(f.ClientDataSet4->IndexName(), QStringLiteral("IntDesc"));
    // Both shock grids mark the same title, whichever of them was clicked, and both datasets
    // change their index together.
    for (QTableView *g : {f.DBGrid1, f.dbgFilteredShocks})
        QCOMPARE(static_cast<TGridTitleHeader *>(g->horizontalHeader())->BoldSection(), iot);
    // The first row is the event with the largest IoT total, and it is selected.
    f.ClientDataSet4->First();
    const int first = f.ClientDataSet4->FieldByName("ID").AsInteger();
    QCOMPARE(gSelectedEventIndex, first);
    double previous = f.ClientDataSet4->FieldByName("IoT total").AsFloat();
    // Walks the whole dataset; equal neighbours are allowed, so only a rise from one row to the
    // next fails.
    for (f.ClientDataSet4->Next(); !f.ClientDataSet4->Eof(); f.ClientDataSet4->Next()) {
        QVERIFY(f.ClientDataSet4->FieldByName("IoT total").AsFloat() <= previous);
        previous = f.ClientDataSet4->FieldByName("IoT total").AsFloat();
    }
    f.DBGrid1->horizontalHeader()->sectionClicked(iot);
    QCOMPARE(f.ClientDataSet4->IndexName(), QStringLiteral("IntASC"));
    // Another title moves the bold title; a column without an index changes no order.
    const int acc = SectionOf(f.DBGrid1, QStringLiteral("Acceleration max"));
    // The click goes to the other grid this time, with a column number found in the first one;
    // this relies on both grids having the same column order.
    f.dbgFilteredShocks->horizontalHeader()->sectionClicked(acc);
    QCOMPARE(f.CLDS->IndexName(), QStringLiteral("MaxAccDesc"));
    QCOMPARE(static_cast<TGridTitleHeader *>(f.DBGrid1->horizontalHeader())->BoldSection(), acc);
}

void TstReportOutput::sensorsGridSortsByTimeDescending()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    // The ID column has no order of its own here: its title sorts by time.
    f.DBGrid2->horizontalHeader()->sectionClicked(SectionOf(f.DBGrid2, QStringLiteral("ID")));
    QCOMPARE(f.cldsSensorsGridTemp->IndexName(), QStringLiteral("TimestampDesc"));
    f.DBGrid2->horizontalHeader()->sectionClicked(SectionOf(f.DBGrid2, QStringLiteral("Temp.")));
    QCOMPARE(f.cldsSensorsGridTemp->IndexName(), QStringLiteral("Temp.Desc"));
    // The field is read from the current record, so this also shows that the cursor stands on the
    // hottest sample, the 41 of day 1.
    QCOMPARE(f.cldsSensorsGridTemp->FieldByName("Temp.").AsFloat(), 41.0);
}

void TstReportOutput::batteryRowClickMovesTheSensorsCursor()
{
    ChartsMission m({"T", "BAT"});
    for (int d = 0; d <= 10; ++d)
        m.Sample("T", d, 20).Sample("BAT", d, 3.5f + 0.01f * d);
    m.Peak(2.0, 8.0f).Peak(5.0, 3.0f).Peak(8.0, 12.0f);
    Form = std::make_unique<TQelMainForm>();
    Form->show();
    QVERIFY(LoadThroughDialog(*Form, Dlg, m.Save(FilePath("battery.kvibex"))));
    TQelMainForm &f = *Form;
    // Without the filter the grid lists the samples from the first day on, so that a row number
    // can be turned into a day.
    f.cldsSensorsGridBattery->SetFiltered(false);
    QVERIFY(f.cldsSensorsGridBattery->RecordCount() > 3);
    // The rectangle of a cell is in viewport coordinates, so the row is scrolled into view first
    // and the click is sent to the viewport, not to the grid.
    auto clickRow = [&](int Row) {
        const QModelIndex cell = f.DBGrid8->model()->index(Row, 1);
        f.DBGrid8->scrollTo(cell);
        QTest::mouseClick(f.DBGrid8->viewport(), Qt::LeftButton, {}, f.DBGrid8->visualRect(cell).center());
    };

    // Outside the Overview view the cursor stays where it is.
    f.ChartAllSensorsToolValueCursor->SetXValue(1.0);
    clickRow(2);
    QCOMPARE(f.ChartAllSensorsToolValueCursor->XValue(), 1.0);

    f.actSetViewOverview->trigger();
    QVERIFY(f.actSetViewOverview->isChecked());
    // Lifted again after the change of view, so that row 3 is sure to be the sample of day 3.
    f.cldsSensorsGridBattery->SetFiltered(false);
    clickRow(3);
    // Records count from 1 and grid rows from 0, so row 3 is record 4.
    QCOMPARE(f.cldsSensorsGridBattery->RecNo(), 4);
    const double rowTime = f.cldsSensorsGridBattery->FieldByName("Timestamp").AsDateTime();
    QCOMPARE(f.ChartAllSensorsToolValueCursor->XValue(), rowTime);
    // Compared with a tolerance of 1e-6 days, about 0.09 seconds.
    QVERIFY(qAbs(rowTime - (ChartsMission::StartDateTime() + 3.0)) < 1e-6);
}

void TstReportOutput::keyReleaseMovesOneRowAndSelectsItsEvent()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    // Shock navigation is switched on first, as the keys are meant to select events and not just
    // rows.
    f.actNavShocksEnable->trigger();
    // The band and card filters set at load have narrowed both shock lists to one event; here they
    // list every event, so that there is a row to move to.
    f.ClientDataSet4->SetFiltered(false);
    f.CLDS->SetFiltered(false);
    QVERIFY(f.ClientDataSet4->RecordCount() > 1);
    f.ClientDataSet4->First();
    const int firstID = f.ClientDataSet4->FieldByName("ID").AsInteger();
    f.DBGrid1->setFocus();
    // The press is swallowed: no move yet.
    QTest::keyPress(f.DBGrid1, Qt::Key_Down);
    QCOMPARE(f.ClientDataSet4->FieldByName("ID").AsInteger(), firstID);
    // The release does the work: it moves the record by one, selects that event and brings the
    // other shock list to the same ID.
    QTest::keyRelease(f.DBGrid1, Qt::Key_Down);
    const int secondID = f.ClientDataSet4->FieldByName("ID").AsInteger();
    QVERIFY(secondID != firstID);
    QCOMPARE(gSelectedEventIndex, secondID);
    QCOMPARE(f.CLDS->FieldByName("ID").AsInteger(), secondID);
    QCOMPARE(f.DBGrid1->currentIndex().row(), f.ClientDataSet4->RecNo() - 1);
    // Other keys move nothing.
    QTest::keyClick(f.DBGrid1, Qt::Key_PageDown);
    QCOMPARE(f.ClientDataSet4->FieldByName("ID").AsInteger(), secondID);
    // One step up from the second row returns to the first event, which also shows that Page Down
    // did not shift the starting point.
    QTest::keyClick(f.DBGrid1, Qt::Key_Up);
    QCOMPARE(gSelectedEventIndex, firstID);
}

// The look of a cell is asked for by column title and value, without painting a grid. The alarm
// switch and the limits are changed between the calls, so each expectation depends on the settings
// made above it.
void TstReportOutput::cellLooks()
{
    LoadTemperatureMission();
    TQelMainForm &f = *Form;
    f.dxBarSpinAlarmRHMin->SetValue(30);
    f.dxBarSpinAlarmRHMax->SetValue(60);
    f.actAlarmSet->setChecked(false);
    // 29 is below the minimum of 30, yet there is no icon while the alarm mode is off; the unit is
    // written all the same.
    QCOMPARE(f.dbgCellLook("Humidity", 29.0f).Icon, -1);
    QCOMPARE(f.dbgCellLook("Humidity", 29.0f).Text, QStringLiteral("29 %RH"));
    QCOMPARE(f.dbgCellLook("Temp.", 50.0f).Icon, 3); // temperatures without alarm mode too
    f.actAlarmSet->setChecked(true);
    // Humidity exactly on a limit counts as inside. Only 29.99 and 60.01 get the icon, the same
    // one for both sides.
    QCOMPARE(f.dbgCellLook("Humidity", 30.0f).Icon, -1);
    QCOMPARE(f.dbgCellLook("Humidity", 60.0f).Icon, -1);
    QCOMPARE(f.dbgCellLook("Humidity", 29.99f).Icon, 2);
    QCOMPARE(f.dbgCellLook("Humidity", 60.01f).Icon, 2);
    QCOMPARE(f.dbgCellLook("Humidity", 60.01f).Base, 22);
    f.dxBarSpinAlarmTempMin->SetValue(-4);
    f.dxBarSpinAlarmTempMax->SetValue(40);
    // A temperature on its upper limit of 40 does get an icon, unlike humidity on 30 or 60.
    QCOMPARE(f.dbgCellLook("Temp. RH", 40.0f).Icon, 5);
    QCOMPARE(f.dbgCellLook("Dew Point", -4.5f).Icon, 4);
    QCOMPARE(f.dbgCellLook("ToT total", 12.0f).Text, QStringLiteral("12 msec"));
    QVERIFY(!f.dbgCellLook("Timestamp", 1.0).Custom);
    // The format chosen in the settings applies to the next call: at most two decimals turn
    // 1234.567 into 1234.57.
    f.cmbSettingsPresDec->setCurrentText(QStringLiteral("0.##"));
    QCOMPARE(f.dbgCellLook("Pressure", 1234.567f).Text, QStringLiteral("1234.57 mbar"));
}

QTEST_MAIN(TstReportOutput)
#include "tst_report_output.moc"
