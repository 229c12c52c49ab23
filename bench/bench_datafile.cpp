// Reading missions through the reading thread, against a plain zlib inflate of the same file measured
// in the same run: M1 (10000 events, about 4.1 M event samples, 100000 environmental records), M4
// (four times M1) and a mission of 100000 events. make-mission writes them once into a cache folder
// (QEL_BENCH_DATA, or bench-data beside the build's bin folder).
//
// Each iteration times the inflate and the read one after the other; the counters are the medians and
// x_inflate, the median read time over the median inflate time.
#include "support/MissionLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>
#include <zlib.h>

namespace {

struct Mission
{
    const char *Name;
    QStringList Args; // make-mission options (plain ones, so that older builds of the tool make them too)
};

const Mission kMissions[] = {
    {"M1", {"--events", "10000", "--samples", "410", "--meas-period", "12.096"}},
    {"M4", {"--events", "40000", "--samples", "410", "--meas-period", "3.024"}},
    {"E100k", {"--events", "100000", "--samples", "41", "--meas-period", "12.096"}},
};

QString DataFolder()
{
    const QByteArray env = qgetenv("QEL_BENCH_DATA");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
}

QString MissionPath(const Mission &m)
{
    QDir().mkpath(DataFolder());
    const QString path = DataFolder() + QLatin1Char('/') + QLatin1String(m.Name) + QStringLiteral(".kvibex");
    if (QFileInfo::exists(path))
        return path;
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/make-mission");
    std::fprintf(stderr, "writing %s with make-mission...\n", qPrintable(path));
    const int rc = QProcess::execute(tool, QStringList{QStringLiteral("--out"), path + QStringLiteral(".part")} + m.Args);
    if (rc != 0 || !QFile::rename(path + QStringLiteral(".part"), path))
        return QString();
    return path;
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_ReadVsInflate(benchmark::State &state)
{
    const Mission &m = kMissions[state.range(0)];
    state.SetLabel(m.Name);
    const QString path = MissionPath(m);
    if (path.isEmpty()) {
        state.SkipWithError("make-mission failed");
        return;
    }
    std::vector<double> inflate, read;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(PlainInflate(ReadAll(path)));
        inflate.push_back(Seconds(t0));
        t0 = std::chrono::steady_clock::now();
        const LoadResult r = LoadMission(path, {}, 600000);
        read.push_back(Seconds(t0));
        state.SetIterationTime(read.back());
        if (r.FinalWParam != 1)
            state.SkipWithError("the read failed");
    }
    ClearMissionModel();
    state.counters["inflate_ms"] = Median(inflate) * 1000;
    state.counters["read_ms"] = Median(read) * 1000;
    state.counters["x_inflate"] = Median(read) / Median(inflate);
}

BENCHMARK(BM_ReadVsInflate)->DenseRange(0, 2)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
