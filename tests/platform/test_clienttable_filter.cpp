// Filter texts: which texts are filters, how they translate, and that no value reaches SQL text.
#include "platform/clienttable/FilterExpression.h"

#include <gtest/gtest.h>

namespace {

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

TFilterSql translate(const char *text)
{
    return TranslateFilter(QString::fromUtf8(text), resolve);
}

struct ValidCase
{
    const char *text;
    const char *sql;
    int bindings;
};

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
    const TFilterSql sql = translate("ID = 1 OR ID = 2 AND ID = 3");
    EXPECT_EQ(sql.condition, "((c0 = ?) OR ((c0 = ?) AND (c0 = ?)))");
}

TEST(ValidFilters, DateTimeLiteralsAreBoundAsWholeMilliseconds)
{
    const TFilterSql sql = translate("Timestamp >= 45000.5");
    ASSERT_EQ(sql.bindings.size(), 1);
    EXPECT_EQ(sql.bindings[0].toLongLong(), 45000LL * 86400000LL + 43200000LL);
}

TEST(ValidFilters, ColumnsReadAreListedOnce)
{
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
        FAIL() << "no error";
    } catch (const EFilterError &e) {
        EXPECT_TRUE(e.Message().contains("Speed")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("position 13")) << e.Message().toStdString();
    }
}

TEST(FilterInjection, QuotedValuesAreBoundNeverPasted)
{
    const char *attempts[] = {"Note = 'x''; DROP TABLE t; --'", "Note = \"a\"\" OR 1=1 --\"",
                              "Note LIKE '%'' OR ''1''=''1'"};
    for (const char *text : attempts) {
        const TFilterSql sql = translate(text);
        EXPECT_FALSE(sql.condition.contains("DROP")) << text;
        EXPECT_FALSE(sql.condition.contains("'")) << text;
        EXPECT_FALSE(sql.condition.contains("\"")) << text;
        ASSERT_EQ(sql.bindings.size(), 1) << text;
    }
    EXPECT_EQ(translate("Note = 'x''; DROP TABLE t; --'").bindings[0].toString(), "x'; DROP TABLE t; --");
}

} // namespace
