#include "app/grids/GridColumnsModel.h"

#include "platform/clienttable/ClientDataSet.h"
#include "platform/format/FormatNumber.h"

TGridColumnsModel::TGridColumnsModel(QObject *parent) : QAbstractTableModel(parent) {}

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

void TGridColumnsModel::Reload()
{
    beginResetModel();
    FFieldIndexes.clear();
    FRows = 0;
    const bool open = FDataSet && FDataSet->Active();
    for (const TGridColumn &c : FColumns) {
        const TField *f = open ? FDataSet->FindField(c.FieldName) : nullptr;
        FFieldIndexes << (f ? f->Index() : -1);
    }
    if (open)
        FRows = FDataSet->RecordCount();
    endResetModel();
}

int TGridColumnsModel::rowCount(const QModelIndex &parent) const
{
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
