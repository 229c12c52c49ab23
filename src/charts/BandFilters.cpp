/*
 * Turns a time band into filter texts, lists of event IDs and a choice of event, without keeping
 * state between calls. ComputeBandEventLists must run first, since ChooseBandSelection reads its
 * range and lists. Both need the same event times, because the range is used to index them.
 */
#include "charts/BandFilters.h"

#include <algorithm>

namespace qel {

QString BandIdFilterText(const IndexRange &range)
{
    return QStringLiteral("ID >= %1 AND ID <= %2").arg(range.first).arg(range.last);
}

QString CardFilterText(const QString &cardFilter)
{
    if (cardFilter.isEmpty())
        return QString();
    return QLatin1Char('(') + cardFilter + QLatin1Char(')');
}

QString BandAndCardFilterText(const IndexRange &range, const QString &cardFilter)
{
    // Both parts get parentheses so that an OR in the card text cannot loosen the range: 3 .. 7
    // with "A OR B" gives "(ID >= 3 AND ID <= 7) AND (A OR B)".
    QString text = QLatin1Char('(') + BandIdFilterText(range) + QLatin1Char(')');
    if (!cardFilter.isEmpty())
        text += QStringLiteral(" AND (") + cardFilter + QLatin1Char(')');
    return text;
}

BandEventLists ComputeBandEventLists(std::span<const double> eventTimes, double bandStart, double bandEnd,
                                     std::span<const int> allShocksOrder,
                                     std::span<const int> filteredShocksOrder, const CardFilterPass &passes)
{
    BandEventLists lists;
    lists.range = GetSeriesIndexRangePoint(eventTimes, bandStart, bandEnd);
    const IndexRange &r = lists.range;
    // With First = -1 the range -1 .. -1 selects no ID, as the table filter does.
    const auto inBand = [&r](int id) { return id >= r.first && id <= r.last; };
    // Calling an empty std::function throws, so emptiness is tested first and lets every ID pass.
    const auto passesCard = [&passes](int id) { return !passes || passes(id); };

    for (int id : allShocksOrder) {
        if (inBand(id))
            lists.inBandEventIds.append(id);
    }
    for (int id : filteredShocksOrder) {
        if (!passesCard(id))
            continue;
        // Added before the band test, so this list also holds passing events outside the band.
        lists.filteredEventIds.append(id);
        if (inBand(id))
            lists.inBandFilteredEventIds.append(id);
    }
    return lists;
}

QList<int> AscendingIds(int count)
{
    QList<int> ids;
    ids.reserve(std::max(count, 0));
    for (int i = 0; i < count; ++i)
        ids.append(i);
    return ids;
}

BandSelection ChooseBandSelection(const BandSelectionInput &input, const BandEventLists &lists)
{
    BandSelection selection;
    // Leaves with action None, and guarantees that min_element below has an element to return.
    if (input.filterMode && lists.inBandFilteredEventIds.isEmpty())
        return selection;

    const IndexRange &r = lists.range;
    const int count = static_cast<int>(input.eventTimes.size());
    // Also protects the indexing below, as std::span does not check bounds; -1 .. -1 ends here.
    if (r.first < 0 || r.last < r.first || r.last >= count) {
        selection.action = BandSelection::Action::NoEventInView;
        return selection;
    }
    // An event lying exactly on the band's end does not count as inside for the selection.
    if (!(input.eventTimes[r.last] < input.bandEnd && input.eventTimes[r.first] < input.bandEnd)) {
        selection.action = BandSelection::Action::NoEventInView;
        return selection;
    }

    selection.locateInFilteredTable = input.filterMode;
    // Tested before the other cases so that a band moved to show an event does not replace that
    // event.
    if (input.bandMovedBySelection) {
        selection.action = BandSelection::Action::KeepSelected;
    } else if (input.filterMode) {
        // The list follows the table's rows, so the lowest ID must be searched for: 9, 4, 6
        // selects 4.
        selection.action = BandSelection::Action::ShowEvent;
        selection.eventId =
            *std::min_element(lists.inBandFilteredEventIds.cbegin(), lists.inBandFilteredEventIds.cend());
    } else if (IsValueInArray(lists.inBandEventIds, static_cast<int>(lists.inBandEventIds.size()) - 1,
                              r.first)) {
        selection.action = BandSelection::Action::ShowEvent;
        selection.eventId = r.first;
    } else {
        selection.action = BandSelection::Action::LocateOnly;
    }
    return selection;
}

} // namespace qel
