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

class TGridColumnsModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit TGridColumnsModel(QObject *parent = nullptr);

    void SetDataSet(TClientDataSet *DataSet);
    TClientDataSet *DataSet() const { return FDataSet; }
    void ClearColumns();
    void AddColumn(const TGridColumn &Column);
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
