// Opening a mission: the open dialog, the command line, the loading screen, accepting or refusing the
// file, failed reads, and closing the window while a read runs.
#include "app/MainFormFixture.h"

#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "platform/dock/TDockPanel.h"
#include "platform/ribbon/TRibbon.h"
#include "platform/system/TTaskbarProgress.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

namespace {
const QString kRefusalText = QString::fromUtf8(
    "This file cannot be displayed.\r\n\r\nPlease check if your data file meets the following "
    "requirements:\r\n\r\n"
    "\u2022 Your QEL407 data logger was configured for shock measurements using the QEL Shock "
    "program.\r\n\r\n"
    "\u2022 The original file of the recorded measurement data has not previously been edited.");

QString StartCaption()
{
    return QStringLiteral("QEL407 Quiverdeck v") + GetFileVersionText(GetExecutableFullPath());
}
} // namespace

class TstMainFormLoading : public QObject, public MainFormFixture
{
    Q_OBJECT
  private slots:
    void init() { SetUp(); }
    void cleanup() { TearDown(); }

    void openDialogLoadsAnAcceptedMission();
    void openDialogTakesTheDefaultFilter();
    void cancelledDialogChangesNothing();
    void missionWithoutRecordGetsDefaults();
    void missionWithoutAccelerationHasNoShockData();
    void manyEventsSwitchPointAbsorptionOff();
    void refusedFilesReturnToTheStartScreen_data();
    void refusedFilesReturnToTheStartScreen();
    void failedReadsNameTheFileAndTheReason_data();
    void failedReadsNameTheFileAndTheReason();
    void commandLineOpensTheFirstParameter();
    void emptyNameOrRunningLoadStartsNothing();
    void closingDuringAReadStopsItFirst();
};

void TstMainFormLoading::openDialogLoadsAnAcceptedMission()
{
    const QString file = WriteMission("accepted.kvibex", 3, 50, true, "qel407_reader.exe", 4.0f);
    TQelMainForm form;
    form.show();
    form.dxLayoutItemReportIsFiltered->setVisible(true);
    form.dxLayoutItemReportIsFilteredCover->setVisible(true);
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();

    // Right after the start the loading screen is up and the open buttons are off.
    QVERIFY(form.IsLoading());
    QVERIFY(gBusy);
    QVERIFY(!form.pnlLoading->isHidden());
    QCOMPARE(form.PnlLoadingMsg->text(), QStringLiteral("Reading file data..."));
    QCOMPARE(form.cxProgressBar1->maximum(), 9);
    QVERIFY(form.dxTaskbarProgress1->Active());
    QVERIFY(!form.dxBarOpenNewFile->isEnabled() && !form.barbtnlrgOpenDemoFile->isEnabled());
    QCOMPARE(form.windowTitle(), StartCaption() + " [accepted.kvibex]");
    QCOMPARE(gCurrentFileName, QStringLiteral("accepted.kvibex"));
    QVERIFY(form.dxLayoutItemReportIsFiltered->isHidden() &&
            form.dxLayoutItemReportIsFilteredCover->isHidden());

    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(Dlg->OpenRequests.size(), 1);
    QCOMPARE(Dlg->OpenRequests[0].InitialDir, gLastFolder);
    QCOMPARE(Dlg->OpenRequests[0].FilterIndex, 1);
    QCOMPARE(gEventList.Count(), 3);
    QVERIFY(!gBusy);
    QVERIFY(!gNoShockData);
    QVERIFY(form.ReadFileThread() == nullptr);
    QVERIFY(form.pnlLoading->isHidden());
    QVERIFY(!form.dxTaskbarProgress1->Active());
    QCOMPARE(form.cxProgressBar1->value(), 9);
    QCOMPARE(form.PnlLoadingMsg->text(), QStringLiteral("Finishing up..."));
    QCOMPARE(form.FrontClientPanel(), form.MainPanel);
    QVERIFY(!form.btngrpView->isHidden());
    QVERIFY(form.dxBarOpenNewFile->isEnabled() && form.barbtnlrgOpenDemoFile->isEnabled());
    QCOMPARE(form.windowTitle(), StartCaption() + " [accepted.kvibex]");
    // The mission record is in force: its level sets the acceleration alarm, its rows show.
    QCOMPARE(gMissionData.sID, QStringLiteral("M-0042"));
    QCOMPARE(form.dxBarSpinAlarmAccMin->Value(), -4.0);
    QCOMPARE(form.dxBarSpinAlarmAccMax->Value(), 4.0);
    QVERIFY(form.dxLayoutLabeledNoConfigOptions->isHidden() &&
            form.lblReportCoverNoConfigOptions->isHidden());
    for (QWidget *w : form.ReportConfigItems + form.ReportCoverConfigItems)
        QVERIFY(!w->isHidden());
    QCOMPARE(gA1Name, QStringLiteral("A1"));
}

