// Sizes and sample intervals of the selected event's spectrum: the FFT size for a sample count, the
// median of the sample spacings and the nearest of the logger's sample intervals.
#pragma once

#include <span>
#include <vector>

namespace qel {

// The logger's sample intervals in seconds, longest first (25 Hz to 6400 Hz).
inline constexpr double kSampleIntervals[10] = {0.04,    0.02,  0.01,     0.005,     0.0025,
                                                0.00125, 0.001, 0.000625, 0.0003125, 0.00015625};

// The FFT size for an event of `count` samples: 128 up to 150 samples (so 129 to 150 samples are
// cut to 128), then the next power of two up to 8192, and 8192 for anything larger.
int GetSpectrumSize(int count);

// Sorts the values ascending, in place; the middle value, or the mean of the two middle values of an
// even count. 0 for no values.
double Median(std::span<double> values);

// The first index of values[0 .. highIndex] whose distance to x is strictly smaller than that of
// every earlier entry, returning at once on an exact hit; -1 when no entry lies closer than
// 2147483647.
int NearestIndex(std::span<const double> values, int highIndex, double x);

// The sample interval of an event from its sample times in ms: the table interval nearest the median
// spacing (the longer one on a tie). The first table entry when there are fewer than two samples or
// when the median lies beyond every entry's reach.
double EstimateSampleInterval(std::span<const double> sampleTimesMs);

} // namespace qel
