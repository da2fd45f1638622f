#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// One pass over a host folder as a file search sees it: fileSeen(size) for every entry that is
// not a folder (hidden ones included; a link counts as what it points to, a dangling link not at
// all), and the host paths of its real sub-folders (links to folders left out) in listing order.
// Stops, returning false, as soon as fileSeen returns false. A folder that cannot be read
// contributes nothing.
bool walkFolder(const QString &hostFolder, const std::function<bool(qint64 size)> &fileSeen, QStringList &subFolders);

} // namespace platform
