// Workbooks as a spreadsheet reader sees them (openpyxl, Python's zipfile): cells, styles, merged
// ranges, frozen panes, sizes and sheet names; the order the writer needs; memory that does not grow
// with the sheets; archives of more members than the classic ZIP end record counts.
#include "FileSizeLimit.h"

#include "platform/spreadsheet/TSpreadSheet.h"
#include "platform/spreadsheet/TZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
// The heap figures come from the C library's allocator, which a sanitizer build replaces.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QEL_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through the feature test above. The
// feature test is nested because a preprocessor without __has_feature could not parse the call.
// Either way the heap comparison further down is left out.
#define QEL_OWN_ALLOCATOR 1
#endif

namespace {
using TAlign = TSpreadSheet::TAlign;

// Runs a Python script with arguments; its standard output, or a test failure.
QByteArray Python(const QString &script, const QStringList &args = {})
{
    // A failed script records a test failure and returns an empty array, so the caller carries on
    // and its comparison fails too. An assert inside a script counts as failure, since Python then
    // exits with a nonzero code.
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// The workbook as the export tests' reader dumps it (tests/scripts/xlsx_dump.py).
QJsonObject Dump(const QString &file)
{
    // The path starts from this source file, so the working directory does not matter, but the
    // source tree must still be where it was compiled.
    const QString dumper =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../scripts/xlsx_dump.py"));
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {dumper, file});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

QJsonObject Sheet(const QJsonObject &book, int i)
{
    // Qt answers a missing key or an index out of range with an undefined value, which turns into
    // an empty object here. A missing sheet therefore shows up as failed expectations and not as a
    // crash.
    return book.value("sheets").toArray().at(i).toObject();
}

// Takes a reference such as "B5". A cell absent from the dump comes back undefined, which is how a
// blank cell is recognised.
QJsonValue Cell(const QJsonObject &sheet, const char *ref)
{
    return sheet.value("cells").toObject().value(QLatin1String(ref));
}

QJsonObject Style(const QJsonObject &sheet, const char *ref)
{
    return sheet.value("styles").toObject().value(QLatin1String(ref)).toObject();
}

size_t HeapInUse()
{
#if defined(__GLIBC__)
    // Counts bytes allocated and not yet freed, so memory the allocator merely keeps for reuse
    // does not look like growth.
    return mallinfo2().uordblks;
#else
    return 0;
#endif
}
} // namespace

TEST(Spreadsheet, CellsStylesAndLayoutReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("book.xlsx");
    {
        TSpreadSheet book(file);
        book.AddSheet("Event 7");
        // Frozen rows and column widths go in before the cells: the writer refuses both once a row
        // is finished. Five frozen rows make A6 the first cell that scrolls.
        book.FreezeRows(5);
        book.SetColumnWidth(0, 100);
        book.SetColumnWidth(1, 140);
        book.SetColumnWidth(2, 80);
        book.WriteLabel(0, 0, "Start Time:", TAlign::Left);
        book.MergeLabel(0, 1, 2, "17-06-28 23:15:01.000", TAlign::Left);
        book.WriteLabel(0, 3, "Event ID:", TAlign::Right);
        // A label that reads as a number is stored as one, so E1 comes back as 7.0. The title "12"
        // further down stays text, and the two must not be made alike.
        book.WriteLabel(0, 4, "7", TAlign::Right);
        book.SetRowHeight(0, 30);
        book.WriteEmpty(1, 0);
        book.SetRowHeight(1, 28);
        // Cells of a row may come in any column order; a cell written again keeps the last value.
        book.WriteTitle(4, 1, "X (g)");
        book.WriteTitle(4, 0, "12");
        book.WriteLabel(4, 2, "first", TAlign::Left);
        book.WriteLabel(4, 2, "second", TAlign::Left);
        book.SetRowHeight(4, 28);
        // The values stress the number formatting: a float widened to double (0.10000000149...), a
        // small negative exponent, a 15-digit integer and negative zero.
        const struct
        {
            double value;
        } numbers[] = {{0.5}, {double(0.1f)}, {-2.5e-7}, {123456789012345.0}, {-0.0}};
        for (int c = 0; c < 5; ++c)
            book.WriteNumber(5, c, numbers[c].value);
        book.SetRowHeight(5, 28);
        // Typed texts: numbers become numbers, the rest stays text as written.
        const char *typed[] = {" 1.5e3 ",
                               "NAN",
                               "inf",
                               "a <&> \"q\" 'x'",
                               "  lead and trail  ",
                               "tab\there",
                               "caf\u00e9 5\u20ac \U0001F600",
                               "",
                               "1,5"};
        // The index in typed is the column, so the empty string at index 7 lands in H7. " 1.5e3 "
        // is read as 1500 in spite of its spaces, while "1,5" stays text because a comma is no
        // decimal point.
        for (int c = 0; c < int(std::size(typed)); ++c)
            book.WriteBorderedText(6, c, QString::fromUtf8(typed[c]));
        // A number cell cannot hold infinities or NaN, so they are written as the texts INF, -INF
        // and NAN. The typed "inf" above keeps its lower case, since it was never a number.
        book.WriteNumber(7, 0, INFINITY);
        book.WriteNumber(7, 1, -INFINITY);
        book.WriteNumber(7, 2, NAN);

        // The ampersand, angle brackets and quotes have to be escaped in the workbook's XML; the
        // reader must get the name back unchanged.
        book.AddSheet("R&D <\"2\">");
        // The row order starts afresh with each sheet: row 0 is allowed here although the previous
        // sheet ended at row 7.
        book.WriteNumber(0, 0, 1);
        book.Save();
    }
    const QJsonObject wb = Dump(file);
    const QJsonArray sheets = wb.value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[0].toObject().value("name").toString(), QStringLiteral("Event 7"));
    EXPECT_EQ(sheets[1].toObject().value("name").toString(), QStringLiteral("R&D <\"2\">"));
    const QJsonObject s = Sheet(wb, 0);

