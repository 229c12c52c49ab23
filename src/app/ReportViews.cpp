// The three views of a shown mission, the reset they start with, and the battery panel's toggle.
#include "app/uMain.h"

void TQelMainForm::ResetViews() {}
void TQelMainForm::actSetViewOverviewExecute() {}
void TQelMainForm::actSetViewShockExecute() {}
void TQelMainForm::actSetViewReportExecute() {}
void TQelMainForm::actNavBatteryEnableExecute() {}
void TQelMainForm::ShowShockEvent(int EventIndex)
{
    Q_UNUSED(EventIndex);
}
