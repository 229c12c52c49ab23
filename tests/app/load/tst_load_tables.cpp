// The in-memory tables of a loaded mission: the shock events with their sensor values and indexes, the
// top ten, the event cards, the all-shocks copy, the sensors and battery tables, the largest IoT, the
// total intensity and the loading texts; and the grids that show them after a real load.
#include "app/MainFormFixture.h"

#include "app/grids/GridColumnsModel.h"
#include "app/load/InMemoryTables.h"
#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/clienttable/ClientDataSetModel.h"
#include "platform/format/FormatNumber.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <functional>

namespace {
// Checks the tables that LoadQelFileData builds from the global event and sensor lists. Most tests
// fill those lists by hand with AddEvent and AddSensor, call LoadQelFileData on a form that need
// not be shown, and read the rows back from its data sets; the last two open a real file and look
// at the grids and the loading texts. The lists, the mission data and the names of the analog
// channels are shared by all tests, so ClearModel has to run before a new mission is put in. Model
// times are milliseconds after kStart, which counts days: 60000 ms appear in a table as kStart +
// 60000 / 86400000.
const double kStart = 45000.0;

// Brings the global model back to a known empty mission. Tests also call it in their middle, when
// the same form is to load a second mission.
void ClearModel()
{
    gEventList.Clear();
    gSensorList.Clear();
    // The expected timestamps are all worked out from kStart, so the start has to be set again
    // with each new mission.
    gEventList.StartTime = kStart;
    gMissionData = TMissionData(); // no record: the integral's level is 1 g
    // One test renames the analog channels; without this reset, its names would become field names
    // in the tests that follow.
    gA1Name = QStringLiteral("A1");
    gA2Name = QStringLiteral("A2");
    gA3Name = QStringLiteral("A3");
    gA4Name = QStringLiteral("A4");
}

// An event of two samples of g on the x axis, Dt ms apart: its IoT is (g - 1) * Dt, its maximum g.
void AddEvent(double StartMs, float G, double Dt = 1.0)
{
    // Opens the event that the two samples then go into. AddEvent(60000, 8, 2), for example, gives
    // samples at 60000 and 60002 ms and an IoT of 14.
    gEventList.NewEvent();
    gEventList.AddValues(StartMs, G, 0, 0);
    gEventList.AddValues(StartMs + Dt, G, 0, 0);
}

// Adds one channel from pairs of milliseconds and value. An empty list is allowed and gives a
// channel that exists but has no samples, which the tables treat as not present.
void AddSensor(const QString &Name, const QList<std::pair<double, float>> &Samples)
{
    auto s = std::make_unique<TSensor>();
    s->Name = Name;
    for (const auto &[ms, v] : Samples)
        s->AddValues(ms, v);
    // The global list takes over the sensor; s is empty afterwards and must not be used.
    gSensorList.Add(std::move(s));
}

// Returns the IDs in the order of the index now active. The walk leaves the cursor behind the last
// row, so a caller must move it before reading fields.
QList<int> IdsInOrder(TClientDataSet *t)
{
    QList<int> ids;
    for (t->First(); !t->Eof(); t->Next())
        ids << t->FieldByName(QStringLiteral("ID")).AsInteger();
    return ids;
}

QStringList FieldNames(TClientDataSet *t)
{
    QStringList names;
    for (int i = 0; i < t->FieldCount(); ++i)
        names << t->Fields(i).FieldName();
    return names;
}

// Lists the indexes in the order they were defined, which the tests compare as well.
QStringList IndexNames(TClientDataSet *t)
{
    QStringList names;
    for (int i = 0; i < t->IndexDefs().Count(); ++i)
        names << t->IndexDefs()[i].Name;
    return names;
}

// Records the loading text at every pass of the message loop: an event that posts itself again is
// delivered once per pass.
class TTextRecorder : public QObject
{
  public:
    // Posts the first event, but nothing is recorded until a message loop runs, so OnText can
    // still be set after the construction.
    explicit TTextRecorder(QLabel *Label) : FLabel(Label) { Post(); }
    QStringList Texts;
    bool Stopped = false;
    // Called with each new text, in the message-loop pass that shows it.
    std::function<void(const QString &)> OnText;

