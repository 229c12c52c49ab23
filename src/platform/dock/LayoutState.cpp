#include "platform/dock/LayoutState.h"

#include <QSet>
#include <stdexcept>

namespace {

// Markers of the saved arrangement, as the main window writes them.
constexpr quint32 kVersionMarker = 0xff;
constexpr quint8 kDockAreasMarker = 0xfd;
constexpr quint8 kFloatingTabsMarker = 0xf9;
constexpr quint8 kToolBarsMarker = 0xfe;
constexpr quint8 kToolBarsMarkerEx = 0xfc;
constexpr quint8 kSequenceMarker = 0xfc;
constexpr quint8 kTabMarker = 0xfa;
constexpr quint8 kWidgetMarker = 0xfb;

constexpr int kDockAreas = 4;
constexpr int kMaxDepth = 16;        // nested splits: far more than four panels can make
constexpr int kMaxItems = 256;       // items of one split or tab group, tool bars of one line
constexpr int kMaxLines = 64;        // tool bar lines
constexpr int kMaxExtent = 16777215; // pixels: positions and sizes, up to Qt's largest widget size
constexpr int kMaxNameChars = 1024; // object names

struct Refused : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

class Reader
{
  public:
    explicit Reader(const QByteArray &data) : m_data(data) {}

    bool AtEnd() const { return m_pos == m_data.size(); }

    quint8 Byte()
    {
        need(1);
        return static_cast<quint8>(m_data[m_pos++]);
    }

    quint32 UInt()
    {
        need(4);
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<quint8>(m_data[m_pos++]);
        return v;
    }

    qint32 Int() { return static_cast<qint32>(UInt()); }

    qint32 IntIn(qint32 low, qint32 high, const char *what)
    {
        const qint32 v = Int();
        if (v < low || v > high)
            throw Refused(std::string(what) + " out of range");
        return v;
    }

    QString String()
    {
        const quint32 bytes = UInt();
        if (bytes == 0xffffffffu)
            return QString();
        if (bytes % 2 != 0 || bytes > 2u * kMaxNameChars)
            throw Refused("malformed name");
        need(static_cast<qsizetype>(bytes));
        QString s;
        s.reserve(static_cast<qsizetype>(bytes / 2));
        for (quint32 i = 0; i < bytes; i += 2) {
            const auto hi = static_cast<quint8>(m_data[m_pos]), lo = static_cast<quint8>(m_data[m_pos + 1]);
            s.append(QChar(static_cast<char16_t>(hi << 8 | lo)));
            m_pos += 2;
        }
        return s;
    }

  private:
    void need(qsizetype n) const
    {
        if (m_data.size() - m_pos < n)
            throw Refused("the arrangement ends early");
    }

    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

class Checker
{
  public:
    explicit Checker(Reader &r) : m_r(r) {}

    void Sections()
    {
        bool docks = false, toolBars = false;
        while (!m_r.AtEnd()) {
            const quint8 marker = m_r.Byte();
            if (marker == kDockAreasMarker) {
                once(docks, "dock areas");
                DockAreas();
            } else if (marker == kFloatingTabsMarker) {
                Extents(4);
                Group(0, false);
            } else if (marker == kToolBarsMarker || marker == kToolBarsMarkerEx) {
                once(toolBars, "tool bars");
                ToolBars(marker == kToolBarsMarkerEx);
            } else {
                throw Refused("unknown section");
            }
        }
    }

  private:
    static void once(bool &seen, const char *what)
    {
        if (seen)
            throw Refused(std::string(what) + " given twice");
        seen = true;
    }

    // `count` positions or sizes, each within the extent either way (-1 stands for "not set", and a
    // window squeezed below its panels' sizes saves negative ones itself).
    void Extents(int count)
    {
        for (int i = 0; i < count; ++i)
            m_r.IntIn(-kMaxExtent, kMaxExtent, "position or size");
    }

