// Opening a mission file: the open commands, the loading screen, the start of the read, and what the
// window does with the reading thread's answer.
#include "app/form/uMain.h"

#include "app/form/HandlerGuards.h"
#include "app/settings/AnalogNames.h"

#include "datafile/uEvents.h"
#include "datafile/uExceptions1V0.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uReadFileThread.h"
#include "datafile/uWindowMessage.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dialogs/TOpenDialog.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TTaskbarProgress.h"
#include "platform/system/uWinTools1V4.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QStatusBar>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QStackedWidget>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
const int kMaxSamplesPerEvent = 25000;
const int kMaxEventsForPointAbsorption = 10000;
const float kDefaultShockLevel = 6.0f;

// The message-loop pass between the steps of a load, so the loading panel repaints.
void ProcessPendingMessages()
{
    QCoreApplication::processEvents();
}
} // namespace

void TQelMainForm::actFileOpenExecute()
{
    OpenFromDialog(gLastFolder);
}

void TQelMainForm::barbtnlrgOpenDemoFileClick()
{
    OpenFromDialog(GetExecutableFolder() + QStringLiteral("data/"));
}

void TQelMainForm::actFileCloseExecute()
{
    // Closing a mission is not offered: the next file opened replaces it.
}

void TQelMainForm::OpenFromDialog(const QString &InitialDir)
{
    if (FLoadRunning)
        return;
    OpenDialog1->InitialDir = InitialDir;
    OpenDialog1->FilterIndex = cmbSettingsDefFileFilter->currentIndex() + 1;
    if (!OpenDialog1->Execute(this))
        return;
    PrepareAndStartLoad(OpenDialog1->FileName, true);
}

void TQelMainForm::PrepareAndStartLoad(const QString &FileName, bool HideReportFilterItems)
{
    // The load starts also when a step of the preparation fails; the failure is reported afterwards.
    std::exception_ptr failure;
    try {
        PrepareLoadingScreen(HideReportFilterItems);
    } catch (...) {
        failure = std::current_exception();
    }
    ProcessPendingMessages();
    StartFileLoad(FileName);
    if (failure)
        std::rethrow_exception(failure);
}

void TQelMainForm::PrepareLoadingScreen(bool HideReportFilterItems)
{
    dxBarOpenNewFile->setEnabled(false);
    barbtnlrgOpenDemoFile->setEnabled(false);
    for (TDockPanel *p : {dxDockPanelNavigator, dxDockPanelMissionDetails, dxDockPanelSensorGridBattery,
                          dxDockPanelSensorGridTemp})
        p->Close();
    for (TRibbonGroup *g : {btngrpNavigator, btngrpView, btngrpLayout})
        g->setVisible(false);
    for (TRibbonButton *b : {dxBarReport, dxBarLargeShockView, dxBarOverview})
        b->setEnabled(false);
    for (TRibbonGroup *g : {btngrpFiltering, btngrpShock, btngrpFilter, btngrpAlarm})
        g->setVisible(false);
    if (HideReportFilterItems) {
        dxLayoutItemReportIsFiltered->setVisible(false);
        dxLayoutItemReportIsFilteredCover->setVisible(false);
    }
    BringToFront(WellcomePanel);
    PnlLoadingMsg->setText(QStringLiteral("Reading file data..."));
    cxProgressBar1->setMaximum(9);
    cxProgressBar1->setValue(0);
    dxTaskbarProgress1->SetMax(9);
    dxTaskbarProgress1->SetActive(true);
    BringToFront(pnlLoading);
    pnlLoading->setVisible(true);
}

