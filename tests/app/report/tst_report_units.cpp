// The pieces of the report and the table fill that stand on their own: the configuration texts of the
// mission details, the dew-point rounding, the record copier and the sensor look-up by time.
#include "app/load/InMemoryTables.h"
#include "app/load/MissionDetailsTexts.h"
#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>
#include <limits>

// QtTest runs each slot whose twin ends in _data once per row of the table that twin fills; the
// other slots run once. Most cases build their own records, but the look-up test works on the
// global gSensorList and gEventList, so it has to set them up itself.
class TstReportUnits : public QObject
{
    Q_OBJECT
  private slots:
    void recordingControlTexts_data();
    void recordingControlTexts();
    void environmentTexts_data();
    void environmentTexts();
    void optionTexts_data();
    void optionTexts();
    void rateAndShockControlTexts();
    void dewPointRoundsHalvesToEven_data();
    void dewPointRoundsHalvesToEven();
    void dewPointOfTheMagnusForm();
    void rememberedDewPointsAreTheComputedOnes();
    void copierAssignsByNameAndPassesOtherTypesAsText();
    void lookupAgreesWithTheLinearSearch();
};

namespace {
// Days with the time as a fraction: .25 is 06:00 and .5 is 12:00, so the stop lies 30 hours after
// the start. Both values are exact in binary.
const double kStart = 45000.25;
const double kStop = 45001.5;

// Takes ints because the table columns are ints; the casts keep only the low 16 bits. Fields not
// set here keep the defaults of TMissionData.
TMissionData Record(int startMode, int stopMode, int options)
{
    TMissionData m;
    m.rec_startmode = quint16(startMode);
    m.rec_stopmode = quint16(stopMode);
    m.options = quint16(options);
    m.rtc_starttime = kStart;
    m.rtc_stoptime = kStop;
    return m;
}
} // namespace

void TstReportUnits::recordingControlTexts_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stop");
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("expected");
    // The expected times go through DateTimeToStr as well, so the rows hold whatever date format
    // is in force.
    const QString at = DateTimeToStr(kStart), until = DateTimeToStr(kStop);
    QTest::newRow("undefined modes") << 7 << 9 << 0 << "Start undefined (7), Stop undefined (9)";
    QTest::newRow("immediately, no stop") << 1 << 0 << 0 << "Start immediately";
    QTest::newRow("stop mode 1 adds nothing") << 1 << 1 << 0 << "Start immediately";
    QTest::newRow("at a time, until a time") << 2 << 2 << 0 << "Start at " + at + ", Stop at " + until;
    // 0x0005 sets bits 0 and 2 and leaves the confirmation bit 0x0002 clear. With options 0, as in
    // the next row, stop mode 3 adds no text at all, while start mode 3 is still named.
    QTest::newRow("at, push-button with status bit")
        << 2 << 3 << 0x0005 << "Start at " + at + ", Stop by push-button";
    QTest::newRow("push-button stop needs the status bit") << 3 << 3 << 0 << "Start by_push-button";
    // The confirmation bit 0x0002 swaps the levels: set, the start is on H and the stop on L;
    // clear, the other way round.
    QTest::newRow("control input, confirmation set")
        << 4 << 4 << 0x0002 << "Start by control input H, Stop by control input L";
    QTest::newRow("control input, confirmation clear")
        << 4 << 4 << 0 << "Start by control input L, Stop by control input H";
    QTest::newRow("start mode 0") << 0 << 1 << 0 << "Start undefined (0)";
}

void TstReportUnits::recordingControlTexts()
{
    QFETCH(int, start);
    QFETCH(int, stop);
    QFETCH(int, options);
    QFETCH(QString, expected);
    QCOMPARE(RecordingControlText(Record(start, stop, options)), expected);
}

