#pragma once

#include <QString>

#include <optional>

namespace common {

// The numeric reading rules shared by the SIF, scenery.cfg and the command script.

// The number at the start of a text: blanks before it skipped, an optional sign, digits, an
// optional decimal point with digits and exponent; 0 when the text does not begin with one.
double LeadingNumber(const QString &text);

// A double to the nearest whole number, a half going to the even neighbour; nullopt when the
// result lies outside the type's range.
std::optional<qint16> RoundToInt16(double value);
std::optional<qint32> RoundToInt32(double value);

// The whole value of a text that is a number and nothing else (blanks around allowed, a fraction
// rounded, half to even), as a 16-bit number; nullopt when it is not one. fsversion is read so.
std::optional<qint16> WholeNumber16(const QString &text);

// RoundToInt32 of LeadingNumber, with 0 when out of range (FileNumberCheck, sizes in pairs).
qint32 LeadingWhole32(const QString &text);

// LeadingNumber rounded and clamped to -32768..32767 (layers, counts held in 16 bits).
qint16 LeadingWhole16Clamped(const QString &text);

} // namespace common
