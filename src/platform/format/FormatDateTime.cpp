/*
 * Converts between a double that counts days from 1899-12-30, with the time of day as its
 * fraction, and calendar parts or text. DecodeDateTime is the first step of each text path, and
 * its invalid date for an unusable value ends in empty text. FormatDateTime walks a pattern,
 * DateTimeToStr asks the system locale and keeps its last results per thread, and TDateTimeTexts
 * appends single bytes using a time format compiled once in its constructor. That last path proves
 * itself against the locale's own output and declines whatever it cannot reproduce.
 */
#include "platform/format/FormatDateTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 kDayZeroJulian = 2415019; // 1899-12-30
constexpr double kMSecsPerDay = 86400000.0;

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, '0');
}

// A locale's long time format without its time-zone part: mission times carry no zone.
QString TimeFormatWithoutZone(const QString &format)
{
    // "HH:mm:ss tttt" becomes "HH:mm:ss". The word boundaries leave a t inside a longer word
    // alone.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
    return QString(format).remove(zone).trimmed();
}

// Text as single bytes when Latin-1 and Windows-1252 write each of its characters alike.
bool SingleBytes(const QString &text, std::string &out)
{
    out.clear();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // From 0x80 to 0x9F Latin-1 has control codes where Windows-1252 has mostly printable
        // characters such as the euro sign. On false, out holds only the part before the refused
        // character and must not be used.
        if (u > 0xFF || (u >= 0x80 && u < 0xA0))
            return false;
        out += char(u);
    }
    return true;
}

void AppendNumber(std::string &out, int value, bool padded)
{
    if (padded && value < 10)
        out += '0';
    char digits[12];
    // std::to_chars writes no terminating zero, so the length comes from the pointer it returns.
    // Twelve characters hold any 32-bit int with its sign.
    out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}
} // namespace

bool IsDateTimeValue(double dateTime)
{
    // The bound is 2^53 milliseconds, up to which a double can hold each whole millisecond. It
    // also keeps the casts to qint64 in DecodeDateTime within range.
    return std::fabs(dateTime) * kMSecsPerDay <= 9007199254740992.0; // false for NaN as well
}

