/*
 * Picks an FFT size for a sample count and derives an event's sample interval from its time
 * stamps. The interval comes from the differences between neighbouring stamps, reduced to their
 * median and snapped to the nearest table entry, so a few gaps hardly affect it.
 */
#include "charts/SpectrumMath.h"

#include <algorithm>
#include <cmath>

namespace qel {

int GetSpectrumSize(int count)
{
    if (count <= 150)
        return 128;
    for (int size = 256; size < 8192; size *= 2)
        if (count <= size)
            return size;
    return 8192;
}

double Median(std::span<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int NearestIndex(std::span<const double> values, int highIndex, double x)
{
    double best = 2147483647.0;
    int found = -1;
    const int last = std::min(highIndex, int(values.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const double distance = std::abs(x - values[size_t(i)]);
        if (distance == 0)
            return i;
        if (distance < best) {
            best = distance;
            found = i;
        }
    }
    return found;
}

double EstimateSampleInterval(std::span<const double> sampleTimesMs)
{
    if (sampleTimesMs.size() < 2)
        return kSampleIntervals[0];
    std::vector<double> spacings;
    spacings.reserve(sampleTimesMs.size() - 1);
    // The stamps are in ms and the table in seconds. Stamps 0, 10, 20, 50 give spacings 0.01,
    // 0.01, 0.03; their median 0.01 hits table index 2 exactly.
    for (size_t i = 1; i < sampleTimesMs.size(); ++i)
        spacings.push_back((sampleTimesMs[i] - sampleTimesMs[i - 1]) / 1000);
    const int index = NearestIndex(kSampleIntervals, 9, Median(spacings));
    return index >= 0 ? kSampleIntervals[index] : kSampleIntervals[0];
}

} // namespace qel
