// Point layouts for the absorption tests and the benchmark.
#pragma once

#include "charts/PointAbsorption.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace qel::testing {

// Random layouts of the kinds that stress the grid: 0 uniform, 1 clusters, 2 chains 7 px apart,
// 3 duplicates, 4 a mix with points far off the area (x up to +-2e9).
inline std::vector<PixelPoint> RandomLayout(std::mt19937 &rng, int kind, int n)
{
    std::uniform_int_distribution<int> ux(-60, 1060), uy(-60, 460), small(-6, 6);
    std::vector<PixelPoint> pts;
    while (static_cast<int>(pts.size()) < n) {
        switch (kind) {
        case 0:
            pts.push_back({ux(rng), uy(rng)});
            break;
        case 1: {
            const PixelPoint c{ux(rng), uy(rng)};
            const int k = std::uniform_int_distribution<int>(1, 40)(rng);
            for (int j = 0; j < k; ++j)
                pts.push_back({c.x + small(rng), c.y + small(rng)});
            break;
        }
        case 2: { // now and then with a gap or a step
            PixelPoint p{ux(rng), uy(rng)};
            const int k = std::uniform_int_distribution<int>(2, 30)(rng);
            for (int j = 0; j < k; ++j) {
                pts.push_back(p);
                p.x += std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? 12 : 7;
                p.y += std::uniform_int_distribution<int>(-2, 2)(rng);
            }
            break;
        }
        case 3: {
            const PixelPoint p{ux(rng), uy(rng)};
            const int k = std::uniform_int_distribution<int>(2, 6)(rng);
            for (int j = 0; j < k; ++j)
                pts.push_back(p);
            break;
        }
        default: {
            const int r = std::uniform_int_distribution<int>(0, 9)(rng);
            if (r == 0)
                pts.push_back({std::uniform_int_distribution<int>(-2000000000, 2000000000)(rng), uy(rng)});
            else if (r == 1)
                pts.push_back({-5000 + small(rng), 100 + small(rng)});
            else
                pts.push_back({ux(rng) / 4 + 400, uy(rng) / 4 + 150});
            break;
        }
        }
    }
    pts.resize(n);
    // Events come in time order: most layouts sorted by x, some left shuffled to exercise any order.
    if (std::uniform_int_distribution<int>(0, 3)(rng) != 0)
        std::stable_sort(pts.begin(), pts.end(),
                         [](const PixelPoint &a, const PixelPoint &b) { return a.x < b.x; });
    return pts;
}

// A mission as the events chart shows it: n events in time order over a plot 1000 x 400 px, half
// of them in bursts a few to a few tens of pixels wide, their accelerations mostly low.
inline std::vector<PixelPoint> MissionLayout(std::mt19937 &rng, int n)
{
    std::uniform_real_distribution<double> anyX(0.0, 1000.0);
    std::exponential_distribution<double> acc(1.0 / 60.0); // pixels above the bottom
    std::vector<double> xs;
    xs.reserve(n);
    while (static_cast<int>(xs.size()) < n / 2)
        xs.push_back(anyX(rng));
    while (static_cast<int>(xs.size()) < n) {
        std::normal_distribution<double> burst(anyX(rng),
                                               std::uniform_real_distribution<double>(2.0, 25.0)(rng));
        const int k = std::uniform_int_distribution<int>(20, 400)(rng);
        for (int j = 0; j < k && static_cast<int>(xs.size()) < n; ++j)
            xs.push_back(burst(rng));
    }
    std::sort(xs.begin(), xs.end());
    std::vector<PixelPoint> pts;
    pts.reserve(n);
    for (double x : xs)
        pts.push_back({static_cast<int>(std::lround(x)), 400 - static_cast<int>(std::min(acc(rng), 400.0))});
    return pts;
}

inline constexpr PixelRect kMissionPlot{0, 0, 1000, 400};

} // namespace qel::testing
