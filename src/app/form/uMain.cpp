#include "app/form/uMain.h"
#include "app/form/HandlerGuards.h"
#include "app/form/Icons.h"
#include "app/form/LoadingProgress.h"

#include "app/report/ReportDialogs.h"
#include "app/settings/SettingsFolder.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uReadFileThread.h"
#include "datafile/uWindowMessage.h"
#include "platform/backstage/TBackstageView.h"
#include "platform/chart/TChart.h"
#include "platform/chart/TChartAxis.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dialogs/TOpenDialog.h"
#include "platform/dock/TDockPanel.h"
#include "platform/dock/TDockingManager.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TTaskbarProgress.h"
#include "platform/system/uWinTools1V4.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TQelMainForm *QelMainForm = nullptr;

namespace {
const QString kSettingsFile = QStringLiteral("settings.ini");
const QString kRecentDocumentsFile = QStringLiteral("recentdocuments.ini");
const QString kDefaultLayout = QStringLiteral("default-layout");
const QString kUserLayout = QStringLiteral("user-layout");
const quintptr kBlockBegunMessage = 11; // the reading thread's (11, n): sample block n begins

using qel::guards::Guarded;
QStringList NumberPatternsOf(const QComboBox *Combo)
{
    QStringList patterns;
    for (int i = 0; i < Combo->count(); ++i)
        patterns << Combo->itemText(i);
    return patterns;
}
} // namespace

TQelMainForm::TQelMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("QelMainForm"));
    setWindowTitle(StartCaption());
    resize(1280, 800);
    SetupRibbon(this);
    setMenuWidget(dxRibbon1);
    SetupPanels(this);
    SetupReport(ReportPanel);
    SetupBackstage(this);
    SetupTables(this, ShocksDock, SensorsDock, BatteryDock,
                dxRibbonBackstageViewTabSheet2->Body());
    AttachTopTenView(cxGrid1DBTableView1);
    SetupCharts(this, {MainOverviewPanel, MainShockPanel, dxDockPanelNavigator->widget(), btngrpNavigator,
                       btngrpAlarm, actNavShocksEnable, dxRibbonBackstageViewTabSheet2->Body()});
    SetupViewButtons();
    SetupNavigator(this,
                   {dxDockPanelNavigator->widget(), MainOverviewPanel, MainShockPanel, btngrpNavigator});
    SetupSettings(this, {dxRibbonBackstageViewTabSheet1->Body(), dxRibbonBackstageViewTabSheet2->Body(),
                         dxRibbonBackstageViewTabSheet4->Body(), dxRibbonBackstageViewTabSheet3->Body(),
                         dxRibbonBackstageViewTabSheet5->Body(), btngrpShock, btngrpAlarm, dxRibbon1});
    SetupSensors(this, {ChartAllSensors, ChartNavigator, SensorsChartSeries(), NavigatorSensorSeries(),
                        btngrpAlarm, dxRibbonBackstageViewTabSheet2->Body(),
                        findChild<QWidget *>(QStringLiteral("pnlSensorsTools")), actSensorsToolsIndicator,
                        NumberPatternsOf(cmbSettingsAccDec)});
    SetupSelectedEventArea();
    SetupReportOut(this,
                   {ReportPageLayout, btngrpFiltering, btngrpAlarm, dxRibbonBackstageViewTabSheet2->Body()});
    SetupPrinting(this);
    CreateReportDialogs(this);
    // Groups of a shown mission's views; the views show them.
    for (TRibbonGroup *g : {btngrpShock, btngrpFilter, btngrpAlarm})
        g->setVisible(false);
    dxTaskbarProgress1->SetMax(cxProgressBar1->maximum());
    ConnectHandlers();
    ConnectNavigatorHandlers();
    ConnectSettingsHandlers();
    ConnectSensorsHandlers();
    SetupSelectionAndShockTools();
    ConnectSelectedEventHandlers();
    SetupExports(this, {radmnuEventsCopyChart, pnlShockGrids, &ShocksDock, &SensorsDock, &BatteryDock,
                        dxBarButtonPrintSensorsChart, DBGrid1, dbgFilteredShocks, DBGrid2, DBGrid8});
    ConnectExportHandlers();
    ConnectDataGrids();
    ConnectPrintingHandlers();
    ConnectReportPanel();
    AssignIcons(this);
    // The bottom dock area starts as high as the navigator needs, not as high as a table's default size
    // asks: the charts of the view above take the rest, and the tables of the other tabs scroll.
    resizeDocks({dxDockPanelNavigator}, {dxDockPanelNavigator->minimumSizeHint().height()}, Qt::Vertical);
    Guarded(this, [this] { FormCreate(); });
}

