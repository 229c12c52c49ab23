/*
 * Builds the in-memory tables, a model over each, and the grids that show them, then places the
 * grids in their dock panels and the ordering choice on the options page. A grid and its model
 * keep the current row in step both ways: selecting a row moves the model's current row, and a
 * move of the model selects and scrolls to the row in the grid. The top-ten table also gets a
 * separate column model, which AttachTopTenView hands to a view. SetupTables has to run first,
 * since it fills the pointers that the rest relies on.
 */
#include "app/grids/GridsUi.h"

#include "app/form/ComponentNames.h"
#include "app/form/DockContent.h"
#include "app/grids/GridColumnsModel.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/clienttable/ClientDataSetModel.h"
#include "platform/dock/TDockPanel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace {
TClientDataSetModel *Source(TClientDataSet *Table, const char *Name, QObject *Owner)
{
    auto *m = new TClientDataSetModel(Table, Owner);
    m->setObjectName(QLatin1String(Name));
    return m;
}

// A read-only grid that selects whole rows and keeps its model's current record as its current row.
QTableView *Grid(QWidget *Parent, const char *Name, TClientDataSetModel *Model)
{
    // The order matters further down: setModel gives the view a new selection model, so the
    // connection to currentRowChanged must come after it. Calling setModel on this grid again
    // would leave that connection on the former selection model.
    auto *g = new QTableView(Parent);
    g->setObjectName(QLatin1String(Name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    g->setFont(QFont(QStringLiteral("Tahoma"), 8));
    g->setModel(Model);
    // Grid to model. The comparison skips rows the model already has as current, so a move that
    // began in the model is not sent back to it.
    QObject::connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, Model,
                     [Model](const QModelIndex &current) {
                         if (current.isValid() && current.row() != Model->CurrentRow())
                             Model->SetCurrentRow(current.row());
                     });
    // Model to grid. A negative row means no current record and leaves the selection alone; a row
    // that is already current ends the exchange between the two connections.
    QObject::connect(Model, &TClientDataSetModel::CurrentRowChanged, g, [g, Model](int row) {
        if (row < 0 || g->currentIndex().row() == row)
            return;
        // Keeps the column the user was in. Without a current cell the column is -1, which qMax
        // turns into 0, as an index with column -1 would be invalid.
        const QModelIndex index = Model->index(row, qMax(0, g->currentIndex().column()));
        g->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        g->scrollTo(index);
    });
    return g;
}
} // namespace

