#include "platform/chart/DownSampling.h"

#include "platform/chart/TChartSeries.h"

#include <cmath>
#include <utility>

QVector<int> DouglasPeucker(const QVector<double> &x, const QVector<double> &y, double tolerance)
{
    const int n = std::min(x.size(), y.size());
    QVector<int> kept;
    if (n <= 2) {
        for (int i = 0; i < n; ++i)
            kept.append(i);
        return kept;
    }
    QVector<bool> keep(n, false);
    keep[0] = keep[n - 1] = true;
    // An explicit stack: long sensor series would nest too deep for recursion.
    QVector<std::pair<int, int>> stack{{0, n - 1}};
    while (!stack.isEmpty()) {
        const auto [a, b] = stack.takeLast();
        const double ax = x[a], ay = y[a], bx = x[b], by = y[b];
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        double worst = -1.0;
        int at = -1;
        if (len2 == 0.0) {
            // Both ends at one place: the distance from that point.
            for (int i = a + 1; i < b; ++i) {
                const double d = std::hypot(x[i] - ax, y[i] - ay);
                if (d > worst) {
                    worst = d;
                    at = i;
                }
            }
        } else {
            // The distance from the line through the ends, |dy*px - dx*py + bx*ay - by*ax| / |ab|, with
            // the stretch's own terms worked out once for all its points.
            const double bxay = bx * ay, byax = by * ax, length = std::sqrt(len2);
            for (int i = a + 1; i < b; ++i) {
                const double d = std::abs(dy * x[i] - dx * y[i] + bxay - byax) / length;
                if (d > worst) {
                    worst = d;
                    at = i;
                }
            }
        }
        if (at >= 0 && worst > tolerance) {
            keep[at] = true;
            stack.append({a, at});
            stack.append({at, b});
        }
    }
    for (int i = 0; i < n; ++i)
        if (keep[i])
            kept.append(i);
    return kept;
}

void TDownSamplingFunction::Apply(TChartSeries *series) const
{
    if (!series)
        return;
    const QVector<double> &x = series->XValues();
    const QVector<double> &y = series->YValues();
    const QVector<int> kept = DouglasPeucker(x, y, mTolerance);
    QVector<double> nx, ny;
    nx.reserve(kept.size());
    ny.reserve(kept.size());
    for (int i : kept) {
        nx.append(x[i]);
        ny.append(y[i]);
    }
    series->ReplaceData(std::move(nx), std::move(ny));
}
