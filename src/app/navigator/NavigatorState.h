// State of the navigator band and of the events chart's drawing that several handlers of the main
// window share: the whole/previous toggle, the band-filter cache, the point sizes of the events chart,
// the absorption arrays and the stopwatch of the events chart's value cursor.
#pragma once

#include "charts/PointAbsorption.h"

#include <QColor>
#include <QElapsedTimer>

#include <vector>

// The whole/previous toggle: set while the band was widened to the whole range; the band to return
// to is kept in the saved Start and End.
extern bool gNavigatorWholeRange;
extern double gNavigatorSavedStart;
extern double gNavigatorSavedEnd;
// The band was moved to show the selected event; consumed by the next band recompute.
extern bool gBandMovedBySelection;
// The band's Start and End at the last recompute of the band filters (-1 before the first).
extern double gBandFilterStart;
extern double gBandFilterEnd;

// Half-sizes of a plain event point and of an absorber (twice the plain ones).
extern int gShockPointWidth;
extern int gShockPointHeight;
extern int gAbsorberPointWidth;
extern int gAbsorberPointHeight;
extern QColor gAbsorberColor;

// The absorption arrays of the events chart, one entry per point of the events series, rebuilt by
// every pass outside filter mode.
extern qel::TAbsorptionState gAbsorptionState;
extern std::vector<bool> &gPointVisible;
extern std::vector<bool> &gPointIsAbsorber;
extern std::vector<qel::TAbsorbedList> &gAbsorbedLists;

// gFilteredEventIDs as a set for the point hooks of the charts, made again when the list changes.
const qel::TIdSet &FilteredEventIdSet();

// Time since the events chart's value cursor last moved.
extern QElapsedTimer gEventsCursorWatch;
