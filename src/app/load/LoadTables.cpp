// Load step 1: the sensor-present flags and the six in-memory tables of the loaded mission.
#include "app/form/uMain.h"
#include "app/load/InMemoryTables.h"
#include "app/load/ParallelLoad.h"

#include "app/form/HandlerGuards.h"
#include "charts/BandFilters.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatNumber.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <cmath>
#include <optional>

namespace {
// Turns the sensor samples and shock events held in the global lists into rows of client data sets
// that the form's views show. Presence flags come first, because they decide which optional fields
// a table gets. Values are worked out column by column in TRowColumns on worker threads, then
// posted in blocks from the calling thread, with a progress message between blocks. One background
// job prepares the sample and battery columns while the event tables are built, so those columns
// may be read only after its Wait(). The top-ten and all-shocks tables are copied from the
// finished event table, and the cards from values kept while its rows were computed.
const double kMsPerDay = 86400000.0;

// A sensor channel of the tables: the sensor's name in the file and the field that shows it.
struct TSensorField
{
    // Compared exactly with TSensor::Name, so spelling and case must be the file's.
    QString SensorName;
    QString FieldName;
    // Kept apart from FieldName because the two can differ: the analog channels take their field
    // names from gA1Name to gA4Name, while their index names stay "A1Desc", "A1ASC" and so on.
    QString IndexPrefix;
    // A copy of the global flag taken when the channel list is built, so the flags must be final
    // before that.
    bool Present;
};

// Defines a descending and an ascending index on one field. Prefix "MaxAcc" gives "MaxAccDesc" and
// "MaxAccASC"; mind the different case of the two endings, since indexes are later selected by
// this text.
void AddIndexPair(TClientDataSet &Table, const QString &Prefix, const QString &Field)
{
    Table.IndexDefs().Add(Prefix + QStringLiteral("Desc"), Field, ixDescending);
    Table.IndexDefs().Add(Prefix + QStringLiteral("ASC"), Field);
}

// A value the file delivered that the table cannot hold as a number (NaN, an infinity, or beyond the
// range of a Single) is a missing value: its cell stays empty.
bool Storable(double Value)
{
    // The second test is needed for doubles that are finite but too large for a float: 1e39 passes
    // the first test and turns into infinity in the conversion. A tiny value such as 1e-50 becomes
    // 0 and is kept.
    return std::isfinite(Value) && std::isfinite(float(Value));
}
// The values of a table's rows field by field, for TBulkAppend::PostRows: filled on the worker threads
// (different rows at once), then posted. A field not used stays null in every row.
class TRowColumns
{
  public:
    // Holds no fields and no rows. It serves as a placeholder until real columns are assigned, and
    // assigning it to a filled object releases that object's columns.
    TRowColumns() = default;
    // Sizes the list of fields only; the memory for a field's rows comes with Use(). Writing to a
    // field that was not passed to Use() would go past the end of an empty vector.
    TRowColumns(int Fields, size_t Rows) : FRows(Rows), FValues(size_t(Fields)), FSet(size_t(Fields)) {}
    // Allocates one field with all its rows marked empty. It must be called before the workers
    // start, because it replaces the vectors they write into.
    void Use(int Field)
    {
        // Callers pass -1 for a field the table does not have, and may name the same field twice
        // when two sensors share a name; both cases are ignored.
        if (Field < 0 || !FValues[size_t(Field)].empty())
            return;
        FValues[size_t(Field)].assign(FRows, 0.0);
        FSet[size_t(Field)].assign(FRows, 0);
    }
    // Writes without any check of the value or the indexes, which suits the row numbers it is used
    // for. Field and Row must be in range and the field in use.
    void Set(int Field, size_t Row, double Value)
    {
        FValues[size_t(Field)][Row] = Value;
        FSet[size_t(Field)][Row] = 1;
    }
    // A value the table cannot hold as a number leaves the cell empty.
    void ValueOrEmpty(int Field, size_t Row, double Value)
    {
        // The value is stored even when it cannot be kept; the flag decides. A second write to the
        // same cell therefore replaces the first entirely, and an unusable value makes a filled
        // cell empty again.
        FValues[size_t(Field)][Row] = Value;
        FSet[size_t(Field)][Row] = Storable(Value) ? 1 : 0;
    }
    // A day number the field cannot keep (a damaged recording start) is a missing value, like one
    // that is no number.
    void DateTimeOrEmpty(int Field, size_t Row, double Value)
    {
        FValues[size_t(Field)][Row] = Value;
        FSet[size_t(Field)][Row] = IsStorableDateTime(Value) ? 1 : 0;
    }
    // The result points into this object's vectors, so the object must stay alive and unchanged
    // until the rows are posted. Fields not in use keep a default column without data.
    std::vector<TBulkAppend::TColumn> Columns() const
    {
        std::vector<TBulkAppend::TColumn> columns(FValues.size());
        for (size_t f = 0; f < FValues.size(); ++f)
            if (!FValues[f].empty())
                columns[f] = {FValues[f].data(), FSet[f].data()};
        return columns;
    }

