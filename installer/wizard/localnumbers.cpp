#include "installer/wizard/localnumbers.h"

#include <QLocale>

#include <cmath>

namespace installer::wizard {

namespace {

// The masks round half away from zero; QLocale alone would round the binary value it is given.
double roundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

QString FormatWhole(double value)
{
    return QLocale().toString(roundedTo(value, 0), 'f', 0);
}

QString FormatTwoDecimals(double value)
{
    return QLocale().toString(roundedTo(value, 2), 'f', 2);
}

} // namespace installer::wizard
