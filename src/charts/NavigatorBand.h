// Band arithmetic of the navigator: where the band goes for the interval actions, the steps, the
// jumps, a drag or a resize, and the whole/previous toggle. Everything here works on date-times
// (days since 1899-12-30 with the time of day as fraction); the handlers apply the results to the
// charts and raise the band's events.
#pragma once

namespace qel {

// Date-time helpers shared by the band rules.
double AddSeconds(double dateTime, double seconds);
// Calendar-month arithmetic: the day of the month stays, clamped to the target month's length; the
// time of day stays. Negative months move back.
double AddMonths(double dateTime, int months);
// Whole seconds between two date-times (the span taken to the nearest millisecond, then truncated).
long long WholeSecondsBetween(double a, double b);
// Rounds n / d to the nearest integer, a tie going to the even neighbour (d > 0).
long long DivRoundHalfEven(long long n, long long d);

// The band's selection: Start and End date-times.
struct BandSpan
{
    double start = 0.0;
    double end = 0.0;
    bool operator==(const BandSpan &) const = default;
};

// Tmin and Tmax: the navigator's time range.
struct TimeRange
{
    double min = 0.0;
    double max = 0.0;
    bool operator==(const TimeRange &) const = default;
};

enum class NavInterval { Minute, Hour, Day, Week, Month, Year, All };

// The date-time `dateTime` moved forward (count > 0) or back (count < 0) by one interval.
double AddInterval(double dateTime, NavInterval interval, int count);

// The band after an interval action. The action does nothing while the events chart has no point:
// then the band comes back unchanged.
BandSpan ApplyNavInterval(const BandSpan &band, const TimeRange &range, NavInterval interval,
                          bool eventsChartHasPoints);

// Step Fwd / Step Bwd: move the band by its own width, kept inside the range.
BandSpan StepBandForward(const BandSpan &band, const TimeRange &range);
BandSpan StepBandBackward(const BandSpan &band, const TimeRange &range);

enum class PageDirection { Forward, Backward };

// Pages a chart's time axis by its own width, leaving the band alone.
TimeRange PageAxis(const TimeRange &axis, PageDirection direction);

// Jump Fwd / Jump Bwd of the sensors chart.
struct SensorsJumpResult
{
    enum class Kind {
        Nothing,     // Jump Bwd while busy or outside the Overview view
        BandStepped, // band equalled the axis: the band was stepped (shade, repaint, raise dragged)
        AxisPaged    // the sensors chart's axis alone was paged to `axis`
    };
    Kind kind = Kind::Nothing;
    BandSpan band;
    TimeRange axis;
};
SensorsJumpResult JumpSensors(PageDirection direction, const BandSpan &band, const TimeRange &sensorsAxis,
                              const TimeRange &navigatorRange, bool busy, bool overviewViewActive);

// The clamps of a band drag. `a` and `b` are the times at the first and last pixel of the
// navigator's time axis, `range` that axis's current minimum and maximum.
BandSpan ClampDraggedBand(const BandSpan &band, double a, double b, const TimeRange &range);

// While an edge is resized: when the edges have crossed (End <= Start) the band becomes 60 s wide,
// kept inside the range; otherwise it is returned unchanged.
BandSpan ClampResizingBand(const BandSpan &band, const TimeRange &range);

// Memory of the whole/previous toggle button.
class NavigatorWholeRangeToggle
{
  public:
    // A click: widen to `range` and remember the band, or return to the remembered band.
    BandSpan Click(const BandSpan &band, const TimeRange &range);
    // A move by the user (or a chart sync) forgets the remembered band.
    void Clear() { m_wholeRange = false; }

    bool IsWholeRange() const { return m_wholeRange; }
    const BandSpan &Saved() const { return m_saved; }

  private:
    bool m_wholeRange = false;
    BandSpan m_saved;
};

} // namespace qel