  private:
    size_t FRows = 0;
    std::vector<std::vector<double>> FValues;
    // One byte per row, not vector<bool>: packed bits would make neighbouring rows share a byte,
    // and two threads writing at a range border could then lose each other's flags.
    std::vector<std::vector<unsigned char>> FSet;
};

// Posts the Rows rows of Columns as posting them one by one with a progress step after every 100th
// row (also the first): Progress(i) comes after row i is added, for i = 0, 100, 200...
template <class TProgress>
void PostWithProgress(TBulkAppend &Table, const TRowColumns &Columns, size_t Rows, TProgress &&Progress)
{
    // Fetched once for the whole run, so Columns must not be changed from within Progress.
    const std::vector<TBulkAppend::TColumn> columns = Columns.Columns();
    size_t posted = 0;
    // With 250 rows the blocks are row 0, rows 1 to 100 and rows 101 to 200, with Progress(0),
    // Progress(100) and Progress(200) after them; the last call below posts rows 201 to 249.
    for (size_t i = 0; i < Rows; i += 100) {
        Table.PostRows(posted, i + 1 - posted, columns);
        posted = i + 1;
        Progress(i);
    }
    // The remainder after the last progress step. It has no rows when Rows is 0 or, for example,
    // 101.
    Table.PostRows(posted, Rows - posted, columns);
}

// The rows a worker takes at a time: a few ranges per thread, each long enough that its own memory of
// dew points pays.
size_t RangeOf(size_t Rows)
{
    // With 8 workers, 1,000,000 rows give 1,000,000 / 32 + 1 = 31,251 rows per range, hence 32
    // ranges. 10,000 rows would give 313, so the minimum of 2048 applies. The + 1 keeps the
    // division's remainder from adding a further range.
    return std::max<size_t>(2048, Rows / (qel::load::WorkerCount() * 4) + 1);
}

// The temperature and humidity found for an event, for its dew point (a later sensor of the same name
// overwrites an earlier one, as it does in the row).
struct TEventSensorValues
{
    // Optional, so that a measured 0 differs from "no such sensor"; the dew point is worked out
    // only when both are set.
    std::optional<float> Temp, RH;
};
} // namespace

