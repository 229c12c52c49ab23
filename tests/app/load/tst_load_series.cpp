// The chart series of a loaded mission: sensor samples by channel name, one labelled and coloured point
// per event, the series bound to them, the navigator's reduction of long series, and the clearing of
// the previous mission's series.
#include "app/ChartsMission.h"

#include "platform/chart/DownSampling.h"
#include "platform/chart/TChart.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include <cmath>

namespace {
// The two-run event: ToT (levels 6/6) runs 0..1.2 and 1.8..3.6 ms, IoT (level 1) runs of 3.6 and
// 9.3 g.ms (total 12.9).
const std::vector<std::pair<double, float>> kTwoRunEvent = {{0.0, 7}, {0.6, 7}, {1.2, 1}, {1.8, 7},
                                                            {2.4, 7}, {3.0, 7}, {3.6, 2}};
} // namespace

// Checks what a real file load leaves in the chart series of the main form. A test describes a
// small mission with ChartsMission, saves it to a file and opens it in a shown form through the
// dialog the fixture answers. It then compares the form's sensor, event and navigator series with
// the numbers it wrote. Sample and event times are offsets in days from
// ChartsMission::StartDateTime(), so a sample at 0.5 must appear at start + 0.5. Settings that
// shape labels or colours are made on the form before the load, because the load builds the points
// from them.
class TstChartsSeries : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Qt Test runs init and cleanup around each test function and each data row, so no row sees
    // the dialog messages or files of the one before.
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void sensorSamplesReachTheSeriesOfTheirName();
    void nextLoadClearsThePreviousMission();
    void refusedFileLeavesTheSeriesEmpty();
    void eventPointsCarryTimeMaximumAndLabel_data();
    void eventPointsCarryTimeMaximumAndLabel();
    void pointColoursFollowTheAlarmLimits();
    void navigatorReducesOnlyLongSeries_data();
    void navigatorReducesOnlyLongSeries();
    void missionWithoutEventsLeavesTheShockSeriesEmpty();
    void navigatorSeriesAreTheChartsReductionOfEachSensor();
};

// Gives the channels different counts and values, so that samples landing in the wrong series
// would change a count or a value.
void TstChartsSeries::sensorSamplesReachTheSeriesOfTheirName()
{
    ChartsMission m({"T", "BAT", "Marker", "RH"});
    // Times 0.5, 1.5, 2.5 and 3.5 days with temperatures 20 to 23; the marker gets as many
    // samples, so its absence from the chart cannot be put down to missing data.
    for (int i = 0; i < 4; ++i) {
        m.Sample("T", 0.5 + i, 20.0f + i);
        m.Sample("BAT", 0.5 + i, 3.5f);
        m.Sample("Marker", 0.5 + i, 1.0f);
    }
    m.Sample("RH", 2.0, 55.0f);
    m.Peak(1.0, 3.0f).Peak(2.0, 4.0f);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("sensors.kvibex"))));

    const double start = ChartsMission::StartDateTime();
    QCOMPARE(form.SeriesOVTemp->Count(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(Near(form.SeriesOVTemp->XValue(i), start + 0.5 + i));
        QCOMPARE(form.SeriesOVTemp->YValue(i), 20.0 + i);
        // Sensor points have no label; the labels belong to the event points.
        QCOMPARE(form.SeriesOVTemp->XLabel(i), QString());
    }
    QCOMPARE(form.SeriesOVBattery->Count(), 4);
    QCOMPARE(form.SeriesOVHumidity->Count(), 1);
    QCOMPARE(form.SeriesOVHumidity->YValue(0), 55.0);
    // The marker channel reaches no series: 9 samples on the sensors chart in all.
    int total = 0;
    // Four temperature, four battery and one humidity sample make 9; a plotted marker would bring
    // the sum to 13.
    for (TLineSeries *s : form.SensorsChartSeries())
        total += s->Count();
    QCOMPARE(total, 9);
    // Short navigator series are exact copies of their sources.
    QCOMPARE(form.SeriesNavTemp->XValues(), form.SeriesOVTemp->XValues());
    QCOMPARE(form.SeriesNavTemp->YValues(), form.SeriesOVTemp->YValues());
    QCOMPARE(form.SeriesNavBattery->YValues(), form.SeriesOVBattery->YValues());
    QCOMPARE(form.SeriesNavRH->YValues(), form.SeriesOVHumidity->YValues());
    // The file has no pressure channel, so its navigator series has to stay empty.
    QCOMPARE(form.SeriesNavPressure->Count(), 0);
    // Every sensor series waits on the hidden axis.
    for (TLineSeries *s : form.SensorsChartSeries())
        QCOMPARE(s->VertAxis(), form.ParkingAxis());
}

