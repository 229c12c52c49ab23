/*
 * Checks how a time band over the events becomes filter texts, event lists and a choice of event
 * to show. The list test runs in two stages: ComputeBandEventLists turns the band's times into an
 * index range and ID lists, and ChooseBandSelection takes those lists and decides what to select.
 * Event IDs are indexes into the ascending times, so a range of indexes is also a range of IDs.
 */
#include "charts/BandFilters.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace qel;

TEST(BandFilterTexts, IdRangesAndCardFilter)
{
    EXPECT_EQ(BandIdFilterText({3, 9}), "ID >= 3 AND ID <= 9");
    // An empty range gets no special text: its condition is one that no ID can meet.
    EXPECT_EQ(BandIdFilterText({0, -1}), "ID >= 0 AND ID <= -1");
    EXPECT_EQ(BandIdFilterText({12, kOpenSensorRange}), "ID >= 12 AND ID <= 99999999");
    EXPECT_EQ(CardFilterText(""), "");
    EXPECT_EQ(CardFilterText("[ToT total] > 5"), "([ToT total] > 5)");
    EXPECT_EQ(BandAndCardFilterText({2, 4}, ""), "(ID >= 2 AND ID <= 4)");
    // The brackets carry meaning. AND binds tighter than OR, so without them "OR ID = 0" would let
    // event 0 through whatever the band is.
    EXPECT_EQ(BandAndCardFilterText({2, 4}, "[IoT total] > 1 OR ID = 0"),
              "(ID >= 2 AND ID <= 4) AND ([IoT total] > 1 OR ID = 0)");
}

namespace {

using Action = BandSelection::Action;

// One band position with its expected lists and selection. The range is inclusive at both ends,
// and an end below the start means no events: a band from 2.2 to 2.8 gives {2, 1}. An eventId of
// -1 is a filler that is not compared.
struct Scenario
{
    const char *what;
    std::vector<double> times;
    double start, end;
    std::set<int> pass;         // empty set: empty card filter
    std::vector<int> cardOrder; // empty: ascending IDs
    bool filterMode;
    bool movedBySelection;
    IndexRange range;
    QList<int> inBand, filtered, inBandFiltered;
    Action action;
    int eventId;
};

} // namespace

TEST(BandEventLists, ListsAndSelection)
{
    const std::vector<double> t{1, 2, 3, 4, 5, 6};
    // Events 0, 3 and 4 pass the card filter. With the card sorted as 5 to 0, the filtered list
    // becomes {4, 3, 0}, yet in filter mode event 3 is chosen, the smallest passing ID in the
    // band.
    const std::set<int> p{0, 3, 4};
    // clang-format off
    const Scenario cases[] = {
        {"band before the first event", t, 0.2, 0.5, p, {}, false, false,
         {0, -1}, {}, {0, 3, 4}, {}, Action::NoEventInView, -1},
        {"band between two events", t, 2.2, 2.8, p, {}, false, false,
         {2, 1}, {}, {0, 3, 4}, {}, Action::NoEventInView, -1},
        {"band ending exactly on an event: listed, not selected", t, 1.5, 3.0, p, {}, false, false,
         {1, 2}, {1, 2}, {0, 3, 4}, {}, Action::NoEventInView, -1},
        {"band past the last event", t, 3.5, 9.0, p, {}, false, false,
         {3, 5}, {3, 4, 5}, {0, 3, 4}, {3, 4}, Action::ShowEvent, 3},
        {"band after the last event", t, 7.0, 9.0, p, {}, false, false,
         {-1, -1}, {}, {0, 3, 4}, {}, Action::NoEventInView, -1},
        {"first event in the band", t, 1.5, 5.5, p, {}, false, false,
         {1, 4}, {1, 2, 3, 4}, {0, 3, 4}, {3, 4}, Action::ShowEvent, 1},
        {"filter mode: earliest passing event", t, 1.5, 5.5, p, {}, true, false,
         {1, 4}, {1, 2, 3, 4}, {0, 3, 4}, {3, 4}, Action::ShowEvent, 3},
        {"filter mode after sorting: smallest ID, not the first row", t, 1.5, 5.5, p, {5, 4, 3, 2, 1, 0},
         true, false,
         {1, 4}, {1, 2, 3, 4}, {4, 3, 0}, {4, 3}, Action::ShowEvent, 3},
        {"filter mode, nothing in the band passes", t, 1.5, 2.5, p, {}, true, false,
         {1, 1}, {1}, {0, 3, 4}, {}, Action::None, -1},
        {"band moved to show the selection", t, 1.5, 5.5, p, {}, false, true,
         {1, 4}, {1, 2, 3, 4}, {0, 3, 4}, {3, 4}, Action::KeepSelected, -1},
        {"empty card filter lists every event", t, 1.5, 2.5, {}, {}, false, false,
         {1, 1}, {1}, {0, 1, 2, 3, 4, 5}, {1}, Action::ShowEvent, 1},
        {"two events on the band end, more after", {1, 2, 3, 3, 5}, 1.5, 3.0, {}, {}, false, false,
         {1, 2}, {1, 2}, {0, 1, 2, 3, 4}, {1, 2}, Action::NoEventInView, -1},
        {"no events", {}, 1.0, 2.0, {}, {}, false, false,
         {-1, -1}, {}, {}, {}, Action::NoEventInView, -1},
    };
    // clang-format on
    for (const Scenario &c : cases) {
        SCOPED_TRACE(c.what);
        const int n = static_cast<int>(c.times.size());
        const QList<int> ascending = AscendingIds(n);
        const std::vector<int> cardOrder =
            c.cardOrder.empty() ? std::vector<int>(ascending.begin(), ascending.end()) : c.cardOrder;
        // Left empty when the scenario has no card filter, which must list every event. A
        // predicate built from the empty set would reject them all instead.
        CardFilterPass passes;
        if (!c.pass.empty())
            passes = [&c](int id) { return c.pass.count(id) > 0; };

        const BandEventLists lists =
            ComputeBandEventLists(c.times, c.start, c.end, ascending, cardOrder, passes);
        EXPECT_EQ(lists.range, c.range);
        EXPECT_EQ(lists.inBandEventIds, c.inBand);
        EXPECT_EQ(lists.filteredEventIds, c.filtered);
        EXPECT_EQ(lists.inBandFilteredEventIds, c.inBandFiltered);

        // Works on the computed lists, not the expected ones, so a list error can show up here as
        // a second failure.
        const BandSelection s =
            ChooseBandSelection({c.times, c.end, c.filterMode, c.movedBySelection}, lists);
        EXPECT_EQ(s.action, c.action);
        if (c.action == Action::ShowEvent) {
            EXPECT_EQ(s.eventId, c.eventId);
        }
        if (c.action == Action::ShowEvent || c.action == Action::KeepSelected) {
            // Checked just for the two actions that end with an event selected; in the other cases
            // the flag is not looked at.
            EXPECT_EQ(s.locateInFilteredTable, c.filterMode);
        }
    }
}
