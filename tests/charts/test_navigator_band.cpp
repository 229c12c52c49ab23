/*
 * Checks the arithmetic that moves and limits the navigator band, with times held as doubles
 * counted in days. The first tests cover the helpers: calendar months, rounding and whole seconds,
 * also for values no calendar can hold. The rest feed a band and the mission's range to each
 * operation (interval buttons, steps, sensor paging, dragging, resizing and the whole-range
 * toggle) and compare the band that comes back. Apart from the toggle, which remembers a span
 * between clicks, each case stands alone, so the order of the table rows doesn't matter.
 */
#include "charts/NavigatorBand.h"

#include <QDate>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qel;

namespace {

// A date-time from calendar parts.
double Dt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    // Whole days since 30 December 1899 plus the time of day as a fraction: noon on 1 January 1900
    // gives 2.5.
    return static_cast<double>(QDate(y, mo, d).toJulianDay() - QDate(1899, 12, 30).toJulianDay()) +
           (h * 3600.0 + mi * 60.0 + s) / 86400.0;
}

double Sec(double s)
{
    return s / 86400.0;
}

// One millisecond in days: the precision the band rules are checked to.
constexpr double kMs = 1.0 / 86400000.0;

// Seconds divided by 86400 are seldom exact in binary, so equality would be too strict. For dates
// in the 2020s neighbouring doubles lie less than a microsecond apart, so a millisecond is ample
// room for rounding and still catches an error of one second.
void ExpectBand(const BandSpan &actual, const BandSpan &expected)
{
    EXPECT_NEAR(actual.start, expected.start, kMs);
    EXPECT_NEAR(actual.end, expected.end, kMs);
}

} // namespace

// A month is a calendar step, not a number of days: the day number is kept unless the target month
// is too short, and then becomes its last day. So 31 May plus one month is 30 June, and 29
// February plus twelve months is 28 February.
TEST(NavigatorDateTime, CalendarMonthsKeepDayClampedAndTimeOfDay)
{
    struct Case
    {
        double from;
        int months;
        double expected;
    } cases[] = {
        {Dt(2024, 1, 31, 10, 30), 1, Dt(2024, 2, 29, 10, 30)}, // leap year
        {Dt(2023, 1, 31, 10, 30), 1, Dt(2023, 2, 28, 10, 30)}, // common year
        {Dt(2024, 3, 31, 23, 59, 59), -1, Dt(2024, 2, 29, 23, 59, 59)},
        {Dt(2023, 12, 15, 6), 1, Dt(2024, 1, 15, 6)}, // over the year end
        {Dt(2024, 1, 15, 6), -1, Dt(2023, 12, 15, 6)},
        {Dt(2024, 2, 29, 12), 12, Dt(2025, 2, 28, 12)}, // a year from 29 February
        {Dt(2024, 2, 29, 12), -12, Dt(2023, 2, 28, 12)},
        {Dt(2024, 5, 31), 1, Dt(2024, 6, 30)},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(AddMonths(c.from, c.months), c.expected, kMs) << c.from << " + " << c.months;
    }
}

TEST(NavigatorDateTime, RoundHalfToEven)
{
    // Ties go to the even neighbour: 1500 and 2500 both give 2, and 500 gives 0 where rounding
    // half up would give 1. Negative values mirror this, with -2500 giving -2.
    struct Case
    {
        long long n;
        long long expected;
    } cases[] = {{600, 1},      {1500, 2}, {2500, 2}, {3500, 4},   {3600, 4},
                 {864000, 864}, {499, 0},  {500, 0},  {-1500, -2}, {-2500, -2}};
    for (const Case &c : cases)
        EXPECT_EQ(DivRoundHalfEven(c.n, 1000), c.expected) << c.n;
}

TEST(NavigatorDateTime, WholeSecondsSurviveFloatingPointSpans)
{
    // A time of day that has no exact binary fraction, so that subtracting can land just below a
    // whole second. Plain truncation would then report one second too few.
    const double t0 = Dt(2024, 7, 1, 8, 13, 27);
    for (long long s : {1LL, 59LL, 1500LL, 2500LL, 3600LL, 864000LL})
        EXPECT_EQ(WholeSecondsBetween(t0, t0 + Sec(static_cast<double>(s))), s) << s;
    // Covers two rules at once: the order of the arguments doesn't matter, and a real fraction is
    // cut off, so 1.999 s counts as 1 and not 2.
    EXPECT_EQ(WholeSecondsBetween(t0 + Sec(1.999), t0), 1);
}

