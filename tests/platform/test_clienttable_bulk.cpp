// Bulk appending: a table filled through TBulkAppend must behave exactly as the same rows added
// with Insert, the field setters and Post, in every order, filter, record value and edit, both
// while its rows are still held natively and after they have gone into SQLite.
#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatDateTime.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <optional>

namespace {

// Day number with the time of day as its fraction, so 06:00 adds 0.25. Offsets in seconds are
// added to it as n / 86400.0.
const double kStart = EncodeDateTime(QDate(2020, 3, 1), 6, 0, 0);
constexpr int kRows = 300;

// One row in plain C++ form, given unchanged to both ways of filling so that a difference between
// two tables comes from the way and not from the data.
struct Row
{
    int id;
    double time;                // ascending, with ties
    std::optional<float> level; // ties and nulls, not ordered
    std::optional<int> count;   // not ordered, with nulls
    QString name;               // mixed case, empty = null
};

// Builds row i from i alone, so two tables filled in separate calls, or in separate ranges, get
// identical rows. Row 0 gives h = 0, which makes level and count null and the name "alpha".
Row rowOf(int i)
{
    // Unsigned multiplication wraps by definition, which scatters neighbouring numbers. The
    // different shifts below draw level, count and name from different bits, so they do not rise
    // and fall together.
    const unsigned h = static_cast<unsigned>(i) * 2654435761u;
    Row r;
    r.id = i;
    // Integer division gives rows 0, 1 and 2 the same second and row 3 the next one, which makes
    // the ties. The added 0.0004 s is 0.4 ms, less than half a millisecond, so rounding takes it
    // off again.
    r.time = kStart + (i / 3) / 86400.0 + 0.0004 / 86400.0; // sub-millisecond part to round off
    // Null for hashes divisible by 7. The other rows take one of 40 steps from -3.1 to 39 * 0.37 -
    // 3.1 = 11.33, so 300 rows must repeat values.
    if (h % 7 != 0)
        r.level = static_cast<float>((h >> 8) % 40) * 0.37f - 3.1f;
    // Null for hashes divisible by 11, otherwise a whole number from -12 to 12. Tests that write
    // 500 or 600 into this field rely on that bound.
    if (h % 11 != 0)
        r.count = static_cast<int>((h >> 4) % 25) - 12;
    // "alpha" and "Alpha", like "Gamma" and "gamma", differ in case alone, so a case-insensitive
    // index or search treats them as ties where a plain one does not.
    static const char *const names[] = {"alpha", "Alpha", "beta", "", "Gamma", "gamma", "delta"};
    r.name = QString::fromLatin1(names[(h >> 12) % 7]);
    return r;
}

// Gives a table the structure the tests share. The order of the fields matters: bulkRow and the
// columns of PostRows address them by position, 0 for ID to 4 for Name.
void define(TClientDataSet &t)
{
    t.FieldDefs().Clear();
    t.FieldDefs().Add("ID", TFieldType::ftInteger, true);
    // The third argument makes the field required, so a row posted without a Timestamp is refused.
    t.FieldDefs().Add("Timestamp", TFieldType::ftDateTime, true);
    t.FieldDefs().Add("Level", TFieldType::ftSingle);
    t.FieldDefs().Add("Count", TFieldType::ftInteger);
    t.FieldDefs().Add("Name", TFieldType::ftString);
    t.IndexDefs().Clear();
    // Two indexes per field, named by suffix, such as "LevelASC" and "LevelDesc". Tests select
    // them by these exact names.
    for (const char *f : {"ID", "Timestamp", "Level", "Count", "Name"}) {
        t.IndexDefs().Add(QString::fromLatin1(f) + "ASC", QString::fromLatin1(f));
        t.IndexDefs().Add(QString::fromLatin1(f) + "Desc", QString::fromLatin1(f), ixDescending);
    }
    // Beyond the ten single-field indexes, one that ignores case and one over two fields, where
    // Level decides among rows of equal Count.
    t.IndexDefs().Add("NameNoCase", "Name", ixCaseInsensitive);
    t.IndexDefs().Add("CountLevel", "Count;Level", ixDescending);
    // Comes last, since the table is created from the definitions above.
    t.CreateDataSet();
}

// The reference way of adding a row. Null values are skipped rather than set, so the field keeps
// the null that Insert gave it.
void postRow(TClientDataSet &t, const Row &r)
{
    t.Insert();
    t.FieldByName("ID").SetAsInteger(r.id);
    t.FieldByName("Timestamp").SetAsDateTime(r.time);
    if (r.level)
        t.FieldByName("Level").SetAsFloat(*r.level);
    if (r.count)
        t.FieldByName("Count").SetAsInteger(*r.count);
    if (!r.name.isEmpty())
        t.FieldByName("Name").SetAsString(r.name);
    t.Post();
}

// Counterpart of postRow, with field positions in place of names. Skipping nulls relies on Post
// starting the next row empty; otherwise a row without a level would inherit the level of the row
// before.
void bulkRow(TBulkAppend &b, const Row &r)
{
    b.SetInteger(0, r.id);
    b.SetDateTime(1, r.time);
    if (r.level)
        b.SetFloat(2, *r.level);
    if (r.count)
        b.SetInteger(3, *r.count);
    if (!r.name.isEmpty())
        b.SetValue(4, r.name);
    b.Post();
}

// Adds rows from up to but not including to, so consecutive calls such as 0 to 100 and 100 to 150
// join without a gap or a repeat.
void fillPosted(TClientDataSet &t, int from = 0, int to = kRows)
{
    for (int i = from; i < to; ++i)
        postRow(t, rowOf(i));
}

// The append ends when b leaves scope, so the table is complete and notified by the time this
// returns. A caller can therefore read it at once.
void fillBulk(TClientDataSet &t, int from = 0, int to = kRows)
{
    TBulkAppend b(t);
    for (int i = from; i < to; ++i)
        bulkRow(b, rowOf(i));
}

// Every row of the current view, in order, with every value, read by walking the cursor.
// A row's values as text, with their types, so that a mismatch reads well.
std::string rowText(const QVariantList &values)
{
    QStringList parts;
    for (const QVariant &v : values)
        parts << (v.isValid() ? QStringLiteral("%1:%2").arg(v.typeName(), v.toString())
                              : QStringLiteral("null"));
    return parts.join(QLatin1Char('|')).toStdString();
}

// Starts at the first record of the current index and filter and leaves the cursor at the end, so
// a test that needs the current row must check it before calling this or move back afterwards.
std::vector<std::string> walk(TClientDataSet &t)
{
    std::vector<std::string> rows;
    t.First();
    while (!t.Eof()) {
        QVariantList values;
        for (int f = 0; f < t.FieldCount(); ++f)
            values << t.Fields(f).Value();
        rows.push_back(rowText(values));
        t.Next();
    }
    return rows;
}

// The same view read through ValueAt, backwards.
std::vector<std::string> valuesAt(TClientDataSet &t)
{
    // Sized beforehand so that reading from the last row to the first still leaves the texts in
    // view order, directly comparable with the result of walk.
    std::vector<std::string> rows(static_cast<size_t>(t.RecordCount()));
    for (int r = t.RecordCount() - 1; r >= 0; --r) {
        QVariantList values;
        for (int f = 0; f < t.FieldCount(); ++f)
            values << t.ValueAt(r, f);
        rows[static_cast<size_t>(r)] = rowText(values);
    }
    return rows;
}

// Holds two tables with the same 300 rows, one filled by each way. The framework makes a new
// fixture for each test, so indexes, filters and edits do not carry over.
class BulkAppend : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        define(posted);
        define(bulk);
        fillPosted(posted);
        fillBulk(bulk);
    }
    void expectSameView()
    {
        // A failed assertion here leaves this helper alone and not the calling test, so a loop
        // over indexes or filters goes on to its next case.
        ASSERT_EQ(bulk.RecordCount(), posted.RecordCount());
        // The posted table is the reference, read once, and both ways of reading the bulk table
        // are held against it.
        const std::vector<std::string> expected = walk(posted);
        EXPECT_EQ(valuesAt(bulk), expected); // before the walk, from a fresh view
        EXPECT_EQ(walk(bulk), expected);
    }
    TClientDataSet posted{nullptr, "posted"};
    TClientDataSet bulk{nullptr, "bulk"};
};

