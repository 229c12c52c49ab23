#include "charts/PointAbsorption.h"

#include "charts/SeriesIndex.h"

#include <algorithm>
#include <limits>

namespace qel {

namespace {

void ResetState(int n, TAbsorptionState &state)
{
    state.pointVisible.assign(n, true);
    state.pointIsAbsorber.assign(n, false);
    state.absorbedLists.assign(n, TAbsorbedList());
}

PixelRect PlainRect(const AbsorptionInput &in, int index)
{
    return RectAround(in.centres[index], in.w, in.h);
}

PixelRect BigRect(const AbsorptionInput &in, int index)
{
    return RectAround(in.centres[index], 2 * in.w, 2 * in.h);
}

// The rectangle another absorber's sweep tests a point with: absorbers count with their big size.
PixelRect SweptRect(const AbsorptionInput &in, const TAbsorptionState &state, int index)
{
    return state.pointIsAbsorber[index] ? BigRect(in, index) : PlainRect(in, index);
}

// Hides every still visible point 0 .. lastIndex (but `index`) that meets the big rectangle of
// `index` and adds it to that point's list.
void AbsorbNeighbourPoints(const AbsorptionInput &in, TAbsorptionState &state, int index, int lastIndex)
{
    const PixelRect b = BigRect(in, index);
    for (int j = 0; j <= lastIndex; ++j) {
        if (j == index)
            continue;
        if (RectsMeet(SweptRect(in, state, j), b) && state.pointVisible[j]) {
            state.pointVisible[j] = false;
            state.absorbedLists[index].Add(j);
        }
    }
}

qint64 FloorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// The points bucketed in a uniform grid, each cell holding its point indexes in ascending order.
// Cell coordinates are clamped to the grid, so points far off the plot area share the border
// cells; a query over clamped cells still sees every point that can meet it. Absorbed points are
// skipped through a "next still visible position" forest with path halving.
class PointGrid
{
  public:
    PointGrid(std::span<const PixelPoint> centres, qint64 cellW, qint64 cellH, const PixelRect &plotArea)
    {
        const int n = static_cast<int>(centres.size());
        qint64 minX = std::numeric_limits<qint64>::max(), minY = minX;
        qint64 maxX = std::numeric_limits<qint64>::min(), maxY = maxX;
        for (const PixelPoint &p : centres) {
            minX = std::min<qint64>(minX, p.x);
            maxX = std::max<qint64>(maxX, p.x);
            minY = std::min<qint64>(minY, p.y);
            maxY = std::max<qint64>(maxY, p.y);
        }
        // Cover the points, but no further than a margin around the plot area.
        const qint64 maxCells = std::max<qint64>(4 * qint64(n), 1 << 16);
        for (;;) {
            const qint64 marginX = 64 * cellW, marginY = 64 * cellH;
            m_originX = std::max(minX, plotArea.left - marginX);
            m_originY = std::max(minY, plotArea.top - marginY);
            const qint64 endX = std::max(m_originX, std::min(maxX, plotArea.right + marginX));
            const qint64 endY = std::max(m_originY, std::min(maxY, plotArea.bottom + marginY));
            m_nx = (endX - m_originX) / cellW + 1;
            m_ny = (endY - m_originY) / cellH + 1;
            if (m_nx * m_ny <= maxCells)
                break;
            cellW *= 2;
            cellH *= 2;
        }
        m_cellW = cellW;
        m_cellH = cellH;

        m_cellStart.assign(static_cast<std::size_t>(m_nx * m_ny + 1), 0);
        std::vector<int> cellOf(n);
        for (int i = 0; i < n; ++i) {
            cellOf[i] = CellIndex(CellX(centres[i].x), CellY(centres[i].y));
            ++m_cellStart[cellOf[i] + 1];
        }
        for (std::size_t c = 1; c < m_cellStart.size(); ++c)
            m_cellStart[c] += m_cellStart[c - 1];
        m_items.resize(n);
        m_posOf.resize(n);
        std::vector<int> fill(m_cellStart.begin(), m_cellStart.end() - 1);
        for (int i = 0; i < n; ++i) {
            const int pos = fill[cellOf[i]]++;
            m_items[pos] = i;
            m_posOf[i] = pos;
        }
        m_next.resize(n + 1);
        for (int p = 0; p <= n; ++p)
            m_next[p] = p;
    }

    void Remove(int index) { m_next[m_posOf[index]] = m_posOf[index] + 1; }

