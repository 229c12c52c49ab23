#include "app/output/ExportsUi.h"

#include "platform/dock/TDockPanel.h"

#include <QAction>
#include <QBoxLayout>
#include <QMainWindow>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace {
QAction *Entry(QMenu *menu, const char *name, const char *caption)
{
    QAction *a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QLatin1String(name));
    return a;
}

QMenu *Menu(QWidget *parent, const char *name, const QString &title = QString())
{
    auto *m = new QMenu(title, parent);
    m->setObjectName(QLatin1String(name));
    return m;
}

QAction *Action(QObject *parent, const char *name, const char *caption)
{
    auto *a = new QAction(QString::fromLatin1(caption), parent);
    a->setObjectName(QLatin1String(name));
    return a;
}

// Puts a row of buttons above the panel's content.
QWidget *ToolRow(TDockPanel *panel, const char *rowName, QWidget *content)
{
    auto *box = new QWidget(panel);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *row = new QWidget(box);
    row->setObjectName(QLatin1String(rowName));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(2, 2, 2, 0);
    h->addStretch(1);
    v->addWidget(row);
    v->addWidget(content, 1);
    panel->setWidget(box);
    return row;
}

QToolButton *ExportButton(QWidget *row, const char *name, QAction *action)
{
    auto *b = new QToolButton(row);
    b->setObjectName(QLatin1String(name));
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    static_cast<QBoxLayout *>(row->layout())->insertWidget(row->layout()->count() - 1, b);
    return b;
}
} // namespace

void TMainExportsUi::SetupExports(QMainWindow *form, const Places &places)
{
    QMenu *events = places.eventsChartMenu;
    barbtnEventsCopyChartToClipboard = Entry(events, "barbtnEventsCopyChartToClipboard", "Copy to Clipboard");
    barbtnEventsSaveChartasJPG = Entry(events, "barbtnEventsSaveChartasJPG", "Save as Image");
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
    barbtnShockCopyChartToClipboard =
        Entry(radmnuSelectedShockCopyChart, "barbtnShockCopyChartToClipboard", "Copy to Clipboard");
    barbtnShockSaveChartAsImage =
        Entry(radmnuSelectedShockCopyChart, "barbtnShockSaveChartAsImage", "Save Chart as Image");
    actExportShockToCSV = Action(form, "actExportShockToCSV", "Export to CSV");
    barbtnShockSaveChartAsCSV = actExportShockToCSV;
    radmnuSelectedShockCopyChart->addAction(actExportShockToCSV);
    barbtnShockSaveChartAsXLSX =
        Entry(radmnuSelectedShockCopyChart, "barbtnShockSaveChartAsXLSX", "Export to XLSX");

    radmnuSensorsCopyChart = Menu(form, "radmnuSensorsCopyChart");
    barbtnSensorsSaveAsJPG = Entry(radmnuSensorsCopyChart, "barbtnSensorsSaveAsJPG", "Save as Image");
    barbtnSensorsCopyChartToClipboard =
        Entry(radmnuSensorsCopyChart, "barbtnSensorsCopyChartToClipboard", "Copy to Clipboard");
    barbtnSensorsExportToXLSX = Entry(radmnuSensorsCopyChart, "barbtnSensorsExportToXLSX", "Export To XLSX");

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

    QWidget *shockRow = ToolRow(places.shocksPanel, "pnlShocksExportTools", places.shockGrids);
    cxButton1 = ExportButton(shockRow, "cxButton1", actExportShockGridToCSV);
    cxButton2 = ExportButton(shockRow, "cxButton2", actExportFilteredShockGridToCSV);
    // One button per shock grid: the one of the grid in front is shown.
    QStackedWidget *grids = places.shockGrids;
    auto sync = [this, grids] {
        const bool filtered = grids->currentWidget() &&
                              grids->currentWidget()->objectName() == QLatin1String("dbgFilteredShocks");
        cxButton1->setVisible(!filtered);
        cxButton2->setVisible(filtered);
    };
    QObject::connect(grids, &QStackedWidget::currentChanged, form, sync);
    sync();
    QWidget *sensorsRow =
        ToolRow(places.sensorsPanel, "pnlSensorsExportTools", places.sensorsPanel->widget());
    cxButton7 = ExportButton(sensorsRow, "cxButton7", actExportSensorsGridToCSV);
    QWidget *batteryRow =
        ToolRow(places.batteryPanel, "pnlBatteryExportTools", places.batteryPanel->widget());
    cxButton8 = ExportButton(batteryRow, "cxButton8", actExportBatteryGridToCSV);
}