  protected:
    bool event(QEvent *e) override
    {
        // Other events go to QObject, which needs them for its own work.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Records changes only: a text that stands for several passes is listed once, and one that
        // comes back after another is listed again.
        if (Texts.isEmpty() || Texts.last() != FLabel->text()) {
            Texts << FLabel->text();
            if (OnText)
                OnText(Texts.last());
        }
        // The recorder keeps itself going by posting from inside the delivery. After Stopped is
        // set, an event already in the queue is still delivered, but no further one follows.
        if (!Stopped)
            Post();
        return true;
    }

  private:
    // The event queue takes ownership of the new event and deletes it after delivery.
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    // Not owned: the label has to live as long as events are being delivered. The test declares
    // the recorder after the form, so it is destroyed first.
    QLabel *FLabel;
};
} // namespace

class TstReportTables : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    // Empties the model after the fixture is set up and, in cleanup, before it is torn down, so
    // that events and sensors pass neither into a test nor out of it.
    void init()
    {
        SetUp();
        ClearModel();
    }
    void cleanup()
    {
        ClearModel();
        TearDown();
    }

    void shockEventRowsAndTheirIndexes();
    void largestIoTTakesTheFirstOfEqualValues();
    void topTenFollowsTheChosenOrder_data();
    void topTenFollowsTheChosenOrder();
    void topTenKeepsTenRows();
    void dewPointWithTemperatureAndHumidity();
    void noDewPointWithTemperatureOnly();
    void renamedAnalogChannelsKeepTheirIndexNames();
    void sensorsTablePairsSamplesByIndex();
    void batteryTableOnlyWithBatterySamples();
    void missionWithoutEvents();
    void loadShowsTheTablesInTheGrids();
    void loadingTextsEveryHundredEvents();
};

// Follows two events through the shock table, its copy and the cards. The second event differs
// from the first in time, strength, duration and sensor values, so a value taken from the wrong
// row shows.
void TstReportTables::shockEventRowsAndTheirIndexes()
{
    TQelMainForm form;
    AddEvent(0, 3.5f);
    AddEvent(60000, 8.0f, 2.0);
    AddSensor(QStringLiteral("Temperature"), {{0, 20.0f}, {60000, 21.0f}});
    // The marker has a sample but must get no column in the shock table.
    AddSensor(QStringLiteral("Marker"), {{0, 1.0f}});
    // The second A1 sample is taken one second before the second event, which must still get its
    // value of 0.75.
    AddSensor(QStringLiteral("A1"), {{0, 0.5f}, {59000, 0.75f}});
    form.LoadQelFileData();

    QVERIFY(gSensorPresentTemp && gSensorPresentA1);
    QVERIFY(!gSensorPresentRH && !gSensorPresentBattery && !gSensorPresentA2);
    QCOMPARE(FieldNames(form.CLDS), QStringList({"ID", "Timestamp", "Acceleration max", "ToT total",
                                                 "ToT max", "IoT total", "IoT max", "Temp.", "A1"}));
    // Two indexes for each column, descending first. Those of the sensor columns are added at the
    // end, and only for sensors that are present.
    QCOMPARE(IndexNames(form.CLDS),
             QStringList({"MaxAccDesc", "MaxAccASC", "DBCDesc", "DBCASC", "IntDesc", "IntASC", "DBCSMDesc",
                          "DBCSMASC", "IntSMDesc", "IntSMASC", "IDDesc", "IDASC", "TimestampDesc",
                          "TimestampASC", "Temp.Desc", "Temp.ASC", "A1Desc", "A1ASC"}));
    QCOMPARE(form.CLDS->IndexName(), QStringLiteral("TimestampASC"));
    QCOMPARE(form.CLDS->RecordCount(), 2);
    QCOMPARE(form.CLDS->FieldByName("Timestamp").DisplayFormat(), gDateFormat + " hh:nn:ss.z");

    // In ascending time order the last row is the later event, ID 1.
    form.CLDS->Last();
    QCOMPARE(form.CLDS->FieldByName("ID").AsInteger(), 1);
    QCOMPARE(form.CLDS->FieldByName("Timestamp").AsDateTime(), kStart + 60000 / 86400000.0);
    QCOMPARE(form.CLDS->FieldByName("Acceleration max").AsFloat(), 8.0);
    QCOMPARE(form.CLDS->FieldByName("IoT total").AsFloat(), 14.0); // (8 - 1) * 2 ms
    QCOMPARE(form.CLDS->FieldByName("IoT max").AsFloat(), 14.0);
    QCOMPARE(form.CLDS->FieldByName("ToT total").AsFloat(), 2.0); // over 6 g from 0 to 2 ms
    QCOMPARE(form.CLDS->FieldByName("Temp.").AsFloat(), 21.0);
    QCOMPARE(form.CLDS->FieldByName("A1").AsFloat(), 0.75);

    // The all-shocks table: the same rows and indexes, in time order.
    QCOMPARE(FieldNames(form.ClientDataSet4), FieldNames(form.CLDS));
    // The indexes must be copied along with the rows, since this table has its own grid to sort.
    QCOMPARE(IndexNames(form.ClientDataSet4), IndexNames(form.CLDS));
    QCOMPARE(form.ClientDataSet4->IndexName(), QStringLiteral("TimestampASC"));
    QCOMPARE(IdsInOrder(form.ClientDataSet4), QList<int>({0, 1}));

    // The cards: every card field, the sensors without samples at 0.
    QCOMPARE(
        FieldNames(form.ClientDataSet2),
        QStringList({"ID", "Date and Time", "Acceleration max", "ToT total", "ToT max", "IoT total",
                     "IoT max", "Chart", "Temperature", "Temperature (Pressure)", "Temperature (Humidity)",
                     "Humidity", "Dew Point", "Light", "Pressure", "Battery"}));
    QCOMPARE(form.ClientDataSet2->RecordCount(), 2);
    // Finds the card by its ID, so the test does not depend on the order of the cards.
    QVERIFY(form.ClientDataSet2->Locate("ID", 1));
    QCOMPARE(form.ClientDataSet2->FieldByName("Temperature").AsFloat(), 21.0);
    QCOMPARE(form.ClientDataSet2->FieldByName("Pressure").AsFloat(), 0.0);
    QCOMPARE(form.ClientDataSet2->FieldByName("IoT total").AsFloat(), 14.0);
    // The load itself leaves the picture field empty.
    QVERIFY(form.ClientDataSet2->FieldByName("Chart").IsNull());
    QCOMPARE(form.ClientDataSet2->FieldByName("Date and Time").AsDateTime(), kStart + 60000 / 86400000.0);
}

