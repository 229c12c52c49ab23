#pragma once
// The texts of the data-logger configuration on the report pages, built from a mission record.
#include <QString>

struct TMissionData;

// The operating system's general date-time text (no time part at exactly midnight).
QString DateTimeText(double DateTime);
// Seconds rounded to a whole number, then " s".
QString SecondsText(double Seconds);
// "~" + the rate in Hz of a sample period in seconds, rounded to a whole number, + " Hz"; "?" for 0.
QString RateHzText(double Period);
// "Limit= <level> g, Measurement rate= <rate>".
QString ShockControlText(const TMissionData &Data);
// How the recording starts, then how it stops.
QString RecordingControlText(const TMissionData &Data);
// The environmental channels recorded and their measurement rate; "-" when none is.
QString EnvironmentDataText(const TMissionData &Data);
// The options switched on, comma separated; empty when none is.
QString ConfigOptionsText(const TMissionData &Data);
