// Steps of start-up, close and loading whose work belongs to areas of the window that are not built
// yet: the charts, the in-memory tables, the report pages, the settings file, the recent documents and
// the user manuals. Each routine is called at its place in the sequence and does nothing until its area
// provides it; an area that lands moves its routine out of this file.
#include "app/form/uMain.h"

// Start-up: design values of the charts and the card layout (item names of the card layout, cursor
// stopwatches, event point sizes and colours, selected-event chart symbols and value table, the axis
// colours of the sensors chart).
void TQelMainForm::ApplyDesignDefaults() {}
