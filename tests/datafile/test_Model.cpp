// Events and sensors: the maximum values with their tie rules, event opening and list ownership.
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uOtherSensors.h"

#include <gtest/gtest.h>

namespace {

struct Sample
{
    float x, y, z;
};

// Max is the largest vector length, MaxSingle the largest absolute component and MaxAxis the axis
// and sign of that component. A new value must be strictly larger to replace the old one, and
// inside one sample X is taken before Y and Y before Z. For {3, 4, 0} the length is 5, while the
// largest component is 4 on Y, giving Y-pos.
TEST(EventModel, MaxMaxSingleAndAxisFollowTheirTieRules)
{
    struct Case
    {
        const char *name;
        std::vector<Sample> samples;
        float max;
        float maxSingle;
        const char *axis;
    } cases[] = {
        {"equal later Y keeps X", {{1, 0, 0}, {0, -1, 0}}, 1, 1, "X-pos"},
        {"negative Z", {{0, 0, -2}}, 2, 2, "Z-neg"},
        {"total beats axes", {{3, 4, 0}}, 5, 4, "Y-pos"},
        {"all zero", {{0, 0, 0}}, 0, 0, "None"},
        {"X kept over equal Y and Z in one sample", {{-2, 2, 2}}, float(std::sqrt(12.0L)), 2, "X-neg"},
        {"Y kept over equal Z", {{0, 3, -3}}, float(std::sqrt(18.0L)), 3, "Y-pos"},
        {"later larger replaces", {{1, 0, 0}, {0, 0, -1.5f}}, 1.5f, 1.5f, "Z-neg"},
        {"negative zero counts as positive", {{-0.0f, 0, 0.5f}, {0, 0, 0}}, 0.5f, 0.5f, "Z-pos"},
    };
    for (const Case &c : cases) {
        TEvent e;
        for (size_t i = 0; i < c.samples.size(); ++i)
            e.AddValues(double(i), c.samples[i].x, c.samples[i].y, c.samples[i].z);
        EXPECT_FLOAT_EQ(e.Max, c.max) << c.name;
        EXPECT_EQ(e.MaxSingle, c.maxSingle) << c.name;
        EXPECT_EQ(e.MaxAxis, QLatin1String(c.axis)) << c.name;
        EXPECT_EQ(e.Count(), int(c.samples.size()));
    }
}

TEST(EventModel, TotalIsRoundedToSingleFromExtendedPrecision)
{
    TEvent e;
    e.AddValues(0, 0.1f, 0.2f, 0.3f);
    // The floats are widened before squaring, so the only rounding to single is the final cast.
    // The comparison is exact: summing in float could already miss the last bit.
    const long double x = 0.1f, y = 0.2f, z = 0.3f;
    EXPECT_EQ(e.Max, float(std::sqrt(x * x + y * y + z * z)));
}

TEST(EventModel, EmptyEventDefaults)
{
    TEvent e;
    EXPECT_EQ(e.Max, 0);
    EXPECT_EQ(e.MaxSingle, 0);
    EXPECT_EQ(e.MaxAxis, QStringLiteral("None"));
    EXPECT_EQ(e.GetStartTime(), 0);
    // The start time is that of the first sample, so the later one at 13.5 leaves it at 12.5.
    e.AddValues(12.5, 1, 1, 1);
    e.AddValues(13.5, 1, 1, 1);
    EXPECT_EQ(e.GetStartTime(), 12.5);
}

TEST(EventList, OpensEventsOnlyWhenSamplesArrive)
{
    TEventList list;
    list.StartTime = 123;
    list.ValidCreator = true;
    list.AddValues(1, 1, 1, 1); // no NewEvent yet: dropped
    EXPECT_EQ(list.Count(), 0);

    // NewEvent only marks that the next sample starts an event. Three calls in a row therefore
    // yield one event, and no empty ones are left behind.
    list.NewEvent();
    list.NewEvent();
    list.NewEvent();
    list.AddValues(2, 1, 2, 3);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0)->Count(), 1);
    list.AddValues(3, 1, 2, 3); // joins the open event
    EXPECT_EQ(list.GetItem(0)->Count(), 2);

    list.NewEvent();
    list.AddValues(4, 0, 0, 9);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->ID, 1);
    EXPECT_EQ(list.GetItem(1)->GetItem(0)->zvalue, 9);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.StartTime, 123); // the list's own fields survive a clear
    EXPECT_TRUE(list.ValidCreator);
}

