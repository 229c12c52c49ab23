#include "platform/spreadsheet/TSpreadSheet.h"

#include "platform/system/SafeFileWrite.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <xlsxwriter.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/resource.h>

namespace {
[[noreturn]] void Fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

void Check(lxw_error err, const char *what)
{
    if (err != LXW_NO_ERROR)
        Fail(QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(err))));
}

lxw_format *CentredBordered(lxw_workbook *book)
{
    lxw_format *f = workbook_add_format(book);
    format_set_align(f, LXW_ALIGN_CENTER);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(f, LXW_BORDER_THIN);
    format_set_border_color(f, LXW_COLOR_BLACK);
    return f;
}

// In constant-memory mode each sheet keeps a temporary file open until the workbook is written: a
// workbook of many sheets needs as many descriptors, so the soft limit is raised towards the hard
// one when the sheets come near it.
void MakeRoomForOpenSheets(int Sheets)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return;
    const rlim_t wanted = rlim_t(Sheets) + 256;
    if (wanted <= limit.rlim_cur)
        return;
    rlim_t raised = std::max<rlim_t>(wanted, limit.rlim_cur * 2);
    if (limit.rlim_max != RLIM_INFINITY)
        raised = std::min(raised, limit.rlim_max);
    if (raised > limit.rlim_cur) {
        limit.rlim_cur = raised;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

lxw_format *Label(lxw_workbook *book, uint8_t align)
{
    lxw_format *f = workbook_add_format(book);
    format_set_font_size(f, 12);
    format_set_align(f, align);
    format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    return f;
}
} // namespace

TSpreadSheet::TSpreadSheet(const QString &FileName)
    : FFileName(FileName), FTempFileName(TemporaryNameBeside(FileName))
{
    lxw_workbook_options options = {};
    // Rows go to the sheet's temporary file as soon as the next row starts: memory stays bounded by a
    // row, not by the file. The writes must come row by row, each row's cells before the next row.
    options.constant_memory = LXW_TRUE;
    // The workbook is written under a temporary name and replaces the target only when complete.
    const QByteArray name = QFile::encodeName(FTempFileName);
    FBook = workbook_new_opt(name.constData(), &options);
    if (!FBook)
        Fail(QStringLiteral("Cannot create the workbook \"%1\"").arg(FileName));
    FLabelLeft = Label(FBook, LXW_ALIGN_LEFT);
    FLabelRight = Label(FBook, LXW_ALIGN_RIGHT);
    FTitle = workbook_add_format(FBook);
    format_set_bold(FTitle);
    format_set_font_color(FTitle, LXW_COLOR_WHITE);
    format_set_align(FTitle, LXW_ALIGN_CENTER);
    format_set_align(FTitle, LXW_ALIGN_VERTICAL_CENTER);
    format_set_pattern(FTitle, LXW_PATTERN_SOLID);
    format_set_bg_color(FTitle, LXW_COLOR_BLUE);
    format_set_fg_color(FTitle, LXW_COLOR_BLUE);
    FBordered = CentredBordered(FBook);
}

TSpreadSheet::~TSpreadSheet()
{
    if (FBook)
        lxw_workbook_free(FBook);
    QFile::remove(FTempFileName); // left only by a failed or abandoned save
}

void TSpreadSheet::AddSheet(const QString &Name)
{
    const QByteArray name = Name.toUtf8();
    MakeRoomForOpenSheets(FSheetCount + 1);
    const lxw_error err = workbook_validate_sheet_name(FBook, name.constData());
    if (err != LXW_NO_ERROR)
        Fail(QStringLiteral("Invalid sheet name \"%1\": %2").arg(Name, QString::fromUtf8(lxw_strerror(err))));
    FSheet = workbook_add_worksheet(FBook, name.constData());
    if (!FSheet)
        Fail(QStringLiteral("Cannot add the sheet \"%1\"").arg(Name));
    ++FSheetCount;
    FRow = 0;
    worksheet_activate(FSheet);
}

