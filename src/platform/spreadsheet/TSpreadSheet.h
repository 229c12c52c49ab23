#pragma once
// A spreadsheet document written straight to an XLSX file: sheets filled cell by cell in the few cell
// styles the program uses. Each sheet is compressed into the file as it is written and finished when
// the next sheet is added, so memory stays bounded by one row, however many rows and sheets the
// workbook gets. That asks for an order:
// - a sheet is written row by row, top to bottom, each row (its cells and height) complete before
//   the next row starts; a write to an earlier row throws std::logic_error;
// - the sheet's column widths and frozen rows are set before its second row starts (they precede the
//   rows in the file); a later call throws std::logic_error.
// The target file is replaced only by a complete workbook at Save.
#include <QString>

#include <memory>
#include <string>
#include <vector>

class TZipWriter;

class TSpreadSheet
{
  public:
    enum class TAlign { Left, Right };

    // Throws with the system's reason when no file can be created beside FileName.
    explicit TSpreadSheet(const QString &FileName);
    ~TSpreadSheet();
    TSpreadSheet(const TSpreadSheet &) = delete;
    TSpreadSheet &operator=(const TSpreadSheet &) = delete;

    // Finishes the sheet before it, adds a sheet at the end and makes it the one the writes below go
    // to and the one shown when the workbook opens. Throws for a name the workbook refuses (empty, too
    // long, forbidden characters, taken).
    void AddSheet(const QString &Name);
    int SheetCount() const { return int(FSheetNames.size()); }

    // Cells (row and column from 0). Label, bordered and date-time texts are entered as typed: a text
    // that reads as a finite number (decimal point ".") is stored as that number. A number that is not
    // finite has no number cell in a workbook: it is stored as its text ("INF", "-INF", "NAN").
    void WriteLabel(int Row, int Col, const QString &Text, TAlign Align);
    void MergeLabel(int Row, int FirstCol, int LastCol, const QString &Text, TAlign Align);
    void WriteTitle(int Row, int Col, const QString &Text);
    void WriteNumber(int Row, int Col, double Value);
    void WriteBorderedText(int Row, int Col, const QString &Text);
    // Starts Row without a cell: an unstyled empty cell is no cell in the file.
    void WriteEmpty(int Row, int Col);

    // Sizes in pixels.
    void SetRowHeight(int Row, int Pixels);
    void SetColumnWidth(int Col, int Pixels);
    // Freezes the top Rows rows (the pane splits below them).
    void FreezeRows(int Rows);

    // Finishes the workbook; a document without sheets gets one empty sheet of the default name. The
    // file is replaced only by a complete workbook: a failed save leaves any earlier file as it was.
    // Throws with the system's reason when the file cannot be written (also from the writes above,
    // which hand finished rows to the file as they go).
    void Save();

  private:
    enum TStyle : unsigned char { sNone, sLabelLeft, sLabelRight, sTitle, sBordered };
    enum class TKind : unsigned char { Number, Text, Blank };
    struct TCell
    {
        int Col;
        TStyle Style;
        TKind Kind;
        bool Live;
        unsigned Begin, End; // the value's bytes in FRowText
    };

    void StartSheet(const QString &Name);
    void FinishSheet();
    // Makes Row the row being written: finishes the row before it; throws for an earlier row.
    void GoToRow(int Row);
    void CheckColumn(int Col) const;
    void FlushRow();
    void WriteSheetStart();
    void AddCell(int Row, int Col, TStyle Style, TKind Kind, const char *Data, size_t Size);
    void WriteTextCell(int Row, int Col, const QString &Text, TStyle Style);
    void WriteTyped(int Row, int Col, const QString &Text, TStyle Style);
    void Xml(const char *Data, size_t Size);
    void Xml(const std::string &Text) { Xml(Text.data(), Text.size()); }
    void FlushXml();

    std::unique_ptr<TZipWriter> FZip;
    std::vector<QString> FSheetNames;
    bool FInSheet = false;
    bool FSheetStarted = false; // the sheet's rows have begun in the file
    bool FSaved = false;
    // The sheet being written.
    std::vector<std::pair<int, double>> FColumnWidths; // column, width in characters
    int FFrozenRows = 0;
    std::vector<std::string> FMerges;
    // The row being written.
    int FRow = -1;
    double FRowHeight = -1; // points; negative: the default height
    std::vector<TCell> FCells;
    std::string FRowText;
    // Sheet XML waiting for the compressor.
    std::string FXml;
};