// The two missions share no sensor channel, so a point left in the temperature or battery series
// after the second load can come only from the first.
void TstChartsSeries::nextLoadClearsThePreviousMission()
{
    ChartsMission first({"T", "BAT"});
    first.Sample("T", 0.1, 10).Sample("T", 0.2, 11).Sample("BAT", 0.1, 3.6f).Peak(0.15, 9).Peak(0.18, 2);
    ChartsMission second({"RH"});
    second.Sample("RH", 0.1, 40).Sample("RH", 0.3, 41).Peak(0.2, 5);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, first.Save(FilePath("first.kvibex"))));
    // Shows that the first load did fill the event series; without this, the counts after the
    // second load would prove little.
    QCOMPARE(form.Series1->Count(), 2);
    QVERIFY(LoadThroughDialog(form, Dlg, second.Save(FilePath("second.kvibex"))));

    QCOMPARE(form.SeriesOVTemp->Count(), 0);
    QCOMPARE(form.SeriesOVBattery->Count(), 0);
    QCOMPARE(form.SeriesNavTemp->Count(), 0);
    QCOMPARE(form.SeriesNavBattery->Count(), 0);
    QCOMPARE(form.SeriesOVHumidity->Count(), 2);
    // One point of 5 g is the second mission's single event. Points appended to the old ones would
    // give a count of 3, and a load that kept the old ones a count of 2.
    for (TChartSeries *s : std::initializer_list<TChartSeries *>{
             form.Series1, form.SeriesOVShocks, form.Series23, form.SeriesNavShocks, form.SeriesNavHidden}) {
        QCOMPARE(s->Count(), 1);
        QCOMPARE(s->YValue(0), 5.0);
    }
}

// Loads a good file first and changes the chart's state, so that the emptiness after the refusal
// is the result of a reset and not the state of a new form.
void TstChartsSeries::refusedFileLeavesTheSeriesEmpty()
{
    ChartsMission good({"T"});
    good.Sample("T", 0.1, 10).Sample("T", 0.2, 11).Peak(0.15, 9).Peak(0.18, 2);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, good.Save(FilePath("good.kvibex"))));
    QVERIFY(form.Series1->MarksVisible());
    // Moves the temperature off the hidden axis; otherwise the axis check at the end would pass
    // without any reset.
    form.SeriesOVTemp->SetVertAxis(form.ChartAllSensors->LeftAxis());

    // The start of the next load empties the series; the refusal leaves them so.
    Dlg->AnswerOpenWith(WriteMission("refused.kvibex", 2, 5, true, "someone_else.exe"));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    // Exactly one message shows that the second file was in fact refused.
    QCOMPARE(Dlg->Messages.size(), 1);
    for (TChartSeries *s :
         std::initializer_list<TChartSeries *>{form.Series1, form.SeriesOVShocks, form.Series23,
                                               form.SeriesNavShocks, form.SeriesOVTemp, form.SeriesNavTemp})
        QCOMPARE(s->Count(), 0);
    // The display state is reset with the points: marks off, time axis automatic again, sensor
    // series back on the hidden axis.
    QVERIFY(!form.Series1->MarksVisible());
    QVERIFY(form.Chart1->BottomAxis()->Automatic());
    QCOMPARE(form.SeriesOVTemp->VertAxis(), form.ParkingAxis());
}

