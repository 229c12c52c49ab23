#include "platform/format/FormatNumber.h"

#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A non-negative decimal: value = 0.d1d2d3... x 10^exponent; no trailing zeros; empty = zero.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

void stripTrailingZeros(Decimal &d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

// Adds one unit in the last kept digit (the digits are already cut to length).
void incrementLast(Decimal &d)
{
    int i = static_cast<int>(d.digits.size()) - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
        d.digits[static_cast<size_t>(i)] = '0';
        --i;
    }
    if (i < 0) {
        d.digits.assign(1, '1'); // 0.999 + 0.001 = 0.1 x 10
        ++d.exponent;
    } else {
        ++d.digits[static_cast<size_t>(i)];
    }
}

// Parses the mantissa digits and exponent of a "%e" text ("d.ddde+XX").
Decimal fromScientific(const char *text)
{
    Decimal d;
    const char *p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    const int exp10 = (*p == 'e') ? std::atoi(p + 1) : 0;
    d.exponent = exp10 + 1;
    return d;
}

// Whether |value| can be an exact decimal tie at digit precision + 1, where its first significant digit
// stands at 10^firstDigitPower. A double m * 2^e with m odd and e < 0 has exactly -e digits after the
// point, so its expansion ends at 10^e: a tie needs it to end exactly at 10^(firstDigitPower - precision).
// This spares the long exact expansion below for all but the rare true candidates.
bool mayBeExactTie(double value, int firstDigitPower, int precision)
{
    int exp2 = 0;
    const double fraction = std::frexp(value, &exp2);
    auto mantissa = static_cast<long long>(std::ldexp(fraction, 53));
    int e = exp2 - 53;
    if (mantissa == 0)
        return false;
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++e;
    }
    if (e >= 0)
        return true; // an integer: let the exact expansion decide
    return e == firstDigitPower - precision;
}

// |value| to `precision` significant digits, exact ties rounded away from zero (the C library
// rounds exact ties to even, so a tie is detected and corrected here).
Decimal toDecimal(double value, int precision)
{
    value = std::fabs(value);
    Decimal d;
    if (value == 0.0)
        return d;
    // "%.*e" texts, made by std::to_chars (the same digits as printf in the C locale, much faster).
    char buf[64];
    auto scientific = [&buf](double v, int decimals) {
        const std::to_chars_result r =
            std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, decimals);
        *r.ptr = '\0';
        return fromScientific(buf);
    };
    d = scientific(value, precision - 1);
    // One digit more: a '5' there may be an exact tie that the library rounded to even.
    const Decimal longer = scientific(value, precision);
    if (longer.digits.size() == static_cast<size_t>(precision) + 1 && longer.digits.back() == '5' &&
        mayBeExactTie(value, longer.exponent - 1, precision)) {
        std::vector<char> exact(1100);
        std::snprintf(exact.data(), exact.size(), "%.1000e", value);
        Decimal full = fromScientific(exact.data());
        const size_t n = static_cast<size_t>(precision);
        bool tie = full.digits.size() > n && full.digits[n] == '5';
        for (size_t i = n + 1; tie && i < full.digits.size(); ++i)
            tie = full.digits[i] == '0';
        if (tie) {
            full.digits.resize(n);
            incrementLast(full);
            d = full;
        }
    }
    stripTrailingZeros(d);
    return d;
}

// Rounds to `decimals` places after the point, half away from zero.
Decimal roundToDecimals(Decimal d, int decimals)
{
    if (d.digits.empty())
        return d;
    const int keep = d.exponent + decimals;
    if (keep < 0)
        return Decimal{};
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        if (keep == 0) {
            d.digits.assign(1, '1');
            ++d.exponent;
        } else {
            incrementLast(d);
        }
    }
    stripTrailingZeros(d);
    return d;
}

