// The reduction of a long sensor series for the navigator, which shows the whole mission at once.
#pragma once

#include <vector>

// The indexes, ascending, of the points of the polyline (X[i], Y[i]), i < Count, that the Douglas–Peucker
// simplification keeps at Tolerance: the first and last points, and recursively the point of a stretch
// farthest from the line between the stretch's kept ends (perpendicular distance; from the end point
// when both ends coincide) while that distance exceeds Tolerance; the first of equally far points.
// Each stretch's line is set up once for all its points; the distances are those of
// DouglasPeucker (platform/chart/DownSampling.h) to the last bit, so the result is the same.
std::vector<int> DouglasPeuckerKept(const double *X, const double *Y, int Count, double Tolerance);