void TstReportUnits::environmentTexts_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("expected");
    // 0x01A1 is 0x0100 + 0x0080 + 0x0020 + 0x0001, one bit for each of the four names. 0x0200 adds
    // "analog", which makes 0x03A1 in the last row.
    QTest::newRow("p, RH, T, Light") << 0x01A1 << 60.0 << "p, RH, T, Light, Measurement rate= 60 s";
    QTest::newRow("nothing recorded") << 0 << 60.0 << "-";
    // 0x0C02 has only bits without a name, so the text is the same "-" as for an empty mask, and
    // the rate is dropped too.
    QTest::newRow("unknown bits only") << 0x0C02 << 60.0 << "-";
    // Cutting off the fraction would give 29. Rounding halves up and rounding them to even both
    // give 30, so this row does not tell those two apart.
    QTest::newRow("analog, rate rounded") << 0x0200 << 29.5 << "analog, Measurement rate= 30 s";
    QTest::newRow("all five") << 0x03A1 << 1.0 << "p, RH, T, Light, analog, Measurement rate= 1 s";
}

void TstReportUnits::environmentTexts()
{
    QFETCH(int, mask);
    QFETCH(double, rate);
    QFETCH(QString, expected);
    TMissionData m;
    m.rec_std_mask = quint16(mask);
    m.tb_meas_rate = rate;
    QCOMPARE(EnvironmentDataText(m), expected);
}

void TstReportUnits::optionTexts_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("recCtrl");
    QTest::addColumn<QString>("expected");
    // Ring buffer mode is named when bit 0x0080 of rec_ctrl is clear, so a value of 0 turns the
    // text on. The row with 0x0001 shows that another bit does not suppress it.
    QTest::newRow("none, no ring buffer") << 0 << 0x0080 << "";
    QTest::newRow("marker and status") << 0x0005 << 0x0080 << "Marker function, Status indication";
    QTest::newRow("marker, status, ring buffer")
        << 0x0005 << 0 << "Marker function, Status indication, Ring buffer mode";
    QTest::newRow("ring buffer alone") << 0 << 0x0001 << "Ring buffer mode";
    QTest::newRow("all") << 0x0007 << 0
                         << "Marker function, Confirmation function, Status indication, Ring buffer mode";
}

void TstReportUnits::optionTexts()
{
    QFETCH(int, options);
    QFETCH(int, recCtrl);
    QFETCH(QString, expected);
    TMissionData m;
    m.options = quint16(options);
    m.rec_ctrl = quint16(recCtrl);
    QCOMPARE(ConfigOptionsText(m), expected);
}

void TstReportUnits::rateAndShockControlTexts()
{
    // The rate is a period in seconds: 1 / 0.000625 is 1600 and 1 / 0.003 is 333.3, shown as 333.
    // A period of zero has no frequency and gives "?".
    QCOMPARE(RateHzText(0.000625), QStringLiteral("~1600 Hz"));
    QCOMPARE(RateHzText(0.0), QStringLiteral("?"));
    QCOMPARE(RateHzText(0.003), QStringLiteral("~333 Hz"));
    QCOMPARE(SecondsText(0.4), QStringLiteral("0 s"));
    QCOMPARE(DateTimeText(kStart), DateTimeToStr(kStart));
    TMissionData m;
    m.adxl_level_on = 2.5f;
    m.rec_fast_rate = 0.000625;
    QCOMPARE(ShockControlText(m), QStringLiteral("Limit= 2.5 g, Measurement rate= ~1600 Hz"));
    // 0.3 has no exact binary form, so the float widened to double shows its error within 15
    // significant digits; 2.5 is exact and stays short.
    m.adxl_level_on = 0.3f; // the single-precision value written out
    m.rec_fast_rate = 0;
    QCOMPARE(ShockControlText(m), QStringLiteral("Limit= 0.300000011920929 g, Measurement rate= ?"));
}

