/*
 * Builds the Shock view's controls at run time and stores pointers to most of them in the fields
 * of TMainShockToolsUi. One call first creates the check actions, then rearranges the widgets
 * handed in through Places, and last adds tool buttons, menus and colour galleries. A menu entry
 * made by MenuButton holds no state of its own: a click goes to the target action, whose signals
 * bring state and caption back. Apart from these links and the draggable bar nothing is given
 * behaviour here, so the other buttons and entries need their handlers connected elsewhere.
 */
#include "app/shock/ShockToolsUi.h"
#include "app/form/ComponentNames.h"

#include "platform/gallery/TColorGallery.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QToolButton>

namespace {
// Sets the start state before anything can be connected to the new action, so no handler runs for
// it. Adding the action to the window makes it one of the window's own actions, besides any button
// or menu that shows it.
QAction *CheckAction(QMainWindow *form, const char *name, const QString &caption, bool checked)
{
    auto *a = Named(new QAction(caption, form), QLatin1String(name));
    a->setCheckable(true);
    a->setChecked(checked);
    form->addAction(a);
    return a;
}

// A menu button that runs an action and mirrors its caption and pressed state; it can be enabled on
// its own (the action's other controls stay as they are).
QAction *MenuButton(QMenu *menu, const char *name, QAction *target, bool mirrorCaption = true)
{
    auto *b = Named(menu->addAction(target->text()), QLatin1String(name));
    b->setCheckable(true);
    b->setChecked(target->isChecked());
    // Qt flips a checkable entry before it emits triggered, so the entry is first put back to the
    // target's state. With both checked, a click unchecks the entry, this line checks it again,
    // trigger() unchecks the target, and toggled then unchecks the entry. If the target is
    // disabled, trigger() does nothing and the two still agree.
    QObject::connect(b, &QAction::triggered, target, [b, target] {
        b->setChecked(target->isChecked()); // the action decides the state
        target->trigger();
    });
    // No loop arises, because setChecked emits toggled but not triggered, and only triggered leads
    // back to the target.
    QObject::connect(target, &QAction::toggled, b, &QAction::setChecked);
    if (mirrorCaption)
        QObject::connect(target, &QAction::changed, b, [b, target] { b->setText(target->text()); });
    return b;
}

// The hint doubles as the button's text, which Qt shows in the default icon-only style as long as
// no icon is set.
QToolButton *ToolButton(QWidget *parent, const char *name, const QString &hint)
{
    auto *b = Named(new QToolButton(parent), QLatin1String(name));
    b->setText(hint);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// A bar between two widgets of a row: dragging it changes the width of the widget at its right.
class TSplitterBar : public QWidget
{
  public:
    TSplitterBar(QWidget *parent, QWidget *right) : QWidget(parent), FRight(right)
    {
        setFixedWidth(4);
        setCursor(Qt::SplitHCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent *e) override
    {
        // Global coordinates are needed because the bar itself moves as the width changes; a
        // position relative to the bar would shift under the mouse.
        FStartX = e->globalPosition().x();
        FStartWidth = FRight->width();
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        // Moving left widens the widget: from a start width of 320, a drag 50 pixels to the left
        // gives 320 - (-50) = 370. The width never falls below 40, so the widget cannot be dragged
        // away completely.
        if (e->buttons() & Qt::LeftButton)
            FRight->setFixedWidth(qMax(40, FStartWidth - int(e->globalPosition().x() - FStartX)));
    }

  private:
    QWidget *FRight;
    // Both start values stay fixed during a drag and each move is measured from them, so rounding
    // to whole pixels does not add up.
    double FStartX = 0;
    int FStartWidth = 0;
};
} // namespace

// Meant to run once per window: a second call would create everything again and overwrite the
// fields. The actions come first because the ribbon buttons and menus below take them as
// arguments.
void TMainShockToolsUi::SetupShockTools(QMainWindow *form, const Places &places)
{
    // The captions of the show actions name what the next click does, so a checked action reads
    // "Hide" and an unchecked one "Show". Caption and start state must be changed together.
    actShockShowX = CheckAction(form, "actShockShowX", QStringLiteral("Hide X"), true);
    actShockShowY = CheckAction(form, "actShockShowY", QStringLiteral("Hide Y"), true);
    actShockShowZ = CheckAction(form, "actShockShowZ", QStringLiteral("Hide Z"), true);
    actShockShowTotal = CheckAction(form, "actShockShowTotal", QStringLiteral("Show Total"), false);
    actShockShowPoints = CheckAction(form, "actShockShowPoints", QStringLiteral("Hide Points"), true);
    actShockShowNearest = CheckAction(form, "actShockShowNearest", QStringLiteral("Show Nearest"), false);
    actShockIndicatorMouseLock =
        CheckAction(form, "actShockIndicatorMouseLock", QStringLiteral("Lock Indicator"), true);
    actShockGAxisLock = CheckAction(form, "actShockGAxisLock", QStringLiteral("Unlock Acc. Axis"), true);
    actShockEventsGAxisLock =
        CheckAction(form, "actShockEventsGAxisLock", QStringLiteral("Unlock Acc. Axis"), true);
    actShockShowTable = CheckAction(form, "actShockShowTable", QStringLiteral("Table"), false);
    places.chartIndicator->setChecked(true);
    places.chartIndicator->setText(QStringLiteral("Hide Indicator"));
    places.eventsIndicator->setChecked(true);
    for (QAction *a :
         {actShockShowX, actShockShowY, actShockShowZ, actShockShowTotal, actShockShowPoints,
          actShockShowNearest, actShockIndicatorMouseLock, actShockGAxisLock, actShockEventsGAxisLock,
          actShockShowTable, places.chartIndicator, places.eventsIndicator, places.showEventsAction})
        a->setProperty("category", QStringLiteral("ShockTools"));

    dxBarShockShowEvents =
        places.shockGroup->AddLargeButton(QStringLiteral("dxBarShockShowEvents"), places.showEventsAction);
    dxBarShockShowTable =
        places.shockGroup->AddLargeButton(QStringLiteral("dxBarShockShowTable"), actShockShowTable);

    // The events chart in its own panel, so that it can be hidden.
    auto *splitter = qobject_cast<QSplitter *>(places.shockSplitter);
    // A child created with the splitter as its parent is appended to it by Qt at once;
    // insertWidget then moves the panel to the top position.
    SelectedEventPanel = Named(new QWidget(places.shockSplitter), QStringLiteral("SelectedEventPanel"));
    auto *eventsColumn = new QVBoxLayout(SelectedEventPanel);
    eventsColumn->setContentsMargins(0, 0, 0, 0);
    splitter->insertWidget(0, SelectedEventPanel);
    // Adding the chart to this layout takes it out of its former parent. This has to happen before
    // the stretch and sizes are set, since those go by position in the splitter.
    eventsColumn->addWidget(places.eventsChart);
    // The stretch factor governs later resizing, while setSizes gives the starting split. Only the
    // ratio counts: a height of 500 is shared as about 260 to 240.
    splitter->setStretchFactor(0, 1);
    // The events chart and the selected-event row share the height in the designed proportion of their
    // panels, 130 to 120, whatever their size hints ask.
    splitter->setSizes({130, 120});

    // The selected-event row: tool column, chart, splitter bar, value table.
    auto *row = qobject_cast<QBoxLayout *>(places.selectedPanel->layout());
    SelectedEventZoomToolsPanel =
        Named(new QWidget(places.selectedPanel), QStringLiteral("SelectedEventZoomToolsPanel"));
    // Two buttons of 35, the spacing of 2 and the margins of 2 on each side need 76 pixels, which
    // fits into 83.
    SelectedEventZoomToolsPanel->setFixedWidth(83);
    // Two buttons side by side fill the panel's width: the eight buttons take four rows, which the
    // selected-event row has room for also on a laptop screen.
    auto *column = new QGridLayout(SelectedEventZoomToolsPanel);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    int placed = 0;
    auto columnButton = [&](const char *name, const QString &hint) {
        QToolButton *b = ToolButton(SelectedEventZoomToolsPanel, name, hint);
        b->setFixedSize(35, 35);
        // Buttons fill the grid row by row in the order of the calls: the fifth has placed = 4 and
        // lands in row 2, column 0. Reordering the calls below therefore moves the buttons.
        column->addWidget(b, placed / 2, placed % 2, Qt::AlignCenter);
        ++placed;
        return b;
    };
    btnToolsShockZoomReset = columnButton("btnToolsShockZoomReset", QStringLiteral("Zoom Reset"));
    btnToolsShockZoomBack = columnButton("btnToolsShockZoomBack", QStringLiteral("UnZoom Step"));
    btnToolsShockPrevEvent = columnButton("btnToolsShockPrevEvent", QStringLiteral("Prev. Event"));
    btnToolsShockNextEvent = columnButton("btnToolsShockNextEvent", QStringLiteral("Next Event"));
    btnToolsShockTools = columnButton("btnToolsShockTools", QStringLiteral("Chart Tools"));
    btnToolsShockSeriesVisibility =
        columnButton("btnToolsShockSeriesVisibility", QStringLiteral("Series Visibility"));
    btnToolsShockColors = columnButton("btnToolsShockColors", QStringLiteral("Assign Colors"));
    cxButtonSelectedShockCopyChart =
        columnButton("cxButtonSelectedShockCopyChart", QStringLiteral("Copy Chart"));
    // Gives spare height to the empty row under the buttons, so that they stay together at the
    // top. Eight buttons fill rows 0 to 3 and (8 + 1) / 2 is 4; adding 1 rounds up for an odd
    // count.
    column->setRowStretch((placed + 1) / 2, 1);
    row->insertWidget(0, SelectedEventZoomToolsPanel);

    ShockListPanel = Named(new QWidget(places.selectedPanel), QStringLiteral("ShockListPanel"));
    auto *list = new QVBoxLayout(ShockListPanel);
    list->setContentsMargins(0, 0, 0, 0);
    list->addWidget(places.valueTable);
    ShockListPanel->setFixedWidth(320);
    // The bar needs the panel's pointer, so the panel is created first, yet the bar is added to
    // the row before it in order to sit at its left.
    Splitter3 = Named(new TSplitterBar(places.selectedPanel, ShockListPanel), QStringLiteral("Splitter3"));
    row->addWidget(Splitter3);
    row->addWidget(ShockListPanel);
    // Panel and bar start hidden, matching the unchecked "Table" action, and belong together: a
    // bar shown alone would resize a panel nobody sees.
    ShockListPanel->setVisible(false);
    Splitter3->setVisible(false);

    // Beside the events chart, before the closing stretch of its tool row.
    auto *eventsRow = qobject_cast<QBoxLayout *>(places.eventsToolsRow->layout());
    auto rowButton = [&](const char *name, const QString &hint) {
        QToolButton *b = ToolButton(places.eventsToolsRow, name, hint);
        // Inserting before the last item keeps the closing stretch at the end and the buttons in
        // call order. The row must already have that stretch, otherwise the button goes in front
        // of whatever is last.
        eventsRow->insertWidget(eventsRow->count() - 1, b);
        return b;
    };
    cxButtonEventsZoomReset = rowButton("cxButtonEventsZoomReset", QStringLiteral("Zoom Reset"));
    cxButtonEventsZoomBack = rowButton("cxButtonEventsZoomBack", QStringLiteral("UnZoom Step"));
    btnToolsShockSyncWNav = rowButton("btnToolsShockSyncWNav", QStringLiteral("Sync with Navigator"));
    btnToolsShockIndicator = rowButton("btnToolsShockIndicator", QStringLiteral("Shock Events Tools"));

    // Radial menus.
    radmnuShockTools = Named(new QMenu(form), QStringLiteral("radmnuShockTools"));
    barbtnShockToolsNearest = MenuButton(radmnuShockTools, "barbtnShockToolsNearest", actShockShowNearest);
    barbtnShockToolsPoints = MenuButton(radmnuShockTools, "barbtnShockToolsPoints", actShockShowPoints);
    barbtnShockToolsIndicator =
        MenuButton(radmnuShockTools, "barbtnShockToolsIndicator", places.chartIndicator);
    barbtnShockToolsIndicatorLock =
        MenuButton(radmnuShockTools, "barbtnShockToolsIndicatorLock", actShockIndicatorMouseLock);
    barbtnShockToolsGAxisLock = MenuButton(radmnuShockTools, "barbtnShockToolsGAxisLock", actShockGAxisLock);

    radmnuShockVisibility = Named(new QMenu(form), QStringLiteral("radmnuShockVisibility"));
    // These four entries are not kept in fields; the menu owns them and their connections keep
    // them in step with the actions.
    MenuButton(radmnuShockVisibility, "barbtnShockShowTotal", actShockShowTotal);
    MenuButton(radmnuShockVisibility, "barbtnShockShowX", actShockShowX);
    MenuButton(radmnuShockVisibility, "barbtnShockShowY", actShockShowY);
    MenuButton(radmnuShockVisibility, "barbtnShockShowZ", actShockShowZ);

    radmnuShockColors = Named(new QMenu(form), QStringLiteral("radmnuShockColors"));
    // The colour entries are plain menu items without a target action, so they carry no check mark
    // and are kept in fields for their handlers.
    barbtnShockColorTotal = Named(radmnuShockColors->addAction(QStringLiteral("Total Color")),
                                  QStringLiteral("barbtnShockColorTotal"));
    barbtnShockColorX =
        Named(radmnuShockColors->addAction(QStringLiteral("X Color")), QStringLiteral("barbtnShockColorX"));
    barbtnShockColorY =
        Named(radmnuShockColors->addAction(QStringLiteral("Y Color")), QStringLiteral("barbtnShockColorY"));
    barbtnShockColorZ =
        Named(radmnuShockColors->addAction(QStringLiteral("Z Color")), QStringLiteral("barbtnShockColorZ"));

    radmnuShockEventsTools = Named(new QMenu(form), QStringLiteral("radmnuShockEventsTools"));
    // Caption mirroring is off because this entry gets its own text below; otherwise the next
    // change of the target action would replace it. The check state is still mirrored.
    barbtnShockEventsToolsIndicator =
        MenuButton(radmnuShockEventsTools, "barbtnShockEventsToolsIndicator", places.eventsIndicator, false);
    barbtnShockEventsToolsIndicator->setText(QStringLiteral("Hide Indicator"));
    barbtnShockEventsGAxisLock =
        MenuButton(radmnuShockEventsTools, "barbtnShockEventsGAxisLock", actShockEventsGAxisLock);

    // Colour galleries over the top of the selected-event chart's area, hidden until asked for.
    auto gallery = [&](const char *name, const QColor &start) {
        // No layout manages the galleries, so they keep this fixed place in the panel's top left
        // corner. Being created after the row's widgets puts them above those in stacking order.
        // All four share one rectangle, so two shown together would cover each other.
        auto *g = new TColorGallery(QLatin1String(name), start, places.selectedPanel);
        g->setGeometry(0, 0, 184, 164);
        g->setVisible(false);
        return g;
    };
    clrgalShockX = gallery("clrgalShockX", Qt::blue);
    clrgalShockY = gallery("clrgalShockY", Qt::red);
    clrgalShockZ = gallery("clrgalShockZ", Qt::green);
    clrgalShockTotal = gallery("clrgalShockTotal", Qt::green);
}
