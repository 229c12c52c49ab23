// The value table of a chart: one column per series listing its values, beside a column of
// row numbers. Rows 0 and 1 are header rows (series title, value name); data row r shows
// point r - 2.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>
#include <functional>

class TChart;
class TChartSeries;

class TChartGridModel : public QAbstractTableModel
{
    Q_OBJECT
  public:
    explicit TChartGridModel(QObject *parent = nullptr);
    void SetChart(TChart *chart);
    TChart *Chart() const { return mChart; }
    void SetShowXValues(bool on);
    void SetShowLabels(bool on);
    // How a value of a series is written (default: up to ten significant digits).
    using ValueFormatter = std::function<QString(const TChartSeries *, double)>;
    void SetValueFormatter(ValueFormatter f);
    // Rebuilds the table's texts (after the formatter's settings changed).
    void Refresh() { Rebuild(); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QString Cell(int col, int row) const;

  private:
    struct Column
    {
        TChartSeries *series; // nullptr: row numbers
        enum Kind { Number, Label, X, Y } kind;
    };
    void Rebuild();
    QPointer<TChart> mChart;
    QVector<Column> mColumns;
    bool mShowX = false;
    bool mShowLabels = false;
    bool mResetQueued = false;
    ValueFormatter mFormatter;
};

class TChartGrid : public QTableView
{
    Q_OBJECT
  public:
    explicit TChartGrid(const QString &name, QWidget *parent = nullptr);
    void SetChart(TChart *chart);
    TChart *Chart() const { return mModel->Chart(); }
    void SetShowXValues(bool on) { mModel->SetShowXValues(on); }
    void SetShowLabels(bool on) { mModel->SetShowLabels(on); }
    void SetDefaultColWidth(int w);
    int ColCount() const { return mModel->columnCount(); }
    int RowCount() const { return mModel->rowCount(); }
    int ColWidth(int col) const { return columnWidth(col); }
    // Width w for a shown column (0 hides it); a shown column is never narrower than its widest text.
    void SetColWidth(int col, int w);
    // The width column col needs to show all its texts whole.
    int NeededColWidth(int col) const { return col >= 0 && col < mNeeded.size() ? mNeeded[col] : 0; }
    void SetRowHeight(int row, int h) { setRowHeight(row, h); }
    QString Cell(int col, int row) const { return mModel->Cell(col, row); }
    TChartGridModel *Model() const { return mModel; }

  signals:
    void CellClick(int col, int row);

  private:
    TChartGridModel *mModel;
    void MeasureColumns();
    QVector<int> mKeptWidths;
    QVector<int> mNeeded;
};
