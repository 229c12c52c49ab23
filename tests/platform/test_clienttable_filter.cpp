// Filter texts: which texts are filters, how they translate, and that no value reaches SQL text.
#include "platform/clienttable/FilterExpression.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stands in for a table's field list: gives the SQL column and type for a field name in any case,
// or nothing for an unknown name, which makes the translation fail. "ToT total" and "Temp." need
// brackets in a filter.
std::optional<TFilterColumn> resolve(const QString &name)
{
    static const QList<QPair<QString, TFilterColumn>> fields = {
        {"ID", {"c0", TFieldType::ftInteger}},       {"Timestamp", {"c1", TFieldType::ftDateTime}},
        {"ToT total", {"c2", TFieldType::ftSingle}}, {"Temp.", {"c3", TFieldType::ftSingle}},
        {"Note", {"c4", TFieldType::ftString}},      {"Chart", {"c5", TFieldType::ftBlob}}};
    for (const auto &f : fields)
        if (f.first.compare(name, Qt::CaseInsensitive) == 0)
            return f.second;
    return std::nullopt;
}

// Translates against the fields above. An EFilterError passes through to the test.
TFilterSql translate(const char *text)
{
    return TranslateFilter(QString::fromUtf8(text), resolve);
}

// A filter text, the exact SQL condition expected, and how many values are bound, which equals the
// number of question marks.
struct ValidCase
{
    const char *text;
    const char *sql;
    int bindings;
};

// GoogleTest finds this by argument type and prints the filter text for a failed case instead of
// the bytes of the struct.
void PrintTo(const ValidCase &c, std::ostream *os)
{
    *os << c.text;
}

class ValidFilters : public ::testing::TestWithParam<ValidCase>
{
};

TEST_P(ValidFilters, TranslateToBoundSql)
{
    const ValidCase &c = GetParam();
    const TFilterSql sql = translate(c.text);
    // Compared character by character, so the brackets around each part belong to the expected
    // result.
    EXPECT_EQ(sql.condition.toStdString(), c.sql);
    EXPECT_EQ(sql.bindings.size(), c.bindings);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValidFilters,
    ::testing::Values(
        ValidCase{"ID >= 5 AND ID <= 9", "((c0 >= ?) AND (c0 <= ?))", 2},
        ValidCase{"ID >= -1 AND ID <= -2", "((c0 >= ?) AND (c0 <= ?))", 2},
        ValidCase{"(ID >= 3 AND ID <= 99999999) AND ([ToT total] > 3)",
                  "(((c0 >= ?) AND (c0 <= ?)) AND (c2 > ?))", 3},
        ValidCase{"(Timestamp >= 45000.25) and (Timestamp <= 45001.5)", "((c1 >= ?) AND (c1 <= ?))", 2},
        ValidCase{"[Temp.] BETWEEN -5 AND 2.5e1", "(c3 BETWEEN ? AND ?)", 2},
        ValidCase{"id not between 1 and 3", "(c0 NOT BETWEEN ? AND ?)", 2},
        ValidCase{"ID IN (1, 2, 3)", "(c0 IN (?, ?, ?))", 3},
        ValidCase{"NOT ID IN (4)", "(NOT (c0 IN (?)))", 1},
        ValidCase{"Note LIKE 'ab%' OR Note = \"x\"", "((c4 LIKE ?) OR (c4 = ?))", 2},
        ValidCase{"Note <> 'a' AND Note != 'b'", "((c4 <> ?) AND (c4 <> ?))", 2},
        ValidCase{"[Temp.] IS NULL OR [Temp.] IS NOT NULL", "((c3 IS NULL) OR (c3 IS NOT NULL))", 0},
        ValidCase{"(ID) > 3", "(c0 > ?)", 1}, ValidCase{"((ID > 3))", "(c0 > ?)", 1},
        ValidCase{"ID > [ToT total]", "(c0 > c2)", 0},
        ValidCase{"Timestamp > ID", "((c1 / 86400000.0) > c0)", 0}));

TEST(ValidFilters, AndBindsTighterThanOr)
{
    // The AND part is grouped first although the OR stands before it; read from left to right the
    // condition would select other rows.
    const TFilterSql sql = translate("ID = 1 OR ID = 2 AND ID = 3");
    EXPECT_EQ(sql.condition, "((c0 = ?) OR ((c0 = ?) AND (c0 = ?)))");
}

TEST(ValidFilters, DateTimeLiteralsAreBoundAsWholeMilliseconds)
{
    const TFilterSql sql = translate("Timestamp >= 45000.5");
    ASSERT_EQ(sql.bindings.size(), 1);
    // 45000.5 days are 45000 * 86400000 + 43200000 = 3888043200000 ms, compared as integers
    // because a timestamp column holds whole milliseconds.
    EXPECT_EQ(sql.bindings[0].toLongLong(), 45000LL * 86400000LL + 43200000LL);
}