TEST_F(BulkAppend, EndsAsAfterPostingTheRowsOneByOne)
{
    EXPECT_EQ(bulk.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(bulk.RecordCount(), kRows);
    // The last row is current, as after the last Post.
    EXPECT_EQ(bulk.FieldByName("ID").AsInteger(), posted.FieldByName("ID").AsInteger());
    // The position is compared as well as the ID, as both tables must agree on which row is
    // current and where it stands in the view.
    EXPECT_EQ(bulk.RecNo(), posted.RecNo());
    // Pins the actual value, since the two comparisons above would also pass if both tables stood
    // on the same wrong row.
    EXPECT_EQ(bulk.FieldByName("ID").AsInteger(), kRows - 1);
    expectSameView();
    // Values keep the field types' precision: singles as singles, times to the millisecond.
    bulk.First();
    EXPECT_EQ(bulk.FieldByName("Timestamp").Value(), posted.ValueAt(0, 1));
    // The raw time carries 0.4 ms that storing rounds off, so an equal value would mean that the
    // row had kept its unrounded double.
    EXPECT_NE(bulk.FieldByName("Timestamp").AsDateTime(), rowOf(0).time);
}

// Rows with equal keys must also come in the same order. The compared texts contain the ID, so two
// swapped rows of one tie, such as three rows of the same second, show up as a difference.
TEST_F(BulkAppend, EveryIndexGivesTheSameOrder)
{
    for (int i = 0; i < posted.IndexDefs().Count(); ++i) {
        const QString name = posted.IndexDefs()[i].Name;
        SCOPED_TRACE(name.toStdString());
        posted.SetIndexName(name);
        bulk.SetIndexName(name);
        expectSameView();
    }
}

TEST_F(BulkAppend, FiltersSelectTheSameRowsInTheSameOrder)
{
    // The bounds take 187 rows when inclusive (17 to 203) and 185 when exclusive. IDs run from 0
    // to 299, so the third and fourth filters select nothing and cover the empty view.
    const char *const filters[] = {
        "ID >= 17 AND ID <= 203",    "ID > 17 AND ID < 203", "ID >= 1000",   "ID <= -1", "Level > 2",
        "Count >= -3 AND Count < 4", "Name = 'alpha'",       "Level IS NULL"};
    // The empty name selects no index. Each of the three orders is combined with each of the eight
    // filters, 24 views in all.
    const char *const indexes[] = {"", "TimestampDesc", "LevelASC"};
    for (const char *index : indexes) {
        for (const char *filter : filters) {
            SCOPED_TRACE(std::string(index) + " / " + filter);
            for (TClientDataSet *t : {&posted, &bulk}) {
                t->SetIndexName(index);
                t->SetFilter(filter);
                t->SetFiltered(true);
            }
            expectSameView();
        }
    }
    // A time range on the ascending timestamps, ends included.
    const QString range = QStringLiteral("Timestamp >= %1 AND Timestamp <= %2")
                              .arg(bulk.ValueAt(30, 1).toDouble(), 0, 'g', 15)
                              .arg(bulk.ValueAt(60, 1).toDouble(), 0, 'g', 15);
    for (TClientDataSet *t : {&posted, &bulk}) {
        t->SetIndexName("");
        t->SetFiltered(false);
        t->SetFilter(range);
        t->SetFiltered(true);
    }
    expectSameView();
}

TEST_F(BulkAppend, LocateAndEditWorkOnBulkRows)
{
    // Both tables go through the same steps, so the bulk rows have to be found, edited and found
    // again just as the posted ones are.
    for (TClientDataSet *t : {&posted, &bulk}) {
        ASSERT_TRUE(t->Locate("ID", 123));
        t->Edit();
        // Above the highest generated level of 11.33, which puts this row first under a descending
        // Level index.
        t->FieldByName("Level").SetAsFloat(99.5f);
        t->FieldByName("Name").Clear();
        t->Post();
        // Several rows hold "Gamma" or "gamma", so the search has many candidates. The comparison
        // of RecNo below checks that both tables stop at the same one.
        ASSERT_TRUE(t->Locate("Name", "GAMMA", loCaseInsensitive));
    }
    EXPECT_EQ(bulk.RecNo(), posted.RecNo());
    bulk.SetIndexName("LevelDesc");
    posted.SetIndexName("LevelDesc");
    expectSameView();
    bulk.First();
    EXPECT_EQ(bulk.FieldByName("ID").AsInteger(), 123);
}

TEST_F(BulkAppend, MixesWithPostedRowsAndCopiesAndEmpties)
{
    // More rows through both paths, in turns: the row ids and the order stay those of insertion.
    for (TClientDataSet *t : {&posted, &bulk})
        t->EmptyDataSet();
    EXPECT_EQ(bulk.RecordCount(), 0);
    // The reference gets all 300 rows in one go, while the bulk table gets the same range in four
    // parts that change between the two ways.
    fillPosted(posted, 0, kRows);
    fillBulk(bulk, 0, 100);
    // Rows added by Insert and Post must go behind the hundred bulk rows already there, and the
    // next append behind these.
    fillPosted(bulk, 100, 150);
    fillBulk(bulk, 150, 250);
    // Using an index and counting makes the table answer a query while it is part filled. The
    // append after it must still add to the view, so nothing computed here may be kept unchanged.
    bulk.SetIndexName("CountASC"); // reads a view in between
    EXPECT_EQ(bulk.RecordCount(), 250);
    bulk.SetIndexName("");
    fillBulk(bulk, 250, kRows);
    expectSameView();
    for (const char *index : {"CountASC", "TimestampDesc"}) {
        posted.SetIndexName(index);
        bulk.SetIndexName(index);
        expectSameView();
    }

    // This table is not given a structure by define; its fields come with the data it is assigned.
    TClientDataSet copy(nullptr, "copy");
    TClientDataSet source(nullptr, "source");
    define(source);
    fillBulk(source);
    // The index definitions are added to the copy after this, because SetIndexName finds an index
    // by its name.
    copy.AssignData(source);
    for (int i = 0; i < source.IndexDefs().Count(); ++i)
        copy.IndexDefs().Add(source.IndexDefs()[i].Name, source.IndexDefs()[i].Fields,
                             source.IndexDefs()[i].Options);
    posted.SetIndexName("LevelASC");
    copy.SetIndexName("LevelASC");
    // Compared with the posted table rather than the source, so an error shared by source and copy
    // would still be seen.
    EXPECT_EQ(walk(copy), walk(posted));
}

TEST_F(BulkAppend, ACopyOfHeldRowsIsIndependentOfItsSource)
{
    TClientDataSet copy(nullptr, "copy");
    copy.AssignData(bulk);
    // A copy starts on its first record, although the current record of its source is the last one
    // appended.
    EXPECT_EQ(copy.RecNo(), 1);
    ASSERT_TRUE(copy.Locate("ID", 5));
    copy.Edit();
    // Generated counts end at 12, so 500 here and 600 in the source are values that the filter
    // below can tell from the rest.
    copy.FieldByName("Count").SetAsInteger(500);
    copy.Post();
    ASSERT_TRUE(bulk.Locate("ID", 6));
    // The source edits a different row after the copy has been changed, so sharing would show in
    // either direction.
    bulk.Edit();
    bulk.FieldByName("Count").SetAsInteger(600);
    bulk.Post();
    copy.SetFilter("Count >= 500");
    copy.SetFiltered(true);
    bulk.SetFilter("Count >= 500");
    bulk.SetFiltered(true);
    // Rows shared between the tables would give two matches here. Stopping on a wrong count also
    // keeps the ID checks from reading a row that is not the expected one.
    ASSERT_EQ(copy.RecordCount(), 1);
    ASSERT_EQ(bulk.RecordCount(), 1);
    EXPECT_EQ(copy.FieldByName("ID").AsInteger(), 5);
    EXPECT_EQ(bulk.FieldByName("ID").AsInteger(), 6);
}

TEST(BulkAppendErrors, RefusesWhatPostAndTheSettersRefuse)
{
    TClientDataSet t(nullptr, "t");
    define(t);
    TBulkAppend b(t);
    b.SetInteger(0, 1);
    EXPECT_THROW(b.Post(), EDatabaseError); // no Timestamp: required
    // A refused Post adds nothing, not even a row with nulls.
    EXPECT_EQ(t.RecordCount(), 0);
    b.SetDateTime(1, kStart);
    b.Post(); // the values set before the refused Post still count
    EXPECT_EQ(t.RecordCount(), 1);
    // Each of these four is refused by the setter itself, before any Post: not a number, beyond a
    // 32-bit integer, text that is no number, and a field position past the last, which is 4.
    EXPECT_THROW(b.SetFloat(2, std::numeric_limits<double>::quiet_NaN()), EDatabaseError);
    EXPECT_THROW(b.SetFloat(0, 3e10), EDatabaseError); // out of the integer range
    EXPECT_THROW(b.SetValue(3, "many"), EDatabaseError);
    EXPECT_THROW(b.SetInteger(9, 1), EDatabaseError);
    b.SetFloat(0, 2.6); // rounded, as SetAsFloat on an integer field
    b.SetDateTime(1, kStart);
    b.Post();
    b.Finish();
    // The second row's ID of 2.6 was rounded to 3 and not cut to 2. It also shows that the refused
    // calls before it did not stop the append from taking a further row.
    EXPECT_EQ(t.ValueAt(1, 0), QVariant(3));
    EXPECT_THROW(b.Post(), EDatabaseError); // finished

    // A table made anew under a running append takes no rows of its old structure.
    TBulkAppend stale(t);
    t.CreateDataSet();
    // Both the setter and Post have to refuse, since a caller may reach either one first after the
    // table was recreated.
    EXPECT_THROW(stale.SetInteger(0, 1), EDatabaseError);
    EXPECT_THROW(stale.Post(), EDatabaseError);
    EXPECT_EQ(t.RecordCount(), 0);

    TClientDataSet closed(nullptr, "closed");
    // The table was never created, so the constructor throws. The braces matter: with parentheses
    // the statement inside the macro would declare a variable named closed instead of building an
    // append on the table.
    EXPECT_THROW(TBulkAppend{closed}, EDatabaseError);
}

TEST(BulkAppendSignals, NotifiesOnceAndOnlyWhenRowsWereAdded)
{
    TClientDataSet t(nullptr, "t");
    define(t);
    // The counters are connected after define, so signals from creating the table are not counted.
    int data = 0, current = 0;
    QObject::connect(&t, &TClientDataSet::DataSetChanged, [&] { ++data; });
    QObject::connect(&t, &TClientDataSet::CurrentChanged, [&] { ++current; });
    {
        // Opened and closed without a row, so its end must stay silent.
        TBulkAppend none(t);
    }
    EXPECT_EQ(data, 0);
    EXPECT_EQ(current, 0);
    {
        TBulkAppend b(t);
        for (int i = 0; i < 5; ++i)
            bulkRow(b, rowOf(i));
        // Nothing is sent while rows are still being added; the end of the scope sends one signal
        // of each kind for all five rows.
        EXPECT_EQ(data, 0);
    }
    EXPECT_EQ(data, 1);
    EXPECT_EQ(current, 1);
    // While controls are disabled a finished append does not notify, so the count stays at 1.
    // Enabling them then sends a single DataSetChanged.
    t.DisableControls();
    fillBulk(t, 5, 10);
    EXPECT_EQ(data, 1);
    t.EnableControls();
    EXPECT_EQ(data, 2);
    EXPECT_EQ(t.FieldByName("ID").AsInteger(), 9);
}

} // namespace

