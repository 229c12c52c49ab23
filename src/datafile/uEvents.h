// Shock events: acceleration samples grouped into events, and the global event list.
#pragma once

#include <QString>
#include <memory>
#include <vector>

struct TEventValue
{
    double time = 0; // ms since TEventList::StartTime
    float xvalue = 0;
    float yvalue = 0;
    float zvalue = 0;
};

struct TChannelInfo
{
    QString name;
};

class TEvent
{
  public:
    int ID = 0;
    float Max = 0;       // largest |x|, |y|, |z| or total over all samples
    float MaxSingle = 0; // largest single-axis magnitude
    QString MaxAxis = QStringLiteral("None");

    void AddValues(double time, float x, float y, float z);
    int Count() const { return int(FValues.size()); }
    const TEventValue *GetItem(int Index) const { return &FValues[size_t(Index)]; }
    const TEventValue *Items(int Index) const { return GetItem(Index); }
    double GetStartTime() const;
    void Clear();

  private:
    std::vector<TEventValue> FValues;
};

class TEventList
{
  public:
    double StartTime = 0;      // recording start (days since 1899-12-30)
    bool ValidCreator = false; // the file names an accepted creator program
    TChannelInfo ChannelInfo[3];

    void AddValues(double time, float x, float y, float z);
    void NewEvent() { FNewEvent = true; }
    int Count() const { return int(FEvents.size()); }
    TEvent *GetItem(int Index) const { return FEvents[size_t(Index)].get(); }
    TEvent *Items(int Index) const { return GetItem(Index); }
    // Frees every event; StartTime and ValidCreator stay as they are.
    void Clear();

  private:
    bool FNewEvent = false;
    std::vector<std::unique_ptr<TEvent>> FEvents;
};

extern TEventList gEventList;