lxw_worksheet *TSpreadSheet::Sheet() const
{
    if (!FSheet)
        Fail(QStringLiteral("The workbook has no sheet"));
    return FSheet;
}

lxw_worksheet *TSpreadSheet::SheetAtRow(int Row)
{
    lxw_worksheet *sheet = Sheet();
    if (Row < FRow)
        throw std::logic_error("A sheet is written row by row: row " + std::to_string(Row) + " comes after row " +
                               std::to_string(FRow));
    FRow = Row;
    return sheet;
}

void TSpreadSheet::WriteTyped(int Row, int Col, const QString &Text, lxw_format *Format)
{
    bool number = false;
    const double value = QLocale::c().toDouble(Text.trimmed(), &number);
    if (number)
        Check(worksheet_write_number(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(Col), value, Format), "write");
    else if (Text.isEmpty())
        Check(worksheet_write_blank(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(Col), Format), "write");
    else
        Check(worksheet_write_string(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(Col), Text.toUtf8().constData(),
                                     Format),
              "write");
}

void TSpreadSheet::WriteLabel(int Row, int Col, const QString &Text, TAlign Align)
{
    WriteTyped(Row, Col, Text, Align == TAlign::Left ? FLabelLeft : FLabelRight);
}

void TSpreadSheet::MergeLabel(int Row, int FirstCol, int LastCol, const QString &Text, TAlign Align)
{
    lxw_format *f = Align == TAlign::Left ? FLabelLeft : FLabelRight;
    Check(worksheet_merge_range(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(FirstCol), lxw_row_t(Row),
                                lxw_col_t(LastCol), "", f),
          "merge");
    WriteTyped(Row, FirstCol, Text, f);
}

void TSpreadSheet::WriteTitle(int Row, int Col, const QString &Text)
{
    Check(worksheet_write_string(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(Col), Text.toUtf8().constData(), FTitle),
          "write");
}

void TSpreadSheet::WriteNumber(int Row, int Col, double Value)
{
    Check(worksheet_write_number(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(Col), Value, FBordered), "write");
}

void TSpreadSheet::WriteBorderedText(int Row, int Col, const QString &Text)
{
    WriteTyped(Row, Col, Text, FBordered);
}

void TSpreadSheet::WriteEmpty(int Row, int Col)
{
    Check(worksheet_write_blank(SheetAtRow(Row), lxw_row_t(Row), lxw_col_t(Col), nullptr), "write");
}

void TSpreadSheet::SetRowHeight(int Row, int Pixels)
{
    Check(worksheet_set_row_pixels(SheetAtRow(Row), lxw_row_t(Row), uint32_t(Pixels), nullptr), "row height");
}

void TSpreadSheet::SetColumnWidth(int Col, int Pixels)
{
    Check(worksheet_set_column_pixels(Sheet(), lxw_col_t(Col), lxw_col_t(Col), uint32_t(Pixels), nullptr),
          "column width");
}

void TSpreadSheet::FreezeRows(int Rows)
{
    worksheet_freeze_panes(Sheet(), lxw_row_t(Rows), 0);
}

void TSpreadSheet::Save()
{
    if (FSheetCount == 0) {
        FSheet = workbook_add_worksheet(FBook, nullptr);
        ++FSheetCount;
    }
    lxw_workbook *book = FBook;
    FBook = nullptr; // closing frees the workbook, whatever the outcome
    errno = 0;
    const lxw_error err = workbook_close(book);
    const int systemError = errno;
#if defined(__GLIBC__)
    malloc_trim(0); // a large workbook's freed cells go back to the system
#endif
    if (err != LXW_NO_ERROR) {
        QFile::remove(FTempFileName);
        // The library's text says what step failed; the system's says why.
        QString reason = QString::fromUtf8(lxw_strerror(err));
        if (systemError != 0)
            reason += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(systemError)));
        Fail(QStringLiteral("Cannot write the file \"%1\": %2").arg(FFileName, reason));
    }
    QString error;
    if (!ReplaceFile(FTempFileName, FFileName, &error))
        Fail(QStringLiteral("Cannot write the file \"%1\": %2").arg(FFileName, error));
}
