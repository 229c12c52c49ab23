// Calendar date-times on chart axes: days since 1899-12-30 with a fraction of a day, the
// unit every time axis of the program works in.
#pragma once

#include <QDateTime>
#include <QString>
#include <qcustomplot.h>

#include <functional>

namespace ChartTime {

// Day number of 1970-01-01 in the chart's calendar.
inline constexpr double kUnixEpochDay = 25569.0;
inline constexpr double kSecondsPerDay = 86400.0;

double ToEpochSeconds(double days);
double FromEpochSeconds(double seconds);
QDateTime ToDateTime(double days); // UTC, no daylight-saving jumps on the axis
double FromDateTime(const QDateTime &dt);

} // namespace ChartTime

// Ticker for an axis whose values are calendar day numbers: the tick steps of a date-time
// axis (seconds, minutes, hours, days, months) with labels from a formatter.
class TDateTimeTicker : public QCPAxisTicker
{
  public:
    using Formatter = std::function<QString(double days)>;

    TDateTimeTicker();
    void SetFormat(const QString &qtFormat); // QDateTime format, "\n" breaks a label into lines
    QString Format() const { return mFormat; }
    void SetFormatter(Formatter f) { mFormatter = std::move(f); }
    QString Label(double days) const;

    void generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                  QVector<double> &ticks, QVector<double> *subTicks, QVector<QString> *tickLabels) override;

  private:
    QString mFormat = QStringLiteral("yy-MM-dd\nhh:mm:ss");
    Formatter mFormatter;
    QSharedPointer<QCPAxisTickerDateTime> mSeconds;
};
