/*
 * Computes new bands and axes from old ones on day-number doubles, where one second is 1/86400.
 * The functions return their results and change no argument; only the toggle keeps state between
 * calls. Interval actions build on AddInterval, which uses AddSeconds for fixed lengths and
 * AddMonths for calendar ones. JumpSensors chooses between stepping the band and paging the axis.
 */
#include "charts/NavigatorBand.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace qel {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinimumBandSeconds = 60.0;
// Day numbers within this distance of 1899-12-30 have a calendar date (about 270 000 years).
constexpr double kCalendarDays = 1e8;
// Julian day of the date-time epoch 1899-12-30.
const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();

} // namespace

double AddSeconds(double dateTime, double seconds)
{
    return dateTime + seconds / kSecondsPerDay;
}

double AddMonths(double dateTime, int months)
{
    // Beyond the calendar (and for NaN) there are no months to count: an average month's length.
    if (!(std::fabs(dateTime) < kCalendarDays))
        return dateTime + months * (365.2425 / 12.0);
    // floor, not truncation, keeps the time of day from going negative before the epoch: -1.25
    // splits into day -2 and 0.75.
    const double day = std::floor(dateTime);
    const double timeOfDay = dateTime - day;
    const QDate date = QDate::fromJulianDay(kEpochJulianDay + static_cast<qint64>(day));
    // QDate::addMonths keeps the day of the month, clamped to the target month's last day.
    const QDate moved = date.addMonths(months);
    return static_cast<double>(moved.toJulianDay() - kEpochJulianDay) + timeOfDay;
}

long long WholeSecondsBetween(double a, double b)
{
    // Rounding to milliseconds first absorbs floating-point error, so a second stored as 0.9999999
    // s still counts as 1, while 1.999 s is cut to 1.
    const double ms = std::round(std::fabs(b - a) * kSecondsPerDay * 1000.0);
    // Must come before the cast, since converting NaN to an integer is undefined.
    if (std::isnan(ms))
        return 0;
    if (ms >= 9.2e18) // beyond what a count of milliseconds holds: the largest count of seconds
        return static_cast<long long>(9.2e18) / 1000;
    return static_cast<long long>(ms) / 1000;
}

long long DivRoundHalfEven(long long n, long long d)
{
    // Working on the magnitude makes both signs round alike: 5 / 2 gives 2, 7 / 2 gives 4 and -7 /
    // 2 gives -4.
    const bool negative = n < 0;
    const long long m = negative ? -n : n;
    long long q = m / d;
    const long long twiceRest = 2 * (m % d);
    if (twiceRest > d || (twiceRest == d && q % 2 != 0))
        ++q;
    return negative ? -q : q;
}

double AddInterval(double dateTime, NavInterval interval, int count)
{
    switch (interval) {
    case NavInterval::Minute:
        return AddSeconds(dateTime, 60.0 * count);
    case NavInterval::Hour:
        return AddSeconds(dateTime, 3600.0 * count);
    case NavInterval::Day:
        return AddSeconds(dateTime, 24.0 * 3600.0 * count);
    case NavInterval::Week:
        return AddSeconds(dateTime, 168.0 * 3600.0 * count);
    case NavInterval::Month:
        return AddMonths(dateTime, count);
    case NavInterval::Year:
        // Twelve calendar months, so 29 February lands on 28 February in a common year.
        return AddMonths(dateTime, 12 * count);
    case NavInterval::All:
        break;
    }
    return dateTime;
}

BandSpan ApplyNavInterval(const BandSpan &band, const TimeRange &range, NavInterval interval,
                          bool eventsChartHasPoints)
{
    if (!eventsChartHasPoints)
        return band;
    if (interval == NavInterval::All)
        return {range.min, range.max};

    BandSpan result = band;
    const double end = AddInterval(band.start, interval, 1);
    // If one interval from the start ends before range.max, only the end moves. Otherwise the band
    // is laid back from range.max: with range 0 .. 10 and start 8, a week would end at 15, so the
    // band becomes 3 .. 10.
    if (range.max > end) {
        result.end = end;
    } else {
        result.start = std::max(range.min, AddInterval(range.max, interval, -1));
        result.end = range.max;
    }
    return result;
}

