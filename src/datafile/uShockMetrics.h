// Shock and sensor metrics over the global model: time over threshold, integral over threshold, the
// value of a sensor at a time and the dew point. None of them changes the model.
#pragma once

// Summed length in ms of the runs over threshold of event EventIndex; MaxRun gets the longest run.
double CalcEventToT(int EventIndex, double &MaxRun);
// Summed integral over threshold in g*ms; MaxRun gets the largest integral of one run.
double CalcEventIoT(int EventIndex, double &MaxRun);
// Both of the above for one event, each sample's total acceleration computed once.
struct TEventShockTimes
{
    double ToT = 0, ToTMax = 0; // CalcEventToT and its MaxRun
    double IoT = 0, IoTMax = 0; // CalcEventIoT and its MaxRun
};
TEventShockTimes CalcEventShockTimes(int EventIndex);
// Value of the sample of sensor SensorIndex nearest to DateTime (days since 1899-12-30); a tie goes
// to the later sample. The sensor must have a sample.
float GetSensorValueAtTime(int SensorIndex, double DateTime);
// Dew point in degrees Celsius from a temperature in degrees Celsius and a relative humidity in %.
float CalcDewPoint(float Temperature, float RelativeHumidity);
