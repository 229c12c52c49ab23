/*
 * Converts between chart day numbers, epoch seconds and QDateTime, and makes the ticks of axes
 * that count in days. The ticker hands its range in seconds to an inner date-time ticker, turns
 * the resulting ticks back into days and labels them itself.
 */
#include "platform/chart/ChartTime.h"

#include <QTimeZone>

#include <cmath>

namespace ChartTime {

double ToEpochSeconds(double days)
{
    // Day 25570.5 is 1.5 days after the epoch day, which gives 129600 seconds.
    return (days - kUnixEpochDay) * kSecondsPerDay;
}

double FromEpochSeconds(double seconds)
{
    return seconds / kSecondsPerDay + kUnixEpochDay;
}

QDateTime ToDateTime(double days)
{
    // Beyond 2^53 ms (and for NaN) there is no date-time to show: an invalid one, which shows as "".
    const double ms = std::round(ToEpochSeconds(days) * 1000.0);
    // The test is negated because every comparison with NaN is false, so NaN ends up here too. It
    // also keeps the cast below within the range of qint64.
    if (!(std::fabs(ms) <= 9007199254740992.0))
        return QDateTime();
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), QTimeZone::utc());
}

double FromDateTime(const QDateTime &dt)
{
    return FromEpochSeconds(static_cast<double>(dt.toMSecsSinceEpoch()) / 1000.0);
}

} // namespace ChartTime

TDateTimeTicker::TDateTimeTicker() : mSeconds(new QCPAxisTickerDateTime)
{
    mSeconds->setDateTimeSpec(Qt::UTC);
    setTickCount(5);
}

void TDateTimeTicker::SetFormat(const QString &qtFormat)
{
    mFormat = qtFormat;
}

QString TDateTimeTicker::Label(double days) const
{
    // A formatter, once set, takes precedence over the format string.
    if (mFormatter)
        return mFormatter(days);
    return ChartTime::ToDateTime(days).toString(mFormat);
}

void TDateTimeTicker::generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                               QVector<double> &ticks, QVector<double> *subTicks,
                               QVector<QString> *tickLabels)
{
    // Let the seconds-based date-time ticker choose the steps, then bring the ticks back to days.
    mSeconds->setTickCount(tickCount());
    const QCPRange secs(ChartTime::ToEpochSeconds(range.lower), ChartTime::ToEpochSeconds(range.upper));
    // No labels are asked for here, since Label works on days and runs after the conversion.
    mSeconds->generate(secs, locale, formatChar, precision, ticks, subTicks, nullptr);
    for (double &t : ticks)
        t = ChartTime::FromEpochSeconds(t);
    if (subTicks)
        for (double &t : *subTicks)
            t = ChartTime::FromEpochSeconds(t);
    if (tickLabels) {
        tickLabels->clear();
        tickLabels->reserve(ticks.size());
        for (double t : ticks)
            tickLabels->append(Label(t));
    }
}
