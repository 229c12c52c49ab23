#include "datafile/uEvents.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

TEventList gEventList;

namespace {

// Samples per storage piece of a list: large enough that pieces are few, small enough that the
// space left at the end of a piece when an event moves on is negligible.
constexpr qsizetype kPieceSamples = 1 << 16;

// The six axis texts, shared rather than built for every new maximum.
const QString &AxisText(int Axis, bool Negative)
{
    static const QString texts[6] = {QStringLiteral("X-pos"), QStringLiteral("X-neg"), QStringLiteral("Y-pos"),
                                     QStringLiteral("Y-neg"), QStringLiteral("Z-pos"), QStringLiteral("Z-neg")};
    return texts[Axis * 2 + (Negative ? 1 : 0)];
}

} // namespace

TSampleRoom NewSampleRoom(qsizetype Count)
{
    // The samples are an implicit-lifetime type: raw storage holds them once they are assigned.
    return TSampleRoom(static_cast<TEventValue *>(::operator new(size_t(Count) * sizeof(TEventValue))));
}

void TEvent::UpdateMaxima(float x, float y, float z)
{
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float az = std::fabs(z);
    if (!(Max >= ax))
        Max = ax;
    if (!(Max >= ay))
        Max = ay;
    if (!(Max >= az))
        Max = az;
    // The total magnitude (extended precision, rounded to Single) can only matter when it may exceed
    // Max; a bound with a margin far above the rounding errors skips the extended square root.
    const double sum = double(x) * x + double(y) * y + double(z) * z;
    if (!(double(Max) * double(Max) >= sum * (1.0 + 1e-6))) {
        const long double lx = x, ly = y, lz = z;
        const float total = float(std::sqrt(lx * lx + ly * ly + lz * lz));
        if (!(Max >= total))
            Max = total;
    }

    // Strictly greater: an equal later value, or an equal Y or Z after X, keeps the axis found first.
    if (ax > MaxSingle) {
        MaxSingle = ax;
        MaxAxis = AxisText(0, x < 0);
    }
    if (ay > MaxSingle) {
        MaxSingle = ay;
        MaxAxis = AxisText(1, y < 0);
    }
    if (az > MaxSingle) {
        MaxSingle = az;
        MaxAxis = AxisText(2, z < 0);
    }
}

void TEvent::Grow()
{
    if (FList) {
        FList->GrowLast(*this);
        return;
    }
    const int capacity = std::max(16, FCapacity * 2);
    TSampleRoom data = NewSampleRoom(capacity);
    if (FCount > 0)
        std::memcpy(static_cast<void *>(data.get()), FData, size_t(FCount) * sizeof(TEventValue));
    FOwnData = std::move(data);
    FData = FOwnData.get();
    FCapacity = capacity;
}

double TEvent::GetStartTime() const
{
    return FCount == 0 ? 0.0 : FData[0].time;
}

void TEvent::Clear()
{
    // The room stays with the event; only the samples go.
    FCount = 0;
}

void TEventList::OpenEvent()
{
    FNewEvent = false;
    if (!FEvents.empty()) {
        // The previous event is done: the room after its samples goes to the next one.
        TEvent &last = *FEvents.back();
        if (last.FList == this && last.FData)
            FFree = last.FData + last.FCount;
    }
    auto event = std::make_unique<TEvent>();
    event->ID = Count();
    event->FList = this;
    event->FData = FFree;
    event->FCapacity = int(FFreeEnd - FFree);
    FEvents.push_back(std::move(event));
}

void TEventList::GrowLast(TEvent &Event)
{
    const qsizetype need = std::max<qsizetype>(kPieceSamples, qsizetype(Event.FCount) * 2);
    TSampleRoom piece = NewSampleRoom(need);
    if (Event.FCount > 0)
        std::memcpy(static_cast<void *>(piece.get()), Event.FData, size_t(Event.FCount) * sizeof(TEventValue));
    // A piece that holds nothing but this event's samples is freed; others keep earlier events'.
    const int last = Count() - 1;
    if (Event.FCount > 0 && !FStorage.empty() && FPieceFirstEvent == last &&
        Event.FData == FStorage.back().get()) {
        FStorageBytes -= qint64(FFreeEnd - FStorage.back().get()) * qint64(sizeof(TEventValue));
        FStorage.pop_back();
    }
    FPieceFirstEvent = last;
    Event.FData = piece.get();
    Event.FCapacity = int(need);
    FFree = piece.get();
    FFreeEnd = piece.get() + need;
    FStorageBytes += qint64(need) * qint64(sizeof(TEventValue));
    FStorage.push_back(std::move(piece));
}

void TEventList::Swap(TEventList &Other)
{
    std::swap(StartTime, Other.StartTime);
    std::swap(ValidCreator, Other.ValidCreator);
    std::swap(ChannelInfo, Other.ChannelInfo);
    std::swap(FNewEvent, Other.FNewEvent);
    FEvents.swap(Other.FEvents);
    FStorage.swap(Other.FStorage);
    std::swap(FFree, Other.FFree);
    std::swap(FFreeEnd, Other.FFreeEnd);
    std::swap(FStorageBytes, Other.FStorageBytes);
    std::swap(FPieceFirstEvent, Other.FPieceFirstEvent);
    // The storage pieces moved with their vectors; the events must name their new owner.
    for (TEventList *list : {this, &Other})
        for (const std::unique_ptr<TEvent> &e : list->FEvents)
            if (e->FList)
                e->FList = list;
}

void TEventList::Clear()
{
    FEvents.clear();
    FEvents.shrink_to_fit();
    FStorage.clear();
    FFree = FFreeEnd = nullptr;
    FStorageBytes = 0;
    FPieceFirstEvent = -1;
}