TEST(EventList, SwapMovesEventsThatKeepGrowingInTheirNewList)
{
    TEventList a, b;
    a.StartTime = 5;
    a.ValidCreator = true;
    // y equals the sample's index, which lets the checks after the swap spot a misplaced or
    // overwritten sample.
    for (int e = 0; e < 3; ++e) {
        a.NewEvent();
        for (int i = 0; i < 10; ++i)
            a.AddValues(i, float(e), float(i), 0.0f);
    }
    b.Swap(a);
    // The swap exchanges the lists' own fields along with the events, so a now has the fresh state
    // b had.
    EXPECT_EQ(a.Count(), 0);
    EXPECT_EQ(a.MemoryUsed(), 0);
    EXPECT_FALSE(a.ValidCreator);
    ASSERT_EQ(b.Count(), 3);
    EXPECT_EQ(b.StartTime, 5);
    EXPECT_TRUE(b.ValidCreator);
    // The last event grows far past its room: its samples move to new storage of the list holding it.
    for (int i = 10; i < 100000; ++i)
        b.AddValues(i, 2.0f, float(i), 0.0f);
    b.NewEvent();
    b.AddValues(0, 7.0f, 0.0f, 0.0f);
    ASSERT_EQ(b.Count(), 4);
    // 10 samples came with the swap and 99990 were added since without a NewEvent, so the open
    // event stayed open across the swap.
    EXPECT_EQ(b.Items(2)->Count(), 100000);
    // The two earlier events must be unharmed by the last one's move.
    for (int e = 0; e < 2; ++e)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(b.Items(e)->Items(i)->yvalue, float(i));
    EXPECT_EQ(b.Items(2)->Items(99999)->yvalue, 99999.0f);
    EXPECT_EQ(b.Items(3)->Items(0)->xvalue, 7.0f);
    // The emptied list takes new events on its own.
    a.NewEvent();
    a.AddValues(0, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(a.Count(), 1);
    EXPECT_EQ(b.Count(), 4);
}

TEST(SensorList, AddsToTheLastSensor)
{
    TSensorList list;
    list.AddValues(1, 1); // empty list: nothing
    EXPECT_EQ(list.Count(), 0);
    for (const char *name : {"T", "RH"}) {
        auto s = std::make_unique<TSensor>();
        // Taken before Add, so the ID equals the index the sensor will get.
        s->ID = list.Count();
        s->Name = QLatin1String(name);
        list.Add(std::move(s));
    }
    list.AddValues(5, 2.5f);
    EXPECT_EQ(list.GetItem(0)->Count(), 0);
    ASSERT_EQ(list.GetItem(1)->Count(), 1);
    EXPECT_EQ(list.GetItem(1)->GetItem(0)->xvalue, 2.5f);
    EXPECT_EQ(list.GetItem(1)->GetStartTime(), 5);
    EXPECT_EQ(list.GetItem(0)->GetStartTime(), 0);
}

TEST(SharedState, InitialValues)
{
    // These globals are read as they stand, so the test holds only while nothing run earlier in
    // the same process has changed them.
    EXPECT_EQ(gCurrentFileName, QStringLiteral("None"));
    EXPECT_EQ(gDateFormat, QStringLiteral("yy-mm-dd"));
    EXPECT_FALSE(gBusy);
    EXPECT_TRUE(gFilteredEventIDs.isEmpty());
    EXPECT_TRUE(gLastFolder.isEmpty());
}

} // namespace