// Checks that a later event of equal IoT does not replace the first one, and that the total is the
// sum over all events: 2.5 + 7 + 7 = 16.5.
void TstReportTables::largestIoTTakesTheFirstOfEqualValues()
{
    TQelMainForm form;
    AddEvent(0, 3.5f);    // IoT 2.5
    AddEvent(1000, 8.0f); // 7.0
    AddEvent(2000, 8.0f); // 7.0
    form.LoadQelFileData();
    QCOMPARE(gMaxIoTEventIndex, 1);
    QCOMPARE(form.lblTotalIntensity->text(), QStringLiteral("16.5"));
    QCOMPARE(form.lblReportCoverTotalIntensity->text(), QStringLiteral("16.5"));

    // Events without any integral leave the index at 0.
    ClearModel();
    // 0.5 g stays below the integral's level of 1 g, so neither event has an IoT and the total
    // text is 0.
    AddEvent(0, 0.5f);
    AddEvent(1000, 0.5f);
    // Put in by hand, so that an index left over from an earlier mission would be noticed.
    gMaxIoTEventIndex = 5;
    form.LoadQelFileData();
    QCOMPARE(gMaxIoTEventIndex, 0);
    QCOMPARE(form.lblTotalIntensity->text(), QStringLiteral("0"));
}

void TstReportTables::topTenFollowsTheChosenOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("ids");
    // The IoT values of events 0 to 6 are 8, 4, 6, 2, 7, 9 and 1.25, which gives this order from
    // the largest down. Each event has a single run, so its largest and its total IoT are equal
    // and both orders share the list.
    const QList<int> byIoT = {5, 0, 4, 2, 1, 3, 6};
    QTest::newRow("Intensity (max)") << 0 << byIoT;
    QTest::newRow("Intensity (total)") << 1 << byIoT;
    // By maximum the order is 9, 8, 6, 5, 4, 3, 2 g, and the first three places go to events that
    // are not first by IoT.
    QTest::newRow("Acceleration (max)") << 4 << QList<int>({1, 4, 6, 2, 5, 0, 3});
}

