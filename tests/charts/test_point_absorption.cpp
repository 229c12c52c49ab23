/*
 * Checks how event points whose pixel rectangles overlap merge into one visible absorber, and what
 * is drawn from the result. Hand-made layouts go through Absorb, which runs the reference and the
 * fast pass on equal input and returns the reference state; EventPointMarkText and
 * EventPointPointer then turn that state into labels and pointers. The RunEventPointsPass tests
 * carry one state across calls, since filter mode and unchecked absorption must leave alone what
 * an earlier pass filled in.
 */
#include "charts/PointAbsorption.h"

#include "charts/AbsorptionLayouts.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace qel;
using qel::testing::RandomLayout;

namespace {

const PixelRect kPlot{0, 0, 1000, 400};

// Keeps the stored order, so comparisons pin the order of the entries as well as their values.
std::vector<int> ListOf(const TAbsorptionState &s, int index)
{
    std::vector<int> items;
    for (int k = 0; k < s.absorbedLists[index].Count(); ++k)
        items.push_back(s.absorbedLists[index].GetItem(k));
    return items;
}

std::vector<bool> Visible(const TAbsorptionState &s)
{
    return s.pointVisible;
}

// Runs both passes and checks they agree before handing back the result.
TAbsorptionState Absorb(const std::vector<PixelPoint> &points, const PixelRect &plot = kPlot, int w = 4,
                        int h = 4)
{
    TAbsorptionState reference, fast;
    AbsorbPointsReference({points, plot, w, h}, reference);
    AbsorbPointsFast({points, plot, w, h}, fast);
    // EXPECT rather than ASSERT, because ASSERT cannot stand in a function that returns a value.
    // After a mismatch the caller's checks still run, against the reference.
    EXPECT_EQ(fast, reference);
    return reference;
}

} // namespace

TEST(PointAbsorption, TwoPointsThreePixelsApart)
{
    const std::vector<PixelPoint> pts{{100, 50}, {103, 50}};
    const TAbsorptionState s = Absorb(pts);
    EXPECT_EQ(Visible(s), (std::vector<bool>{true, false}));
    EXPECT_EQ(s.pointIsAbsorber, (std::vector<bool>{true, false}));
    EXPECT_EQ(ListOf(s, 0), (std::vector<int>{1}));
    // The mark counts the absorber itself plus its list, here 1 + 1.
    EXPECT_EQ(EventPointMarkText(0, s, true), "2");
    EXPECT_EQ(EventPointMarkText(1, s, true), "");

    const PointerDecision absorber = EventPointPointer(0, s, true, false, {}, 4, 4);
    EXPECT_FALSE(absorber.hidden);
    EXPECT_TRUE(absorber.setSize);
    EXPECT_EQ(absorber.halfWidth, 8);
    EXPECT_EQ(absorber.halfHeight, 8);
    EXPECT_TRUE(EventPointPointer(1, s, true, false, {}, 4, 4).hidden);
}

TEST(PointAbsorption, RectanglesMeetOnlyWithinTwiceTheHalfSize)
{
    // Right and bottom edges are exclusive: centres 8 px apart with W = H = 4 do not meet.
    struct Case
    {
        // The first point stays at (100, 50) and covers x 96 to 103. A centre at 107 starts at 103
        // and shares one column; a centre at 108 starts at 104 and shares none.
        PixelPoint b;
        bool absorbed;
    } cases[] = {{{107, 50}, true}, {{108, 50}, false}, {{100, 57}, true}, {{100, 58}, false},
                 {{107, 57}, true}, {{93, 43}, true},   {{92, 50}, false}};
    for (const Case &c : cases) {
        const TAbsorptionState s = Absorb({{100, 50}, c.b});
        EXPECT_EQ(s.pointVisible[1], !c.absorbed) << c.b.x << "," << c.b.y;
    }
}

