#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform {

// Identifies one state of a file: rewriting it in place changes the time or the size, replacing
// it (QSaveFile, editors, every save of scenery.cfg) changes the inode.
struct FileStamp {
    qint64 seconds = 0;
    qint64 nanoseconds = 0;
    qint64 size = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileStamp &o) const
    {
        return seconds == o.seconds && nanoseconds == o.nanoseconds && size == o.size && inode == o.inode
               && device == o.device;
    }
    bool operator!=(const FileStamp &o) const { return !(*this == o); }
};

// The stamp of the regular file at a host path (after links); nullopt when there is none.
std::optional<FileStamp> fileStampOf(const QString &hostPath);

// Whether two host paths name one file or folder, after links (two spellings of one name, say);
// false when either cannot be reached.
bool sameFile(const QString &hostA, const QString &hostB);

} // namespace platform
