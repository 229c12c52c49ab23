// The mission details of the report pages.
#include "app/uMain.h"

void TQelMainForm::UpdateMissionDetails()
{
    FillMissionDetails();
}
void TQelMainForm::FillMissionDetails() {}
