// Number and date-time texts of the display patterns, the general export format and the
// single-precision edit text.
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

struct FloatCase
{
    const char *pattern;
    double value;
    const char *expected;
};

void PrintTo(const FloatCase &c, std::ostream *os)
{
    *os << c.pattern << " | " << c.value;
}

class FormatFloatCases : public ::testing::TestWithParam<FloatCase>
{
};

TEST_P(FormatFloatCases, GivesTheExpectedText)
{
    const FloatCase &c = GetParam();
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(), c.expected)
        << "pattern " << c.pattern << " value " << c.value;
}

const std::vector<FloatCase> kFloatCases = {

        // The decimals combo's patterns.
        FloatCase{"0", 12.4, "12"}, FloatCase{"0", 12.5, "13"}, FloatCase{"0", -12.5, "-13"},
        FloatCase{"0.##", 16.5, "16.5"}, FloatCase{"0.##", 3.45, "3.45"}, FloatCase{"0.##", 3.0, "3"},
        FloatCase{"0.##", 1234.567, "1234.57"}, FloatCase{"0.##", 0.004, "0"},
        FloatCase{"0.###", 2.0005, "2.001"}, FloatCase{"0.0", 3.0, "3.0"}, FloatCase{"0.00", 2.5, "2.50"},
        FloatCase{"0.000", -0.0004, "0.000"}, FloatCase{"0.000000", 1.0 / 3.0, "0.333333"},
        FloatCase{"0.######", 0.1f, "0.1"}, FloatCase{"0.#", 0.96, "1"},
        // Halves round away from zero on the decimal digits.
        FloatCase{"0.00", 0.125, "0.13"}, FloatCase{"0.00", -0.125, "-0.13"},
        FloatCase{"0.00", 1.005, "1.01"}, FloatCase{"0.00", 2.675, "2.68"}, FloatCase{"0.0", 0.05, "0.1"},
        // Thousands, literal units and negative sections.
        FloatCase{"#,##0.00", 1234.567, "1,234.57"}, FloatCase{"#,##0.00", 1234567.891, "1,234,567.89"},
        FloatCase{"#,##0.00", 0.5, "0.50"}, FloatCase{"#,##0", -1234567.0, "-1,234,567"},
        FloatCase{"#.##", 0.5, ".5"}, FloatCase{"0.00;(0.00)", -1.5, "(1.50)"},
        FloatCase{"0.00;(0.00)", 1.5, "1.50"}, FloatCase{"0.## g;(0.## g)", -2.25, "(2.25 g)"},
        FloatCase{"0 msec;(0 msec)", 12.0, "12 msec"}, FloatCase{"0.00;(0.00)", -0.001, "0.00"},
        FloatCase{"0.0;(0.0);'zero'", 0.0, "zero"}, FloatCase{"0.0;;'zero'", -2.0, "-2.0"},
        FloatCase{"'ToT '0", 7.0, "ToT 7"},
        // An empty pattern or positive section falls back to the general format.
        FloatCase{"", 2.5, "2.5"}, FloatCase{";(0)", 0.3, "0.3"}, FloatCase{"0.00", 1e20, "1E20"}};

INSTANTIATE_TEST_SUITE_P(Patterns, FormatFloatCases, ::testing::ValuesIn(kFloatCases));

