/*
 * Scales copying progress to below 30: file 3 of 3 gives 90 / 4 = 22.5.
 */
#include "installer/engine/progressmath.h"

namespace installer {

float PrepareOverall(qint64 i, qint64 n)
{
    return static_cast<float>(30 * i) / static_cast<float>(n + 1);
}

} // namespace installer
