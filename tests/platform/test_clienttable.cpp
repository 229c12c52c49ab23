// The client-table engine: structure, filters evaluated on rows, index order, navigation,
// bookmarks, locate, editing, copying, display formats and change notifications.
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// TDateTime-style day count: whole days before the point, time of day after it. Every timestamp in
// these tests is an offset from it, and the filter texts further down are built from it during
// static initialisation, so it has to stay above them.
const double kStart = EncodeDateTime(QDate(2017, 6, 28), 10, 0, 0);

struct ShockRow
{
    // Equals the row's place in kRows, so with no filter and no index a row's RecNo is its id plus
    // 1. Many expectations below rely on that.
    int id;
    double minutes; // after kStart
    // The values are sums of powers of two, such as 3.25 or 0.75, so a single holds them exactly
    // and the tests may compare them with ==.
    float acc;
    float tot;
    const char *note; // nullptr = null
};

// Ten rows with deliberate ties in "ToT total" and a null note.
const ShockRow kRows[] = {{0, 0.0, 1.5f, 12, "alpha"},  {1, 1.5, 3.25f, 40, "beta"},
                          {2, 2.0, 0.75f, 12, "gamma"}, {3, 4.0, 6.5f, 3, "delta"},
                          {4, 4.5, 2.0f, 40, "Alpha"},  {5, 7.0, 5.0f, 8, nullptr},
                          {6, 9.25, 4.0f, 12, "it's"},  {7, 10.0, 1.0f, 0, "epsilon"},
                          {8, 12.0, 9.5f, 25, "zeta"},  {9, 15.5, 0.5f, 40, "eta"}};

// A day has 1440 minutes, so 9.25 minutes becomes 9.25 / 1440 of a day and lands on 10:09:15.
double timeOf(double minutes)
{
    return kStart + minutes / 1440.0;
}

// Only fills in the definitions; no field or row exists until CreateDataSet reads them.
void defineShockTable(TClientDataSet &t)
{
    // Clearing first lets the same table be defined twice. Without it a second call would add "ID"
    // again, and CreateDataSet refuses duplicate names.
    t.FieldDefs().Clear();
    t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
    t.FieldDefs().Add("Timestamp", TFieldType::ftDateTime, true);
    t.FieldDefs().Add("Acceleration max", TFieldType::ftSingle, true);
    t.FieldDefs().Add("ToT total", TFieldType::ftSingle, true);
    // The one field that is not required, which is what lets row 5 be posted without a note.
    t.FieldDefs().Add("Note", TFieldType::ftString);
    t.IndexDefs().Clear();
    // Each sort field gets a descending and an ascending index. "ToT total" is the field with
    // ties: 40 and 12 occur three times each.
    t.IndexDefs().Add("MaxAccDesc", "Acceleration max", ixDescending);
    t.IndexDefs().Add("MaxAccASC", "Acceleration max");
    t.IndexDefs().Add("DBCDesc", "ToT total", ixDescending);
    t.IndexDefs().Add("DBCASC", "ToT total");
    t.IndexDefs().Add("TimestampDesc", "Timestamp", ixDescending);
    t.IndexDefs().Add("TimestampASC", "Timestamp");
}

// May be called on a table that is already active: the lifecycle test refills one that way, with a
// filter still switched on.
void fillShockTable(TClientDataSet &t)
{
    defineShockTable(t);
    t.CreateDataSet();
    t.SetLogChanges(false);
    for (const ShockRow &r : kRows) {
        // Although this is Insert and not Append, the tests expect the rows to come out in the
        // order they were posted.
        t.Insert();
        t.FieldByName("ID").SetAsInteger(r.id);
        t.FieldByName("Timestamp").SetAsDateTime(timeOf(r.minutes));
        t.FieldByName("Acceleration max").SetAsFloat(r.acc);
        t.FieldByName("ToT total").SetAsFloat(r.tot);
        // A skipped field stays null in the new record, which is not the same as an empty string:
        // the filter "Note IS NULL" must find it.
        if (r.note)
            t.FieldByName("Note").SetAsString(r.note);
        t.Post();
    }
    // Posting leaves the cursor on the last new row. Every test of the fixture starts from ID 0 at
    // RecNo 1 instead.
    t.First();
}

// The IDs of the table's rows, walked from the first to the last as the exports do.
std::vector<int> walkIds(TClientDataSet &t)
{
    // Moves the cursor: afterwards it rests on the last row of the view with Eof set, so callers
    // that need a certain row must locate it again.
    std::vector<int> ids;
    // Holds back change notifications during the walk. The calls are counted, so each one needs
    // its EnableControls.
    t.DisableControls();
    t.First();
    // Eof turns true only when Next is called on the last row, so that row is still collected. On
    // an empty view Eof is true at once and the result is empty.
    while (!t.Eof()) {
        ids.push_back(t.FieldByName("ID").AsInteger());
        t.Next();
    }
    t.EnableControls();
    return ids;
}

// GoogleTest builds a new fixture object for each test, so edits, filters and indexes of one test
// cannot reach the next.
class ClientTable : public ::testing::Test
{
  protected:
    void SetUp() override { fillShockTable(table); }
    TClientDataSet table{nullptr, "CLDS"};
};

TEST_F(ClientTable, KeepsFieldsValuesAndInsertionOrder)
{
    EXPECT_EQ(table.objectName(), "CLDS");
    ASSERT_EQ(table.FieldCount(), 5);
    EXPECT_EQ(table.Fields(2).FieldName(), "Acceleration max");
    // Field names are matched without regard to case: "id" finds "ID".
    EXPECT_TRUE(table.FieldByName("id").Required());
    // The two lookups differ on an unknown name: FindField returns null, FieldByName throws.
    EXPECT_EQ(table.FindField("Nope"), nullptr);
    EXPECT_THROW(table.FieldByName("Nope"), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), 10);
    EXPECT_EQ(walkIds(table), std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // RecNo counts from 1, so 2 is the row with ID 1.
    table.SetRecNo(2);
    EXPECT_EQ(table.FieldByName("Acceleration max").AsFloat(), 3.25);
    EXPECT_DOUBLE_EQ(table.FieldByName("Timestamp").AsDateTime(), timeOf(1.5));
    EXPECT_EQ(table.FieldByName("Note").AsString(), "beta");
    // RecNo 6 is ID 5, the row whose note was never set.
    table.SetRecNo(6);
    EXPECT_TRUE(table.FieldByName("Note").IsNull());
}

