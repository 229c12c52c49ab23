#include "datafile/uEvents.h"

#include <cmath>

TEventList gEventList;

void TEvent::AddValues(double time, float x, float y, float z)
{
    FValues.push_back(TEventValue{time, x, y, z});

    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float az = std::fabs(z);
    for (float v : {ax, ay, az}) {
        if (!(Max >= v))
            Max = v;
    }
    const long double lx = x, ly = y, lz = z;
    const float total = float(std::sqrt(lx * lx + ly * ly + lz * lz));
    if (!(Max >= total))
        Max = total;

    // Strictly greater: an equal later value, or an equal Y or Z after X, keeps the axis found first.
    const struct
    {
        float value;
        float magnitude;
        const char *pos;
        const char *neg;
    } axes[] = {{x, ax, "X-pos", "X-neg"}, {y, ay, "Y-pos", "Y-neg"}, {z, az, "Z-pos", "Z-neg"}};
    for (const auto &a : axes) {
        if (a.magnitude > MaxSingle) {
            MaxSingle = a.magnitude;
            MaxAxis = QLatin1String(a.value < 0 ? a.neg : a.pos);
        }
    }
}

double TEvent::GetStartTime() const
{
    return FValues.empty() ? 0.0 : FValues.front().time;
}

void TEvent::Clear()
{
    FValues.clear();
}

void TEventList::AddValues(double time, float x, float y, float z)
{
    if (FNewEvent) {
        FNewEvent = false;
        auto event = std::make_unique<TEvent>();
        event->ID = Count();
        FEvents.push_back(std::move(event));
    }
    if (!FEvents.empty())
        FEvents.back()->AddValues(time, x, y, z);
}

void TEventList::Clear()
{
    FEvents.clear();
}