// Builds the seven events of the worked orders and reads the top ten back row by row. With fewer
// than ten events, all of them must appear.
void TstReportTables::topTenFollowsTheChosenOrder()
{
    QFETCH(int, order);
    QFETCH(QList<int>, ids);
    TQelMainForm form;
    // (g, duration): IoT (g - 1) * duration orders the events differently from their maxima.
    const std::pair<float, double> events[] = {{3, 4}, {9, 0.5}, {5, 1.5}, {2, 2}, {8, 1}, {4, 3}, {6, 0.25}};
    double t = 0;
    for (const auto &[g, dt] : events) {
        AddEvent(t, g, dt);
        // Events start a second apart and last at most 4 ms, so they cannot overlap.
        t += 1000;
    }
    // The order is chosen before the load, which sorts by it while it fills the table.
    form.cmbOrderMostImporantBy->setCurrentIndex(order);
    form.LoadQelFileData();
    QCOMPARE(form.ClientDataSet1->RecordCount(), 7);
    QCOMPARE(FieldNames(form.ClientDataSet1), FieldNames(form.CLDS));
    // The top-ten table has no index of its own, so its order is the order in which the rows were
    // put in.
    QCOMPARE(form.ClientDataSet1->IndexDefs().Count(), 0);
    QCOMPARE(IdsInOrder(form.ClientDataSet1), ids);
    QCOMPARE(form.ClientDataSet1->FieldByName("Timestamp").DisplayFormat(), gDateFormat + " hh:nn:ss");
    // The shock table is back in time order.
    QCOMPARE(form.CLDS->IndexName(), QStringLiteral("TimestampASC"));
    // The cursor must be on the first row again after the sorting and copying.
    QCOMPARE(form.CLDS->RecNo(), 1);
}

