/*
 * Fills a dock panel with a column: a tool row on top, stretching body widgets below it, bottom
 * rows last. Build must run first, because the other methods use the layouts it creates.
 */
#include "app/form/DockContent.h"

#include "platform/dock/TDockPanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
QHBoxLayout *RowOf(QWidget *tools)
{
    // The unchecked cast holds because Build gives Tools a QHBoxLayout.
    return static_cast<QHBoxLayout *>(tools->layout());
}
} // namespace

void TDockContent::Build(TDockPanel *panel, const char *toolsName)
{
    Panel = panel;
    auto *body = new QWidget(panel);
    Column = new QVBoxLayout(body);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(2);
    Tools = new QWidget(body);
    Tools->setObjectName(QLatin1String(toolsName));
    auto *row = new QHBoxLayout(Tools);
    row->setContentsMargins(2, 2, 2, 0);
    row->setSpacing(2);
    row->addStretch(1);
    Column->addWidget(Tools);
    panel->setWidget(body);
}

void TDockContent::AddTool(QWidget *w)
{
    QHBoxLayout *row = RowOf(Tools);
    // The stretch separates the left tools from the end tools; left tools go just before it.
    int stretch = 0;
    // spacerItem() is null for widgets, so with two left tools the scan stops at index 2.
    while (stretch < row->count() && !row->itemAt(stretch)->spacerItem())
        ++stretch;
    w->setParent(Tools);
    row->insertWidget(stretch, w);
}

void TDockContent::AddEndTool(QWidget *w)
{
    w->setParent(Tools);
    RowOf(Tools)->addWidget(w);
}

void TDockContent::AddBody(QWidget *w)
{
    w->setParent(Column->parentWidget());
    // Keeps bodies above the bottom rows: with three items, one of them a bottom row, the insert
    // index is 2.
    Column->insertWidget(Column->count() - Bottoms, w, 1);
}

void TDockContent::AddBottom(QLayout *row)
{
    Column->addLayout(row);
    ++Bottoms;
}
