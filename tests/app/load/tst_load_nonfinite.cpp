// Missions with values that are no numbers: NaN, +Inf and -Inf in each sensor channel, in the
// acceleration samples of an event, in record times and in the recording start, and a relative
// humidity of 0 % or below. Every such file loads: a missing value is an empty cell, skipped by the
// charts and the report summaries, and a dew point that cannot be computed is empty.
#include "app/ChartsMission.h"
#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "datafile/uOtherSensors.h"
#include "platform/chart/TChartSeries.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/ribbon/TRibbon.h"

#include <QLabel>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// The channels of the file, the sensor each becomes and its column in the sensors table.
struct TChannel
{
    const char *File;
    const char *Sensor;
    const char *Field;
};
const TChannel kChannels[] = {{"T", "Temperature", "Temp."},
                              {"T(p)", "Temperature p", "Temp. P"},
                              {"T(RH)", "Temperature RH", "Temp. RH"},
                              {"RH", "RH", "Humidity"},
                              {"L", "L", "Light"},
                              {"p", "Pressure", "Pressure"},
                              {"BAT", "Battery", "Battery"},
                              {"A1", "A1", "A1"}};

// The texts the user sees in the window that would show a non-number: "nan", "-nan", "inf" or
// "Infinity" as a word of its own (a folder name that happens to hold these letters, as a temporary
// folder's random part may, is no such text).
bool ShowsNoNumber(const QString &Text)
{
    static const QRegularExpression word(QStringLiteral("\\b(nan|inf|infinity)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return Text.contains(word);
}
} // namespace

class TstLoadNonFinite : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void sensorValues_data();
    void sensorValues();
    void eventSamples_data();
    void eventSamples();
    void recordTimesAndRecordingStart_data();
    void recordTimesAndRecordingStart();
    void humidityOfZeroGivesAnEmptyDewPoint_data();
    void humidityOfZeroGivesAnEmptyDewPoint();

  private:
    // Opens File through the ribbon's open button; true when the mission is shown without a message.
    bool Open(TQelMainForm &Form, const QString &File)
    {
        return OpenByButton(Form, File) && Dlg->Messages.isEmpty() && MissionShown(Form);
    }
    // The tables as loaded, without the band's filter.
    static void Unfiltered(TQelMainForm &Form)
    {
        for (TClientDataSet *t : {Form.ClientDataSet4, Form.ClientDataSet2, Form.cldsSensorsGridTemp,
                                  Form.cldsSensorsGridBattery})
            if (t->Active())
                t->SetFiltered(false);
    }
    static QList<double> Ys(const TChartSeries *Series)
    {
        QList<double> ys;
        for (int i = 0; i < Series->Count(); ++i)
            ys << Series->YValue(i);
        return ys;
    }
};

void TstLoadNonFinite::sensorValues_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<float>("value");
    for (int c = 0; c < int(std::size(kChannels)); ++c)
        for (const auto &[name, v] :
             {std::pair<const char *, float>{"NaN", kNaN}, {"+Inf", kInf}, {"-Inf", -kInf}})
            QTest::addRow("%s %s", kChannels[c].File, name) << c << v;
}

