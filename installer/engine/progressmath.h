#pragma once

#include <QtGlobal>

namespace installer {

// The progress arithmetic of the preparation and the verification, in single precision as the
// bars were always fed. The script's and the extraction's live beside their phases.

// Copying located file i of n: overallProg 30 * i / (n + 1); currentProg's range is n + 1.
float PrepareOverall(qint64 i, qint64 n);

// Whether the integrity count moves currentProg: only while its maximum is greater, so the bar
// stops at the maximum less one.
inline bool IntegrityMovesBar(qint64 count, qint64 maximum)
{
    return maximum > count;
}

} // namespace installer