TEST_F(ClientTable, StoresSinglesAsSinglesAndTimesToTheMillisecond)
{
    table.Append();
    table.FieldByName("ID").SetAsInteger(10);
    // A day has 86,400,000 milliseconds, so this is 0.4 ms after kStart. Rounded to whole
    // milliseconds it must read back as kStart itself.
    table.FieldByName("Timestamp").SetAsDateTime(kStart + 0.4 / 86400000.0);
    // 0.1 has no exact single. The stored value widens to about 0.10000000149, which is why
    // AsFloat is compared with 0.1f and not with 0.1.
    table.FieldByName("Acceleration max").SetAsFloat(0.1);
    // SetValue takes a variant and converts it to the field's type, here from text to a single.
    table.FieldByName("ToT total").SetValue(QString("2.5"));
    table.Post();
    EXPECT_EQ(table.FieldByName("Acceleration max").AsFloat(), static_cast<double>(0.1f));
    // The text is made at single precision. Printing the widened double would show the stray
    // digits.
    EXPECT_EQ(table.FieldByName("Acceleration max").AsString(), "0.1");
    EXPECT_EQ(table.FieldByName("ToT total").AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(table.FieldByName("Timestamp").AsDateTime(), kStart);
    table.Edit();
    EXPECT_THROW(table.FieldByName("ID").SetValue(QString("ten")), EDatabaseError);
    // 5e9 lies above 2147483647, the largest 32-bit integer, and must be refused, not wrapped.
    EXPECT_THROW(table.FieldByName("ID").SetValue(5e9), EDatabaseError);
    // The two refused values leave the record in edit state, so it has to be cancelled explicitly.
    table.Cancel();
}

// A filter text and the IDs it must leave, in the order of the walk.
struct FilterCase
{
    // Only a pointer is kept, so the text must outlive the case. Literals do; a text built at run
    // time needs static storage, as kTimeFilter has.
    const char *filter;
    std::vector<int> ids;
};

// GoogleTest finds this by argument-dependent lookup and prints the filter text when a case fails,
// in place of the raw bytes of the struct.
void PrintTo(const FilterCase &c, std::ostream *os)
{
    *os << c.filter;
}

class ClientTableFilters : public ClientTable, public ::testing::WithParamInterface<FilterCase>
{
};

// Checks the count and the walk separately, as RecordCount must already reflect the filter before
// anyone moves through the rows.
TEST_P(ClientTableFilters, SelectTheMatchingRows)
{
    const FilterCase &c = GetParam();
    table.SetFilter(QString::fromUtf8(c.filter));
    // The text was set while filtering was off, so this call is the one that parses and applies
    // it. An empty text with filtering on must select every row.
    table.SetFiltered(true);
    EXPECT_EQ(table.RecordCount(), static_cast<int>(c.ids.size()));
    EXPECT_EQ(walkIds(table), c.ids);
}

// The text goes through the same number formatting that a caller building a filter would use, so
// the bounds carry its rounding as well.
const QString kMinute4 = FloatToStr(timeOf(4.0));
const QString kMinute10 = FloatToStr(timeOf(10.0));
// A named object with static lifetime, because the case built from it stores only c_str(). Both
// bounds are inclusive: minutes 4.0 to 10.0 are IDs 3 to 7.
const std::string kTimeFilter =
    ("(Timestamp >= " + kMinute4 + ") and (Timestamp <= " + kMinute10 + ")").toStdString();

// Some cases fix a rule. LIKE 'a%' finds "alpha" but not "Alpha", so it minds case. A doubled
// quote inside a literal means one quote, so the DROP TABLE case is a single text that no note
// equals. NOT IN (12, 40) leaves totals 3, 8, 0 and 25, and ID < 8 then drops the 25 of ID 8.
INSTANTIATE_TEST_SUITE_P(
    Texts, ClientTableFilters,
    ::testing::Values(FilterCase{"ID >= 5 AND ID <= 9", {5, 6, 7, 8, 9}},
                      FilterCase{"ID >= 3 AND ID <= 2", {}}, FilterCase{"ID >= -1 AND ID <= -2", {}},
                      FilterCase{"(ID >= 0 AND ID <= 99999999)", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
                      FilterCase{"[ToT total] > 12", {1, 4, 8, 9}},
                      FilterCase{"(ID >= 2 AND ID <= 8) AND ([ToT total] = 12)", {2, 6}},
                      FilterCase{"[Acceleration max] BETWEEN 1 AND 3.25", {0, 1, 4, 7}},
                      FilterCase{"NOT ([ToT total] IN (12, 40)) AND ID < 8", {3, 5, 7}},
                      FilterCase{"Note LIKE 'a%'", {0}}, FilterCase{"Note LIKE '%ta'", {1, 3, 8, 9}},
                      FilterCase{"Note = 'it''s'", {6}}, FilterCase{"Note IS NULL", {5}},
                      FilterCase{"[Acceleration max] = 0.75", {2}}, FilterCase{"ID = 1 OR ID = 9", {1, 9}},
                      FilterCase{"Note = 'x''; DROP TABLE t; --'", {}},
                      FilterCase{kTimeFilter.c_str(), {3, 4, 5, 6, 7}},
                      FilterCase{"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));

TEST_F(ClientTable, TimestampFiltersIncludeBothEndsWrittenWith15Digits)
{
    // A time whose 15-digit text is not the double itself still selects its own row.
    const double t = timeOf(4.0) + 1.0 / 3.0 / 86400.0; // a third of a second later
    // Row 3 sits at exactly 10:04:00, a third of a second before this one, so a comparison that is
    // too loose would return both rows.
    table.Append();
    table.FieldByName("ID").SetAsInteger(10);
    table.FieldByName("Timestamp").SetAsDateTime(t);
    table.FieldByName("Acceleration max").SetAsFloat(1);
    table.FieldByName("ToT total").SetAsFloat(1);
    table.Post();
    // The stored value is read back because storing rounds to the millisecond; t itself may no
    // longer equal it.
    const double stored = table.FieldByName("Timestamp").AsDateTime();
    // Dates near 42914 leave ten decimals in a 15-digit text, while neighbouring doubles are
    // closer together than that. The text can therefore fall just above or below the stored value,
    // and an exact comparison of doubles could miss the row at either bound.
    table.SetFilter("(Timestamp >= " + FloatToStr(stored) + ") and (Timestamp <= " + FloatToStr(stored) +
                    ")");
    table.SetFiltered(true);
    EXPECT_EQ(walkIds(table), std::vector<int>({10}));
}

TEST_F(ClientTable, AnInvalidFilterIsRefusedAndChangesNothing)
{
    table.SetFilter("ID >= 5 AND ID <= 9");
    table.SetFiltered(true);
    // While filtering is on, a new text is checked at once. On failure the old text and the old
    // view must both survive, as the next two lines check.
    EXPECT_THROW(table.SetFilter("ID >= 5 AND"), EFilterError);
    EXPECT_EQ(table.Filter(), "ID >= 5 AND ID <= 9");
    EXPECT_EQ(table.RecordCount(), 5);
    table.SetFiltered(false);
    table.SetFilter("Speed > 3"); // not checked while the filter is off
    // Turning the filter on is where the text from the line above is finally checked. The failure
    // must leave filtering off and all ten rows visible.
    EXPECT_THROW(table.SetFiltered(true), EFilterError);
    EXPECT_FALSE(table.Filtered());
    EXPECT_EQ(table.RecordCount(), 10);
    // A filter is one expression; anything after a semicolon makes it invalid. Setting it passes
    // because filtering is still off.
    table.SetFilter("ID = 1; DROP TABLE x");
    EXPECT_THROW(table.SetFiltered(true), EFilterError);
    EXPECT_EQ(table.RecordCount(), 10);
}

TEST_F(ClientTable, FilterChangesMoveToTheFirstRow)
{
    // RecNo 4 is ID 3, which the coming filter hides.
    table.SetRecNo(4);
    table.SetFilter("ID >= 5 AND ID <= 9");
    table.SetFiltered(true);
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 5);
    table.SetFiltered(false);
    // Switching the filter off goes to the first row too. The cursor does not stay on ID 5,
    // although that row is still in view.
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 0);
}

// An index name and the IDs in its order. With ties kept in order of insertion, an ascending list
// is not the reverse of the descending one: DBCDesc begins 1, 4, 9 and DBCASC ends 1, 4, 9.
struct IndexCase
{
    const char *index;
    std::vector<int> ids;
};

// Shows the index name in the report of a failing case.
void PrintTo(const IndexCase &c, std::ostream *os)
{
    *os << c.index;
}

class ClientTableIndexes : public ClientTable, public ::testing::WithParamInterface<IndexCase>
{
};

TEST_P(ClientTableIndexes, OrderTheRows)
{
    // One case passes "dbcasc" for the index defined as "DBCASC", so index names must be found
    // regardless of case.
    table.SetIndexName(QString::fromUtf8(GetParam().index));
    EXPECT_EQ(walkIds(table), GetParam().ids);
}

// Equal keys keep their order of insertion, in both directions.
INSTANTIATE_TEST_SUITE_P(Names, ClientTableIndexes,
                         ::testing::Values(IndexCase{"MaxAccDesc", {8, 3, 5, 6, 1, 4, 0, 7, 2, 9}},
                                           IndexCase{"MaxAccASC", {9, 2, 7, 0, 4, 1, 6, 5, 3, 8}},
                                           IndexCase{"DBCDesc", {1, 4, 9, 8, 0, 2, 6, 5, 3, 7}},
                                           IndexCase{"dbcasc", {7, 3, 5, 0, 2, 6, 8, 1, 4, 9}},
                                           IndexCase{"TimestampDesc", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
                                           IndexCase{"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));

TEST_F(ClientTable, IndexSwitchKeepsTheCurrentRowAndCombinesWithTheFilter)
{
    table.SetFilter("ID >= 2 AND ID <= 6");
    table.SetFiltered(true);
    ASSERT_TRUE(table.Locate("ID", 4));
    // Unlike a change of filter, a change of index keeps the current record; only its position in
    // the view changes.
    table.SetIndexName("MaxAccDesc");
    EXPECT_EQ(table.IndexName(), "MaxAccDesc");
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 4);
    EXPECT_EQ(table.RecNo(), 4); // 3 (6.5), 5 (5.0), 6 (4.0), 4 (2.0), 2
    EXPECT_EQ(walkIds(table), std::vector<int>({3, 5, 6, 4, 2}));
    // An unknown name throws and leaves the active index as it was.
    EXPECT_THROW(table.SetIndexName("NoSuchIndex"), EDatabaseError);
    EXPECT_EQ(table.IndexName(), "MaxAccDesc");
}

TEST_F(ClientTable, IndexOrderFollowsEdits)
{
    table.SetIndexName("MaxAccDesc");
    // ID 9 has the smallest acceleration, 0.5, so it starts as the last row of this order.
    ASSERT_TRUE(table.Locate("ID", 9));
    table.Edit();
    table.FieldByName("Acceleration max").SetAsFloat(100);
    table.Post();
    // 100 is now the largest value, above the 9.5 of ID 8, so the record moves to the top and the
    // cursor goes with it.
    EXPECT_EQ(table.RecNo(), 1);
    EXPECT_EQ(walkIds(table).front(), 9);
}

TEST_F(ClientTable, NavigationSetsEofAndBofAtTheEnds)
{
    table.First();
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    // Prior on the first row stays there and leaves Bof set.
    table.Prior();
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 1);
    table.Next();
    EXPECT_FALSE(table.Bof());
    EXPECT_EQ(table.RecNo(), 2);
    // Last sets Eof at once, as First sets Bof. A plain Next onto the last row does not; it takes
    // one more Next.
    table.Last();
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 9);
    table.Prior();
    EXPECT_FALSE(table.Eof());
    // The Prior above left RecNo 9, so this step reaches the last row and only the following one
    // sets Eof.
    table.Next();
    table.Next(); // past the last row: stays on it
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.RecNo(), 10);
    // Relative to RecNo 10, so it ends on 7.
    table.MoveBy(-3);
    EXPECT_EQ(table.RecNo(), 7);
    table.SetFilter("ID > 100");
    table.SetFiltered(true);
    // An empty view has both Eof and Bof set, RecNo 0 and fields that read as null; moving in it
    // must not throw.
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Eof());
    EXPECT_TRUE(table.Bof());
    EXPECT_EQ(table.RecNo(), 0);
    EXPECT_TRUE(table.FieldByName("ID").IsNull());
    table.Next();
    EXPECT_TRUE(walkIds(table).empty());
}

TEST_F(ClientTable, WalkingBackwardsVisitsEveryRow)
{
    table.SetIndexName("DBCDesc");
    std::vector<int> ids;
    table.Last();
    // Bof turns true only when Prior is called on the first row. If merely arriving there set it,
    // ID 1 would be missing from the list.
    while (!table.Bof()) {
        ids.push_back(table.FieldByName("ID").AsInteger());
        table.Prior();
    }
    EXPECT_EQ(ids, std::vector<int>({7, 3, 5, 6, 2, 0, 8, 9, 4, 1}));
}

TEST_F(ClientTable, BookmarksReturnToTheirRowAcrossFilterAndIndexChanges)
{
    ASSERT_TRUE(table.Locate("ID", 6));
    // The bookmark names the record and not its position: ID 6 has RecNo 7 here and another one
    // once the index and filter change.
    const TBookmark mark = table.GetBookmark();
    table.SetIndexName("MaxAccASC");
    table.SetFilter("ID >= 4 AND ID <= 8");
    table.SetFiltered(true);
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 7); // first row of the new view
    ASSERT_TRUE(table.BookmarkValid(mark));
    table.GotoBookmark(mark);
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 6);
    // Filtering is still on, so the new text applies at once and hides ID 6. The bookmark stays
    // invalid for as long as its record is out of view.
    table.SetFilter("ID >= 0 AND ID <= 3");
    EXPECT_FALSE(table.BookmarkValid(mark));
    EXPECT_THROW(table.GotoBookmark(mark), EDatabaseError);
    // A default-made bookmark belongs to no record and is refused in the same way.
    EXPECT_THROW(table.GotoBookmark(TBookmark{}), EDatabaseError);
}