TDateTimeParts DecodeDateTime(double dateTime)
{
    if (!IsDateTimeValue(dateTime))
        return {};
    // The day is the integral part; the time of day is the fraction's magnitude (for days before
    // 1899-12-30 too), so -1.25 is 1899-12-29 06:00.
    double whole = std::trunc(dateTime);
    auto ms = static_cast<qint64>(std::llround(std::fabs(dateTime - whole) * kMSecsPerDay));
    // Rounding can reach a full day: 1.999999999 leaves 86399999.9 ms, which rounds to 86400000
    // and must become day 2 at 00:00 instead of hour 24. Adding 1 also holds for negative days,
    // where the time of day still runs forward: -1.999999999 becomes day 0.
    if (ms >= static_cast<qint64>(kMSecsPerDay)) {
        ms -= static_cast<qint64>(kMSecsPerDay);
        whole += 1;
    }
    TDateTimeParts parts;
    parts.date = QDate::fromJulianDay(kDayZeroJulian + static_cast<qint64>(whole));
    parts.hour = static_cast<int>(ms / 3600000);
    parts.minute = static_cast<int>(ms / 60000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.msec = static_cast<int>(ms % 1000);
    return parts;
}

double EncodeDateTime(const QDate &date, int hour, int minute, int second, int msec)
{
    const double days = static_cast<double>(date.toJulianDay() - kDayZeroJulian);
    const double time = ((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + msec;
    // Mirrors DecodeDateTime: before day zero the time is taken away, so that its magnitude stays
    // the time of day. 1899-12-29 06:00 is day -1 with 0.25 of a day, which gives -1.25.
    return days >= 0 ? days + time / kMSecsPerDay : days - time / kMSecsPerDay;
}

QString FormatDateTime(const QString &pattern, double dateTime)
{
    const TDateTimeParts p = DecodeDateTime(dateTime);
    if (!p.date.isValid())
        return QString();
    QString out;
    bool afterHour = false; // "m" right after an hour means minutes
    const int n = static_cast<int>(pattern.size());
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        int run = 1;
        // Runs ignore case, so "Hh" counts as two. A run longer than its field is used up in
        // pieces: "hhh" at five o'clock gives "05" and then "5".
        while (i + run < n && pattern[i + run].toLower() == lower)
            ++run;
        if (c == '\'' || c == '"') {
            const int end = static_cast<int>(pattern.indexOf(c, i + 1));
            // Quoted text is copied without its quotes; with no closing quote, the rest of the
            // pattern is taken as text. This comes before the letters are looked at, so a quoted
            // "d" stays a "d".
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (lower == 'y') {
            // One or two y give the year's last two digits, 2024 as "24"; four give all of it.
            const int take = run >= 4 ? 4 : 2;
            out += take == 4 ? padded(p.date.year(), 4) : padded(p.date.year() % 100, 2);
            i += run >= 4 ? 4 : std::min(run, 2);
            afterHour = false;
            continue;
        }
        const int take = std::min(run, 2);
        if (lower == 'm') {
            // Separators leave afterHour set, so in "hh:mm dd.mm" the first "mm" is the minute.
            // Using it clears the flag, and the second "mm" is the month.
            const int v = afterHour ? p.minute : p.date.month();
            out += take == 2 ? padded(v, 2) : QString::number(v);
            afterHour = false;
        } else if (lower == 'd') {
            out += take == 2 ? padded(p.date.day(), 2) : QString::number(p.date.day());
            afterHour = false;
        } else if (lower == 'h') {
            out += take == 2 ? padded(p.hour, 2) : QString::number(p.hour);
            afterHour = true;
        } else if (lower == 'n') {
            out += take == 2 ? padded(p.minute, 2) : QString::number(p.minute);
            afterHour = false;
        } else if (lower == 's') {
            out += take == 2 ? padded(p.second, 2) : QString::number(p.second);
            afterHour = false;
        } else if (lower == 'z') {
            // 7 ms is "007" for "zzz" and "7" for a single z.
            const bool three = run >= 3;
            out += three ? padded(p.msec, 3) : QString::number(p.msec);
            i += three ? 3 : 1;
            afterHour = false;
            continue;
        } else {
            out += c;
            i += 1;
            continue;
        }
        i += take;
    }
    return out;
}

QString DateTimeToStr(double dateTime)
{
    // Tables and exports turn many values into text in a row: the time format without its zone and
    // the text of the last date are kept for the next call while the locale's formats stay the same.
    struct TLastFormats
    {
        QLocale locale = QLocale::c();
        QString shortDate, longTime, timeWithoutZone;
        // The smallest qint64 marks "no date kept yet"; no valid date has that day number.
        qint64 day = std::numeric_limits<qint64>::min();
        QString dayText;
    };
    // One cache per thread, so calls from several threads need no lock.
    thread_local TLastFormats last;

    const TDateTimeParts p = DecodeDateTime(dateTime);
    if (!p.date.isValid())
        return QString();
    const QLocale locale = QLocale::system();
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    // A new locale or a changed short date format makes the kept date text stale. The null
    // timeWithoutZone forces the time format to be worked out again too, even if the long format
    // reads the same.
    if (locale != last.locale || dateFormat != last.shortDate) {
        last.locale = locale;
        last.shortDate = dateFormat;
        last.day = std::numeric_limits<qint64>::min();
        last.timeWithoutZone = QString();
    }
    const qint64 day = p.date.isValid() ? p.date.toJulianDay() : std::numeric_limits<qint64>::min();
    if (day == std::numeric_limits<qint64>::min() || day != last.day) {
        last.dayText = locale.toString(p.date, QLocale::ShortFormat);
        last.day = day;
    }
    QString text = last.dayText;
    // A value at exactly midnight is shown as a date alone.
    if (p.hour || p.minute || p.second || p.msec) {
        // The long time format without its time-zone part: mission times carry no zone.
        const QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        if (timeFormat != last.longTime || last.timeWithoutZone.isNull()) {
            last.longTime = timeFormat;
            last.timeWithoutZone = TimeFormatWithoutZone(timeFormat);
        }
        text += QLatin1Char(' ') + locale.toString(QTime(p.hour, p.minute, p.second, p.msec), last.timeWithoutZone);
    }
    return text;
}

TDateTimeTexts::TDateTimeTexts() : FLocale(QLocale::system())
{
    const QString format = TimeFormatWithoutZone(FLocale.timeFormat(QLocale::LongFormat));
    // AppendNumber writes the digits 0 to 9 only, so a locale with other digits cannot take the
    // quick path.
    FQuickTime = FLocale.zeroDigit() == QLatin1String("0") && Compile(format);
    // The quick time texts must be the locale's own: a few times across the day are compared.
    const int samples[][3] = {{0, 0, 1}, {0, 59, 9}, {1, 2, 3}, {9, 59, 59}, {10, 0, 0}, {11, 59, 59},
                              {12, 0, 0}, {12, 34, 56}, {13, 5, 7}, {23, 59, 59}};
    std::string mine, theirs;
    for (const auto &t : samples) {
        // The samples cover midnight, noon, both halves of the day and one- and two-digit fields.
        // One mismatch, or a text that does not fit single bytes, turns the quick time off for
        // good; Append can then still write midnight values, which need no time text.
        if (!FQuickTime)
            break;
        mine.clear();
        AppendTime(mine, t[0], t[1], t[2]);
        FQuickTime = SingleBytes(FLocale.toString(QTime(t[0], t[1], t[2]), format), theirs) && mine == theirs;
    }
}

// Breaks a locale time format into the pieces AppendTime replays: "h:mm AP" becomes hour, ":",
// padded minute, " " and the AM/PM text. False means the format holds something the pieces cannot
// express. FTime may then be half filled, and FQuickTime keeps it from being used.
bool TDateTimeTexts::Compile(const QString &Format)
{
    FTime.clear();
    bool twelveHours = false;
    auto text = [this](const QString &piece) {
        std::string bytes;
        if (!SingleBytes(piece, bytes))
            return false;
        // Neighbouring literals are joined into one piece, which leaves AppendTime fewer steps per
        // value.
        if (!FTime.empty() && FTime.back().Token == TToken::Text)
            FTime.back().Text += bytes;
        else
            FTime.push_back({TToken::Text, bytes});
        return true;
    };
    const qsizetype n = Format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = Format[i];
        qsizetype run = 1;
        while (i + run < n && Format[i + run] == c)
            ++run;
        if (c == QLatin1Char('\'')) {
            if (run >= 2) { // '' is one apostrophe
                if (!text(QStringLiteral("'")))
                    return false;
                i += 2;
                continue;
            }
            const qsizetype end = Format.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0 || !text(Format.mid(i + 1, end - i - 1)))
                return false; // an open quote: left to the locale
            i = end + 1;
            continue;
        }
        const qsizetype take = std::min<qsizetype>(run, 2);
        const bool two = take == 2;
        switch (c.unicode()) {
        case 'h':
            FTime.push_back({two ? TToken::Hour12Padded : TToken::Hour12, {}});
            break;
        case 'H':
            FTime.push_back({two ? TToken::HourPadded : TToken::Hour, {}});
            break;
        case 'm':
            FTime.push_back({two ? TToken::MinutePadded : TToken::Minute, {}});
            break;
        case 's':
            FTime.push_back({two ? TToken::SecondPadded : TToken::Second, {}});
            break;
        case 'A':
        case 'a': {
            // "AP" or "A" upper case, "ap" or "a" lower case; mixed forms are left to the locale.
            const bool upper = c == QLatin1Char('A');
            const bool pair = i + 1 < n && Format[i + 1].toLower() == QLatin1Char('p');
            if (pair && Format[i + 1] != (upper ? QLatin1Char('P') : QLatin1Char('p')))
                return false;
            // The AM and PM texts are converted once here, in the case the format asks for, and
            // AppendTime only chooses between them.
            if (!SingleBytes(upper ? FLocale.amText().toUpper() : FLocale.amText().toLower(), FAm) ||
                !SingleBytes(upper ? FLocale.pmText().toUpper() : FLocale.pmText().toLower(), FPm))
                return false;
            FTime.push_back({TToken::AmPm, {}});
            twelveHours = true;
            i += pair ? 2 : 1;
            continue;
        }
        default:
            if (c.isLetter())
                return false; // a field the quick path does not know
            if (!text(QString(c)))
                return false;
            i += 1;
            continue;
        }
        i += take;
    }
    // Whether h means a 12-hour clock depends on an AM/PM marker that may come after it, so this
    // waits until the whole format is read. Hour 13 is "1" under "h:mm AP" but "13" under "h:mm".
    if (!twelveHours)
        for (TPiece &piece : FTime)
            if (piece.Token == TToken::Hour12 || piece.Token == TToken::Hour12Padded)
                piece.Token = piece.Token == TToken::Hour12 ? TToken::Hour : TToken::HourPadded;
    return true;
}

void TDateTimeTexts::AppendTime(std::string &Out, int Hour, int Minute, int Second) const
{
    // Hours 0 and 12 both show as 12, and 13 shows as 1. The AM/PM piece below looks at the
    // 24-hour value instead, so noon is PM.
    const int hour12 = Hour == 0 ? 12 : Hour > 12 ? Hour - 12 : Hour;
    for (const TPiece &piece : FTime) {
        switch (piece.Token) {
        case TToken::Text:
            Out += piece.Text;
            break;
        case TToken::Hour12:
        case TToken::Hour12Padded:
            AppendNumber(Out, hour12, piece.Token == TToken::Hour12Padded);
            break;
        case TToken::Hour:
        case TToken::HourPadded:
            AppendNumber(Out, Hour, piece.Token == TToken::HourPadded);
            break;
        case TToken::Minute:
        case TToken::MinutePadded:
            AppendNumber(Out, Minute, piece.Token == TToken::MinutePadded);
            break;
        case TToken::Second:
        case TToken::SecondPadded:
            AppendNumber(Out, Second, piece.Token == TToken::SecondPadded);
            break;
        case TToken::AmPm:
            Out += Hour < 12 ? FAm : FPm;
            break;
        }
    }
}

// False means the text cannot be written this way, and Out is then unchanged, because both
// refusals come before the first append. The call updates the kept day, so one object must not be
// used by two threads at once.
bool TDateTimeTexts::Append(std::string &Out, double DateTime)
{
    const TDateTimeParts p = DecodeDateTime(DateTime);
    if (!p.date.isValid())
        return true; // no date-time: no text
    const bool midnight = !(p.hour || p.minute || p.second || p.msec);
    if (!midnight && !FQuickTime)
        return false;
    const qint64 day = p.date.toJulianDay();
    // Rows in a table often share a day, so its text is made once and reused while the day stays
    // the same. FDayQuick keeps a refusal as well, which spares formatting that day again only to
    // fail.
    if (day != FDay) {
        FDay = day;
        FDayQuick = SingleBytes(FLocale.toString(p.date, QLocale::ShortFormat), FDayText);
    }
    if (!FDayQuick)
        return false;
    Out += FDayText;
    if (!midnight) {
        Out += ' ';
        // Milliseconds are not passed on: Compile refuses a format with a z field, so no piece
        // could show them. Half a second past midnight does not count as midnight above and is
        // written with a time of zero hours, minutes and seconds.
        AppendTime(Out, p.hour, p.minute, p.second);
    }
    return true;
}
