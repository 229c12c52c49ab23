// Files the program writes whole (settings, workbooks, chart pictures): a write that fails halfway
// (a full disk) reports the system's reason and leaves the file that was there before untouched.
#include "FileSizeLimit.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TChartSeries.h"
#include "platform/print/TReportLink.h"
#include "platform/spreadsheet/TSpreadSheet.h"
#include "platform/system/SafeFileWrite.h"
#include "support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives an empty array, so a comparison with the non-empty kPrevious
// also fails when the file has vanished.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder holds exactly these file names: no temporary file is left behind.
void ExpectOnly(const QTemporaryDir &dir, const QStringList &names)
{
    // Hidden entries are listed too, because a temporary file whose name starts with a dot would
    // otherwise escape the check. Both lists are sorted, so the order of names does not matter.
    QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    found.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(found, expected);
}

// Plain text serves for every format here, since the old file is only compared byte by byte and
// never parsed.
const QByteArray kPrevious = "the previous content, which must survive a failed write\n";

} // namespace

TEST(SafeWrites, WholeFilesReplaceTheOldOneOrLeaveItAlone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("out.csv");
    ASSERT_TRUE(WriteFileSafely(file, kPrevious));
    EXPECT_EQ(ReadAll(file), kPrevious);

    QString error;
    {
        // The inner block bounds the limit's life: the read-back and the later writes must run
        // without it. 100000 bytes cannot fit under 4096, so the write has to fail partway.
        FileSizeLimit full(4096);
        EXPECT_FALSE(WriteFileSafely(file, QByteArray(100000, 'x'), &error));
    }
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(ReadAll(file), kPrevious);
    ExpectOnly(dir, {"out.csv"});

    // A missing folder fails before any byte is written. The wording is the system's, so only an
    // empty or generic text is ruled out.
    EXPECT_FALSE(WriteFileSafely(dir.filePath("no-folder/out.csv"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, QStringLiteral("Unknown error"));

    // The new content is shorter than kPrevious, so an overwrite in place without truncation would
    // leave a visible tail.
    ASSERT_TRUE(WriteFileSafely(file, "new"));
    EXPECT_EQ(ReadAll(file), QByteArray("new"));
}

TEST(SafeWrites, AWorkbookThatCannotBeWrittenKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("events.xlsx");
    ASSERT_TRUE(WriteFileSafely(file, kPrevious));
    {
        TSpreadSheet book(file);
        book.AddSheet("Event 1");
        for (int r = 0; r < 2000; ++r)
            for (int c = 0; c < 10; ++c)
                book.WriteNumber(r, c, r * 10.0 + c + 0.123456789);
        // Set after the 20000 cells, so that the failure falls inside the try around Save; a cell
        // write that threw earlier would escape it.
        FileSizeLimit full(2048);
        try {
            book.Save();
            ADD_FAILURE() << "saved beyond the size limit";
        } catch (const std::exception &e) {
            const QString text = QString::fromUtf8(e.what());
            EXPECT_TRUE(text.contains(file)) << e.what();
            EXPECT_TRUE(text.contains("File too large")) << e.what();
        }
    }
    EXPECT_EQ(ReadAll(file), kPrevious);
    // The book has been destroyed by now, so whatever it kept beside the target must be gone as
    // well.
    ExpectOnly(dir, {"events.xlsx"});

    // Saved whole, it is a workbook a spreadsheet reader opens, with the sheet and the values.
    {
        TSpreadSheet book(file);
        book.AddSheet("Event 1");
        // Rows and columns count from zero: row 1, column 2 is the cell C2 that the script reads.
        book.WriteNumber(1, 2, 42.5);
        book.Save();
    }
    ExpectOnly(dir, {"events.xlsx"});
    QProcess py;
    py.start("/usr/bin/python3",
             {"-c", "import openpyxl,sys; wb=openpyxl.load_workbook(sys.argv[1]); "
                    "print(wb.sheetnames[0], wb['Event 1']['C2'].value)",
              file});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(py.readAllStandardOutput().trimmed(), QByteArray("Event 1 42.5")) << py.readAllStandardError().data();
}

TEST(SafeWrites, AChartPictureThatCannotBeWrittenKeepsThePreviousFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("chart.jpg");
    TChart chart(QStringLiteral("Chart1"));
    // The saved picture takes the chart's size, which is what the reader at the end compares.
    chart.resize(640, 480);
    chart.AddSeries<TLineSeries>(QStringLiteral("Series1"))->Add(0, 0);
    ASSERT_TRUE(WriteFileSafely(file, kPrevious));
    QString error;
    {
        FileSizeLimit full(1024);
        EXPECT_FALSE(chart.SaveToJpeg(file, &error));
    }
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(ReadAll(file), kPrevious);
    ExpectOnly(dir, {"chart.jpg"});

    ASSERT_TRUE(chart.SaveToJpeg(file, &error)) << error.toStdString();
    // For bytes that are not a picture the reader gives an invalid size, so kPrevious left in
    // place would fail here.
    QImageReader reader(file);
    EXPECT_EQ(reader.size(), QSize(640, 480));
}

TEST(SafeWrites, APdfThatCannotBeWrittenKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("report.pdf");
    QLabel page(QStringLiteral("Mission report"));
    TWidgetReportLink link;
    // The link holds a plain pointer; the label must outlive both exports.
    link.Source = &page;
    ASSERT_TRUE(WriteFileSafely(file, kPrevious));
    QString error;
    {
        FileSizeLimit full(512);
        EXPECT_FALSE(link.ExportToPdf(file, &error));
    }
    EXPECT_EQ(error, QStringLiteral("File too large"));
    EXPECT_EQ(ReadAll(file), kPrevious);
    ExpectOnly(dir, {"report.pdf"});

    ASSERT_TRUE(link.ExportToPdf(file, &error)) << error.toStdString();
    EXPECT_EQ(pdftext::PageCount(file), 1);
    // Finding the words shows that the page carries real text and not just an image of the label.
    EXPECT_TRUE(pdftext::Text(file, 1).contains("Mission report"));
}
