/*
 * Stores environmental sensors as separate heap objects, so a pointer from Add stays usable as the
 * list grows, until Clear.
 */
#include "datafile/uOtherSensors.h"

TSensorList gSensorList;

double TSensor::GetStartTime() const
{
    return FValues.empty() ? 0.0 : FValues.front().time;
}

void TSensorList::AddValues(double time, float x)
{
    if (!FSensors.empty())
        FSensors.back()->AddValues(time, x);
}

TSensor *TSensorList::Add(std::unique_ptr<TSensor> Sensor)
{
    FSensors.push_back(std::move(Sensor));
    return FSensors.back().get();
}
