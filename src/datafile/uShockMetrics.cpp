#include "datafile/uShockMetrics.h"

#include "datafile/uEvents.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"

#include <cmath>

namespace {

double TotalAcceleration(const TEventValue &v)
{
    const long double x = v.xvalue, y = v.yvalue, z = v.zvalue;
    return double(std::sqrt(x * x + y * y + z * z));
}

} // namespace

double CalcEventToT(int EventIndex, double &MaxRun)
{
    double levelOn = 6.0;
    double levelOff = 6.0;
    if (gMissionData.bValid) {
        levelOn = gMissionData.adxl_level_on;
        levelOff = gMissionData.adxl_level_off;
    }
    MaxRun = 0;
    double total = 0;
    const TEvent *event = gEventList.GetItem(EventIndex);
    const int count = event->Count();
    if (count == 0)
        return 0;
    const double t0 = event->GetItem(0)->time;
    bool open = false;
    double runStart = 0;
    for (int i = 0; i < count; ++i) {
        const TEventValue &v = *event->GetItem(i);
        const double t = v.time - t0;
        const double g = TotalAcceleration(v);
        if (!open) {
            if (g >= levelOn) {
                open = true;
                runStart = t;
            }
        } else if (g < levelOff || i == count - 1) {
            open = false;
            const double length = t - runStart;
            total += length;
            if (length > MaxRun)
                MaxRun = length;
        }
    }
    return total;
}

double CalcEventIoT(int EventIndex, double &MaxRun)
{
    const double level = gMissionData.bValid ? double(gMissionData.adxl_level_on) : 1.0;
    MaxRun = 0;
    double total = 0;
    double run = 0;
    bool open = false;
    const TEvent *event = gEventList.GetItem(EventIndex);
    const int count = event->Count();
    if (count < 2)
        return 0;
    const double t0 = event->GetItem(0)->time;
    for (int i = 0; i + 1 < count; ++i) {
        const TEventValue &a = *event->GetItem(i);
        const TEventValue &b = *event->GetItem(i + 1);
        const double t1 = a.time - t0;
        const double t2 = b.time - t0;
        const double d1 = TotalAcceleration(a) - level;
        const double d2 = TotalAcceleration(b) - level;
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
    if (open && run > MaxRun)
        MaxRun = run;
    return total;
}

float GetSensorValueAtTime(int SensorIndex, double DateTime)
{
    const TSensor *sensor = gSensorList.GetItem(SensorIndex);
    const double start = gEventList.StartTime;
    const int count = sensor->Count();
    auto dateTimeOf = [&](int i) { return sensor->GetItem(i)->time / 86400000.0 + start; };
    int found = -1;
    for (int i = 0; i < count; ++i) {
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
    return distPrev < distHere ? sensor->GetItem(found - 1)->xvalue : sensor->GetItem(found)->xvalue;
}

float CalcDewPoint(float Temperature, float RelativeHumidity)
{
    const long double t = Temperature;
    const long double es = 6.11L * std::pow(10.0L, 7.5L * t / (237.7L + t));
    const long double e = RelativeHumidity * es / 100.0L;
    const long double lne = std::log(e);
    return float((237.7L * lne - 430.22L) / (19.08L - lne));
}
