#include "installer/engine/progressmath.h"

#include <cmath>

namespace installer {

float PrepareOverall(qint64 i, qint64 n)
{
    return static_cast<float>(30 * i) / static_cast<float>(n + 1);
}

float CommandOverall(qint64 i, qint64 c)
{
    return 30.0f + static_cast<float>(70 * i) / static_cast<float>(c + 1);
}

qint64 UnzipUnits(double bytes)
{
    const float units = static_cast<float>(bytes) / 10000.0f;
    if (!(units > 0.0f))
        return 0;
    // A total beyond any bar is clamped rather than overflowing the conversion.
    constexpr float kLimit = 9.0e18f;
    if (units >= kLimit)
        return static_cast<qint64>(kLimit);
    return static_cast<qint64>(std::nearbyint(units));
}

qint64 UnzipAdvance(qint64 value, qint64 memberUnits, qint64 range)
{
    if (memberUnits >= range - value)
        return qMax(value, range);
    return value + memberUnits;
}

} // namespace installer
