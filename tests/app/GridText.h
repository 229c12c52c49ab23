// What a table view draws of its texts: the cells and titles whose text the view cannot show whole in
// its column, measured with the style's own cell and header margins.
#pragma once

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <functional>

namespace gridtext {
// The rows the view shows now (partly shown rows count).
inline std::pair<int, int> ShownRows(const QTableView *view)
{
    const int rows = view->model() ? view->model()->rowCount() : 0;
    if (rows == 0)
        return {0, -1};
    const int first = qMax(0, view->rowAt(0));
    int last = view->rowAt(view->viewport()->height() - 1);
    if (last < 0)
        last = rows - 1;
    return {first, last};
}

// Cells of the shown rows whose text does not fit: "row,column: text". `shown` gives the text a cell
// draws the view's own way, or a null string for a cell the window draws itself (`own` then gives
// its text and the room in front of it).
struct TOwnDrawn
{
    QString Text;
    int Lead = 0; // pixels left of the text that belong to a picture
};
inline QStringList ElidedCells(const QTableView *view,
                               const std::function<std::optional<TOwnDrawn>(const QModelIndex &)> &own = {})
{
    QStringList out;
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int grid = view->showGrid() ? 1 : 0;
    const QFontMetrics fm(view->font());
    const auto [first, last] = ShownRows(view);
    for (int r = first; r <= last; ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            const QModelIndex index = view->model()->index(r, c);
            const int width = view->columnWidth(c) - grid;
            if (own) {
                if (const std::optional<TOwnDrawn> d = own(index)) {
                    // Drawn right-aligned 3 pixels from the cell's right edge.
                    if (fm.horizontalAdvance(d->Text) + 3 + d->Lead > width)
                        out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(d->Text);
                    continue;
                }
            }
            const QString text = index.data().toString();
            if (fm.horizontalAdvance(text) > width - 2 * margin)
                out << QStringLiteral("%1,%2: %3").arg(r).arg(c).arg(text);
        }
    return out;
}

// Titles that the header cannot show whole (bold for the sections in `bold`).
inline QStringList ElidedTitles(const QTableView *view, const QList<int> &bold = {})
{
    QStringList out;
    const QHeaderView *header = view->horizontalHeader();
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        QStyleOptionHeader opt;
        opt.initFrom(header);
        opt.rect = QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
        opt.section = c;
        opt.text = view->model()->headerData(c, Qt::Horizontal).toString();
        opt.textAlignment = header->defaultAlignment();
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
            opt.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? QStyleOptionHeader::SortDown
                                    : QStyleOptionHeader::SortUp;
        const QRect textRect = header->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, header);
        QFont f = header->font();
        f.setBold(bold.contains(c));
        if (QFontMetrics(f).horizontalAdvance(opt.text) > textRect.width())
            out << QStringLiteral("%1: %2").arg(c).arg(opt.text);
    }
    return out;
}
} // namespace gridtext