TEST_F(ClientTable, LocateFindsTheFirstMatchInTheCurrentOrder)
{
    table.SetIndexName("DBCDesc");
    // Three rows have 12. DBCDesc runs 1, 4, 9, 8, 0, so the first of them is ID 0 at RecNo 5.
    EXPECT_TRUE(table.Locate("ToT total", 12));
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 0);
    EXPECT_EQ(table.RecNo(), 5);
    EXPECT_FALSE(table.Locate("ID", 42));
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 0); // a miss does not move
    EXPECT_TRUE(table.Locate("Acceleration max", 0.75));
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 2);
    EXPECT_TRUE(table.Locate("Timestamp", timeOf(9.25)));
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 6);
    // Text must match in full and in case unless an option relaxes it.
    EXPECT_FALSE(table.Locate("Note", "ALPHA"));
    EXPECT_TRUE(table.Locate("Note", "ALPHA", loCaseInsensitive));
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 4); // "Alpha" comes before "alpha" under DBCDesc
    // With loPartialKey the search text need only be the start of the value: "eps" finds
    // "epsilon".
    EXPECT_TRUE(table.Locate("Note", "eps", loPartialKey));
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 7);
    // A value that cannot be converted to the field's type counts as a miss and raises no error.
    EXPECT_FALSE(table.Locate("ID", "not a number"));
    table.SetFilter("ID >= 5");
    table.SetFiltered(true);
    EXPECT_FALSE(table.Locate("ID", 3)); // outside the filter
    EXPECT_TRUE(table.Locate("ID", 5));
}

