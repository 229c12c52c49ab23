#pragma once
// Pieces of the in-memory table fill that stand on their own: the record copier, the rounding of the
// dew point, and a fast equivalent of GetSensorValueAtTime for many look-ups in one sensor.
#include <QHash>
#include <QString>
#include <limits>
#include <memory>
#include <vector>

class TClientDataSet;
class TSensor;

// Copies the current row of Source into the current row (being edited or inserted) of Dest, field by
// field by name. A field of Source without a field of that name in Dest is left out; a text field, or
// a field whose type differs from Dest's, passes as text.
void CopyDataSetRecord(TClientDataSet &Source, TClientDataSet &Dest);

// Rebuilds a table's structure from nothing: no rows, no active index, no filter, no definitions.
void ResetTable(TClientDataSet &Table);
// Resets Table and creates it anew, empty, with the field definitions of Source.
void RecreateWithFieldsOf(TClientDataSet &Table, const TClientDataSet &Source);

// Appends up to Count rows of Source, from its first row in its current order, to Dest.
void CopyFirstRows(TClientDataSet &Source, TClientDataSet &Dest, int Count);

// The index of the shock table that ranks the most important events for an item of "Order by":
// 0 IoT max, 1 IoT total, 2 ToT max, 3 ToT total, 4 acceleration max; time order for any other.
QString MostImportantIndexName(int Order);

// The dew point rounded to two decimals: Value / 0.01 rounded to the nearest integer, halves to the
// even neighbour, times 0.01.
double RoundDewPoint(double Value);

// The value of a sensor at a date-time, with exactly the result of GetSensorValueAtTime (the first
// sample not earlier than the date-time, or the nearer of it and its predecessor, a tie to the later),
// found by binary search over the running maximum of the sample date-times: O(log n) per look-up,
// whatever order the samples are in. A copy shares the running maximum and remembers its own last
// look-up, so that copies can answer on several threads at once.
class TSensorTimeLookup
{
  public:
    // StartTime is the mission start (TEventList::StartTime). The sensor must have a sample.
    TSensorTimeLookup(const TSensor &Sensor, double StartTime);
    float ValueAt(double DateTime) const;

  private:
    double DateTimeOf(int Index) const;
    const TSensor &FSensor;
    double FStartTime;
    // Largest date-time up to each sample (NaN counts as +inf).
    std::shared_ptr<const std::vector<double>> FRunningMax;
    // The last look-up's date-time and answer (the size of FRunningMax for none): every running
    // maximum before that answer is earlier than that date-time.
    mutable double FLastTime = -std::numeric_limits<double>::infinity();
    mutable size_t FLastFound = 0;
};

// The rounded dew point of a temperature and a humidity, remembered for recent pairs of values: sensor
// readings are quantised, so a mission repeats the same pairs many times and the logarithms need
// computing once. The memory is a fixed table of slots chosen by the pair (a newer pair takes over its
// slot), so that pairs that never come again (noisy readings) cost no more than the computation.
class TDewPointCache
{
  public:
    float RoundedDewPoint(float Temperature, float RelativeHumidity);

  private:
    struct Slot
    {
        quint64 Key = 0;
        float Value = 0;
        bool Used = false;
    };
    static constexpr size_t kSlots = 4096;
    std::vector<Slot> FSlots;
};
