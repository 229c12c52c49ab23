// The navigator's pre-draw hook: the band filters of the shock, sensor and battery tables, the three
// lists of event IDs and the selection of an event inside the band.
#include "app/navigator/NavigatorState.h"
#include "app/form/uMain.h"

#include "charts/BandFilters.h"
#include "charts/SeriesIndex.h"
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "platform/cardview/TCardLayoutView.h"
#include "platform/chart/TChart.h"
#include "platform/clienttable/ClientDataSet.h"
#include "platform/dock/TDockPanel.h"

#include <QAction>

#include <optional>
#include <span>

namespace {
std::span<const double> XsOf(const TChartSeries *series)
{
    const QVector<double> &xs = series->XValues();
    return {xs.constData(), size_t(xs.size())};
}

// The "ID" of every row of a table's current view, first to last, without the grids following.
QList<int> IdsOfRows(TClientDataSet *table)
{
    QList<int> ids;
    table->DisableControls();
    try {
        const int id = table->FieldByName(QStringLiteral("ID")).Index();
        const int count = table->RecordCount();
        ids.reserve(count);
        for (int r = 0; r < count; ++r)
            ids.append(table->ValueAt(r, id).toInt());
    } catch (...) {
        table->EnableControls();
        throw;
    }
    table->EnableControls();
    return ids;
}

// The card-filtered event IDs do not depend on the band: kept for the band moves that follow, while
// the card filter and the shock table's rows and order stay the same.
struct TCardFilterIds
{
    bool valid = false;
    const TClientDataSet *table = nullptr;
    QString card;          // the card layout's filter text
    QString tableKey;      // the table's rows and order
    QString effectiveCard; // the card filter as applied (empty when the table could not evaluate it)
    QList<int> ids;
};
TCardFilterIds gCardFilterIds;

// The table filtered by `text`, on its first row. The grids hear of it once, with the new rows only:
// switching the filter off first would show them the whole table in between.
void ApplyFilter(TClientDataSet *table, const QString &text)
{
    TControlsOff once(*table);
    if (table->Filtered() && !text.trimmed().isEmpty() && text != table->Filter()) {
        table->SetFilter(text); // checks the text, goes to the first row
        return;
    }
    table->SetFiltered(false);
    table->SetFilter(text);
    table->SetFiltered(true);
}

// The current row's bookmark when its "ID" lies in [first, last].
std::optional<TBookmark> BookmarkInRange(TClientDataSet *table, int first, int last)
{
    if (table->IsEmpty())
        return std::nullopt;
    const int id = table->FieldByName(QStringLiteral("ID")).AsInteger();
    if (first <= id && id <= last)
        return table->GetBookmark();
    return std::nullopt;
}

// Filters a sensor table to the samples of the band on `series`, staying on the current row when it
// is one of them.
void FilterSensorTable(TClientDataSet *table, const TChartSeries *series)
{
    const qel::IndexRange range =
        qel::GetSeriesIndexRangeLine(XsOf(series), gBandFilterStart, gBandFilterEnd);
    const std::optional<TBookmark> mark = BookmarkInRange(table, range.first, range.last);
    ApplyFilter(table, qel::BandIdFilterText(range));
    if (mark && table->BookmarkValid(*mark))
        table->GotoBookmark(*mark);
}
} // namespace

bool TQelMainForm::IsValueInArray(const QList<int> &Values, int LastIndex, int Value)
{
    return qel::IsValueInArray(std::span<const int>(Values.constData(), size_t(Values.size())), LastIndex,
                               Value);
}

void TQelMainForm::ChartNavigatorBeforeDrawChart()
{
    if (!actNavEnable->isChecked() || actSetViewReport->isChecked())
        return;
    ApplyBandFilters();
}

// The navigator's draws keep the tables on the band. While the navigator's panel is closed nothing
// draws it, so a band move (or a table panel shown again) runs the filters here.
void TQelMainForm::ApplyBandFiltersWithoutNavigator()
{
    if (actNavEnable->isChecked() || actSetViewReport->isChecked())
        return;
    ApplyBandFilters();
}

