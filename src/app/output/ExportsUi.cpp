/*
 * Builds the menus, actions and buttons from which the user starts an export, and stores pointers
 * to them in TMainExportsUi. SetupExports does all of it in one pass: it fills the events menu it
 * is handed, creates the other menus under the form, puts buttons on the table panels and gives
 * four grids a context menu. It runs no export and connects no entry to one; the stored pointers
 * and object names are the means to reach the entries. Its one connection keeps the button on the
 * shocks panel in step with the grid in front.
 */
#include "app/output/ExportsUi.h"

#include "app/form/DockContent.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

namespace {
// The menu creates the action and owns it, so the entry is deleted with the menu. Entries appear
// in the order of these calls.
QAction *Entry(QMenu *menu, const char *name, const char *caption)
{
    QAction *a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QLatin1String(name));
    return a;
}

// The title shows only where the menu hangs in another menu as a sub-menu; the popup menus leave
// it empty.
QMenu *Menu(QWidget *parent, const char *name, const QString &title = QString())
{
    auto *m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

// Creates an action that belongs to the parent rather than to a menu, so that a menu or a button
// can show it without owning it.
QAction *Action(QObject *parent, const char *name, const char *caption)
{
    auto *a = new QAction(QString::fromLatin1(caption), parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

QToolButton *ExportButton(QWidget *parent, const char *name, QAction *action)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    // The default action gives the button its caption and enabled state and is triggered by a
    // click, so the button needs no text or handler of its own.
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

// The pointers in places that are dereferenced here must be set, and the grids must already have
// their object names, which are read below. Call it once: a second call would append the events
// entries again.
void TMainExportsUi::SetupExports(QMainWindow *form, const Places &places)
{
    QMenu *events = places.eventsChartMenu;
    barbtnEventsCopyChartToClipboard = Entry(events, "barbtnEventsCopyChartToClipboard", "Copy to Clipboard");
    barbtnEventsSaveChartasJPG = Entry(events, "barbtnEventsSaveChartasJPG", "Save as Image");
    // addMenu does not take ownership of a sub-menu, so the form is its parent and deletes it.
    barbtnEventsCSVSubItem = Menu(form, "barbtnEventsCSVSubItem", QStringLiteral("Export CSV"));
    events->addMenu(barbtnEventsCSVSubItem);
    barbtnEventsCSVCalibrationVisible =
        Entry(barbtnEventsCSVSubItem, "barbtnEventsCSVCalibrationVisible", "Peaks Visible CSV Export");
    barbtnEventsCSVCalibration =
        Entry(barbtnEventsCSVSubItem, "barbtnEventsCSVCalibration", "Peaks CSV Export");
    barbtnEventsCSVAllShocks = Entry(barbtnEventsCSVSubItem, "barbtnEventsCSVAllShocks", "Export all to CSV");
    barbtnEventsCSVVisibleShocks =
        Entry(barbtnEventsCSVSubItem, "barbtnEventsCSVVisibleShocks", "Export visible to CSV");
    barbtnEventsExcelSubItem = Menu(form, "barbtnEventsExcelSubItem", QStringLiteral("Export XLSX"));
    events->addMenu(barbtnEventsExcelSubItem);
    barbtnEventsXLSXVisibileShocks =
        Entry(barbtnEventsExcelSubItem, "barbtnEventsXLSXVisibileShocks", "Export visible to XLSX");
    barbtnEventsXLSXAllShocks =
        Entry(barbtnEventsExcelSubItem, "barbtnEventsXLSXAllShocks", "Export all to XLSX");

    radmnuSelectedShockCopyChart = Menu(form, "radmnuSelectedShockCopyChart");
    barbtnShockPrintChartImage = Entry(radmnuSelectedShockCopyChart, "barbtnShockPrintChartImage", "Print Chart");
    barbtnShockCopyChartToClipboard =
        Entry(radmnuSelectedShockCopyChart, "barbtnShockCopyChartToClipboard", "Copy to Clipboard");
    barbtnShockSaveChartAsImage =
        Entry(radmnuSelectedShockCopyChart, "barbtnShockSaveChartAsImage", "Save Chart as Image");
    actExportShockToCSV = Action(form, "actExportShockToCSV", "Export to CSV");
    // Both members point to one action. Disabling either disables both, and connecting a handler
    // through each would run it twice per click.
    barbtnShockSaveChartAsCSV = actExportShockToCSV;
    radmnuSelectedShockCopyChart->addAction(actExportShockToCSV);
    barbtnShockSaveChartAsXLSX =
        Entry(radmnuSelectedShockCopyChart, "barbtnShockSaveChartAsXLSX", "Export to XLSX");

    radmnuSensorsCopyChart = Menu(form, "radmnuSensorsCopyChart");
    // The ribbon's own print action is shared, not copied, so its state and handlers also apply
    // here. Added first, it heads the menu.
    radmnuSensorsCopyChart->addAction(places.sensorsChartPrint);
    barbtnSensorsSaveAsJPG = Entry(radmnuSensorsCopyChart, "barbtnSensorsSaveAsJPG", "Save as Image");
    barbtnSensorsCopyChartToClipboard =
        Entry(radmnuSensorsCopyChart, "barbtnSensorsCopyChartToClipboard", "Copy to Clipboard");
    barbtnSensorsExportToXLSX = Entry(radmnuSensorsCopyChart, "barbtnSensorsExportToXLSX", "Export To XLSX");

    // The captions repeat in the three table menus; only the members and object names tell the
    // entries apart.
    radmnuTablesExportShock = Menu(form, "radmnuTablesExportShock");
    barbtnTablesExportCSV = Entry(radmnuTablesExportShock, "barbtnTablesExportCSV", "Export to CSV");
    barbtnTablesExportXLSX = Entry(radmnuTablesExportShock, "barbtnTablesExportXLSX", "Export to XLSX");
    radmnuTablesExportSensors = Menu(form, "radmnuTablesExportSensors");
    barbtnTablesExportCSVSensors =
        Entry(radmnuTablesExportSensors, "barbtnTablesExportCSVSensors", "Export to CSV");
    barbtnTablesExportXLSXSensors =
        Entry(radmnuTablesExportSensors, "barbtnTablesExportXLSXSensors", "Export to XLSX");
    radmnuTablesExportBattery = Menu(form, "radmnuTablesExportBattery");
    barbtnTablesExportCSVBattery =
        Entry(radmnuTablesExportBattery, "barbtnTablesExportCSVBattery", "Export to CSV");
    barbtnTablesExportXLSXBattery =
        Entry(radmnuTablesExportBattery, "barbtnTablesExportXLSXBattery", "Export to XLSX");

    actExportShockGridToCSV = Action(form, "actExportShockGridToCSV", "Export Table");
    actExportFilteredShockGridToCSV = Action(form, "actExportFilteredShockGridToCSV", "Export Table");
    actExportSensorsGridToCSV = Action(form, "actExportSensorsGridToCSV", "Export Table");
    actExportBatteryGridToCSV = Action(form, "actExportBatteryGridToCSV", "Export Table");

    // "Export Table" at the right end of each table panel's tool row; of the two shock grids' buttons
    // the one of the grid in front shows.
    cxButton1 = ExportButton(places.shocksPanel->Tools, "cxButton1", actExportShockGridToCSV);
    cxButton2 = ExportButton(places.shocksPanel->Tools, "cxButton2", actExportFilteredShockGridToCSV);
    places.shocksPanel->AddEndTool(cxButton1);
    places.shocksPanel->AddEndTool(cxButton2);
    // The pointer is copied because the lambda outlives this call, while the places reference need
    // not.
    QStackedWidget *grids = places.shockGrids;
    // Shows exactly one of the two buttons: cxButton2 when the front grid is named
    // dbgFilteredShocks, otherwise cxButton1, also when the stack has no current widget.
    auto sync = [this, grids] {
        const bool filtered = grids->currentWidget() &&
                              grids->currentWidget()->objectName() == QLatin1String("dbgFilteredShocks");
        cxButton1->setVisible(!filtered);
        cxButton2->setVisible(filtered);
    };
    // The connection ends with the form or the stack, not with this struct, which must therefore
    // stay alive at its address until then.
    QObject::connect(grids, &QStackedWidget::currentChanged, form, sync);
    // The signal comes only on a change, so the first state has to be set by hand.
    sync();
    cxButton7 = ExportButton(places.sensorsPanel->Tools, "cxButton7", actExportSensorsGridToCSV);
    places.sensorsPanel->AddEndTool(cxButton7);
    cxButton8 = ExportButton(places.batteryPanel->Tools, "cxButton8", actExportBatteryGridToCSV);
    places.batteryPanel->AddEndTool(cxButton8);

    // Each grid's context menu: its table's CSV export.
    auto gridMenu = [form](QTableView *grid, QMenu *&menu, QAction *&entry) {
        // The names derive from the grid: DBGrid2 gives pmnuDBGrid2 for the menu and
        // pmnuDBGrid2ExportCSV for its entry.
        const QString name = QStringLiteral("pmnu") + grid->objectName();
        menu = new QMenu(form);
        menu->setObjectName(name);
        entry = menu->addAction(QStringLiteral("Export to CSV"));
        entry->setObjectName(name + QStringLiteral("ExportCSV"));
        // With this policy the grid only emits customContextMenuRequested; the menu opens when a
        // handler of that signal pops it up.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
    };
    // The members are passed by reference, so the lambda stores the new menu and entry straight in
    // them.
    gridMenu(places.shocksGrid, pmnuDBGrid1, pmnuDBGrid1ExportCSV);
    gridMenu(places.filteredShocksGrid, pmnudbgFilteredShocks, pmnudbgFilteredShocksExportCSV);
    gridMenu(places.sensorsGrid, pmnuDBGrid2, pmnuDBGrid2ExportCSV);
    gridMenu(places.batteryGrid, pmnuDBGrid8, pmnuDBGrid8ExportCSV);
}