    EXPECT_EQ(Cell(s, "A1").toString(), QStringLiteral("Start Time:"));
    EXPECT_EQ(Cell(s, "B1").toString(), QStringLiteral("17-06-28 23:15:01.000"));
    EXPECT_EQ(Cell(s, "E1").toDouble(), 7.0);
    EXPECT_TRUE(Cell(s, "E1").isDouble());
    EXPECT_EQ(s.value("merged").toArray(), QJsonArray({"B1:C1"}));
    EXPECT_EQ(Style(s, "A1").value("size").toDouble(), 12.0);
    EXPECT_EQ(Style(s, "A1").value("h").toString(), QStringLiteral("left"));
    EXPECT_EQ(Style(s, "D1").value("h").toString(), QStringLiteral("right"));
    EXPECT_EQ(Style(s, "A1").value("v").toString(), QStringLiteral("center"));

    EXPECT_EQ(Cell(s, "A5").toString(), QStringLiteral("12")); // a title stays text
    EXPECT_EQ(Cell(s, "B5").toString(), QStringLiteral("X (g)"));
    EXPECT_EQ(Cell(s, "C5").toString(), QStringLiteral("second"));
    EXPECT_TRUE(Style(s, "A5").value("bold").toBool());
    // Colours read back as alpha, red, green, blue: an opaque blue fill under opaque white text.
    EXPECT_EQ(Style(s, "A5").value("fill").toString(), QStringLiteral("FF0000FF"));
    EXPECT_EQ(Style(s, "A5").value("color").toString(), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(Style(s, "A5").value("h").toString(), QStringLiteral("center"));

    // Numbers keep 16 significant digits.
    const char *numberCells[] = {"A6", "B6", "C6", "D6", "E6"};
    const double expected[] = {0.5, double(0.1f), -2.5e-7, 123456789012345.0, 0.0};
    for (int c = 0; c < 5; ++c) {
        // The type check matters most for E6: a missing or text cell also converts to 0.0 and
        // would pass the comparison below.
        EXPECT_TRUE(Cell(s, numberCells[c]).isDouble()) << numberCells[c];
        // The tolerance is relative, because 16 digits leave an error proportional to the value:
        // about 0.12 for 123456789012345. For the last value it is zero, and -0.0 still equals
        // 0.0.
        EXPECT_NEAR(Cell(s, numberCells[c]).toDouble(), expected[c], std::fabs(expected[c]) * 1e-15)
            << numberCells[c];
        EXPECT_EQ(Style(s, numberCells[c]).value("border").toString(), QStringLiteral("thin"));
    }

    EXPECT_EQ(Cell(s, "A7").toDouble(), 1500.0);
    EXPECT_EQ(Cell(s, "B7").toString(), QStringLiteral("NAN"));
    EXPECT_EQ(Cell(s, "C7").toString(), QStringLiteral("inf"));
    EXPECT_EQ(Cell(s, "D7").toString(), QStringLiteral("a <&> \"q\" 'x'"));
    EXPECT_EQ(Cell(s, "E7").toString(), QStringLiteral("  lead and trail  "));
    EXPECT_EQ(Cell(s, "F7").toString(), QStringLiteral("tab\there"));
    EXPECT_EQ(Cell(s, "G7").toString(), QString::fromUtf8("caf\u00e9 5\u20ac \U0001F600"));
    EXPECT_TRUE(Cell(s, "H7").isUndefined()); // an empty text is a blank cell
    EXPECT_EQ(Cell(s, "I7").toString(), QStringLiteral("1,5"));
    EXPECT_EQ(Cell(s, "A8").toString(), QStringLiteral("INF"));
    EXPECT_EQ(Cell(s, "B8").toString(), QStringLiteral("-INF"));
    EXPECT_EQ(Cell(s, "C8").toString(), QStringLiteral("NAN"));

    EXPECT_EQ(s.value("freeze").toString(), QStringLiteral("A6"));
    const QJsonObject widths = s.value("widths").toObject();
    // Widths are in characters of 7 pixels, cut down to 1/256: 100 * 256 / 7 = 3657.14 gives 3657,
    // and 80 * 256 / 7 = 2925.71 gives 2925. Rounding to nearest would make the latter 2926.
    EXPECT_DOUBLE_EQ(widths.value("A").toDouble(), 3657 / 256.0); // 100 pixels
    EXPECT_DOUBLE_EQ(widths.value("B").toDouble(), 20.0);         // 140 pixels
    EXPECT_DOUBLE_EQ(widths.value("C").toDouble(), 2925 / 256.0); // 80 pixels
    const QJsonObject heights = s.value("heights").toObject();
    // Heights are in points, three quarters of a pixel count: 30 * 0.75 = 22.5. The keys count
    // from one, so "7" is the row of typed texts, which was given no height.
    EXPECT_DOUBLE_EQ(heights.value("1").toDouble(), 22.5); // 30 pixels
    EXPECT_DOUBLE_EQ(heights.value("2").toDouble(), 21.0); // 28 pixels, a row without cells
    EXPECT_FALSE(heights.contains("7"));
    EXPECT_EQ(s.value("max_row").toInt(), 8);

    EXPECT_EQ(Cell(Sheet(wb, 1), "A1").toDouble(), 1.0);
    // Freezing belongs to one sheet and must not carry over to the next.
    EXPECT_TRUE(Sheet(wb, 1).value("freeze").isNull());
    // The sheet added last is the one the workbook opens at.
    EXPECT_EQ(Python("import openpyxl,sys; print(openpyxl.load_workbook(sys.argv[1]).active.title)", {file})
                  .trimmed(),
              QByteArray("R&D <\"2\">"));
}

TEST(Spreadsheet, AWorkbookWithoutSheetsHasTheDefaultOne)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("empty.xlsx");
    // Save supplies the default sheet by itself. Writing a cell without a sheet is refused
    // instead, as the next test shows.
    TSpreadSheet(file).Save();
    const QJsonArray sheets = Dump(file).value("sheets").toArray();
    ASSERT_EQ(sheets.size(), 1);
    EXPECT_EQ(sheets[0].toObject().value("name").toString(), QStringLiteral("Sheet1"));
    EXPECT_TRUE(sheets[0].toObject().value("cells").toObject().isEmpty());
}