void TstMainFormLoading::openDialogTakesTheDefaultFilter()
{
    TQelMainForm form;
    form.cmbSettingsDefFileFilter->setCurrentIndex(1);
    form.actFileOpen->trigger(); // unscripted: cancelled
    QCOMPARE(Dlg->OpenRequests.size(), 1);
    QCOMPARE(Dlg->OpenRequests[0].FilterIndex, 2);
}

void TstMainFormLoading::cancelledDialogChangesNothing()
{
    TQelMainForm form;
    form.show();
    const QString caption = form.windowTitle();
    Dlg->AnswerOpenCancel();
    form.actFileOpen->trigger();
    QVERIFY(!form.IsLoading());
    QVERIFY(form.pnlLoading->isHidden());
    QVERIFY(form.dxBarOpenNewFile->isEnabled());
    QCOMPARE(form.windowTitle(), caption);
    QVERIFY(!gBusy);
}

void TstMainFormLoading::missionWithoutRecordGetsDefaults()
{
    const QString file = WriteMission("norecord.kvibex", 1, 5, false);
    TQelMainForm form;
    form.show();
    form.tedA2Name->setText("Strain");
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gMissionData.sID, QStringLiteral("-"));
    QCOMPARE(gMissionData.sTitle, QStringLiteral("-"));
    QCOMPARE(gMissionData.sOperator, QStringLiteral("-"));
    QCOMPARE(gMissionData.adxl_level_on, 6.0f);
    QCOMPARE(gMissionData.adxl_level_off, 6.0f);
    QCOMPARE(form.dxBarSpinAlarmAccMin->Value(), -6.0);
    QCOMPARE(form.dxBarSpinAlarmAccMax->Value(), 6.0);
    QVERIFY(!form.dxLayoutLabeledNoConfigOptions->isHidden() &&
            !form.lblReportCoverNoConfigOptions->isHidden());
    for (QWidget *w : form.ReportConfigItems + form.ReportCoverConfigItems)
        QVERIFY(w->isHidden());
    QCOMPARE(gA2Name, QStringLiteral("Strain"));

    // With "Load Acc. Alarm Values from File" off the spins keep the user's values.
    form.chboxLoadAccAlarmFromFile->setChecked(false);
    form.dxBarSpinAlarmAccMin->SetValue(-9);
    form.dxBarSpinAlarmAccMax->SetValue(9);
    Dlg->AnswerOpenWith(WriteMission("record.kvibex", 1, 5, true, "qel407_reader.exe", 3.0f));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QCOMPARE(form.dxBarSpinAlarmAccMax->Value(), 9.0);
    QCOMPARE(form.dxBarSpinAlarmAccMin->Value(), -9.0);
}

void TstMainFormLoading::missionWithoutAccelerationHasNoShockData()
{
    MissionFileBuilder b;
    b.Creator().RecordingStart(9000.0).Channels({"T", "RH"});
    b.Records(
        {MissionFileBuilder::Record(0.0, {20.0f, 40.0f}), MissionFileBuilder::Record(0.01, {21.0f, 41.0f})});
    const QString file = b.Save(FilePath("sensors.kvibex"));
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QCOMPARE(gEventList.Count(), 0);
    QVERIFY(!gAccXPresent && !gAccYPresent && !gAccZPresent);
    QVERIFY(gNoShockData);
    QCOMPARE(form.FrontClientPanel(), form.MainPanel);
}

