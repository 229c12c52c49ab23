// Reading a large mission through the reading thread, against a plain inflate of the same file.
// The thread benchmark reports its time as a ratio to the inflate baseline measured in the same run.
#include "support/MissionFileBuilder.h"
#include "support/MissionLoader.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <zlib.h>

namespace {

using B = MissionFileBuilder;

QTemporaryDir *gDir = nullptr;
QString gPath;
QByteArray gBytes;

void MakeMission()
{
    if (!gPath.isEmpty())
        return;
    gDir = new QTemporaryDir();
    gPath = gDir->filePath(QStringLiteral("large.kvibex"));
    B b;
    b.Creator().RecordingStart(9000).Mission(B::SampleMission());
    b.Channels({QStringLiteral("ACC x"), QStringLiteral("ACC y"), QStringLiteral("ACC z"),
                QStringLiteral("T"), QStringLiteral("RH"), QStringLiteral("BAT")});
    // 400 blocks of 1000 records: events of 250 samples with separators, and sensor samples.
    for (int blk = 0; blk < 400; ++blk) {
        std::vector<SampleRecord> recs;
        for (int i = 0; i < 1000; ++i) {
            const double t = blk * 0.01 + i * 1e-7;
            if (i % 250 == 0)
                recs.push_back(B::RawRecord(t, {B::kSeparator, B::kSeparator, B::kSeparator, B::Value(20),
                                                B::Value(50), B::Value(3.6f)}));
            else
                recs.push_back(
                    B::Record(t, {float(i % 13) * 0.7f, -float(i % 7), 1.0f + float(i % 5), 20, 50, 3.6f}));
        }
        b.Records(recs);
    }
    b.Save(gPath);
    gBytes = B::ReadFile(gPath);
}

qint64 PlainInflate(const QByteArray &bytes)
{
    z_stream z{};
    inflateInit(&z);
    static char buf[1 << 16];
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    qint64 total = 0;
    int rc;
    do {
        z.next_out = reinterpret_cast<Bytef *>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        total += qint64(sizeof buf - z.avail_out);
    } while (rc == Z_OK);
    inflateEnd(&z);
    return total;
}

double BaselineSeconds()
{
    static double best = [] {
        double b = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(PlainInflate(B::ReadFile(gPath)));
            b = std::min(b, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        return b;
    }();
    return best;
}

void BM_PlainInflate(benchmark::State &state)
{
    MakeMission();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainInflate(B::ReadFile(gPath)));
    state.SetBytesProcessed(state.iterations() * gBytes.size());
}

void BM_ReadThroughThread(benchmark::State &state)
{
    MakeMission();
    const double baseline = BaselineSeconds();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const LoadResult r = LoadMission(gPath);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.FinalWParam != 1)
            state.SkipWithError("the read failed");
    }
    state.SetBytesProcessed(state.iterations() * gBytes.size());
    state.counters["x_inflate"] = total / double(state.iterations()) / baseline;
}

BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadThroughThread)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearMissionModel();
    delete gDir;
    return 0;
}
