// The grids of the in-memory tables: the top-ten view's columns and the grid column widths.
#include "app/uMain.h"

void TQelMainForm::UpdateQelUIGrids() {}