TEST_F(ClientTable, PostRefusesAMissingRequiredValue)
{
    table.Append();
    table.FieldByName("ID").SetAsInteger(10);
    // A try block instead of EXPECT_THROW, because the message has to be inspected: it must name
    // the field that is missing.
    try {
        table.Post();
        FAIL() << "posted without a timestamp";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains("Timestamp"));
    }
    // A refused Post keeps the record in insert state, so the caller can fill in the value or
    // cancel.
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    table.Cancel();
    EXPECT_EQ(table.RecordCount(), 10);
    // Back in browse state a field cannot be written; Edit, Insert or Append must come first.
    EXPECT_THROW(table.FieldByName("ID").SetAsInteger(3), EDatabaseError); // not editing
}

TEST_F(ClientTable, MovingTheCursorPostsAPendingRecord)
{
    table.Append();
    table.FieldByName("ID").SetAsInteger(10);
    // First posts the pending record before it moves. As that Post fails, the cursor stays and the
    // values entered so far are kept.
    EXPECT_THROW(table.First(), EDatabaseError); // the timestamp is still missing
    EXPECT_EQ(table.State(), TDataSetState::dsInsert);
    table.FieldByName("Timestamp").SetAsDateTime(timeOf(20));
    table.FieldByName("Acceleration max").SetAsFloat(1);
    table.FieldByName("ToT total").SetAsFloat(1);
    // The same call now succeeds in both steps: the record is posted, giving 11 rows, and the
    // cursor goes to ID 0.
    table.First();
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(table.RecordCount(), 11);
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 0);
}

TEST_F(ClientTable, EditAndCancelLeaveOtherRowsAlone)
{
    ASSERT_TRUE(table.Locate("ID", 3));
    table.Edit();
    table.FieldByName("Note").SetAsString("changed");
    // While editing, reads return the pending value and not the stored one.
    EXPECT_EQ(table.FieldByName("Note").AsString(), "changed");
    table.Cancel();
    EXPECT_EQ(table.FieldByName("Note").AsString(), "delta");
    table.Edit();
    // Clear sets the field to null. Post accepts that because Note is not required.
    table.FieldByName("Note").Clear();
    table.Post();
    // Leaving the row and coming back makes sure the null is read from the table and not from the
    // edit just posted.
    table.First();
    ASSERT_TRUE(table.Locate("ID", 3));
    EXPECT_TRUE(table.FieldByName("Note").IsNull());
    ASSERT_TRUE(table.Locate("ID", 2));
    EXPECT_EQ(table.FieldByName("Note").AsString(), "gamma");
}

TEST_F(ClientTable, AnEditThatLeavesTheFilterMovesToTheRowInItsPlace)
{
    table.SetFilter("[ToT total] = 12");
    table.SetFiltered(true);
    // The view holds IDs 0, 2 and 6.
    table.SetRecNo(2); // ID 2
    table.Edit();
    table.FieldByName("ToT total").SetAsFloat(13);
    table.Post();
    EXPECT_EQ(table.RecordCount(), 2);
    // ID 2 left the view at position 2, and ID 6 moved up into that position, so it becomes the
    // current row.
    EXPECT_EQ(table.FieldByName("ID").AsInteger(), 6);
}