void TstReportUnits::dewPointRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // Each value divides by 0.01 to an exact half.
    QTest::newRow("0.005") << 0.005 << 0.0;
    // 1.5 hundredths go up to 2, and in the next row 2.5 go down to 2. Rounding halves up would
    // give 0.03 there.
    QTest::newRow("0.015") << 0.015 << 0.02;
    QTest::newRow("0.025") << 0.025 << 0.02;
    QTest::newRow("0.045") << 0.045 << 0.04;
    QTest::newRow("0.125") << 0.125 << 0.12;
    QTest::newRow("0.375") << 0.375 << 0.38;
    QTest::newRow("-0.025") << -0.025 << -0.02;
    QTest::newRow("not a half") << 9.2468 << 9.25;
}

void TstReportUnits::dewPointRoundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    // The expected value is rebuilt as a whole number of hundredths times 0.01, for instance 38 *
    // 0.01. The second check bounds the absolute distance to the literal in the table.
    QCOMPARE(RoundDewPoint(value), std::nearbyint(expected / 0.01) * 0.01);
    QVERIFY(std::fabs(RoundDewPoint(value) - expected) < 1e-12);
}

void TstReportUnits::dewPointOfTheMagnusForm()
{
    QCOMPARE(float(RoundDewPoint(CalcDewPoint(20.0f, 50.0f))), 9.25f);
}

// The dew points of a load are remembered per pair of readings in a table of fixed size: pairs that
// come again, pairs that share a place in the table and pairs never seen before all give the value
// computed for them.
void TstReportUnits::rememberedDewPointsAreTheComputedOnes()
{
    // One cache serves all three passes, so later readings meet the entries that earlier ones left
    // behind.
    TDewPointCache cache;
    int checked = 0;
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 0; i < 20000; ++i) {
            // Quantised readings that repeat (i % 997) mixed with pairs seen once (pass 2).
            const int k = pass < 2 ? i % 997 : i;
            // 613 and 991 are coprime, so a pair comes back only after 607483 values of k and each
            // k below 20000 has its own pair. For k = 1000 the remainders are 387 and 63, giving t
            // = 18.7 and rh = 7.3. Overall t runs from -20 to 41.2 and rh from 1 to 100.
            const float t = -20.0f + float(k % 613) * 0.1f, rh = 1.0f + float((k * 7) % 991) * 0.1f;
            const float expected = float(RoundDewPoint(CalcDewPoint(t, rh)));
            const float got = cache.RoundedDewPoint(t, rh);
            // NaN is not equal to itself, so an undefined dew point is checked by its kind and not
            // by its value.
            if (std::isnan(expected))
                QVERIFY(std::isnan(got));
            else
                QCOMPARE(got, expected);
            ++checked;
        }
    QCOMPARE(checked, 60000);
}

void TstReportUnits::copierAssignsByNameAndPassesOtherTypesAsText()
{
    TClientDataSet source(nullptr, QStringLiteral("source")), dest(nullptr, QStringLiteral("dest"));
    source.FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger);
    source.FieldDefs().Add(QStringLiteral("Value"), TFieldType::ftSingle);
    source.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString);
    // Has no counterpart in dest: the copier must pass over it without failing and without adding
    // a field.
    source.FieldDefs().Add(QStringLiteral("Only here"), TFieldType::ftSingle);
    source.FieldDefs().Add(QStringLiteral("Count"), TFieldType::ftString);
    source.CreateDataSet();
    source.Append();
    source.FieldByName(QStringLiteral("ID")).SetAsInteger(7);
    source.FieldByName(QStringLiteral("Value")).SetAsFloat(2.5);
    source.FieldByName(QStringLiteral("Text")).SetAsString(QStringLiteral("abc"));
    source.FieldByName(QStringLiteral("Only here")).SetAsFloat(1);
    source.FieldByName(QStringLiteral("Count")).SetAsString(QStringLiteral("42"));
    source.Post();

    dest.FieldDefs().Add(QStringLiteral("Count"), TFieldType::ftInteger); // differs: passes as text
    dest.FieldDefs().Add(QStringLiteral("value"), TFieldType::ftSingle);  // names match in any case
    dest.FieldDefs().Add(QStringLiteral("Text"), TFieldType::ftString);
    // The fields stand in another order than in source, so copying by position would put values in
    // the wrong fields. The integer 7 must arrive here as the text "7".
    dest.FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftString);
    dest.CreateDataSet();
    dest.Append();
    // Fills the record that Append opened in dest; the caller opens and posts it.
    CopyDataSetRecord(source, dest);
    dest.Post();
    QCOMPARE(dest.RecordCount(), 1);
    QCOMPARE(dest.FieldByName(QStringLiteral("Count")).AsInteger(), 42);
    QCOMPARE(dest.FieldByName(QStringLiteral("value")).AsFloat(), 2.5);
    QCOMPARE(dest.FieldByName(QStringLiteral("Text")).AsString(), QStringLiteral("abc"));
    QCOMPARE(dest.FieldByName(QStringLiteral("ID")).AsString(), QStringLiteral("7"));
    QCOMPARE(dest.FindField(QStringLiteral("Only here")), nullptr);
}

