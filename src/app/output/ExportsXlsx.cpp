// XLSX exports: one sheet per shock event, the selected event, and the tables as their grids show them.
#include "app/output/ExportFiles.h"
#include "app/form/uMain.h"

#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uShockMetrics.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/format/FormatDateTime.h"
#include "platform/format/FormatNumber.h"
#include "platform/spreadsheet/TSpreadSheet.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {
// Fixes the file type for the XLSX exports. Callers go on only when it returns true, and then use
// the path in chosen.
bool ExecuteXlsxSaveDialog(QWidget *owner, const QString &title, const QString &defaultName, QString &chosen)
{
    return qel::ExecuteExportSaveDialog(owner, title, QStringLiteral("XLSX file"), QStringLiteral("xlsx"),
                                        defaultName, chosen);
}
using TAlign = TSpreadSheet::TAlign;

// DateTime counts days, with the time of day as the fraction: 0.5 is shown as 12:00:00.000. The
// date part follows gDateFormat as it stands at the time of the call.
QString CellDateTimeText(double DateTime)
{
    return FormatDateTime(gDateFormat + QStringLiteral(" hh:nn:ss.zzz"), DateTime);
}

// Turns a bad index, such as -1 or any index into an empty list, into an exception before the list
// is accessed. The reference points into gEventList, so the event must stay there while it is
// used.
const TEvent &EventAt(int index)
{
    if (index < 0 || index >= gEventList.Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return *gEventList.Items(index);
}

// Disables and hides grids while a table is walked; shows them again on the way out.
struct THiddenGrids
{
    QList<QTableView *> grids;
    explicit THiddenGrids(QList<QTableView *> g) : grids(std::move(g))
    {
        for (QTableView *v : grids) {
            v->setEnabled(false);
            v->setVisible(false);
        }
    }
    // Runs also when an exception leaves the export, so the grids do not stay hidden after a
    // failure.
    ~THiddenGrids()
    {
        for (QTableView *v : grids) {
            v->setEnabled(true);
            v->setVisible(true);
        }
    }
};
} // namespace

// The frame shared by the workbook exports: it creates the book, enters the export state, lets
// Fill write the sheets, saves, and cleans up. An exception from Fill or Save passes on to the
// caller after the cleanup, and the closing message is then skipped.
void TQelMainForm::RunWorkbookWriter(const QString &FileName, int InitialMax, int ProgressMax,
                                     bool FinishProgress, const std::function<void(TSpreadSheet &)> &Fill)
{
    {
        // Optional, so that the guard below can destroy the book at a chosen moment. It is
        // declared before the guard because locals are destroyed in reverse order and the guard
        // still needs it.
        std::optional<TSpreadSheet> book;
        struct TRestore
        {
            TQelMainForm *form;
            std::optional<TSpreadSheet> &book;
            bool finish;
            int max;
            ~TRestore()
            {
                // The book goes first, while the export state still holds; only then is the form
                // released.
                book.reset();
                // Single-step exports report no progress of their own, so the bar is moved to its
                // end here.
                if (finish)
                    form->SetExportProgress(max);
                // The guard exists before the book is created, so this also runs when creating the
                // book throws, before EnterExportState was reached.
                form->LeaveExportState();
            }
        } restore{this, book, FinishProgress, ProgressMax};
        book.emplace(FileName);
        EnterExportState(QStringLiteral("Creating XLSX File..."), InitialMax);
        // Replaces the initial maximum. It has to match the positions Fill reports: n - 1 where
        // they count from 0, n where they count from 1.
        SetExportProgressMax(ProgressMax);
        Fill(*book);
        // Reached only when Fill has written everything; an exception in Fill skips the save.
        book->Save();
    }
    // Stands outside the block so that the book is gone and the export state has been left before
    // the modal message opens.
    Dialogs().MessageBox(this, QStringLiteral("Excel sheet created"), QStringLiteral("Information"),
                         TMsgIcon::Information, mbOK);
}