TQelMainForm::~TQelMainForm()
{
    // Nothing the reading thread writes may be freed while it runs.
    StopReading();
    if (QelMainForm == this)
        QelMainForm = nullptr;
}

QString TQelMainForm::StartCaption()
{
    return QStringLiteral("QEL407 Quiverdeck v") + GetFileVersionText(GetExecutableFullPath());
}

void TQelMainForm::ConnectHandlers()
{
    auto on = [this](QAction *a, void (TQelMainForm::*handler)()) {
        connect(a, &QAction::triggered, this,
                [this, handler] { Guarded(this, [&] { (this->*handler)(); }); });
    };
    on(actFileOpen, &TQelMainForm::actFileOpenExecute);
    on(actFileClose, &TQelMainForm::actFileCloseExecute);
    on(barbtnlrgOpenDemoFile->defaultAction(), &TQelMainForm::barbtnlrgOpenDemoFileClick);
    on(bbtnLHelpVideos->defaultAction(), &TQelMainForm::bbtnLHelpVideosClick);
    on(bbtnLUserManuals->defaultAction(), &TQelMainForm::bbtnLUserManualsClick);
    on(actSetViewOverview, &TQelMainForm::actSetViewOverviewExecute);
    on(actSetViewShock, &TQelMainForm::actSetViewShockExecute);
    on(actSetViewReport, &TQelMainForm::actSetViewReportExecute);
    on(actNavEnable, &TQelMainForm::actNavEnableExecute);
    on(actNavShocksEnable, &TQelMainForm::actNavShocksEnableExecute);
    on(actNavSensorsEnable, &TQelMainForm::actNavSensorsEnableExecute);
    on(actNavBatteryEnable, &TQelMainForm::actNavBatteryEnableExecute);
    on(brnLrgShowReportFilteringForm->defaultAction(), &TQelMainForm::brnLrgShowReportFilteringFormClick);

    connect(dxRibbon1, &TRibbon::applicationButtonClicked, dxRibbonBackstageView1, &TBackstageView::ShowView);
    connect(dxDockPanelNavigator, &TDockPanel::visibleChanged, this,
            &TQelMainForm::dxDockPanelNavigatorVisibleChanged);
    connect(dxDockPanelMissionDetails, &TDockPanel::visibleChanged, this,
            &TQelMainForm::dxDockPanelMissionDetailsVisibleChanged);
    connect(dxDockPanelSensorGridTemp, &TDockPanel::visibleChanged, this,
            &TQelMainForm::dxDockPanelSensorGridTempVisibleChanged);
    connect(dxDockPanelSensorGridBattery, &TDockPanel::visibleChanged, this,
            &TQelMainForm::dxDockPanelSensorGridBatteryVisibleChanged);
    connect(cxProgressBar1, &QProgressBar::valueChanged, dxTaskbarProgress1, &TTaskbarProgress::SetPosition);
}