char digitAt(const Decimal &d, int position) // position 0 = first digit after "0."
{
    return (position >= 0 && position < static_cast<int>(d.digits.size()))
               ? d.digits[static_cast<size_t>(position)]
               : '0';
}

} // namespace

namespace format_detail {
// The parts of one pattern section.
struct Section
{
    QString prefix, suffix; // literal text before the first and after the first digit placeholder
    int minIntDigits = 0;   // '0' placeholders from the first '0' up to the point
    int decimals = 0;       // placeholders after the point
    int minDecimals = 0;    // up to the last '0' after the point
    bool thousands = false;
    bool hasPlaceholder = false;
};
} // namespace format_detail

namespace {
using format_detail::Section;

Section parseSection(const QString &text)
{
    Section s;
    bool afterPoint = false, seenDigit = false, seenZeroBeforePoint = false;
    int zerosBeforePoint = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\'' || c == '"') {
            const int end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
            (seenDigit ? s.suffix : s.prefix) += literal;
            i = end < 0 ? static_cast<int>(text.size()) : end;
        } else if (c == '0' || c == '#') {
            seenDigit = true;
            if (afterPoint) {
                ++s.decimals;
                if (c == '0')
                    s.minDecimals = s.decimals;
            } else if (c == '0' || seenZeroBeforePoint) {
                seenZeroBeforePoint = true;
                ++zerosBeforePoint;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            s.thousands = true;
        } else if (c == '.' || c == ',') {
            // A further point or a comma after the point is ignored.
        } else {
            (seenDigit ? s.suffix : s.prefix) += c;
        }
    }
    s.minIntDigits = zerosBeforePoint;
    s.hasPlaceholder = seenDigit;
    return s;
}

QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// The digits of the number as the section shows them, as single-byte characters written to Out
// (room for the integral digits with their separators and the decimals); returns the length.
size_t renderNumber(const Section &s, const Decimal &d, char *out)
{
    const int intDigits = std::max(d.exponent, s.minIntDigits);
    char *p = out;
    for (int i = 0; i < intDigits; ++i) {
        if (s.thousands && i > 0 && (intDigits - i) % 3 == 0)
            *p++ = ',';
        // Positions before the first of the number's own integral digits are leading zeros.
        *p++ = digitAt(d, i - (intDigits - d.exponent));
    }
    int decimals = s.decimals;
    while (decimals > s.minDecimals && digitAt(d, d.exponent + decimals - 1) == '0')
        --decimals;
    if (decimals > 0) {
        *p++ = '.';
        for (int i = 0; i < decimals; ++i)
            *p++ = digitAt(d, d.exponent + i);
    }
    return size_t(p - out);
}

} // namespace

double FloatGeneralValue(double value, int precision)
{
    const Decimal d = toDecimal(value, precision);
    if (d.digits.empty())
        return 0.0;
    // 0.<digits> times ten to the exponent, read back in the C locale.
    std::string text = value < 0 ? "-0." : "0.";
    text.append(d.digits.data(), d.digits.size());
    text += 'e';
    text += std::to_string(d.exponent);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

size_t FloatToCharsGeneral(char *out, double value, int precision)
{
    precision = std::clamp(precision, 1, 17); // the room of kGeneralTextMax
    auto put = [out](const char *text) {
        const size_t n = std::char_traits<char>::length(text);
        std::memcpy(out, text, n);
        return n;
    };
    if (std::isnan(value))
        return put("NAN");
    if (std::isinf(value))
        return put(value > 0 ? "INF" : "-INF");
    const Decimal d = toDecimal(value, precision);
    if (d.digits.empty())
        return put("0");
    char *p = out;
    if (value < 0)
        *p++ = '-';
    const char *digits = d.digits.data();
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -3) {
        *p++ = digits[0];
        if (count > 1) {
            *p++ = '.';
            std::memcpy(p, digits + 1, size_t(count - 1));
            p += count - 1;
        }
        *p++ = 'E';
        p = std::to_chars(p, p + 8, d.exponent - 1).ptr;
    } else if (d.exponent <= 0) {
        *p++ = '0';
        *p++ = '.';
        std::memset(p, '0', size_t(-d.exponent));
        p += -d.exponent;
        std::memcpy(p, digits, size_t(count));
        p += count;
    } else {
        const int whole = std::min(count, d.exponent);
        std::memcpy(p, digits, size_t(whole));
        p += whole;
        if (count < d.exponent) {
            std::memset(p, '0', size_t(d.exponent - count));
            p += d.exponent - count;
        }
        if (count > d.exponent) {
            *p++ = '.';
            std::memcpy(p, digits + d.exponent, size_t(count - d.exponent));
            p += count - d.exponent;
        }
    }
    return size_t(p - out);
}

