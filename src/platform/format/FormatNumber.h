#pragma once
// Number texts as the program shows and writes them: the display patterns of the settings
// ("0", "0.##", "#,##0.00", "0.00;(0.00)") and the general format of exports and settings files.
// The decimal point is always "." and the thousands separator always ",".
#include <QString>

#include <cstddef>
#include <memory>

// The value as a pattern: sections "positive;negative;zero"; "0" a digit always shown, "#" an
// optional digit, "." the decimal point, "," anywhere in the integer part groups thousands,
// text in single or double quotes and any other character is copied as it stands.
// The value is first taken to 15 significant digits, then rounded half away from zero to the
// decimals the pattern shows. An empty pattern or positive section gives the general format.
QString FormatFloat(const QString &pattern, double value);

namespace format_detail {
struct Section;
}

// A pattern of FormatFloat parsed once, for formatting many values: Text(value) is
// FormatFloat(Pattern(), value). Copies share the parsed sections; safe to use from several threads.
class TFloatFormat
{
  public:
    explicit TFloatFormat(const QString &pattern);
    const QString &Pattern() const { return FPattern; }
    QString Text(double value) const;

  private:
    QString FPattern;
    bool FGeneral = false;     // an empty positive section: the general format
    bool FHasNegative = false; // a negative section of its own (else the sign goes before the positive)
    std::shared_ptr<const format_detail::Section> FPositive, FNegative, FZero;
};

// General format with the given significant digits (15 for doubles, 7 for single values):
// trailing zeros removed, no decimal point for integral values, scientific notation ("5E-5",
// "2.5E16") when the value is below 0.0001 or has more integral digits than the precision.
QString FloatToStrGeneral(double value, int precision = 15);

// The same text as single-byte characters written to Out (room for kGeneralTextMax), for writers
// that make many texts in a row; returns the length. Precision from 1 to 17 (others are taken to
// the nearest of these).
inline constexpr int kGeneralTextMax = 32;
size_t FloatToCharsGeneral(char *Out, double value, int precision = 15);

// The number the general format's text reads as, without making the text: what a reader of
// FloatToStrGeneral(value, precision) gets back. For finite values.
double FloatGeneralValue(double value, int precision = 15);

// The general format of a double with 15 significant digits.
inline QString FloatToStr(double value)
{
    return FloatToStrGeneral(value, 15);
}

// The text of a single-precision value: the general format with 7 significant digits.
inline QString SingleToStr(float value)
{
    return FloatToStrGeneral(static_cast<double>(value), 7);
}