TEST(ValidFilters, ColumnsReadAreListedOnce)
{
    // c0 is read twice but listed once, and the columns keep the order in which the text first
    // names them.
    EXPECT_EQ(translate("ID > 1 AND ID < 5 OR [ToT total] = 2").columns, QStringList({"c0", "c2"}));
}

struct InvalidCase
{
    const char *text;
};

void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.text;
}

class InvalidFilters : public ::testing::TestWithParam<InvalidCase>
{
};

TEST_P(InvalidFilters, AreRejected)
{
    EXPECT_THROW(translate(GetParam().text), EFilterError);
}

// Beside broken syntax these cover type mismatches in both directions, a blob field, part of a
// bracketed name, a bare value used as a condition, and SQL that goes on after a complete
// condition. "ID = NULL" is refused too; a test for null is written with IS NULL.
INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidFilters,
    ::testing::Values(InvalidCase{""}, InvalidCase{"   "}, InvalidCase{"ID"}, InvalidCase{"ID >"},
                      InvalidCase{">= 5"}, InvalidCase{"ID >= 5 AND"}, InvalidCase{"ID >= 5 ID <= 9"},
                      InvalidCase{"Unknown = 1"}, InvalidCase{"[ToT] > 3"}, InvalidCase{"[ToT total > 3"},
                      InvalidCase{"Note = 'open"}, InvalidCase{"(ID > 3"}, InvalidCase{"ID > 3)"},
                      InvalidCase{"ID = 'x'"}, InvalidCase{"Note > 3"}, InvalidCase{"Timestamp = 'today'"},
                      InvalidCase{"ID LIKE 3"}, InvalidCase{"Chart = 1"}, InvalidCase{"ID IN ()"},
                      InvalidCase{"ID IN 1"}, InvalidCase{"ID BETWEEN 1"},
                      InvalidCase{"ID = 1; DROP TABLE x"}, InvalidCase{"ID = 1 -- comment"},
                      InvalidCase{"ID = 1 /* x */"}, InvalidCase{"ID = 5abc"}, InvalidCase{"ID = 1e"},
                      InvalidCase{"ID == 1"}, InvalidCase{"ID ! 1"}, InvalidCase{"a OR b AND c"},
                      InvalidCase{"ID = NULL"}, InvalidCase{"AND = 1"}, InvalidCase{"ID = 1 OR 1"},
                      InvalidCase{"ID = 1 UNION SELECT 1"}));

TEST(InvalidFilters, TheErrorNamesTheProblemAndPosition)
{
    try {
        translate("ID >= 5 AND Speed < 3");
        // Fails the test if the text is accepted, as the checks in the handler would then not run.
        FAIL() << "no error";
    } catch (const EFilterError &e) {
        EXPECT_TRUE(e.Message().contains("Speed")) << e.Message().toStdString();
        // Positions count from 1: "ID >= 5 AND " takes 12 characters, so Speed begins at 13.
        EXPECT_TRUE(e.Message().contains("position 13")) << e.Message().toStdString();
    }
}

TEST(FilterInjection, QuotedValuesAreBoundNeverPasted)
{
    // A doubled quote inside a literal stands for one quote character and does not end it, so each
    // text is one comparison with one long value.
    const char *attempts[] = {"Note = 'x''; DROP TABLE t; --'", "Note = \"a\"\" OR 1=1 --\"",
                              "Note LIKE '%'' OR ''1''=''1'"};
    for (const char *text : attempts) {
        const TFilterSql sql = translate(text);
        EXPECT_FALSE(sql.condition.contains("DROP")) << text;
        EXPECT_FALSE(sql.condition.contains("'")) << text;
        EXPECT_FALSE(sql.condition.contains("\"")) << text;
        // One binding shows that the whole literal was taken as a value and no part of it as a
        // further condition.
        ASSERT_EQ(sql.bindings.size(), 1) << text;
    }
    // The value arrives with its doubled quote reduced to one and the rest unchanged.
    EXPECT_EQ(translate("Note = 'x''; DROP TABLE t; --'").bindings[0].toString(), "x'; DROP TABLE t; --");
}

// Repeats open and close depth times around core. An empty close gives a text whose parentheses
// stay open.
QString nested(int depth, const QString &open, const QString &core, const QString &close)
{
    return open.repeated(depth) + core + close.repeated(depth);
}

// Passes only if the text is refused for its depth, with the limit in the message; a refusal for
// another reason fails.
void expectTooDeep(const QString &text)
{
    try {
        TranslateFilter(text, resolve);
        // Reports and carries on, quoting 40 characters because these texts can be hundreds of
        // thousands long.
        ADD_FAILURE() << "accepted " << text.left(40).toStdString();
    } catch (const EFilterError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("nested deeper than %1").arg(kMaxFilterNesting)))
            << e.Message().toStdString();
    }
}

