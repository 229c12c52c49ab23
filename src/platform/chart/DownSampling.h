// Down-sampling of a series' points: Douglas–Peucker line simplification on (x, y) values.
#pragma once

#include <QVector>

class TChartSeries;

// Indexes of the points kept when the polyline (x[i], y[i]) is simplified so that no dropped
// point lies farther than tolerance from the line between the kept points around it
// (perpendicular distance in the units of the values). The first and last points always stay.
QVector<int> DouglasPeucker(const QVector<double> &x, const QVector<double> &y, double tolerance);

// The chart's down-sampling function: applied to a series it replaces the series' points by
// the reduced ones once; the series keeps them after the function is gone.
class TDownSamplingFunction
{
  public:
    enum class Method { Douglas };

    double Tolerance() const { return mTolerance; }
    void SetTolerance(double t) { mTolerance = t; }
    Method DownSampleMethod() const { return mMethod; }
    void SetMethod(Method m) { mMethod = m; }
    void Apply(TChartSeries *series) const;

  private:
    double mTolerance = 1.0;
    Method mMethod = Method::Douglas;
};
