// The Douglas–Peucker down-sampling that reduces the navigator's long sensor series keeps exactly the
// points of the plain form that measures every point's distance on its own.
#include "platform/chart/DownSampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// Distance of (px, py) from the line through a and b; from a when a = b.
double PlainDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0)
        return std::hypot(px - ax, py - ay);
    return std::abs(dy * px - dx * py + bx * ay - by * ax) / std::sqrt(len2);
}

QVector<int> PlainDouglasPeucker(const QVector<double> &x, const QVector<double> &y, double tolerance)
{
    const int n = int(x.size());
    QVector<bool> keep(n, n <= 2);
    if (n > 2)
        keep[0] = keep[n - 1] = true;
    // Stretches still to split; the kept points do not depend on the order they are taken in.
    std::vector<std::pair<int, int>> open;
    if (n > 2)
        open.emplace_back(0, n - 1);
    while (!open.empty()) {
        const auto [a, b] = open.back();
        open.pop_back();
        double worst = -1.0;
        int at = -1;
        for (int i = a + 1; i < b; ++i) {
            const double d = PlainDistance(x[i], y[i], x[a], y[a], x[b], y[b]);
            if (d > worst) { // ties go to the first point
                worst = d;
                at = i;
            }
        }
        if (at >= 0 && worst > tolerance) {
            keep[at] = true;
            open.emplace_back(a, at);
            open.emplace_back(at, b);
        }
    }
    QVector<int> kept;
    for (int i = 0; i < n; ++i)
        if (keep[i])
            kept.append(i);
    return kept;
}

struct SeriesCase
{
    const char *name;
    int count;
    std::function<double(int, std::mt19937 &)> x, y;
};

TEST(SeriesReduction, DouglasPeuckerKeepsThePointsOfThePlainForm)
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
            EXPECT_EQ(DouglasPeucker(x, y, tolerance), PlainDouglasPeucker(x, y, tolerance));
        }
    }
}

} // namespace
