#pragma once
// A table view's own columns over a client table: each column shows one field under its own caption
// and display format (a number pattern with an optional negative section, or the field's own text),
// in the order the columns were added. The report's top-ten view is built this way.
#include <QAbstractTableModel>
#include <QPointer>

#include "platform/clienttable/ClientDataSet.h"

struct TGridColumn
{
    QString FieldName;
    QString Caption;
    QString DisplayFormat; // number pattern; empty: the field's display text
    bool SortedDescending = false;
};

class QModelIndex;
class QStyleOptionViewItem;
class QTableView;

// The width a column of View needs to draw the cell at Index whole the view's own way: the delegate's
// size for the cell (its text with the style's cell margins) and the grid line.
int CellWidthNeeded(const QTableView *View, const QStyleOptionViewItem &Option, const QModelIndex &Index);
int CellWidthNeeded(const QTableView *View, const QModelIndex &Index);
// The width a column needs to show its title whole, also when the title is drawn bold.
int TitleWidthNeeded(const QTableView *View, int Column);
// Columns of View widened (never narrowed) to show every row's text and the titles whole.
void WidenColumnsToContents(QTableView *View);
// A view that shows all its rows at once, without scroll bars: its box as high as its title row and
// rows, and at least as wide as its columns.
void FitViewToRows(QTableView *View, QWidget *Box);

class TGridColumnsModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit TGridColumnsModel(QObject *parent = nullptr);

    void SetDataSet(TClientDataSet *DataSet);
    TClientDataSet *DataSet() const { return FDataSet; }
    void ClearColumns();
    void AddColumn(const TGridColumn &Column);
    // All the columns at once: the views see one reset instead of one per column.
    void SetColumns(const QList<TGridColumn> &Columns);
    const QList<TGridColumn> &Columns() const { return FColumns; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    void Reload();
    QPointer<TClientDataSet> FDataSet;
    QList<TGridColumn> FColumns;
    QList<int> FFieldIndexes; // per column; -1 when the table has no such field
    int FRows = 0;
};
