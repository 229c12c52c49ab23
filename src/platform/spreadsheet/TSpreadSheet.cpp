/*
 * Streams a workbook as a zip of XML parts while its cells are being written, so this class holds
 * about one row and one chunk of XML rather than a whole sheet. Cell calls end in AddCell, which
 * buffers the current row; going to a higher row turns that buffer into XML, and the XML goes to
 * the zip writer in chunks. Rows must therefore come in ascending order, and column widths and
 * frozen rows must be set before the first row is flushed, since they stand ahead of the rows in
 * the XML. AddSheet closes the sheet before it, and Save closes the last one and writes the parts
 * that list the sheets.
 */
#include "platform/spreadsheet/TSpreadSheet.h"

#include "platform/spreadsheet/TZipWriter.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
// The largest sheet a spreadsheet program opens.
constexpr int kMaxRows = 1048576;
constexpr int kMaxCols = 16384;
// A threshold, not a limit: the buffer is tested after an append, so it can exceed this by the
// length of what was appended last.
constexpr size_t kXmlChunk = 64 * 1024;

// Reports bad names and positions as a runtime_error. Calls that come in the wrong order, such as
// a row after a higher one, throw a logic_error directly instead.
[[noreturn]] void Fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

// A number as the cell value text: 16 significant digits, like printf's "%.16G".
size_t NumberText(char *out, double value)
{
    // The caller's buffer must hold 32 characters. The longest finite result has 23: sign, digit,
    // point, 15 digits and an exponent such as e-308. No terminating zero is written, so callers
    // must use the returned length.
    const auto r = std::to_chars(out, out + 32, value, std::chars_format::general, 16);
    // For a finite value the exponent mark is the one letter in the text: 1e+20 becomes 1E+20.
    for (char *p = out; p != r.ptr; ++p)
        if (*p == 'e')
            *p = 'E';
    return size_t(r.ptr - out);
}

// The text of a number that has no number cell.
const char *NonFiniteText(double value)
{
    // NaN is tested first because it compares false with everything and would otherwise come out
    // as -INF.
    return std::isnan(value) ? "NAN" : value > 0 ? "INF" : "-INF";
}

// Appends Text escaped for XML content or a quoted attribute; control characters that XML cannot carry
// are written in the spreadsheet's own escape, _xHHHH_.
void AppendEscaped(std::string &out, const char *text, size_t size)
{
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < size; ++i) {
        // Bytes of multi-byte UTF-8 characters are negative where char is signed; without the cast
        // they would pass the test below for control characters.
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Tab and newline pass unchanged. A carriage return is escaped, since an XML reader
            // would turn a raw one into a newline: 0x0D gives _x000D_, its two hex digits taken
            // from the high and the low half of the byte.
            if (ch < 0x20 && ch != '\t' && ch != '\n') {
                out += "_x00";
                out += hex[ch >> 4];
                out += hex[ch & 15];
                out += '_';
            } else {
                out += char(ch);
            }
        }
    }
}

std::string Escaped(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::string out;
    AppendEscaped(out, utf8.constData(), size_t(utf8.size()));
    return out;
}

