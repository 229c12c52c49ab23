#pragma once
// Date-time texts of the program's patterns ("yy-mm-dd hh:nn:ss.z", "dd.mm.yyyy hh:nn:ss").
// A date-time is a day number since 1899-12-30 with the time of day as its fraction.
#include <QDate>
#include <QString>

// Pattern letters (any case): yyyy four-digit year, yy two-digit year, mm/m month (minutes when
// it follows an hour letter), dd/d day, hh/h hour 0-23, nn/n minute, ss/s second, zzz
// milliseconds with three digits, z milliseconds without leading zeros. Text in single or double
// quotes and every other character is copied as it stands (":" and "/" included). The value is
// rounded to whole milliseconds first. A value that is no date-time (IsDateTimeValue) gives "".
QString FormatDateTime(const QString &pattern, double dateTime);

// Whether a day number is a date-time: finite, and within the range where whole milliseconds are
// exact (2^53 ms, about 285 000 years either side of 1899-12-30).
bool IsDateTimeValue(double dateTime);

// The parts of a date-time value, rounded to whole milliseconds; an invalid date (and zero time)
// for a value that is no date-time.
struct TDateTimeParts
{
    QDate date;
    int hour = 0, minute = 0, second = 0, msec = 0;
};
TDateTimeParts DecodeDateTime(double dateTime);

// The day number of a calendar date and time of day (inverse of DecodeDateTime).
double EncodeDateTime(const QDate &date, int hour = 0, int minute = 0, int second = 0, int msec = 0);

// The platform's general date-time text: the system's short date format, a blank and its long
// time format; the time is left out when the value is exactly midnight. "" for no date-time.
QString DateTimeToStr(double dateTime);