QString FloatToStrGeneral(double value, int precision)
{
    char text[kGeneralTextMax];
    return QString::fromLatin1(text, static_cast<qsizetype>(FloatToCharsGeneral(text, value, precision)));
}

TFloatFormat::TFloatFormat(const QString &pattern) : FPattern(pattern)
{
    const QStringList sections = splitSections(pattern);
    FGeneral = sections[0].isEmpty();
    if (FGeneral)
        return;
    FHasNegative = sections.size() > 1 && !sections[1].isEmpty();
    const bool hasZero = sections.size() > 2 && !sections[2].isEmpty();
    FPositive = std::make_shared<Section>(parseSection(sections[0]));
    FNegative = FHasNegative ? std::make_shared<Section>(parseSection(sections[1])) : FPositive;
    FZero = hasZero ? std::make_shared<Section>(parseSection(sections[2])) : FPositive;
}

QString TFloatFormat::Text(double value) const
{
    if (FGeneral || std::isnan(value) || std::isinf(value) || std::fabs(value) >= 1e18)
        return FloatToStr(value);

    const bool negative = value < 0;
    const Section *section = negative ? FNegative.get() : FPositive.get();
    const Decimal rounded = roundToDecimals(toDecimal(value, 15), section->decimals);
    bool sign = negative && !FHasNegative;
    if (rounded.digits.empty()) {
        // A value that shows as zero takes the zero section (or the positive one), without a sign.
        section = FZero.get();
        sign = false;
    }
    if (!section->hasPlaceholder)
        return section->prefix + section->suffix;
    // Below 1e18 with at most 15 significant digits: the integral part has at most 18 digits and
    // 5 separators; the decimals are as many as the section has placeholders after the point.
    const int room = 32 + std::max(section->minIntDigits, 18) * 2 + section->decimals;
    char stackBuffer[256];
    std::vector<char> heapBuffer;
    char *digits = stackBuffer;
    if (room > int(sizeof stackBuffer)) {
        heapBuffer.resize(size_t(room));
        digits = heapBuffer.data();
    }
    const size_t length = renderNumber(*section, rounded, digits);
    QString text;
    text.reserve(qsizetype(sign) + section->prefix.size() + qsizetype(length) + section->suffix.size());
    if (sign)
        text += QLatin1Char('-');
    text += section->prefix;
    text += QLatin1String(digits, qsizetype(length));
    text += section->suffix;
    return text;
}

QString FormatFloat(const QString &pattern, double value)
{
    // The patterns in use are few (the settings' choices): each thread keeps the last ones parsed.
    constexpr size_t kRemembered = 4;
    thread_local std::vector<TFloatFormat> remembered;
    for (size_t i = 0; i < remembered.size(); ++i)
        if (remembered[i].Pattern() == pattern) {
            if (i > 0)
                std::swap(remembered[i], remembered[i - 1]); // often used ones move to the front
            return remembered[i > 0 ? i - 1 : 0].Text(value);
        }
    if (remembered.size() == kRemembered)
        remembered.pop_back();
    remembered.emplace_back(pattern);
    return remembered.back().Text(value);
}
