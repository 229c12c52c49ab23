// Index functions over a chart series' x values (date-times for the time series). The range functions
// expect the points in ascending time order, as the mission file delivers them, but never read past
// the array when they are not.
#pragma once

#include <span>
#include <vector>

namespace qel {

// A range of point indexes, both ends inclusive; Last = First - 1 when no point lies inside.
struct IndexRange
{
    int first = -1;
    int last = -1;
    bool operator==(const IndexRange &) const = default;
};

// The sensor-range function's "no bound" value.
inline constexpr int kOpenSensorRange = 99999999;

// The points of an event series inside [xMin, xMax]: First = -1 (and Last = -1) when no point lies
// at or after xMin. A later point with the same time xMax as an earlier one is left out unless the
// range reaches the last point.
IndexRange GetSeriesIndexRangePoint(std::span<const double> xs, double xMin, double xMax);

// The same for a sensor line series, with 99999999 for "none at or after xMin" (both ends) and for a
// range that is open to the end (Last).
IndexRange GetSeriesIndexRangeLine(std::span<const double> xs, double xMin, double xMax);

// The point at or left of a value cursor, scanning the displayed points firstDisplayed ..
// lastVisible; firstDisplayed when even that point lies right of the cursor or nothing is displayed.
int GetCursorPointIndexLine(std::span<const double> xs, int firstDisplayed, int lastVisible, double cursorX);
int GetCursorPointIndexBar(std::span<const double> xs, int firstDisplayed, int lastVisible, double cursorX);

// Whether `value` is among values[0 .. lastIndex]; the scan never leaves the array.
bool IsValueInArray(std::span<const int> values, int lastIndex, int value);

// The IDs of a list for membership questions asked once per chart point: constant time for IDs
// that are small non-negative numbers (event indexes), a binary search otherwise. Contains answers
// as IsValueInArray over the whole list does.
class TIdSet
{
  public:
    TIdSet() = default;
    explicit TIdSet(std::span<const int> ids);
    bool Contains(int id) const
    {
        if (!FBits.empty() || FSorted.empty())
            return id >= 0 && static_cast<std::size_t>(id) < FBits.size() && FBits[static_cast<std::size_t>(id)];
        return ContainsSorted(id);
    }

  private:
    bool ContainsSorted(int id) const;
    std::vector<bool> FBits;   // by ID, when every ID is small and not negative
    std::vector<int> FSorted;  // else the IDs in ascending order
};

} // namespace qel
