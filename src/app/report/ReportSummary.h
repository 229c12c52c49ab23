#pragma once
// The figures of one sensor's report summary: how many samples take part, how many lie outside the
// alarm limits, how long the series stays outside them, and its highest and lowest value with their
// times. Pure computation over a series' x (date-time) and y values.
#include <QString>
#include <QVector>
#include <optional>

struct TSummaryLimits
{
    double Lower = 0;
    double Upper = 0;
    // Light counts a sample outside only beyond a limit; the other sensors also on it.
    bool StrictOutside = false;
};

struct TSummaryFigures
{
    int Total = 0;
    int Outside = 0;
    qint64 OutsideMs = 0; // summed excursion time, whole milliseconds
    bool HasSamples = false;
    double Low = 0, LowTime = 0;
    double High = 0, HighTime = 0;
};

// Samples in series order; with a span only those with Begin <= x <= End take part.
TSummaryFigures ComputeSummaryFigures(const QVector<double> &X, const QVector<double> &Y,
                                      const TSummaryLimits &Limits,
                                      std::optional<std::pair<double, double>> Span = std::nullopt);

// "2 Days, 03:04:05", "1 Day, 00:00:10", "00:12:00".
QString FormatTimeSpent(qint64 Ms);
