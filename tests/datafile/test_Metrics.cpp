// Time over threshold, integral over threshold, sensor value at a time and the dew point.
#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Puts one event into gEventList whose samples have the given totals (all on the X axis) at the times.
void SetEvent(const std::vector<double> &times, const std::vector<float> &totals, double offset = 500)
{
    // Clearing first makes the new event index 0, which the tests pass to the calculations. The
    // offset moves the samples away from zero, so a result that used absolute times instead of
    // differences would be wrong.
    gEventList.Clear();
    gEventList.NewEvent();
    for (size_t i = 0; i < totals.size(); ++i)
        gEventList.AddValues(times[i] + offset, totals[i], 0, 0);
}

// The functions under test read the global mission record, event list and sensor list, so these
// are reset before each test and again afterwards to keep values from leaking into other suites.
class MetricsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gMissionData = TMissionData();
        gEventList.Clear();
        gSensorList.Clear();
        gEventList.StartTime = 0;
    }
    void TearDown() override { SetUp(); }
};

TEST_F(MetricsTest, TimeOverThreshold)
{
    // A run opens at a total at or above the on level and lasts until the first sample below the
    // off level, or the last sample. With levels 3 and 2, the totals 3, 2, 1.9 open at 0, hold at
    // 1 and close at 2, giving 2. Without a valid record level 6 applies, and the zeros in the
    // table are ignored.
    struct Case
    {
        const char *name;
        bool validRecord;
        float on, off;
        std::vector<double> times;
        std::vector<float> totals;
        double total, maxRun;
    } cases[] = {
        {"run closed, run opened on last", false, 0, 0, {0, 1, 2, 3, 4}, {5, 7, 8, 5, 7}, 2, 2},
        {"closed by the last sample", false, 0, 0, {0, 1, 2}, {7, 7, 7}, 2, 2},
        {"equal to on opens, equal to off keeps", true, 3, 2, {0, 1, 2, 3}, {3, 2, 1.9f, 1}, 2, 2},
        {"two runs", true, 3, 3, {0, 10, 20, 30, 40, 50}, {4, 4, 1, 5, 1, 1}, 30, 20},
        {"never over", false, 0, 0, {0, 1}, {1, 2}, 0, 0},
        {"single sample", false, 0, 0, {0}, {9}, 0, 0},
    };
    for (const Case &c : cases) {
        gMissionData.bValid = c.validRecord;
        gMissionData.adxl_level_on = c.on;
        gMissionData.adxl_level_off = c.off;
        SetEvent(c.times, c.totals);
        // Starts at a value no run can have, so the zero cases also prove that the output is
        // written.
        double maxRun = -1;
        EXPECT_DOUBLE_EQ(CalcEventToT(0, maxRun), c.total) << c.name;
        EXPECT_DOUBLE_EQ(maxRun, c.maxRun) << c.name;
    }
}

TEST_F(MetricsTest, IntegralOverThreshold)
{
    // Sums trapezoids of the excess over the level between neighbouring samples that are both
    // above it. In the first case, at level 1, the totals 2 and 3 give (1 + 2) / 2 = 1.5; the 1
    // ends the run, and the last two samples add 1, so the total is 2.5 and the longest run 1.5.
    struct Case
    {
        const char *name;
        bool validRecord;
        float on;
        std::vector<double> times;
        std::vector<float> totals;
        double total, maxRun;
    } cases[] = {
        {"closed run then open run", false, 0, {0, 1, 2, 3, 4}, {2, 3, 1, 2, 2}, 2.5, 1.5},
        {"open to the end", false, 0, {0, 1, 2}, {2, 3, 3}, 3.5, 3.5},
        {"level from the record", true, 2, {0, 2, 4}, {4, 4, 2}, 4, 4},
        {"at the level is not above", false, 0, {0, 1}, {1, 5}, 0, 0},
        {"fewer than two samples", false, 0, {0}, {9}, 0, 0},
    };
    for (const Case &c : cases) {
        gMissionData.bValid = c.validRecord;
        gMissionData.adxl_level_on = c.on;
        SetEvent(c.times, c.totals);
        double maxRun = -1;
        EXPECT_DOUBLE_EQ(CalcEventIoT(0, maxRun), c.total) << c.name;
        EXPECT_DOUBLE_EQ(maxRun, c.maxRun) << c.name;
    }
}