TEST(Spreadsheet, WritesOutOfOrderAndRefusedNamesThrow)
{
    QTemporaryDir dir;
    TSpreadSheet book(dir.filePath("order.xlsx"));
    // The two exception types are siblings, so neither check accepts the other: calls in the wrong
    // order throw logic_error, while a missing sheet, an index out of range or a refused name
    // throws runtime_error.
    EXPECT_THROW(book.WriteNumber(0, 0, 1), std::runtime_error); // no sheet yet
    book.AddSheet("One");
    book.WriteNumber(0, 0, 1);
    book.SetColumnWidth(3, 50); // the first row is not finished: still in time
    // Moving on to row 2 finishes row 0 and passes over row 1. Row 1 is closed from then on,
    // although nothing was ever written to it.
    book.WriteNumber(2, 0, 1);
    EXPECT_THROW(book.WriteNumber(1, 0, 1), std::logic_error);
    EXPECT_THROW(book.SetRowHeight(0, 20), std::logic_error);
    // Widths and frozen panes stand before the rows in a worksheet's XML, so they cannot be added
    // once rows have gone out.
    EXPECT_THROW(book.SetColumnWidth(0, 100), std::logic_error);
    EXPECT_THROW(book.FreezeRows(1), std::logic_error);
    // The format allows 1048576 rows and 16384 columns. Counted from zero, the last valid indexes
    // are 1048575 and 16383, so both calls are one past the end.
    EXPECT_THROW(book.WriteNumber(1048576, 0, 1), std::runtime_error);
    EXPECT_THROW(book.WriteNumber(3, 16384, 1), std::runtime_error);

    // In turn: empty, 32 characters, a slash, brackets, a question mark, apostrophes at the ends,
    // and "oNe", which repeats "One" because names are compared without regard to case.
    for (const char *name :
         {"", "0123456789012345678901234567890x", "a/b", "x[1]", "what?", "'quoted'", "oNe"}) {
        try {
            book.AddSheet(QString::fromUtf8(name));
            ADD_FAILURE() << "accepted \"" << name << '"';
        } catch (const std::runtime_error &e) {
            // The prefix tells a refused name from other runtime errors, such as a failed write.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Invalid sheet name")) << e.what();
        }
    }
    book.AddSheet("0123456789012345678901234567890"); // 31 characters
    book.Save();
    // Two sheets, so none of the refused names left one behind. The book is still alive while the
    // file is read, so Save alone must complete it.
    EXPECT_EQ(Dump(dir.filePath("order.xlsx")).value("sheets").toArray().size(), 2);
}

