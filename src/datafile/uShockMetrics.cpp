/*
 * Works out shock figures for an event from its total acceleration, and looks up sensor values and
 * dew points. The event functions first reduce an event to one total per sample, then scan that
 * array for runs above a level: ToTOf sums their durations, IoTOf the area above the level. Levels
 * come from gMissionData when its record is complete, otherwise from built-in defaults, so results
 * depend on the globals as they stand at the call.
 */
#include "datafile/uShockMetrics.h"

#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double TotalAcceleration(const TEventValue &v)
{
    const long double x = v.xvalue, y = v.yvalue, z = v.zvalue;
    return double(std::sqrt(x * x + y * y + z * z));
}

} // namespace

namespace {

// The total acceleration of every sample of an event.
std::vector<double> TotalsOf(const TEvent &event)
{
    std::vector<double> totals(size_t(event.Count()));
    for (int i = 0; i < event.Count(); ++i)
        totals[size_t(i)] = TotalAcceleration(*event.GetItem(i));
    return totals;
}

// The same into Totals, whose room is kept from event to event (loads compute many events in a row).
void TotalsInto(const TEvent &event, std::vector<double> &Totals)
{
    Totals.resize(size_t(event.Count()));
    for (int i = 0; i < event.Count(); ++i)
        Totals[size_t(i)] = TotalAcceleration(*event.GetItem(i));
}

double ToTOf(const TEvent &event, const std::vector<double> &totals, double &MaxRun)
{
    double levelOn = 6.0;
    double levelOff = 6.0;
    // Two levels give hysteresis: with on 6 and off 4, a dip to 5 keeps the run open.
    if (gMissionData.bValid) {
        levelOn = gMissionData.adxl_level_on;
        levelOff = gMissionData.adxl_level_off;
    }
    MaxRun = 0;
    double total = 0;
    const int count = event.Count();
    if (count == 0)
        return 0;
    const double t0 = event.GetItem(0)->time;
    bool open = false;
    double runStart = 0;
    for (int i = 0; i < count; ++i) {
        const double t = event.GetItem(i)->time - t0;
        const double g = totals[size_t(i)];
        if (!open) {
            if (g >= levelOn) {
                open = true;
                runStart = t;
            }
        } else if (g < levelOff || i == count - 1) {
            // A run lasts up to the sample that falls below levelOff, or to the last sample. With
            // both levels 6, totals 2, 7, 8, 3 at 0, 1, 2, 3 ms open at 1 and close at 3, giving 2
            // ms. A run that opens on the last sample adds nothing.
            open = false;
            const double length = t - runStart;
            total += length;
            if (length > MaxRun)
                MaxRun = length;
        }
    }
    return total;
}

double IoTOf(const TEvent &event, const std::vector<double> &totals, double &MaxRun)
{
    const double level = gMissionData.bValid ? double(gMissionData.adxl_level_on) : 1.0;
    MaxRun = 0;
    double total = 0;
    double run = 0;
    bool open = false;
    const int count = event.Count();
    if (count < 2)
        return 0;
    const double t0 = event.GetItem(0)->time;
    for (int i = 0; i + 1 < count; ++i) {
        const double t1 = event.GetItem(i)->time - t0;
        const double t2 = event.GetItem(i + 1)->time - t0;
        const double d1 = totals[size_t(i)] - level;
        const double d2 = totals[size_t(i) + 1] - level;
        // Only intervals with both ends strictly above the level count, as a trapezoid: level 1
        // and totals 3 and 5, 2 ms apart, give (2 + 4) * 2 / 2 = 6.
        if (d1 > 0 && d2 > 0) {
            const double area = (d1 + d2) * (t2 - t1) / 2;
            if (!open) {
                run = 0;
                open = true;
            }
            run += area;
            total += area;
        } else {
            if (run > MaxRun)
                MaxRun = run;
            open = false;
        }
    }
    // A run still open at the event's end has not met the else branch, so its area is compared
    // here.
    if (open && run > MaxRun)
        MaxRun = run;
    return total;
}

} // namespace