TEST(FilterNesting, DeepTextsAreRefusedWithAReasonInsteadOfExhaustingTheStack)
{
    // Parentheses around a condition, around an operand, and NOTs all count.
    for (int depth : {kMaxFilterNesting + 1, 3000, 10000, 200000}) {
        // Runs from one level past the limit, which checks the exact boundary, up to depths at
        // which unchecked recursion could use up the stack.
        SCOPED_TRACE(depth);
        expectTooDeep(nested(depth, "(", "ID > 3", ")"));
        // Here the parentheses surround a value and not a condition, and that nesting must be
        // limited as well.
        expectTooDeep("ID > " + nested(depth, "(", "3", ")"));
        expectTooDeep(QStringLiteral("NOT ").repeated(depth) + "ID > 3");
        expectTooDeep(nested(depth, "(", "", "")); // never closed: refused before the end is reached
    }
}

TEST(FilterNesting, TextsUpToTheLimitStillTranslate)
{
    const int depth = kMaxFilterNesting;
    EXPECT_EQ(TranslateFilter(nested(depth, "(", "ID > 3", ")"), resolve).condition, "(c0 > ?)");
    EXPECT_EQ(TranslateFilter("ID > " + nested(depth, "(", "3", ")"), resolve).condition, "(c0 > ?)");
    // One level fewer outside plus the pair around ID makes exactly the limit, so both kinds of
    // parentheses count towards the same total.
    EXPECT_EQ(TranslateFilter(nested(depth - 1, "(", "(ID) > 3", ")"), resolve).condition, "(c0 > ?)");
    const TFilterSql nots = TranslateFilter(QStringLiteral("NOT ").repeated(depth) + "ID > 3", resolve);
    // Unlike redundant parentheses, each NOT stays in the SQL and brings a bracket of its own.
    EXPECT_TRUE(nots.condition.startsWith(QStringLiteral("(NOT ").repeated(depth))) << nots.condition.toStdString();
    // Depth is nesting, not length: many groups side by side are fine.
    QStringList groups;
    // Each group is two levels deep, so 5000 of them pass if a closed parenthesis gives its level
    // back.
    for (int i = 0; i < 5000; ++i)
        groups << QStringLiteral("((ID = %1))").arg(i);
    EXPECT_EQ(TranslateFilter(groups.join(" OR "), resolve).bindings.size(), 5000);
}

TEST(FilterChains, LongChainsKeepTheirOrderAndStayShallow)
{
    // 100000 terms in one pass; the SQL nests them as a balanced tree (about 17 levels), so SQLite's
    // expression depth limit is never reached, and the bound values keep the text's order.
    QStringList terms;
    const int n = 100000;
    for (int i = 0; i < n; ++i)
        terms << QStringLiteral("ID = %1").arg(i);
    const TFilterSql sql = TranslateFilter(terms.join(" OR "), resolve);
    ASSERT_EQ(sql.bindings.size(), n);
    // Samples about a hundred positions. Term i compares with i, so a value out of place shows at
    // once.
    for (int i = 0; i < n; i += 997)
        EXPECT_EQ(sql.bindings[i].toDouble(), i);
    // Measures the deepest bracket nesting of the SQL. Halving 100000 terms takes 17 levels, as
    // 2^17 = 131072, and each comparison adds its own bracket, which stays within the 20 allowed
    // below.
    int depth = 0, deepest = 0;
    for (QChar c : sql.condition) {
        if (c == '(')
            deepest = std::max(deepest, ++depth);
        else if (c == ')')
            --depth;
    }
    EXPECT_EQ(depth, 0);
    EXPECT_LE(deepest, 20);
}

TEST(FilterDates, DayNumbersBeyondEveryDateAreBoundAsSuch)
{
    // Whole milliseconds where they fit an integer; beyond that the real value, never a wrapped one.
    for (const char *text : {"Timestamp >= 1e300", "Timestamp >= 1.7e308", "Timestamp <= -1e300",
                             "Timestamp >= 2e14"}) {
        SCOPED_TRACE(text);
        const TFilterSql sql = translate(text);
        ASSERT_EQ(sql.bindings.size(), 1);
        const double bound = sql.bindings[0].toDouble();
        // The third word of the text is the number of days, read again here as the reference.
        const double days = QString::fromUtf8(text).section(' ', 2).toDouble();
        // An integer that wrapped round could change its sign. The smallest case, 2e14 days, is
        // about 1.7e22 ms, far beyond a 64-bit integer.
        EXPECT_EQ(bound > 0, days > 0);
        // 1e300 days are still finite in milliseconds, about 8.6e307, while 1.7e308 overflows to
        // infinity. Both pass, as the size may not shrink.
        EXPECT_GE(std::fabs(bound), std::fabs(days)); // days in milliseconds, possibly infinite
    }
    const TFilterSql range = translate("Timestamp BETWEEN -1e300 AND 1e300");
    // The bounds are also given as a range, which must exist before it is read. They are in
    // milliseconds, so each lies further from zero than the days in the text.
    ASSERT_TRUE(range.range);
    EXPECT_LT(*range.range->low, -1e300);
    EXPECT_GT(*range.range->high, 1e300);
}

} // namespace