void TstLoadNonFinite::sensorValues()
{
    QFETCH(int, channel);
    QFETCH(float, value);
    const TChannel &ch = kChannels[channel];
    // The channel under test beside a temperature (the reference of the sensors table) and a humidity,
    // so that the dew point is computed from it where it is one of them.
    QStringList channels = {"T", "RH"};
    if (!channels.contains(QLatin1String(ch.File)))
        channels << QLatin1String(ch.File);
    ChartsMission m(channels);
    for (const QString &c : channels) {
        m.Sample(c, 0.10, 20.0f).Sample(c, 0.30, 30.0f);
        m.Sample(c, 0.20, c == QLatin1String(ch.File) ? value : 25.0f);
    }
    m.Peak(0.201, 3.0f).Peak(0.31, 4.0f);
    TQelMainForm form;
    form.show();
    QVERIFY(Open(form, m.Save(FilePath("mission.kvibex"))));
    QCOMPARE(gEventList.Count(), 2);
    const bool analog = QLatin1String(ch.File) == QLatin1String("A1");
    // The analog inputs drop a NaN sample when reading; every other value reaches the model.
    int samples = -1;
    for (int s = 0; s < gSensorList.Count(); ++s)
        if (gSensorList.Items(s)->Name == QLatin1String(ch.Sensor))
            samples = gSensorList.Items(s)->Count();
    QCOMPARE(samples, analog && std::isnan(value) ? 2 : 3);
    // Nothing the user reads shows a non-number: the mission details, the report summaries.
    for (QLabel *label : form.findChildren<QLabel *>())
        QVERIFY2(!ShowsNoNumber(label->text()), qPrintable(label->objectName() + ": " + label->text()));
    // The sensors chart draws the finite samples only.
    for (TChartSeries *s : form.SensorsChartSeries())
        for (double y : Ys(s))
            QVERIFY(std::isfinite(y));
    Unfiltered(form);

    // The sensors table: a row per temperature sample, the value's cell empty.
    TClientDataSet *table =
        ch.Sensor == QLatin1String("Battery") ? form.cldsSensorsGridBattery : form.cldsSensorsGridTemp;
    QCOMPARE(table->RecordCount(), 3);
    table->SetIndexName(QStringLiteral("TimestampASC"));
    table->First();
    table->Next();
    if (!(analog && std::isnan(value)))
        QVERIFY(table->FieldByName(QLatin1String(ch.Field)).IsNull());
    QVERIFY(!table->FieldByName(QStringLiteral("Timestamp")).IsNull());
    const bool dewInput = ch.Sensor == QLatin1String("Temperature") || ch.Sensor == QLatin1String("RH");
    if (dewInput)
        QVERIFY(form.cldsSensorsGridTemp->FieldByName(QStringLiteral("Dew Point")).IsNull());

    // The event at the sample's time: its cell is empty too.
    form.ClientDataSet4->SetIndexName(QStringLiteral("TimestampASC"));
    form.ClientDataSet4->First();
    if (!analog && ch.Sensor != QLatin1String("Battery"))
        QVERIFY(form.ClientDataSet4->FieldByName(QLatin1String(ch.Field)).IsNull());
    // The card of that event.
    form.ClientDataSet2->First();
    const QString cardField = ch.Sensor == QLatin1String("Temperature")      ? QStringLiteral("Temperature")
                              : ch.Sensor == QLatin1String("Temperature p")  ? "Temperature (Pressure)"
                              : ch.Sensor == QLatin1String("Temperature RH") ? "Temperature (Humidity)"
                              : ch.Sensor == QLatin1String("RH")             ? "Humidity"
                              : ch.Sensor == QLatin1String("L")              ? "Light"
                                                                             : QString::fromLatin1(ch.Field);
    if (!analog)
        QVERIFY(form.ClientDataSet2->FieldByName(cardField).IsNull());
}

void TstLoadNonFinite::eventSamples_data()
{
    QTest::addColumn<float>("value");
    QTest::newRow("NaN") << kNaN;
    QTest::newRow("+Inf") << kInf;
    QTest::newRow("-Inf") << -kInf;
}

void TstLoadNonFinite::eventSamples()
{
    QFETCH(float, value);
    ChartsMission m({"T"});
    m.Sample("T", 0.1, 20.0f).Sample("T", 0.5, 21.0f);
    m.Peak(0.2, 3.0f).Event(0.3, {{0.0, 1.0f}, {1.0, value}, {2.0, 2.0f}}).Peak(0.4, 5.0f);
    TQelMainForm form;
    form.show();
    QVERIFY(Open(form, m.Save(FilePath("events.kvibex"))));
    QCOMPARE(gEventList.Count(), 3);
    Unfiltered(form);
    QCOMPARE(form.ClientDataSet4->RecordCount(), 3);
    QCOMPARE(form.ClientDataSet2->RecordCount(), 3);
    // The totals skip what is not a number.
    QVERIFY(!ShowsNoNumber(form.lblTotalIntensity->text()));
    for (QLabel *label : form.findChildren<QLabel *>())
        QVERIFY2(!ShowsNoNumber(label->text()), qPrintable(label->objectName() + ": " + label->text()));
    for (double y : Ys(form.Series1))
        QVERIFY(std::isfinite(y) || std::isnan(y));
}

void TstLoadNonFinite::recordTimesAndRecordingStart_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<double>("value");
    for (const auto &[name, v] :
         {std::pair<const char *, double>{"NaN", std::numeric_limits<double>::quiet_NaN()},
          {"+Inf", std::numeric_limits<double>::infinity()},
          {"-Inf", -std::numeric_limits<double>::infinity()}}) {
        QTest::addRow("record time %s", name) << false << v;
        QTest::addRow("recording start %s", name) << true << v;
    }
}

