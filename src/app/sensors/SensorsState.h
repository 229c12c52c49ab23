// State of the sensors chart's readout that its handlers share: per sensor the point found for the
// indicator's time, and the stopwatch of the indicator's last move.
#pragma once

#include <QElapsedTimer>

#include <array>

struct TSensorsCursorPointCache
{
    int Index = -1;     // the series point found for CursorX
    double CursorX = 0; // the indicator's time it was found for
};

// One entry per sensor, in sensor-code order (code 1 at index 0).
extern std::array<TSensorsCursorPointCache, 11> gSensorsCursorPointCache;
extern QElapsedTimer gSensorsCursorWatch;