void TstChartsSeries::eventPointsCarryTimeMaximumAndLabel_data()
{
    QTest::addColumn<int>("totFormat");
    QTest::addColumn<int>("iotFormat");
    QTest::addColumn<QString>("label");
    // The label reads ToT total (ToT max) - IoT total (IoT max). The runs last 1.2 and 1.8 ms, so
    // the ToT pair is 3.0 and 1.8, and the format 0 rounds 1.8 to 2. The first two columns are
    // positions in the format combo boxes.
    QTest::newRow("defaults 0 and 0.##") << 0 << 2 << "3 (2) - 12.9 (9.3)";
    QTest::newRow("0.0 and 0.000") << 7 << 9 << "3.0 (1.8) - 12.900 (9.300)";
    // The formats change sides here: 1.8 keeps its decimal, while 12.9 and 9.3 are rounded to 13
    // and 9.
    QTest::newRow("0.## and 0") << 2 << 0 << "3 (1.8) - 13 (9)";
}

// Loads a weak event and the two-run event, and checks both the points and their texts. The weak
// event covers the zero case, where the format 0.0 still writes its decimal but 0 and 0.## write a
// bare 0.
void TstChartsSeries::eventPointsCarryTimeMaximumAndLabel()
{
    QFETCH(int, totFormat);
    QFETCH(int, iotFormat);
    QFETCH(QString, label);
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 20).Sample("T", 3.0, 21);
    m.Peak(0.5, 2.0f).Event(1.25, kTwoRunEvent);
    TQelMainForm form;
    form.show();
    // Chosen before the load, since the labels are made while the file loads.
    form.cmbSettingsDBCDec->setCurrentIndex(totFormat);
    form.cmbSettingsIntDec->setCurrentIndex(iotFormat);
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("labels.kvibex"))));

    const double start = ChartsMission::StartDateTime();
    QCOMPARE(form.Series1->Count(), 2);
    // The global pointer to the series of event points must name this form's Series1.
    QCOMPARE(gEventsPointSeries, form.Series1);
    QVERIFY(Near(form.Series1->XValue(0), start + 0.5));
    QVERIFY(Near(form.Series1->XValue(1), start + 1.25));
    QCOMPARE(form.Series1->YValue(0), 2.0);
    // The point's height is the event's largest sample, 7 g, not its last one of 2 g.
    QCOMPARE(form.Series1->YValue(1), 7.0);
    QCOMPARE(form.Series1->XLabel(1), label);
    // 2 g then 1 g: no run over either threshold.
    QCOMPARE(form.Series1->XLabel(0),
             totFormat == 7 ? QString("0.0 (0.0) - 0.000 (0.000)") : QString("0 (0) - 0 (0)"));
    // The four bound series show the same points.
    for (TChartSeries *s : std::initializer_list<TChartSeries *>{
             form.SeriesOVShocks, form.Series23, form.SeriesNavShocks, form.SeriesNavHidden}) {
        // Compares whole value lists, so a missing, extra or reordered point in a bound series
        // fails as well.
        QCOMPARE(s->XValues(), form.Series1->XValues());
        QCOMPARE(s->YValues(), form.Series1->YValues());
    }
}

