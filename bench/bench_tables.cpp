// Client-table speed: filling 500000 sensor rows, an ID-range filter with RecordCount on them,
// and walking the IDs of a filtered 10000-event table. Each case has a baseline over a plain
// std::vector of the same rows, measured in the same run; compare the medians as ratios.
#include "BenchSupport.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using bench::SensorRow;

constexpr int kSensorRows = 500000;
constexpr int kEventRows = 10000;
const double kStart = EncodeDateTime(QDate(2021, 5, 1), 8);

SensorRow sensorRow(int j)
{
    return {j,
            kStart + j / 8640.0,
            20.0f + (j % 100) * 0.1f,
            21.0f + (j % 37) * 0.1f,
            40.0f + (j % 50),
            1000.0f + (j % 20)};
}

// The sensors table's structure, empty, with display updates held back.
void createSensorTable(TClientDataSet &t)
{
    bench::CreateSensorTable(t);
    t.DisableControls();
}

void fillSensorTable(TClientDataSet &t, int rows)
{
    createSensorTable(t);
    TField &id = t.FieldByName("ID"), &ts = t.FieldByName("Timestamp"), &temp = t.FieldByName("Temp."),
           &tempP = t.FieldByName("Temp. P"), &rh = t.FieldByName("Humidity"), &p = t.FieldByName("Pressure");
    for (int j = 0; j < rows; ++j) {
        const SensorRow r = sensorRow(j);
        t.Insert();
        id.SetAsInteger(r.id);
        ts.SetAsDateTime(r.timestamp);
        temp.SetAsFloat(r.temp);
        tempP.SetAsFloat(r.tempP);
        rh.SetAsFloat(r.humidity);
        p.SetAsFloat(r.pressure);
        t.Post();
    }
    t.SetIndexName("TimestampASC");
    t.First();
    t.EnableControls();
}

// The same table filled through TBulkAppend, as the mission load does.
void fillSensorTableBulk(TClientDataSet &t, int rows)
{
    createSensorTable(t);
    bench::AppendSensorRows(t, rows, sensorRow);
    t.SetIndexName("TimestampASC");
    t.First();
    t.EnableControls();
}

