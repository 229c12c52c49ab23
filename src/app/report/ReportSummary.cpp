/*
 * Reduces a sensor series to its summary figures and writes a duration as text.
 * ComputeSummaryFigures() first finds the last sample that takes part, then counts samples, tracks
 * the extremes and runs a small state machine that adds up the time between leaving the limits and
 * coming back. The samples are expected in time order. Nothing is kept between calls.
 */
#include "app/report/ReportSummary.h"

#include <cmath>

namespace {
qint64 ToMs(double DateTime)
{
    // Turns days into whole milliseconds, rounded because most fractions of a day are not exact in
    // binary.
    return qint64(std::llround(DateTime * 86400000.0));
}
} // namespace

TSummaryFigures ComputeSummaryFigures(const QVector<double> &X, const QVector<double> &Y,
                                      const TSummaryLimits &Limits,
                                      std::optional<std::pair<double, double>> Span)
{
    // Values beyond the end of the shorter series have no partner and are ignored.
    const int n = int(qMin(X.size(), Y.size()));
    // A sample that is no number, or at no time, is no reading: it takes no part.
    auto takesPart = [&](int i) {
        return std::isfinite(X[i]) && std::isfinite(Y[i]) &&
               (!Span || (X[i] >= Span->first && X[i] <= Span->second));
    };
    // An excursion still open closes at the last sample that takes part.
    int last = -1;
    for (int i = n - 1; i >= 0 && last < 0; --i)
        if (takesPart(i))
            last = i;

    TSummaryFigures f;
    enum class TState { Inside, Above, Below } state = TState::Inside;
    double openedAt = 0;
    for (int i = 0; i <= last; ++i) {
        if (!takesPart(i))
            continue;
        const double x = X[i], y = Y[i];
        ++f.Total;
        const bool outside = Limits.StrictOutside ? (y > Limits.Upper || y < Limits.Lower)
                                                  : (y >= Limits.Upper || y <= Limits.Lower);
        if (outside)
            ++f.Outside;
        // The strict comparison keeps the time of the first occurrence when an extreme repeats.
        if (!f.HasSamples || y < f.Low) {
            f.Low = y;
            f.LowTime = x;
        }
        if (!f.HasSamples || y > f.High) {
            f.High = y;
            f.HighTime = x;
        }
        f.HasSamples = true;

        switch (state) {
        case TState::Inside:
            if (y > Limits.Upper) {
                state = TState::Above;
                openedAt = x;
            } else if (y < Limits.Lower) {
                state = TState::Below;
                openedAt = x;
            }
            break;
        case TState::Above:
        case TState::Below: {
            // A sample exactly on the limit keeps the excursion open: with Upper 30, the values
            // 31, 30, 29 one minute apart add 120000 ms.
            const bool back = state == TState::Above ? y < Limits.Upper : y > Limits.Lower;
            if (back || i == last) {
                f.OutsideMs += ToMs(x) - ToMs(openedAt);
                state = TState::Inside;
            }
            break;
        }
        }
    }
    return f;
}

QString FormatTimeSpent(qint64 Ms)
{
    // Parts of a second are dropped: 93784000 ms gives "1 Day, 02:03:04".
    const qint64 days = Ms / 86400000;
    QString text;
    if (days > 1)
        text = QString::number(days) + QStringLiteral(" Days, ");
    else if (days == 1)
        text = QStringLiteral("1 Day, ");
    const qint64 hours = (Ms / 3600000) % 24;
    const qint64 minutes = (Ms / 60000) % 60;
    const qint64 seconds = (Ms / 1000) % 60;
    return text + QString::asprintf("%.2lld:%.2lld:%.2lld", hours, minutes, seconds);
}