// Loads one file in two new forms, with the alarm on and off, and expects the limits to colour the
// points only when it is on.
void TstChartsSeries::pointColoursFollowTheAlarmLimits()
{
    ChartsMission m({"T"});
    m.Sample("T", 0.0, 20).Sample("T", 1.0, 21);
    // With limits of 2 and 5 g the five maxima lie below, at the lower limit, between, at the
    // upper limit and above.
    const float maxima[] = {1.0f, 2.0f, 3.5f, 5.0f, 6.0f};
    for (int i = 0; i < 5; ++i)
        m.Peak(0.1 + 0.1 * i, maxima[i]);
    const QString file = m.Save(FilePath("alarm.kvibex"));
    const QColor red(255, 0, 0), green(0, 128, 0), plain(0x82, 0x9B, 0xFE);

    for (bool alarmMode : {true, false}) {
        TQelMainForm form;
        form.show();
        // With this box unticked, the limits entered in the next two lines are the ones in force
        // after the load.
        form.chboxLoadAccAlarmFromFile->setChecked(false);
        form.dxBarSpinAlarmAccMin->SetValue(2.0);
        form.dxBarSpinAlarmAccMax->SetValue(5.0);
        form.actAlarmSet->setChecked(alarmMode);
        QVERIFY(LoadThroughDialog(form, Dlg, file));

        // At either limit red; only strictly between them green.
        const QList<QColor> expected = alarmMode ? QList<QColor>{red, red, green, red, red}
                                                 : QList<QColor>{plain, plain, plain, plain, plain};
        QCOMPARE(form.Series1->Count(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(form.Series1->ValueColor(i), expected[i]);
            // The bound navigator series must take over the colour of each point, not just its
            // position.
            QCOMPARE(form.SeriesNavShocks->ValueColor(i), expected[i]);
        }
        // The four limit lines carry 2 and 5 in both modes; switching the alarm off changes the
        // colours but not the limits.
        QCOMPARE(form.ChartToolLineEventsAlarmMin->Value(), 2.0);
        QCOMPARE(form.ChartToolLineEventsAlarmMax->Value(), 5.0);
        QCOMPARE(form.ChartToolLineSelEventAlarmMin->Value(), 2.0);
        QCOMPARE(form.ChartToolLineSelEventAlarmMax->Value(), 5.0);
    }
}

void TstChartsSeries::navigatorReducesOnlyLongSeries_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("keepsHighBump");
    QTest::addColumn<bool>("keepsLowBump");
    // A flat line with a bump of 0.2 and one of 0.05: the tolerance n / 10000 decides which stay.
    QTest::newRow("1000 points stay") << 1000 << false << true << true;
    // One sample above the bound of 1000 starts the reduction. The bump of 0.2 exceeds 0.1001 and
    // stays, the one of 0.05 goes. At 1000 samples a reduction would have had the tolerance 0.1
    // and lost the low bump too, so keeping it shows that none took place.
    QTest::newRow("1001 points, tolerance 0.1001") << 1001 << true << true << false;
    // The tolerance grows with the sample count: at 0.3 even the bump of 0.2 is lost.
    QTest::newRow("3000 points, tolerance 0.3") << 3000 << true << false << false;
}

// Runs the same flat line with two bumps at lengths on both sides of the bound, and tells from the
// surviving bumps which tolerance was used.
void TstChartsSeries::navigatorReducesOnlyLongSeries()
{
    QFETCH(int, samples);
    QFETCH(bool, reduced);
    QFETCH(bool, keepsHighBump);
    QFETCH(bool, keepsLowBump);
    ChartsMission m({"T", "p"});
    const double minute = 1.0 / 1440;
    for (int i = 0; i < samples; ++i) {
        // Each bump is a single sample. With 1001 samples they sit at 250 and 750, far from each
        // other and from the ends, which the reduction keeps anyway.
        const float value = i == samples / 4 ? 0.2f : i == samples * 3 / 4 ? 0.05f : 0.0f;
        m.Sample("T", i * minute, value);
    }
    // Two samples beside a long temperature series: the length is judged for each series on its
    // own, so these must both survive.
    m.Sample("p", 0.0, 1000).Sample("p", minute, 1001);
    m.Peak(0.01, 3).Peak(0.02, 4);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("long.kvibex"))));

    // The sensors chart keeps every sample.
    QCOMPARE(form.SeriesOVTemp->Count(), samples);
    const QVector<double> &ys = form.SeriesNavTemp->YValues();
    if (reduced)
        QVERIFY(form.SeriesNavTemp->Count() < samples);
    else
        QCOMPARE(form.SeriesNavTemp->Count(), samples);
    // The samples were stored as float, so the search is for the widened float; the double 0.2 is
    // a different number and would not be found.
    QCOMPARE(ys.contains(double(0.2f)), keepsHighBump);
    QCOMPARE(ys.contains(double(0.05f)), keepsLowBump);
    // The first and last points stay, so the navigator covers the same time span as the sensors
    // chart.
    QCOMPARE(form.SeriesNavTemp->XValue(0), form.SeriesOVTemp->XValue(0));
    QCOMPARE(form.SeriesNavTemp->XValue(form.SeriesNavTemp->Count() - 1),
             form.SeriesOVTemp->XValue(samples - 1));
    QCOMPARE(form.SeriesNavPressure->Count(), 2);
}

