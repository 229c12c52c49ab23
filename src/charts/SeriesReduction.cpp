/*
 * Thins a polyline by splitting stretches at their farthest point until no stretch strays beyond
 * the tolerance. One flag per point records what is kept, and a stack holds the stretches still to
 * be examined. The final pass over the flags yields ascending indexes, whatever order the
 * stretches were handled in.
 */
#include "charts/SeriesReduction.h"

#include <cmath>
#include <utility>

std::vector<int> DouglasPeuckerKept(const double *X, const double *Y, int Count, double Tolerance)
{
    std::vector<int> kept;
    // With no more than two points there is nothing to drop, and returning here also guarantees
    // that keep is not empty when its front and back are set.
    if (Count <= 2) {
        for (int i = 0; i < Count; ++i)
            kept.push_back(i);
        return kept;
    }
    std::vector<unsigned char> keep(size_t(Count), 0);
    keep.front() = keep.back() = 1;
    // An explicit stack: long sensor series would nest too deep for recursion.
    std::vector<std::pair<int, int>> stack{{0, Count - 1}};
    while (!stack.empty()) {
        const auto [a, b] = stack.back();
        stack.pop_back();
        const double ax = X[a], ay = Y[a], bx = X[b], by = Y[b];
        const double dx = bx - ax, dy = by - ay;
        const double len2 = dx * dx + dy * dy;
        // Starting below zero lets even a point at distance 0 be picked, so at remains -1 when the
        // stretch has no inner points.
        double worst = -1.0;
        int at = -1;
        if (len2 == 0.0) {
            for (int i = a + 1; i < b; ++i) {
                const double d = std::hypot(X[i] - ax, Y[i] - ay);
                if (d > worst) {
                    worst = d;
                    at = i;
                }
            }
        } else {
            // The terms in the order of the per-point formula |dy*px - dx*py + bx*ay - by*ax| / |ab|.
            const double bxay = bx * ay, byax = by * ax, length = std::sqrt(len2);
            for (int i = a + 1; i < b; ++i) {
                const double d = std::abs(dy * X[i] - dx * Y[i] + bxay - byax) / length;
                if (d > worst) {
                    worst = d;
                    at = i;
                }
            }
        }
        if (at >= 0 && worst > Tolerance) {
            keep[size_t(at)] = 1;
            // The split point ends one half and starts the other. Since a < at < b, both halves
            // are shorter than the stretch, so the loop comes to an end.
            stack.emplace_back(a, at);
            stack.emplace_back(at, b);
        }
    }
    for (int i = 0; i < Count; ++i)
        if (keep[size_t(i)])
            kept.push_back(i);
    return kept;
}
