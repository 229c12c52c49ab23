// FFT sizes by sample count, the median, the nearest-entry scan and the sample-interval estimate.
#include "charts/SpectrumMath.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qel;

TEST(SpectrumMath, SpectrumSizeBySampleCount)
{
    const std::pair<int, int> cases[] = {
        {0, 128},     {1, 128},     {128, 128},   {140, 128},   {150, 128},   {151, 256},
        {200, 256},   {256, 256},   {257, 512},   {512, 512},   {1024, 1024}, {1025, 2048},
        {2048, 2048}, {4096, 4096}, {4097, 8192}, {5000, 8192}, {8192, 8192}, {100000, 8192}};
    for (auto [count, size] : cases)
        EXPECT_EQ(GetSpectrumSize(count), size) << count;
}

TEST(SpectrumMath, MedianSortsInPlace)
{
    std::vector<double> odd{5, 1, 3};
    EXPECT_EQ(Median(odd), 3);
    EXPECT_EQ(odd, (std::vector<double>{1, 3, 5}));
    std::vector<double> even{0.004, 0.001, 0.003, 0.001};
    EXPECT_DOUBLE_EQ(Median(even), 0.002);
    std::vector<double> one{7};
    EXPECT_EQ(Median(one), 7);
}

TEST(SpectrumMath, NearestIndexTakesTheFirstStrictlyCloserEntry)
{
    const double table[] = {0.04, 0.02, 0.01, 0.005, 0.0025, 0.00125, 0.001, 0.000625, 0.0003125, 0.00015625};
    struct Case
    {
        double x;
        int high, expected;
    };
    const Case cases[] = {
        {0.0016, 9, 5},                                   // 0.00125 at 0.00035 beats 0.001 at 0.0006
        {0.002, 9, 4},                                    // 0.0025 at 0.0005 beats 0.00125 at 0.00075
        {0.005, 9, 3},                                    // an exact hit
        {1.0, 9, 0},    {0.00015, 9, 9}, {0.00015, 2, 2}, // only the entries up to the high index count
        {3e9, 9, -1},                                     // farther than 2147483647 from every entry
    };
    for (const Case &c : cases)
        EXPECT_EQ(NearestIndex(table, c.high, c.x), c.expected) << c.x << " up to " << c.high;
    // An exact tie keeps the earlier entry.
    const double exact[] = {4, 2, 1};
    EXPECT_EQ(NearestIndex(exact, 2, 3), 0);
    EXPECT_EQ(NearestIndex(exact, 2, 1.5), 1);
}

TEST(SpectrumMath, SampleIntervalFromTheMedianSpacing)
{
    struct Case
    {
        std::vector<double> times;
        double expected;
    };
    const Case cases[] = {
        {{0, 1.6, 3.2, 4.8, 6.4}, 0.00125},
        {{0, 1, 2, 5, 9}, 0.0025}, // spacings 0.001, 0.001, 0.003, 0.004: median 0.002
        {{10, 10.625, 11.25, 11.875}, 0.000625},
        {{0, 40, 80, 500}, 0.04},
        {{}, 0.04},
        {{12}, 0.04},
        {{0, 5e12}, 0.04}, // no entry within reach: the first entry
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(EstimateSampleInterval(c.times), c.expected) << c.times.size();
}