// A file without events must still fill the sensor series, while the event series and those bound
// to it stay empty.
void TstChartsSeries::missionWithoutEventsLeavesTheShockSeriesEmpty()
{
    ChartsMission m({"T", "BAT"});
    m.Sample("T", 0.0, 20).Sample("T", 1.0, 21).Sample("BAT", 0.5, 3.6f);
    TQelMainForm form;
    form.show();
    QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath("noevents.kvibex"))));
    for (TChartSeries *s : std::initializer_list<TChartSeries *>{
             form.Series1, form.SeriesOVShocks, form.Series23, form.SeriesNavShocks, form.SeriesNavHidden})
        QCOMPARE(s->Count(), 0);
    QCOMPARE(form.SeriesOVTemp->Count(), 2);
    QCOMPARE(form.SeriesNavBattery->Count(), 1);
}

void TstChartsSeries::navigatorSeriesAreTheChartsReductionOfEachSensor()
{
    // Several long noisy sensors, loaded twice in a row: each time every navigator series holds exactly
    // the points the chart's own Douglas-Peucker reduction keeps of its sensor series.
    TQelMainForm form;
    form.show();
    // The second round has 5000 samples instead of 4000 and a shifted phase, so points kept from
    // the first round cannot match.
    for (int round = 0; round < 2; ++round) {
        ChartsMission m({"T", "RH", "p", "BAT"});
        const double minute = 1.0 / 1440;
        const int samples = 4000 + 1000 * round;
        for (int i = 0; i < samples; ++i) {
            const double noise = std::sin(i * 12.9898 + round) * 43758.5453;
            const float jitter = float(noise - std::floor(noise)) - 0.5f;
            // One sample a minute and a period of 1440 samples give a daily wave, here between 12
            // and 24 before the jitter.
            m.Sample("T", i * minute, float(18 + 6 * std::sin(i * 2 * M_PI / 1440)) + jitter);
            m.Sample("RH", i * minute, float(55 - 12 * std::sin(i * 2 * M_PI / 1440)) + 3 * jitter);
            m.Sample("p", i * minute, 1005 + 0.5f * jitter);
            // The battery gets every second sample, 2000 in the first round, so its count and
            // therefore its tolerance differ from the others.
            if (i % 2 == 0)
                m.Sample("BAT", i * minute, 3.6f - float(i) * 1e-4f);
        }
        m.Peak(0.01, 3).Peak(0.02, 4);
        QVERIFY(LoadThroughDialog(form, Dlg, m.Save(FilePath(QStringLiteral("noisy%1.kvibex").arg(round)))));
        const struct
        {
            TChartSeries *sensor, *navigator;
        } pairs[] = {{form.SeriesOVTemp, form.SeriesNavTemp},
                     {form.SeriesOVHumidity, form.SeriesNavRH},
                     {form.SeriesOVPres, form.SeriesNavPressure},
                     {form.SeriesOVBattery, form.SeriesNavBattery}};
        for (const auto &pair : pairs) {
            const int n = pair.sensor->Count();
            QVERIFY(n > 1000);
            // The tolerance comes from the sensor's own count: 0.4 for 4000 temperature samples,
            // 0.2 for 2000 battery samples. The result is a list of indexes into the sensor
            // series.
            const QVector<int> kept = DouglasPeucker(pair.sensor->XValues(), pair.sensor->YValues(), n / 10000.0);
            // Makes sure that the reduction dropped something; otherwise a plain copy would pass
            // the comparison below.
            QVERIFY(kept.size() < n);
            QCOMPARE(pair.navigator->Count(), int(kept.size()));
            for (int k = 0; k < kept.size(); ++k) {
                // Kept points are unchanged samples, so exact equality holds without a tolerance.
                QCOMPARE(pair.navigator->XValue(k), pair.sensor->XValue(kept[k]));
                QCOMPARE(pair.navigator->YValue(k), pair.sensor->YValue(kept[k]));
            }
        }
    }
}

QTEST_MAIN(TstChartsSeries)
#include "tst_load_series.moc"