namespace {

// The numbers of rows rowOf(0) to rowOf(Count - 1) as the columns of PostRows (the name stays null).
struct RowColumns
{
    // Numbers of all field types are held as double, one vector per field. Widening a float or an
    // int to double is exact, so no value changes on the way.
    std::vector<double> id, time, level, count;
    // One flag per row, nonzero where the row has a value. They are bytes because
    // std::vector<bool> packs its bits and has no data() to point at.
    std::vector<unsigned char> levelSet, countSet, timeSet;
    explicit RowColumns(int Count)
    {
        for (int i = 0; i < Count; ++i) {
            const Row r = rowOf(i);
            id.push_back(r.id);
            time.push_back(r.time);
            // Set for each row, though no time is missing, so that a test can clear a single flag
            // to produce a row without its required time.
            timeSet.push_back(1);
            // A null still takes a place in the vector, because row r must be at position r in all
            // columns. The 0 is filler that the flag tells the reader to ignore.
            level.push_back(r.level.value_or(0.0f));
            levelSet.push_back(r.level.has_value());
            count.push_back(r.count.value_or(0));
            countSet.push_back(r.count.has_value());
        }
    }
    // The columns point into this object's vectors, so it must outlive them and the vectors must
    // not grow while they are in use. A null Set means a value in each row; null Values leave the
    // field null throughout.
    std::vector<TBulkAppend::TColumn> Columns() const
    {
        return {{id.data(), nullptr},
                {time.data(), timeSet.data()},
                {level.data(), levelSet.data()},
                {count.data(), countSet.data()},
                {nullptr, nullptr}};
    }
};

// The same rows through the setters and Post of TBulkAppend, one by one.
void bulkRowsOneByOne(TClientDataSet &t, const RowColumns &c, size_t From, size_t To)
{
    // Adds rows From to To - 1 and lets an EDatabaseError reach the caller, ending the append on
    // the way out.
    TBulkAppend b(t);
    const std::vector<TBulkAppend::TColumn> columns = c.Columns();
    for (size_t r = From; r < To; ++r) {
        // SetFloat serves all numeric fields here, dates included, so both ways start from the
        // same double and the conversion is left to the field.
        for (size_t f = 0; f < columns.size(); ++f)
            if (columns[f].Values && (!columns[f].Set || columns[f].Set[r]))
                b.SetFloat(int(f), columns[f].Values[r]);
        b.Post();
    }
}

} // namespace