// Each finished sheet leaves only its entry of the ZIP directory behind: the heap does not grow by
// anything like a sheet's worth per sheet.
TEST(Spreadsheet, MemoryDoesNotGrowWithTheSheetCount)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("many.xlsx");
    constexpr int kSheets = 2400, kRows = 40;
    [[maybe_unused]] size_t early = 0, late = 0;
    {
        TSpreadSheet book(file);
        for (int s = 0; s < kSheets; ++s) {
            book.AddSheet(QStringLiteral("Event %1").arg(s));
            book.FreezeRows(1);
            for (int c = 0; c < 5; ++c)
                book.SetColumnWidth(c, 100);
            for (int r = 0; r < kRows; ++r) {
                for (int c = 0; c < 5; ++c)
                    book.WriteNumber(r, c, s * 1000.0 + r + c / 8.0);
                book.SetRowHeight(r, 28);
            }
            // The first sample waits until 401 sheets are filled, so that buffers which grow once
            // and are then reused do not count as growth.
            if (s == 400)
                early = HeapInUse();
        }
        // Taken before Save, while the directory entries are still held. The allowed 2 MiB over
        // the 1999 sheets since the first sample comes to about 1 KB each, far less than the 200
        // cells of a sheet would take.
        late = HeapInUse();
        book.Save();
    }
