/*
 * Turns a window of x values or a cursor position into point indexes of a chart series by forward
 * scans, and answers whether an ID is in a list. Both range functions begin with the same search
 * for the first point and differ in how they treat the end of the window and report a missing
 * bound. The cursor functions take an already displayed range and share one scan. The ID set
 * chooses between two storage forms once, at construction, and its lookups follow that choice.
 */
#include "charts/SeriesIndex.h"

#include <algorithm>

namespace qel {

namespace {

// The smallest index whose x is at or after xMin, or -1.
int FirstAtOrAfter(std::span<const double> xs, double xMin)
{
    // The linear scan finds the first match even when the points are out of order, which a binary
    // search could not promise.
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (xs[i] >= xMin)
            return static_cast<int>(i);
    }
    return -1;
}

int CursorPointIndex(std::span<const double> xs, int firstDisplayed, int lastVisible, double cursorX)
{
    int result = firstDisplayed;
    if (firstDisplayed < 0)
        return result;
    // A lastVisible beyond the array is cut to its last index; for an empty array last is -1 and
    // the loop does not run.
    const int last = std::min(lastVisible, static_cast<int>(xs.size()) - 1);
    for (int i = firstDisplayed; i <= last; ++i) {
        // With xs 10, 20, 30, firstDisplayed 0 and a cursor at 25, result goes 0, 1 and the walk
        // stops at 30, giving 1.
        if (cursorX < xs[i])
            break;
        result = i;
    }
    return result;
}

} // namespace

IndexRange GetSeriesIndexRangePoint(std::span<const double> xs, double xMin, double xMax)
{
    IndexRange range;
    range.first = FirstAtOrAfter(xs, xMin);
    if (range.first < 0)
        return range;
    const int count = static_cast<int>(xs.size());
    // A first point was found, so the array is not empty and count - 1 is a valid index.
    if (xs[count - 1] <= xMax) {
        range.last = count - 1;
        return range;
    }
    // The last point lies after xMax, so the walk meets a point at or after xMax before the end.
    for (int d = range.first; d < count; ++d) {
        if (xs[d] == xMax) {
            range.last = d;
            break;
        }
        if (xs[d] > xMax) {
            // If the first point found is already past xMax, this gives the empty range: xs 1, 5
            // with the window 2 to 4 yields first 1 and last 0.
            range.last = d - 1;
            break;
        }
    }
    return range;
}

IndexRange GetSeriesIndexRangeLine(std::span<const double> xs, double xMin, double xMax)
{
    IndexRange range{kOpenSensorRange, kOpenSensorRange};
    const int first = FirstAtOrAfter(xs, xMin);
    if (first < 0)
        return range;
    range.first = first;
    const int count = static_cast<int>(xs.size());
    int c = first;
    while (c < count && xs[c] <= xMax)
        ++c;
    // When the walk runs off the end, last keeps kOpenSensorRange, so it must not be used as an
    // index unchecked. Repeated points at xMax are all included here.
    if (c < count)
        range.last = c - 1;
    return range;
}

int GetCursorPointIndexLine(std::span<const double> xs, int firstDisplayed, int lastVisible, double cursorX)
{
    return CursorPointIndex(xs, firstDisplayed, lastVisible, cursorX);
}

int GetCursorPointIndexBar(std::span<const double> xs, int firstDisplayed, int lastVisible, double cursorX)
{
    return CursorPointIndex(xs, firstDisplayed, lastVisible, cursorX);
}

bool IsValueInArray(std::span<const int> values, int lastIndex, int value)
{
    const int last = std::min(lastIndex, static_cast<int>(values.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (values[i] == value)
            return true;
    }
    return false;
}

TIdSet::TIdSet(std::span<const int> ids)
{
    // Both containers stay empty for an empty list, and Contains then answers false. The return
    // also keeps minmax_element from yielding end iterators that would be dereferenced below.
    if (ids.empty())
        return;
    const auto [low, high] = std::minmax_element(ids.begin(), ids.end());
    // A bit per possible ID while that stays within a few times the list's own size.
    if (*low >= 0 && static_cast<std::size_t>(*high) <= 4 * ids.size() + 65536) {
        FBits.assign(static_cast<std::size_t>(*high) + 1, false);
        for (int id : ids)
            FBits[static_cast<std::size_t>(id)] = true;
        return;
    }
    // Negative or widely spread IDs end up here: for 5 and 1000000 the limit is 4 * 2 + 65536 =
    // 65544, so they are sorted instead of taking a million bits.
    FSorted.assign(ids.begin(), ids.end());
    std::sort(FSorted.begin(), FSorted.end());
}

bool TIdSet::ContainsSorted(int id) const
{
    return std::binary_search(FSorted.begin(), FSorted.end(), id);
}

} // namespace qel
