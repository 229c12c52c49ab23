/*
 * Adapts a client table to Qt's model interface, caching the table's row and column counts and
 * fetching cell values on demand. A DataSetChanged signal runs reload(), which resets the model
 * and retakes the counts; the query methods then check indexes against those counts. Rows are
 * 0-based here while record numbers are 1-based, so CurrentRow() and SetCurrentRow() shift by one.
 * After the table is destroyed the model lives on and reports itself empty.
 */
#include "platform/clienttable/ClientDataSetModel.h"

#include "platform/clienttable/ClientDataSet.h"

TClientDataSetModel::TClientDataSetModel(TClientDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    connect(dataSet, &TClientDataSet::DataSetChanged, this, &TClientDataSetModel::reload);
    // CurrentRow() is asked at emit time, so listeners receive -1 when the table is closed or has
    // no rows.
    connect(dataSet, &TClientDataSet::CurrentChanged, this, [this] { emit CurrentRowChanged(CurrentRow()); });
    connect(dataSet, &QObject::destroyed, this, [this] {
        // The table is half gone already: forget it without asking it anything.
        beginResetModel();
        m_dataSet = nullptr;
        m_rows = m_columns = 0;
        endResetModel();
    });
    reload();
}

// Counts are taken once per change, so the view's many rowCount() calls cost nothing and a
// table closed under the view is never asked for rows.
void TClientDataSetModel::reload()
{
    // The counts change inside the reset bracket, so that views drop their old indexes and ask for
    // the sizes again.
    beginResetModel();
    const bool open = m_dataSet && m_dataSet->Active();
    m_rows = open ? m_dataSet->RecordCount() : 0;
    m_columns = open ? m_dataSet->FieldCount() : 0;
    endResetModel();
}

int TClientDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TClientDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant TClientDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataSet || !m_dataSet->Active() || index.row() >= m_rows ||
        index.column() >= m_columns)
        return QVariant();
    const TField &field = m_dataSet->Fields(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return field.TextOf(m_dataSet->ValueAt(index.row(), index.column()));
    case Qt::EditRole:
        return m_dataSet->ValueAt(index.row(), index.column());
    case Qt::TextAlignmentRole:
        if (field.DataType() == TFieldType::ftInteger || field.DataType() == TFieldType::ftSingle)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TClientDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !m_dataSet || !m_dataSet->Active())
        return QVariant();
    if (orientation == Qt::Horizontal)
        return section < m_columns ? QVariant(m_dataSet->Fields(section).FieldName()) : QVariant();
    // Row titles count from 1: row 0 is titled 1, the same as its record number.
    return QVariant(section + 1);
}

int TClientDataSetModel::CurrentRow() const
{
    if (!m_dataSet || !m_dataSet->Active() || m_rows == 0)
        return -1;
    return m_dataSet->RecNo() - 1;
}

void TClientDataSetModel::SetCurrentRow(int row)
{
    // A row outside the cached range, such as the -1 of an invalid index, is ignored and the
    // current record stays.
    if (m_dataSet && m_dataSet->Active() && row >= 0 && row < m_rows)
        m_dataSet->SetRecNo(row + 1);
}
