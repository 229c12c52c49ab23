// Point absorption over a mission of 10000 events on a 1000 px wide events chart: the quadratic
// pass as written against the grid pass. The fast pass runs on every draw and must stay well
// inside one frame; the reference is the baseline of the same run.
#include "charts/AbsorptionLayouts.h"
#include "charts/PointAbsorption.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>

namespace {

using namespace qel;

const std::vector<PixelPoint> &Mission(int n)
{
    static std::map<int, std::vector<PixelPoint>> cache;
    auto it = cache.find(n);
    if (it == cache.end()) {
        std::mt19937 rng(407);
        it = cache.emplace(n, qel::testing::MissionLayout(rng, n)).first;
    }
    return it->second;
}

void Run(benchmark::State &state, void (*pass)(const AbsorptionInput &, TAbsorptionState &))
{
    const std::vector<PixelPoint> &pts = Mission(static_cast<int>(state.range(0)));
    TAbsorptionState result;
    for (auto _ : state) {
        pass({pts, qel::testing::kMissionPlot, 4, 4}, result);
        benchmark::DoNotOptimize(result);
    }
    int visible = 0;
    for (bool v : result.pointVisible)
        visible += v ? 1 : 0;
    state.counters["visible"] = visible;
}

void BM_AbsorptionReference(benchmark::State &state)
{
    Run(state, AbsorbPointsReference);
}
void BM_AbsorptionFast(benchmark::State &state)
{
    Run(state, AbsorbPointsFast);
}

} // namespace

BENCHMARK(BM_AbsorptionReference)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AbsorptionFast)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