void TQelMainForm::FormCreate()
{
    QCoreApplication::setApplicationName(QStringLiteral("QEL407 Quiverdeck "));
    BuildUserManualIcons();
    if (UserManualIcons.isEmpty()) {
        // An empty page would leave the user guessing: say where the manuals come from.
        auto *none = new QLabel(
            QStringLiteral("No user manuals are installed. The manuals are the files of the folder \"%1\".")
                .arg(QDir::toNativeSeparators(GetExecutableFolder() + QStringLiteral("doc_shock"))),
            flwPnlHelpPdfs);
        none->setObjectName(QStringLiteral("lblNoUserManuals"));
        none->setWordWrap(true);
        flwPnlHelpPdfs->layout()->addWidget(none);
    }

    // Data folder: the registry value, else the executable's full path. The registry is never written.
    gLastFolder = ReadRegistryString(QStringLiteral("Software\\Braxolite\\Qel\\"), QStringLiteral("FileDir"));
    if (gLastFolder.isEmpty())
        gLastFolder = GetExecutableFullPath();
    OpenDialog1->InitialDir = gLastFolder;

    // Maximised; the geometry covers the screen also where no window manager maximises the window.
    if (QScreen *s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    BringToFront(WellcomePanel);
    // Numbers as text: decimal point "." and thousands separator ",", whatever the system uses.
    QLocale::setDefault(QLocale::c());
    AlarmLevel = 6.0f;
    gSensorPresentTemp = gSensorPresentTempRH = gSensorPresentTempP = gSensorPresentRH = false;
    gSensorPresentPressure = gSensorPresentLight = gSensorPresentBattery = false;
    HideRibbonContexts();
    for (TDockPanel *p : {dxDockPanelNavigator, dxDockPanelMissionDetails, dxDockPanelSensorGridBattery,
                          dxDockPanelSensorGridTemp})
        p->Close();
    for (TRibbonGroup *g : {btngrpNavigator, btngrpView, btngrpLayout, btngrpFiltering})
        g->setVisible(false);

    const QString folder = GetSettingsFolder();
    if (folder.isEmpty()) {
        if (!SettingsFolderPath().isEmpty())
            FStartNotes << QStringLiteral("The settings folder \"%1\" cannot be made: the stored settings are not "
                                          "read, and this run's settings cannot be kept.")
                               .arg(QDir::toNativeSeparators(SettingsFolderPath()));
        return;
    }
    // Each file is read on its own: one that cannot be read is noted and the others still load.
    RunStartStep(folder + kSettingsFile, [&] {
        if (QFileInfo::exists(folder + kSettingsFile))
            ReadSettingsFile(folder + kSettingsFile);
    });
    ColourNavigatorSeries();
    SelectRecentFilesLocation();
    LoadOrWriteLogos(folder);
    RunStartStep(folder + kDefaultLayout, [&] {
        if (!QFileInfo::exists(TDockingManager::LayoutFileName(folder + kDefaultLayout)) &&
            !dxDockingManager1->SaveLayoutToIniFile(folder + kDefaultLayout))
            FStartNotes << dxDockingManager1->LastError();
    });
    RunStartStep(folder + kUserLayout, [&] {
        if (QFileInfo::exists(TDockingManager::LayoutFileName(folder + kUserLayout))) {
            // A layout the window cannot take leaves the default arrangement; the user is told why.
            if (!dxDockingManager1->LoadLayoutFromIniFile(folder + kUserLayout))
                FStartNotes << dxDockingManager1->LastError() +
                                   QStringLiteral(" The window keeps its default layout.");
            const bool shock = actSetViewShock->isChecked(), overview = actSetViewOverview->isChecked();
            dxDockPanelNavigator->setVisible((shock || overview) && actNavEnable->isChecked());
            dxDockPanelMissionDetails->setVisible((shock || overview) && actNavShocksEnable->isChecked());
            dxDockPanelSensorGridTemp->setVisible(overview && actNavSensorsEnable->isChecked());
            dxDockPanelSensorGridBattery->setVisible(overview && actNavBatteryEnable->isChecked());
        }
    });
    FRecentDocumentsReadable = RunStartStep(folder + kRecentDocumentsFile, [&] {
        if (QFileInfo::exists(folder + kRecentDocumentsFile))
            ReadRecentDocuments(folder + kRecentDocumentsFile);
    });
    AddCurrentFolderEntry();
}

void TQelMainForm::FormShow()
{
    // The look and feel here has no skin whose colours would need adjusting.
    barbtnlrgOpenDemoFile->setVisible(
        QFileInfo::exists(GetExecutableFolder() + QStringLiteral("data/demo.kvibex")));
    // Room between the sensors chart's axis titles and their labels.
    for (TChartAxis *axis : {ChartAllSensors->LeftAxis(), ChartAllSensors->CustomAxes().at(0),
                             ChartAllSensors->CustomAxes().at(1), ChartAllSensors->CustomAxes().at(2)})
        axis->SetTitleBottomMargin(80);
    ShowStartNotes();
    if (CommandLineParams.isEmpty())
        return;
    PrepareAndStartLoad(CommandLineParams.first(), false);
}

void TQelMainForm::FormClose()
{
    StopReading();
    FreeAbsorbedLists();
    const QString folder = GetSettingsFolder();
    if (folder.isEmpty()) {
        // A folder that cannot be made (something in its place, no rights) loses this run's settings:
        // the user is told, as for any file that cannot be written.
        if (!SettingsFolderPath().isEmpty())
            Dialogs().MessageBox(this,
                                 QStringLiteral("Your settings could not be saved: the folder \"%1\" cannot be made.")
                                     .arg(QDir::toNativeSeparators(SettingsFolderPath())),
                                 QStringLiteral("Error"), TMsgIcon::Error, mbOK);
        return;
    }
    SaveSettingsFiles(folder);
}

void TQelMainForm::StopReading()
{
    if (!FReadFileThread)
        return;
    TReadFileThread *thread = FReadFileThread;
    FReadFileThread = nullptr;
    // From here on the thread works only on its own model and reports to nobody: the window and the
    // globals may go while it still runs.
    thread->Abandon();
    // A read held in opening a named pipe is let go: a writer that comes and goes ends it at once.
    ReleaseBlockedOpen(FLoadFileName);
    // A read between blocks stops at once; one the system holds (a stalled drive, a terminal) is not
    // waited for beyond a short grace: it ends on its own and deletes itself.
    thread->wait(QDeadlineTimer(1000));
}

void TQelMainForm::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (FShown)
        return;
    FShown = true;
    Guarded(this, [this] { FormShow(); });
}

