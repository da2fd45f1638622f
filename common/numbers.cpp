/*
 * Reads numbers from the start of a text and turns them into whole numbers of a fixed width. One
 * scanner finds the extent and value of the number, and the public functions differ in what they
 * do with the rest of the text and with values that do not fit: refuse, give 0 or clamp. Nothing
 * is shared between calls.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace common {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

struct Scan {
    double value = 0;
    // A number takes at least one character, so 0 can never be a real end.
    qsizetype end = 0; // index just past the number; 0 when there is none
};

// The longest number starting at `from`: sign, digits, "." digits, exponent. An exponent without
// digits is not part of it ("2e" reads as 2), as with Basic's Val.
Scan scanNumber(const QString &text, qsizetype from)
{
    qsizetype i = from;
    const qsizetype n = text.size();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    // Counted on both sides of the point, so ".5" and "5." are numbers while "-" and "." are not.
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return {};
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        // Looks ahead with its own index; the end moves only once a digit is found, so "2e+" ends
        // after the 2.
        qsizetype j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    // from_chars is locale-independent (a Qt program runs under the user's LC_NUMERIC).
    const QByteArray number = text.mid(from, i - from).toLatin1();
    const char *first = number.constData();
    const char *last = first + number.size();
    // from_chars does not accept a leading plus, so the sign is taken off here and put back
    // afterwards.
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-')
        ++first;
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    // Too large and too small report the same error and leave the value unset; the exponent's sign
    // tells them apart. "1e999" becomes infinity, "1e-999" becomes 0.
    if (result.ec == std::errc::result_out_of_range)
        value = number.contains("e-") || number.contains("E-") ? 0.0 : HUGE_VAL;
    if (negative)
        value = -value;
    return {value, i};
}

qsizetype skipBlanks(const QString &text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

template <typename Int>
std::optional<Int> roundTo(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value); // default rounding mode: half to even
    // Tested after rounding: for 16 bits 32767.4 passes as 32767, while 32767.5 rounds to 32768
    // and is refused. Casting a value outside the range would be undefined.
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(r);
}

} // namespace

double LeadingNumber(const QString &text)
{
    return scanNumber(text, skipBlanks(text, 0)).value;
}

std::optional<qint16> RoundToInt16(double value)
{
    return roundTo<qint16>(value);
}
std::optional<qint32> RoundToInt32(double value)
{
    return roundTo<qint32>(value);
}

std::optional<qint16> WholeNumber16(const QString &text)
{
    const qsizetype start = skipBlanks(text, 0);
    const Scan scan = scanNumber(text, start);
    // "12 " passes because skipping blanks from index 2 reaches the end; "12a" stops at 2 and is
    // refused.
    if (scan.end == 0 || skipBlanks(text, scan.end) != text.size())
        return std::nullopt;
    return RoundToInt16(scan.value);
}

qint32 LeadingWhole32(const QString &text)
{
    return RoundToInt32(LeadingNumber(text)).value_or(0);
}

qint16 LeadingWhole16Clamped(const QString &text)
{
    const double value = LeadingNumber(text);
    if (std::isnan(value))
        return 0;
    // Infinity gets this far and is clamped, so "1e999" gives 32767.
    const double r = std::nearbyint(value);
    if (r < -32768.0)
        return -32768;
    if (r > 32767.0)
        return 32767;
    return static_cast<qint16>(r);
}

} // namespace common