// The twelve events have an IoT of 1 to 12, growing with the ID. The ten strongest are 11 down to
// 2, so the two weakest, 1 and 0, fall out.
void TstReportTables::topTenKeepsTenRows()
{
    TQelMainForm form;
    for (int i = 0; i < 12; ++i)
        AddEvent(i * 1000.0, 2.0f + float(i));
    form.cmbOrderMostImporantBy->setCurrentIndex(1);
    form.LoadQelFileData();
    QCOMPARE(IdsInOrder(form.ClientDataSet1), QList<int>({11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

// With both temperature and humidity present, the dew point is worked out for the shock table, the
// cards and the sensors table. All three must show the same 9.25 for 20 degrees and 50 % humidity.
void TstReportTables::dewPointWithTemperatureAndHumidity()
{
    TQelMainForm form;
    AddEvent(0, 3.0f);
    AddSensor(QStringLiteral("Temperature"), {{0, 20.0f}, {1000, 25.0f}});
    AddSensor(QStringLiteral("RH"), {{0, 50.0f}, {1000, 60.0f}});
    form.LoadQelFileData();
    QVERIFY(FieldNames(form.CLDS).contains("Dew Point"));
    // Skips the first fourteen names, two for each of the seven columns that do not depend on
    // sensors. The index names leave out the space in Dew Point.
    QCOMPARE(IndexNames(form.CLDS).mid(14), QStringList({"Temp.Desc", "Temp.ASC", "HumidityDesc",
                                                         "HumidityASC", "DewPointDesc", "DewPointASC"}));
    form.CLDS->First();
    QCOMPARE(form.CLDS->FieldByName("Dew Point").AsFloat(), double(9.25f));
    QCOMPARE(form.CLDS->FieldByName("Humidity").AsFloat(), 50.0);
    form.ClientDataSet2->First();
    QCOMPARE(form.ClientDataSet2->FieldByName("Dew Point").AsFloat(), double(9.25f));
    QCOMPARE(form.ClientDataSet2->FieldByName("Humidity").AsFloat(), 50.0);

    QCOMPARE(FieldNames(form.cldsSensorsGridTemp),
             QStringList({"ID", "Timestamp", "Temp.", "Humidity", "Dew Point"}));
    QCOMPARE(IndexNames(form.cldsSensorsGridTemp),
             QStringList({"TimestampDesc", "TimestampASC", "Temp.Desc", "Temp.ASC", "HumidityDesc",
                          "HumidityASC", "DewPointDesc", "DewPointASC"}));
    form.cldsSensorsGridTemp->First();
    QCOMPARE(form.cldsSensorsGridTemp->FieldByName("Dew Point").AsFloat(), double(9.25f));
    form.cldsSensorsGridTemp->Next();
    // The expected value takes the same way as the stored one: calculated, rounded, then narrowed
    // to float. Leaving out the float step could make the comparison fail in the last digits.
    QCOMPARE(form.cldsSensorsGridTemp->FieldByName("Dew Point").AsFloat(),
             double(float(RoundDewPoint(CalcDewPoint(25.0f, 60.0f)))));
}

// A humidity channel without samples counts as missing, so the tables lose both its column and the
// dew point, which needs the two values.
void TstReportTables::noDewPointWithTemperatureOnly()
{
    TQelMainForm form;
    AddEvent(0, 3.0f);
    AddSensor(QStringLiteral("Temperature"), {{0, 20.0f}});
    AddSensor(QStringLiteral("RH"), {}); // no samples: not present
    form.LoadQelFileData();
    QVERIFY(!gSensorPresentRH);
    QVERIFY(!FieldNames(form.CLDS).contains("Dew Point"));
    QVERIFY(!FieldNames(form.CLDS).contains("Humidity"));
    QVERIFY(!FieldNames(form.cldsSensorsGridTemp).contains("Dew Point"));
    form.ClientDataSet2->First();
    // The cards have a fixed set of fields, so here the dew point exists and is 0 instead of being
    // left out.
    QCOMPARE(form.ClientDataSet2->FieldByName("Dew Point").AsFloat(), 0.0);
    QCOMPARE(form.ClientDataSet2->FieldByName("Temperature").AsFloat(), 20.0);
}

// The sensors are found by their fixed names A1 and A2, while the new names become the field
// names. The indexes keep the fixed names and point to the renamed fields, so code that sorts by
// A1Desc goes on working after a rename.
void TstReportTables::renamedAnalogChannelsKeepTheirIndexNames()
{
    TQelMainForm form;
    AddEvent(0, 3.0f);
    AddSensor(QStringLiteral("A1"), {{0, 1.5f}});
    AddSensor(QStringLiteral("A2"), {{0, 2.5f}});
    gA1Name = QStringLiteral("Flow");
    gA2Name = QStringLiteral("Strain");
    form.LoadQelFileData();
    // Field 7 is the first after the fixed columns.
    QCOMPARE(FieldNames(form.CLDS).mid(7), QStringList({"Flow", "Strain"}));
    const TIndexDef *a1 = form.CLDS->IndexDefs().Find("A1Desc");
    const TIndexDef *a2 = form.CLDS->IndexDefs().Find("A2ASC");
    // Stops the test here if an index is missing, before the pointers are used.
    QVERIFY(a1 && a2);
    QCOMPARE(a1->Fields, QStringLiteral("Flow"));
    QVERIFY(a1->Options & ixDescending);
    QCOMPARE(a2->Fields, QStringLiteral("Strain"));
    form.CLDS->First();
    QCOMPARE(form.CLDS->FieldByName("Strain").AsFloat(), 2.5);
    QCOMPARE(FieldNames(form.cldsSensorsGridTemp), QStringList({"ID", "Timestamp", "Flow", "Strain"}));
    QCOMPARE(form.cldsSensorsGridTemp->IndexDefs().Find("A2Desc")->Fields, QStringLiteral("Strain"));
}

// The temperature gives the number of rows and their times; the other channels are matched by
// sample number, not by time. Row 1 therefore has the time 65000 ms and the pressure 1001,
// although that pressure was taken at 10 ms.
void TstReportTables::sensorsTablePairsSamplesByIndex()
{
    TQelMainForm form;
    AddEvent(0, 3.0f);
    // Pressure first: never the reference, the temperature is. Humidity has fewer samples.
    AddSensor(QStringLiteral("Pressure"), {{0, 1000}, {10, 1001}, {20, 1002}, {30, 1003}, {40, 1004}});
    AddSensor(QStringLiteral("Temperature"), {{5000, 20}, {65000, 21}, {125000, 22}});
    AddSensor(QStringLiteral("RH"), {{7000, 40}, {67000, 41}});
    form.LoadQelFileData();
    TClientDataSet *t = form.cldsSensorsGridTemp;
    // The columns have a fixed order: pressure was added first and still comes last.
    QCOMPARE(FieldNames(t), QStringList({"ID", "Timestamp", "Temp.", "Humidity", "Dew Point", "Pressure"}));
    QCOMPARE(t->IndexName(), QString());
    QCOMPARE(t->RecordCount(), 3);
    QCOMPARE(t->FieldByName("Timestamp").DisplayFormat(), gDateFormat + " hh:nn:ss.z");
    QList<double> pressures, times;
    QList<bool> humidityNull, dewNull;
    // The load leaves no index active, so the time order is set before the walk starts.
    for (t->SetIndexName("TimestampASC"), t->First(); !t->Eof(); t->Next()) {
        pressures << t->FieldByName("Pressure").AsFloat();
        times << t->FieldByName("Timestamp").AsDateTime();
        humidityNull << t->FieldByName("Humidity").IsNull();
        dewNull << t->FieldByName("Dew Point").IsNull();
    }
    // The fourth and fifth pressure samples have no temperature to go with and are left out.
    QCOMPARE(pressures, QList<double>({1000, 1001, 1002}));
    QCOMPARE(times, QList<double>({kStart + 5000 / 86400000.0, kStart + 65000 / 86400000.0,
                                   kStart + 125000 / 86400000.0}));
    // The third temperature has no humidity partner. Its humidity stays null instead of 0, and so
    // does the dew point that depends on it.
    QCOMPARE(humidityNull, QList<bool>({false, false, true}));
    QCOMPARE(dewNull, QList<bool>({false, false, true}));

    // Only pressure, battery and marker: no reference, no rows.
    ClearModel();
    AddSensor(QStringLiteral("Pressure"), {{0, 1000}});
    AddSensor(QStringLiteral("Battery"), {{0, 3.6f}});
    form.LoadQelFileData();
    // The table is open and has a pressure column even though no channel can supply the row times.
    QVERIFY(form.cldsSensorsGridTemp->Active());
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 0);
    QCOMPARE(FieldNames(form.cldsSensorsGridTemp), QStringList({"ID", "Timestamp", "Pressure"}));
}

// Loads a mission with a battery and then one without, using the same table, to see that the
// second load takes back what the first one built.
void TstReportTables::batteryTableOnlyWithBatterySamples()
{
    TQelMainForm form;
    AddEvent(0, 3.0f);
    AddSensor(QStringLiteral("Battery"), {{0, 3.6f}, {1000, 3.5f}, {2000, 3.4f}});
    AddSensor(QStringLiteral("Marker"), {{500, 1}});
    form.LoadQelFileData();
    TClientDataSet *b = form.cldsSensorsGridBattery;
    QVERIFY(gSensorPresentBattery);
    QCOMPARE(FieldNames(b), QStringList({"ID", "Timestamp", "Battery"}));
    QCOMPARE(IndexNames(b), QStringList({"TimestampDesc", "TimestampASC", "BatteryDesc", "BatteryASC"}));
    // The voltage falls with time, so the ascending order turns the IDs round; an index that did
    // nothing would give 0, 1, 2.
    b->SetIndexName("BatteryASC");
    QCOMPARE(IdsInOrder(b), QList<int>({2, 1, 0}));
    // Needed because IdsInOrder has left the cursor at the end; the first row is now the lowest
    // voltage, 3.4.
    b->First();
    QCOMPARE(b->FieldByName("Battery").AsFloat(), double(3.4f));
    QCOMPARE(b->FieldByName("Timestamp").AsDateTime(), kStart + 2000 / 86400000.0);
    form.CLDS->First();
    // The event at 0 ms takes the battery sample of the same time.
    QCOMPARE(form.CLDS->FieldByName("Battery").AsFloat(), double(3.6f));

    // The next mission has no battery: the table is closed and has no fields.
    ClearModel();
    AddEvent(0, 3.0f);
    AddSensor(QStringLiteral("Temperature"), {{0, 20}});
    form.LoadQelFileData();
    QVERIFY(!b->Active());
    QCOMPARE(b->FieldCount(), 0);
    QCOMPARE(b->FieldDefs().Count(), 0);
}

// Without events the shock table is still opened with its columns, but it gets no rows and no
// indexes.
void TstReportTables::missionWithoutEvents()
{
    TQelMainForm form;
    AddSensor(QStringLiteral("Temperature"), {{0, 20}, {1000, 21}});
    gMaxIoTEventIndex = 3;
    form.LoadQelFileData();
    QVERIFY(form.CLDS->Active());
    QCOMPARE(FieldNames(form.CLDS), QStringList({"ID", "Timestamp", "Acceleration max", "ToT total",
                                                 "ToT max", "IoT total", "IoT max", "Temp."}));
    QCOMPARE(form.CLDS->RecordCount(), 0);
    QCOMPARE(form.CLDS->IndexDefs().Count(), 0);
    // Screen updates that are held back during the filling must be released on this path too, or
    // the grids would stay frozen.
    QVERIFY(!form.CLDS->ControlsDisabled());
    QCOMPARE(gMaxIoTEventIndex, 0);
    // Empty, not 0: a zero total is shown only when there are events to add up.
    QVERIFY(form.lblTotalIntensity->text().isEmpty());
    QVERIFY(form.lblReportCoverTotalIntensity->text().isEmpty());
    QCOMPARE(form.cldsSensorsGridTemp->RecordCount(), 2);

    // After a mission with events, the other shock tables keep none of its rows.
    AddEvent(0, 3.0f);
    form.LoadQelFileData();
    QCOMPARE(form.ClientDataSet4->RecordCount(), 1);
    // Clears the events but not the sensors, so the next load differs from the last one by the
    // events alone.
    gEventList.Clear();
    form.LoadQelFileData();
    for (TClientDataSet *t : {form.ClientDataSet1, form.ClientDataSet2, form.ClientDataSet4})
        QCOMPARE(t->RecordCount(), 0);
}

// Opens a file with seven events and follows the tables into the views: row counts, column widths,
// captions, sort mark and height. A second load with another order then repeats the width checks.
void TstReportTables::loadShowsTheTablesInTheGrids()
{
    // A real load: events of different strength, a temperature channel; the grids and the report's
    // top-ten view show the tables.
    MissionFileBuilder b;
    b.Creator().RecordingStart(9000.0).Channels({"ACC x", "ACC y", "ACC z", "T"});
    b.Mission(MissionFileBuilder::SampleMission(1.0f, 1.0f));
    std::vector<SampleRecord> records;
    double t = 0;
    const quint32 sep = MissionFileBuilder::kSeparator;
    const float peaks[] = {3, 9, 5, 2, 8, 4, 6};
    for (float g : peaks) {
        // Three samples of equal strength make up one event.
        for (int s = 0; s < 3; ++s) {
            records.push_back(MissionFileBuilder::Record(t, {g, 0, 0, 21.5f}));
            t += 1e-7;
        }
        // A record with the separator in the three acceleration channels ends the event, while the
        // temperature channel goes on with a normal value. Seven of these give the seven events
        // counted below.
        records.push_back(
            MissionFileBuilder::RawRecord(t, {sep, sep, sep, MissionFileBuilder::Value(21.5f)}));
        t += 1e-5;
    }
    b.Records(records);
    const QString file = b.Save(FilePath("seven.kvibex"));

    TQelMainForm form;
    form.show();
    form.cmbOrderMostImporantBy->setCurrentIndex(4);
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 7);

    QCOMPARE(form.DBGrid1->model()->rowCount(), form.ClientDataSet4->RecordCount());
    QCOMPARE(form.dbgFilteredShocks->model()->rowCount(), form.CLDS->RecordCount());
    QVERIFY(form.DBGrid2->model()->rowCount() > 0);
    QCOMPARE(form.DBGrid2->model()->rowCount(), form.cldsSensorsGridTemp->RecordCount());
    // The file has no battery channel, so this grid must be empty.
    QCOMPARE(form.DBGrid8->model()->rowCount(), 0);
    for (QTableView *g : {form.DBGrid1, form.DBGrid2, form.dbgFilteredShocks})
        QCOMPARE(g->columnWidth(0), 30);
    // Each title has the room the header needs to draw it whole (also in bold), nothing more.
    const int tempColumn = FieldNames(form.ClientDataSet4).indexOf("Temp.");
    QFont bold = form.DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    // The size hint is measured with the normal font, so the difference between the bold and the
    // normal width of the title is added to it.
    QCOMPARE(form.DBGrid1->columnWidth(tempColumn),
             form.DBGrid1->horizontalHeader()->sectionSizeHint(tempColumn) +
                 QFontMetrics(bold).horizontalAdvance("Temp.") -
                 QFontMetrics(form.DBGrid1->horizontalHeader()->font()).horizontalAdvance("Temp."));

    // The top-ten view: seven rows by acceleration, seven columns, the sort mark on "Acceleration max".
    QTableView *view = form.cxGrid1DBTableView1;
    // Read once and used again after the second load, so the view has to keep the same model.
    QAbstractItemModel *m = view->model();
    QCOMPARE(m->rowCount(), 7);
    QStringList captions;
    for (int c = 0; c < m->columnCount(); ++c)
        captions << m->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({"ID", "Timestamp", "IoT max", "Acceleration max", "IoT total", "ToT max",
                                    "ToT total"}));
    // The peaks 3, 9, 5, 2, 8, 4, 6 have the IDs 0 to 6, so 9 g is event 1 and 8 g is event 4.
    QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("1")); // 9 g
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("4")); // 8 g
    QCOMPARE(m->index(0, 3).data().toString(), FormatFloat(form.cmbSettingsAccDec->currentText() + " g;(" +
                                                               form.cmbSettingsAccDec->currentText() + " g)",
                                                           9.0));
    QVERIFY(view->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 3);
    QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // As high as its title row and its seven rows: no scroll bar.
    QCOMPARE(form.cxGrid1->height(), 2 * view->frameWidth() + view->horizontalHeader()->sizeHint().height() +
                                         7 * view->rowHeight(0));
    int sum = 0;
    for (int c = 0; c < m->columnCount(); ++c)
        sum += view->columnWidth(c);
    // The spare width is shared out in whole pixels, so up to one pixel less than the number of
    // columns can remain unused.
    QVERIFY(sum >= 645 - m->columnCount());

    // Each column exactly as wide as its set width or its widest text (title or cell), whichever is
    // more, then all widened evenly to the report's width; the same when the next load sorts by
    // another column.
    auto checkTopTenWidths = [&] {
        QHeaderView *header = view->horizontalHeader();
        // The last two columns have no set width and start from the header's default.
        const int setWidths[] = {25, 120, 120, 120, 120, header->defaultSectionSize(), header->defaultSectionSize()};
        QCOMPARE(m->columnCount(), 7);
        QList<int> widths;
        int total = 0;
        for (int c = 0; c < 7; ++c) {
            int w = qMax(setWidths[c], TitleWidthNeeded(view, c));
            for (int r = 0; r < m->rowCount(); ++r)
                w = qMax(w, CellWidthNeeded(view, m->index(r, c)));
            widths << w;
            total += w;
        }
        // If the columns need 600 pixels, each gets (645 - 600) / 7 = 6 more and 3 are left over.
        // From 645 on nothing is added.
        const int extra = total < 645 ? (645 - total) / 7 : 0;
        for (int c = 0; c < 7; ++c)
            QCOMPARE(view->columnWidth(c), widths[c] + extra);
    };
    checkTopTenWidths();
    // Order 0 sorts by the largest IoT, which is column 2 of the view, so the sort mark must move
    // there from column 3.
    form.cmbOrderMostImporantBy->setCurrentIndex(0);
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 2);
    checkTopTenWidths();
}

