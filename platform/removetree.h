#pragma once

#include <QString>

#include <functional>

namespace platform {

// Removing our own work folders for good (never user data). Neither call follows a symbolic link:
// a link met on the way is removed itself, what it points at stays. Both return false when
// anything could not be removed (what could be removed is gone).

// Removes a host folder with everything in it, or a file or link.
bool removeTree(const QString &hostPath);

// Removes the files (and links) directly inside a host folder, sub-folders left alone, calling
// afterEach after each one. Nothing is removed when the folder is itself a link.
bool removeFolderFiles(const QString &hostFolder, const std::function<void()> &afterEach = {});

} // namespace platform