void BM_FillSensors_Baseline(benchmark::State &state)
{
    for (auto _ : state) {
        std::vector<SensorRow> rows;
        for (int j = 0; j < kSensorRows; ++j)
            rows.push_back(sensorRow(j));
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_FillSensors(benchmark::State &state)
{
    TClientDataSet t(nullptr, "cldsSensorsGridTemp");
    for (auto _ : state)
        fillSensorTable(t, kSensorRows);
}

void BM_FillSensorsBulk(benchmark::State &state)
{
    TClientDataSet t(nullptr, "cldsSensorsGridTemp");
    for (auto _ : state)
        fillSensorTableBulk(t, kSensorRows);
}

// A bulk fill followed by the first filter that needs the rows in SQLite (a value filter): the
// fill's deferred writing is paid here.
void BM_FillSensorsBulkThenValueFilter(benchmark::State &state)
{
    TClientDataSet t(nullptr, "cldsSensorsGridTemp");
    for (auto _ : state) {
        fillSensorTableBulk(t, kSensorRows);
        t.SetFilter(QStringLiteral("[Temp.] >= 25 AND [Temp.] <= 27 AND Humidity > 45"));
        t.SetFiltered(true);
        benchmark::DoNotOptimize(t.RecordCount());
        t.SetFiltered(false);
    }
}

// The 500000-row table the filter cases share, filled by Insert/Post or in bulk.
TClientDataSet &sharedSensorTable(bool bulk)
{
    static std::unique_ptr<TClientDataSet> tables[2];
    std::unique_ptr<TClientDataSet> &table = tables[bulk ? 1 : 0];
    if (!table) {
        table = std::make_unique<TClientDataSet>(nullptr, "cldsSensorsGridTemp");
        if (bulk)
            fillSensorTableBulk(*table, kSensorRows);
        else
            fillSensorTable(*table, kSensorRows);
    }
    return *table;
}

TClientDataSet &sensorTable()
{
    return sharedSensorTable(false);
}

TClientDataSet &bulkSensorTable()
{
    return sharedSensorTable(true);
}

// The navigator band moves by a step each time; state.range(0) is the band's share in percent.
void BM_RangeFilterCount_Baseline(benchmark::State &state)
{
    std::vector<SensorRow> rows;
    for (int j = 0; j < kSensorRows; ++j)
        rows.push_back(sensorRow(j));
    const int width = static_cast<int>(kSensorRows * state.range(0) / 100);
    int shift = 0;
    for (auto _ : state) {
        const int first = shift % (kSensorRows - width + 1), last = first + width - 1;
        std::vector<int> ids;
        for (const SensorRow &r : rows)
            if (r.id >= first && r.id <= last)
                ids.push_back(r.id);
        benchmark::DoNotOptimize(ids.size());
        shift += 977;
    }
}

void rangeFilterCount(benchmark::State &state, TClientDataSet &t)
{
    const int width = static_cast<int>(kSensorRows * state.range(0) / 100);
    int shift = 0;
    int count = 0;
    for (auto _ : state) {
        // A different filter text every time, also for the whole range (-1 or 0 as lower bound).
        const int first = shift % (kSensorRows - width + 1) - (shift / 977) % 2,
                  last = first + width - 1 + (first < 0);
        t.SetFiltered(false);
        t.SetFilter(QStringLiteral("ID >= %1 AND ID <= %2").arg(first).arg(last));
        t.SetFiltered(true);
        count = t.RecordCount();
        benchmark::DoNotOptimize(count);
        shift += 977;
    }
    if (count != width)
        state.SkipWithError("wrong record count");
}

void BM_RangeFilterCount(benchmark::State &state)
{
    rangeFilterCount(state, sensorTable());
}

// The same on a bulk-filled table whose rows are still held natively.
void BM_RangeFilterCountBulk(benchmark::State &state)
{
    rangeFilterCount(state, bulkSensorTable());
}

// A card-filter-like condition on a field that does not ascend with the rows: SQLite scans.
void BM_ValueFilterCount(benchmark::State &state)
{
    TClientDataSet &t = sensorTable();
    int shift = 0;
    for (auto _ : state) {
        t.SetFiltered(false);
        t.SetFilter(QStringLiteral("[Temp.] >= %1 AND [Temp.] <= 27 AND Humidity > 45")
                        .arg(25.0 + (shift++ % 5) * 0.1));
        t.SetFiltered(true);
        benchmark::DoNotOptimize(t.RecordCount());
    }
}

// The same filter switched off and on again, as the navigator does on every draw.
void BM_ReappliedFilterCount(benchmark::State &state)
{
    TClientDataSet &t = sensorTable();
    const QString filter = QStringLiteral("ID >= 0 AND ID <= %1").arg(kSensorRows - 1);
    for (auto _ : state) {
        t.SetFiltered(false);
        t.SetFilter(filter);
        t.SetFiltered(true);
        benchmark::DoNotOptimize(t.RecordCount());
    }
}

void BM_WalkFilteredEvents_Baseline(benchmark::State &state)
{
    std::vector<SensorRow> rows;
    for (int j = 0; j < kEventRows; ++j)
        rows.push_back(sensorRow(j));
    for (auto _ : state) {
        std::vector<int> ids;
        for (const SensorRow &r : rows)
            if (r.id >= 2000 && r.id <= 7999)
                ids.push_back(r.id);
        benchmark::DoNotOptimize(ids.data());
    }
}

void walkFilteredEvents(benchmark::State &state, bool bulk)
{
    TClientDataSet t(nullptr, "ClientDataSet4");
    if (bulk)
        fillSensorTableBulk(t, kEventRows);
    else
        fillSensorTable(t, kEventRows);
    int shift = 0;
    for (auto _ : state) {
        // A new band each time, as when the navigator moves: filter, then walk the IDs.
        const int first = 2000 + shift % 7, last = first + 5999;
        t.SetFiltered(false);
        t.SetFilter(QStringLiteral("ID >= %1 AND ID <= %2").arg(first).arg(last));
        t.SetFiltered(true);
        std::vector<int> ids;
        t.DisableControls();
        t.First();
        while (!t.Eof()) {
            ids.push_back(t.FieldByName("ID").AsInteger());
            t.Next();
        }
        t.EnableControls();
        benchmark::DoNotOptimize(ids.data());
        if (ids.size() != 6000)
            state.SkipWithError("wrong walk");
        ++shift;
    }
}

void BM_WalkFilteredEvents(benchmark::State &state)
{
    walkFilteredEvents(state, false);
}

void BM_WalkFilteredEventsBulk(benchmark::State &state)
{
    walkFilteredEvents(state, true);
}

} // namespace

BENCHMARK(BM_FillSensors_Baseline)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_FillSensors)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FillSensorsBulk)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FillSensorsBulkThenValueFilter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RangeFilterCount_Baseline)
    ->Arg(2)
    ->Arg(25)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RangeFilterCount)
    ->Arg(2)
    ->Arg(25)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RangeFilterCountBulk)
    ->Arg(2)
    ->Arg(25)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ValueFilterCount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReappliedFilterCount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkFilteredEvents_Baseline)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkFilteredEvents)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WalkFilteredEventsBulk)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv); // Qt Sql loads its SQLite driver through the application
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