TEST(PointAbsorption, ChainSevenPixelsApartIsSwallowedPointByPoint)
{
    std::vector<PixelPoint> pts;
    for (int k = 0; k < 8; ++k)
        pts.push_back({50 + 7 * k, 100});
    pts.push_back({50 + 7 * 8 + 13, 100}); // beyond the reach of the last chain point's big rectangle
    const TAbsorptionState s = Absorb(pts);
    // Point 2 is 14 px from point 0, more than the 8 + 4 px that a big and a plain rectangle span,
    // so it is reached only through point 1. It still lands in point 0's list.
    EXPECT_EQ(ListOf(s, 0), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(s.pointVisible[0]);
    EXPECT_TRUE(s.pointVisible[8]);
    EXPECT_FALSE(s.pointIsAbsorber[8]);
    EXPECT_EQ(EventPointMarkText(0, s, true), "8");
}

TEST(PointAbsorption, PointsOutsideThePlotAreaAbsorbNothing)
{
    // 0 lies left of the plot area, 1 just inside it: 1 absorbs 0. 2 and 3 overlap far outside.
    const std::vector<PixelPoint> pts{{-10, 50}, {-3, 50}, {-200, 50}, {-197, 50}};
    // Touching the plot is enough to absorb, even with the centre outside: point 1 at x = -3
    // covers -7 to 0 and so reaches the first column, while point 0 covers -14 to -7 and does not.
    const TAbsorptionState s = Absorb(pts);
    EXPECT_EQ(Visible(s), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(ListOf(s, 1), (std::vector<int>{0}));
    EXPECT_FALSE(s.pointIsAbsorber[2]);
    EXPECT_FALSE(s.pointIsAbsorber[3]);
}

TEST(PointAbsorption, NeighbourSweepTakesEarlierAbsorbersWithTheirBigRectangle)
{
    // 0 absorbs 1. Then 2 absorbs 3, and the sweep around 2 (big rectangle) meets 0's big rectangle
    // (its plain one would not): 0 disappears and keeps its own list; 2 counts only 3 and 0.
    const std::vector<PixelPoint> pts{{0, 0}, {-3, 0}, {13, 0}, {19, 0}};
    // Point 2's plain rectangle starts at 9, clear of 0's big one, which ends before 8, so 0
    // cannot take it first. Once 2 is an absorber, its big rectangle starts at 5: that meets 0's
    // big one but not its plain one, which ends before 4.
    const TAbsorptionState s = Absorb(pts, {-50, -50, 100, 100});
    EXPECT_EQ(Visible(s), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(ListOf(s, 0), (std::vector<int>{1}));
    EXPECT_EQ(ListOf(s, 2), (std::vector<int>{3, 0}));
    EXPECT_EQ(EventPointMarkText(2, s, true), "3");
    EXPECT_EQ(EventPointMarkText(0, s, true), ""); // absorbed absorbers show no mark
}

TEST(PointAbsorption, DuplicatesGoToTheFirst)
{
    const std::vector<PixelPoint> pts(5, PixelPoint{30, 30});
    const TAbsorptionState s = Absorb(pts);
    EXPECT_EQ(ListOf(s, 0), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(EventPointMarkText(0, s, true), "5");
}

TEST(PointAbsorption, EmptyPointSizeAbsorbsNothing)
{
    // The points coincide, so only the zero width can keep them from absorbing each other.
    const TAbsorptionState s = Absorb({{10, 10}, {10, 10}}, kPlot, 0, 4);
    EXPECT_EQ(Visible(s), (std::vector<bool>{true, true}));
}

TEST(EventPointsPass, ColoursAlarmAndAbsorber)
{
    // Both limits count as alarm: green lies strictly between 2.0 and 6.0.
    const AccAlarm alarm{true, 2.0, 6.0};
    struct Case
    {
        double y;
        quint32 rgb;
    } cases[] = {{6.0, kAlarmRedRgb},    {5.99, kAlarmGreenRgb}, {2.0, kAlarmRedRgb},
                 {2.01, kAlarmGreenRgb}, {7.0, kAlarmRedRgb},    {0.5, kAlarmRedRgb}};
    for (const Case &c : cases)
        EXPECT_EQ(EventPointRgb(c.y, alarm), c.rgb) << c.y;
    EXPECT_EQ(EventPointRgb(6.0, {}), kNoAlarmPointRgb);

    const std::vector<PixelPoint> pts{{100, 50}, {103, 50}, {300, 50}};
    const std::vector<double> ys{4.0, 4.0, 7.0};
    TAbsorptionState state;
    const std::vector<quint32> colours =
        RunEventPointsPass({pts, ys, kPlot, 4, 4, true, false, alarm}, state);
    // The absorber colour replaces the green that 4.0 would give. The hidden point 1 still gets
    // its alarm colour, so the result has one entry per point.
    EXPECT_EQ(colours, (std::vector<quint32>{kAbsorberRgb, kAlarmGreenRgb, kAlarmRedRgb}));
    EXPECT_EQ(state.Size(), 3);
}

TEST(EventPointsPass, FilterModeFreezesTheArraysAndShowsOnlyPassingPoints)
{
    const std::vector<PixelPoint> pts{{100, 50}, {103, 50}, {106, 50}, {300, 50}, {500, 50}, {503, 50}};
    const std::vector<double> ys(pts.size(), 4.0);
    const AccAlarm alarm{true, 2.0, 6.0};
    TAbsorptionState state;
    RunEventPointsPass({pts, ys, kPlot, 4, 4, true, false, alarm}, state);
    const TAbsorptionState before = state;

    // In filter mode the points move (a zoom) but the arrays stay; colours are the alarm colours.
    std::vector<PixelPoint> zoomed = pts;
    // Tripling x moves the first pair from 3 to 9 px apart, too far to overlap at half size 4. A
    // recomputed state would therefore differ from the saved one.
    for (PixelPoint &p : zoomed)
        p.x *= 3;
    const std::vector<quint32> colours =
        RunEventPointsPass({zoomed, ys, kPlot, 4, 4, true, true, alarm}, state);
    EXPECT_EQ(state, before);
    EXPECT_EQ(colours, std::vector<quint32>(pts.size(), kAlarmGreenRgb));

    // Points 2 and 5 were absorbed in the first pass and must now show, while the absorbers 0 and
    // 4 must hide: the filter list alone decides, and all pointers have the plain size.
    const std::vector<int> filtered{2, 5};
    for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
        const bool passes = i == 2 || i == 5;
        const PointerDecision d = EventPointPointer(i, state, true, true, filtered, 4, 4);
        EXPECT_EQ(d.hidden, !passes) << i;
        EXPECT_TRUE(d.setSize);
        EXPECT_EQ(d.halfWidth, 4);
        EXPECT_EQ(d.halfHeight, 4);
        EXPECT_EQ(NavigatorShockPointHidden(i, true, filtered), !passes) << i;
        EXPECT_FALSE(NavigatorShockPointHidden(i, false, filtered));
    }
}

TEST(EventPointsPass, UncheckedAbsorptionTouchesNothing)
{
    const std::vector<PixelPoint> pts{{100, 50}, {103, 50}};
    const std::vector<double> ys{1.0, 1.0};
    TAbsorptionState state;
    // Fills the state first, so that a later pass clearing or rewriting it would be noticed.
    RunEventPointsPass({pts, ys, kPlot, 4, 4, true, false, {}}, state);
    const TAbsorptionState before = state;

    EXPECT_TRUE(RunEventPointsPass({pts, ys, kPlot, 4, 4, false, false, {}}, state).empty());
    EXPECT_EQ(state, before);
    // Covers both points and one index beyond each end.
    for (int i = -1; i < 3; ++i) {
        const PointerDecision d = EventPointPointer(i, state, false, false, {}, 4, 4);
        EXPECT_FALSE(d.hidden);
        EXPECT_FALSE(d.setSize);
        EXPECT_EQ(EventPointMarkText(i, state, false), "");
    }
    // Indexes outside the arrays keep the series' own pointer.
    EXPECT_FALSE(EventPointPointer(7, state, true, false, {}, 4, 4).setSize);
    EXPECT_FALSE(EventPointPointer(-1, state, true, true, {}, 4, 4).setSize);
}

TEST(PointAbsorptionFast, EqualsTheReferenceOnRandomLayouts)
{
    std::mt19937 rng(20261217);
    const int sizes[][2] = {{4, 4}, {3, 5}, {1, 1}, {2, 6}, {6, 2}};
    const PixelRect plots[] = {kPlot, {200, 100, 600, 300}, {0, 0, 100000000, 400}};
    int absorbedTotal = 0;
    for (int round = 0; round < 1500; ++round) {
        const int kind = round % 5;
        const int n = std::uniform_int_distribution<int>(0, 300)(rng);
        const std::vector<PixelPoint> pts = RandomLayout(rng, kind, n);
        const int *wh = sizes[round % 5];
        // Kind and size step together and the plot changes every 5 rounds, so the 15 combinations
        // get 100 rounds each.
        const PixelRect &plot = plots[(round / 5) % 3];

        TAbsorptionState reference, fast;
        AbsorbPointsReference({pts, plot, wh[0], wh[1]}, reference);
        AbsorbPointsFast({pts, plot, wh[0], wh[1]}, fast);
        ASSERT_EQ(fast.pointVisible, reference.pointVisible) << "round " << round;
        ASSERT_EQ(fast.pointIsAbsorber, reference.pointIsAbsorber) << "round " << round;
        ASSERT_EQ(fast.absorbedLists, reference.absorbedLists) << "round " << round;
        // Counts hidden points. With n averaging 150, the 1500 rounds ask for about 225000 points
        // in total.
        for (bool visible : reference.pointVisible)
            absorbedTotal += visible ? 0 : 1;
    }
    // The layouts must actually absorb, or the comparison proves little.
    EXPECT_GT(absorbedTotal, 50000);
}

TEST(PointAbsorptionFast, EqualsTheReferenceOnDenseMissions)
{
    std::mt19937 rng(407);
    for (int n : {2000, 5000}) {
        for (int w : {2, 4}) {
            // The generator runs on through all four cases, so reordering the loops changes the
            // layout each case gets.
            const std::vector<PixelPoint> pts = qel::testing::MissionLayout(rng, n);
            TAbsorptionState reference, fast;
            AbsorbPointsReference({pts, qel::testing::kMissionPlot, w, w}, reference);
            AbsorbPointsFast({pts, qel::testing::kMissionPlot, w, w}, fast);
            ASSERT_EQ(fast, reference) << n << " points, W = H = " << w;
        }
    }
}