TEST_F(MetricsTest, TotalAccelerationUsesAllThreeAxes)
{
    // SetEvent can't be used here because it fills the X axis alone; SetUp has already emptied the
    // list, so this event is index 0.
    gEventList.NewEvent();
    gEventList.AddValues(0, 3, 4, 0); // total 5
    gEventList.AddValues(1, 0, 3, 4);
    gEventList.AddValues(2, 0, 0, 0);
    double maxRun = 0;
    EXPECT_DOUBLE_EQ(CalcEventIoT(0, maxRun), 4.0); // level 1: (4 + 4) / 2
    EXPECT_DOUBLE_EQ(CalcEventToT(0, maxRun), 0.0); // level 6: never reached
}

TEST_F(MetricsTest, SensorValueAtTimeTakesTheNearestSampleAndTheLaterOnATie)
{
    auto s = std::make_unique<TSensor>();
    s->AddValues(0, 10);
    // Sample times are in milliseconds and lookups in days: 86400000 is exactly one day, which
    // makes 0.5 the tie between the two samples.
    s->AddValues(86400000, 20);
    gSensorList.Add(std::move(s));
    struct Case
    {
        // Times before the first or after the last sample, such as -1 and 2, take the value at
        // that end.
        double at;
        float value;
    } cases[] = {{0.5, 20}, {0.4, 10}, {0.6, 20}, {-1, 10}, {2, 20}, {0, 10}, {1, 20}};
    for (const Case &c : cases)
        EXPECT_EQ(GetSensorValueAtTime(0, c.at), c.value) << c.at;

    gEventList.StartTime = 100; // sample date-times count from the event list's start
    EXPECT_EQ(GetSensorValueAtTime(0, 100.9), 20);
    EXPECT_EQ(GetSensorValueAtTime(0, 99), 10);
}

TEST(DewPoint, MagnusFormula)
{
    EXPECT_NEAR(std::round(CalcDewPoint(20, 50) * 100) / 100, 9.25, 1e-6);
    // The tolerance is needed because the rounded constants of the two halves of the formula do
    // not cancel exactly.
    EXPECT_NEAR(CalcDewPoint(25, 100), 25.0, 0.05); // saturated air: dew point is the temperature
    EXPECT_LT(CalcDewPoint(0, 30), -15);
}

// The Magnus formula in extended precision, rounded to single precision: what the dew point must give
// bit for bit, over sensor readings of 0.01 degree and 0.1 %RH steps and the edges (no humidity,
// below freezing, hot and saturated).
TEST(DewPoint, SameSinglesAsTheExtendedPrecisionFormula)
{
    auto reference = [](float temperature, float humidity) {
        const long double t = temperature;
        // Saturation vapour pressure first, then the logarithm of the actual pressure, which is
        // solved for the temperature in the return line.
        const long double es = 6.11L * std::pow(10.0L, 7.5L * t / (237.7L + t));
        const long double lne = std::log(humidity * es / 100.0L);
        return float((237.7L * lne - 430.22L) / (19.08L - lne));
    };
    int compared = 0;
    // Hundredths of a degree from -40, in steps of 0.07; the inner loop counts tenths of a percent
    // in steps of 0.3.
    for (int ti = -4000; ti <= 8500; ti += 7) {
        const float t = float(ti) / 100.0f;
        for (int hi = 0; hi <= 1000; hi += 3) {
            const float h = float(hi) / 10.0f;
            const float expected = reference(t, h), got = CalcDewPoint(t, h);
            // Zero humidity gives a logarithm of minus infinity and then infinity over infinity,
            // which is NaN. NaN equals nothing, so it needs its own check.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got)) << t << " " << h;
            else
                ASSERT_EQ(got, expected) << t << " " << h;
            ++compared;
        }
    }
    // 1786 temperatures times 334 humidities are 596524 pairs; the bound catches a loop that has
    // been narrowed by accident.
    EXPECT_GT(compared, 500000);
}

} // namespace
