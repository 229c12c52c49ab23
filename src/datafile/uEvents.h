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

class TEventList;

// Room for samples, not filled in: every sample is written before it is read.
struct TSampleRoomDeleter
{
    void operator()(TEventValue *p) const { ::operator delete(static_cast<void *>(p)); }
};
using TSampleRoom = std::unique_ptr<TEventValue[], TSampleRoomDeleter>;
TSampleRoom NewSampleRoom(qsizetype Count);

// An event's samples lie back to back. An event of a list keeps them in the list's shared storage
// (events are filled one after the other, so the last one always grows at the end of it); an event
// on its own keeps its own.
class TEvent
{
  public:
    int ID = 0;
    float Max = 0;       // largest |x|, |y|, |z| or total over all samples
    float MaxSingle = 0; // largest single-axis magnitude
    QString MaxAxis = QStringLiteral("None");

    TEvent() = default;
    TEvent(const TEvent &) = delete;
    TEvent &operator=(const TEvent &) = delete;

    void AddValues(double time, float x, float y, float z)
    {
        if (FCount == FCapacity)
            Grow();
        FData[FCount++] = TEventValue{time, x, y, z};
        UpdateMaxima(x, y, z);
    }
    int Count() const { return FCount; }
    const TEventValue *GetItem(int Index) const { return &FData[Index]; }
    const TEventValue *Items(int Index) const { return GetItem(Index); }
    double GetStartTime() const;
    void Clear();

  private:
    friend class TEventList;
    void Grow();
    void UpdateMaxima(float x, float y, float z);

    TEventValue *FData = nullptr;
    int FCount = 0;
    int FCapacity = 0;
    TEventList *FList = nullptr;              // the list whose storage holds the samples
    TSampleRoom FOwnData; // the samples of an event on its own
};

class TEventList
{
  public:
    double StartTime = 0;      // recording start (days since 1899-12-30)
    bool ValidCreator = false; // the file names an accepted creator program
    TChannelInfo ChannelInfo[3];

    TEventList() = default;
    TEventList(const TEventList &) = delete;
    TEventList &operator=(const TEventList &) = delete;

    void AddValues(double time, float x, float y, float z)
    {
        if (FNewEvent)
            OpenEvent();
        if (!FEvents.empty())
            FEvents.back()->AddValues(time, x, y, z);
    }
    void NewEvent() { FNewEvent = true; }
    int Count() const { return int(FEvents.size()); }
    // Samples of the last event; 0 without events.
    int LastCount() const { return FEvents.empty() ? 0 : FEvents.back()->Count(); }
    TEvent *GetItem(int Index) const { return FEvents[size_t(Index)].get(); }
    TEvent *Items(int Index) const { return GetItem(Index); }
    // Frees every event; StartTime and ValidCreator stay as they are.
    void Clear();
    // Exchanges everything the two lists hold (events, their samples and the list's own fields); each
    // event then belongs to the list that holds it.
    void Swap(TEventList &Other);

    // Memory held by the events and their samples, in bytes.
    qint64 MemoryUsed() const { return FStorageBytes + qint64(FEvents.capacity()) * kEventBytes; }
    // What one event costs besides its samples (the object, its heap block and its list slot).
    static constexpr qint64 kEventBytes = qint64(sizeof(TEvent) + 16 + sizeof(void *));

  private:
    friend class TEvent;
    void OpenEvent();
    // Gives the last event room for at least one more sample, moving it to new storage when needed.
    void GrowLast(TEvent &Event);

    bool FNewEvent = false;
    std::vector<std::unique_ptr<TEvent>> FEvents;
    std::vector<TSampleRoom> FStorage;
    TEventValue *FFree = nullptr; // room after the finished events in the newest storage piece
    TEventValue *FFreeEnd = nullptr;
    qint64 FStorageBytes = 0;
    int FPieceFirstEvent = -1; // the first event whose samples lie in the newest piece
};

extern TEventList gEventList;
