// Binds the export entries of the chart and table menus to their handlers.
#include "app/form/uMain.h"

#include "datafile/uExceptions1V0.h"
#include "platform/dialogs/TDialogService.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTableView>

// Needs the actions, menus and grids to exist already and is meant for a single call: a second one
// would connect the entries again, and a click would then run its handler twice.
void TQelMainForm::ConnectExportHandlers()
{
    // An error that escapes a handler is shown in the general error message box.
    auto on = [this](QAction *a, void (TQelMainForm::*handler)()) {
        // handler is captured by value because it is a parameter of the outer lambda and gone by
        // the time the action fires. With the form as context, the connection ends when the form
        // does.
        connect(a, &QAction::triggered, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const Exception &e) {
                Dialogs().MessageBox(this, e.Message(), QStringLiteral("Error"), TMsgIcon::Error, mbOK);
            } catch (const std::exception &e) {
                // Takes what the standard library and plain checks throw, such as the out_of_range
                // for a bad event index in GatherEventSampleLines. Exceptions must not travel on
                // into Qt's event loop.
                Dialogs().MessageBox(this, QString::fromLocal8Bit(e.what()), QStringLiteral("Error"),
                                     TMsgIcon::Error, mbOK);
            }
        });
    };
    on(barbtnEventsCopyChartToClipboard, &TQelMainForm::barbtnEventsCopyChartToClipboardClick);
    on(barbtnEventsSaveChartasJPG, &TQelMainForm::barbtnEventsSaveChartasJPGClick);
    on(barbtnEventsCSVCalibrationVisible, &TQelMainForm::barbtnEventsCSVCalibrationVisibleClick);
    on(barbtnEventsCSVCalibration, &TQelMainForm::barbtnEventsCSVCalibrationClick);
    on(barbtnEventsCSVAllShocks, &TQelMainForm::barbtnEventsCSVAllShocksClick);
    on(barbtnEventsCSVVisibleShocks, &TQelMainForm::barbtnEventsCSVVisibleShocksClick);
    on(barbtnEventsXLSXVisibileShocks, &TQelMainForm::barbtnEventsXLSXVisibileShocksClick);
    on(barbtnEventsXLSXAllShocks, &TQelMainForm::barbtnEventsXLSXAllShocksClick);

    on(barbtnShockPrintChartImage, &TQelMainForm::barbtnShockPrintChartImageClick);
    on(barbtnShockCopyChartToClipboard, &TQelMainForm::barbtnShockCopyChartToClipboardClick);
    on(barbtnShockSaveChartAsImage, &TQelMainForm::barbtnShockSaveChartAsImageClick);
    // Writes either the curves or the spectrum, by the state of swtSpecAnalysis at the click.
    on(actExportShockToCSV, &TQelMainForm::actExportShockToCSVExecute);
    on(barbtnShockSaveChartAsXLSX, &TQelMainForm::barbtnShockSaveChartAsXLSXClick);

    on(barbtnSensorsSaveAsJPG, &TQelMainForm::barbtnSensorsSaveAsJPGClick);
    on(barbtnSensorsCopyChartToClipboard, &TQelMainForm::barbtnSensorsCopyChartToClipboardClick);
    on(barbtnSensorsExportToXLSX, &TQelMainForm::barbtnSensorsExportToXLSXClick);

    on(barbtnTablesExportCSV, &TQelMainForm::barbtnTablesExportCSVClick);
    on(barbtnTablesExportXLSX, &TQelMainForm::barbtnTablesExportXLSXClick);
    on(barbtnTablesExportCSVSensors, &TQelMainForm::barbtnTablesExportCSVSensorsClick);
    on(barbtnTablesExportXLSXSensors, &TQelMainForm::barbtnTablesExportXLSXSensorsClick);
    on(barbtnTablesExportCSVBattery, &TQelMainForm::barbtnTablesExportCSVBatteryClick);
    on(barbtnTablesExportXLSXBattery, &TQelMainForm::barbtnTablesExportXLSXBatteryClick);

    // The "Export Table" buttons open their panel's menu at the mouse.
    auto popup = [this](QAction *a, QMenu *menu) {
        // popup returns at once; the entry chosen later fires its own action, so the export does
        // not run inside this call.
        connect(a, &QAction::triggered, menu, [menu] { menu->popup(QCursor::pos()); });
    };
    // Both shock buttons share one menu, so an entry cannot tell which was pressed;
    // barbtnTablesExportCSVClick picks the table by actFilterActive.
    popup(actExportShockGridToCSV, radmnuTablesExportShock);
    popup(actExportFilteredShockGridToCSV, radmnuTablesExportShock);
    popup(actExportSensorsGridToCSV, radmnuTablesExportSensors);
    popup(actExportBatteryGridToCSV, radmnuTablesExportBattery);

    // A grid's context menu opens where the user clicked; its entry writes the grid's table as CSV.
    auto gridMenu = [this, &on](QTableView *grid, QMenu *menu, QAction *entry,
                                void (TQelMainForm::*handler)()) {
        // A widget sends this signal only under the custom context menu policy. The point is in
        // viewport coordinates, so mapping it through the grid itself would shift the menu by the
        // size of the headers.
        connect(grid, &QWidget::customContextMenuRequested, menu,
                [grid, menu](const QPoint &at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
        // on is captured by reference, which holds because gridMenu is called only while this
        // function runs; the connected lambdas copy their pointers.
        on(entry, handler);
    };
    gridMenu(DBGrid1, pmnuDBGrid1, pmnuDBGrid1ExportCSV, &TQelMainForm::barbtnTablesExportCSVClick);
    gridMenu(dbgFilteredShocks, pmnudbgFilteredShocks, pmnudbgFilteredShocksExportCSV,
             &TQelMainForm::barbtnTablesExportCSVClick);
    gridMenu(DBGrid2, pmnuDBGrid2, pmnuDBGrid2ExportCSV, &TQelMainForm::barbtnTablesExportCSVSensorsClick);
    gridMenu(DBGrid8, pmnuDBGrid8, pmnuDBGrid8ExportCSV, &TQelMainForm::barbtnTablesExportCSVBatteryClick);
}