// A pattern is parsed once and remembered (per thread, a few patterns): the texts must stay those of
// each pattern whatever came before, also when more patterns alternate than are remembered, when a
// parsed pattern is used directly, and when several threads format at once.
TEST(FormatFloatPatterns, RememberedPatternsGiveTheTextsOfTheirOwnPattern)
{
    auto check = [](const std::vector<size_t> &order, std::vector<std::string> *failures) {
        for (size_t i : order) {
            const FloatCase &c = kFloatCases[i];
            const QString pattern = QString::fromUtf8(c.pattern);
            const std::string direct = TFloatFormat(pattern).Text(c.value).toStdString();
            const std::string remembered = FormatFloat(pattern, c.value).toStdString();
            if (direct != c.expected || remembered != c.expected)
                failures->push_back(std::string(c.pattern) + " | " + std::to_string(c.value) + ": " + direct +
                                    " / " + remembered + " instead of " + c.expected);
        }
    };
    const size_t n = kFloatCases.size();
    std::vector<std::vector<size_t>> orders(4);
    for (size_t i = 0; i < n; ++i) {
        orders[0].push_back(i);                 // same patterns in runs
        orders[1].push_back(n - 1 - i);         // reversed
        orders[2].push_back((i * 7) % n);       // many patterns alternating (n is not a multiple of 7)
        orders[3].push_back((i * 13 + 5) % n);
    }
    ASSERT_NE(n % 7, 0u);
    ASSERT_NE(n % 13, 0u);
    std::vector<std::string> failures;
    for (const auto &order : orders)
        check(order, &failures);
    // The same cases from four threads at once, each in its own order.
    std::vector<std::vector<std::string>> threadFailures(orders.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < orders.size(); ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round)
                check(orders[t], &threadFailures[t]);
        });
    for (std::thread &t : threads)
        t.join();
    for (const auto &f : threadFailures)
        failures.insert(failures.end(), f.begin(), f.end());
    EXPECT_TRUE(failures.empty()) << failures.size() << " wrong texts, the first: " << failures.front();
}

struct GeneralCase
{
    double value;
    int precision;
    const char *expected;
};

void PrintTo(const GeneralCase &c, std::ostream *os)
{
    *os << c.value << " | " << c.precision;
}

class GeneralFormatCases : public ::testing::TestWithParam<GeneralCase>
{
};

TEST_P(GeneralFormatCases, GivesTheExpectedText)
{
    const GeneralCase &c = GetParam();
    EXPECT_EQ(FloatToStrGeneral(c.value, c.precision).toStdString(), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralFormatCases,
    ::testing::Values(GeneralCase{2.5, 15, "2.5"}, GeneralCase{-6.0, 15, "-6"},
                      GeneralCase{1000.0, 15, "1000"}, GeneralCase{0.0, 15, "0"}, GeneralCase{1.0, 15, "1"},
                      GeneralCase{0.5, 15, "0.5"},
                      GeneralCase{static_cast<double>(0.3f), 15, "0.300000011920929"},
                      GeneralCase{static_cast<double>(0.1f), 15, "0.100000001490116"},
                      GeneralCase{5e-5, 15, "5E-5"}, GeneralCase{1.25e-7, 15, "1.25E-7"},
                      GeneralCase{2.5e16, 15, "2.5E16"}, GeneralCase{0.0001, 15, "0.0001"},
                      GeneralCase{0.00025, 15, "0.00025"},
                      GeneralCase{123456789012345.0, 15, "123456789012345"}, GeneralCase{1e15, 15, "1E15"},
                      GeneralCase{-1.5e-10, 15, "-1.5E-10"}, GeneralCase{45000.5, 15, "45000.5"},
                      GeneralCase{0.1 + 0.2, 15, "0.3"},
                      // The single-precision edit text.
                      GeneralCase{static_cast<double>(0.1f), 7, "0.1"},
                      GeneralCase{static_cast<double>(3.14159274f), 7, "3.141593"},
                      GeneralCase{static_cast<double>(1234567.0f), 7, "1234567"},
                      GeneralCase{static_cast<double>(12345678.0f), 7, "1.234568E7"}));

TEST(FormatNumber, ExactTiesAtTheLastDigitRoundAwayFromZero)
{
    // 0.5 + 2^-1 steps: 1.5 at one digit, 2.5 at one digit (the C library would give 2).
    EXPECT_EQ(FloatToStrGeneral(2.5, 1), "3");
    EXPECT_EQ(FloatToStrGeneral(-2.5, 1), "-3");
    EXPECT_EQ(FloatToStrGeneral(0.125, 2), "0.13");
    // 1125899906842624.5 (2^50 + 0.5) is exact in binary and needs 17 digits: a tie at 16.
    EXPECT_EQ(FloatToStrGeneral(1125899906842624.5, 16), "1125899906842625");
    EXPECT_EQ(SingleToStr(2.5f), "2.5");
}

struct DateCase
{
    const char *pattern;
    const char *expected;
};

void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << c.pattern;
}

