#pragma once

#include "platform/uniquefd.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

// Folders reached through descriptors (openat), so that a folder swapped for a link while a walk
// runs leads nowhere outside it.

// A folder by host path, a link to one followed (the caller named it); invalid when it is no
// folder or cannot be opened.
UniqueFd openFolder(const QString &hostPath);
// The folder name inside an open folder, never through a link; invalid when it is none.
UniqueFd openFolderAt(int folderFd, const QByteArray &name);
// The same, the folder created (0777 less the umask) where nothing has the name; made tells
// whether it was created here.
UniqueFd openOrMakeFolderAt(int folderFd, const QString &name, bool &made);
// The names in an open folder, "." and ".." left out, read at once; false when it cannot be read.
bool namesInFolder(int folderFd, QList<QByteArray> &names);

} // namespace platform