// Works in a fixed order: flags, channel lists, start of the background job, event tables, sample
// table, battery table. The sensor and event lists must be filled beforehand and must not change
// until it returns, since worker threads read them and sensor positions are used as indexes
// throughout.
void TQelMainForm::LoadQelFileData()
{
    // Refilled only if the mission has events, so without this a mission with none would keep the
    // shock times of the one before.
    FEventShockTimes.clear();
    auto loadingText = [this](const QString &Text) { PnlLoadingMsg->setText(Text); };
    // Index counts from 0 and the text from 1: index 100 of 250 rows shows "(101 of 250)".
    auto progressText = [this](const QString &What, int Index, int Count) {
        PnlLoadingMsg->setText(QLatin1String("Loading ") + What + QLatin1String(" (") + QString::number(Index + 1) +
                               QLatin1String(" of ") + QString::number(Count) + QLatin1Char(')'));
        // Lets the message be painted while this method occupies the thread. Other pending events
        // are delivered too, so handlers can run between two blocks of rows, when the tables are
        // only partly filled.
        QCoreApplication::processEvents();
    };

    // 1. Which sensors have samples.
    gSensorPresentTemp = gSensorPresentTempP = gSensorPresentTempRH = gSensorPresentLight = false;
    // The flags are global and the loop below only ever sets them to true, so values from an
    // earlier load have to be cleared first.
    gSensorPresentPressure = gSensorPresentRH = gSensorPresentBattery = false;
    gSensorPresentA1 = gSensorPresentA2 = gSensorPresentA3 = gSensorPresentA4 = false;
    // Sensors whose name is not listed here, such as "Marker", set no flag.
    const QList<std::pair<QString, bool *>> flags = {
        {QStringLiteral("Temperature"), &gSensorPresentTemp},
        {QStringLiteral("Temperature p"), &gSensorPresentTempP},
        {QStringLiteral("Temperature RH"), &gSensorPresentTempRH},
        {QStringLiteral("L"), &gSensorPresentLight},
        {QStringLiteral("Pressure"), &gSensorPresentPressure},
        {QStringLiteral("RH"), &gSensorPresentRH},
        {QStringLiteral("A1"), &gSensorPresentA1},
        {QStringLiteral("A2"), &gSensorPresentA2},
        {QStringLiteral("A3"), &gSensorPresentA3},
        {QStringLiteral("A4"), &gSensorPresentA4},
        {QStringLiteral("Battery"), &gSensorPresentBattery}};
    for (int s = 0; s < gSensorList.Count(); ++s) {
        const TSensor *sensor = gSensorList.Items(s);
        // A sensor without samples counts as absent, and so brings no field into the tables.
        if (sensor->Count() == 0)
            continue;
        for (const auto &[name, flag] : flags)
            if (sensor->Name == name)
                *flag = true;
    }

    // Needs the sensors named exactly "Temperature" and "RH"; the two other temperature channels
    // do not count.
    const bool dewPoint = gSensorPresentTemp && gSensorPresentRH;
    // The sensor channels of the tables: the sensor's name (none for the dew point), its field, the
    // start of its index names, whether it is present.
    const QList<TSensorField> channels = {
        {QStringLiteral("Temperature"), QStringLiteral("Temp."), QStringLiteral("Temp."), gSensorPresentTemp},
        {QStringLiteral("Temperature p"), QStringLiteral("Temp. P"), QStringLiteral("Temp. P"),
         gSensorPresentTempP},
        {QStringLiteral("Temperature RH"), QStringLiteral("Temp. RH"), QStringLiteral("Temp. RH"),
         gSensorPresentTempRH},
        {QStringLiteral("RH"), QStringLiteral("Humidity"), QStringLiteral("Humidity"), gSensorPresentRH},
        {QString(), QStringLiteral("Dew Point"), QStringLiteral("DewPoint"), dewPoint},
        {QStringLiteral("L"), QStringLiteral("Light"), QStringLiteral("Light"), gSensorPresentLight},
        {QStringLiteral("Pressure"), QStringLiteral("Pressure"), QStringLiteral("Pressure"),
         gSensorPresentPressure},
        {QStringLiteral("Battery"), QStringLiteral("Battery"), QStringLiteral("Battery"),
         gSensorPresentBattery},
        {QStringLiteral("A1"), gA1Name, QStringLiteral("A1"), gSensorPresentA1},
        {QStringLiteral("A2"), gA2Name, QStringLiteral("A2"), gSensorPresentA2},
        {QStringLiteral("A3"), gA3Name, QStringLiteral("A3"), gSensorPresentA3},
        {QStringLiteral("A4"), gA4Name, QStringLiteral("A4"), gSensorPresentA4}};
    // The present channels of a list of sensor names (an empty name: the dew point), in that order.
    auto present = [&](const QStringList &Order) {
        // Absent channels drop out, so positions in the result shift from mission to mission. Code
        // that needs a field number has to derive it from the list or look it up by name.
        QList<TSensorField> list;
        for (const QString &name : Order)
            for (const TSensorField &f : channels)
                if (f.Present && f.SensorName == name)
                    list << f;
        return list;
    };
    const QString dew;
    const QStringList analog = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
                                QStringLiteral("A4")};
    const QStringList temperatures = {QStringLiteral("Temperature"), QStringLiteral("Temperature p"),
                                      QStringLiteral("Temperature RH")};
    // The order of this list is the order of the sensor fields in the shock-event table.
    const QList<TSensorField> eventSensorFields =
        present(temperatures +
                QStringList{QStringLiteral("RH"), dew, QStringLiteral("L"), QStringLiteral("Pressure"),
                            QStringLiteral("Battery")} +
                analog);
    // The same channels in another order, that in which the index definitions are added. Indexes
    // refer to fields by name, so the two orders need not agree.
    const QList<TSensorField> eventSensorIndexes =
        present(temperatures +
                QStringList{QStringLiteral("L"), QStringLiteral("Pressure"), QStringLiteral("RH"),
                            QStringLiteral("Battery"), dew} +
                analog);
    // Battery is left out because its samples get a table of their own in step 10. The order
    // matters twice: for the field definitions in step 9 and for the field numbers computed just
    // below.
    const QList<TSensorField> sampleFields = present(
        temperatures +
        QStringList{QStringLiteral("RH"), dew, QStringLiteral("Pressure"), QStringLiteral("L")} + analog);
    const QList<TSensorField> sampleIndexes =
        present(temperatures + QStringList{QStringLiteral("L"), QStringLiteral("Pressure")} + analog +
                QStringList{QStringLiteral("RH"), dew});
    // The dew point is skipped on purpose: no sensor delivers it, and a sensor with an empty name
    // must not be matched to it. The pointer returned refers into List.
    auto fieldOf = [&](const QList<TSensorField> &List, const QString &SensorName) -> const TSensorField * {
        for (const TSensorField &f : List)
            if (f.Present && !f.SensorName.isEmpty() && f.SensorName == SensorName)
                return &f;
        return nullptr;
    };

    // The values of the sensors table's rows (step 9) and of the battery table's rows (step 10) are
    // worked out meanwhile on other threads, from the model alone: the fields of the sensors table are
    // "ID", "Timestamp", then those of sampleFields in that order.
    const TSensor *reference = nullptr;
    // The first sensor that is not one of these three sets the sensors table's row count and
    // timestamps. If there is none, the pointer stays null and that table gets its fields but no
    // rows.
    for (int s = 0; s < gSensorList.Count() && !reference; ++s) {
        const QString &name = gSensorList.Items(s)->Name;
        if (name != QLatin1String("Battery") && name != QLatin1String("Marker") &&
            name != QLatin1String("Pressure"))
            reference = gSensorList.Items(s);
    }
    struct TSampleColumn
    {
        const TSensor *Sensor;
        int Field;
    };
    std::vector<TSampleColumn> sampleColumns;
    // With several sensors of one name the last one with samples is used, which is also the one
    // whose value ends up in the cell.
    const TSensor *lastTemp = nullptr, *lastRH = nullptr;
    int sampleDewField = -1;
    // Two is added for "ID" and "Timestamp". With only temperature and humidity present the list
    // is Temp., Humidity, Dew Point, so the dew point is field 2 + 2 = 4. It stays -1 when there
    // is no dew point.
    for (int k = 0; k < sampleFields.size(); ++k)
        if (sampleFields[k].SensorName.isEmpty())
            sampleDewField = 2 + k;
    for (int s = 0; s < gSensorList.Count(); ++s) {
        const TSensor *sensor = gSensorList.Items(s);
        if (sensor->Count() == 0)
            continue;
        for (int k = 0; k < sampleFields.size(); ++k)
            if (sampleFields[k].Present && !sampleFields[k].SensorName.isEmpty() &&
                sampleFields[k].SensorName == sensor->Name) {
                // Sensors of the same name get the same field number; they are written in list
                // order, so the later one overwrites the earlier.
                sampleColumns.push_back({sensor, 2 + k});
                break;
            }
        if (sensor->Name == QLatin1String("Temperature"))
            lastTemp = sensor;
        else if (sensor->Name == QLatin1String("RH"))
            lastRH = sensor;
    }
    TRowColumns sampleRows;
    // One slot per sensor, so that the job and the posting loop in step 10 find a battery sensor's
    // columns by the same index. It must not be resized once the job runs.
    std::vector<TRowColumns> batteryWork(size_t(gSensorList.Count()));
    // The job captures by reference and runs while the code below goes on. The main thread must
    // leave sampleRows and batteryWork alone until Wait(), and must not change the column list or
    // the dew point sensors.
    qel::load::TBackgroundWork sampleWork([&] {
        if (reference) {
            const size_t rows = size_t(reference->Count());
            sampleRows = TRowColumns(2 + int(sampleFields.size()), rows);
            sampleRows.Use(0);
            sampleRows.Use(1);
            // May be -1, which Use() ignores.
            sampleRows.Use(sampleDewField);
            for (const TSampleColumn &c : sampleColumns)
                sampleRows.Use(c.Field);
            qel::load::ForEachRange(rows, RangeOf(rows), [&](size_t Begin, size_t End) {
                // One cache per range, so that threads share none and need no lock.
                TDewPointCache rangeDewPoints;
                for (size_t j = Begin; j < End; ++j) {
                    const int row = int(j);
                    sampleRows.Set(0, j, double(j));
                    // Sample times are milliseconds after the start and StartTime is in days:
                    // 43,200,000 ms / 86,400,000 = 0.5, half a day after the start.
                    sampleRows.DateTimeOrEmpty(1, j, gEventList.StartTime + reference->Items(row)->time / kMsPerDay);
                    // Samples are paired by position, not by time. A sensor with fewer samples
                    // than the reference leaves its remaining cells empty; samples beyond the
                    // reference's last are not taken.
                    for (const TSampleColumn &c : sampleColumns)
                        if (row < c.Sensor->Count())
                            sampleRows.ValueOrEmpty(c.Field, j, c.Sensor->Items(row)->xvalue);
                    if (sampleDewField >= 0 && lastTemp && lastRH && row < lastTemp->Count() &&
                        row < lastRH->Count())
                        sampleRows.ValueOrEmpty(sampleDewField, j,
                                                rangeDewPoints.RoundedDewPoint(lastTemp->Items(row)->xvalue,
                                                                               lastRH->Items(row)->xvalue));
                }
            });
        }
        // Leaves only the job, not the load. Step 10 tests the same flag before it reads the
        // battery columns.
        if (!gSensorPresentBattery)
            return;
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const TSensor *sensor = gSensorList.Items(s);
            if (sensor->Name != QLatin1String("Battery"))
                continue;
            const size_t rows = size_t(sensor->Count());
            TRowColumns &battery = batteryWork[size_t(s)];
            // Allocated here, before the ranges start, so that the workers only fill in existing
            // rows. The three fields are ID, Timestamp and Battery, in the order step 10 defines
            // them.
            battery = TRowColumns(3, rows);
            for (int f = 0; f < 3; ++f)
                battery.Use(f);
            qel::load::ForEachRange(rows, RangeOf(rows), [&](size_t Begin, size_t End) {
                for (size_t j = Begin; j < End; ++j) {
                    battery.Set(0, j, double(j));
                    battery.DateTimeOrEmpty(1, j, gEventList.StartTime + sensor->Items(int(j))->time / kMsPerDay);
                    battery.ValueOrEmpty(2, j, sensor->Items(int(j))->xvalue);
                }
            });
        }
    });

    // 2. The shock-event table's fields. Only the ID is required: a value the file could not give as
    // a number leaves its cell empty.
    TControlsOff eventsOff(*CLDS);
    loadingText(QStringLiteral("Populating Shock Event Dataset..."));
    cxProgressBar1->setValue(2);
    // The table is built again for each load because its sensor fields depend on which sensors
    // have samples.
    ResetTable(*CLDS);
    CLDS->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, true);
    CLDS->FieldDefs().Add(QStringLiteral("Timestamp"), TFieldType::ftDateTime);
    for (const char *name : {"Acceleration max", "ToT total", "ToT max", "IoT total", "IoT max"})
        CLDS->FieldDefs().Add(QLatin1String(name), TFieldType::ftSingle);
    for (const TSensorField &f : eventSensorFields)
        CLDS->FieldDefs().Add(f.FieldName, TFieldType::ftSingle);
    CLDS->CreateDataSet();
    CLDS->SetLogChanges(false);
    // Called at the point where the table has the new mission's fields but no rows yet: the filter
    // can be tried against the fields without any rows to go through.
    DropCardFilterThatDoesNotFit();
    // Stays 0 also when no event has an intensity above 0.
    gMaxIoTEventIndex = 0;

    const QString timestampFormat = gDateFormat + QStringLiteral(" hh:nn:ss.z");
    const int eventCount = gEventList.Count();
    if (eventCount > 0) {
        // Look-ups of every sensor that has a field of the shock-event table, with the field's index.
        std::vector<std::optional<TSensorTimeLookup>> lookups(size_t(gSensorList.Count()));
        // The sensor's field number in the event table, or -1 if it has no samples or no field.
        // The loops below use -1 to skip it.
        std::vector<int> sensorFieldOf(size_t(gSensorList.Count()), -1);
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const TSensor *sensor = gSensorList.Items(s);
            if (sensor->Count() == 0)
                continue;
            if (const TSensorField *f = fieldOf(eventSensorFields, sensor->Name))
                sensorFieldOf[size_t(s)] = CLDS->FieldByName(f->FieldName).Index();
        }
        // Builds the look-ups in parallel, one sensor per item. Sensors without a field keep an
        // empty optional, which is why the event loop must test sensorFieldOf before using a
        // look-up.
        qel::load::ForEachItem(lookups.size(), 1, [&](size_t s) {
            if (sensorFieldOf[s] >= 0)
                lookups[s].emplace(*gSensorList.Items(int(s)), gEventList.StartTime);
        });
        // The card each sensor fills (the last of a name wins, as in the row), and whether it is the
        // temperature or the humidity of the dew point.
        static const char *const cardSensors[] = {
            "Temperature", "Temperature p", "Temperature RH", "RH", nullptr, "L", "Pressure", "Battery"};
        // The position in TCardValues::Sensor, -1 for a sensor without a card field, such as A1 to
        // A4. Position 4 has no sensor name because the dew point is calculated, but it keeps the
        // numbering in step: "L" is 5, Light.
        std::vector<int> cardOf(size_t(gSensorList.Count()), -1);
        std::vector<char> dewRole(size_t(gSensorList.Count()), 0);
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const QString &name = gSensorList.Items(s)->Name;
            // The 8 is the length of cardSensors, of TCardValues::Sensor and of cardFields in step
            // 7; the three must keep the same length and order.
            for (int c = 0; c < 8; ++c)
                if (cardSensors[c] && name == QLatin1String(cardSensors[c]))
                    cardOf[size_t(s)] = c;
            if (name == QLatin1String("Temperature"))
                dewRole[size_t(s)] = 'T';
            else if (name == QLatin1String("RH"))
                dewRole[size_t(s)] = 'H';
        }
        // The card fields of each event, kept for the cards table: Temperature, Temperature (Pressure),
        // Temperature (Humidity), Humidity, Dew Point, Light, Pressure, Battery.
        struct TCardValues
        {
            double Timestamp;
            float Max, ToT, ToTMax, IoT, IoTMax;
            float Sensor[8];
        };
        // Full size from the start, so that workers can fill their own elements without the vector
        // moving.
        std::vector<TCardValues> cards(static_cast<size_t>(eventCount));

        // 4. One row per event: the values of all rows are worked out on the worker threads (each
        // range of events with its own look-ups and dew points), then the rows go into the table.
        const int idField = CLDS->FieldByName(QStringLiteral("ID")).Index();
        const int timestampField = CLDS->FieldByName(QStringLiteral("Timestamp")).Index();
        const int accMaxField = CLDS->FieldByName(QStringLiteral("Acceleration max")).Index();
        const int totTotalField = CLDS->FieldByName(QStringLiteral("ToT total")).Index();
        const int totMaxField = CLDS->FieldByName(QStringLiteral("ToT max")).Index();
        const int iotTotalField = CLDS->FieldByName(QStringLiteral("IoT total")).Index();
        const int iotMaxField = CLDS->FieldByName(QStringLiteral("IoT max")).Index();
        // -1 stands for no dew point field; both Use() and the check in the event loop accept it.
        const int dewField = dewPoint ? CLDS->FieldByName(QStringLiteral("Dew Point")).Index() : -1;
        const size_t rows = size_t(eventCount);
        TRowColumns eventRows(CLDS->FieldCount(), rows);
        for (int f : {idField, timestampField, accMaxField, totTotalField, totMaxField, iotTotalField, iotMaxField,
                      dewField})
            eventRows.Use(f);
        for (int f : sensorFieldOf)
            eventRows.Use(f);
        // Sized before the workers start, since each writes its results by event index.
        FEventShockTimes.resize(rows);
        qel::load::ForEachRange(rows, RangeOf(rows), [&](size_t Begin, size_t End) {
            // Copies the look-ups already built instead of building them again, so that no two
            // ranges work on the same one.
            std::vector<std::optional<TSensorTimeLookup>> rangeLookups = lookups;
            TDewPointCache rangeDewPoints;
            for (size_t i = Begin; i < End; ++i) {
                const TEvent *event = gEventList.Items(int(i));
                TCardValues &card = cards[i];
                eventRows.Set(idField, i, double(i));
                const double eventTime = gEventList.StartTime + event->GetStartTime() / kMsPerDay;
                eventRows.DateTimeOrEmpty(timestampField, i, eventTime);
                // Rounded to whole milliseconds: 43,200,000.4 ms becomes 43,200,000, or 0.5 day.
                // The sensor look-ups below use this rounded time as well, so the values found
                // belong to the time the table shows.
                card.Timestamp = std::round(eventTime * kMsPerDay) / kMsPerDay; // as the field keeps it
                card.Max = event->Max;
                eventRows.ValueOrEmpty(accMaxField, i, card.Max);
                // Keeps the full results in the member beyond this load, while the row and the
                // card take them as floats. The calculation runs for different events at the same
                // time, so it must not depend on shared state that it changes.
                const TEventShockTimes &times = FEventShockTimes[i] = CalcEventShockTimes(int(i));
                card.ToT = float(times.ToT);
                card.ToTMax = float(times.ToTMax);
                card.IoT = float(times.IoT);
                card.IoTMax = float(times.IoTMax);
                eventRows.ValueOrEmpty(totTotalField, i, card.ToT);
                eventRows.ValueOrEmpty(totMaxField, i, card.ToTMax);
                eventRows.ValueOrEmpty(iotTotalField, i, card.IoT);
                eventRows.ValueOrEmpty(iotMaxField, i, card.IoTMax);
                // A sensor the mission lacks thus shows 0 in its card field, unlike an unusable
                // reading, which leaves the card's cell empty.
                std::fill(std::begin(card.Sensor), std::end(card.Sensor), 0.0f);
                TEventSensorValues found;
                // Goes through the sensors in list order, so that for a repeated name the row, the
                // card and the dew point inputs all end with the same, last sensor.
                for (size_t s = 0; s < sensorFieldOf.size(); ++s) {
                    if (sensorFieldOf[s] < 0)
                        continue;
                    const float v = rangeLookups[s]->ValueAt(card.Timestamp);
                    eventRows.ValueOrEmpty(sensorFieldOf[s], i, v);
                    if (cardOf[s] >= 0)
                        card.Sensor[cardOf[s]] = v;
                    if (dewRole[s] == 'T')
                        found.Temp = v;
                    else if (dewRole[s] == 'H')
                        found.RH = v;
                }
                // Comes after the sensor loop, when the final temperature and humidity of the
                // event are known. Position 4 is the card's dew point.
                if (dewField >= 0 && found.Temp && found.RH) {
                    card.Sensor[4] = rangeDewPoints.RoundedDewPoint(*found.Temp, *found.RH);
                    eventRows.ValueOrEmpty(dewField, i, card.Sensor[4]);
                }
            }
        });
        // Done on one thread in event order: the sum of floats depends on the order of adding, and
        // this way it does not vary with the division into ranges.
        float maxIoT = 0.0f;
        float totalIntensity = 0.0f;
        for (size_t i = 0; i < rows; ++i) {
            const float iot = cards[i].IoT;
            // The strict comparison keeps the first of several equal maxima, and a NaN is never
            // greater.
            if (iot > maxIoT) {
                maxIoT = iot;
                gMaxIoTEventIndex = int(i);
            }
            // One NaN or infinity would otherwise spoil the whole total.
            if (Storable(iot))
                totalIntensity += iot;
        }
        {
            TBulkAppend events(*CLDS);
            events.Reserve(eventCount);
            PostWithProgress(events, eventRows, rows,
                             [&](size_t i) { progressText(QStringLiteral("Shock Events"), int(i), eventCount); });
            events.Finish();
        }
        // Releases the event columns before the next tables are built; the cards vector holds what
        // step 7 still needs.
        eventRows = TRowColumns();

        // 5. Totals, indexes, order.
        lblTotalIntensity->setText(FormatFloat(QStringLiteral("0.##"), totalIntensity));
        lblReportCoverTotalIntensity->setText(lblTotalIntensity->text());
        CLDS->IndexDefs().Clear();
        // The prefixes are not field names: "DBC" sorts by ToT total and "IntSM" by IoT max.
        // Whoever selects an index needs the prefix with its ending.
        AddIndexPair(*CLDS, QStringLiteral("MaxAcc"), QStringLiteral("Acceleration max"));
        AddIndexPair(*CLDS, QStringLiteral("DBC"), QStringLiteral("ToT total"));
        AddIndexPair(*CLDS, QStringLiteral("Int"), QStringLiteral("IoT total"));
        AddIndexPair(*CLDS, QStringLiteral("DBCSM"), QStringLiteral("ToT max"));
        AddIndexPair(*CLDS, QStringLiteral("IntSM"), QStringLiteral("IoT max"));
        AddIndexPair(*CLDS, QStringLiteral("ID"), QStringLiteral("ID"));
        AddIndexPair(*CLDS, QStringLiteral("Timestamp"), QStringLiteral("Timestamp"));
        for (const TSensorField &f : eventSensorIndexes)
            AddIndexPair(*CLDS, f.IndexPrefix, f.FieldName);
        CLDS->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);
        eventsOff.Enable();
        CLDS->SetFiltered(false);
        // Possible only now that the Timestamp pair has been defined above.
        CLDS->SetIndexName(QStringLiteral("TimestampASC"));
        CLDS->First();

        // 6. The ten most important events. The top-ten view takes the table once, when it is
        // complete: each change it sees measures its columns and sizes its box again.
        {
            TControlsOff topTenOff(*ClientDataSet1);
            RecreateWithFieldsOf(*ClientDataSet1, *CLDS);
            const int order = cmbOrderMostImporantBy->currentIndex();
            // The event table is sorted by the chosen importance for a moment, so that its first
            // rows are the ones to copy.
            CLDS->SetIndexName(MostImportantIndexName(order));
            CopyFirstRows(*CLDS, *ClientDataSet1, 10);
            CLDS->SetFiltered(false);
            // Back to time order, which the event table is to keep once the copy is made.
            CLDS->SetIndexName(QStringLiteral("TimestampASC"));
            CLDS->First();
            ClientDataSet1->FieldByName(QStringLiteral("Timestamp"))
                .SetDisplayFormat(gDateFormat + QStringLiteral(" hh:nn:ss"));
        }

        // 7. Event cards.
        loadingText(QStringLiteral("Populating the Shock Cards Dataset..."));
        cxProgressBar1->setValue(3);
        TControlsOff cardsOff(*ClientDataSet2);
        ResetTable(*ClientDataSet2);
        ClientDataSet2->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, true);
        ClientDataSet2->FieldDefs().Add(QStringLiteral("Date and Time"), TFieldType::ftDateTime);
        for (const char *name : {"Acceleration max", "ToT total", "ToT max", "IoT total", "IoT max"})
            ClientDataSet2->FieldDefs().Add(QLatin1String(name), TFieldType::ftSingle);
        ClientDataSet2->FieldDefs().Add(QStringLiteral("Chart"), TFieldType::ftBlob);
        // Unlike the event table, the cards have all eight sensor fields in every mission. The
        // order must be that of TCardValues::Sensor, since values are matched by position.
        const char *const cardFields[] = {"Temperature",
                                          "Temperature (Pressure)",
                                          "Temperature (Humidity)",
                                          "Humidity",
                                          "Dew Point",
                                          "Light",
                                          "Pressure",
                                          "Battery"};
        for (const char *name : cardFields)
            ClientDataSet2->FieldDefs().Add(QLatin1String(name), TFieldType::ftSingle);
        ClientDataSet2->CreateDataSet();
        ClientDataSet2->SetLogChanges(false);
        TRowColumns cardColumns(ClientDataSet2->FieldCount(), rows);
        for (int f = 0; f < ClientDataSet2->FieldCount(); ++f)
            if (ClientDataSet2->Fields(f).DataType() != TFieldType::ftBlob) // the chart stays empty
                cardColumns.Use(f);
        qel::load::ForEachRange(rows, RangeOf(rows), [&](size_t Begin, size_t End) {
            for (size_t i = Begin; i < End; ++i) {
                const TCardValues &c = cards[i];
                // The fixed numbers follow the field definitions above: 0 ID, 1 date, 2 to 6 the
                // shock values, 7 the chart, 8 to 15 the sensors. Light, at card position 5, is
                // therefore field 13. A field inserted above shifts them.
                cardColumns.Set(0, i, double(i));
                cardColumns.DateTimeOrEmpty(1, i, c.Timestamp);
                cardColumns.ValueOrEmpty(2, i, c.Max);
                cardColumns.ValueOrEmpty(3, i, c.ToT);
                cardColumns.ValueOrEmpty(4, i, c.ToTMax);
                cardColumns.ValueOrEmpty(5, i, c.IoT);
                cardColumns.ValueOrEmpty(6, i, c.IoTMax);
                for (int s = 0; s < 8; ++s)
                    cardColumns.ValueOrEmpty(8 + s, i, c.Sensor[s]);
            }
        });
        {
            TBulkAppend cardRows(*ClientDataSet2);
            cardRows.Reserve(eventCount);
            PostWithProgress(cardRows, cardColumns, rows,
                             [&](size_t i) { progressText(QStringLiteral("Shock Cards"), int(i), eventCount); });
            cardRows.Finish();
        }
        cardsOff.Enable();

        // 8. All shocks: a bulk copy of the shock-event table.
        ResetTable(*ClientDataSet4);
        ClientDataSet4->AssignData(*CLDS);
        // The index definitions are copied separately from the data; "TimestampASC" must exist
        // here before it is selected below.
        for (int x = 0; x < CLDS->IndexDefs().Count(); ++x)
            ClientDataSet4->IndexDefs().Add(CLDS->IndexDefs()[x].Name, CLDS->IndexDefs()[x].Fields,
                                            CLDS->IndexDefs()[x].Options);
        ClientDataSet4->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);
        ClientDataSet4->SetIndexName(QStringLiteral("TimestampASC"));
        ClientDataSet4->First();
        QCoreApplication::processEvents();
    } else {
        // With events this happens in step 5; here the table is shown with its fields and no rows.
        eventsOff.Enable();
        // The top ten, the cards and the all-shocks table must not go on showing (or exporting) the
        // events of the previous mission.
        for (TClientDataSet *t : {ClientDataSet1, ClientDataSet2, ClientDataSet4})
            if (t->Active())
                t->EmptyDataSet();
    }

    // 9. Environmental samples, paired by sample index with the reference sensor.
    loadingText(QStringLiteral("Populating Sensors Dataset..."));
    cxProgressBar1->setValue(4);
    ResetTable(*cldsSensorsGridTemp);
    cldsSensorsGridTemp->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, true);
    cldsSensorsGridTemp->FieldDefs().Add(QStringLiteral("Timestamp"), TFieldType::ftDateTime);
    // Must follow sampleFields exactly, because the background job numbered its columns as 2 plus
    // the position in that list.
    for (const TSensorField &f : sampleFields)
        cldsSensorsGridTemp->FieldDefs().Add(f.FieldName, TFieldType::ftSingle);
    cldsSensorsGridTemp->CreateDataSet();
    cldsSensorsGridTemp->SetLogChanges(false);
    if (reference) {
        TControlsOff samplesOff(*cldsSensorsGridTemp);
        const size_t rows = size_t(reference->Count());
        // From here on the job is finished and sampleRows may be read. The battery columns are
        // ready too, as the same job fills them.
        sampleWork.Wait();
        {
            TBulkAppend samples(*cldsSensorsGridTemp);
            samples.Reserve(int(rows));
            PostWithProgress(samples, sampleRows, rows,
                             [&](size_t j) { progressText(QStringLiteral("Sensors data"), int(j), int(rows)); });
            samples.Finish();
        }
        samplesOff.Enable();
    }
    // Defined even when the table has no rows, so that the same indexes exist for the present
    // channels either way.
    AddIndexPair(*cldsSensorsGridTemp, QStringLiteral("Timestamp"), QStringLiteral("Timestamp"));
    for (const TSensorField &f : sampleIndexes)
        AddIndexPair(*cldsSensorsGridTemp, f.IndexPrefix, f.FieldName);
    cldsSensorsGridTemp->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);

    // 10. Battery samples.
    loadingText(QStringLiteral("Populating the Battery Dataset..."));
    cxProgressBar1->setValue(5);
    ResetTable(*cldsSensorsGridBattery);
    // Without battery samples the table is only reset and gets no fields.
    if (gSensorPresentBattery) {
        cldsSensorsGridBattery->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, true);
        cldsSensorsGridBattery->FieldDefs().Add(QStringLiteral("Timestamp"), TFieldType::ftDateTime);
        cldsSensorsGridBattery->FieldDefs().Add(QStringLiteral("Battery"), TFieldType::ftSingle);
        cldsSensorsGridBattery->CreateDataSet();
        cldsSensorsGridBattery->SetLogChanges(false);
        TControlsOff batteryOff(*cldsSensorsGridBattery);
        TBulkAppend batteryRows(*cldsSensorsGridBattery);
        // Needed although step 9 waits as well: with no reference sensor that step skips its
        // Wait(), and this is the first one reached.
        sampleWork.Wait();
        // Several sensors may be named "Battery"; their rows are appended one after the other
        // through the same appender, with the ID starting at 0 again for each.
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const TSensor *sensor = gSensorList.Items(s);
            if (sensor->Name != QLatin1String("Battery"))
                continue;
            const size_t rows = size_t(sensor->Count());
            const TRowColumns &batteryColumns = batteryWork[size_t(s)];
            batteryRows.Reserve(int(rows));
            PostWithProgress(batteryRows, batteryColumns, rows, [&](size_t j) {
                progressText(QStringLiteral("Battery data"), int(j), int(rows));
            });
        }
        batteryRows.Finish();
        batteryOff.Enable();
        AddIndexPair(*cldsSensorsGridBattery, QStringLiteral("Timestamp"), QStringLiteral("Timestamp"));
        AddIndexPair(*cldsSensorsGridBattery, QStringLiteral("Battery"), QStringLiteral("Battery"));
        cldsSensorsGridBattery->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);
    }
}

// Tries the card filter on the freshly created event table by switching it on: if that throws, for
// instance over a field this mission lacks, the filter is cleared from the cards view and a load
// note is added. The event table itself is left unfiltered either way.
void TQelMainForm::DropCardFilterThatDoesNotFit()
{
    const QString card = cxGrid2DBLayoutView1->FilterText();
    if (card.isEmpty())
        return;
    try {
        CLDS->SetFilter(qel::CardFilterText(card));
        CLDS->SetFiltered(true);
    } catch (const std::exception &e) {
        // The caption has to be read before ClearFilter() below, while the view still has the
        // filter it describes.
        FLoadNotes << QStringLiteral("The card filter \"%1\" was removed: it does not fit this file (%2).")
                          .arg(cxGrid2DBLayoutView1->FilterCaption(), qel::guards::ErrorText(e));
        // Load completion sets the card filter of the new mission and reports that change.
        const QSignalBlocker quiet(cxGrid2DBLayoutView1);
        cxGrid2DBLayoutView1->ClearFilter();
    }
    // Reached after success and failure alike. The filter was set only as a trial and must not
    // stay on while the event rows are added.
    CLDS->SetFiltered(false);
    CLDS->SetFilter(QString());
}
