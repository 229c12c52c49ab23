#include "platform/format/FormatDateTime.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <limits>

namespace {
constexpr qint64 kDayZeroJulian = 2415019; // 1899-12-30
constexpr double kMSecsPerDay = 86400000.0;

QString padded(int value, int width)
{
    return QString::number(value).rightJustified(width, '0');
}
} // namespace

bool IsDateTimeValue(double dateTime)
{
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
        while (i + run < n && pattern[i + run].toLower() == lower)
            ++run;
        if (c == '\'' || c == '"') {
            const int end = static_cast<int>(pattern.indexOf(c, i + 1));
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (lower == 'y') {
            const int take = run >= 4 ? 4 : 2;
            out += take == 4 ? padded(p.date.year(), 4) : padded(p.date.year() % 100, 2);
            i += run >= 4 ? 4 : std::min(run, 2);
            afterHour = false;
            continue;
        }
        const int take = std::min(run, 2);
        if (lower == 'm') {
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
        qint64 day = std::numeric_limits<qint64>::min();
        QString dayText;
    };
    thread_local TLastFormats last;

    const TDateTimeParts p = DecodeDateTime(dateTime);
    if (!p.date.isValid())
        return QString();
    const QLocale locale = QLocale::system();
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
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
    if (p.hour || p.minute || p.second || p.msec) {
        // The long time format without its time-zone part: mission times carry no zone.
        const QString timeFormat = locale.timeFormat(QLocale::LongFormat);
        if (timeFormat != last.longTime || last.timeWithoutZone.isNull()) {
            static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
            last.longTime = timeFormat;
            last.timeWithoutZone = QString(timeFormat).remove(zone).trimmed();
        }
        text += QLatin1Char(' ') + locale.toString(QTime(p.hour, p.minute, p.second, p.msec), last.timeWithoutZone);
    }
    return text;
}
