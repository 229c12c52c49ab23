/*
 * Checks the lookups that turn an x band or a cursor position into indexes of a series, and the
 * membership tests on index lists. The event and sensor range searches run over similar tables,
 * which brings out where their results differ at the end of the data.
 */
#include "charts/SeriesIndex.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qel;

namespace {

// The expected first and last index are both inclusive; a last below the first, as in {2, 1},
// means an empty range.
struct RangeCase
{
    const char *what;
    std::vector<double> xs;
    double xMin, xMax;
    IndexRange expected;
};

} // namespace

TEST(SeriesIndexRange, EventSeries)
{
    const std::vector<double> xs{10, 20, 30, 40};
    // An xMax at or past the last event gives the last index. Otherwise the search stops at the
    // first x at or past xMax and steps back one unless it is equal. So 15 to 20 ends at index 1
    // in 10, 20, 20, 30 but at 2 in 10, 20, 20.
    const RangeCase cases[] = {
        {"inside", xs, 15, 35, {1, 2}},
        {"band ends exactly on an event", xs, 15, 30, {1, 2}},
        {"edges on events", xs, 20, 30, {1, 2}},
        {"before the first event: nothing inside", xs, 0, 5, {0, -1}},
        {"between two events", xs, 25, 26, {2, 1}},
        {"past the last event", xs, 15, 100, {1, 3}},
        {"on the last event only", xs, 40, 40, {3, 3}},
        {"after the last event", xs, 45, 50, {-1, -1}},
        {"empty series", {}, 0, 100, {-1, -1}},
        {"two events on the band end, more after: only the first", {10, 20, 20, 30}, 15, 20, {1, 1}},
        {"two events on the band end, last of the series: both", {10, 20, 20}, 15, 20, {1, 2}},
        {"unsorted points stay inside the array", {5, 30, 10, 40}, 8, 20, {1, 0}},
    };
    for (const RangeCase &c : cases)
        EXPECT_EQ(GetSeriesIndexRangePoint(c.xs, c.xMin, c.xMax), c.expected) << c.what;
}

TEST(SeriesIndexRange, SensorSeriesUsesTheOpenSentinel)
{
    const std::vector<double> xs{10, 20, 30, 40};
    const int open = kOpenSensorRange;
    EXPECT_EQ(open, 99999999);
    // Here an xMax at or past the last sample gives the sentinel instead of index 3, and a band
    // starting after the last sample gives it twice instead of -1. It must not be used as an array
    // index.
    const RangeCase cases[] = {
        {"inside", xs, 15, 35, {1, 2}},
        {"reaching past the last sample", xs, 15, 100, {1, open}},
        {"ending exactly on the last sample", xs, 20, 40, {1, open}},
        {"after the last sample", xs, 45, 50, {open, open}},
        {"between two samples", xs, 25, 26, {2, 1}},
        {"before the first sample", xs, 0, 5, {0, -1}},
        {"empty series", {}, 0, 5, {open, open}},
    };
    for (const RangeCase &c : cases)
        EXPECT_EQ(GetSeriesIndexRangeLine(c.xs, c.xMin, c.xMax), c.expected) << c.what;
}

TEST(SeriesIndexCursor, PointAtOrLeftOfTheCursor)
{
    const std::vector<double> xs{10, 20, 30, 40};
    struct Case
    {
        // The answer is held to this range: cursor 15 lies right of index 0 only, but 1..2 lifts
        // the result to 1. An empty range returns its first index.
        int first, last;
        double cursor;
        int expected;
    } cases[] = {
        {0, 3, 25, 1}, {0, 3, 20, 1},    {0, 3, 5, 0},  {0, 3, 40, 3},  {0, 3, 100, 3}, {1, 2, 100, 2},
        {1, 2, 15, 1}, {-1, -1, 25, -1}, {2, 1, 35, 2}, {0, 9, 100, 3}, // a last visible index past the data
                                                                        // stays inside the array
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetCursorPointIndexLine(xs, c.first, c.last, c.cursor), c.expected)
            << c.first << ".." << c.last << " @ " << c.cursor;
        EXPECT_EQ(GetCursorPointIndexBar(xs, c.first, c.last, c.cursor), c.expected);
    }
}

TEST(SeriesIndexMembership, IsValueInArray)
{
    // LastIndex is inclusive, so 2 covers all three values and -1 stands for an empty list.
    const std::vector<int> v{3, 5, 7};
    EXPECT_TRUE(IsValueInArray(v, 2, 5));
    EXPECT_TRUE(IsValueInArray(v, 2, 7));
    EXPECT_FALSE(IsValueInArray(v, 2, 4));
    EXPECT_FALSE(IsValueInArray(v, 0, 5)); // only values[0 .. LastIndex] count
    EXPECT_FALSE(IsValueInArray({}, -1, 0));
    EXPECT_TRUE(IsValueInArray(v, 10, 7)); // a LastIndex past the end does not read past it
}

// The set answers as the scan over the whole list, for event indexes in any order, for lists with
// negative or very large IDs (kept sorted instead of as bits) and for the empty list.
TEST(SeriesIndexMembership, IdSetAnswersAsTheScan)
{
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // The last list spans the whole int range, where a difference of its ends would overflow.
    const std::vector<std::vector<int>> lists = {
        {}, {0}, {9, 2, 4, 0}, {5, 5, 1}, {-3, 2, 7}, {2000000000, 1, 8}, {-2147483647 - 1, 2147483647}};
    const std::vector<int> probes = {-2147483647 - 1, -3, -1, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 2000000000, 2147483647};
    for (const std::vector<int> &list : lists) {
        const TIdSet set(list);
        for (int id : probes)
            EXPECT_EQ(set.Contains(id), IsValueInArray(list, int(list.size()) - 1, id))
                << "id " << id << " in a list of " << list.size();
    }
    EXPECT_FALSE(TIdSet().Contains(0));
}
