/*
 * Converts Windows-1252 bytes to QString and back through one table for the 32 bytes whose
 * characters may have another number in Unicode; elsewhere byte and character number are equal.
 * The way back looks up a hash built from the same table, so every byte survives a round trip.
 */
#include "datafile/uAnsiCodePage.h"

#include <QHash>

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the undefined ones map to the control character of that number.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t ToUnicode(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHigh[b - 0x80];
    return char16_t(b);
}

const QHash<char16_t, char> &ReverseHigh()
{
    // The table is built on the first call and shared afterwards; C++ guarantees that the
    // initialisation of a local static runs once, even with several threads.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            t.insert(kHigh[i], char(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QString AnsiToString(const char *Data, qsizetype Size)
{
    QString out(Size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < Size; ++i)
        dst[i] = QChar(ToUnicode(static_cast<unsigned char>(Data[i])));
    return out;
}

QString AnsiToString(const QByteArray &Bytes)
{
    return AnsiToString(Bytes.constData(), Bytes.size());
}

QByteArray StringToAnsi(const QString &Text)
{
    QByteArray out;
    out.reserve(Text.size());
    // The loop sees UTF-16 units, so a character stored as a surrogate pair becomes two question
    // marks.
    for (QChar c : Text) {
        const char16_t u = c.unicode();
        // Units 0x80 to 0x9F are left to the hash: U+0081 is in the table and maps to its own
        // byte, while U+0080 is not, because byte 0x80 is the euro sign, and becomes '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.append(char(u));
        } else {
            const auto it = ReverseHigh().constFind(u);
            out.append(it != ReverseHigh().constEnd() ? it.value() : '?');
        }
    }
    return out;
}
