// The grids of the in-memory tables after a load: the top-ten view's columns and the widths of the grid
// columns.
#include "app/grids/GridColumnsModel.h"
#include "app/form/uMain.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace {
const int kTopTenMinWidth = 645;

// A currency pattern: the positive section, then the negative one in parentheses.
QString CurrencyFormat(const QString &Pattern, const QString &Unit)
{
    return Pattern + Unit + QStringLiteral(";(") + Pattern + Unit + QStringLiteral(")");
}
} // namespace

void TQelMainForm::UpdateQelUIGrids()
{
    // 3. The columns of the top-ten view; only the "Order by" column carries a sort mark (descending).
    const int order = cmbOrderMostImporantBy->currentIndex();
    const QString iot = cmbSettingsIntDec->currentText();
    const QString acc = cmbSettingsAccDec->currentText();
    const QString tot = cmbSettingsDBCDec->currentText();
    struct TColumnSpec
    {
        TGridColumn Column;
        int Width; // -1: the view's default width
        int SortedFor;
    };
    const TColumnSpec specs[] = {
        {{QStringLiteral("ID"), QStringLiteral("ID"), QString()}, 25, -1},
        {{QStringLiteral("Timestamp"), QStringLiteral("Timestamp"), QString()}, 120, -1},
        {{QStringLiteral("IoT max"), QStringLiteral("IoT max"), CurrencyFormat(iot, QString())}, 120, 0},
        {{QStringLiteral("Acceleration max"), QStringLiteral("Acceleration max"),
          CurrencyFormat(acc, QStringLiteral(" g"))},
         120,
         4},
        {{QStringLiteral("IoT total"), QStringLiteral("IoT total"), CurrencyFormat(iot, QString())}, 120, 1},
        {{QStringLiteral("ToT max"), QStringLiteral("ToT max"), CurrencyFormat(tot, QStringLiteral(" msec"))},
         -1,
         2},
        {{QStringLiteral("ToT total"), QStringLiteral("ToT total"),
          CurrencyFormat(tot, QStringLiteral(" msec"))},
         -1,
         3}};
    QHeaderView *header = cxGrid1DBTableView1->horizontalHeader();
    TopTenColumns->ClearColumns();
    header->setSortIndicatorShown(false);
    // The columns go in together: each reset of the view widens every column it has to its contents,
    // and the widths are set below anyway.
    QList<TGridColumn> columns;
    for (const TColumnSpec &s : specs) {
        columns << s.Column;
        columns.back().SortedDescending = s.SortedFor == order;
    }
    TopTenColumns->SetColumns(columns);
    int c = 0;
    for (const TColumnSpec &s : specs) {
        header->resizeSection(c, s.Width >= 0 ? s.Width : header->defaultSectionSize());
        if (columns[c].SortedDescending) {
            header->setSortIndicator(c, Qt::DescendingOrder);
            header->setSortIndicatorShown(true);
        }
        ++c;
    }

    // 4. Grid columns as wide as their titles drawn whole (with the header's real margins, and room for
    // the bold title of the sort column); the first (the ID) at least 30 pixels. The cells widen their
    // columns further as they are drawn.
    const QList<QTableView *> grids = {DBGrid1, DBGrid2, DBGrid8, dbgFilteredShocks};
    for (QTableView *grid : grids) {
        QAbstractItemModel *model = grid->model();
        for (int col = 1; col < model->columnCount(); ++col)
            grid->setColumnWidth(col, TitleWidthNeeded(grid, col));
    }
    for (QTableView *grid : grids) {
        if (grid->model()->columnCount() > 0)
            grid->setColumnWidth(0, qMax(30, TitleWidthNeeded(grid, 0)));
        grid->viewport()->update();
    }

    // 5. The top-ten grid: columns wide enough for their texts, widened evenly to fill the report's
    // width, and the table as high as its rows (all ten are shown, on screen and on paper).
    WidenColumnsToContents(cxGrid1DBTableView1);
    const int count = TopTenColumns->columnCount();
    int sum = 0;
    for (int col = 0; col < count; ++col)
        sum += header->sectionSize(col);
    if (count > 0 && sum < kTopTenMinWidth) {
        const int extra = (kTopTenMinWidth - sum) / count;
        for (int col = 0; col < count; ++col)
            header->resizeSection(col, header->sectionSize(col) + extra);
    }
    FitViewToRows(cxGrid1DBTableView1, cxGrid1);
}