// Must come before the sheet writers, which add no sheet themselves. Number counts from 1 and is
// only for the progress text.
void TQelMainForm::StartExportSheet(TSpreadSheet &Book, const QString &Name, int Number, int Count)
{
    PnlLoadingMsg->setText(QStringLiteral("Creating Sheet %1 of %2").arg(Number).arg(Count));
    // Lets the new text be painted before the sheet is written, which blocks the event loop.
    QCoreApplication::processEvents();
    Book.AddSheet(Name);
}

// Fills rows 0 to 4, so the callers put their data from row 5 on. The number of titles decides how
// many columns get a width.
void TQelMainForm::WriteEventSheetHeader(TSpreadSheet &Book, int EventIndex, const QStringList &Titles)
{
    // Fetched first, so that a bad index throws before anything is written to the sheet.
    const TEvent &event = EventAt(EventIndex);
    // The frozen rows and the column widths go first: the workbook holds them before the rows.
    Book.FreezeRows(5);
    for (int c = 0; c < Titles.size(); ++c)
        Book.SetColumnWidth(c, 100);
    Book.WriteLabel(0, 0, QStringLiteral("Start Time:"), TAlign::Left);
    // The event's start is an offset in milliseconds from the start of the list; dividing by
    // 86400000, the milliseconds of a day, turns it into days. An offset of 21600000 adds 0.25,
    // which is six hours.
    Book.MergeLabel(0, 1, 2, CellDateTimeText(gEventList.StartTime + event.GetStartTime() / 86400000.0),
                    TAlign::Left);
    Book.WriteLabel(0, 3, QStringLiteral("Event ID:"), TAlign::Right);
    // The ID is the event's index in gEventList, the same number that the sheet name carries.
    Book.WriteLabel(0, 4, QString::number(EventIndex), TAlign::Right);
    Book.SetRowHeight(0, 30);
    // The sheet is written row by row: each row's cells, then its height.
    Book.WriteLabel(1, 0, QStringLiteral("Acceleration max:"), TAlign::Left);
    Book.WriteLabel(1, 1, FloatToStr(event.Max), TAlign::Left);
    Book.WriteLabel(1, 3, QStringLiteral("IoT total:"), TAlign::Right);
    double iotMax = 0, totMax = 0;
    // The call returns the total for this row and sets iotMax for row 2, so it must stay ahead of
    // that row. totMax is only needed for the ToT call and is not written.
    const double iot = CalcEventIoT(EventIndex, iotMax);
    Book.WriteLabel(1, 4, FloatToStr(iot), TAlign::Right);
    Book.SetRowHeight(1, 28);
    Book.WriteLabel(2, 0, QStringLiteral("ToT total:"), TAlign::Left);
    Book.WriteLabel(2, 1, FloatToStr(CalcEventToT(EventIndex, totMax)), TAlign::Left);
    Book.WriteLabel(2, 3, QStringLiteral("IoT max:"), TAlign::Right);
    Book.WriteLabel(2, 4, FloatToStr(iotMax), TAlign::Right);
    Book.SetRowHeight(2, 28);
    // A blank row between the summary and the titles, written in turn like the others to keep the
    // row order.
    Book.WriteEmpty(3, 0);
    Book.SetRowHeight(3, 28);
    // Row 4 is the last of the five frozen rows, so the titles stay in view while the data
    // scrolls.
    for (int c = 0; c < Titles.size(); ++c)
        Book.WriteTitle(4, c, Titles[c]);
    Book.SetRowHeight(4, 28);
}

// Writes one row per sample below the header. The columns must keep the order of
// qel::EventSampleTitles. An event without samples gets the header alone.
void TQelMainForm::WriteEventSheet(TSpreadSheet &Book, int EventIndex)
{
    WriteEventSheetHeader(Book, EventIndex, qel::EventSampleTitles());
    const TEvent &event = EventAt(EventIndex);
    const double start = event.GetStartTime();
    for (int i = 0; i < event.Count(); ++i) {
        const TEventValue *v = event.Items(i);
        const int row = 5 + i;
        // Times are relative to the event's start: with a start of 5000, a sample at 5002.5 is
        // written as 2.5.
        Book.WriteNumber(row, 0, v->time - start);
        Book.WriteNumber(row, 1, v->xvalue);
        Book.WriteNumber(row, 2, v->yvalue);
        Book.WriteNumber(row, 3, v->zvalue);
        // The total is computed from the three axes here; the sample is not asked for one.
        Book.WriteNumber(row, 4, qel::SampleTotal(v->xvalue, v->yvalue, v->zvalue));
        Book.SetRowHeight(row, 28);
    }
}