// Follows the progress texts through a load of 250 events. The texts must come for events 1, 101
// and 201, and each must be visible for at least one pass of the message loop.
void TstReportTables::loadingTextsEveryHundredEvents()
{
    const QString file = WriteMission("many.kvibex", 250, 3, false);
    TQelMainForm form;
    form.show();
    TTextRecorder recorder(form.PnlLoadingMsg);
    // The rows in the table when each text shows: the message loop runs after the row it counts.
    QList<int> eventRows, cardRows;
    // Notes the row count at the moment a new text is seen; after the load the table would show
    // only its final count.
    recorder.OnText = [&](const QString &Text) {
        if (Text.startsWith("Loading Shock Events"))
            eventRows << form.CLDS->RecordCount();
        if (Text.startsWith("Loading Shock Cards"))
            cardRows << form.ClientDataSet2->RecordCount();
    };
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    // Ends the reposting; otherwise each later pass of the message loop would find another event.
    recorder.Stopped = true;
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 250);
    // When the text for event 101 shows, its row is already in the table, so the count is 101 and
    // not 100.
    QCOMPARE(eventRows, QList<int>({1, 101, 201}));
    QCOMPARE(cardRows, QList<int>({1, 101, 201}));
    QStringList events, cards;
    for (const QString &text : recorder.Texts) {
        if (text.startsWith("Loading Shock Events"))
            events << text;
        if (text.startsWith("Loading Shock Cards"))
            cards << text;
    }
    // Comparing the whole list also shows that no text came twice and none came in between.
    QCOMPARE(events, QStringList({"Loading Shock Events (1 of 250)", "Loading Shock Events (101 of 250)",
                                  "Loading Shock Events (201 of 250)"}));
    QCOMPARE(cards, QStringList({"Loading Shock Cards (1 of 250)", "Loading Shock Cards (101 of 250)",
                                 "Loading Shock Cards (201 of 250)"}));
    // Only the beginning is compared, so the test does not fix the total number of sensor samples.
    QVERIFY(std::any_of(recorder.Texts.begin(), recorder.Texts.end(),
                        [](const QString &t) { return t.startsWith("Loading Sensors data (1 of "); }));
}

QTEST_MAIN(TstReportTables)
#include "tst_load_tables.moc"
