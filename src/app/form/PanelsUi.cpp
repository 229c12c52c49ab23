/*
 * Builds the client area of the main window and the four dock panels tabbed together below it. The
 * start panel and the stacked main panel share one grid cell, so the one raised last covers the
 * other; that stacking order is the only record of which is in front. The loading box lies outside
 * the grid and is moved by an event filter on the client widget. SetupPanels must have run before
 * FrontClientPanel, which reads the widgets created there.
 */
#include "app/form/ComponentNames.h"
#include "app/form/FormUi.h"
#include "app/form/LoadingProgress.h"
#include "app/form/WelcomePicture.h"

#include "platform/dialogs/TOpenDialog.h"
#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"
#include "platform/system/TTaskbarProgress.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
QWidget *Plain(QWidget *parent, const char *name, const QColor &background)
{
    // A plain child widget paints no background by itself, so auto-fill is needed for the palette
    // colour to show.
    auto *w = Named(new QWidget(parent), QLatin1String(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    w->setPalette(pal);
    return w;
}

// Keeps the loading box below the start screen's picture: centred across the client area, in the middle
// of the band under the picture (the picture leaves the lower 30 % of the area free).
class TLoadingBoxPlacer : public QObject
{
  public:
    TLoadingBoxPlacer(QWidget *Client, QWidget *Box) : QObject(Client), FClient(Client), FBox(Box)
    {
        // The client owns the placer and is also the parent of the loading box in SetupPanels. The
        // box has a fixed size, so only changes of the client call for a new position.
        Client->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == FClient && (Event->type() == QEvent::Resize || Event->type() == QEvent::Show))
            Place();
        return false;
    }

  private:
    void Place()
    {
        const QSize box = FBox->size();
        const int h = FClient->height();
        // For a height of 600 the picture takes 420 and the band is 180; a box 110 high fits with
        // 8 to spare, so its top is 420 + 35 = 455. For a height of 300 the band is only 90, so
        // the box sits 8 above the lower edge, at 182. The final max keeps the top edge in view
        // when the client is lower than the box.
        const int band = h - int(std::nearbyint(h * 0.7));
        const int top =
            band >= box.height() + 8 ? h - band + (band - box.height()) / 2 : h - box.height() - 8;
        FBox->move((FClient->width() - box.width()) / 2, std::max(0, top));
    }

    QWidget *FClient;
    QWidget *FBox;
};

} // namespace