#if defined(__GLIBC__) && !defined(QEL_OWN_ALLOCATOR)
    // 2000 sheets more: a few hundred kilobytes of directory and names, where a sheet kept until the
    // save would cost more than that each.
    EXPECT_LT(late, early + 2 * 1024 * 1024) << "heap grew from " << early << " to " << late;
#endif
    // testzip reads every member and checks its CRC. The script then compares the worksheet files
    // with the sheets listed in the workbook and counts the rows of the last one: "2400 2400 40"
    // is expected.
    const QByteArray summary = Python("import zipfile,sys,re\n"
                                      "z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                                      "sheets=[n for n in z.namelist() if n.startswith('xl/worksheets/')]\n"
                                      "last=z.read('xl/worksheets/sheet%d.xml' % len(sheets)).decode()\n"
                                      "print(len(sheets), len(re.findall('<sheet ', "
                                      "z.read('xl/workbook.xml').decode())), last.count('<row '))",
                                      {file});
    EXPECT_EQ(summary.trimmed(), QByteArray::number(kSheets) + ' ' + QByteArray::number(kSheets) + ' ' +
                                     QByteArray::number(kRows));
}

TEST(ZipWriter, MoreThan65535MembersReadBack)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("many.zip");
    // The classic end record counts members in 16 bits. 70000 would wrap to 4464 there, so the
    // archive needs the ZIP64 records to be read in full.
    constexpr int kMembers = 70000;
    {
        TZipWriter zip(file);
        for (int i = 0; i < kMembers; ++i) {
            zip.BeginEntry("m/" + std::to_string(i) + ".txt");
            // Each member's text depends on its index, so one found at the wrong offset is
            // noticed: the last must read 69999 * 7 = 489993.
            zip.Write(std::to_string(i * 7));
            zip.EndEntry();
        }
        // The central directory lists every entry, so finishing has to wait until the last one is
        // ended.
        zip.Finish();
    }
    EXPECT_EQ(Python("import zipfile,sys\n"
                     "z=zipfile.ZipFile(sys.argv[1]); assert z.testzip() is None\n"
                     "print(len(z.namelist()), z.read('m/0.txt').decode(), z.read('m/69999.txt').decode())",
                     {file})
                  .trimmed(),
              QByteArray("70000 0 489993"));
}

// A disk that fills while the rows go out: the write that fails says why and names the file, and the
// previous file of that name stays as it was, with nothing left beside it.
TEST(Spreadsheet, AFullDiskDuringTheRowsKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("events.xlsx");
    const QByteArray previous = "the previous workbook\n";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(previous);
    }
    bool failed = false;
    {
        // The limit comes before the book, unlike in a test of a failing Save, so that it already
        // holds while rows are written. Being declared first it is also lifted last, after the
        // book has cleaned up.
        const FileSizeLimit full(8192);
        TSpreadSheet book(file);
        try {
            book.AddSheet("Event 1");
            // 200000 rows are only an upper bound. Save is never called, so the exception has to
            // come from a cell write once enough output has reached the disk.
            for (int r = 0; r < 200000 && !failed; ++r)
                for (int c = 0; c < 5; ++c)
                    book.WriteNumber(r, c, r * 1.0000001 + c);
        } catch (const std::runtime_error &e) {
            failed = true;
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(file)) << e.what();
            EXPECT_TRUE(text.contains("File too large")) << e.what();
        }
    }
    EXPECT_TRUE(failed);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), previous);
    // Checked after the book is gone, since an abandoned workbook must take its partial output
    // with it. Hidden files are included.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"events.xlsx"}));
}
