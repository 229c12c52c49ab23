/*
 * Creates the card layout with its field items, the ribbon button for the filter action and a row
 * of previous and next buttons for each of the two shock grids. The pointers are kept in members,
 * which the form later uses to bind handlers and to swap the rows; no signal is connected here. A
 * row's panel has to be made before its buttons, because a button is added to the panel's existing
 * layout.
 */
#include "app/shock/SelectionUi.h"

#include "app/form/DockContent.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QToolButton>

namespace {
// The panel must already have a layout, as one from ToolPanel does, since the button is added to
// it without a check. The panel is also the Qt parent and so deletes the button.
QToolButton *ToolButton(QWidget *panel, const char *name, const QString &caption)
{
    auto *b = new QToolButton(panel);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(caption);
    b->setAutoRaise(true);
    panel->layout()->addWidget(b);
    return b;
}

QWidget *ToolPanel(QWidget *parent, const char *name)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    // Constructing the layout with the panel as its argument installs it there, which is what lets
    // ToolButton reach it through panel->layout().
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    return panel;
}
} // namespace

// The pointers in places are used without a null check, so the dock content, the ribbon group and
// the action must exist before this runs.
void TMainSelectionUi::SetupSelection(QMainWindow *form, const Places &places)
{
    // The card layout over the event cards: one item per field the cards show.
    cxGrid2DBLayoutView1 = new TCardLayoutView(QStringLiteral("cxGrid2DBLayoutView1"), form);
    // Item names do not always tell the field: the item ending in DBC shows "ToT total", for
    // instance. The second column decides.
    const struct
    {
        const char *item;
        const char *field;
    } items[] = {{"cxGrid2DBLayoutView1ID", "ID"},
                 {"cxGrid2DBLayoutView1DateAndTime", "Date and Time"},
                 {"cxGrid2DBLayoutView1MaximumAcceleration", "Acceleration max"},
                 {"cxGrid2DBLayoutView1DBC", "ToT total"},
                 {"cxGrid2DBLayoutView1Item1", "ToT max"},
                 {"cxGrid2DBLayoutView1Intensity", "IoT total"},
                 {"cxGrid2DBLayoutView1Item2", "IoT max"},
                 {"cxGrid2DBLayoutView1Temperature", "Temperature"},
                 {"cxGrid2DBLayoutView1TemperaturePressure", "Temperature (Pressure)"},
                 {"cxGrid2DBLayoutView1TemperatureHumidity", "Temperature (Humidity)"},
                 {"cxGrid2DBLayoutView1Humidity", "Humidity"},
                 {"cxGrid2DBLayoutView1DewPoint", "Dew Point"},
                 {"cxGrid2DBLayoutView1Light", "Light"},
                 {"cxGrid2DBLayoutView1Pressure", "Pressure"},
                 {"cxGrid2DBLayoutView1Battery", "Battery"}};
    for (const auto &i : items)
        cxGrid2DBLayoutView1->AddItem(QLatin1String(i.item), QLatin1String(i.field), QLatin1String(i.field));

    places.filterAction->setText(QStringLiteral("Filter Active"));
    bbtnLFilterActive =
        places.filterGroup->AddLargeButton(QStringLiteral("bbtnLFilterActive"), places.filterAction);

    // The tool rows of the two shock grids, at the left of the "Shocks" panel's tool row; the one of
    // the grid in front shows.
    pnlShockTableTools = ToolPanel(places.shocksPanel->Tools, "pnlShockTableTools");
    // The horizontal layout keeps the order of creation, so the previous button stands before the
    // next one.
    btnToolsNavigatorTablePrevEvent =
        ToolButton(pnlShockTableTools, "btnToolsNavigatorTablePrevEvent", QStringLiteral("Prev. Event"));
    btnToolsNavigatorTableNextEvent =
        ToolButton(pnlShockTableTools, "btnToolsNavigatorTableNextEvent", QStringLiteral("Next Event"));
    pnlFilterTableTools = ToolPanel(places.shocksPanel->Tools, "pnlFilterTableTools");
    cxButton13 = ToolButton(pnlFilterTableTools, "cxButton13", QStringLiteral("Prev. Event"));
    cxButton14 = ToolButton(pnlFilterTableTools, "cxButton14", QStringLiteral("Next Event"));
    // Matches filter mode being off, the state in which actFilterActiveExecute shows the other
    // row; from then on that handler swaps the two.
    pnlFilterTableTools->setVisible(false);
    places.shocksPanel->AddTool(pnlShockTableTools);
    places.shocksPanel->AddTool(pnlFilterTableTools);
}