void TstMainFormLoading::manyEventsSwitchPointAbsorptionOff()
{
    // 10000 events leave the switch as it is; 10001 switch it off.
    for (int events : {10000, 10001}) {
        const QString file = WriteMission(QStringLiteral("many%1.kvibex").arg(events), events, 1);
        TQelMainForm form;
        form.show();
        QVERIFY(form.chboxShockChartPointAbsorption->isChecked());
        Dlg->AnswerOpenWith(file);
        form.actFileOpen->trigger();
        QVERIFY(WaitForLoad(form));
        QCOMPARE(gEventList.Count(), events);
        QCOMPARE(form.chboxShockChartPointAbsorption->isChecked(), events == 10000);
    }
}

void TstMainFormLoading::refusedFilesReturnToTheStartScreen_data()
{
    QTest::addColumn<QString>("creator");
    QTest::addColumn<int>("samples");
    QTest::addColumn<bool>("refused");
    QTest::newRow("foreign creator") << "other_tool.exe" << 10 << true;
    QTest::newRow("creator case differs") << "QEL407_reader.exe" << 10 << true;
    QTest::newRow("25001 samples in an event") << "qel_createShockFile.exe" << 25001 << true;
    QTest::newRow("25000 samples in an event") << "qelCARD_reader.exe (kvibex)" << 25000 << false;
}

void TstMainFormLoading::refusedFilesReturnToTheStartScreen()
{
    QFETCH(QString, creator);
    QFETCH(int, samples);
    QFETCH(bool, refused);
    const QString file = WriteMission("mission.kvibex", 2, samples, true, creator);
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QVERIFY(form.ReadFileThread() == nullptr);
    QVERIFY(form.pnlLoading->isHidden());
    QVERIFY(!form.dxTaskbarProgress1->Active());
    QVERIFY(form.dxBarOpenNewFile->isEnabled() && form.barbtnlrgOpenDemoFile->isEnabled());
    if (!refused) {
        QVERIFY(Dlg->Messages.isEmpty());
        QCOMPARE(form.FrontClientPanel(), form.MainPanel);
        return;
    }
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(Dlg->Messages[0].Text, kRefusalText);
    QCOMPARE(Dlg->Messages[0].Icon, TMsgIcon::Error);
    QCOMPARE(Dlg->Messages[0].Buttons, int(mbOK));
    QCOMPARE(form.windowTitle(), StartCaption());
    QCOMPARE(gCurrentFileName, QStringLiteral("None"));
    QCOMPARE(form.FrontClientPanel(), form.WellcomePanel);
    for (TRibbonGroup *g :
         {form.btngrpNavigator, form.btngrpView, form.btngrpAlarm, form.btngrpFilter, form.btngrpShock})
        QVERIFY(g->isHidden());
    for (TRibbonButton *b : {form.dxBarOverview, form.dxBarLargeShockView, form.dxBarReport,
                             form.barbtnlrgPrint, form.barbtnlrgExport})
        QVERIFY(!b->isEnabled());
    QVERIFY(form.barbtnlrgPrintOnly->isHidden() && form.barbtnlrgExportOnly->isHidden());
    QVERIFY(!form.barbtnlrgPrint->isHidden() && !form.barbtnlrgExport->isHidden());
    QVERIFY(!form.dxDockPanelNavigator->Shown());
    QVERIFY(gBusy); // a refusal does not end the busy state; the next load starts anew

    // The window can open the next file.
    Dlg->AnswerOpenWith(WriteMission("good.kvibex", 1, 5));
    form.actFileOpen->trigger();
    QVERIFY(WaitForLoad(form));
    QCOMPARE(Dlg->Messages.size(), 1);
    QCOMPARE(gCurrentFileName, QStringLiteral("good.kvibex"));
    QVERIFY(!gBusy);
}

void TstMainFormLoading::failedReadsNameTheFileAndTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing file") << "missing"
                                  << "The file is missing or cannot be opened.";
    QTest::newRow("damaged file") << "damaged"
                                  << "The file is damaged.";
}