TEST(BulkAppendRows, EndAsTheSameRowsPostedOneByOne)
{
    TClientDataSet posted(nullptr, "posted"), rows(nullptr, "rows");
    define(posted);
    define(rows);
    for (int i = 0; i < kRows; ++i) {
        Row r = rowOf(i);
        // The columns carry no names, so the reference rows must have none either.
        r.name.clear();
        postRow(posted, r);
    }
    // In blocks of several sizes, the last row added by Post, as a load mixes them.
    const RowColumns c(kRows);
    {
        TBulkAppend b(rows);
        size_t at = 0;
        // The sizes add up to 1 + 100 + 37 + 0 + 161 = 299, one short of all rows. The empty block
        // must add nothing and leave the next block's start unmoved.
        for (size_t size : {size_t(1), size_t(100), size_t(37), size_t(0), size_t(kRows - 139)}) {
            b.PostRows(at, size, c.Columns());
            at += size;
        }
        ASSERT_EQ(at, size_t(kRows - 1));
    }
    // A second append adds row 299 alone, so blocks and single rows meet in one table.
    bulkRowsOneByOne(rows, c, kRows - 1, kRows);
    ASSERT_EQ(rows.RecordCount(), kRows);
    EXPECT_EQ(rows.FieldByName("ID").AsInteger(), kRows - 1);
    for (int i = 0; i < posted.IndexDefs().Count(); ++i) {
        const QString index = posted.IndexDefs()[i].Name;
        SCOPED_TRACE(index.toStdString());
        posted.SetIndexName(index);
        rows.SetIndexName(index);
        EXPECT_EQ(valuesAt(rows), walk(posted));
        EXPECT_EQ(walk(rows), walk(posted));
    }
    // Range filters on the ascending ID and timestamps, and on unordered fields.
    const QString timeRange = QStringLiteral("Timestamp >= %1 AND Timestamp <= %2")
                                  .arg(posted.ValueAt(30, 1).toDouble(), 0, 'g', 15)
                                  .arg(posted.ValueAt(60, 1).toDouble(), 0, 'g', 15);
    for (const QString &filter : {QStringLiteral("ID >= 17 AND ID <= 203"), timeRange,
                                  QStringLiteral("Level > 2"), QStringLiteral("Count IS NULL")}) {
        SCOPED_TRACE(filter.toStdString());
        for (TClientDataSet *t : {&posted, &rows}) {
            // Drops the index left over from the loop above, so the filtered rows are compared
            // without one.
            t->SetIndexName("");
            t->SetFilter(filter);
            t->SetFiltered(true);
        }
        EXPECT_EQ(walk(rows), walk(posted));
    }
}

