#pragma once

#include <QString>

#include <optional>

namespace platform {

// What the file system holding a host folder tells about itself, asked of the folder directly
// (statvfs, the udev label links), so it works where no mount table can be read, as in a chroot.

// Free bytes of the file system (all of them, not what a quota leaves); nothing when unknown.
std::optional<double> freeBytesOf(const QString &hostFolder);
// Its total size in bytes; nothing when unknown.
std::optional<double> totalBytesOf(const QString &hostFolder);
// Its label, as /dev/disk/by-label names its device; "" when it has none or none can be read.
QString fileSystemLabel(const QString &hostFolder);

} // namespace platform
