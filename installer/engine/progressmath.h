#pragma once

#include <QtGlobal>

namespace installer {

// The progress arithmetic of the run, in single precision as the bars were always fed.

// Copying located file i of n: overallProg 30 * i / (n + 1); currentProg's range is n + 1.
float PrepareOverall(qint64 i, qint64 n);
// Command i of c: overallProg 30 + 70 * i / (c + 1); currentProg's range is c + 1.
float CommandOverall(qint64 i, qint64 c);

// Bytes as bar units of an extraction: bytes / 10000 rounded, a half to the even neighbour.
qint64 UnzipUnits(double bytes);
// The bar after one more extracted member: grown by its units, never past the range.
qint64 UnzipAdvance(qint64 value, qint64 memberUnits, qint64 range);

// Whether the integrity count moves currentProg: only while its maximum is greater, so the bar
// stops at the maximum less one.
inline bool IntegrityMovesBar(qint64 count, qint64 maximum) { return maximum > count; }

} // namespace installer
