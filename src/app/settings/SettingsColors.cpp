/*
 * Turns a QColor into settings text and back through one table of names and values, and fills a
 * combo box from the same table. Colours pass through a packed number with red in the lowest byte,
 * which drops alpha. The combo keeps its colours as item data: Color() returns the current one and
 * SetColor() searches them, so both sides of that search have to be built by FromBgr.
 */
#include "app/settings/SettingsColors.h"

#include "datafile/uExceptions1V0.h"

#include <QPixmap>

namespace {
struct TNamedColor
{
    const char *Name;
    quint32 Value; // 00BBGGRR
};
constexpr TNamedColor kNamedColors[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},       {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF}, {"clMedGray", 0xA4A0A0},
};

QColor FromBgr(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

quint32 ToBgr(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

QIcon Swatch(const QColor &c)
{
    QPixmap pm(16, 16);
    pm.fill(c);
    return QIcon(pm);
}
} // namespace

QString ColorToString(const QColor &color)
{
    const quint32 v = ToBgr(color);
    for (const TNamedColor &n : kNamedColors)
        if (n.Value == v)
            return QLatin1String(n.Name);
    // Red 1, green 2, blue 3 pack to 0x030201 and give "$00030201".
    return QStringLiteral("$%1").arg(v, 8, 16, QLatin1Char('0')).toUpper();
}

QColor StringToColor(const QString &text)
{
    const QString t = text.trimmed();
    for (const TNamedColor &n : kNamedColors)
        if (t.compare(QLatin1String(n.Name), Qt::CaseInsensitive) == 0)
            return FromBgr(n.Value);
    bool ok = false;
    qlonglong v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    // Negative 32-bit numbers pass too: -1 becomes 0xFFFFFFFF, and without its top byte that is
    // white.
    if (!ok || v < INT_MIN || v > 0xFFFFFFFFLL)
        throw Exception(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return FromBgr(quint32(v));
}

TColorCombo::TColorCombo(const QString &name, const QColor &color, QWidget *parent) : QComboBox(parent)
{
    setObjectName(name);
    for (const TNamedColor &n : kNamedColors)
        addItem(Swatch(FromBgr(n.Value)), QString::fromLatin1(n.Name).mid(2), FromBgr(n.Value));
    // Set before the signal is connected, so construction emits no colorChanged.
    SetColor(color);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit colorChanged(Color()); });
}

QColor TColorCombo::Color() const
{
    return currentData().value<QColor>();
}

void TColorCombo::SetColor(const QColor &color)
{
    // QColor's comparison includes alpha, so the colour is first reduced to the form of the item
    // data; otherwise a half-transparent red would miss the "Red" item.
    const QColor rgb = FromBgr(ToBgr(color));
    int at = findData(rgb);
    if (at < 0) {
        addItem(Swatch(rgb), ColorToString(rgb), rgb);
        at = count() - 1;
    }
    setCurrentIndex(at);
}