void TMainGridsUi::SetupTables(QMainWindow *Form, TDockContent &ShocksPanel, TDockContent &SensorsPanel,
                               TDockContent &BatteryPanel, QWidget *OptionsPage)
{
    CLDS = new TClientDataSet(Form, QStringLiteral("CLDS"));
    ClientDataSet1 = new TClientDataSet(Form, QStringLiteral("ClientDataSet1"));
    ClientDataSet2 = new TClientDataSet(Form, QStringLiteral("ClientDataSet2"));
    ClientDataSet4 = new TClientDataSet(Form, QStringLiteral("ClientDataSet4"));
    cldsSensorsGridTemp = new TClientDataSet(Form, QStringLiteral("cldsSensorsGridTemp"));
    cldsSensorsGridBattery = new TClientDataSet(Form, QStringLiteral("cldsSensorsGridBattery"));

    // Each model is tied to one table here, and the numbers do not run in parallel: DataSource2
    // shows ClientDataSet1, and DataSource4 shows ClientDataSet4.
    DataSource1 = Source(CLDS, "DataSource1", Form);
    DataSource2 = Source(ClientDataSet1, "DataSource2", Form);
    DataSource3 = Source(ClientDataSet2, "DataSource3", Form);
    DataSource4 = Source(ClientDataSet4, "DataSource4", Form);
    dtsrcSensorsGridTemp = Source(cldsSensorsGridTemp, "dtsrcSensorsGridTemp", Form);
    dtsrcSensorsGridBattery = Source(cldsSensorsGridBattery, "dtsrcSensorsGridBattery", Form);

    TopTenColumns = new TGridColumnsModel(Form);
    TopTenColumns->setObjectName(QStringLiteral("cxGrid1DBTableView1Columns"));
    // Reads the same table as DataSource2, but with its own columns. None exist yet, so the model
    // has no columns until UpdateQelUIGrids sets them.
    TopTenColumns->SetDataSet(ClientDataSet1);

    pnlShockGrids = new QStackedWidget(ShocksPanel.Panel);
    pnlShockGrids->setObjectName(QStringLiteral("pnlShockGrids"));
    dbgFilteredShocks = Grid(pnlShockGrids, "dbgFilteredShocks", DataSource1);
    DBGrid1 = Grid(pnlShockGrids, "DBGrid1", DataSource4);
    pnlShockGrids->addWidget(DBGrid1);
    pnlShockGrids->addWidget(dbgFilteredShocks);
    // Both shock grids share one place, and only the current page of the stack is visible; the
    // grid of all events starts in front.
    pnlShockGrids->setCurrentWidget(DBGrid1);
    ShocksPanel.AddBody(pnlShockGrids);

    DBGrid2 = Grid(SensorsPanel.Panel, "DBGrid2", dtsrcSensorsGridTemp);
    SensorsPanel.AddBody(DBGrid2);
    DBGrid8 = Grid(BatteryPanel.Panel, "DBGrid8", dtsrcSensorsGridBattery);
    BatteryPanel.AddBody(DBGrid8);

    // Below the sensors and battery grids: their previous and next row buttons.
    auto buttons = [](TDockContent &panel, QPushButton *&prev, const char *prevName, const char *prevCaption,
                      QPushButton *&next, const char *nextName, const char *nextCaption) {
        // prev and next are references to the pointer members, so the assignments below fill the
        // struct's own fields.
        auto *row = new QHBoxLayout;
        prev = Named(new QPushButton(QLatin1String(prevCaption), panel.Panel), QLatin1String(prevName));
        next = Named(new QPushButton(QLatin1String(nextCaption), panel.Panel), QLatin1String(nextName));
        row->addWidget(prev);
        row->addWidget(next);
        panel.AddBottom(row);
    };
    buttons(SensorsPanel, btnSensorTablePrev, "btnSensorTablePrev", "Prev. Readings", btnSensorTableNext,
            "btnSensorTableNext", "Next Readings");
    buttons(BatteryPanel, btnBatteryTablePrev, "btnBatteryTablePrev", "Prev. Reading", btnBatteryTableNext,
            "btnBatteryTableNext", "Next Reading");

    auto *box = new QGroupBox(QStringLiteral("Most Important Events"), OptionsPage);
    auto *f = new QFormLayout(box);
    cmbOrderMostImporantBy = new QComboBox(box);
    cmbOrderMostImporantBy->setObjectName(QStringLiteral("cmbOrderMostImporantBy"));
    // The position of each entry is its meaning: UpdateQelUIGrids compares the current index with
    // the SortedFor number of its columns. Index 4, "Acceleration (max)", puts the sort mark on
    // "Acceleration max", whose number is 4. Reordering or inserting entries requires the same
    // change there.
    cmbOrderMostImporantBy->addItems({QStringLiteral("Intensity (max)"), QStringLiteral("Intensity (total)"),
                                      QStringLiteral("TOT (max)"), QStringLiteral("TOT (total)"),
                                      QStringLiteral("Acceleration (max)")});
    cmbOrderMostImporantBy->setCurrentIndex(0);
    f->addRow(QStringLiteral("Order by:"), cmbOrderMostImporantBy);
    auto *layout = qobject_cast<QBoxLayout *>(OptionsPage->layout());
    // The group goes before the layout's last item, the stretch, so that it stays at the end: with
    // 3 items it is inserted at 2. An empty layout gives -1, raised to 0. The cast yields null
    // when the page has no box layout, and the group is then not inserted.
    if (layout)
        layout->insertWidget(qMax(0, layout->count() - 1), box);
}

// Call after SetupTables, which creates TopTenColumns. Later column changes reach the view through
// the model's resets, so attaching once is enough.
void TMainGridsUi::AttachTopTenView(QTableView *View)
{
    View->setModel(TopTenColumns);
}
