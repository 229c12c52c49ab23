// Environmental sensors with their samples, and the global sensor list.
#pragma once

#include "datafile/uEvents.h"

#include <QString>
#include <memory>
#include <vector>

struct TSensorValue
{
    double time = 0; // ms since TEventList::StartTime
    float xvalue = 0;
};

class TSensor
{
  public:
    int ID = 0;
    QString Name;

    void AddValues(double time, float x) { FValues.push_back(TSensorValue{time, x}); }
    int Count() const { return int(FValues.size()); }
    // Samples the sensor holds room for.
    qsizetype Capacity() const { return qsizetype(FValues.capacity()); }
    const TSensorValue *GetItem(int Index) const { return &FValues[size_t(Index)]; }
    const TSensorValue *Items(int Index) const { return GetItem(Index); }
    double GetStartTime() const;
    void Clear() { FValues.clear(); }

  private:
    std::vector<TSensorValue> FValues;
};

class TSensorList
{
  public:
    bool FNewSensor = false;
    double StartTime = 0;
    TChannelInfo ChannelInfo[9];

    void NewSensor() { FNewSensor = true; }
    // Adds the sample to the last sensor; nothing when the list is empty.
    void AddValues(double time, float x);
    // Takes ownership; returns the sensor.
    TSensor *Add(std::unique_ptr<TSensor> Sensor);
    int Count() const { return int(FSensors.size()); }
    TSensor *GetItem(int Index) const { return FSensors[size_t(Index)].get(); }
    TSensor *Items(int Index) const { return GetItem(Index); }
    void Clear()
    {
        FSensors.clear();
        FSensors.shrink_to_fit();
    }
    // What one sensor costs besides its samples (the object, its heap block and its list slot).
    static constexpr qint64 kSensorBytes = qint64(sizeof(TSensor) + 16 + sizeof(void *));

  private:
    std::vector<std::unique_ptr<TSensor>> FSensors;
};

extern TSensorList gSensorList;