TEST(BulkAppendRows, RefuseWhereTheRowsOneByOneAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        const char *name;
        // Changes one value or flag in otherwise good columns. Where a field may be null, the flag
        // is set too, as the generated row might have none there and the bad value would then be
        // skipped.
        std::function<void(RowColumns &)> spoil;
    } cases[] = {
        {"a single that is no number", [nan](RowColumns &c) { c.level[57] = nan; c.levelSet[57] = 1; }},
        {"a single beyond its range", [](RowColumns &c) { c.level[12] = 1e300; c.levelSet[12] = 1; }},
        {"an integer beyond its range", [](RowColumns &c) { c.count[40] = 3e10; c.countSet[40] = 1; }},
        {"a date-time beyond every millisecond", [](RowColumns &c) { c.time[75] = 1e300; }},
        {"a required date-time missing", [](RowColumns &c) { c.timeSet[33] = 0; }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        RowColumns c(100);
        k.spoil(c);
        // Both tables have the same name, so a message that includes it can still be compared word
        // for word.
        TClientDataSet one(nullptr, "t"), block(nullptr, "t");
        define(one);
        define(block);
        std::string expected, got;
        try {
            bulkRowsOneByOne(one, c, 0, 100);
        } catch (const EDatabaseError &e) {
            expected = e.what();
        }
        try {
            // The append is built inside the try block, so it has been destroyed, and its work
            // ended, before the tables are compared.
            TBulkAppend b(block);
            b.PostRows(0, 100, c.Columns());
        } catch (const EDatabaseError &e) {
            got = e.what();
        }
        // Without this, two empty texts would count as equal even if neither way had refused the
        // value.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(got, expected);
        // The rows that remain after the refusal must be the same too, so a block may not keep
        // more or fewer rows around the bad one than the loop does.
        EXPECT_EQ(block.RecordCount(), one.RecordCount());
        EXPECT_EQ(walk(block), walk(one));
    }
    // A row begun with a setter, or columns that do not match the fields, are refused before any row.
    TClientDataSet t(nullptr, "t");
    define(t);
    const RowColumns c(10);
    TBulkAppend b(t);
    std::vector<TBulkAppend::TColumn> fewer = c.Columns();
    // Leaves four columns for five fields.
    fewer.pop_back();
    EXPECT_THROW(b.PostRows(0, 10, fewer), EDatabaseError);
    // A value is now pending in an unfinished row, and a block after it would leave unclear which
    // row that value belongs to. Finish then drops it, as the count of 0 shows.
    b.SetInteger(0, 5);
    EXPECT_THROW(b.PostRows(0, 10, c.Columns()), EDatabaseError);
    b.Finish();
    EXPECT_EQ(t.RecordCount(), 0);
}