// SheetName does not name the sheet here, it only picks the layout. With a name, the titles are in
// row 0 and the data starts in row 1; without one, row 0 holds the mission ID, the titles move to
// row 1 and the data to row 2.
void TQelMainForm::WriteDataSetSheet(TSpreadSheet &Book, TClientDataSet *Table, const QString &SheetName)
{
    const bool named = !SheetName.isEmpty();
    // The frozen rows and the column widths go first: the workbook holds them before the rows.
    Book.FreezeRows(2);
    // Stays -1 when there is no Timestamp field; no column index equals that, so no cell is then
    // formatted as a date by this route.
    int timestampField = -1;
    for (int k = 0; k < Table->FieldCount(); ++k) {
        const bool timestamp = Table->Fields(k).FieldName() == QLatin1String("Timestamp");
        Book.SetColumnWidth(k, timestamp ? 140 : 80);
        if (timestamp)
            timestampField = k;
    }
    // The sheet is named when it is added (StartExportSheet); an unnamed sheet carries the mission row.
    if (!named) {
        Book.WriteLabel(0, 0, QStringLiteral("Mission ID:"), TAlign::Left);
        Book.WriteLabel(0, 1, gMissionData.sID, TAlign::Left);
        Book.SetRowHeight(0, 30);
    }
    // Remembered so that a table the user already had open is not closed at the end.
    const bool wasOpen = Table->Active();
    Table->Open();
    // The grids showing the table stay where they are during the walk and follow once at the end.
    Table->DisableControls();
    // Pairs with DisableControls on each way out, exceptions included; without it the grids would
    // stay cut off from the table.
    struct TRestore
    {
        TClientDataSet *table;
        bool open;
        ~TRestore()
        {
            table->EnableControls();
            // Closes the table only if it was opened for this walk and is still open.
            if (!open && table->Active())
                table->Close();
        }
    } restore{Table, wasOpen};
    const int titleRow = named ? 0 : 1;
    for (int k = 0; k < Table->FieldCount(); ++k)
        Book.WriteTitle(titleRow, k, Table->Fields(k).FieldName());
    if (!named)
        Book.SetRowHeight(titleRow, 28);
    int row = titleRow + 1;
    const int fieldCount = Table->FieldCount();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // The walk uses the table's own cursor, which may stand on any record, so it has to start from
    // the first.
    Table->First();
    while (!Table->Eof()) {
        for (int k = 0; k < fieldCount; ++k) {
            const TField &field = Table->Fields(k);
            const QVariant value = field.Value();
            // Null is tested first because the conversions below would turn it into 0. The empty
            // cell still gets its border.
            if (!value.isValid()) {
                Book.WriteBorderedText(row, k, QString());
            } else if (k == timestampField) {
                // Tested before the field types, so the Timestamp column becomes date text
                // whatever type it is stored in.
                Book.WriteBorderedText(row, k, CellDateTimeText(field.AsDateTime()));
            } else if (field.DataType() == TFieldType::ftInteger) {
                // Numbers go in as numbers: the value the cell's text would have been read as.
                Book.WriteNumber(row, k, double(value.toLongLong()));
            } else if (const float single = float(value.toDouble());
                       field.DataType() == TFieldType::ftSingle && std::isfinite(single)) {
                // A single widened to double shows stray digits: 0.1 becomes 0.10000000149.
                // Rounding to 7 digits brings back 0.1. Infinities and NaN fail the isfinite test
                // and go in as text below.
                Book.WriteNumber(row, k, FloatGeneralValue(double(single), 7));
            } else {
                Book.WriteBorderedText(row, k, field.AsString());
            }
        }
        // Moves on only after all the cells of the record have been read, since the fields follow
        // the cursor.
        Table->Next();
        Book.SetRowHeight(row, 28);
        ++row;
        // The window stays responsive without handing over on every row.
        if (sinceEvents.elapsed() >= 50) {
            QCoreApplication::processEvents();
            // Restarted after the events are handled, so the time they took does not count towards
            // the next 50 ms.
            sinceEvents.restart();
        }
    }
}

