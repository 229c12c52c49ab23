#pragma once
// The names of the analog channels A1 to A4 become field names of the shock-event and sensor tables,
// so each must be a usable field name beside the tables' own fields and the other analog names.
#include <QString>
#include <QStringList>

// Why Name cannot be the field name of an analog channel whose other channels are named Others; empty
// when it can. Field names compare without regard to case or surrounding blanks.
QString AnalogNameProblem(const QString &Name, const QStringList &Others);

// The four names made usable: a name that is unusable on its own, or that repeats another, is replaced
// by its channel's own name ("A1" to "A4"). Notes receives one line per replaced name.
QStringList UsableAnalogNames(const QStringList &Names, QStringList *Notes);
