// Load step 1: the sensor-present flags and the six in-memory tables of the loaded mission.
#include "app/form/uMain.h"
#include "app/load/InMemoryTables.h"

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
const double kMsPerDay = 86400000.0;

// A sensor channel of the tables: the sensor's name in the file and the field that shows it.
struct TSensorField
{
    QString SensorName;
    QString FieldName;
    QString IndexPrefix;
    bool Present;
};

void AddIndexPair(TClientDataSet &Table, const QString &Prefix, const QString &Field)
{
    Table.IndexDefs().Add(Prefix + QStringLiteral("Desc"), Field, ixDescending);
    Table.IndexDefs().Add(Prefix + QStringLiteral("ASC"), Field);
}

// A value the file delivered that the table cannot hold as a number (NaN, an infinity, or beyond the
// range of a Single) is a missing value: its cell stays empty.
bool Storable(double Value)
{
    return std::isfinite(Value) && std::isfinite(float(Value));
}
void SetValueOrEmpty(TBulkAppend &Rows, int Field, double Value)
{
    if (Storable(Value))
        Rows.SetFloat(Field, Value);
    else
        Rows.SetNull(Field);
}
void SetDateTimeOrEmpty(TBulkAppend &Rows, int Field, double Value)
{
    // A day number the field cannot keep (a damaged recording start) is a missing value, like one
    // that is no number.
    if (IsStorableDateTime(Value))
        Rows.SetDateTime(Field, Value);
    else
        Rows.SetNull(Field);
}

// The temperature and humidity found for an event, for its dew point (a later sensor of the same name
// overwrites an earlier one, as it does in the row).
struct TEventSensorValues
{
    std::optional<float> Temp, RH;
};
} // namespace