void TstMainFormLoading::failedReadsNameTheFileAndTheReason()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString file = FilePath("nothing-here.kvibex");
    if (kind == "damaged") {
        // A creator block without its text: the typed read runs past the block.
        MissionFileBuilder b;
        b.Block(1, BlockPayload().Word(40));
        file = b.Save(FilePath("damaged.kvibex"));
    }
    TQelMainForm form;
    form.show();
    Dlg->AnswerOpenWith(file);
    form.actFileOpen->trigger();
    QVERIFY(!form.pnlLoading->isHidden()); // the loading screen is shown before the thread answers
    QVERIFY(WaitForLoad(form));
    QCOMPARE(Dlg->Messages.size(), 1);
    const auto &m = Dlg->Messages[0];
    QCOMPARE(m.Icon, TMsgIcon::Error);
    QVERIFY2(m.Text.contains(QDir::toNativeSeparators(file)), qPrintable(m.Text));
    QVERIFY2(m.Text.endsWith(reason), qPrintable(m.Text));
    QVERIFY(!gBusy);
    QVERIFY(form.ReadFileThread() == nullptr);
    QVERIFY(form.pnlLoading->isHidden());
    QCOMPARE(form.FrontClientPanel(), form.WellcomePanel);
    QCOMPARE(form.windowTitle(), StartCaption());
    QCOMPARE(gCurrentFileName, QStringLiteral("None"));
    QVERIFY(form.dxBarOpenNewFile->isEnabled() && form.barbtnlrgOpenDemoFile->isEnabled());
}

void TstMainFormLoading::commandLineOpensTheFirstParameter()
{
    const QString file = WriteMission("cmdline.kvibex", 2, 20);
    TQelMainForm form;
    form.CommandLineParams = {file, FilePath("ignored.kvibex")};
    form.dxLayoutItemReportIsFiltered->setVisible(true); // the command line leaves the report pages alone
    form.show();
    QVERIFY(!form.dxLayoutItemReportIsFiltered->isHidden());
    QVERIFY(form.IsLoading());
    QCOMPARE(form.PnlLoadingMsg->text(), QStringLiteral("Reading file data..."));
    QCOMPARE(form.cxProgressBar1->value(), 0);
    QVERIFY(!form.pnlLoading->isHidden());
    QVERIFY(!form.dxBarOpenNewFile->isEnabled());
    QVERIFY(WaitForLoad(form));
    QVERIFY(Dlg->Messages.isEmpty());
    QVERIFY(Dlg->OpenRequests.isEmpty());
    QCOMPARE(gCurrentFileName, QStringLiteral("cmdline.kvibex"));
    QCOMPARE(gEventList.Count(), 2);
    QCOMPARE(form.FrontClientPanel(), form.MainPanel);
}

void TstMainFormLoading::emptyNameOrRunningLoadStartsNothing()
{
    const QString first = WriteMission("first.kvibex", 1, 5);
    const QString second = WriteMission("second.kvibex", 4, 5);
    TQelMainForm form;
    form.show();
    const QString caption = form.windowTitle();
    QVERIFY(!form.StartFileLoad(QString()));
    QCOMPARE(form.windowTitle(), caption);
    QVERIFY(!gBusy);
    QVERIFY(!form.IsLoading());

    QVERIFY(form.StartFileLoad(first));
    QVERIFY(!form.StartFileLoad(second)); // one read at a time
    QCOMPARE(gCurrentFileName, QStringLiteral("first.kvibex"));
    QVERIFY(WaitForLoad(form));
    QCOMPARE(gEventList.Count(), 1);
    QVERIFY(form.StartFileLoad(second));
    QVERIFY(WaitForLoad(form));
    QCOMPARE(gEventList.Count(), 4);
}

void TstMainFormLoading::closingDuringAReadStopsItFirst()
{
    // Large enough that the read is still running when the window closes right after starting it.
    const QString file = WriteMission("large.kvibex", 40, 20000);
    auto form = std::make_unique<TQelMainForm>();
    form->show();
    QVERIFY(form->StartFileLoad(file));
    QPointer<TReadFileThread> thread = form->ReadFileThread();
    QVERIFY(thread && thread->isRunning());
    form->close();
    QVERIFY(!thread || thread->isFinished());
    form.reset();
    QCoreApplication::processEvents(); // the stopped read's final message finds no window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!thread);
    QVERIFY(Dlg->Messages.isEmpty());
    // The read ended at the stop request, long before the end of the file.
    qint64 samples = 0;
    for (int i = 0; i < gEventList.Count(); ++i)
        samples += gEventList.Items(i)->Count();
    QVERIFY(samples < 40 * 20000);
}

QTEST_MAIN(TstMainFormLoading)
#include "tst_load_opening.moc"
