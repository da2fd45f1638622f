#pragma once

#include "platform/wildcard.h"

#include <QString>
#include <QStringList>

namespace platform {

// The files (not folders) of a host folder whose names match a Windows pattern, sorted by name.
QStringList matchingFiles(const QString &hostFolder, const QString &pattern);

// Host-path operations behind the shell's delete, copy and move. The source is a file, a folder
// (with everything in it) or a folder plus a wildcard pattern as its last component (matching
// files only; sub-folders stay). Copy and move go into an existing destination folder, replacing
// existing files without asking; a name there that differs only in letter case is the same file
// (replaced) or folder (merged into), and keeps its spelling. Only regular files are copied. They
// return false when any item failed; what could be done is done.
bool trashItems(const QString &hostSource); // to the freedesktop trash, else for good
bool copyItems(const QString &hostSource, const QString &hostDestinationFolder);
bool moveItems(const QString &hostSource, const QString &hostDestinationFolder);

} // namespace platform
