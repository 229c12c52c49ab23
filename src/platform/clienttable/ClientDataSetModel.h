#pragma once
// Shows a client table in a QTableView: one column per field (title = field name), the rows of
// the table's current filter and index order, values as their display texts. Rows are read
// only when the view asks for them. The model follows the table's data, filter, index and
// display-format changes and reports its current record as a row.
#include <QAbstractTableModel>
#include <QPointer>

class TClientDataSet;

class TClientDataSetModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit TClientDataSetModel(TClientDataSet *dataSet, QObject *parent = nullptr);

    TClientDataSet *DataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The 0-based row of the table's current record; -1 when there is none.
    int CurrentRow() const;
    // Makes a row the table's current record (a click in the grid).
    void SetCurrentRow(int row);

  signals:
    void CurrentRowChanged(int row);

  private:
    void reload();
    QPointer<TClientDataSet> m_dataSet;
    int m_rows = 0;
    int m_columns = 0;
};
