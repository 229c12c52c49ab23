/*
 * Draws a grid's titles with at most one of them in bold, and passes each cell to a handler once
 * its standard drawing is done.
 */
#include "app/grids/GridCells.h"

#include <QPainter>

TGridTitleHeader::TGridTitleHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

bool TGridTitleHeader::SetSectionBold(int Section, bool Bold)
{
    if (Section < 0 || Section >= count())
        return false;
    // Setting 5 while 2 is bold replaces 2; clearing 2 afterwards changes nothing, because FBold
    // is then 5.
    if (Bold)
        FBold = Section;
    else if (FBold == Section)
        FBold = -1;
    viewport()->update();
    return true;
}

void TGridTitleHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    if (logicalIndex == FBold) {
        QFont f = painter->font();
        f.setBold(true);
        painter->setFont(f);
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
}

TGridCellDelegate::TGridCellDelegate(DrawHandler Handler, QObject *parent)
    : QStyledItemDelegate(parent), FHandler(std::move(Handler))
{
}

void TGridCellDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    // The standard drawing comes first so that the handler can paint over it; the other way round
    // it would cover the handler's work.
    QStyledItemDelegate::paint(painter, option, index);
    if (FHandler)
        FHandler(painter, option, index);
}