bool TQelMainForm::StartFileLoad(const QString &FileName)
{
    if (FileName.isEmpty())
        return false;
    // One load at a time: the model has no lock, and a second thread would write it too.
    if (FLoadRunning)
        return false;
    FLoadRunning = true;
    FLoadFileName = FileName;
    gBusy = true;
    if (QStatusBar *bar = findChild<QStatusBar *>())
        bar->clearMessage();
    // Work of an earlier load still reading the model ends first.
    FSensorSeriesWork.reset();
    ClearMissionViews();
    gEventList.Clear();
    gSensorList.Clear();
    for (QLabel *l : {LblBeginTime, LblEndTime, LblEventsNo, lblTotalIntensity, lblReportCoverTotalIntensity})
        l->clear();
    // The band filters and event lists belong to the mission: the next navigator draw rebuilds them,
    // even when the new mission's band equals the old one.
    gNavigatorRecalcPending = true;
    gSensorPresentTemp = gSensorPresentTempRH = gSensorPresentTempP = gSensorPresentRH = false;
    gSensorPresentPressure = gSensorPresentLight = gSensorPresentBattery = false;
    barbtnlrgPrint->setEnabled(false);
    barbtnlrgExport->setEnabled(false);
    gMissionData.bValid = false;
    const QString name = QFileInfo(FileName).fileName();
    setWindowTitle(StartCaption() + QStringLiteral(" [") + name + QStringLiteral("]"));
    gCurrentFileName = name;
    AddToRecentDocuments(FileName);
    gAccXPresent = gAccYPresent = gAccZPresent = false;
    // The limit of the options page, as it is when the read starts; 0 is the program's own.
    FReadFileThread =
        new TReadFileThread(this, FileName, qint64(spnSettingsReadMemoryLimit->value()) * 1024 * 1024);
    return true;
}

void TQelMainForm::WMFileLoaded(const TWindowMessage &Message)
{
    // A read stopped because the window closed has nobody left to report to.
    if (FClosed)
        return;
    if (Message.WParam == 2) {
        FReadFileThread = nullptr;
        ShowFileReadFailed(static_cast<int>(Message.LParam));
        return;
    }
    if (Message.WParam != 1)
        return;

    FReadFileThread = nullptr;
    if (!gEventList.ValidCreator) {
        ShowFileCannotBeDisplayed();
        return;
    }
    for (int i = 0; i < gEventList.Count(); ++i)
        if (gEventList.Items(i)->Count() > kMaxSamplesPerEvent) {
            ShowFileCannotBeDisplayed();
            return;
        }
    if (gEventList.Count() == 0)
        gAccXPresent = gAccYPresent = gAccZPresent = false;
    if (gEventList.Count() > kMaxEventsForPointAbsorption)
        chboxShockChartPointAbsorption->setChecked(false);
    gNoShockData = !(gAccXPresent && gAccYPresent && gAccZPresent);

    const bool valid = gMissionData.bValid;
    if (!valid) {
        gMissionData.sID = gMissionData.sTitle = gMissionData.sOperator = QStringLiteral("-");
        gMissionData.adxl_level_on = gMissionData.adxl_level_off = kDefaultShockLevel;
    }
    dxLayoutLabeledNoConfigOptions->setVisible(!valid);
    lblReportCoverNoConfigOptions->setVisible(!valid);
    for (QWidget *w : ReportConfigItems + ReportCoverConfigItems)
        w->setVisible(valid);
    if (chboxLoadAccAlarmFromFile->isChecked()) {
        dxBarSpinAlarmAccMin->SetValue(-gMissionData.adxl_level_on);
        dxBarSpinAlarmAccMax->SetValue(gMissionData.adxl_level_on);
    }
    // The names become field names: one that cannot (set from outside the options page) is replaced.
    SetAnalogNames(UsableAnalogNames(AnalogNames(), &FLoadNotes));
    gA1Name = tedA1Name->text();
    gA2Name = tedA2Name->text();
    gA3Name = tedA3Name->text();
    gA4Name = tedA4Name->text();

    // A step that fails ends the load as a failed read does: nothing is left half loading.
    try {
        RunLoadSteps();
    } catch (const std::exception &e) {
        FSensorSeriesWork.reset();
        ShowFileLoadFailed(qel::guards::ErrorText(e));
        return;
    }
    ShowLoadNotes();
}

void TQelMainForm::RunLoadSteps()
{
    // The sensor series' points are worked out while the tables fill.
    StartSensorSeriesWork();
    PnlLoadingMsg->setText(QStringLiteral("Loading the data..."));
    cxProgressBar1->setValue(1);
    ProcessPendingMessages();
    LoadQelFileData();

    PnlLoadingMsg->setText(QStringLiteral("Populating the chart series..."));
    cxProgressBar1->setValue(6);
    PopulateChartSeries();

    PnlLoadingMsg->setText(QStringLiteral("Updating UI..."));
    ProcessPendingMessages();
    cxProgressBar1->setValue(7);
    UpdateQelUI();

    PnlLoadingMsg->setText(QStringLiteral("Preparing Report..."));
    cxProgressBar1->setValue(8);
    ProcessPendingMessages();
    UpdateReportEventsChartImage();

    PnlLoadingMsg->setText(QStringLiteral("Finishing up..."));
    cxProgressBar1->setValue(9);
    ProcessPendingMessages();
    FileLoadComplete();
    // A file whose content stopped early (cut, damaged, a wrong checksum) shows what was read; the
    // status bar says where it stopped.
    if (gLastReadEnd.EndedEarly()) {
        statusBar()->show();
        statusBar()->showMessage(gLastReadEnd.Note());
    }
}

