/*
 * Turns the series of a chart into a read-only table and keeps column widths steady while that
 * table is rebuilt. The model flattens the series into a list of columns, and every cell text is
 * computed on demand from that list and the live series, so no values are stored. Each change of
 * chart, option or points ends in a full model reset. The view hooks both ends of that reset: it
 * saves the widths before the columns change, then measures the new texts and applies the saved
 * widths again.
 */
#include "platform/chart/TChartGrid.h"

#include "platform/chart/TChart.h"

#include <QHeaderView>
#include <QStyle>
#include <QTimer>

TChartGridModel::TChartGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TChartGridModel::SetChart(TChart *chart)
{
    // The old series are reached through the old chart, so this must run before mChart is
    // replaced. Without it, binding the same chart twice would leave two connections per series.
    if (mChart)
        for (TChartSeries *s : mChart->SeriesList())
            disconnect(s, nullptr, this, nullptr);
    mChart = chart;
    if (mChart) {
        // Point changes come in bursts (a series filled point by point): rebuild once after.
        for (TChartSeries *s : mChart->SeriesList())
            connect(s, &TChartSeries::DataChanged, this, [this] {
                if (mResetQueued)
                    return;
                // The first signal of a burst queues one rebuild for the next pass of the event
                // loop; later ones return early until Rebuild clears the flag.
                mResetQueued = true;
                QTimer::singleShot(0, this, [this] { Rebuild(); });
            });
    }
    Rebuild();
}

void TChartGridModel::SetShowXValues(bool on)
{
    mShowX = on;
    Rebuild();
}

void TChartGridModel::SetValueFormatter(ValueFormatter f)
{
    mFormatter = std::move(f);
    Rebuild();
}

void TChartGridModel::SetShowLabels(bool on)
{
    mShowLabels = on;
    Rebuild();
}

void TChartGridModel::Rebuild()
{
    mResetQueued = false;
    beginResetModel();
    mColumns.clear();
    // The number column is always column 0, even with no chart. Two series with labels on and X
    // off give 1 + 2 * 2 = 5 columns: number, Label, Y, Label, Y.
    mColumns.append({nullptr, Column::Number});
    if (mChart) {
        for (TChartSeries *s : mChart->SeriesList()) {
            if (mShowLabels)
                mColumns.append({s, Column::Label});
            if (mShowX)
                mColumns.append({s, Column::X});
            mColumns.append({s, Column::Y});
        }
    }
    endResetModel();
}

int TChartGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // The longest series sets the height: series of 3 and 5 points give 2 + 5 = 7 rows, and the
    // shorter one is blank in the last two.
    int n = 0;
    for (const Column &c : mColumns)
        if (c.series)
            n = std::max(n, c.series->Count());
    return 2 + n;
}

int TChartGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(mColumns.size());
}

QString TChartGridModel::Cell(int col, int row) const
{
    if (col < 0 || col >= mColumns.size() || row < 0)
        return QString();
    const Column &c = mColumns[col];
    if (row == 0)
        return c.series ? c.series->Title() : QString();
    if (row == 1) {
        switch (c.kind) {
        case Column::Number:
            return QStringLiteral("#");
        case Column::Label:
            return QStringLiteral("Label");
        case Column::X:
            return QStringLiteral("X");
        case Column::Y:
            return QStringLiteral("Y");
        }
    }
    const int i = row - 2;
    // Point numbers start at 0, so table row 2 shows 0.
    if (!c.series)
        return QString::number(i);
    if (i >= c.series->Count())
        return QString();
    switch (c.kind) {
    case Column::Label:
        return c.series->XLabel(i);
    case Column::X:
        return mFormatter ? mFormatter(c.series, c.series->XValue(i)) : QString::number(c.series->XValue(i), 'g', 10);
    case Column::Y:
        return mFormatter ? mFormatter(c.series, c.series->YValue(i)) : QString::number(c.series->YValue(i), 'g', 10);
    case Column::Number:
        break;
    }
    return QString();
}

QVariant TChartGridModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::DisplayRole)
        return Cell(index.column(), index.row());
    if (role == Qt::TextAlignmentRole && index.row() >= 2)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

TChartGrid::TChartGrid(const QString &name, QWidget *parent)
    : QTableView(parent), mModel(new TChartGridModel(this))
{
    setObjectName(name);
    // Set before the connections below: slots run in connection order, so the view has finished
    // its own reset before the saved widths are applied.
    setModel(mModel);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    connect(this, &QTableView::clicked, this,
            [this](const QModelIndex &i) { emit CellClick(i.column(), i.row()); });
    // Column widths set by the owner (0: hidden) stay with the column positions when the table is
    // rebuilt, by a rebinding or by new points; the view alone would fall back to the default width.
    connect(mModel, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        mKeptWidths.clear();
        for (int c = 0; c < mModel->columnCount(); ++c)
            mKeptWidths.append(isColumnHidden(c) ? 0 : columnWidth(c));
    });
    connect(mModel, &QAbstractItemModel::modelReset, this, [this] {
        // Measured first, because SetColWidth reads the new needed widths. A column kept at 80
        // whose texts now need 95 becomes 95, and that is the width saved at the next reset.
        MeasureColumns();
        for (int c = 0; c < mKeptWidths.size() && c < mModel->columnCount(); ++c)
            SetColWidth(c, mKeptWidths[c]);
    });
}

void TChartGrid::SetChart(TChart *chart)
{
    mModel->SetChart(chart);
}

void TChartGrid::SetDefaultColWidth(int w)
{
    horizontalHeader()->setDefaultSectionSize(w);
}

void TChartGrid::SetColWidth(int col, int w)
{
    if (w <= 0)
        setColumnHidden(col, true);
    else {
        setColumnHidden(col, false);
        setColumnWidth(col, std::max(w, NeededColWidth(col)));
    }
}

void TChartGrid::MeasureColumns()
{
    // A cell draws its text inside the style's margins on both sides, left of the grid line.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                        (showGrid() ? 1 : 0);
    const QFontMetrics metrics(font());
    mNeeded.clear();
    const int rows = mModel->rowCount();
    for (int c = 0; c < mModel->columnCount(); ++c) {
        // Only the longest texts can be the widest: measure those.
        QVector<QString> texts;
        texts.reserve(rows);
        // Each text is fetched once and kept, so the formatter is not run again for the measuring
        // pass.
        qsizetype longest = 0;
        for (int r = 0; r < rows; ++r) {
            texts.append(mModel->Cell(c, r));
            longest = std::max(longest, texts.last().size());
        }
        // With a longest text of 8 characters, those of 7 and 8 are measured.
        int widest = 0;
        for (const QString &t : texts)
            if (t.size() + 1 >= longest)
                widest = std::max(widest, metrics.horizontalAdvance(t));
        mNeeded.append(widest + margins);
    }
}