void TstReportUnits::lookupAgreesWithTheLinearSearch()
{
    // Sorted samples, samples out of order, repeated times and exact ties, with times before, between,
    // on and after the samples.
    QRandomGenerator rng(1234);
    for (int round = 0; round < 40; ++round) {
        // The list must be empty so that the sensor added below gets index 0, the one
        // GetSensorValueAtTime is asked for.
        gSensorList.Clear();
        // Rounds alternate between two start times, while every third round has unsorted samples,
        // so all six combinations occur. Around day 44000 a double resolves only about 0.6
        // microseconds, so a tie may be off by a rounding error, and both searches must still
        // choose alike.
        gEventList.StartTime = round % 2 ? 44000.5 : 0.0;
        auto sensor = std::make_unique<TSensor>();
        sensor->Name = QStringLiteral("Temperature");
        const int n = 1 + int(rng.bounded(60));
        double t = 0;
        for (int i = 0; i < n; ++i) {
            if (round % 3 == 0)
                t = double(rng.bounded(200)) * 1000.0; // any order
            else
                t += double(rng.bounded(3)) * 1000.0; // ascending with repeats
            // The value is the sample's index, so equal results mean that the same sample was
            // chosen, even among samples with the same time.
            sensor->AddValues(t, float(i));
        }
        // The list takes ownership; the plain pointer is used only until the list is cleared in
        // the next round.
        TSensor *s = gSensorList.Add(std::move(sensor));
        const TSensorTimeLookup lookup(*s, gEventList.StartTime);
        // Runs from 5 s before the start time to 209.5 s after it, beyond the latest possible
        // sample at 199 s. Samples lie on whole seconds, so a fraction of 0.5 can fall midway
        // between two of them.
        for (int k = -5; k < 210; ++k)
            for (double frac : {0.0, 0.25, 0.5}) {
                const double when = gEventList.StartTime + (k + frac) * 1000.0 / 86400000.0;
                QCOMPARE(lookup.ValueAt(when), GetSensorValueAtTime(0, when));
            }
        // Look-ups back in time and jumping about, after those in time order.
        for (int j = 0; j < 300; ++j) {
            // The first 100 steps go back from 205 to 7 by twos; the other 200 jump at random
            // between -5 and 209.
            const int k = j < 100 ? 205 - 2 * j : int(rng.bounded(215)) - 5;
            const double when = gEventList.StartTime + (k + 0.25 * (j % 3)) * 1000.0 / 86400000.0;
            QCOMPARE(lookup.ValueAt(when), GetSensorValueAtTime(0, when));
        }
        // Comparisons with NaN are false, so the result hangs on how each search writes its
        // conditions; the two must still agree.
        QCOMPARE(lookup.ValueAt(std::numeric_limits<double>::quiet_NaN()),
                 GetSensorValueAtTime(0, std::numeric_limits<double>::quiet_NaN()));
    }
    gSensorList.Clear();
}

// The class is declared in a .cpp file, so its generated moc code has to be included here, after
// the declaration.
QTEST_MAIN(TstReportUnits)
#include "tst_report_units.moc"
