// Export speed and memory, each against a plain writer of the same data in the same run:
// - the sensors table (ID, time stamp, four sensor values) as CSV, 1000000 rows, against a plain
//   formatted writer (snprintf into a buffer, fwrite): counter x_plain;
// - the same table as XLSX, 200000 rows, against writing the same cells with libxlsxwriter directly:
//   counter x_lxw, and the peak memory above the memory before the export (peak_extra_MB, also for
//   the plain writer) and the memory the export keeps once done (kept_MB);
// - every event of a make-mission mission of 2000 events (about 820000 samples) and of M1 (10000
//   events) as one workbook through the main window, against libxlsxwriter writing the same sheets
//   directly, with the peak memory above the memory before each (peak_extra_MB, plain_peak_extra_MB).
// Medians over the iterations; the figures are ratios and memory, never checked here.
#include "BenchSupport.h"
#include "app/form/uMain.h"
#include "app/output/ExportFiles.h"
#include "datafile/uEvents.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using bench::SensorRow;

const double kStart = EncodeDateTime(QDate(2026, 3, 2), 8);

SensorRow RowAt(int j)
{
    return {j,
            kStart + j / 1000.0 + 0.0001234,
            float(18.0 + 6.0 * std::sin(j / 900.0) + (j % 13) * 0.01),
            float(18.4 + 6.0 * std::sin(j / 900.0) + (j % 7) * 0.01),
            float(55.0 - 12.0 * std::sin(j / 900.0) + (j % 11) * 0.1),
            float(1005.0 + 8.0 * std::sin(j / 5000.0) + (j % 5) * 0.1)};
}

std::vector<SensorRow> Rows(int n)
{
    std::vector<SensorRow> rows;
    rows.reserve(size_t(n));
    for (int j = 0; j < n; ++j)
        rows.push_back(RowAt(j));
    return rows;
}

// The sensors table as a load fills it, in time-stamp order.
void FillTable(TClientDataSet &t, const std::vector<SensorRow> &rows)
{
    bench::CreateSensorTable(t);
    bench::AppendSensorRows(t, int(rows.size()), [&rows](int j) { return rows[size_t(j)]; });
    t.SetIndexName("TimestampASC");
    t.First();
}

// A date-time as "d/m/yyyy h:mm:ss", formatted by hand.
int PlainDateTime(char *out, size_t size, double dateTime)
{
    const TDateTimeParts p = DecodeDateTime(dateTime);
    return std::snprintf(out, size, "%d/%d/%04d %d:%02d:%02d", p.date.day(), p.date.month(), p.date.year(), p.hour,
                         p.minute, p.second);
}

void PlainCsv(const QString &file, const std::vector<SensorRow> &rows)
{
    FILE *f = std::fopen(file.toLocal8Bit().constData(), "wb");
    std::vector<char> buffer(1 << 20);
    size_t used = 0;
    auto flush = [&] {
        std::fwrite(buffer.data(), 1, used, f);
        used = 0;
    };
    used += size_t(std::snprintf(buffer.data(), buffer.size(),
                                 "\"ID\",\"Timestamp\",\"Temp.\",\"Temp. P\",\"Humidity\",\"Pressure\",\r\n"));
    for (const SensorRow &r : rows) {
        if (buffer.size() - used < 256)
            flush();
        char date[64];
        PlainDateTime(date, sizeof date, r.timestamp);
        used += size_t(std::snprintf(buffer.data() + used, buffer.size() - used,
                                     "\"%d\",\"%s\",\"%.7g\",\"%.7g\",\"%.7g\",\"%.7g\",\r\n", r.id, date,
                                     double(r.temp), double(r.tempP), double(r.humidity), double(r.pressure)));
    }
    flush();
    std::fclose(f);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Seconds(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e9;
}

void BM_SensorsTableCsv(benchmark::State &state)
{
    const std::vector<SensorRow> rows = Rows(1000000);
    TClientDataSet table(nullptr, "cldsSensorsGridTemp");
    FillTable(table, rows);
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("sensors.csv")),
                  plain = dir.filePath(QStringLiteral("plain.csv"));
    std::vector<double> exportTimes, plainTimes;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        PlainCsv(plain, rows);
        plainTimes.push_back(Seconds(clock));
        clock.restart();
        qel::WriteGatheredCsv(exported,
                              [&table](qel::TCsvLines &lines) { qel::GatherDataSetLines(table, lines); });
        exportTimes.push_back(Seconds(clock));
        state.SetIterationTime(exportTimes.back());
    }
    state.counters["plain_s"] = Median(plainTimes);
    state.counters["x_plain"] = Median(exportTimes) / Median(plainTimes);
}

// The cells of the sensors sheet written with libxlsxwriter directly: titles, then per row the ID
// and the values as numbers and the time stamp as text, bordered, with the row heights.
void PlainXlsx(const QString &file, const std::vector<SensorRow> &rows)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(file.toLocal8Bit().constData(), &options);
    lxw_format *title = workbook_add_format(book);
    format_set_bold(title);
    lxw_format *bordered = workbook_add_format(book);
    format_set_border(bordered, LXW_BORDER_THIN);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sensors");
    const char *titles[] = {"ID", "Timestamp", "Temp.", "Temp. P", "Humidity", "Pressure"};
    for (int c = 0; c < 6; ++c) {
        worksheet_write_string(sheet, 0, lxw_col_t(c), titles[c], title);
        worksheet_set_column_pixels(sheet, lxw_col_t(c), lxw_col_t(c), c == 1 ? 140 : 80, nullptr);
    }
    lxw_row_t row = 1;
    for (const SensorRow &r : rows) {
        char date[64];
        PlainDateTime(date, sizeof date, r.timestamp);
        worksheet_write_number(sheet, row, 0, r.id, bordered);
        worksheet_write_string(sheet, row, 1, date, bordered);
        worksheet_write_number(sheet, row, 2, r.temp, bordered);
        worksheet_write_number(sheet, row, 3, r.tempP, bordered);
        worksheet_write_number(sheet, row, 4, r.humidity, bordered);
        worksheet_write_number(sheet, row, 5, r.pressure, bordered);
        worksheet_set_row_pixels(sheet, row, 28, nullptr);
        ++row;
    }
    worksheet_freeze_panes(sheet, 2, 0);
    workbook_close(book);
}

