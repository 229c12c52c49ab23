// Point absorption of the events chart: points that overlap on screen are merged into the earliest
// visible one, which is drawn larger, in the absorber colour and with the count of events it stands
// for. Works on the points' pixel centres, so absorption follows the current zoom and window.
#pragma once

#include "charts/SeriesIndex.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <span>
#include <vector>

namespace qel {

// The indexes of the points absorbed into one point, in the order they were absorbed.
class TAbsorbedList
{
  public:
    void Add(int index) { m_items.append(index); }
    int GetItem(int index) const { return m_items.at(index); }
    int Count() const { return static_cast<int>(m_items.size()); }
    void Clear() { m_items.clear(); }
    const QList<int> &Items() const { return m_items; }

    bool operator==(const TAbsorbedList &) const = default;

  private:
    QList<int> m_items;
};

struct PixelPoint
{
    int x = 0;
    int y = 0;
};

// A pixel rectangle with exclusive right and bottom edges.
struct PixelRect
{
    qint64 left = 0;
    qint64 top = 0;
    qint64 right = 0;
    qint64 bottom = 0;
};

// Two rectangles meet when their intersection is not empty.
inline bool RectsMeet(const PixelRect &a, const PixelRect &b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The rectangle of half-sizes w x h centred on p.
inline PixelRect RectAround(const PixelPoint &p, int w, int h)
{
    return {qint64(p.x) - w, qint64(p.y) - h, qint64(p.x) + w, qint64(p.y) + h};
}

// What one pass works on: the pixel centres of the event points (index = event ID), the chart's plot
// area and the half-sizes W x H of a plain point (an absorber is 2W x 2H).
struct AbsorptionInput
{
    std::span<const PixelPoint> centres;
    PixelRect plotArea;
    int w = 4;
    int h = 4;
};

// The absorption arrays, one entry per point.
struct TAbsorptionState
{
    std::vector<bool> pointVisible;
    std::vector<bool> pointIsAbsorber;
    std::vector<TAbsorbedList> absorbedLists;

    int Size() const { return static_cast<int>(pointVisible.size()); }
    bool operator==(const TAbsorptionState &) const = default;
};

// The pass as written: every visible point in the plot area against every other point (quadratic).
void AbsorbPointsReference(const AbsorptionInput &input, TAbsorptionState &state);

// The same pass over a uniform grid of the points, testing only nearby ones. Gives exactly the
// reference's result, lists and their order included.
void AbsorbPointsFast(const AbsorptionInput &input, TAbsorptionState &state);

// Point colours as 0xRRGGBB.
inline constexpr quint32 kNoAlarmPointRgb = 0x829BFE;
inline constexpr quint32 kAlarmRedRgb = 0xFF0000;
inline constexpr quint32 kAlarmGreenRgb = 0x008000;
inline constexpr quint32 kAbsorberRgb = 0xFFFF00;

struct AccAlarm
{
    bool active = false; // alarm mode
    double min = 0.0;
    double max = 0.0;
};

// The colour of a point of maximum acceleration y: in alarm mode green strictly between the limits,
// red otherwise; else the no-alarm colour.
quint32 EventPointRgb(double y, const AccAlarm &alarm);

// Everything the events chart's before-draw pass needs.
struct EventPointsPass
{
    std::span<const PixelPoint> centres;
    std::span<const double> yValues; // one per centre
    PixelRect plotArea;
    int w = 4;
    int h = 4;
    bool absorptionChecked = true;
    bool filterMode = false;
    AccAlarm alarm;
};

// Runs the before-draw pass: colours every point and, outside filter mode, rebuilds `state` with the
// fast pass (filter mode keeps the state of the last pass made outside it). Returns the point
// colours, the absorber colour on the absorbers; empty when absorption is unchecked (then nothing
// is touched).
std::vector<quint32> RunEventPointsPass(const EventPointsPass &pass, TAbsorptionState &state);

// How one point of the events series is drawn.
struct PointerDecision
{
    bool hidden = false;  // drawn with the style that draws no point
    bool setSize = false; // set the series' pointer half-sizes to the two below before drawing
    int halfWidth = 0;
    int halfHeight = 0;
};

PointerDecision EventPointPointer(int valueIndex, const TAbsorptionState &state, bool absorptionChecked,
                                  bool filterMode, std::span<const int> filteredEventIds, int w, int h);
// The same with the passing IDs as a set, for the drawing hooks asked once per point.
PointerDecision EventPointPointerOfSet(int valueIndex, const TAbsorptionState &state, bool absorptionChecked,
                                  bool filterMode, const TIdSet &filteredEventIds, int w, int h);

// The mark of an absorber: the number of events it stands for; empty for every other point.
QString EventPointMarkText(int valueIndex, const TAbsorptionState &state, bool absorptionChecked);

// Whether the navigator hides a shock point: only in filter mode, for points failing the card filter.
bool NavigatorShockPointHidden(int valueIndex, bool filterMode, std::span<const int> filteredEventIds);
bool NavigatorShockPointHiddenOfSet(int valueIndex, bool filterMode, const TIdSet &filteredEventIds);

} // namespace qel