TEST(NavigatorBandArithmetic, DatesBeyondTheCalendarStillGiveDefinedResults)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // No calendar: an average month, moving the same way as the months do.
    EXPECT_GT(AddMonths(1e12, 1), 1e12);
    EXPECT_LT(AddMonths(-1e9, -12), -1e9);
    // Doubles of this size are so far apart that adding a month changes nothing, so the value
    // comes back as it was.
    EXPECT_EQ(AddMonths(1e300, 1), 1e300);
    // NaN never equals itself, so the result has to be tested with isnan and not by comparison.
    EXPECT_TRUE(std::isnan(AddMonths(nan, 1)));
    EXPECT_EQ(WholeSecondsBetween(0.0, nan), 0);
    // The span in seconds is far too large for a long long, and converting such a double is
    // undefined in C++, so the result has to stop at a fixed limit.
    EXPECT_EQ(WholeSecondsBetween(-1e300, 1e300), 9200000000000000LL);
    EXPECT_EQ(WholeSecondsBetween(0.0, 1.0), 86400);
}

// The new band starts where the old one did and takes the interval's length; the old end plays no
// part. If it would pass the range's end, it is laid back from there: a day from 1 March 20:00
// with the mission ending 2 March 02:00 becomes 1 March 02:00 to 2 March 02:00. If the range is
// shorter than the interval, the whole range results.
TEST(NavigatorIntervals, Table)
{
    const TimeRange mission{Dt(2023, 1, 1), Dt(2025, 12, 31)};
    struct Case
    {
        const char *what;
        BandSpan band;
        TimeRange range;
        NavInterval interval;
        // When false, the band must come back unchanged, even for All.
        bool hasPoints;
        BandSpan expected;
    };
    // clang-format off
    const Case cases[] = {
        {"minute in the middle", {Dt(2024, 3, 1, 12), Dt(2024, 3, 4)}, mission,
         NavInterval::Minute, true, {Dt(2024, 3, 1, 12), Dt(2024, 3, 1, 12, 1)}},
        {"hour", {Dt(2024, 3, 1, 12), Dt(2024, 3, 1, 12, 5)}, mission,
         NavInterval::Hour, true, {Dt(2024, 3, 1, 12), Dt(2024, 3, 1, 13)}},
        {"week", {Dt(2024, 3, 1, 12), Dt(2024, 3, 1, 13)}, mission,
         NavInterval::Week, true, {Dt(2024, 3, 1, 12), Dt(2024, 3, 8, 12)}},
        {"day on a 10 hour mission", {Dt(2024, 3, 1, 2), Dt(2024, 3, 1, 3)},
         {Dt(2024, 3, 1, 0), Dt(2024, 3, 1, 10)},
         NavInterval::Day, true, {Dt(2024, 3, 1, 0), Dt(2024, 3, 1, 10)}},
        {"day with exactly 24 h left", {Dt(2024, 3, 1, 2), Dt(2024, 3, 1, 3)},
         {Dt(2024, 2, 1), Dt(2024, 3, 1, 2) + 1.0},
         NavInterval::Day, true, {Dt(2024, 3, 1, 2), Dt(2024, 3, 2, 2)}},
        {"day near the end", {Dt(2024, 3, 1, 20), Dt(2024, 3, 1, 21)}, {Dt(2024, 2, 1), Dt(2024, 3, 2, 2)},
         NavInterval::Day, true, {Dt(2024, 3, 1, 2), Dt(2024, 3, 2, 2)}},
        {"month from 31 January", {Dt(2023, 1, 31, 9), Dt(2023, 2, 1)}, mission,
         NavInterval::Month, true, {Dt(2023, 1, 31, 9), Dt(2023, 2, 28, 9)}},
        {"month from 31 January of a leap year", {Dt(2024, 1, 31, 9), Dt(2024, 2, 1)}, mission,
         NavInterval::Month, true, {Dt(2024, 1, 31, 9), Dt(2024, 2, 29, 9)}},
        {"month near the end: back one month from Tmax", {Dt(2024, 3, 20), Dt(2024, 3, 21)},
         {Dt(2024, 1, 1), Dt(2024, 3, 31, 12)},
         NavInterval::Month, true, {Dt(2024, 2, 29, 12), Dt(2024, 3, 31, 12)}},
        {"month on a two-week mission", {Dt(2024, 3, 5), Dt(2024, 3, 6)}, {Dt(2024, 3, 1), Dt(2024, 3, 15)},
         NavInterval::Month, true, {Dt(2024, 3, 1), Dt(2024, 3, 15)}},
        {"year from 29 February", {Dt(2024, 2, 29, 6), Dt(2024, 3, 1)}, mission,
         NavInterval::Year, true, {Dt(2024, 2, 29, 6), Dt(2025, 2, 28, 6)}},
        {"year near the end", {Dt(2025, 6, 1), Dt(2025, 6, 2)}, mission,
         NavInterval::Year, true, {Dt(2024, 12, 31), Dt(2025, 12, 31)}},
        {"all", {Dt(2024, 6, 1), Dt(2024, 6, 2)}, mission,
         NavInterval::All, true, {mission.min, mission.max}},
        {"no event points: minute does nothing", {Dt(2024, 6, 1), Dt(2024, 6, 2)}, mission,
         NavInterval::Minute, false, {Dt(2024, 6, 1), Dt(2024, 6, 2)}},
        {"no event points: all does nothing", {Dt(2024, 6, 1), Dt(2024, 6, 2)}, mission,
         NavInterval::All, false, {Dt(2024, 6, 1), Dt(2024, 6, 2)}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectBand(ApplyNavInterval(c.band, c.range, c.interval, c.hasPoints), c.expected);
    }
}

// A step moves the band by its own width and, at the end of the range, shifts it back rather than
// cutting it. From 16.5 to 18.5, a step forward would reach 20.5, so the band lands on 18 to 20
// and stays 2 wide.
TEST(NavigatorSteps, ForwardAndBackwardKeepTheWidthInsideTheRange)
{
    const TimeRange range{10.0, 20.0};
    struct Case
    {
        const char *what;
        bool forward;
        BandSpan band;
        BandSpan expected;
    } cases[] = {
        {"forward with room", true, {12.0, 14.0}, {14.0, 16.0}},
        {"forward exactly one width left", true, {16.0, 18.0}, {18.0, 20.0}},
        {"forward less than a width left", true, {16.5, 18.5}, {18.0, 20.0}},
        {"forward at the end", true, {18.0, 20.0}, {18.0, 20.0}},
        {"backward with room", false, {16.0, 18.0}, {14.0, 16.0}},
        {"backward less than a width left", false, {11.0, 13.0}, {10.0, 12.0}},
        {"backward at the start", false, {10.0, 12.0}, {10.0, 12.0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ExpectBand(c.forward ? StepBandForward(c.band, range) : StepBandBackward(c.band, range), c.expected);
    }
}

// If the band and the axis have the same limits, the band steps and the returned axis is
// unchanged. Otherwise the axis pages by its own width, 13 to 14 becoming 14 to 15, and the band
// stays. The directions differ: backward does nothing while busy or outside the overview, but
// forward still pages with both against it.
TEST(NavigatorSteps, SensorsJumpStepsTheBandOnlyWhenItEqualsTheAxis)
{
    const TimeRange nav{10.0, 20.0};
    using Kind = SensorsJumpResult::Kind;
    struct Case
    {
        const char *what;
        PageDirection dir;
        BandSpan band;
        TimeRange axis;
        bool busy;
        bool overview;
        Kind kind;
        BandSpan band2;
        TimeRange axis2;
    };
    const auto F = PageDirection::Forward;
    const auto B = PageDirection::Backward;
    const auto Step = Kind::BandStepped, Page = Kind::AxisPaged, None = Kind::Nothing;
    // clang-format off
    const Case cases[] = {
        {"forward, band equals axis: step",  F, {12, 14}, {12, 14}, false, true,  Step, {14, 16}, {12, 14}},
        {"backward, band equals axis: step", B, {12, 14}, {12, 14}, false, true,  Step, {10, 12}, {12, 14}},
        {"forward, axis paged on its own",   F, {12, 14}, {13, 14}, false, true,  Page, {12, 14}, {14, 15}},
        {"backward, axis paged on its own",  B, {12, 14}, {13, 14}, false, true,  Page, {12, 14}, {12, 13}},
        {"backward while busy",              B, {12, 14}, {13, 14}, true,  true,  None, {12, 14}, {13, 14}},
        {"backward outside the overview",    B, {12, 14}, {12, 14}, false, false, None, {12, 14}, {12, 14}},
        {"forward while busy still pages",   F, {12, 14}, {13, 14}, true,  false, Page, {12, 14}, {14, 15}},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SensorsJumpResult r = JumpSensors(c.dir, c.band, c.axis, nav, c.busy, c.overview);
        EXPECT_EQ(r.kind, c.kind);
        // Compared exactly, unlike the bands made from dates: these limits are small whole
        // numbers, which doubles hold without error.
        EXPECT_EQ(r.band, c.band2);
        EXPECT_EQ(r.axis, c.axis2);
    }
}

// The two ends behave differently. A band dragged past the left end is put at the start and
// shortened, while one that sticks out on the right keeps its start and has its end cut: 3000 to
// 4200 s in a one-hour mission becomes 3000 to 3600.
TEST(NavigatorDrag, ClampsAtTheEnds)
{
    const double t0 = Dt(2024, 5, 1, 8);
    struct Case
    {
        const char *what;
        double spanSeconds; // mission length; a = Tmin, b = Tmax
        // How far the band lies past the left end doesn't enter the result. For the 10-day
        // mission, 3000 s too far left still gives 0 to 7200 - 864 = 6336 s. A 60 s band would end
        // at -804 s, so it gets 60 s from its start instead.
        double startOffset; // band start relative to Tmin, seconds
        double widthSeconds;
        double expectedStart; // relative to Tmin, seconds
        double expectedEnd;
    } cases[] = {
        // Past the left end: put at Tmin, shortened by max(1 s, round(span / 1000)).
        {"10-day mission", 864000, -3000, 7200, 0, 7200 - 864},
        {"one-hour mission", 3600, -30, 600, 0, 596},
        {"10-minute mission", 600, -30, 120, 0, 119},
        {"1500 s mission", 1500, -30, 120, 0, 118},
        {"2500 s mission, half to even", 2500, -30, 120, 0, 118},
        {"3500 s mission, half to even", 3500, -30, 120, 0, 116},
        // Shortened below nothing: the end lies left of the axis and goes 60 s past its start.
        {"narrow band far left", 864000, -7200, 60, 0, 60},
        // Wholly right of the axis end: 60 s wide at the right end.
        {"wholly right", 3600, 4000, 300, 3540, 3600},
        {"end past the right end", 3600, 3000, 1200, 3000, 3600},
        {"inside: untouched", 3600, 600, 1200, 600, 1800},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TimeRange range{t0, t0 + Sec(c.spanSeconds)};
        const BandSpan band{t0 + Sec(c.startOffset), t0 + Sec(c.startOffset + c.widthSeconds)};
        // The second and third arguments are the axis ends and the last is the mission's range.
        // They are the same here, as with an axis that shows the whole mission.
        const BandSpan r = ClampDraggedBand(band, range.min, range.max, range);
        ExpectBand(r, {t0 + Sec(c.expectedStart), t0 + Sec(c.expectedEnd)});
    }
}

// Only crossed or touching edges are corrected, so a band of 30 s that was resized normally stays
// 30 s. A crossed band becomes 60 s long from its start and is then moved inside the range: a
// start at 3570 s would end at 3630, so it turns into 3540 to 3600.
TEST(NavigatorResize, CrossedEdgesMakeA60SecondBandInsideTheRange)
{
    const double t0 = Dt(2024, 5, 1, 8);
    const TimeRange range{t0, t0 + Sec(3600)};
    struct Case
    {
        const char *what;
        double start, end; // seconds after Tmin
        double expectedStart, expectedEnd;
    } cases[] = {
        {"not crossed, narrower than 60 s: kept", 100, 130, 100, 130},
        {"crossed in the middle", 1000, 900, 1000, 1060},
        {"edges on each other", 1000, 1000, 1000, 1060},
        {"crossed less than 60 s before Tmax", 3570, 3500, 3540, 3600},
        {"crossed past Tmax", 3650, 3500, 3540, 3600},
        {"crossed before Tmin", -30, -100, 0, 60},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const BandSpan r = ClampResizingBand({t0 + Sec(c.start), t0 + Sec(c.end)}, range);
        ExpectBand(r, {t0 + Sec(c.expectedStart), t0 + Sec(c.expectedEnd)});
    }
}

// Click takes the current band and returns the one to show. The first click saves the band and
// returns the range; the second returns the saved band, whatever is passed in.
TEST(NavigatorWholeRange, ToggleWidensReturnsAndForgetsOnUserMove)
{
    const TimeRange range{10.0, 20.0};
    NavigatorWholeRangeToggle toggle;
    EXPECT_FALSE(toggle.IsWholeRange());

    EXPECT_EQ(toggle.Click({12, 13}, range), (BandSpan{10, 20}));
    EXPECT_TRUE(toggle.IsWholeRange());
    EXPECT_EQ(toggle.Click({10, 20}, range), (BandSpan{12, 13}));
    EXPECT_FALSE(toggle.IsWholeRange());

    // Widen, then the user drags: the next click widens again and overwrites the saved span.
    EXPECT_EQ(toggle.Click({12, 13}, range), (BandSpan{10, 20}));
    // Stands for the user moving the band. Without it the next click would count as the second of
    // a pair and return {12, 13}, losing the newly dragged span.
    toggle.Clear();
    EXPECT_EQ(toggle.Click({15, 16}, range), (BandSpan{10, 20}));
    EXPECT_EQ(toggle.Saved(), (BandSpan{15, 16}));
    // The pair is complete again after the Clear: this click returns the span saved last, not the
    // one from before the drag.
    EXPECT_EQ(toggle.Click({10, 20}, range), (BandSpan{15, 16}));
}
