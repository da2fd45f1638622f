#pragma once

#include <QString>
#include <QtGlobal>

namespace library {

// Looks into an area's "scenery" subfolder (a Windows path). A folder that is missing or cannot
// be listed holds nothing. Each call lists the folder at most once.

// True when the folder holds a *.bgl file that is neither hidden nor a system file.
bool sceneryFolderHasVisibleBgl(const QString &sceneryFolder);

// True when the folder holds a *.bgl file (hidden and system ones included) named bglName in any
// case, and, when bglSize > 0, of exactly that many bytes.
bool sceneryFolderHoldsBgl(const QString &sceneryFolder, const QString &bglName, qint32 bglSize);

} // namespace library