double CalcEventToT(int EventIndex, double &MaxRun)
{
    const TEvent &event = *gEventList.GetItem(EventIndex);
    return ToTOf(event, TotalsOf(event), MaxRun);
}

double CalcEventIoT(int EventIndex, double &MaxRun)
{
    const TEvent &event = *gEventList.GetItem(EventIndex);
    return IoTOf(event, TotalsOf(event), MaxRun);
}

TEventShockTimes CalcEventShockTimes(int EventIndex)
{
    const TEvent &event = *gEventList.GetItem(EventIndex);
    // Kept per thread so its capacity is reused without locking; both metrics below share the one
    // array.
    thread_local std::vector<double> totals;
    TotalsInto(event, totals);
    TEventShockTimes t;
    t.ToT = ToTOf(event, totals, t.ToTMax);
    t.IoT = IoTOf(event, totals, t.IoTMax);
    return t;
}

float GetSensorValueAtTime(int SensorIndex, double DateTime)
{
    const TSensor *sensor = gSensorList.GetItem(SensorIndex);
    const double start = gEventList.StartTime;
    const int count = sensor->Count();
    // Sample times are milliseconds from StartTime, so 43200000 adds half a day.
    auto dateTimeOf = [&](int i) { return sensor->GetItem(i)->time / 86400000.0 + start; };
    int found = -1;
    for (int i = 0; i < count; ++i) {
        // Stops at the first sample not earlier than DateTime; the nearest-sample choice below
        // relies on ascending times.
        if (!(dateTimeOf(i) < DateTime)) {
            found = i;
            break;
        }
    }
    if (found < 0)
        return sensor->GetItem(count - 1)->xvalue;
    const double here = dateTimeOf(found);
    if (here == DateTime || found == 0)
        return sensor->GetItem(found)->xvalue;
    const double distHere = std::fabs(DateTime - here);
    const double distPrev = std::fabs(DateTime - dateTimeOf(found - 1));
    // On a tie the later sample wins. For samples at 10.0 and 10.5 and DateTime 10.2 the distances
    // are 0.2 and 0.3, so the earlier one is taken.
    return distPrev < distHere ? sensor->GetItem(found - 1)->xvalue : sensor->GetItem(found)->xvalue;
}

namespace {
float DewPointLongDouble(float Temperature, float RelativeHumidity)
{
    const long double t = Temperature;
    const long double es = 6.11L * std::pow(10.0L, 7.5L * t / (237.7L + t));
    const long double e = RelativeHumidity * es / 100.0L;
    const long double lne = std::log(e);
    return float((237.7L * lne - 430.22L) / (19.08L - lne));
}
} // namespace

float CalcDewPoint(float Temperature, float RelativeHumidity)
{
    // The formula in double precision differs from the extended-precision one by far less than a
    // millionth of a degree; that changes the single-precision result only when the value lies that
    // close to a midpoint between two singles. Then, and for values that are not finite, the
    // extended-precision formula decides, so the result is always the extended-precision one.
    const double t = Temperature;
    const double es = 6.11 * std::pow(10.0, 7.5 * t / (237.7 + t));
    const double e = RelativeHumidity * es / 100.0;
    const double lne = std::log(e);
    const double v = (237.7 * lne - 430.22) / (19.08 - lne);
    const float f = float(v);
    // Near 20 degrees the margin is 2e-8; for values below 1 it stays at 1e-9. Zero humidity makes
    // lne minus infinity and v NaN, which the test below sends to the extended formula.
    const double margin = 1e-9 * std::max(1.0, std::fabs(v));
    if (!std::isfinite(v) || float(v - margin) != f || float(v + margin) != f)
        return DewPointLongDouble(Temperature, RelativeHumidity);
    return f;
}
