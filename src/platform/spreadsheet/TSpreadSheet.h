#pragma once
// A spreadsheet document over libxlsxwriter: sheets filled cell by cell in the few cell styles the
// program uses, then saved as one XLSX file at Save. Rows are kept on disk as they are finished
// (constant memory): a sheet is written row by row, top to bottom, each row (its cells and height)
// complete before the next row starts; a write to an earlier row is lost.
#include <QString>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class TSpreadSheet
{
  public:
    enum class TAlign { Left, Right };

    explicit TSpreadSheet(const QString &FileName);
    ~TSpreadSheet();
    TSpreadSheet(const TSpreadSheet &) = delete;
    TSpreadSheet &operator=(const TSpreadSheet &) = delete;

    // Adds a sheet at the end and makes it the one the writes below go to. Throws for a name the
    // workbook refuses (too long, forbidden characters, taken).
    void AddSheet(const QString &Name);
    int SheetCount() const { return FSheetCount; }

    // Cells (row and column from 0). Label, bordered and date-time texts are entered as typed: a text
    // that reads as a number (decimal point ".") is stored as that number.
    void WriteLabel(int Row, int Col, const QString &Text, TAlign Align);
    void MergeLabel(int Row, int FirstCol, int LastCol, const QString &Text, TAlign Align);
    void WriteTitle(int Row, int Col, const QString &Text);
    void WriteNumber(int Row, int Col, double Value);
    void WriteBorderedText(int Row, int Col, const QString &Text);
    void WriteEmpty(int Row, int Col);

    // Sizes in pixels.
    void SetRowHeight(int Row, int Pixels);
    void SetColumnWidth(int Col, int Pixels);
    // Freezes the top Rows rows (the pane splits below them).
    void FreezeRows(int Rows);

    // Writes the file; a document without sheets gets one empty sheet of the default name. The file
    // is replaced only by a complete workbook: a failed save leaves any earlier file as it was.
    // Throws with the library's message and the system's reason when the file cannot be written.
    void Save();

  private:
    lxw_worksheet *Sheet() const;
    // The sheet, for a write to Row; throws std::logic_error for a row above the last one written.
    lxw_worksheet *SheetAtRow(int Row);
    void WriteTyped(int Row, int Col, const QString &Text, lxw_format *Format);

    QString FFileName;
    QString FTempFileName;
    lxw_workbook *FBook = nullptr;
    lxw_worksheet *FSheet = nullptr;
    int FSheetCount = 0;
    int FRow = 0; // the row the current sheet's writes have reached
    lxw_format *FLabelLeft = nullptr;
    lxw_format *FLabelRight = nullptr;
    lxw_format *FTitle = nullptr;
    lxw_format *FBordered = nullptr;
};
