/*
 * Holds the overlay state that the paint, cursor and setup handlers share.
 */
#include "app/selected_event/SelectedEventState.h"

TCursorPointCache gShockCursorPointCache;
TCursorPointCache gSpectrumCursorPointCache;
QElapsedTimer gShockCursorWatch;
QList<TOverlayText> gShockHeaderTexts;
QList<TOverlayText> gSpectrumHeaderTexts;