void TQelMainForm::LoadQelFileData()
{
    FEventShockTimes.clear();
    auto loadingText = [this](const QString &Text) { PnlLoadingMsg->setText(Text); };
    auto progressText = [this](const QString &What, int Index, int Count) {
        PnlLoadingMsg->setText(QStringLiteral("Loading %1 (%2 of %3)").arg(What).arg(Index + 1).arg(Count));
        QCoreApplication::processEvents();
    };

    // 1. Which sensors have samples.
    gSensorPresentTemp = gSensorPresentTempP = gSensorPresentTempRH = gSensorPresentLight = false;
    gSensorPresentPressure = gSensorPresentRH = gSensorPresentBattery = false;
    gSensorPresentA1 = gSensorPresentA2 = gSensorPresentA3 = gSensorPresentA4 = false;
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
        if (sensor->Count() == 0)
            continue;
        for (const auto &[name, flag] : flags)
            if (sensor->Name == name)
                *flag = true;
    }

    const bool dewPoint = gSensorPresentTemp && gSensorPresentRH;
    TDewPointCache dewPoints;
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
    const QList<TSensorField> eventSensorFields =
        present(temperatures +
                QStringList{QStringLiteral("RH"), dew, QStringLiteral("L"), QStringLiteral("Pressure"),
                            QStringLiteral("Battery")} +
                analog);
    const QList<TSensorField> eventSensorIndexes =
        present(temperatures +
                QStringList{QStringLiteral("L"), QStringLiteral("Pressure"), QStringLiteral("RH"),
                            QStringLiteral("Battery"), dew} +
                analog);
    const QList<TSensorField> sampleFields = present(
        temperatures +
        QStringList{QStringLiteral("RH"), dew, QStringLiteral("Pressure"), QStringLiteral("L")} + analog);
    const QList<TSensorField> sampleIndexes =
        present(temperatures + QStringList{QStringLiteral("L"), QStringLiteral("Pressure")} + analog +
                QStringList{QStringLiteral("RH"), dew});
    auto fieldOf = [&](const QList<TSensorField> &List, const QString &SensorName) -> const TSensorField * {
        for (const TSensorField &f : List)
            if (f.Present && !f.SensorName.isEmpty() && f.SensorName == SensorName)
                return &f;
        return nullptr;
    };

    // 2. The shock-event table's fields. Only the ID is required: a value the file could not give as
    // a number leaves its cell empty.
    TControlsOff eventsOff(*CLDS);
    loadingText(QStringLiteral("Populating Shock Event Dataset..."));
    cxProgressBar1->setValue(2);
    ResetTable(*CLDS);
    CLDS->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, true);
    CLDS->FieldDefs().Add(QStringLiteral("Timestamp"), TFieldType::ftDateTime);
    for (const char *name : {"Acceleration max", "ToT total", "ToT max", "IoT total", "IoT max"})
        CLDS->FieldDefs().Add(QLatin1String(name), TFieldType::ftSingle);
    for (const TSensorField &f : eventSensorFields)
        CLDS->FieldDefs().Add(f.FieldName, TFieldType::ftSingle);
    CLDS->CreateDataSet();
    CLDS->SetLogChanges(false);
    DropCardFilterThatDoesNotFit();
    gMaxIoTEventIndex = 0;

    const QString timestampFormat = gDateFormat + QStringLiteral(" hh:nn:ss.z");
    const int eventCount = gEventList.Count();
    if (eventCount > 0) {
        // Look-ups of every sensor that has a field of the shock-event table.
        std::vector<std::optional<TSensorTimeLookup>> lookups(size_t(gSensorList.Count()));
        std::vector<TField *> sensorFieldOf(size_t(gSensorList.Count()), nullptr);
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const TSensor *sensor = gSensorList.Items(s);
            if (sensor->Count() == 0)
                continue;
            if (const TSensorField *f = fieldOf(eventSensorFields, sensor->Name)) {
                lookups[size_t(s)].emplace(*sensor, gEventList.StartTime);
                sensorFieldOf[size_t(s)] = &CLDS->FieldByName(f->FieldName);
            }
        }
        // The card fields of each event, kept for the cards table: Temperature, Temperature (Pressure),
        // Temperature (Humidity), Humidity, Dew Point, Light, Pressure, Battery.
        struct TCardValues
        {
            double Timestamp;
            float Max, ToT, ToTMax, IoT, IoTMax;
            float Sensor[8];
        };
        std::vector<TCardValues> cards(static_cast<size_t>(eventCount));
        static const char *const cardSensors[] = {
            "Temperature", "Temperature p", "Temperature RH", "RH", nullptr, "L", "Pressure", "Battery"};

        // 4. One row per event.
        TField &id = CLDS->FieldByName(QStringLiteral("ID"));
        TField &timestamp = CLDS->FieldByName(QStringLiteral("Timestamp"));
        TField &accMax = CLDS->FieldByName(QStringLiteral("Acceleration max"));
        TField &totTotal = CLDS->FieldByName(QStringLiteral("ToT total"));
        TField &totMax = CLDS->FieldByName(QStringLiteral("ToT max"));
        TField &iotTotal = CLDS->FieldByName(QStringLiteral("IoT total"));
        TField &iotMax = CLDS->FieldByName(QStringLiteral("IoT max"));
        TField *dewField = dewPoint ? &CLDS->FieldByName(QStringLiteral("Dew Point")) : nullptr;
        float maxIoT = 0.0f;
        float totalIntensity = 0.0f;
        TBulkAppend events(*CLDS);
        events.Reserve(eventCount);
        FEventShockTimes.reserve(size_t(eventCount));
        for (int i = 0; i < eventCount; ++i) {
            const TEvent *event = gEventList.Items(i);
            TCardValues &card = cards[size_t(i)];
            events.SetInteger(id.Index(), i);
            const double eventTime = gEventList.StartTime + event->GetStartTime() / kMsPerDay;
            SetDateTimeOrEmpty(events, timestamp.Index(), eventTime);
            card.Timestamp = std::round(eventTime * kMsPerDay) / kMsPerDay; // as the field keeps it
            card.Max = event->Max;
            SetValueOrEmpty(events, accMax.Index(), card.Max);
            const TEventShockTimes &times = FEventShockTimes.emplace_back(CalcEventShockTimes(i));
            card.ToT = float(times.ToT);
            card.ToTMax = float(times.ToTMax);
            card.IoT = float(times.IoT);
            card.IoTMax = float(times.IoTMax);
            SetValueOrEmpty(events, totTotal.Index(), card.ToT);
            SetValueOrEmpty(events, totMax.Index(), card.ToTMax);
            SetValueOrEmpty(events, iotTotal.Index(), card.IoT);
            SetValueOrEmpty(events, iotMax.Index(), card.IoTMax);
            std::fill(std::begin(card.Sensor), std::end(card.Sensor), 0.0f);
            TEventSensorValues found;
            for (int s = 0; s < gSensorList.Count(); ++s) {
                if (!sensorFieldOf[size_t(s)])
                    continue;
                const float v = lookups[size_t(s)]->ValueAt(card.Timestamp);
                SetValueOrEmpty(events, sensorFieldOf[size_t(s)]->Index(), v);
                const QString &name = gSensorList.Items(s)->Name;
                for (int c = 0; c < 8; ++c)
                    if (cardSensors[c] && name == QLatin1String(cardSensors[c]))
                        card.Sensor[c] = v;
                if (name == QLatin1String("Temperature"))
                    found.Temp = v;
                else if (name == QLatin1String("RH"))
                    found.RH = v;
            }
            if (dewField && found.Temp && found.RH) {
                card.Sensor[4] = dewPoints.RoundedDewPoint(*found.Temp, *found.RH);
                SetValueOrEmpty(events, dewField->Index(), card.Sensor[4]);
            }
            if (card.IoT > maxIoT) {
                maxIoT = card.IoT;
                gMaxIoTEventIndex = i;
            }
            if (Storable(card.IoT))
                totalIntensity += card.IoT;
            events.Post();
            if (i % 100 == 0)
                progressText(QStringLiteral("Shock Events"), i, eventCount);
        }
        events.Finish();

        // 5. Totals, indexes, order.
        lblTotalIntensity->setText(FormatFloat(QStringLiteral("0.##"), totalIntensity));
        lblReportCoverTotalIntensity->setText(lblTotalIntensity->text());
        CLDS->IndexDefs().Clear();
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
        CLDS->SetIndexName(QStringLiteral("TimestampASC"));
        CLDS->First();

        // 6. The ten most important events.
        RecreateWithFieldsOf(*ClientDataSet1, *CLDS);
        const int order = cmbOrderMostImporantBy->currentIndex();
        CLDS->SetIndexName(MostImportantIndexName(order));
        CopyFirstRows(*CLDS, *ClientDataSet1, 10);
        CLDS->SetFiltered(false);
        CLDS->SetIndexName(QStringLiteral("TimestampASC"));
        CLDS->First();
        ClientDataSet1->FieldByName(QStringLiteral("Timestamp"))
            .SetDisplayFormat(gDateFormat + QStringLiteral(" hh:nn:ss"));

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
        std::vector<TField *> card(size_t(ClientDataSet2->FieldCount()));
        for (int f = 0; f < ClientDataSet2->FieldCount(); ++f)
            card[size_t(f)] = &ClientDataSet2->Fields(f);
        TBulkAppend cardRows(*ClientDataSet2);
        cardRows.Reserve(eventCount);
        for (int i = 0; i < eventCount; ++i) {
            const TCardValues &c = cards[size_t(i)];
            cardRows.SetInteger(card[0]->Index(), i);
            SetDateTimeOrEmpty(cardRows, card[1]->Index(), c.Timestamp);
            SetValueOrEmpty(cardRows, card[2]->Index(), c.Max);
            SetValueOrEmpty(cardRows, card[3]->Index(), c.ToT);
            SetValueOrEmpty(cardRows, card[4]->Index(), c.ToTMax);
            SetValueOrEmpty(cardRows, card[5]->Index(), c.IoT);
            SetValueOrEmpty(cardRows, card[6]->Index(), c.IoTMax);
            for (int s = 0; s < 8; ++s)
                SetValueOrEmpty(cardRows, card[size_t(8 + s)]->Index(), c.Sensor[s]);
            cardRows.Post();
            if (i % 100 == 0)
                progressText(QStringLiteral("Shock Cards"), i, eventCount);
        }
        cardRows.Finish();
        cardsOff.Enable();

        // 8. All shocks: a bulk copy of the shock-event table.
        ResetTable(*ClientDataSet4);
        ClientDataSet4->AssignData(*CLDS);
        for (int x = 0; x < CLDS->IndexDefs().Count(); ++x)
            ClientDataSet4->IndexDefs().Add(CLDS->IndexDefs()[x].Name, CLDS->IndexDefs()[x].Fields,
                                            CLDS->IndexDefs()[x].Options);
        ClientDataSet4->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);
        ClientDataSet4->SetIndexName(QStringLiteral("TimestampASC"));
        ClientDataSet4->First();
        QCoreApplication::processEvents();
    } else {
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
    for (const TSensorField &f : sampleFields)
        cldsSensorsGridTemp->FieldDefs().Add(f.FieldName, TFieldType::ftSingle);
    cldsSensorsGridTemp->CreateDataSet();
    cldsSensorsGridTemp->SetLogChanges(false);
    const TSensor *reference = nullptr;
    for (int s = 0; s < gSensorList.Count() && !reference; ++s) {
        const QString &name = gSensorList.Items(s)->Name;
        if (name != QLatin1String("Battery") && name != QLatin1String("Marker") &&
            name != QLatin1String("Pressure"))
            reference = gSensorList.Items(s);
    }
    if (reference) {
        struct TColumn
        {
            const TSensor *Sensor;
            TField *Field;
        };
        std::vector<TColumn> columns;
        const TSensor *lastTemp = nullptr, *lastRH = nullptr;
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const TSensor *sensor = gSensorList.Items(s);
            if (sensor->Count() == 0)
                continue;
            if (const TSensorField *f = fieldOf(sampleFields, sensor->Name))
                columns.push_back({sensor, &cldsSensorsGridTemp->FieldByName(f->FieldName)});
            if (sensor->Name == QLatin1String("Temperature"))
                lastTemp = sensor;
            else if (sensor->Name == QLatin1String("RH"))
                lastRH = sensor;
        }
        TField &id = cldsSensorsGridTemp->FieldByName(QStringLiteral("ID"));
        TField &timestamp = cldsSensorsGridTemp->FieldByName(QStringLiteral("Timestamp"));
        TField *dewField =
            dewPoint ? &cldsSensorsGridTemp->FieldByName(QStringLiteral("Dew Point")) : nullptr;
        const int rows = reference->Count();
        TControlsOff samplesOff(*cldsSensorsGridTemp);
        TBulkAppend samples(*cldsSensorsGridTemp);
        samples.Reserve(rows);
        for (int j = 0; j < rows; ++j) {
            samples.SetInteger(id.Index(), j);
            SetDateTimeOrEmpty(samples, timestamp.Index(),
                               gEventList.StartTime + reference->Items(j)->time / kMsPerDay);
            for (const TColumn &c : columns)
                if (j < c.Sensor->Count())
                    SetValueOrEmpty(samples, c.Field->Index(), c.Sensor->Items(j)->xvalue);
            if (dewField && lastTemp && lastRH && j < lastTemp->Count() && j < lastRH->Count())
                SetValueOrEmpty(
                    samples, dewField->Index(),
                    dewPoints.RoundedDewPoint(lastTemp->Items(j)->xvalue, lastRH->Items(j)->xvalue));
            samples.Post();
            if (j % 100 == 0)
                progressText(QStringLiteral("Sensors data"), j, rows);
        }
        samples.Finish();
        samplesOff.Enable();
    }
    AddIndexPair(*cldsSensorsGridTemp, QStringLiteral("Timestamp"), QStringLiteral("Timestamp"));
    for (const TSensorField &f : sampleIndexes)
        AddIndexPair(*cldsSensorsGridTemp, f.IndexPrefix, f.FieldName);
    cldsSensorsGridTemp->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);

    // 10. Battery samples.
    loadingText(QStringLiteral("Populating the Battery Dataset..."));
    cxProgressBar1->setValue(5);
    ResetTable(*cldsSensorsGridBattery);
    if (gSensorPresentBattery) {
        cldsSensorsGridBattery->FieldDefs().Add(QStringLiteral("ID"), TFieldType::ftInteger, true);
        cldsSensorsGridBattery->FieldDefs().Add(QStringLiteral("Timestamp"), TFieldType::ftDateTime);
        cldsSensorsGridBattery->FieldDefs().Add(QStringLiteral("Battery"), TFieldType::ftSingle);
        cldsSensorsGridBattery->CreateDataSet();
        cldsSensorsGridBattery->SetLogChanges(false);
        TField &id = cldsSensorsGridBattery->Fields(0);
        TField &timestamp = cldsSensorsGridBattery->Fields(1);
        TField &battery = cldsSensorsGridBattery->Fields(2);
        TControlsOff batteryOff(*cldsSensorsGridBattery);
        TBulkAppend batteryRows(*cldsSensorsGridBattery);
        for (int s = 0; s < gSensorList.Count(); ++s) {
            const TSensor *sensor = gSensorList.Items(s);
            if (sensor->Name != QLatin1String("Battery"))
                continue;
            batteryRows.Reserve(sensor->Count());
            for (int j = 0; j < sensor->Count(); ++j) {
                batteryRows.SetInteger(id.Index(), j);
                SetDateTimeOrEmpty(batteryRows, timestamp.Index(),
                                   gEventList.StartTime + sensor->Items(j)->time / kMsPerDay);
                SetValueOrEmpty(batteryRows, battery.Index(), sensor->Items(j)->xvalue);
                batteryRows.Post();
                if (j % 100 == 0)
                    progressText(QStringLiteral("Battery data"), j, sensor->Count());
            }
        }
        batteryRows.Finish();
        batteryOff.Enable();
        AddIndexPair(*cldsSensorsGridBattery, QStringLiteral("Timestamp"), QStringLiteral("Timestamp"));
        AddIndexPair(*cldsSensorsGridBattery, QStringLiteral("Battery"), QStringLiteral("Battery"));
        cldsSensorsGridBattery->FieldByName(QStringLiteral("Timestamp")).SetDisplayFormat(timestampFormat);
    }
}

void TQelMainForm::DropCardFilterThatDoesNotFit()
{
    const QString card = cxGrid2DBLayoutView1->FilterText();
    if (card.isEmpty())
        return;
    try {
        CLDS->SetFilter(qel::CardFilterText(card));
        CLDS->SetFiltered(true);
    } catch (const std::exception &e) {
        FLoadNotes << QStringLiteral("The card filter \"%1\" was removed: it does not fit this file (%2).")
                          .arg(cxGrid2DBLayoutView1->FilterCaption(), qel::guards::ErrorText(e));
        // Load completion sets the card filter of the new mission and reports that change.
        const QSignalBlocker quiet(cxGrid2DBLayoutView1);
        cxGrid2DBLayoutView1->ClearFilter();
    }
    CLDS->SetFiltered(false);
    CLDS->SetFilter(QString());
}