void TQelMainForm::ReturnToStartScreen()
{
    for (TRibbonGroup *g : {btngrpNavigator, btngrpView, btngrpAlarm})
        g->setVisible(false);
    for (QAction *a : {actSetViewReport, actSetViewShock, actSetViewOverview})
        a->setChecked(false);
    for (TRibbonButton *b :
         {dxBarOverview, dxBarLargeShockView, dxBarReport, barbtnlrgPrint, barbtnlrgExport})
        b->setEnabled(false);
    barbtnlrgPrintOnly->setVisible(false);
    barbtnlrgExportOnly->setVisible(false);
    barbtnlrgPrint->setVisible(true);
    barbtnlrgExport->setVisible(true);
    pnlLoading->setVisible(false);
    dxTaskbarProgress1->SetActive(false);
    btngrpFilter->setVisible(false);
    btngrpShock->setVisible(false);
    BringToFront(WellcomePanel);
    setWindowTitle(StartCaption());
    dxBarOpenNewFile->setEnabled(true);
    barbtnlrgOpenDemoFile->setEnabled(true);
    gCurrentFileName = QStringLiteral("None");
    FLoadRunning = false;
}

void TQelMainForm::ShowFileCannotBeDisplayed()
{
    ReturnToStartScreen();
    const QStringList lines = {
        QStringLiteral("This file cannot be displayed."),
        QString(),
        QStringLiteral("Please check if your data file meets the following requirements:"),
        QString(),
        QStringLiteral(
            "\u2022 Your QEL407 data logger was configured for shock measurements using the QEL Shock "
            "program."),
        QString(),
        QStringLiteral(
            "\u2022 The original file of the recorded measurement data has not previously been edited.")};
    Dialogs().MessageBox(this, lines.join(QStringLiteral("\r\n")), QStringLiteral("Error"), TMsgIcon::Error,
                         mbOK);
}

void TQelMainForm::ShowFileReadFailed(int Code)
{
    // A failed read leaves the window as a refused file does, but nothing is loading any more.
    ReturnToStartScreen();
    gBusy = false;
    QString reason;
    switch (Code) {
    case 1000:
        reason = QStringLiteral("The file is missing or cannot be opened.");
        break;
    case 3:
        reason = QStringLiteral("The reading was stopped.");
        break;
    case kQelMemoryLimit:
        // Names the limit, and where it is set.
        reason = gLastReadError + QStringLiteral(
                                      " The limit is set on the Options page (\"Memory limit for reading a file\").");
        break;
    default:
        reason = QStringLiteral("The file is damaged.");
        break;
    }
    const QString text = QStringLiteral("The file cannot be read:\r\n\r\n") +
                         QDir::toNativeSeparators(FLoadFileName) + QStringLiteral("\r\n\r\n") + reason;
    Dialogs().MessageBox(this, text, QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}

void TQelMainForm::ShowFileLoadFailed(const QString &Reason)
{
    ReturnToStartScreen();
    gBusy = false;
    FLoadNotes.clear();
    const QString text = QStringLiteral("The file cannot be loaded:\r\n\r\n") +
                         QDir::toNativeSeparators(FLoadFileName) + QStringLiteral("\r\n\r\n") + Reason;
    Dialogs().MessageBox(this, text, QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}

void TQelMainForm::ShowLoadNotes()
{
    if (FLoadNotes.isEmpty())
        return;
    const QString text = FLoadNotes.join(QStringLiteral("\r\n\r\n"));
    FLoadNotes.clear();
    Dialogs().MessageBox(this, text, QStringLiteral("Information"), TMsgIcon::Information, mbOK);
}

void TQelMainForm::ReleaseBlockedOpen(const QString &FileName)
{
#ifdef Q_OS_UNIX
    struct stat info = {};
    if (FileName.isEmpty() || ::stat(QFile::encodeName(FileName).constData(), &info) != 0 ||
        !S_ISFIFO(info.st_mode))
        return;
    // Fails at once (and changes nothing) when no reader waits.
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
#else
    Q_UNUSED(FileName);
#endif
}