// Positions run from 0, hence the maximum of n - 1: three events give positions 0, 1, 2 and a
// maximum of 2. The sheets are named from 0 but counted from 1, so "Event 0" is sheet 1 of 3.
void TQelMainForm::ExportAllEventsToXLSX(const QString &FileName)
{
    const int n = gEventList.Count();
    RunWorkbookWriter(FileName, 4, n - 1, false, [&](TSpreadSheet &book) {
        for (int i = 0; i < n; ++i) {
            SetExportProgress(i);
            StartExportSheet(book, QStringLiteral("Event ") + QString::number(i), i + 1, n);
            WriteEventSheet(book, i);
        }
    });
}

void TQelMainForm::ExportVisibleEventsToXLSX(const QString &FileName)
{
    // The list is taken once, before the export starts, so the sheet count and the progress
    // maximum agree with what is written.
    const QList<int> ids = VisibleEventIDs();
    const int n = int(ids.size());
    RunWorkbookWriter(FileName, 4, n, false, [&](TSpreadSheet &book) {
        // Counts from 1, unlike the export of all events. For the IDs 4 and 9 the positions are 1
        // and 2, and the sheets "Event 4" and "Event 9".
        for (int k = 1; k <= n; ++k) {
            SetExportProgress(k);
            StartExportSheet(book, QStringLiteral("Event ") + QString::number(ids[k - 1]), k, n);
            WriteEventSheet(book, ids[k - 1]);
        }
    });
}

void TQelMainForm::ExportEventToXLSX(const QString &FileName)
{
    // -1 keeps the progress maximum on entry; it then becomes 1, and the guard moves the bar there
    // at the end.
    RunWorkbookWriter(FileName, -1, 1, true, [&](TSpreadSheet &book) {
        // Called only for its check: without a valid selection it throws before a sheet is added.
        EventAt(gSelectedEventIndex);
        StartExportSheet(book, QStringLiteral("Event ") + QString::number(gSelectedEventIndex), 1, 1);
        WriteEventSheet(book, gSelectedEventIndex);
    });
}

void TQelMainForm::ExportEventSpectrumToXLSX(const QString &FileName)
{
    RunWorkbookWriter(FileName, -1, 1, true, [&](TSpreadSheet &book) {
        EventAt(gSelectedEventIndex);
        StartExportSheet(book,
                         QStringLiteral("Event ") + QString::number(gSelectedEventIndex) +
                             QStringLiteral(" Spectral Analysis"),
                         1, 1);
        // The header comes from the event but the rows come from the chart's series, so the chart
        // must be showing the selected event.
        WriteEventSpectrumSheet(book, gSelectedEventIndex);
    });
}

void TQelMainForm::ExportDataSetToXLSX(TClientDataSet *Table, const QString &FileName)
{
    RunWorkbookWriter(FileName, -1, 1, true, [&](TSpreadSheet &book) {
        StartExportSheet(book, QStringLiteral("Mission-") + gMissionData.sID, 1, 1);
        // The empty name selects the layout with the mission row, although the sheet itself was
        // named in the line before.
        WriteDataSetSheet(book, Table, QString());
    });
}

