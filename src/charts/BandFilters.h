// What the navigator's pre-draw hook derives from the band: the ID-range filter texts of the tables,
// the three lists of event IDs and the choice of the event to select. Pure functions of the event
// times, the band, the tables' row orders and which events pass the card filter; the hook applies
// the texts to the tables and acts on the selection.
#pragma once

#include "charts/SeriesIndex.h"

#include <QList>
#include <QString>

#include <functional>
#include <span>

namespace qel {

// "ID >= F AND ID <= L": the band filter of the all-shocks, sensor and battery tables.
QString BandIdFilterText(const IndexRange &range);
// "(card)" when the card filter text is not empty, else the empty text.
QString CardFilterText(const QString &cardFilter);
// "(ID >= F AND ID <= L)" followed by " AND (card)" when the card filter text is not empty.
QString BandAndCardFilterText(const IndexRange &range, const QString &cardFilter);

// Whether an event ID passes the card filter; an empty function stands for the empty card filter.
using CardFilterPass = std::function<bool(int id)>;

struct BandEventLists
{
    IndexRange range;                  // the in-band event range (First, Last)
    QList<int> inBandEventIds;         // all-shocks table rows under the band filter
    QList<int> filteredEventIds;       // filtered-shocks table rows under the card filter
    QList<int> inBandFilteredEventIds; // filtered-shocks table rows under band and card filters
};

// The three lists, each in the row order of its table: `allShocksOrder` is the ID order of the
// all-shocks table, `filteredShocksOrder` that of the filtered-shocks table (each holds every ID
// once). The lists follow these orders, not the ID order.
BandEventLists ComputeBandEventLists(std::span<const double> eventTimes, double bandStart, double bandEnd,
                                     std::span<const int> allShocksOrder,
                                     std::span<const int> filteredShocksOrder, const CardFilterPass &passes);

// 0, 1, ..., count - 1: the row order of a table indexed by ID.
QList<int> AscendingIds(int count);

// The selection after a recompute of the band lists.
struct BandSelection
{
    enum class Action {
        None,          // filter mode with nothing in the band passing the card filter: no change
        NoEventInView, // set the no-event-in-view flag; the selected event stays
        KeepSelected,  // the band was moved to show the selected event: clear that flag, keep the
                       // event and move the all-shocks table to it before the final move below
        ShowEvent,     // select `eventId`
        LocateOnly     // nothing newly selected; only move the grid to the selected event
    };
    Action action = Action::None;
    int eventId = -1;
    // For KeepSelected, ShowEvent and LocateOnly the hook finally moves to the selected event's row:
    // in the filtered-shocks table in filter mode, else in the all-shocks table.
    bool locateInFilteredTable = false;
};

struct BandSelectionInput
{
    std::span<const double> eventTimes;
    double bandEnd = 0.0;
    bool filterMode = false;
    bool bandMovedBySelection = false;
};

// A band whose end falls exactly on an event time holds no event to select.
BandSelection ChooseBandSelection(const BandSelectionInput &input, const BandEventLists &lists);

} // namespace qel