// Column letters of a column from 0: A ... Z, AA ...
size_t ColumnName(char *out, int col)
{
    // Three letters are enough for the last column, 16383, which is XFD. Callers check the column
    // against kMaxCols first.
    char reversed[4];
    size_t n = 0;
    // The letters are base 26 without a zero digit, hence the c - 1 in both places. They come out
    // last letter first: column 27 starts with c = 28, gives B, then c = 1 gives A, and the loop
    // below turns this into AB.
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        reversed[n++] = char('A' + (c - 1) % 26);
    for (size_t i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

// Takes row and column counted from 0 and gives the reference a sheet uses, counted from 1: row 4,
// column 2 is C5.
std::string CellName(int row, int col)
{
    char buf[16];
    const size_t n = ColumnName(buf, col);
    return std::string(buf, n) + std::to_string(row + 1);
}

std::string Number(double value)
{
    char buf[32];
    return std::string(buf, NumberText(buf, value));
}

const char kXmlHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Serves as the r: namespace and also as the stem of the relationship types, to which Save adds
// /worksheet, /styles or /officeDocument.
const char kRelations[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The cell styles, by the index the cells name: none, label left, label right, column title, bordered.
const char kStyles[] =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"3\">"
    "<font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><sz val=\"12\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "<font><b/><sz val=\"11\"/><color rgb=\"FFFFFFFF\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
    "</fonts>"
    "<fills count=\"3\">"
    "<fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF0000FF\"/><bgColor "
    "rgb=\"FF0000FF\"/></patternFill>"
    "</fill>"
    "</fills>"
    "<borders count=\"2\">"
    "<border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left style=\"thin\"><color rgb=\"FF000000\"/></left><right style=\"thin\"><color "
    "rgb=\"FF000000\"/>"
    "</right><top style=\"thin\"><color rgb=\"FF000000\"/></top><bottom style=\"thin\"><color "
    "rgb=\"FF000000\"/>"
    "</bottom><diagonal/></border>"
    "</borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"5\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" "
    "applyAlignment=\"1\">"
    "<alignment horizontal=\"left\" vertical=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" "
    "applyAlignment=\"1\">"
    "<alignment horizontal=\"right\" vertical=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFont=\"1\" applyFill=\"1\" "
    "applyAlignment=\"1\"><alignment horizontal=\"center\" vertical=\"center\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" "
    "applyAlignment=\"1\">"
    "<alignment horizontal=\"center\" vertical=\"center\"/></xf>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Returns the reason a name is refused, worded as the end of AddSheet's message, or an empty
// string when the name can be used.
QString SheetNameProblem(const QString &name, const std::vector<QString> &taken)
{
    if (name.isEmpty())
        return QStringLiteral("a sheet name cannot be empty.");
    if (name.size() > 31)
        return QStringLiteral("a sheet name has at most 31 characters.");
    for (const QChar c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            return QStringLiteral("a sheet name cannot contain any of [ ] : * ? / \\.");
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("a sheet name cannot start or end with an apostrophe.");
    // Case is ignored: "Data" and "data" count as the same sheet name.
    for (const QString &other : taken)
        if (other.compare(name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("the workbook has a sheet of that name already.");
    return {};
}
} // namespace

TSpreadSheet::TSpreadSheet(const QString &FileName) : FZip(std::make_unique<TZipWriter>(FileName))
{
    // Room for a full chunk and some overshoot, so that appending seldom has to reallocate.
    FXml.reserve(kXmlChunk + 4096);
}

// Defined here because unique_ptr needs the complete TZipWriter type to delete it. It does not
// call Save, so a workbook dropped before that lacks the parts that list its sheets.
TSpreadSheet::~TSpreadSheet() = default;

void TSpreadSheet::AddSheet(const QString &Name)
{
    // Both checks come before the open sheet is closed, so a refused name leaves that sheet as it
    // was and writing to it can go on.
    const QString problem = SheetNameProblem(Name, FSheetNames);
    if (!problem.isEmpty())
        Fail(QStringLiteral("Invalid sheet name \"%1\": %2").arg(Name, problem));
    if (FSaved)
        throw std::logic_error("The workbook is saved already");
    FinishSheet();
    StartSheet(Name);
}

void TSpreadSheet::StartSheet(const QString &Name)
{
    // The name is stored first because the count of names numbers the entry below: the first sheet
    // becomes sheet1.xml. Save builds its references from the same numbers.
    FSheetNames.push_back(Name);
    FInSheet = true;
    FSheetStarted = false;
    FColumnWidths.clear();
    FFrozenRows = 0;
    FMerges.clear();
    // -1 stands for no open row, and a negative height for the default height.
    FRow = -1;
    FRowHeight = -1;
    FCells.clear();
    FRowText.clear();
    FZip->BeginEntry("xl/worksheets/sheet" + std::to_string(FSheetNames.size()) + ".xml");
}

// Used for the start and the end of a sheet. FlushRow appends to FXml itself and makes the same
// size test once per row.
void TSpreadSheet::Xml(const char *Data, size_t Size)
{
    FXml.append(Data, Size);
    if (FXml.size() >= kXmlChunk)
        FlushXml();
}

void TSpreadSheet::FlushXml()
{
    FZip->Write(FXml);
    FXml.clear();
}

void TSpreadSheet::WriteSheetStart()
{
    // From here on SetColumnWidth and FreezeRows refuse changes, as the elements they feed are
    // being written now. The file format fixes the order: views, default format, columns, then the
    // rows.
    FSheetStarted = true;
    std::string x = kXmlHead;
    x += "<worksheet xmlns=\"";
    x += kMain;
    x += "\" xmlns:r=\"";
    x += kRelations;
    x += "\"><sheetViews><sheetView workbookViewId=\"0\"";
    if (FFrozenRows > 0) {
        // The count of frozen rows is also the index of the first row that scrolls: with one
        // frozen row, CellName(1, 0) gives A2.
        x += "><pane ySplit=\"" + std::to_string(FFrozenRows) + "\" topLeftCell=\"" +
             CellName(FFrozenRows, 0) +
             "\" activePane=\"bottomLeft\" state=\"frozen\"/><selection pane=\"bottomLeft\"/></sheetView>";
    } else {
        x += "/>";
    }
    x += "</sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    if (!FColumnWidths.empty()) {
        // Widths are stored in the order they were set, but the columns must be listed ascending.
        // SetColumnWidth overwrites an earlier width, so no column occurs twice.
        std::sort(FColumnWidths.begin(), FColumnWidths.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        x += "<cols>";
        for (const auto &[col, width] : FColumnWidths) {
            const std::string n = std::to_string(col + 1);
            x += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + Number(width) +
                 "\" customWidth=\"1\"/>";
        }
        x += "</cols>";
    }
    x += "<sheetData>";
    Xml(x);
}

void TSpreadSheet::FlushRow()
{
    // No row is open: this is the first GoToRow of a sheet, or a sheet that is finished without
    // rows.
    if (FRow < 0)
        return;
    if (!FSheetStarted)
        WriteSheetStart();
    // Cells come in column order; a cell written again replaced the one before it.
    std::stable_sort(FCells.begin(), FCells.end(),
                     [](const TCell &a, const TCell &b) { return a.Col < b.Col; });

    char rowNumber[16];
    // Converted once per row, since the same digits end the reference of each cell in it.
    const size_t rowDigits =
        size_t(std::to_chars(rowNumber, rowNumber + sizeof rowNumber, FRow + 1).ptr - rowNumber);
    std::string &x = FXml;
    x += "<row r=\"";
    x.append(rowNumber, rowDigits);
    x += '"';
    // A height of 0 is written as such; the negative default leaves the attribute out.
    if (FRowHeight >= 0) {
        x += " ht=\"";
        x += Number(FRowHeight);
        x += "\" customHeight=\"1\"";
    }
    bool any = false;
    for (const TCell &c : FCells) {
        if (!c.Live)
            continue;
        // The row's start tag stays open until the first live cell turns up. If there is none, it
        // is closed at the end as an empty element, such as <row r="5"/>.
        if (!any)
            x += '>';
        any = true;
        x += "<c r=\"";
        char name[8];
        x.append(name, ColumnName(name, c.Col));
        x.append(rowNumber, rowDigits);
        x += "\" s=\"";
        // The style is written as a single digit and selects the xf of that index in kStyles. The
        // order of the style values and of the cellXfs entries must stay the same, and ten styles
        // are the most this form can carry.
        x += char('0' + c.Style);
        const std::string_view value(FRowText.data() + c.Begin, c.End - c.Begin);
        switch (c.Kind) {
        case TKind::Blank:
            x += "\"/>";
            break;
        case TKind::Number:
            x += "\"><v>";
            x += value;
            x += "</v></c>";
            break;
        case TKind::Text: {
            // Leading or trailing white space is kept only when the text says so.
            const bool keepSpace =
                !value.empty() &&
                (std::string_view(" \t\n\r").find(value.front()) != std::string_view::npos ||
                 std::string_view(" \t\n\r").find(value.back()) != std::string_view::npos);
            // The text stands in the cell itself, so no table of shared strings has to be
            // collected and written at the end.
            x += keepSpace ? "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                           : "\" t=\"inlineStr\"><is><t>";
            AppendEscaped(x, value.data(), value.size());
            x += "</t></is></c>";
            break;
        }
        }
    }
    x += any ? "</row>" : "/>";
    // Back to the state without a row. GoToRow sets the new FRow right after this call, which
    // keeps its order check working.
    FCells.clear();
    FRowText.clear();
    FRow = -1;
    FRowHeight = -1;
    if (FXml.size() >= kXmlChunk)
        FlushXml();
}

void TSpreadSheet::FinishSheet()
{
    // AddSheet calls this before the first sheet too, when there is nothing to close.
    if (!FInSheet)
        return;
    FlushRow();
    // A sheet without any row still needs its opening part before the closing tags below.
    if (!FSheetStarted)
        WriteSheetStart();
    std::string x = "</sheetData>";
    // Merged ranges belong after the rows in the sheet's XML, so they are collected until now.
    if (!FMerges.empty()) {
        x += "<mergeCells count=\"" + std::to_string(FMerges.size()) + "\">";
        for (const std::string &m : FMerges)
            x += "<mergeCell ref=\"" + m + "\"/>";
        x += "</mergeCells>";
    }
    x +=
        "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
        "</worksheet>";
    Xml(x);
    // The buffer must be empty before the entry ends, or the rest of this sheet would land in the
    // next entry.
    FlushXml();
    FZip->EndEntry();
    FInSheet = false;
}

void TSpreadSheet::CheckColumn(int Col) const
{
    if (!FInSheet)
        Fail(QStringLiteral("The workbook has no sheet"));
    // Columns count from 0 in the calls and from 1 in the message.
    if (Col < 0 || Col >= kMaxCols)
        Fail(QStringLiteral("write: column %1 is outside the sheet.").arg(Col + 1));
}

void TSpreadSheet::GoToRow(int Row)
{
    if (!FInSheet)
        Fail(QStringLiteral("The workbook has no sheet"));
    if (Row < 0 || Row >= kMaxRows)
        Fail(QStringLiteral("write: row %1 is outside the sheet (at most %2 rows).")
                 .arg(Row + 1)
                 .arg(kMaxRows));
    // Further cells of the open row simply add to its buffer.
    if (Row == FRow)
        return;
    // A lower row has already been turned into XML, and perhaps handed to the zip writer, so it
    // cannot be opened again.
    if (Row < FRow)
        throw std::logic_error("A sheet is written row by row: row " + std::to_string(Row) +
                               " comes after row " + std::to_string(FRow));
    // Writes the row left behind. Rows that are skipped get no element: going from row 2 to row 5
    // leaves nothing for 3 and 4.
    FlushRow();
    FRow = Row;
}

void TSpreadSheet::AddCell(int Row, int Col, TStyle Style, TKind Kind, const char *Data, size_t Size)
{
    CheckColumn(Col);
    GoToRow(Row);
    // Writing a column again retires its earlier cell, so a column has at most one live cell. The
    // old text stays in FRowText until the row is flushed.
    for (TCell &c : FCells)
        if (c.Col == Col)
            c.Live = false;
    // Cells refer to their text by offsets, not pointers, since FRowText may move as it grows.
    // After "12" and "abc" the cells hold 0 to 2 and 2 to 5.
    const unsigned begin = unsigned(FRowText.size());
    FRowText.append(Data, Size);
    FCells.push_back({Col, Style, Kind, true, begin, unsigned(FRowText.size())});
}

void TSpreadSheet::WriteTextCell(int Row, int Col, const QString &Text, TStyle Style)
{
    // Makes a text cell even from digits, unlike WriteTyped; titles rely on this.
    const QByteArray utf8 = Text.toUtf8();
    AddCell(Row, Col, Style, TKind::Text, utf8.constData(), size_t(utf8.size()));
}

void TSpreadSheet::WriteTyped(int Row, int Col, const QString &Text, TStyle Style)
{
    bool number = false;
    // Blanks around the text are ignored for this test alone: " 5 " becomes the number 5, while "
    // abc " keeps its blanks. A number's own spelling is lost, so "007" is stored as 7.
    const double value = QLocale::c().toDouble(Text.trimmed(), &number);
    // Text that reads as infinity or NaN fails the isfinite test and stays text, as a number cell
    // cannot hold it.
    if (number && std::isfinite(value)) {
        char buf[32];
        AddCell(Row, Col, Style, TKind::Number, buf, NumberText(buf, value));
    } else if (Text.isEmpty()) {
        AddCell(Row, Col, Style, TKind::Blank, nullptr, 0);
    } else {
        WriteTextCell(Row, Col, Text, Style);
    }
}

void TSpreadSheet::WriteLabel(int Row, int Col, const QString &Text, TAlign Align)
{
    WriteTyped(Row, Col, Text, Align == TAlign::Left ? sLabelLeft : sLabelRight);
}

void TSpreadSheet::MergeLabel(int Row, int FirstCol, int LastCol, const QString &Text, TAlign Align)
{
    const TStyle style = Align == TAlign::Left ? sLabelLeft : sLabelRight;
    // Checked ahead of the loop, so a range that runs past the last column fails before any of its
    // cells is stored.
    CheckColumn(LastCol);
    GoToRow(Row);
    // The merged cells after the first keep the style, so the range looks like one cell.
    for (int c = FirstCol + 1; c <= LastCol; ++c)
        AddCell(Row, c, style, TKind::Blank, nullptr, 0);
    WriteTyped(Row, FirstCol, Text, style);
    // Row 0 with columns 1 to 3 gives B1:D1. FinishSheet writes the list out.
    FMerges.push_back(CellName(Row, FirstCol) + ':' + CellName(Row, LastCol));
}

void TSpreadSheet::WriteTitle(int Row, int Col, const QString &Text)
{
    WriteTextCell(Row, Col, Text, sTitle);
}

void TSpreadSheet::WriteNumber(int Row, int Col, double Value)
{
    // Such values become text cells with the same border, so the cell still shows what the value
    // was.
    if (!std::isfinite(Value)) {
        const char *text = NonFiniteText(Value);
        AddCell(Row, Col, sBordered, TKind::Text, text, std::char_traits<char>::length(text));
        return;
    }
    char buf[32];
    AddCell(Row, Col, sBordered, TKind::Number, buf, NumberText(buf, Value));
}

void TSpreadSheet::WriteBorderedText(int Row, int Col, const QString &Text)
{
    WriteTyped(Row, Col, Text, sBordered);
}

void TSpreadSheet::WriteEmpty(int Row, int Col)
{
    // Stores no cell and leaves one already written there alone. It checks the position and makes
    // the row current, so the row appears in the sheet even if no cell follows.
    CheckColumn(Col);
    GoToRow(Row);
}

void TSpreadSheet::SetRowHeight(int Row, int Pixels)
{
    // Must come before the height is set, because flushing the row before resets FRowHeight.
    // Twenty pixels give 15 points.
    GoToRow(Row);
    FRowHeight = Pixels * 0.75; // points
}

void TSpreadSheet::SetColumnWidth(int Col, int Pixels)
{
    // Negative pixels count as 0. For 64 pixels, 64 * 256 / 7 is 2340.57, cut to 2340, which makes
    // a width of 9.140625.
    CheckColumn(Col);
    // The flag is set when the first row is flushed, so widths are still accepted while that row
    // is being filled.
    if (FSheetStarted)
        throw std::logic_error("A column width is set before the sheet's rows are written");
    // Widths count characters of a 7-pixel digit, in 1/256 steps.
    const double width = std::floor(std::max(Pixels, 0) * 256.0 / 7.0) / 256.0;
    for (auto &w : FColumnWidths)
        if (w.first == Col) {
            w.second = width;
            return;
        }
    FColumnWidths.emplace_back(Col, width);
}

void TSpreadSheet::FreezeRows(int Rows)
{
    if (!FInSheet)
        Fail(QStringLiteral("The workbook has no sheet"));
    if (FSheetStarted)
        throw std::logic_error("Frozen rows are set before the sheet's rows are written");
    // A negative count means no frozen rows. The upper bound leaves one row to scroll, so that the
    // cell named in WriteSheetStart lies inside the sheet.
    FFrozenRows = std::clamp(Rows, 0, kMaxRows - 1);
}

void TSpreadSheet::Save()
{
    if (FSaved)
        throw std::logic_error("The workbook is saved already");
    // A workbook must have at least one sheet, so an empty one gets a blank sheet.
    if (FSheetNames.empty())
        StartSheet(QStringLiteral("Sheet1"));
    FinishSheet();
    // AddSheet and a second Save are refused from here on, and cell calls fail because FinishSheet
    // has closed the sheet.
    FSaved = true;

    // The parts that list the sheets grow with the sheet count: they go to the file in pieces too.
    const size_t n = FSheetNames.size();
    std::string x;
    // These three helpers share x: begin opens an entry and starts x with the XML head, piece
    // passes x on once it has reached a chunk, and end writes the rest and closes the entry. Each
    // begin needs its end before the next one.
    auto begin = [this, &x](const char *name) {
        FZip->BeginEntry(name);
        x = kXmlHead;
    };
    auto piece = [this, &x] {
        if (x.size() >= kXmlChunk) {
            FZip->Write(x);
            x.clear();
        }
    };
    auto end = [this, &x] {
        FZip->Write(x);
        FZip->EndEntry();
    };

    begin("xl/styles.xml");
    x += kStyles;
    end();

    // The sheet added last is the one shown.
    begin("xl/workbook.xml");
    x += std::string("<workbook xmlns=\"") + kMain + "\" xmlns:r=\"" + kRelations +
         "\"><bookViews><workbookView activeTab=\"" + std::to_string(n - 1) + "\"/></bookViews><sheets>";
    for (size_t i = 0; i < n; ++i) {
        // The rId given here must match the one in workbook.xml.rels below, which counts the
        // sheets the same way.
        const std::string id = std::to_string(i + 1);
        x +=
            "<sheet name=\"" + Escaped(FSheetNames[i]) + "\" sheetId=\"" + id + "\" r:id=\"rId" + id + "\"/>";
        piece();
    }
    x += "</sheets></workbook>";
    end();

    begin("xl/_rels/workbook.xml.rels");
    x += "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (size_t i = 0; i < n; ++i) {
        const std::string id = std::to_string(i + 1);
        x += "<Relationship Id=\"rId" + id + "\" Type=\"" + kRelations +
             "/worksheet\" Target=\"worksheets/sheet" + id + ".xml\"/>";
        piece();
    }
    // The styles take the first number after the sheets: with two sheets they are rId3.
    x += "<Relationship Id=\"rId" + std::to_string(n + 1) + "\" Type=\"" + kRelations +
         "/styles\" Target=\"styles.xml\"/></Relationships>";
    end();

    // The entry point of the package, leading a reader to the workbook. Ids are local to each
    // relationships part, so rId1 does not clash with the first sheet's.
    begin("_rels/.rels");
    x += std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"") +
         kRelations + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    end();

    begin("[Content_Types].xml");
    x += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/xl/workbook.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
         "<Override PartName=\"/xl/styles.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
    // One entry per sheet, under the same names StartSheet gave the zip entries; without it a
    // sheet would count as plain XML by the default above.
    for (size_t i = 0; i < n; ++i) {
        x += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
             ".xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
        piece();
    }
    x += "</Types>";
    end();

    FZip->Finish();
#if defined(__GLIBC__)
    malloc_trim(0); // the heap of a large export goes back to the system
#endif
}
