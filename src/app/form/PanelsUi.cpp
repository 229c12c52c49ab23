#include "app/form/FormUi.h"
#include "app/form/ComponentNames.h"

#include "platform/dialogs/TOpenDialog.h"
#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"
#include "platform/system/TTaskbarProgress.h"

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
QWidget *Plain(QWidget *parent, const char *name, const QColor &background)
{
    auto *w = Named(new QWidget(parent), QLatin1String(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, background);
    w->setPalette(pal);
    return w;
}

} // namespace

void TMainPanelsUi::SetupPanels(QMainWindow *form)
{
    auto *client = Named(new QWidget(form), QStringLiteral("pnlClient"));
    auto *grid = new QGridLayout(client);
    grid->setContentsMargins(0, 0, 0, 0);

    WellcomePanel = Plain(client, "WellcomePanel", Qt::white);
    auto *wl = new QVBoxLayout(WellcomePanel);
    wl->addStretch(1);
    imgWelcomeLogo = Named(new QLabel(WellcomePanel), QStringLiteral("imgWelcomeLogo"));
    imgWelcomeLogo->setAlignment(Qt::AlignCenter);
    wl->addWidget(imgWelcomeLogo);
    wl->addStretch(4);

    MainPanel = Named(new QStackedWidget(client), QStringLiteral("MainPanel"));
    MainOverviewPanel = Plain(MainPanel, "MainOverviewPanel", Qt::white);
    MainShockPanel = Plain(MainPanel, "MainShockPanel", Qt::white);
    ReportPanel = Plain(MainPanel, "ReportPanel", Qt::white);
    MainPanel->addWidget(MainOverviewPanel);
    MainPanel->addWidget(MainShockPanel);
    MainPanel->addWidget(ReportPanel);

    pnlLoading = Plain(client, "pnlLoading", QColor(250, 250, 250));
    pnlLoading->setStyleSheet(QStringLiteral("#pnlLoading{border:1px solid #9aa7b8;border-radius:4px}"));
    pnlLoading->setAttribute(Qt::WA_StyledBackground);
    pnlLoading->setFixedSize(420, 110);
    auto *ll = new QVBoxLayout(pnlLoading);
    ll->setContentsMargins(24, 18, 24, 18);
    PnlLoadingMsg = Named(new QLabel(pnlLoading), QStringLiteral("PnlLoadingMsg"));
    PnlLoadingMsg->setAlignment(Qt::AlignCenter);
    QFont f = PnlLoadingMsg->font();
    f.setPointSizeF(f.pointSizeF() * 1.3);
    PnlLoadingMsg->setFont(f);
    cxProgressBar1 = Named(new QProgressBar(pnlLoading), QStringLiteral("cxProgressBar1"));
    cxProgressBar1->setTextVisible(false);
    ll->addWidget(PnlLoadingMsg);
    ll->addWidget(cxProgressBar1);
    pnlLoading->setVisible(false);

    grid->addWidget(MainPanel, 0, 0);
    grid->addWidget(WellcomePanel, 0, 0);
    grid->addWidget(pnlLoading, 0, 0, Qt::AlignCenter);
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
    for (const auto &d : docks) {
        *d.panel = new TDockPanel(QLatin1String(d.name), QLatin1String(d.caption), form);
        // Each panel's content is built here, once; the areas add their controls to it.
        if (d.content)
            d.content->Build(*d.panel, d.tools);
        else
            (*d.panel)->setWidget(new QWidget(*d.panel));
        form->addDockWidget(Qt::BottomDockWidgetArea, *d.panel);
    }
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
    const QObjectList &order = WellcomePanel->parentWidget()->children();
    return order.indexOf(WellcomePanel) > order.indexOf(MainPanel) ? WellcomePanel : MainPanel;
}

void TMainPanelsUi::BringToFront(QWidget *panel)
{
    panel->raise();
}