void TQelMainForm::closeEvent(QCloseEvent *e)
{
    if (!FClosed) {
        FClosed = true;
        Guarded(this, [this] { FormClose(); });
    }
    e->accept();
}

bool TQelMainForm::event(QEvent *e)
{
    if (e->type() == TWindowMessage::EventType()) {
        const auto *msg = static_cast<const TWindowMessage *>(e);
        if (msg->Msg == WM_FILE_LOADED && msg->WParam == kBlockBegunMessage) {
            // Only shown: the bar moves on while the thread reads (the load itself ignores it).
            if (auto *bar = dynamic_cast<TLoadingBar *>(cxProgressBar1))
                bar->BlockBegun(int(msg->LParam));
        }
        if (msg->Msg == WM_FILE_LOADED)
            Guarded(this, [&] { WMFileLoaded(*msg); });
        return true;
    }
    return QMainWindow::event(e);
}

void TQelMainForm::HideRibbonContexts()
{
    for (int i = 0; i < dxRibbon1->ContextCount(); ++i)
        dxRibbon1->Context(i)->SetVisible(false);
}

void TQelMainForm::bbtnLHelpVideosClick()
{
    dxRibbonBackstageView1->SetActiveTab(dxRibbonBackstageViewTabSheet3);
    dxRibbonBackstageView1->ShowView();
}

void TQelMainForm::bbtnLUserManualsClick()
{
    dxRibbonBackstageView1->SetActiveTab(dxRibbonBackstageViewTabSheet5);
    dxRibbonBackstageView1->ShowView();
}

void TQelMainForm::dxDockPanelNavigatorVisibleChanged(bool Shown)
{
    actNavEnable->setChecked(Shown);
}
void TQelMainForm::dxDockPanelMissionDetailsVisibleChanged(bool Shown)
{
    actNavShocksEnable->setChecked(Shown);
}
void TQelMainForm::dxDockPanelSensorGridTempVisibleChanged(bool Shown)
{
    actNavSensorsEnable->setChecked(Shown);
}
void TQelMainForm::dxDockPanelSensorGridBatteryVisibleChanged(bool Shown)
{
    actNavBatteryEnable->setChecked(Shown);
}