    void DockAreas()
    {
        const qint32 areas = m_r.IntIn(0, kDockAreas, "number of dock areas");
        bool used[kDockAreas] = {};
        for (qint32 i = 0; i < areas; ++i) {
            const qint32 area = m_r.IntIn(0, kDockAreas - 1, "dock area");
            if (used[area])
                throw Refused("a dock area given twice");
            used[area] = true;
            Extents(2); // the area's size
            Group(0, true);
        }
        Extents(2); // the central widget's size
        for (int corner = 0; corner < 4; ++corner) {
            const qint32 area = m_r.Int();
            if (area != 1 && area != 2 && area != 4 && area != 8)
                throw Refused("corner out of range");
        }
    }

    // A split (items side by side) or a tab group (items on top of each other) of a dock area.
    void Group(int depth, bool splitAllowed)
    {
        if (depth > kMaxDepth)
            throw Refused("splits nested too deeply");
        const quint8 marker = m_r.Byte();
        if (marker != kSequenceMarker && marker != kTabMarker)
            throw Refused("unknown group");
        const bool tabbed = marker == kTabMarker;
        if (!tabbed && !splitAllowed)
            throw Refused("a split where a tab group belongs");
        const qint32 current = tabbed ? m_r.Int() : -1;
        const quint8 orientation = m_r.Byte();
        if (orientation != 1 && orientation != 2)
            throw Refused("orientation out of range");
        const qint32 items = m_r.IntIn(0, kMaxItems, "number of items");
        if (current < -1 || current >= std::max(items, 1))
            throw Refused("current tab out of range");
        for (qint32 i = 0; i < items; ++i) {
            const quint8 kind = m_r.Byte();
            if (kind == kWidgetMarker) {
                Panel();
            } else if (kind == kSequenceMarker && !tabbed) {
                PositionSizeMinMax();
                Group(depth + 1, true);
            } else {
                throw Refused("unknown item");
            }
        }
    }

    void Panel()
    {
        const QString name = m_r.String();
        if (name.isEmpty())
            throw Refused("a panel without a name");
        if (m_names.contains(name))
            throw Refused("a panel given twice");
        m_names.insert(name);
        const quint8 flags = m_r.Byte();
        if (flags & ~0x3)
            throw Refused("unknown panel flags");
        if (flags & 0x2)
            Extents(4); // floating: x, y, width, height
        else
            PositionSizeMinMax();
    }

    // A docked item's position and size in its group, then its minimum and maximum size, which the
    // window writes (sums of its panels' limits, so beyond any extent) but never reads back.
    void PositionSizeMinMax()
    {
        Extents(2);
        m_r.Int();
        m_r.Int();
    }

    void ToolBars(bool packedGeometry)
    {
        const qint32 lines = m_r.IntIn(0, kMaxLines, "number of tool bar lines");
        for (qint32 line = 0; line < lines; ++line) {
            m_r.IntIn(0, kDockAreas - 1, "tool bar area");
            const qint32 bars = m_r.IntIn(0, kMaxItems, "number of tool bars");
            for (qint32 i = 0; i < bars; ++i) {
                const QString name = m_r.String();
                if (name.isEmpty())
                    throw Refused("a tool bar without a name");
                if (m_r.Byte() & ~0x3)
                    throw Refused("unknown tool bar flags");
                Extents(2); // position and size in the line
                if (packedGeometry) {
                    m_r.UInt();
                    m_r.UInt();
                } else {
                    Extents(4);
                }
            }
        }
    }

    Reader &m_r;
    QSet<QString> m_names;
};

} // namespace

QString CheckLayoutState(const QByteArray &state, int version)
{
    try {
        Reader r(state);
        if (r.UInt() != kVersionMarker)
            return QStringLiteral("not a saved arrangement");
        if (r.Int() != version)
            return QStringLiteral("an arrangement of another version");
        Checker(r).Sections();
        return QString();
    } catch (const Refused &e) {
        return QString::fromUtf8(e.what());
    }
}
