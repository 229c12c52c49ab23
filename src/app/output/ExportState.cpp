// The export state of the main window: while a multi-file or workbook export runs, the form is
// disabled and the loading panel shows the export's text and progress.
#include "app/form/uMain.h"

#include "datafile/uExceptions1V0.h"
#include "platform/dialogs/TDialogService.h"
#include "platform/dock/TDockPanel.h"
#include "platform/system/TTaskbarProgress.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>

void TQelMainForm::EnterExportState(const QString &Text, int InitialMax)
{
    setEnabled(false);
    for (TDockPanel *p : {dxDockPanelNavigator, dxDockPanelMissionDetails, dxDockPanelSensorGridBattery,
                          dxDockPanelSensorGridTemp})
        p->Close();
    BringToFront(WellcomePanel);
    PnlLoadingMsg->setText(Text);
    if (InitialMax >= 0) {
        cxProgressBar1->setMaximum(InitialMax);
        dxTaskbarProgress1->SetMax(InitialMax);
    }
    SetExportProgress(0);
    dxTaskbarProgress1->SetActive(true);
    BringToFront(pnlLoading);
    pnlLoading->setVisible(true);
    QCoreApplication::processEvents();
}

void TQelMainForm::SetExportProgressMax(int Max)
{
    cxProgressBar1->setMaximum(Max);
    dxTaskbarProgress1->SetMax(Max);
}

void TQelMainForm::SetExportProgress(int Position)
{
    cxProgressBar1->setValue(Position);
    dxTaskbarProgress1->SetPosition(Position);
}

void TQelMainForm::LeaveExportState()
{
    pnlLoading->setVisible(false);
    dxTaskbarProgress1->SetActive(false);
    BringToFront(MainPanel);
    setEnabled(true);
    // Runs on the way out of an export, also while its failure travels up: a failure of the view
    // switch is shown here rather than replacing the export's own.
    try {
        actSetViewShockExecute();
    } catch (const Exception &e) {
        Dialogs().MessageBox(this, e.Message(), QStringLiteral("Error"), TMsgIcon::Error, mbOK);
    } catch (const std::exception &e) {
        Dialogs().MessageBox(this, QString::fromLocal8Bit(e.what()), QStringLiteral("Error"), TMsgIcon::Error,
                             mbOK);
    }
}
