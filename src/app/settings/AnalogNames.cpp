/*
 * Judges whether a name can serve as an analog channel's column and replaces the names that
 * cannot. The single check and the repair of a whole list share one comparison, so they agree on
 * what counts as a repeat. The repair first settles each name on its own, then the clashes between
 * channels, and writes its notes last, when the final names are known.
 */
#include "app/settings/AnalogNames.h"

namespace {
// The fields of the shock-event and sensor tables that are not analog channels.
const QStringList kTableFields = {
    QStringLiteral("ID"),        QStringLiteral("Timestamp"), QStringLiteral("Acceleration max"),
    QStringLiteral("ToT total"), QStringLiteral("ToT max"),   QStringLiteral("IoT total"),
    QStringLiteral("IoT max"),   QStringLiteral("Temp."),     QStringLiteral("Temp. P"),
    QStringLiteral("Temp. RH"),  QStringLiteral("Humidity"),  QStringLiteral("Dew Point"),
    QStringLiteral("Light"),     QStringLiteral("Pressure"),  QStringLiteral("Battery")};

bool SameField(const QString &a, const QString &b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

QString DefaultName(int Channel)
{
    return QStringLiteral("A%1").arg(Channel + 1);
}
} // namespace

QString AnalogNameProblem(const QString &Name, const QStringList &Others)
{
    if (Name.trimmed().isEmpty())
        return QStringLiteral("the name is empty.");
    for (const QString &field : kTableFields)
        if (SameField(Name, field))
            return QStringLiteral("\"%1\" is already the name of another column.").arg(field);
    for (const QString &other : Others)
        if (SameField(Name, other))
            return QStringLiteral("another analog input is already named \"%1\".").arg(other.trimmed());
    return QString();
}

QStringList UsableAnalogNames(const QStringList &Names, QStringList *Notes)
{
    QStringList names = Names;
    QStringList problems(names.size());
    for (int i = 0; i < names.size(); ++i) {
        // No other names are passed, so repeats wait for the loop below, which must also see the
        // defaults put in here: {"Light", "A1"} first becomes {"A1", "A1"}, then {"A1", "A2"}.
        const QString problem = AnalogNameProblem(names[i], {});
        if (!problem.isEmpty()) {
            problems[i] = problem;
            names[i] = DefaultName(i);
        }
    }
    // A repeated name goes back to its channel's own name; the channel names differ from each other,
    // so this ends after at most one pass per channel.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < names.size() && !changed; ++i)
            for (int j = i + 1; j < names.size() && !changed; ++j) {
                if (!SameField(names[i], names[j]))
                    continue;
                // The later channel gives way unless it already holds its default: {"x", "x"} ends
                // as {"x", "A2"}, but {"A2", "A2"} as {"A1", "A2"}.
                const int reset = names[j] != DefaultName(j) ? j : i;
                problems[reset] = QStringLiteral("another analog input is already named \"%1\".")
                                      .arg(names[reset].trimmed());
                // The reason above quotes the clashing name, so it has to be built before this
                // overwrites it.
                names[reset] = DefaultName(reset);
                changed = true;
            }
    }
    // Names still holds the entries as given. One arg() call fills all four places at once, so a
    // "%2" inside a name stays plain text.
    if (Notes)
        for (int i = 0; i < names.size(); ++i)
            if (!problems[i].isEmpty())
                *Notes << QStringLiteral("The name \"%1\" of analog input %2 cannot be used: %3 "
                                         "The input is named \"%4\" instead.")
                              .arg(Names[i], DefaultName(i), problems[i], names[i]);
    return names;
}