    // Calls visit(j) for every visible point j in from .. to (ascending within each cell) whose centre
    // may lie in [x0, x1] x [y0, y1]; visit returns false to leave the current cell.
    template <typename Visit>
    void ForEachNear(qint64 x0, qint64 x1, qint64 y0, qint64 y1, int from, int to, Visit &&visit)
    {
        const qint64 cx0 = CellX(x0), cx1 = CellX(x1), cy0 = CellY(y0), cy1 = CellY(y1);
        for (qint64 cy = cy0; cy <= cy1; ++cy) {
            for (qint64 cx = cx0; cx <= cx1; ++cx) {
                const int c = CellIndex(cx, cy);
                const int begin = m_cellStart[c], end = m_cellStart[c + 1];
                if (begin == end)
                    continue;
                int p = static_cast<int>(
                    std::lower_bound(m_items.begin() + begin, m_items.begin() + end, from) - m_items.begin());
                for (p = Find(p); p < end && m_items[p] <= to; p = Find(p + 1)) {
                    if (!visit(m_items[p]))
                        break;
                }
            }
        }
    }

  private:
    int Find(int p)
    {
        while (m_next[p] != p) {
            m_next[p] = m_next[m_next[p]];
            p = m_next[p];
        }
        return p;
    }
    qint64 CellX(qint64 x) const { return std::clamp<qint64>(FloorDiv(x - m_originX, m_cellW), 0, m_nx - 1); }
    qint64 CellY(qint64 y) const { return std::clamp<qint64>(FloorDiv(y - m_originY, m_cellH), 0, m_ny - 1); }
    int CellIndex(qint64 cx, qint64 cy) const { return static_cast<int>(cy * m_nx + cx); }