class FormatDateTimeCases : public ::testing::TestWithParam<DateCase>
{
};

// 2017-06-28 23:15:07.045
const double kSample = EncodeDateTime(QDate(2017, 6, 28), 23, 15, 7, 45);

TEST_P(FormatDateTimeCases, GivesTheExpectedText)
{
    const DateCase &c = GetParam();
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), kSample).toStdString(), c.expected) << c.pattern;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatDateTimeCases,
    ::testing::Values(DateCase{"yy-mm-dd", "17-06-28"}, DateCase{"yyyy-mm-dd", "2017-06-28"},
                      DateCase{"mm-dd-yy", "06-28-17"}, DateCase{"mm-dd-yyyy", "06-28-2017"},
                      DateCase{"dd-mm-yy", "28-06-17"}, DateCase{"dd-mm-yyyy", "28-06-2017"},
                      DateCase{"yy.mm.dd", "17.06.28"}, DateCase{"yyyy.mm.dd", "2017.06.28"},
                      DateCase{"mm.dd.yy", "06.28.17"}, DateCase{"mm.dd.yyyy", "06.28.2017"},
                      DateCase{"dd.mm.yy", "28.06.17"}, DateCase{"dd.mm.yyyy", "28.06.2017"},
                      DateCase{"yy-mm-dd hh:nn:ss", "17-06-28 23:15:07"},
                      DateCase{"yy-mm-dd hh:nn:ss.z", "17-06-28 23:15:07.45"},
                      DateCase{"dd.mm.yyyy hh:nn:ss.zzz", "28.06.2017 23:15:07.045"},
                      DateCase{"yy-mm-dd-hh-nn-ss", "17-06-28-23-15-07"},
                      DateCase{"mm/dd/yyyy", "06/28/2017"}, DateCase{"hh:mm", "23:15"},
                      DateCase{"d.m.yy 'at' h", "28.6.17 at 23"}));

TEST(FormatDateTime, RoundsToWholeMillisecondsAndCarriesIntoTheNextDay)
{
    const double justBeforeMidnight = EncodeDateTime(QDate(2020, 2, 29)) + (86400000.0 - 0.4) / 86400000.0;
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", justBeforeMidnight), "2020-03-01 00:00:00.000");
    EXPECT_EQ(FormatDateTime("yy-mm-dd hh:nn:ss.z", EncodeDateTime(QDate(2020, 1, 1), 0, 0, 0, 7)),
              "20-01-01 00:00:00.7");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", 0.0), "1899-12-30 00:00");
    // Before day zero the time of day is the fraction's magnitude.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn", -1.25), "1899-12-29 06:00");
    EXPECT_DOUBLE_EQ(EncodeDateTime(QDate(1899, 12, 29), 6), -1.25);
}

TEST(FormatDateTime, ValuesThatAreNoDateTimeGiveAnEmptyText)
{
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e308, -1e308, 1e300, 2e8, -2e8}) {
        EXPECT_FALSE(IsDateTimeValue(v)) << v;
        EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", v), QString()) << v;
        EXPECT_EQ(DateTimeToStr(v), QString()) << v;
        EXPECT_FALSE(DecodeDateTime(v).date.isValid()) << v;
    }
    // The widest values that are date-times still format.
    EXPECT_TRUE(IsDateTimeValue(1e8));
    EXPECT_EQ(FormatDateTime("yyyy", -1e8).isEmpty(), false);
    EXPECT_EQ(FormatDateTime("hh:nn", 1e8), "00:00");
}

TEST(FormatDateTime, DecodeInvertsEncode)
{
    for (const QDate &d : {QDate(1999, 12, 31), QDate(2017, 6, 28), QDate(2038, 1, 19)}) {
        const TDateTimeParts p = DecodeDateTime(EncodeDateTime(d, 13, 59, 58, 999));
        EXPECT_EQ(p.date, d);
        EXPECT_EQ(p.hour, 13);
        EXPECT_EQ(p.minute, 59);
        EXPECT_EQ(p.second, 58);
        EXPECT_EQ(p.msec, 999);
    }
}

} // namespace

