/*
 * Checks TIniFile through real files in a temporary directory: typed reads with defaults, name
 * lookup, the exact text written, and failed saves. Most tests put known bytes on disk, load them
 * through a TIniFile, and compare what the getters return. Edits stay in the object until
 * UpdateFile puts them on disk, so the write tests call it and then open a second TIniFile on the
 * same path, which can only know what was saved.
 */
#include "platform/ini/TIniFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The text goes out byte for byte, with no line-end translation, so a test picks CRLF or LF
// itself. The file is closed when f leaves scope, so the content is complete before a caller opens
// the returned path. A second call with the same dir would replace t.ini.
QString WriteText(const QTemporaryDir &dir, const QByteArray &text)
{
    const QString name = dir.filePath(QStringLiteral("t.ini"));
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return name;
}
} // namespace

TEST(UiIniFile, ReadsTypedValuesWithDefaultsForMissingOrBadValues)
{
    QTemporaryDir dir;
    const QString name = WriteText(dir, "[Alarm]\r\nMin=-4\r\nMax=2.5\r\nActive=1\r\nOff=0\r\nOdd=7\r\n"
                                        "Bad=abc\r\nHalf=1.5\r\nText=hello world\r\n");
    TIniFile ini(name);
    // The defaults 11 and 9.5 occur nowhere in the file, so seeing one proves a fallback. Each
    // getter judges the text by its own type: Half=1.5 gives 11 as an integer and false as a bool,
    // both defaults, but 1.5 as a float. Odd=7 shows that a nonzero integer other than 1 also
    // reads as true.
    struct Case
    {
        const char *key;
        int asInt;
        bool asBool;
        double asFloat;
    } const cases[] = {
        {"Min", -4, true, -4.0},  {"Max", 11, false, 2.5},     {"Active", 1, true, 1.0},
        {"Off", 0, false, 0.0},   {"Odd", 7, true, 7.0},       {"Bad", 11, false, 9.5},
        {"Half", 11, false, 1.5}, {"Missing", 11, false, 9.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.ReadInteger("Alarm", c.key, 11), c.asInt);
        EXPECT_EQ(ini.ReadBool("Alarm", c.key, false), c.asBool);
        EXPECT_DOUBLE_EQ(ini.ReadFloat("Alarm", c.key, 9.5), c.asFloat);
    }
    EXPECT_EQ(ini.ReadString("Alarm", "Text", "x"), "hello world");
    EXPECT_EQ(ini.ReadString("Alarm", "Nothing", "x"), "x");
    EXPECT_TRUE(ini.ReadBool("Alarm", "Bad", true)); // a value that is no integer reads as the default
}

TEST(UiIniFile, NamesMatchWithoutCaseAndKeepFileOrder)
{
    QTemporaryDir dir;
    // The keys stand as 2, 0, 1 so that a sorted listing, 0, 1, 2, would fail the ReadSection
    // check below.
    const QString name = WriteText(dir, "[FullPath]\n2=c\n0=a\n1=b\n[Other]\nK=v\n");
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("fullpath", "0", ""), "a");
    EXPECT_EQ(ini.ReadString("OTHER", "k", ""), "v");
    EXPECT_TRUE(ini.SectionExists("other"));
    EXPECT_FALSE(ini.SectionExists("none"));
    EXPECT_TRUE(ini.ValueExists("Other", "K"));
    EXPECT_FALSE(ini.ValueExists("Other", "L"));
    EXPECT_EQ(ini.ReadSection("FullPath"), QStringList({"2", "0", "1"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"FullPath", "Other"}));
}

TEST(UiIniFile, WritesKeyEqualsValueLinesInWriteOrderAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("w.ini");
    {
        TIniFile ini(name);
        ini.WriteBool("General Settings", "Sync Confirmations", true);
        ini.WriteBool("General Settings", "Shock Chart Point Absorption", false);
        ini.WriteInteger("Date", "Date Format", 3);
        ini.WriteFloat("Alarm", "Acc Min", -6);
        ini.WriteFloat("Alarm", "Temp Max", 2.5);
        ini.WriteFloat("Alarm", "Big", 1000);
        // A third has no finite decimal form, so this pins the precision at 15 significant digits,
        // while -6 and 1000 must come out without a decimal point or exponent.
        ini.WriteFloat("Alarm", "Third", 1.0 / 3.0);
        ini.WriteString("Company", "Name", QString::fromUtf8("Qel \xc3\xa4"));
        ASSERT_TRUE(ini.UpdateFile());
    }
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(
        text.startsWith("[General Settings]\r\nSync Confirmations=1\r\nShock Chart Point Absorption=0\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("Acc Min=-6\r\nTemp Max=2.5\r\nBig=1000\r\nThird=0.333333333333333\r\n"))
        << text.toStdString();
    // Sections keep the order of their first write; sorting by name would put Alarm before Date.
    EXPECT_LT(text.indexOf("[Date]"), text.indexOf("[Alarm]"));

    TIniFile again(name);
    EXPECT_EQ(again.ReadString("company", "name", ""), QString::fromUtf8("Qel \xc3\xa4"));
    EXPECT_EQ(again.ReadInteger("Date", "Date Format", 0), 3);
}

TEST(UiIniFile, EraseAndRewriteAndFailOnUnwritablePath)
{
    QTemporaryDir dir;
    const QString name = WriteText(dir, "[A]\nx=1\ny=2\n[B]\nz=3\n");
    TIniFile ini(name);
    ini.EraseSection("A");
    ini.DeleteKey("B", "z");
    ini.WriteString("B", "w", "4");
    ASSERT_TRUE(ini.UpdateFile());
    TIniFile again(name);
    EXPECT_FALSE(again.SectionExists("A"));
    EXPECT_FALSE(again.ValueExists("B", "z"));
    EXPECT_EQ(again.ReadString("B", "w", ""), "4");

    // The parent folder does not exist and UpdateFile does not create it, so the save has to fail.
    TIniFile nowhere(dir.filePath("missing-folder/x.ini"));
    nowhere.WriteString("A", "b", "c");
    EXPECT_FALSE(nowhere.UpdateFile());
    EXPECT_FALSE(nowhere.LastError().isEmpty());
    // Qt gives "Unknown error" when no cause was recorded, so the message must carry a real
    // reason.
    EXPECT_FALSE(nowhere.LastError().contains("Unknown error")) << nowhere.LastError().toStdString();
}

TEST(UiIniFile, AFailedWriteLeavesThePreviousFileWhole)
{
    // A disk that fills up mid-write, made with a file-size limit: the write fails with the system's
    // reason, and the previous file is untouched because the text goes to a temporary file first.
    QTemporaryDir dir;
    const QString name = WriteText(dir, "[A]\r\nx=1\r\n");
    TIniFile ini(name);
    // 4000 characters cannot fit under the 1024-byte limit set below.
    ini.WriteString("A", "x", QString(4000, QLatin1Char('v')));
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(ini.UpdateFile());
    }
    EXPECT_FALSE(ini.LastError().isEmpty());
    EXPECT_FALSE(ini.LastError().contains("Unknown error")) << ini.LastError().toStdString();
    // A fresh object is needed here, since ini still holds the long value in memory.
    EXPECT_EQ(TIniFile(name).ReadString("A", "x", ""), "1");
    // The failed save must also leave no temporary file beside the original.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QFileInfo(name).fileName()}));
    // The edit survives the failure, so a retry needs no second WriteString.
    EXPECT_TRUE(ini.UpdateFile()); // with room again
    EXPECT_EQ(TIniFile(name).ReadString("A", "x", "").size(), 4000);
}