void TQelMainForm::ApplyBandFilters()
{
    const bool filterMode = actFilterActive->isChecked();

    // The sensor grids reload once for all the filter changes below (each change alone would make
    // them reload, the whole unfiltered table included).
    TControlsOff batteryGrid(*cldsSensorsGridBattery), sensorsGrid(*cldsSensorsGridTemp);
    const double start = NavigatorBand->StartValue(), end = NavigatorBand->EndValue();
    if (start != gBandFilterStart || end != gBandFilterEnd || gNavigatorRecalcPending) {
        gBandFilterStart = start;
        gBandFilterEnd = end;
        gNavigatorRecalcPending = false;
        for (TClientDataSet *t : {cldsSensorsGridBattery, cldsSensorsGridTemp})
            if (t->Active())
                t->SetFiltered(false);

        if (gEventList.Count() > 0 && ClientDataSet4->Active() && CLDS->Active()) {
            const std::span<const double> times = XsOf(SeriesNavShocks);
            const qel::IndexRange range =
                qel::GetSeriesIndexRangePoint(times, gBandFilterStart, gBandFilterEnd);
            const std::optional<TBookmark> mark =
                range.first != -1 ? BookmarkInRange(ClientDataSet4, range.first, range.last) : std::nullopt;

            ApplyFilter(ClientDataSet4, qel::BandIdFilterText(range));
            gInBandEventIDs = IdsOfRows(ClientDataSet4);

            // A card filter that the shock table cannot evaluate (a field it lacks) is left out, so
            // that the lists and the grid still follow the band.
            QString card = cxGrid2DBLayoutView1->FilterText();
            TCardFilterIds &known = gCardFilterIds;
            if (known.valid && known.table == CLDS && known.card == card &&
                known.tableKey == CLDS->RowsAndOrderKey()) {
                card = known.effectiveCard;
                gFilteredEventIDs = known.ids;
            } else {
                known.valid = false;
                const QString asShown = card;
                try {
                    ApplyFilter(CLDS, qel::CardFilterText(card));
                } catch (const std::exception &) {
                    card.clear();
                    ApplyFilter(CLDS, QString());
                }
                gFilteredEventIDs = IdsOfRows(CLDS);
                known = {true, CLDS, asShown, CLDS->RowsAndOrderKey(), card, gFilteredEventIDs};
            }
            ApplyFilter(CLDS, qel::BandAndCardFilterText(range, card));
            gInBandFilteredEventIDs = IdsOfRows(CLDS);
            CLDS->First();

            if (mark && ClientDataSet4->BookmarkValid(*mark))
                ClientDataSet4->GotoBookmark(*mark);

            qel::BandEventLists lists;
            lists.range = range;
            lists.inBandEventIds = gInBandEventIDs;
            lists.filteredEventIds = gFilteredEventIDs;
            lists.inBandFilteredEventIds = gInBandFilteredEventIDs;
            const qel::BandSelection selection =
                qel::ChooseBandSelection({times, gBandFilterEnd, filterMode, gBandMovedBySelection}, lists);
            using Action = qel::BandSelection::Action;
            switch (selection.action) {
            case Action::None:
                break;
            case Action::NoEventInView:
                gNoEventInView = true;
                break;
            case Action::KeepSelected:
                gBandMovedBySelection = false;
                ClientDataSet4->Locate(QStringLiteral("ID"), gSelectedEventIndex);
                break;
            case Action::ShowEvent:
                ShowShockEvent(selection.eventId);
                break;
            case Action::LocateOnly:
                break;
            }
            if (selection.action == Action::KeepSelected || selection.action == Action::ShowEvent ||
                selection.action == Action::LocateOnly)
                (selection.locateInFilteredTable ? CLDS : ClientDataSet4)
                    ->Locate(QStringLiteral("ID"), gSelectedEventIndex);
        }
    }

    if (filterMode && gInBandFilteredEventIDs.isEmpty())
        gNoEventInView = true;

    // Sensors table: over the first environmental channel present (the battery does not count).
    const struct
    {
        bool present;
        TChartSeries *series;
    } channels[] = {{gSensorPresentTemp, SeriesOVTemp},     {gSensorPresentTempP, SeriesOVTempP},
                    {gSensorPresentTempRH, SeriesOVTempRH}, {gSensorPresentRH, SeriesOVHumidity},
                    {gSensorPresentPressure, SeriesOVPres}, {gSensorPresentLight, SeriesOVLight},
                    {gSensorPresentA1, SeriesOVA1},         {gSensorPresentA2, SeriesOVA2},
                    {gSensorPresentA3, SeriesOVA3},         {gSensorPresentA4, SeriesOVA4}};
    TChartSeries *sensorSeries = nullptr;
    for (const auto &c : channels)
        if (c.present) {
            sensorSeries = c.series;
            break;
        }
    if (sensorSeries && !cldsSensorsGridTemp->IsEmpty() && dxDockPanelSensorGridTemp->Shown())
        FilterSensorTable(cldsSensorsGridTemp, sensorSeries);
    if (!cldsSensorsGridBattery->IsEmpty())
        FilterSensorTable(cldsSensorsGridBattery, SeriesOVBattery);
}