void TstLoadNonFinite::recordTimesAndRecordingStart()
{
    QFETCH(bool, start);
    QFETCH(double, value);
    MissionFileBuilder b;
    b.Creator().RecordingStart(start ? value : 9000.0).Channels({"ACC x", "ACC y", "ACC z", "T"});
    const quint32 sep = MissionFileBuilder::kSeparator;
    const quint32 missing = MissionFileBuilder::kMissing;
    const auto temp = [&](double days, float t) {
        return MissionFileBuilder::RawRecord(days, {missing, missing, missing, MissionFileBuilder::Value(t)});
    };
    b.Records({temp(0.1, 20.0f), MissionFileBuilder::Record(0.2, {1.0f, 2.0f, 2.0f, 21.0f}),
               MissionFileBuilder::RawRecord(0.2001, {sep, sep, sep, missing})});
    // A block whose first record time is not a number, then one that is whole.
    b.Records({temp(start ? 0.3 : value, 22.0f), temp(0.35, 23.0f)});
    b.Records({temp(0.4, 24.0f), MissionFileBuilder::Record(0.5, {0.5f, 0.5f, 0.5f, 25.0f}),
               MissionFileBuilder::RawRecord(0.5001, {sep, sep, sep, missing})});
    TQelMainForm form;
    form.show();
    QVERIFY(Open(form, b.Save(FilePath("times.kvibex"))));
    QCOMPARE(gEventList.Count(), 2);
    for (QLabel *label : form.findChildren<QLabel *>())
        QVERIFY2(!ShowsNoNumber(label->text()), qPrintable(label->objectName() + ": " + label->text()));
    Unfiltered(form);
    QCOMPARE(form.ClientDataSet4->RecordCount(), 2);
    // The block that starts with a time that is no number is skipped as a whole.
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), start ? 6 : 4);

    // A good file opens afterwards as usual.
    QVERIFY(Open(form, WriteMission("good.kvibex", 2, 5)));
    Unfiltered(form);
    QCOMPARE(form.ClientDataSet4->RecordCount(), 2);
    QVERIFY(!form.ClientDataSet4->FieldByName(QStringLiteral("Timestamp")).IsNull());
}

void TstLoadNonFinite::humidityOfZeroGivesAnEmptyDewPoint_data()
{
    QTest::addColumn<float>("rh");
    QTest::newRow("0 %") << 0.0f;
    QTest::newRow("-0 %") << -0.0f;
    QTest::newRow("-5 %") << -5.0f;
}

void TstLoadNonFinite::humidityOfZeroGivesAnEmptyDewPoint()
{
    QFETCH(float, rh);
    ChartsMission m({"T", "RH"});
    m.Sample("T", 0.1, 20.0f).Sample("RH", 0.1, 50.0f);
    m.Sample("T", 0.2, 20.0f).Sample("RH", 0.2, rh);
    m.Peak(0.2, 3.0f);
    TQelMainForm form;
    form.show();
    QVERIFY(Open(form, m.Save(FilePath("rh.kvibex"))));
    Unfiltered(form);
    TClientDataSet *t = form.cldsSensorsGridTemp;
    t->SetIndexName(QStringLiteral("TimestampASC"));
    t->First();
    // 20 °C at 50 %: a dew point near 9.3 °C.
    QVERIFY(!t->FieldByName(QStringLiteral("Dew Point")).IsNull());
    QVERIFY(std::fabs(t->FieldByName(QStringLiteral("Dew Point")).AsFloat() - 9.3) < 0.1);
    t->Next();
    QVERIFY(t->FieldByName(QStringLiteral("Dew Point")).IsNull());
    QCOMPARE(t->FieldByName(QStringLiteral("Humidity")).AsFloat(), double(rh));
    form.ClientDataSet4->First();
    QVERIFY(form.ClientDataSet4->FieldByName(QStringLiteral("Dew Point")).IsNull());
    form.ClientDataSet2->First();
    QVERIFY(form.ClientDataSet2->FieldByName(QStringLiteral("Dew Point")).IsNull());
}

QTEST_MAIN(TstLoadNonFinite)
#include "tst_load_nonfinite.moc"
