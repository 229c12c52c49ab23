#include "app/load/InMemoryTables.h"

#include "datafile/uOtherSensors.h"
#include "datafile/uShockMetrics.h"
#include "platform/clienttable/ClientDataSet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

void CopyDataSetRecord(TClientDataSet &Source, TClientDataSet &Dest)
{
    for (int i = 0; i < Source.FieldCount(); ++i) {
        const TField &from = Source.Fields(i);
        TField *to = Dest.FindField(from.FieldName());
        if (!to)
            continue;
        if (from.DataType() == TFieldType::ftString || from.DataType() != to->DataType()) {
            if (from.IsNull())
                to->Clear();
            else
                to->SetAsString(from.AsString());
        } else {
            to->SetValue(from.Value());
        }
    }
}

double RoundDewPoint(double Value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(Value / 0.01) * 0.01;
}

TSensorTimeLookup::TSensorTimeLookup(const TSensor &Sensor, double StartTime)
    : FSensor(Sensor), FStartTime(StartTime)
{
    const int n = Sensor.Count();
    auto runningMax = std::make_shared<std::vector<double>>(size_t(n));
    double top = -std::numeric_limits<double>::infinity();
    for (int i = 0; i < n; ++i) {
        double t = DateTimeOf(i);
        if (std::isnan(t))
            t = std::numeric_limits<double>::infinity(); // "not earlier than" holds for NaN
        top = std::max(top, t);
        (*runningMax)[size_t(i)] = top;
    }
    FRunningMax = std::move(runningMax);
}

double TSensorTimeLookup::DateTimeOf(int Index) const
{
    return FSensor.GetItem(Index)->time / 86400000.0 + FStartTime;
}

float TSensorTimeLookup::ValueAt(double DateTime) const
{
    const int count = FSensor.Count();
    int found;
    if (std::isnan(DateTime)) {
        found = 0; // nothing is earlier than NaN
    } else {
        // The first sample that is not earlier than DateTime is the first whose running maximum
        // reaches DateTime. Look-ups mostly come in time order: from a time not before the last one
        // the answer lies at or after the last answer, found by steps of growing length from there.
        const std::vector<double> &runningMax = *FRunningMax;
        const size_t n = runningMax.size();
        size_t lo = DateTime >= FLastTime ? FLastFound : 0, hi = lo, step = 1;
        while (hi < n && runningMax[hi] < DateTime) {
            lo = hi + 1;
            hi = lo + step;
            step *= 2;
        }
        const auto first = runningMax.begin() + std::ptrdiff_t(lo);
        const auto last = hi < n ? runningMax.begin() + std::ptrdiff_t(hi + 1) : runningMax.end();
        const auto it = std::lower_bound(first, last, DateTime);
        FLastTime = DateTime;
        FLastFound = size_t(it - runningMax.begin());
        found = it == runningMax.end() ? -1 : int(it - runningMax.begin());
    }
    if (found < 0)
        return FSensor.GetItem(count - 1)->xvalue;
    const double here = DateTimeOf(found);
    if (here == DateTime || found == 0)
        return FSensor.GetItem(found)->xvalue;
    const double distHere = std::fabs(DateTime - here);
    const double distPrev = std::fabs(DateTime - DateTimeOf(found - 1));
    return distPrev < distHere ? FSensor.GetItem(found - 1)->xvalue : FSensor.GetItem(found)->xvalue;
}

float TDewPointCache::RoundedDewPoint(float Temperature, float RelativeHumidity)
{
    const quint64 key =
        (quint64(std::bit_cast<quint32>(Temperature)) << 32) | std::bit_cast<quint32>(RelativeHumidity);
    if (FSlots.empty())
        FSlots.resize(kSlots);
    // Both values' low bits vary most between readings; multiplying mixes them into the top bits.
    Slot &slot = FSlots[size_t((key * 0x9E3779B97F4A7C15ull) >> 52) % kSlots];
    if (slot.Used && slot.Key == key)
        return slot.Value;
    const float v = float(RoundDewPoint(CalcDewPoint(Temperature, RelativeHumidity)));
    slot = {key, v, true};
    return v;
}

void ResetTable(TClientDataSet &Table)
{
    if (Table.Active())
        Table.EmptyDataSet();
    Table.Close();
    Table.SetIndexName(QString());
    // A filter of the previous mission may name fields this one lacks; whoever filters the new
    // table sets its own.
    Table.SetFiltered(false);
    Table.SetFilter(QString());
    Table.IndexDefs().Clear();
    Table.FieldDefs().Clear();
}

void RecreateWithFieldsOf(TClientDataSet &Table, const TClientDataSet &Source)
{
    ResetTable(Table);
    for (int f = 0; f < Source.FieldDefs().Count(); ++f)
        Table.FieldDefs().Add(Source.FieldDefs()[f].Name, Source.FieldDefs()[f].DataType,
                              Source.FieldDefs()[f].Required);
    Table.CreateDataSet();
}

void CopyFirstRows(TClientDataSet &Source, TClientDataSet &Dest, int Count)
{
    // The grids of Dest take the rows once, not after each row.
    TControlsOff once(Dest);
    Source.First();
    for (int copied = 0; copied < Count && !Source.Eof(); ++copied) {
        Dest.Append();
        CopyDataSetRecord(Source, Dest);
        Dest.Post();
        Source.Next();
    }
}

QString MostImportantIndexName(int Order)
{
    static const char *const names[] = {"IntSMDesc", "IntDesc", "DBCSMDesc", "DBCDesc", "MaxAccDesc"};
    return Order >= 0 && Order < 5 ? QLatin1String(names[Order]) : QStringLiteral("TimestampASC");
}
