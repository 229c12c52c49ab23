// The navigator's reduction of long sensor series keeps exactly the points of the chart's own
// Douglas–Peucker down-sampling.
#include "charts/SeriesReduction.h"
#include "platform/chart/DownSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace {

struct SeriesCase
{
    const char *name;
    int count;
    std::function<double(int, std::mt19937 &)> x, y;
};

TEST(SeriesReduction, KeepsThePointsOfTheChartsDouglasPeucker)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto uniform = [](std::mt19937 &g, double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(g);
    };
    const SeriesCase cases[] = {
        {"daily cycle with noise", 20000, [](int i, std::mt19937 &) { return 45000.0 + i / 1440.0; },
         [&](int i, std::mt19937 &g) { return 18 + 6 * std::sin(i * 2 * M_PI / 1440) + uniform(g, -0.2, 0.2); }},
        {"random walk", 5000, [](int i, std::mt19937 &) { return double(i); },
         [&, v = 0.0](int, std::mt19937 &g) mutable { return v += uniform(g, -1, 1); }},
        // Quantised readings: many points at the same distance, ties go to the first.
        {"quantised steps", 3000, [](int i, std::mt19937 &) { return i * 0.5; },
         [](int i, std::mt19937 &) { return double((i / 37) % 5); }},
        {"symmetric peaks", 1001, [](int i, std::mt19937 &) { return double(i); },
         [](int i, std::mt19937 &) { return std::fabs(std::sin(i * M_PI / 100)) * 10; }},
        // Stretches whose ends coincide measure from the end point.
        {"closed loops", 2000, [](int i, std::mt19937 &) { return std::cos(i * 2 * M_PI / 100); },
         [](int i, std::mt19937 &) { return std::sin(i * 2 * M_PI / 100); }},
        {"one repeated point", 500, [](int, std::mt19937 &) { return 3.0; }, [](int, std::mt19937 &) { return 4.0; }},
        {"values that are no number", 3000, [nan](int i, std::mt19937 &) { return i % 97 == 5 ? nan : double(i); },
         [&](int i, std::mt19937 &g) { return i % 89 == 7 ? nan : uniform(g, 0, 50); }},
        {"two points", 2, [](int i, std::mt19937 &) { return double(i); }, [](int i, std::mt19937 &) { return i * 3.0; }},
        {"none", 0, [](int i, std::mt19937 &) { return double(i); }, [](int i, std::mt19937 &) { return double(i); }},
    };
    for (const SeriesCase &c : cases) {
        std::mt19937 g(12345);
        QVector<double> x, y;
        for (int i = 0; i < c.count; ++i) {
            x.append(c.x(i, g));
            y.append(c.y(i, g));
        }
        for (double tolerance : {0.0, 1e-3, 0.05, c.count / 10000.0, 1.0, 7.5, 1e9}) {
            SCOPED_TRACE(std::string(c.name) + ", tolerance " + std::to_string(tolerance));
            const QVector<int> expected = DouglasPeucker(x, y, tolerance);
            const std::vector<int> kept = DouglasPeuckerKept(x.constData(), y.constData(), int(x.size()), tolerance);
            EXPECT_EQ(QVector<int>(kept.begin(), kept.end()), expected);
        }
    }
}

} // namespace