// The general date-time text: the system's short date and long time, without a time zone (mission
// times carry none), and without the time part at midnight.
TEST(DateTimeToStrTest, ShortDateLongTimeWithoutZone)
{
    const double morning = EncodeDateTime(QDate(2026, 3, 2), 8);
    const QString text = DateTimeToStr(morning);
    EXPECT_TRUE(text.contains(QStringLiteral("8:00:00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("UTC"))) << text.toStdString();
    EXPECT_FALSE(text.endsWith(QLatin1Char(' ')));
    const double midnight = EncodeDateTime(QDate(2026, 3, 2));
    EXPECT_FALSE(DateTimeToStr(midnight).contains(QLatin1Char(':')));
}

// The date-time texts of table exports: DateTimeToStr's text byte for byte, or no quick text (the
// export then takes DateTimeToStr's), for whatever system locale the test runs in. With
// QEL_EXPECT_QUICK_DATES set, every date-time must get its quick text.
TEST(DateTimeTexts, SameBytesAsDateTimeToStr)
{
    const bool expectQuick = qEnvironmentVariableIsSet("QEL_EXPECT_QUICK_DATES");
    std::vector<double> values;
    for (const QDate day : {QDate(1899, 12, 30), QDate(1850, 7, 4), QDate(2017, 6, 28), QDate(2026, 3, 2),
                            QDate(1999, 12, 31), QDate(9999, 12, 31)})
        for (int seconds = 0; seconds < 86400; seconds += 7 * 60 + 13)
            for (const int msec : {0, 499, 500, 999}) {
                const int s = seconds % 60, m = seconds / 60 % 60, h = seconds / 3600;
                values.push_back(EncodeDateTime(day, h, m, s, msec));
            }
    // Midnight (no time part), half a millisecond before midnight (the next day), and no date-times.
    values.insert(values.end(), {EncodeDateTime(QDate(2026, 3, 2)), 46083.0 - 0.4 / 86400000.0,
                                 std::numeric_limits<double>::quiet_NaN(), 1e300});
    TDateTimeTexts texts;
    int quick = 0;
    for (const double v : values) {
        std::string mine;
        if (!texts.Append(mine, v)) {
            EXPECT_TRUE(mine.empty());
            EXPECT_FALSE(expectQuick) << "no quick text for " << DateTimeToStr(v).toStdString();
            continue;
        }
        ++quick;
        EXPECT_EQ(QString::fromLatin1(mine.data(), qsizetype(mine.size())), DateTimeToStr(v)) << v;
    }
    if (expectQuick) {
        EXPECT_EQ(quick, int(values.size()));
    }
}

// The same under other system locales, each in a process of its own (the system locale is read once
// per process): locales whose texts the quick path writes, and locales it leaves to DateTimeToStr
// (Korean day halves, Arabic digits).
TEST(DateTimeTexts, SameBytesUnderOtherLocales)
{
    const struct
    {
        const char *name;
        bool quick;
    } locales[] = {{"en_US", true}, {"de_DE", true},  {"en_GB", true},  {"fi_FI", true},
                   {"fr_CA", true}, {"ko_KR", false}, {"ar_EG", false}, {"ja_JP", false}};
    for (const auto &l : locales) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString name = QString::fromLatin1(l.name) + QStringLiteral(".UTF-8");
        env.insert(QStringLiteral("LANG"), name);
        env.insert(QStringLiteral("LC_ALL"), name);
        env.remove(QStringLiteral("QEL_EXPECT_QUICK_DATES"));
        if (l.quick)
            env.insert(QStringLiteral("QEL_EXPECT_QUICK_DATES"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=DateTimeTexts.SameBytesAsDateTimeToStr")});
        ASSERT_TRUE(child.waitForFinished(60000)) << l.name;
        const QByteArray out = child.readAllStandardOutput();
        EXPECT_EQ(child.exitCode(), 0) << l.name << "\n" << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << l.name << "\n" << out.toStdString();
    }
}