void TMainPanelsUi::SetupPanels(QMainWindow *form)
{
    auto *client = Named(new QWidget(form), QStringLiteral("pnlClient"));
    auto *grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);

    WellcomePanel = Plain(client, "WellcomePanel", Qt::white);
    auto *wl = new QVBoxLayout(WellcomePanel);
    // The margins follow the panel's size (WellcomePanelResize); they must never make the panel, and so
    // the window, larger than it is.
    wl->setSizeConstraint(QLayout::SetNoConstraint);
    WellcomePanel->setMinimumSize(1, 1);
    Image1 = Named(new TWelcomePicture(WellcomePanel), QStringLiteral("Image1"));
    wl->addWidget(Image1);

    MainPanel = Named(new QStackedWidget(client), QStringLiteral("MainPanel"));
    MainOverviewPanel = Plain(MainPanel, "MainOverviewPanel", Qt::white);
    MainShockPanel = Plain(MainPanel, "MainShockPanel", Qt::white);
    ReportPanel = Plain(MainPanel, "ReportPanel", Qt::white);
    // The order of adding sets the page indexes: overview 0, shock 1, report 2. The first page
    // added is the current one at the start.
    MainPanel->addWidget(MainOverviewPanel);
    MainPanel->addWidget(MainShockPanel);
    MainPanel->addWidget(ReportPanel);

    // Created after the two big panels, so it starts above them in the stacking order.
    pnlLoading = Plain(client, "pnlLoading", QColor(250, 250, 250));
    // The selector names the box by its object name, which keeps the border off the label and the
    // bar inside it.
    pnlLoading->setStyleSheet(QStringLiteral("#pnlLoading{border:1px solid #9aa7b8;border-radius:4px}"));
    pnlLoading->setAttribute(Qt::WA_StyledBackground);
    pnlLoading->setFixedSize(420, 110);
    auto *ll = new QVBoxLayout(pnlLoading);
    ll->setContentsMargins(24, 18, 24, 18);
    // The local pointer keeps the TLoadingBar type, because the member is a QProgressBar and has
    // no SetMessage. Once connected, the bar repaints whenever the label does.
    auto *bar = Named(new TLoadingBar(pnlLoading), QStringLiteral("cxProgressBar1"));
    cxProgressBar1 = bar;
    PnlLoadingMsg = Named(new QLabel(pnlLoading), QStringLiteral("PnlLoadingMsg"));
    bar->SetMessage(PnlLoadingMsg);
    PnlLoadingMsg->setAlignment(Qt::AlignCenter);
    QFont f = PnlLoadingMsg->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    PnlLoadingMsg->setFont(f);
    cxProgressBar1->setTextVisible(false);
    ll->addWidget(PnlLoadingMsg);
    ll->addWidget(cxProgressBar1);
    pnlLoading->setVisible(false);

    // Both panels fill the same cell. WellcomePanel was created first, so MainPanel lies in front
    // until BringToFront is called.
    grid->addWidget(MainPanel, 0, 0);
    grid->addWidget(WellcomePanel, 0, 0);
    new TLoadingBoxPlacer(client, pnlLoading);
    form->setCentralWidget(client);

    dxDockingManager1 = Named(new TDockingManager(form), QStringLiteral("dxDockingManager1"));
    struct
    {
        TDockPanel **panel;
        const char *name;
        const char *caption;
        TDockContent *content;
        const char *tools;
    } const docks[] = {
        {&dxDockPanelNavigator, "dxDockPanelNavigator", "Overview", nullptr, nullptr},
        {&dxDockPanelMissionDetails, "dxDockPanelMissionDetails", "Shocks", &ShocksDock, "pnlShocksPanelTools"},
        {&dxDockPanelSensorGridTemp, "dxDockPanelSensorGridTemp", "Sensors", &SensorsDock,
         "pnlSensorsPanelTools"},
        {&dxDockPanelSensorGridBattery, "dxDockPanelSensorGridBattery", "Battery", &BatteryDock,
         "pnlBatteryPanelTools"}};
    // The table holds the addresses of the members, so the loop can fill them in. The navigator
    // has no TDockContent and gets an empty widget instead.
    for (const auto &d : docks) {
        *d.panel = new TDockPanel(QLatin1String(d.name), QLatin1String(d.caption), form);
        // Each panel's content is built here, once; the areas add their controls to it.
        if (d.content)
            d.content->Build(*d.panel, d.tools);
        else
            (*d.panel)->setWidget(new QWidget(*d.panel));
        form->addDockWidget(Qt::BottomDockWidgetArea, *d.panel);
    }
    // Tabbing requires both panels to be docked already, hence after the loop. Chaining each panel
    // to the one before gives a single group in the order Overview, Shocks, Sensors, Battery.
    form->tabifyDockWidget(dxDockPanelNavigator, dxDockPanelMissionDetails);
    form->tabifyDockWidget(dxDockPanelMissionDetails, dxDockPanelSensorGridTemp);
    form->tabifyDockWidget(dxDockPanelSensorGridTemp, dxDockPanelSensorGridBattery);

    OpenDialog1 = Named(new TOpenDialog(form), QStringLiteral("OpenDialog1"));
    OpenDialog1->Filter = {{QStringLiteral("QEL Quiverdeck File"), QStringLiteral("*.kvibex")},
                           {QStringLiteral("QEL Data File"), QStringLiteral("*.kvibex;*.qel")}};
    dxTaskbarProgress1 = Named(new TTaskbarProgress(form), QStringLiteral("dxTaskbarProgress1"));
}

QWidget *TMainPanelsUi::FrontClientPanel() const
{
    // raise() moves a widget to the end of its parent's child list, so the higher index is the
    // panel in front. The loading box is not compared, so raising it does not change the answer.
    const QObjectList &order = WellcomePanel->parentWidget()->children();
    return order.indexOf(WellcomePanel) > order.indexOf(MainPanel) ? WellcomePanel : MainPanel;
}

void TMainPanelsUi::BringToFront(QWidget *panel)
{
    // The panel also rises above pnlLoading, so a loading box that should be seen has to be raised
    // after it.
    panel->raise();
}