// Puts both tables in one workbook. Both calls pass a sheet name, so neither sheet has a mission
// row.
void TQelMainForm::ExportSensorsToXLSX(const QString &FileName)
{
    RunWorkbookWriter(FileName, -1, 2, true, [&](TSpreadSheet &book) {
        StartExportSheet(book, QStringLiteral("Sensors"), 1, 2);
        WriteDataSetSheet(book, cldsSensorsGridTemp, QStringLiteral("Sensors"));
        StartExportSheet(book, QStringLiteral("Battery"), 2, 2);
        WriteDataSetSheet(book, cldsSensorsGridBattery, QStringLiteral("Battery"));
    });
}

void TQelMainForm::barbtnEventsXLSXAllShocksClick()
{
    QString fileName;
    // A cancelled dialog returns false and nothing is written.
    if (ExecuteXlsxSaveDialog(this, QStringLiteral("Export Shock Events to XLSX file"),
                              QStringLiteral("Mission-") + gMissionData.sID, fileName))
        ExportAllEventsToXLSX(fileName);
}

void TQelMainForm::barbtnEventsXLSXVisibileShocksClick()
{
    QString fileName;
    if (ExecuteXlsxSaveDialog(this, QStringLiteral("Export Shock Events to XLSX file"),
                              QStringLiteral("Mission-") + gMissionData.sID, fileName))
        ExportVisibleEventsToXLSX(fileName);
}

void TQelMainForm::barbtnShockSaveChartAsXLSXClick()
{
    // The proposed name carries the event's index: mission A1 with event 7 selected gives
    // "Mission-A1_ID-7".
    QString fileName;
    if (!ExecuteXlsxSaveDialog(this, QStringLiteral("Export Shock Event to XLSX file"),
                              QStringLiteral("Mission-") + gMissionData.sID + QStringLiteral("_ID-") +
                                  QString::number(gSelectedEventIndex),
                              fileName))
        return;
    // The spectrum chart in front: its spectrum is what the user exports.
    if (swtSpecAnalysis->isChecked())
        ExportEventSpectrumToXLSX(fileName);
    else
        ExportEventToXLSX(fileName);
}

void TQelMainForm::barbtnSensorsExportToXLSXClick()
{
    QString fileName;
    if (!ExecuteXlsxSaveDialog(this, QStringLiteral("Save the Sensor Measurments to XLSX file"),
                               QStringLiteral("Mission-") + gMissionData.sID, fileName))
        return;
    // Made after the dialog, so cancelling leaves the grids alone. They stay hidden until the
    // closing message is dismissed, because the export returns only then.
    THiddenGrids hidden({DBGrid8, DBGrid2});
    ExportSensorsToXLSX(fileName);
}

// The common path of the three table exports. Grids names the views to hide during the walk, which
// may be more than the one showing Table.
void TQelMainForm::ExportTableToXLSX(TClientDataSet *Table, const QList<QTableView *> &Grids,
                                     const QString &Title, const QString &DefaultName)
{
    QString fileName;
    if (!ExecuteXlsxSaveDialog(this, Title, DefaultName, fileName))
        return;
    THiddenGrids hidden(Grids);
    ExportDataSetToXLSX(Table, fileName);
}

void TQelMainForm::barbtnTablesExportXLSXClick()
{
    // The filter switch decides which table is exported, while both shock grids are hidden in
    // either case.
    ExportTableToXLSX(actFilterActive->isChecked() ? CLDS : ClientDataSet4, {dbgFilteredShocks, DBGrid1},
                      QStringLiteral("Save the Shocks Grid to XLSX file"),
                      QStringLiteral("Shocks of Mission-") + gMissionData.sID);
}

void TQelMainForm::barbtnTablesExportXLSXSensorsClick()
{
    ExportTableToXLSX(cldsSensorsGridTemp, {DBGrid2}, QStringLiteral("Save the Sensors Grid to XLSX file"),
                      QStringLiteral("Sensors Mission-") + gMissionData.sID);
}

void TQelMainForm::barbtnTablesExportXLSXBatteryClick()
{
    ExportTableToXLSX(cldsSensorsGridBattery, {DBGrid8}, QStringLiteral("Save the Battery Grid to XLSX file"),
                      QStringLiteral("Battery Mission-") + gMissionData.sID);
}
