/*
 * Defines the shared cursor caches, stopwatch and header texts of SelectedEventGlobals.h.
 */
#include "app/SelectedEventGlobals.h"

TCursorPointCache gShockCursorPointCache;
TCursorPointCache gSpectrumCursorPointCache;
QElapsedTimer gShockCursorWatch;
QList<TOverlayText> gShockHeaderTexts;
QList<TOverlayText> gSpectrumHeaderTexts;
