#pragma once
// Date-time texts of the program's patterns ("yy-mm-dd hh:nn:ss.z", "dd.mm.yyyy hh:nn:ss").
// A date-time is a day number since 1899-12-30 with the time of day as its fraction.
#include <QDate>
#include <QLocale>
#include <QString>

#include <limits>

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

#include <string>
#include <vector>

// DateTimeToStr for many values in a row (an export of a table): the system's formats are read once,
// when the object is made, and the texts are appended as single bytes. Append writes nothing and
// returns false where the quick path cannot give DateTimeToStr's text byte for byte as single bytes:
// a character the Latin-1 and Windows-1252 code pages write differently (beyond U+00FF or between
// U+0080 and U+009F), a time format it does not know, or a locale with digits other than 0-9. The
// caller then takes DateTimeToStr's text.
class TDateTimeTexts
{
  public:
    TDateTimeTexts();
    bool Append(std::string &Out, double DateTime);

  private:
    enum class TToken : unsigned char {
        Text,
        Hour12,
        Hour12Padded,
        Hour,
        HourPadded,
        Minute,
        MinutePadded,
        Second,
        SecondPadded,
        AmPm
    };
    struct TPiece
    {
        TToken Token;
        std::string Text; // for Text
    };
    bool Compile(const QString &Format);
    void AppendTime(std::string &Out, int Hour, int Minute, int Second) const;

    QLocale FLocale;
    bool FQuickTime = false;
    std::vector<TPiece> FTime;
    std::string FAm, FPm;
    qint64 FDay = std::numeric_limits<qint64>::min();
    bool FDayQuick = false;
    std::string FDayText;
};