    qint64 m_originX = 0, m_originY = 0, m_cellW = 1, m_cellH = 1, m_nx = 1, m_ny = 1;
    std::vector<int> m_cellStart, m_items, m_posOf, m_next;
};

} // namespace

void AbsorbPointsReference(const AbsorptionInput &in, TAbsorptionState &state)
{
    const int n = static_cast<int>(in.centres.size());
    ResetState(n, state);
    for (int v = 0; v < n; ++v) {
        if (!RectsMeet(PlainRect(in, v), in.plotArea) || !state.pointVisible[v])
            continue;
        PixelRect r = PlainRect(in, v);
        for (int i = 0; i < n; ++i) {
            if (i == v || !state.pointVisible[i] || !RectsMeet(PlainRect(in, i), r))
                continue;
            state.pointIsAbsorber[v] = true;
            state.pointVisible[i] = false;
            state.absorbedLists[v].Add(i);
            // The search moves on to the point just absorbed, with the big reach.
            r = BigRect(in, i);
            AbsorbNeighbourPoints(in, state, v, i - 1);
        }
    }
}

void AbsorbPointsFast(const AbsorptionInput &in, TAbsorptionState &state)
{
    const int n = static_cast<int>(in.centres.size());
    ResetState(n, state);
    // Empty point rectangles meet nothing.
    if (n == 0 || in.w <= 0 || in.h <= 0)
        return;

    const qint64 w = in.w, h = in.h;
    // A cell as wide as the furthest reach: big rectangle against big rectangle.
    PointGrid grid(in.centres, 4 * w, 4 * h, in.plotArea);
    std::vector<int> swept;

    for (int v = 0; v < n; ++v) {
        if (!state.pointVisible[v] || !RectsMeet(PlainRect(in, v), in.plotArea))
            continue;
        const PixelRect b = BigRect(in, v);
        PixelRect r = PlainRect(in, v);
        int current = -1;   // the index the reference's inner loop has reached
        int sweptUpTo = -1; // points 0 .. sweptUpTo have been tested against b
        for (;;) {
            // The next point after `current` whose plain rectangle meets r: the one the
            // reference's loop absorbs next, since r stays put until then.
            int next = n;
            grid.ForEachNear(r.left - w + 1, r.right + w - 1, r.top - h + 1, r.bottom + h - 1, current + 1,
                             n - 1, [&](int j) {
                                 if (j >= next)
                                     return false;
                                 if (j != v && RectsMeet(PlainRect(in, j), r)) {
                                     next = j;
                                     return false;
                                 }
                                 return true;
                             });
            if (next == n)
                break;
            state.pointIsAbsorber[v] = true;
            state.pointVisible[next] = false;
            grid.Remove(next);
            state.absorbedLists[v].Add(next);
            r = BigRect(in, next);
            current = next;

            // The neighbour sweep over 0 .. next - 1: b and the swept rectangles do not change
            // while v absorbs, so only the points not swept before can be new.
            swept.clear();
            grid.ForEachNear(b.left - 2 * w + 1, b.right + 2 * w - 1, b.top - 2 * h + 1, b.bottom + 2 * h - 1,
                             sweptUpTo + 1, next - 1, [&](int j) {
                                 if (j != v && RectsMeet(SweptRect(in, state, j), b))
                                     swept.push_back(j);
                                 return true;
                             });
            std::sort(swept.begin(), swept.end());
            for (int j : swept) {
                state.pointVisible[j] = false;
                grid.Remove(j);
                state.absorbedLists[v].Add(j);
            }
            sweptUpTo = std::max(sweptUpTo, next - 1);
        }
    }
}

quint32 EventPointRgb(double y, const AccAlarm &alarm)
{
    if (!alarm.active)
        return kNoAlarmPointRgb;
    if (y >= alarm.max)
        return kAlarmRedRgb;
    if (y > alarm.min)
        return kAlarmGreenRgb;
    return kAlarmRedRgb;
}

std::vector<quint32> RunEventPointsPass(const EventPointsPass &pass, TAbsorptionState &state)
{
    std::vector<quint32> colours;
    if (!pass.absorptionChecked)
        return colours;
    const std::size_t n = pass.centres.size();
    colours.resize(n, kNoAlarmPointRgb);
    for (std::size_t v = 0; v < n && v < pass.yValues.size(); ++v)
        colours[v] = EventPointRgb(pass.yValues[v], pass.alarm);
    if (pass.filterMode)
        return colours;

    AbsorbPointsFast({pass.centres, pass.plotArea, pass.w, pass.h}, state);
    for (std::size_t v = 0; v < n; ++v) {
        if (state.pointIsAbsorber[v])
            colours[v] = kAbsorberRgb;
    }
    return colours;
}

namespace {
template <class PassesFilter>
PointerDecision EventPointPointerWith(int valueIndex, const TAbsorptionState &state, bool absorptionChecked,
                                      bool filterMode, const PassesFilter &passes, int w, int h)
{
    PointerDecision d;
    if (!absorptionChecked || valueIndex < 0)
        return d;
    if (filterMode) {
        d.setSize = true;
        d.halfWidth = w;
        d.halfHeight = h;
        d.hidden = !passes(valueIndex);
        return d;
    }
    if (valueIndex >= state.Size())
        return d;
    d.hidden = !state.pointVisible[valueIndex];
    d.setSize = true;
    const bool absorber = state.pointIsAbsorber[valueIndex];
    d.halfWidth = absorber ? 2 * w : w;
    d.halfHeight = absorber ? 2 * h : h;
    return d;
}
} // namespace

PointerDecision EventPointPointer(int valueIndex, const TAbsorptionState &state, bool absorptionChecked,
                                  bool filterMode, std::span<const int> filteredEventIds, int w, int h)
{
    return EventPointPointerWith(valueIndex, state, absorptionChecked, filterMode,
                                 [&](int id) {
                                     return IsValueInArray(filteredEventIds,
                                                           static_cast<int>(filteredEventIds.size()) - 1, id);
                                 },
                                 w, h);
}

PointerDecision EventPointPointerOfSet(int valueIndex, const TAbsorptionState &state, bool absorptionChecked,
                                       bool filterMode, const TIdSet &filteredEventIds, int w, int h)
{
    return EventPointPointerWith(valueIndex, state, absorptionChecked, filterMode,
                                 [&](int id) { return filteredEventIds.Contains(id); }, w, h);
}

QString EventPointMarkText(int valueIndex, const TAbsorptionState &state, bool absorptionChecked)
{
    if (!absorptionChecked || valueIndex < 0 || valueIndex >= state.Size())
        return QString();
    if (!state.pointVisible[valueIndex] || !state.pointIsAbsorber[valueIndex])
        return QString();
    return QString::number(state.absorbedLists[valueIndex].Count() + 1);
}

bool NavigatorShockPointHidden(int valueIndex, bool filterMode, std::span<const int> filteredEventIds)
{
    return filterMode &&
           !IsValueInArray(filteredEventIds, static_cast<int>(filteredEventIds.size()) - 1, valueIndex);
}

bool NavigatorShockPointHiddenOfSet(int valueIndex, bool filterMode, const TIdSet &filteredEventIds)
{
    return filterMode && !filteredEventIds.Contains(valueIndex);
}

} // namespace qel
