#pragma once

// The little world every fuzz target runs in: a temporary folder holding drives C: and D:
// (TORVEX_DRIVES), with HOME, XDG_*, WINEPREFIX and TMPDIR inside it, and prompts that answer
// with their defaults and print nowhere. Built on first use, before anything reads the drive map.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fuzz {

// Host folder of a drive of the world ('C' -> <root>/c).
QString driveRoot(QChar letter);

// Writes bytes to a host path (its folder must exist); aborts when that fails, since a target
// that could not lay down its input would fuzz nothing.
void writeFile(const QString &hostPath, const QByteArray &bytes);
QByteArray readFile(const QString &hostPath);

// Every file, folder and link under a host folder, as paths relative to it, sorted.
QStringList listTree(const QString &hostFolder);
// Empties a host folder (links are removed, never followed).
void clearFolder(const QString &hostFolder);

// Aborts with a message (libFuzzer reports the input) when a property does not hold.
void check(bool condition, const char *what);

} // namespace fuzz