TEST_F(ClientTable, AssignDataCopiesEveryRowAndTheIndexDefinitions)
{
    // The filter and the display format are set on the source to show that neither limits nor
    // follows the copy: it gets all ten rows and an empty format.
    table.SetFilter("ID >= 5 AND ID <= 6");
    table.SetFiltered(true);
    table.FieldByName("Timestamp").SetDisplayFormat("yy-mm-dd hh:nn:ss.z");
    TClientDataSet copy(nullptr, "ClientDataSet4");
    copy.AssignData(table);
    // IndexDefs returns a reference, so this replaces the copy's definitions in place. They work
    // without creating the table again.
    copy.IndexDefs() = table.IndexDefs();
    EXPECT_EQ(copy.RecordCount(), 10);
    EXPECT_EQ(copy.FieldCount(), 5);
    EXPECT_TRUE(copy.FieldByName("Timestamp").DisplayFormat().isEmpty());
    copy.SetIndexName("TimestampDesc");
    EXPECT_EQ(walkIds(copy), std::vector<int>({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    copy.SetIndexName("DBCASC");
    ASSERT_TRUE(copy.Locate("ID", 6));
    EXPECT_EQ(copy.FieldByName("Note").AsString(), "it's");
    // The copy is a table of its own.
    copy.Edit();
    // Changes the copy only; the source must still read "it's".
    copy.FieldByName("Note").SetAsString("copy");
    copy.Post();
    ASSERT_TRUE(table.Locate("ID", 6));
    EXPECT_EQ(table.FieldByName("Note").AsString(), "it's");
    // The source's own filter is untouched and still shows just IDs 5 and 6.
    EXPECT_EQ(table.RecordCount(), 2);
}

TEST_F(ClientTable, DisplayFormatsShapeTheDisplayText)
{
    ASSERT_TRUE(table.Locate("ID", 6));
    TField &ts = table.FieldByName("Timestamp");
    // ID 6 lies 9.25 minutes after 10:00, that is 10:09:15. The "z" writes milliseconds without
    // padding, hence the single 0 at the end.
    ts.SetDisplayFormat("yy-mm-dd hh:nn:ss.z");
    EXPECT_EQ(ts.DisplayText(), "17-06-28 10:09:15.0");
    ts.SetDisplayFormat("dd.mm.yyyy hh:nn:ss");
    EXPECT_EQ(ts.DisplayText(), "28.06.2017 10:09:15");
    TField &acc = table.FieldByName("Acceleration max");
    EXPECT_EQ(acc.DisplayText(), "4");
    // Two sections split by a semicolon: the first formats positive values, the second negative
    // ones, and that one supplies its own brackets in place of the minus sign.
    acc.SetDisplayFormat("0.000 g;(0.000 g)");
    EXPECT_EQ(acc.DisplayText(), "4.000 g");
    // TextOf formats any given value with the field's format; the current record is not involved.
    EXPECT_EQ(acc.TextOf(-2.5), "(2.500 g)");
    EXPECT_EQ(table.FieldByName("ID").DisplayText(), "6");
    EXPECT_EQ(table.FieldByName("Note").DisplayText(), "it's");
    ASSERT_TRUE(table.Locate("ID", 5));
    // A null shows as empty text.
    EXPECT_EQ(table.FieldByName("Note").DisplayText(), "");
}

TEST_F(ClientTable, ControlsDisabledHoldBackNotificationsUntilEnabled)
{
    // Count the two signals separately: a change of the rows shown and a change of the current
    // row.
    int data = 0, current = 0;
    QObject::connect(&table, &TClientDataSet::DataSetChanged, [&] { ++data; });
    QObject::connect(&table, &TClientDataSet::CurrentChanged, [&] { ++current; });
    table.Next();
    EXPECT_EQ(current, 1);
    table.DisableControls();
    // Disabled twice on purpose, so the first EnableControls below must still release nothing.
    table.DisableControls();
    table.SetFilter("ID > 3");
    table.SetFiltered(true);
    table.Next();
    table.SetIndexName("MaxAccASC");
    table.EnableControls();
    EXPECT_EQ(data, 0);
    // Four changes were made while disabled. They come out as one signal of each kind: data goes
    // from 0 to 1 and current from 1 to 2.
    table.EnableControls();
    EXPECT_EQ(data, 1);
    EXPECT_EQ(current, 2);
    // A display format changes what is shown but no value, and still counts as a data change.
    table.FieldByName("Note").SetDisplayFormat("x");
    EXPECT_EQ(data, 2);
}

TEST(ClientTableLifecycle, ClosedTablesAndStructureChanges)
{
    TClientDataSet t(nullptr, "cldsSensorsGridBattery");
    // A closed table answers Active, IsEmpty and Eof without error, but RecordCount throws.
    EXPECT_FALSE(t.Active());
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_TRUE(t.Eof());
    // Open cannot create a table from nothing; CreateDataSet has to come first.
    EXPECT_THROW(t.Open(), EDatabaseError);
    EXPECT_THROW(t.RecordCount(), EDatabaseError);
    EXPECT_THROW(t.CreateDataSet(), EDatabaseError); // no fields
    t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
    // Differs from the first name only in case, which already counts as a duplicate.
    t.FieldDefs().Add("id", TFieldType::ftSingle);
    EXPECT_THROW(t.CreateDataSet(), EDatabaseError); // duplicate name
    t.FieldDefs().Clear();
    fillShockTable(t);
    // Opening a table that is already active is harmless.
    EXPECT_NO_THROW(t.Open());
    // Removes the rows but keeps the fields and the structure.
    t.EmptyDataSet();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_EQ(t.FieldCount(), 5);
    t.SetFilter("ID > 2");
    t.SetFiltered(true);
    // IDs 0, 1 and 2 are posted although the filter hides them, which leaves 7 visible rows out of
    // 10.
    fillShockTable(t); // refilled under a standing filter
    EXPECT_EQ(t.RecordCount(), 7);
    // Close drops the fields as well as the rows, but not the definitions and not the filter "ID >
    // 2", which matters for the last step.
    t.Close();
    EXPECT_FALSE(t.Active());
    EXPECT_EQ(t.FieldCount(), 0);
    EXPECT_THROW(t.FieldByName("ID"), EDatabaseError);
    EXPECT_EQ(t.FieldDefs().Count(), 5); // the definitions stay for the next CreateDataSet
    // A filter naming a field the new structure lacks is refused when the table is made.
    t.FieldDefs().Clear();
    t.FieldDefs().Add("Other", TFieldType::ftInteger);
    // Throws, yet the new table exists and is active afterwards; only filtering has been switched
    // off.
    EXPECT_THROW(t.CreateDataSet(), EFilterError);
    EXPECT_TRUE(t.Active());
    EXPECT_FALSE(t.Filtered());
}

} // namespace

namespace {

// Range filters on fields that ascend with the rows take a shortcut; whatever the shortcut, the
// rows must be those of the same condition evaluated row by row (the OR term below adds nothing
// but makes the filter no plain range).
class RangeShortcut : public ::testing::Test
{
  protected:
    // Three kinds of field: ID ascends with ties and gaps, Timestamp ascends with ties, and Level
    // follows no order.
    void SetUp() override
    {
        t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
        t.FieldDefs().Add("Timestamp", TFieldType::ftDateTime, true);
        t.FieldDefs().Add("Level", TFieldType::ftSingle);
        t.IndexDefs().Add("LevelDesc", "Level", ixDescending);
        t.CreateDataSet();
        for (int i = 0; i < 300; ++i) {
            t.Append();
            // 0 0 0 2 2 2 4 ... 196: ties and gaps; then 200, 201, 202 once each.
            t.FieldByName("ID").SetAsInteger(i < 297 ? i / 3 * 2 : 200 + i - 297);
            // The integer division gives each two neighbouring rows the same second: rows 0 and 1
            // at 0 s, rows 298 and 299 at 149 s.
            t.FieldByName("Timestamp").SetAsDateTime(kStart + (i / 2) / 86400.0);
            // The remainder scatters the values over 0 to 25 in steps of a quarter, which singles
            // hold exactly. Row 1 gets 37 / 4 = 9.25 and row 3 gets 10 / 4 = 2.5.
            t.FieldByName("Level").SetAsFloat(static_cast<float>((i * 37) % 101) / 4.0f);
            t.Post();
        }
    }

    std::vector<int> rowsOf(const QString &filter)
    {
        // Filtering goes off first, so that the new text is not evaluated on being set and the
        // view is built anew by SetFiltered(true). The filter stays on when the method returns.
        t.SetFiltered(false);
        t.SetFilter(filter);
        t.SetFiltered(true);
        // Each row becomes RecNo * 1000 + ID, so a comparison covers position and content
        // together: a first row with ID 10 gives 1010. IDs must stay below 1000 for this to be
        // unambiguous.
        std::vector<int> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back(t.RecNo() * 1000 + t.FieldByName("ID").AsInteger());
        return rows;
    }

    // Runs under whatever index is active and names it when the lists differ.
    void expectSameRows(const QString &range)
    {
        const std::vector<int> shortcut = rowsOf(range);
        const std::vector<int> rowByRow = rowsOf("(" + range + ") OR ID < -1000000");
        EXPECT_EQ(shortcut, rowByRow)
            << range.toStdString() << " under '" << t.IndexName().toStdString() << "'";
    }

    TClientDataSet t;
};

TEST_F(RangeShortcut, GivesTheRowsOfTheFullEvaluation)
{
    const QString ts10 = FloatToStr(kStart + 10 / 86400.0), ts20 = FloatToStr(kStart + 20 / 86400.0);
    // The list covers open and closed bounds, a value in a gap (11), reversed bounds, the constant
    // on the left, and repeated bounds where the tighter one wins: "ID >= 4 AND ID <= 30 AND ID >
    // 6 AND ID < 28" leaves the even IDs 8 to 26, three rows each.
    const QStringList ranges = {"ID >= 10 AND ID <= 20",
                                "ID > 10 AND ID < 20",
                                "ID >= 11 AND ID <= 11",
                                "ID = 12",
                                "ID >= 20 AND ID <= 10",
                                "ID >= -1 AND ID <= -2",
                                "ID >= 190",
                                "ID <= 0",
                                "ID BETWEEN 3 AND 7",
                                "5 <= ID AND 9 > ID",
                                "(ID >= 0 AND ID <= 99999999)",
                                "ID > 198",
                                "ID >= 4 AND ID <= 30 AND ID > 6 AND ID < 28",
                                "(Timestamp >= " + ts10 + ") and (Timestamp <= " + ts20 + ")",
                                "Timestamp > " + ts10 + " AND Timestamp < " + ts20,
                                "Level >= 3 AND Level <= 9",
                                "ID = 201",
                                "ID >= 201 AND ID < 202",
                                "ID > 196",
                                // Bounds far beyond every stored value (dates beyond the integer
                                // milliseconds' range): all rows or none, never a wrapped bound.
                                "Timestamp >= 1e300",
                                "Timestamp <= 1e300",
                                "Timestamp >= -1e300",
                                "Timestamp < -1.7e308",
                                "Timestamp BETWEEN -1e300 AND 1e300",
                                "Timestamp > 1e11",
                                "ID >= 1e300",
                                "ID >= -1e300 AND ID <= 1e300"};
    // Under LevelDesc the rows of an ID range are no longer next to each other in the view, so the
    // result must be put into that order too.
    for (const QString &index : {QString(), QStringLiteral("LevelDesc")}) {
        t.SetIndexName(index);
        for (const QString &range : ranges)
            expectSameRows(range);
    }
    // Fixed counts, because comparing two evaluations would not notice both being wrong in the
    // same way. IDs 10 and 12 occur three times each, hence 6.
    EXPECT_EQ(rowsOf("ID >= 10 AND ID <= 12").size(), 6u);
    EXPECT_EQ(rowsOf("ID = 201").size(), 1u);
    EXPECT_EQ(rowsOf("Timestamp >= 1e300").size(), 0u);
    EXPECT_EQ(rowsOf("Timestamp <= 1e300").size(), 300u);
    EXPECT_EQ(rowsOf("Timestamp > -1e300").size(), 300u);
    EXPECT_EQ(rowsOf("Timestamp < -1e300").size(), 0u);
}

// Bounds AND another condition (as the band and the card filter of the filtered shocks): the rows of
// the condition are kept while only the bounds move; they must follow an edit, an order and a new
// condition, and the whole must stay the rows of the full evaluation.
TEST_F(RangeShortcut, BoundsAndAConditionGiveTheRowsOfTheFullEvaluation)
{
    // Include a condition with an OR of its own, one that every row meets and one that no row
    // meets.
    const QStringList conditions = {"Level > 10", "Level < 3 OR Level > 20", "NOT (Level BETWEEN 5 AND 15)",
                                    "Level >= 0", "Level > 1000"};
    const QStringList bounds = {"ID >= 10 AND ID <= 20", "ID >= 0 AND ID <= 4", "ID BETWEEN 150 AND 202",
                                "ID >= 20 AND ID <= 10", "ID = 201", "ID > 196", "ID <= 0"};
    // Does the work of expectSameRows but also returns the number of rows, so that the caller can
    // tell whether the cases select anything.
    auto expectSame = [this](const QString &filter) {
        const std::vector<int> shortcut = rowsOf(filter);
        const std::vector<int> rowByRow = rowsOf("(" + filter + ") OR ID < -1000000");
        EXPECT_EQ(shortcut, rowByRow) << filter.toStdString() << " under '" << t.IndexName().toStdString() << "'";
        return shortcut.size();
    };
    size_t rows = 0;
    for (const QString &index : {QString(), QStringLiteral("LevelDesc")}) {
        t.SetIndexName(index);
        for (const QString &condition : conditions)
            for (const QString &range : bounds) {
                // Both orders of the two parts, as the bounds may stand on either side of the AND.
                rows += expectSame("(" + range + ") AND (" + condition + ")");
                rows += expectSame("(" + condition + ") AND (" + range + ")");
            }
    }
    EXPECT_GT(rows, 100u); // the cases select rows, not only empty views

    // An edit of the condition's field after the condition's rows were taken.
    t.SetIndexName("");
    const QString filter = "(ID >= 10 AND ID <= 40) AND (Level > 10)";
    const size_t before = rowsOf(filter).size();
    t.SetFiltered(false);
    ASSERT_TRUE(t.Locate("ID", 12));
    // The first row with ID 12 is row 18, whose Level is (18 * 37) % 101 / 4 = 15. It passes, so
    // the edit below sets 1.0 and the view must lose one row. The other branch keeps the test
    // valid if the data change.
    const bool passed = t.FieldByName("Level").AsFloat() > 10;
    t.Edit();
    t.FieldByName("Level").SetAsFloat(passed ? 1.0 : 50.0);
    t.Post();
    // Rows remembered for "Level > 10" from before the edit would give the old count here.
    EXPECT_EQ(rowsOf(filter).size(), passed ? before - 1 : before + 1);
    expectSame(filter);
    // Also prepares the next step: the filter stays on, and its range from 0 to 30 keeps a row
    // with ID 4 in view for the Locate below. The previous filter, starting at 10, would hide it.
    expectSame("(ID >= 0 AND ID <= 30) AND (Level > 10)");
    // An edit that breaks the ascending IDs: the bounds can no longer be looked up.
    ASSERT_TRUE(t.Locate("ID", 4));
    t.Edit();
    // The row found is the middle one of the three with ID 4, the first whose Level exceeds 10, so
    // the stored IDs now run 4, 30, 4, 6.
    t.FieldByName("ID").SetAsInteger(30);
    t.Post();
    // The moved row lies far ahead of the other rows in this range and must still be found.
    expectSame("(ID >= 25 AND ID <= 35) AND (Level >= 0)");
    expectSame(filter);
}

TEST_F(RangeShortcut, ALongChainOfAlternativesIsEvaluated)
{
    // Far more terms than SQLite's expression depth allows in a left-leaning tree.
    QStringList terms;
    for (int i = 0; i < 5000; ++i)
        terms << QStringLiteral("ID = %1").arg(i * 2 + 1); // odd IDs: none stored below 200
    // The loop already produced 201 at i = 100, so two terms match the same row, and it must
    // appear only once.
    terms << QStringLiteral("ID = 201");
    EXPECT_EQ(rowsOf(terms.join(" OR ")).size(), 1u);
}

// Rows added in bulk are found where they are held, rows posted one by one through SQLite: both find
// the same rows, nulls never match, and the current order and filter decide which match comes first.
TEST(ClientTableLocate, HeldRowsAreFoundAsStoredRows)
{
    // The same 200 rows go into both tables, by the two different ways of adding them.
    TClientDataSet held, stored;
    for (TClientDataSet *t : {&held, &stored}) {
        t->FieldDefs().Add("ID", TFieldType::ftInteger);
        t->FieldDefs().Add("Timestamp", TFieldType::ftDateTime);
        t->FieldDefs().Add("Level", TFieldType::ftSingle);
        t->IndexDefs().Add("LevelDesc", "Level", ixDescending);
        t->CreateDataSet();
    }
    // Null for every i with a remainder of 3 by 7. The added 0.1 makes the values inexact as
    // singles, so the search has to cope with rounding.
    auto levelOf = [](int i) { return i % 7 == 3 ? std::nullopt : std::optional<double>((i * 37) % 23 / 4.0 + 0.1); };
    {
        // Finish is not called here. The appender ends with this block, before the table is
        // searched.
        TBulkAppend rows(held);
        for (int i = 0; i < 200; ++i) {
            rows.SetInteger(0, i / 2);
            rows.SetDateTime(1, kStart + (i / 3) / 86400.0);
            // A field not set before Post must be null in that row; it must not keep the value of
            // the row before.
            if (const auto level = levelOf(i))
                rows.SetFloat(2, *level);
            rows.Post();
        }
    }
    for (int i = 0; i < 200; ++i) {
        stored.Append();
        stored.FieldByName("ID").SetAsInteger(i / 2);
        stored.FieldByName("Timestamp").SetAsDateTime(kStart + (i / 3) / 86400.0);
        if (const auto level = levelOf(i))
            stored.FieldByName("Level").SetAsFloat(*level);
        stored.Post();
    }
    // Hits, misses on both sides of the range, a number given as a double and as text, and a time
    // half a second between two stored ones.
    QVector<QPair<QString, QVariant>> searches = {{"ID", 0}, {"ID", 57}, {"ID", 99}, {"ID", 100}, {"ID", -1},
                                                  {"ID", 12.0}, {"ID", "31"}, {"Level", 0.35}, {"Level", 2.1},
                                                  {"Level", 99.0}, {"Timestamp", kStart + 20 / 86400.0},
                                                  {"Timestamp", kStart + 20.5 / 86400.0}};
    for (int i : {4, 8, 150})
        searches.push_back({"Level", *levelOf(i)}); // values as stored, rounded to singles
    int found = 0;
    for (const QString &index : {QString(), QStringLiteral("LevelDesc")})
        for (const QString &filter : {QString(), QStringLiteral("ID >= 40 AND ID <= 80")}) {
            for (TClientDataSet *t : {&held, &stored}) {
                t->SetIndexName(index);
                t->SetFilter(filter);
                t->SetFiltered(!filter.isEmpty());
            }
            for (const auto &[name, value] : searches) {
                const bool inHeld = held.Locate(name, value), inStored = stored.Locate(name, value);
                // An assertion and not an expectation: once one table finds the value and the
                // other does not, comparing positions says nothing.
                ASSERT_EQ(inHeld, inStored) << name.toStdString() << " " << value.toString().toStdString();
                // Values repeat, so equal positions show that both tables chose the same one of
                // several matches. After a miss neither cursor has moved, and they still agree.
                EXPECT_EQ(held.RecNo(), stored.RecNo()) << name.toStdString() << " " << value.toString().toStdString();
                found += inHeld;
            }
        }
    // Guards against a run in which both tables agree only because nothing is ever found.
    EXPECT_GT(found, 20);
}

// Filters over rows added in bulk are answered from the held values where they can be (bounds on a
// field in any order, bounds on an ascending field AND bounds on another): a table of bulk-added rows
// and one of rows posted through SQLite show the same rows with the same values, nulls never passing.
TEST(ClientTableFilter, HeldRowsPassTheFiltersOfStoredRows)
{
    TClientDataSet held, stored;
    for (TClientDataSet *t : {&held, &stored}) {
        t->FieldDefs().Add("ID", TFieldType::ftInteger, true);
        t->FieldDefs().Add("Timestamp", TFieldType::ftDateTime);
        t->FieldDefs().Add("Acceleration max", TFieldType::ftSingle);
        t->FieldDefs().Add("Count", TFieldType::ftInteger);
        t->IndexDefs().Add("AccDesc", "Acceleration max", ixDescending);
        t->CreateDataSet();
    }
    // Values from 0 to 10 in quarters, null for every i with a remainder of 5 by 11. The nulls of
    // Count below fall on a different cycle, so rows occur with either one missing.
    auto accOf = [](int i) {
        return i % 11 == 5 ? std::nullopt : std::optional<double>((i * 29) % 41 / 4.0);
    };
    auto countOf = [](int i) { return i % 13 == 7 ? std::nullopt : std::optional<int>((i * 7) % 19 - 9); };
    {
        TBulkAppend rows(held);
        for (int i = 0; i < 400; ++i) {
            rows.SetInteger(0, i);
            // One row a minute, so the bound ts below is exactly the time of the row with ID 100.
            rows.SetDateTime(1, kStart + i / 1440.0);
            if (const auto acc = accOf(i))
                rows.SetFloat(2, *acc);
            if (const auto count = countOf(i))
                rows.SetInteger(3, *count);
            rows.Post();
        }
    }
    for (int i = 0; i < 400; ++i) {
        stored.Append();
        stored.FieldByName("ID").SetAsInteger(i);
        stored.FieldByName("Timestamp").SetAsDateTime(kStart + i / 1440.0);
        if (const auto acc = accOf(i))
            stored.FieldByName("Acceleration max").SetAsFloat(*acc);
        if (const auto count = countOf(i))
            stored.FieldByName("Count").SetAsInteger(*count);
        stored.Post();
    }
    const QString ts = FloatToStr(kStart + 100 / 1440.0);
    // Bounds on an unordered field alone, then bounds on the ascending ID or Timestamp joined with
    // another condition. The reversed range 300 to 100 must give no rows.
    const QStringList filters = {"[Acceleration max] >= 6",
                                 "[Acceleration max] > 6",
                                 "[Acceleration max] <= 2.25",
                                 "[Acceleration max] = 2.5",
                                 "[Acceleration max] BETWEEN 1 AND 3",
                                 "[Acceleration max] >= 1000",
                                 "Count < 0",
                                 "Count >= -2 AND Count <= 2",
                                 "(ID >= 50 AND ID <= 250) AND ([Acceleration max] >= 6)",
                                 "(ID >= 50 AND ID <= 250) AND ([Acceleration max] < 6)",
                                 "(ID >= 0 AND ID <= 399) AND (Count = 3)",
                                 "(ID >= 300 AND ID <= 100) AND ([Acceleration max] >= 6)",
                                 "([Acceleration max] >= 6) AND (ID >= 50 AND ID <= 250)",
                                 "(Timestamp >= " + ts + ") AND ([Acceleration max] > 4)"};
    QList<QPair<QString, QString>> cases; // index, filter
    for (const QString &index : {QString(), QStringLiteral("AccDesc")})
        for (const QString &filter : filters)
            cases.append({index, filter});
    // Last, as it needs the rows in SQLite: a condition that is no bounds.
    cases.append({QString(), "(ID >= 50 AND ID <= 250) AND ([Acceleration max] >= 6 OR Count < 0)"});
    // Asks for the plain bounds again after the case that needs the rows in SQLite; the answer
    // must not depend on where the rows are by then.
    cases.append({QString(), "[Acceleration max] >= 6"});
    size_t passing = 0;
    for (const auto &[index, filter] : cases) {
            // Index 0 collects the rows of held, index 1 those of stored.
            std::vector<QVariantList> rows[2];
            int k = 0;
            for (TClientDataSet *t : {&held, &stored}) {
                t->SetIndexName(index);
                t->SetFiltered(false);
                t->SetFilter(filter);
                t->SetFiltered(true);
                // ValueAt counts rows and fields from 0, unlike RecNo, which starts at 1. All
                // fields are compared, so a null must come back as the same null from both tables.
                for (int r = 0; r < t->RecordCount(); ++r) {
                    QVariantList values;
                    for (int f = 0; f < t->FieldCount(); ++f)
                        values << t->ValueAt(r, f);
                    rows[k].push_back(values);
                }
                ++k;
            }
        EXPECT_EQ(rows[0], rows[1]) << filter.toStdString() << " under '" << index.toStdString() << "'";
        passing += rows[1].size();
    }
    EXPECT_GT(passing, 500u); // the filters select rows, not only empty views
    // The filtered view of held rows moves its cursor as that of stored rows does.
    for (TClientDataSet *t : {&held, &stored}) {
        t->SetIndexName("AccDesc");
        // Filtering is still on from the last case above, so setting the text is enough to apply
        // it.
        t->SetFilter("[Acceleration max] >= 6");
        t->First();
        // Seven steps from RecNo 1 lead to RecNo 8.
        t->MoveBy(7);
    }
    EXPECT_EQ(held.FieldByName("ID").AsInteger(), stored.FieldByName("ID").AsInteger());
    EXPECT_EQ(held.RecNo(), 8);
}

TEST(ClientTableValues, ValuesBeyondTheFieldTypesAreRefused)
{
    TClientDataSet t;
    t.FieldDefs().Add("Timestamp", TFieldType::ftDateTime);
    t.FieldDefs().Add("Level", TFieldType::ftSingle);
    t.CreateDataSet();
    t.Append();
    // 2e8 days is refused while 1e8 is accepted below, so the limit lies between them. The
    // appended record must survive each refusal and stay writable.
    for (double days : {1e300, -1e300, 1.7e308, 2e8})
        EXPECT_THROW(t.FieldByName("Timestamp").SetAsDateTime(days), EDatabaseError) << days;
    // A single ends near 3.4e38; 1e39 must be refused, not stored as infinity.
    for (double v : {1e39, -1e300, 1.7e308})
        EXPECT_THROW(t.FieldByName("Level").SetAsFloat(v), EDatabaseError) << v;
    // The largest values of the types still go in.
    t.FieldByName("Timestamp").SetAsDateTime(1e8);
    t.FieldByName("Level").SetAsFloat(3.0e38);
    t.Post();
    EXPECT_EQ(t.FieldByName("Timestamp").AsDateTime(), 1e8);
    EXPECT_FLOAT_EQ(static_cast<float>(t.FieldByName("Level").AsFloat()), 3.0e38f);
    // An integer read of a value beyond the int range gives the range's end.
    EXPECT_EQ(t.FieldByName("Level").AsInteger(), std::numeric_limits<int>::max());

    // Appends to a table that already holds a posted row. Fields are addressed by index here: 0 is
    // Timestamp, 1 is Level.
    TBulkAppend b(t);
    EXPECT_THROW(b.SetDateTime(0, 1e300), EDatabaseError);
    EXPECT_THROW(b.SetFloat(1, -1e300), EDatabaseError);
    // Level was refused above and is not set again, so this row is posted with a null there, which
    // its definition allows.
    b.SetDateTime(0, -1e8);
    b.Post();
    // The appender is still alive, so the rows must be handed over explicitly before they are
    // counted and read.
    b.Finish();
    EXPECT_EQ(t.RecordCount(), 2);
    // Row index 1 is the second row, the one added in bulk, and shows that negative dates of that
    // size are kept too.
    EXPECT_EQ(t.ValueAt(1, 0).toDouble(), -1e8);
}

TEST_F(RangeShortcut, AnEditThatBreaksTheOrderIsStillFound)
{
    ASSERT_TRUE(t.Locate("ID", 4));
    t.Edit();
    // 500 now stands near the start, between IDs 2 and 4, so a lookup that trusts ascending IDs
    // would search the wrong end.
    t.FieldByName("ID").SetAsInteger(500);
    t.Post();
    // One match at RecNo 1: 1 * 1000 + 500.
    EXPECT_EQ(rowsOf("ID >= 400"), std::vector<int>({1500}));
    // The two remaining rows with ID 4 must be found together with the three of ID 2 and the three
    // of ID 6.
    expectSameRows("ID >= 2 AND ID <= 6");
}

} // namespace

namespace {

TEST(ClientTableIndexDefs, RedefiningAnIndexUnderItsNameChangesTheOrder)
{
    TClientDataSet t;
    fillShockTable(t);
    t.SetIndexName("DBCDesc");
    // Here DBCDesc still sorts by "ToT total": 40 is the largest value and ID 1 the first row to
    // have it.
    EXPECT_EQ(walkIds(t).front(), 1);
    // The index is given up before its definition is replaced, so the later SetIndexName is a real
    // change and not a repeat of the active name.
    t.SetIndexName("");
    t.IndexDefs().Clear();
    // Same name, other field. An order remembered by name alone would still put ID 1 first; the
    // new one must start with ID 8, whose acceleration is 9.5.
    t.IndexDefs().Add("DBCDesc", "Acceleration max", ixDescending);
    t.SetIndexName("DBCDesc");
    EXPECT_EQ(walkIds(t).front(), 8);
}

} // namespace