struct Measured
{
    double seconds;
    double peakExtraMB;
    double keptMB;
};

template <class F> Measured Measure(F &&step)
{
    // Each step starts from a heap that holds nothing freed: else a step reuses what the one before it
    // freed, and its peak shows less than it takes.
    malloc_trim(0);
    const long long before = bench::ResidentBytes();
    bench::ResetPeakMemory();
    QElapsedTimer clock;
    clock.start();
    step();
    const double seconds = Seconds(clock);
    return {seconds, double(bench::PeakBytes() - before) / 1e6, double(bench::ResidentBytes() - before) / 1e6};
}

void Report(benchmark::State &state, const std::vector<Measured> &mine, const std::vector<Measured> &plain,
            const char *ratioName)
{
    auto median = [](const std::vector<Measured> &v, double Measured::*m) {
        std::vector<double> x;
        for (const Measured &e : v)
            x.push_back(e.*m);
        return Median(x);
    };
    state.counters["plain_s"] = median(plain, &Measured::seconds);
    state.counters[ratioName] = median(mine, &Measured::seconds) / median(plain, &Measured::seconds);
    state.counters["peak_extra_MB"] = median(mine, &Measured::peakExtraMB);
    state.counters["plain_peak_extra_MB"] = median(plain, &Measured::peakExtraMB);
    state.counters["kept_MB"] = median(mine, &Measured::keptMB);
}

void BM_SensorsTableXlsx(benchmark::State &state)
{
    const std::vector<SensorRow> rows = Rows(200000);
    bench::Sandbox sandbox;
    TQelMainForm form;
    TClientDataSet table(nullptr, "cldsBenchSensors");
    FillTable(table, rows);
    const QString exported = sandbox.files.filePath(QStringLiteral("sensors.xlsx")),
                  plain = sandbox.files.filePath(QStringLiteral("plain.xlsx"));
    std::vector<Measured> mine, direct;
    for (auto _ : state) {
        direct.push_back(Measure([&] { PlainXlsx(plain, rows); }));
        mine.push_back(Measure([&] { form.ExportDataSetToXLSX(&table, exported); }));
        state.SetIterationTime(mine.back().seconds);
    }
    Report(state, mine, direct, "x_lxw");
}

// Every event's samples on a sheet of its own, written with libxlsxwriter directly.
void PlainEventsXlsx(const QString &file)
{
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    lxw_workbook *book = workbook_new_opt(file.toLocal8Bit().constData(), &options);
    lxw_format *bordered = workbook_add_format(book);
    format_set_border(bordered, LXW_BORDER_THIN);
    for (int e = 0; e < gEventList.Count(); ++e) {
        const TEvent *event = gEventList.Items(e);
        lxw_worksheet *sheet = workbook_add_worksheet(book, ("Event " + std::to_string(e)).c_str());
        const double start = event->GetStartTime();
        for (int i = 0; i < event->Count(); ++i) {
            const TEventValue *v = event->Items(i);
            const lxw_row_t row = lxw_row_t(5 + i);
            worksheet_write_number(sheet, row, 0, v->time - start, bordered);
            worksheet_write_number(sheet, row, 1, v->xvalue, bordered);
            worksheet_write_number(sheet, row, 2, v->yvalue, bordered);
            worksheet_write_number(sheet, row, 3, v->zvalue, bordered);
            worksheet_write_number(sheet, row, 4, qel::SampleTotal(v->xvalue, v->yvalue, v->zvalue), bordered);
            worksheet_set_row_pixels(sheet, row, 28, nullptr);
        }
    }
    workbook_close(book);
}

// Every event as one workbook, for missions of 2000 and 10000 events (about 410 samples each).
void BM_AllEventsXlsx(benchmark::State &state)
{
    bench::Sandbox sandbox;
    const int events = int(state.range(0));
    const QString mission = events == 2000
                                ? bench::Mission(QStringLiteral("E2k"), {"--events", "2000", "--samples", "410",
                                                                         "--days", "20", "--meas-period", "864"})
                                : bench::Mission(QStringLiteral("M1"), bench::kM1);
    std::unique_ptr<TQelMainForm> form = bench::LoadedWindow(mission);
    const QString exported = sandbox.files.filePath(QStringLiteral("events.xlsx")),
                  plain = sandbox.files.filePath(QStringLiteral("plain.xlsx"));
    std::vector<Measured> mine, direct;
    for (auto _ : state) {
        direct.push_back(Measure([&] { PlainEventsXlsx(plain); }));
        mine.push_back(Measure([&] { form->ExportAllEventsToXLSX(exported); }));
        state.SetIterationTime(mine.back().seconds);
    }
    Report(state, mine, direct, "x_lxw");
    state.counters["events"] = gEventList.Count();
}

} // namespace

BENCHMARK(BM_SensorsTableCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SensorsTableXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_AllEventsXlsx)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