BandSpan StepBandForward(const BandSpan &band, const TimeRange &range)
{
    const double w = band.end - band.start;
    BandSpan result;
    // With range.max 10, the band 2 .. 5 steps to 5 .. 8; the next step would reach 11, so it
    // stops at 7 .. 10 with its width kept.
    if (range.max > band.end + w) {
        result.end = band.end + w;
        result.start = band.start + w;
    } else {
        result.end = range.max;
        result.start = result.end - w;
    }
    return result;
}

BandSpan StepBandBackward(const BandSpan &band, const TimeRange &range)
{
    const double w = band.end - band.start;
    BandSpan result;
    // The end is derived from the limited start, so a step cut short at range.min still keeps the
    // width.
    result.start = std::max(range.min, band.start - w);
    result.end = result.start + w;
    return result;
}

TimeRange PageAxis(const TimeRange &axis, PageDirection direction)
{
    // The new page shares an edge with the old one: 2 .. 5 pages to 5 .. 8 or to -1 .. 2.
    const double width = axis.max - axis.min;
    if (direction == PageDirection::Forward)
        return {axis.max, axis.max + width};
    return {axis.min - width, axis.min};
}

SensorsJumpResult JumpSensors(PageDirection direction, const BandSpan &band, const TimeRange &sensorsAxis,
                              const TimeRange &navigatorRange, bool busy, bool overviewViewActive)
{
    SensorsJumpResult result;
    // Band and axis start as passed in, so whichever one the jump does not move comes back
    // unchanged.
    result.band = band;
    result.axis = sensorsAxis;
    // Only the backward jump is guarded against a loading file and a hidden sensors chart.
    if (direction == PageDirection::Backward && (busy || !overviewViewActive))
        return result;

    // An exact comparison: the slightest difference between band and axis pages the axis instead
    // of stepping the band.
    if (band.start == sensorsAxis.min && band.end == sensorsAxis.max) {
        result.kind = SensorsJumpResult::Kind::BandStepped;
        result.band = direction == PageDirection::Forward ? StepBandForward(band, navigatorRange)
                                                          : StepBandBackward(band, navigatorRange);
    } else {
        result.kind = SensorsJumpResult::Kind::AxisPaged;
        result.axis = PageAxis(sensorsAxis, direction);
    }
    return result;
}

BandSpan ClampDraggedBand(const BandSpan &band, double a, double b, const TimeRange &range)
{
    BandSpan result = band;
    const double w = band.end - band.start;
    if (a > result.start) {
        // Put at the left end, shortened by a thousandth of the span in seconds (at least 1 s).
        long long g = -DivRoundHalfEven(WholeSecondsBetween(range.min, range.max), 1000);
        // Spans up to 500 s round to 0 thousandths (500 / 1000 is a tie going to even), hence the
        // 1 s minimum. A span of 10 days gives -864.
        if (g >= 0)
            g = -1;
        result.start = range.min;
        result.end = AddSeconds(result.start + w, static_cast<double>(g));
    }
    // The shortening above can push a narrow band's end before a: a 60 s band less 864 s, for
    // example. The end is then set 60 s after a.
    if (a > result.end)
        result.end = AddSeconds(a, kMinimumBandSeconds);
    if (b < result.start)
        result.start = AddSeconds(b, -kMinimumBandSeconds);
    // Comes last, so b also limits an end set by the steps above. A band wholly past b becomes the
    // 60 s before b.
    if (b < result.end)
        result.end = b;
    return result;
}

BandSpan ClampResizingBand(const BandSpan &band, const TimeRange &range)
{
    if (band.end > band.start)
        return band;
    BandSpan result = band;
    result.end = AddSeconds(result.start, kMinimumBandSeconds);
    // A start 30 s before range.max would end 30 s past it, so the band becomes the last 60 s of
    // the range.
    if (result.end > range.max || result.start > range.max) {
        result.end = range.max;
        result.start = AddSeconds(result.end, -kMinimumBandSeconds);
    }
    // Checked after the upper limit, so range.min decides when both corrections apply.
    if (result.end < range.min || result.start < range.min) {
        result.start = range.min;
        result.end = AddSeconds(result.start, kMinimumBandSeconds);
    }
    return result;
}

BandSpan NavigatorWholeRangeToggle::Click(const BandSpan &band, const TimeRange &range)
{
    if (!m_wholeRange) {
        // Saved only when widening, so the second click returns this band whatever band it is
        // given. After Clear, the next click widens again and overwrites it.
        m_saved = band;
        m_wholeRange = true;
        return {range.min, range.max};
    }
    m_wholeRange = false;
    return m_saved;
}

} // namespace qel
