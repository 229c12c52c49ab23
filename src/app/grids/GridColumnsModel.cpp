/*
 * Shows chosen fields of a client table as table columns and measures how wide or high a view must
 * be for its contents. Each change of the columns, and each DataSetChanged signal of the table,
 * leads to Reload, which resolves field names to indexes and caches the row count; data then works
 * from these cached values. The free functions below work on a QTableView: the cell and title
 * measurements feed WidenColumnsToContents, and FitViewToRows adds up the sizes that result, so it
 * belongs after the widening.
 */
#include "app/grids/GridColumnsModel.h"

#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatNumber.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QTableView>

TGridColumnsModel::TGridColumnsModel(QObject *parent) : QAbstractTableModel(parent) {}

// The old table is disconnected first, so its later changes no longer reset this model. With null
// the columns stay, but Reload leaves zero rows.
void TGridColumnsModel::SetDataSet(TClientDataSet *DataSet)
{
    if (FDataSet)
        disconnect(FDataSet, nullptr, this, nullptr);
    FDataSet = DataSet;
    if (FDataSet)
        connect(FDataSet, &TClientDataSet::DataSetChanged, this, &TGridColumnsModel::Reload);
    Reload();
}

void TGridColumnsModel::ClearColumns()
{
    FColumns.clear();
    Reload();
}

void TGridColumnsModel::AddColumn(const TGridColumn &Column)
{
    FColumns << Column;
    Reload();
}

void TGridColumnsModel::SetColumns(const QList<TGridColumn> &Columns)
{
    FColumns = Columns;
    Reload();
}

// Runs inside one model reset because rows, columns and field indexes can all change together;
// views drop their old indexes and selection.
void TGridColumnsModel::Reload()
{
    beginResetModel();
    FFieldIndexes.clear();
    FRows = 0;
    const bool open = FDataSet && FDataSet->Active();
    for (const TGridColumn &c : FColumns) {
        const TField *f = open ? FDataSet->FindField(c.FieldName) : nullptr;
        // Each column gets an entry, -1 when the table is closed or lacks the field, so
        // FFieldIndexes stays parallel to FColumns and data can use the same column number for
        // both.
        FFieldIndexes << (f ? f->Index() : -1);
    }
    if (open)
        FRows = FDataSet->RecordCount();
    endResetModel();
}

int TGridColumnsModel::rowCount(const QModelIndex &parent) const
{
    // The model is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : FRows;
}

int TGridColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TGridColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !FDataSet || index.row() >= FRows || index.column() >= FColumns.size())
        return QVariant();
    const int field = FFieldIndexes[index.column()];
    if (field < 0)
        return QVariant();
    const TField &f = FDataSet->Fields(field);
    const bool number = f.DataType() == TFieldType::ftSingle || f.DataType() == TFieldType::ftInteger;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    if (role != Qt::DisplayRole)
        return QVariant();
    const QVariant value = FDataSet->ValueAt(index.row(), field);
    if (!value.isValid())
        return QString();
    const QString &format = FColumns[index.column()].DisplayFormat;
    // Only single and integer fields use the pattern; other types show the field's own text even
    // when a pattern is set.
    if (number && !format.isEmpty())
        return FormatFloat(format, value.toDouble());
    return f.TextOf(value);
}

QVariant TGridColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return FColumns[section].Caption;
    return QVariant();
}

int CellWidthNeeded(const QTableView *View, const QStyleOptionViewItem &Option, const QModelIndex &Index)
{
    QAbstractItemDelegate *delegate = View->itemDelegateForIndex(Index);
    const int grid = View->showGrid() ? 1 : 0;
    // Without a cell rectangle: the style would measure the text only as far as the cell reaches now.
    QStyleOptionViewItem option = Option;
    option.rect = QRect();
    return delegate ? delegate->sizeHint(option, Index).width() + grid : 0;
}

// For callers outside a paint, which have no option at hand: one is built from the view's font,
// icon size and state, then measured by the overload above.
int CellWidthNeeded(const QTableView *View, const QModelIndex &Index)
{
    QStyleOptionViewItem option;
    option.initFrom(View);
    option.font = View->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.widget = View;
    option.decorationSize = View->iconSize();
    option.showDecorationSelected = true;
    return CellWidthNeeded(View, option, Index);
}

int TitleWidthNeeded(const QTableView *View, int Column)
{
    const QHeaderView *header = View->horizontalHeader();
    const QString title = View->model()->headerData(Column, Qt::Horizontal).toString();
    QFont bold = header->font();
    // sectionSizeHint measures the title in the header's own font, so only the difference is
    // added: a title 50 pixels wide normally and 56 in bold adds 6.
    bold.setBold(true);
    // The header's own size for the title, with the extra room its bold form takes.
    const int extra = qMax(0, QFontMetrics(bold).horizontalAdvance(title) -
                                  QFontMetrics(header->font()).horizontalAdvance(title));
    return header->sectionSizeHint(Column) + extra;
}

void WidenColumnsToContents(QTableView *View)
{
    QAbstractItemModel *model = View->model();
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (View->isColumnHidden(c))
            continue;
        // The title sets the lower bound, then each row may raise it. With a title of 80 and a
        // widest cell of 95, a column of 90 grows to 95, while one of 120 stays.
        int need = TitleWidthNeeded(View, c);
        for (int r = 0; r < model->rowCount(); ++r)
            need = qMax(need, CellWidthNeeded(View, model->index(r, c)));
        if (need > View->columnWidth(c))
            View->setColumnWidth(c, need);
    }
}

void FitViewToRows(QTableView *View, QWidget *Box)
{
    View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame counts on both sides. With a frame of 1, a title row of 24 and ten rows of 20, the
    // box becomes 2 + 24 + 200 = 226 high.
    const int frame = 2 * View->frameWidth();
    int height = frame + (View->horizontalHeader()->isHidden() ? 0 : View->horizontalHeader()->sizeHint().height());
    const int rows = View->model() ? View->model()->rowCount() : 0;
    for (int r = 0; r < rows; ++r)
        height += View->rowHeight(r);
    int width = frame;
    for (int c = 0; c < View->horizontalHeader()->count(); ++c)
        width += View->isColumnHidden(c) ? 0 : View->columnWidth(c);
    View->setMinimumWidth(width);
    Box->setFixedHeight(height);
}