TEST(BulkAppendRows, ConvertValuesAsTheSettersDo)
{
    // Halves, values near the rounding of whole numbers and of milliseconds, negative zeros.
    const std::vector<double> integers = {-2.5, 2.5, -0.5, 0.5, -0.3, 0.3, -0.0, 1.4999999999999998,
                                          2147483647.4, -2147483648.4, 1e9 + 0.5, -7.5};
    // One millisecond as a fraction of a day, so the offsets below fall on or near the halves
    // where rounding changes direction.
    const double ms = 1.0 / 86400000.0;
    const std::vector<double> dateTimes = {kStart + 0.5 * ms, kStart - 0.5 * ms, -0.5 * ms, -0.3 * ms, 0.3 * ms,
                                           -0.0, 1.5 * ms, -2.5 * ms, 2958465.9999999, -693593.0 + 0.5 * ms,
                                           1e8 + 0.5 * ms, 45000.123456789};
    // Includes values too small for a normal single, such as 1e-40, and 16777217, which is 2^24 +
    // 1 and falls between two singles.
    const std::vector<double> singles = {0.1, -0.0, 1e-40, 3.4028234e38, -1.17549435e-38, 16777217.0,
                                         0.3, -2.5, 1e30, 7.0, 123456.789, -1e-45};
    // The block reads as many values from each column as there are IDs, so a shorter vector would
    // be read past its end.
    ASSERT_EQ(integers.size(), dateTimes.size());
    ASSERT_EQ(integers.size(), singles.size());
    std::vector<double> ids(integers.size());
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = double(i);
    // The empty last column leaves Name null, which is why the setter loop below stops after four
    // fields.
    const std::vector<TBulkAppend::TColumn> columns = {
        {ids.data(), nullptr}, {dateTimes.data(), nullptr}, {singles.data(), nullptr}, {integers.data(), nullptr}, {}};
    TClientDataSet one(nullptr, "one"), block(nullptr, "block");
    define(one);
    define(block);
    {
        TBulkAppend b(one);
        for (size_t r = 0; r < ids.size(); ++r) {
            for (size_t f = 0; f < 4; ++f)
                b.SetFloat(int(f), columns[f].Values[r]);
            b.Post();
        }
    }
    {
        TBulkAppend b(block);
        b.PostRows(0, ids.size(), columns);
    }
    ASSERT_EQ(block.RecordCount(), int(ids.size()));
    for (int r = 0; r < block.RecordCount(); ++r)
        for (int f = 0; f < 4; ++f) {
            SCOPED_TRACE("row " + std::to_string(r) + ", field " + std::to_string(f));
            const QVariant expected = one.ValueAt(r, f), got = block.ValueAt(r, f);
            EXPECT_EQ(got, expected);
            // Negative and positive zero compare equal, so the sign is checked on its own; a value
            // like -0.3 could otherwise round to a different zero in each way unnoticed.
            EXPECT_EQ(std::signbit(got.toDouble()), std::signbit(expected.toDouble()));
        }
}
