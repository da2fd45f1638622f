/*
 * Uses stat to tell files and their states apart, following links: fileStampOf captures a
 * comparable state, while sameFile checks identity alone.
 */
#include "platform/filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> fileStampOf(const QString &hostPath)
{
    struct stat st {};
    if (hostPath.isEmpty() || ::stat(QFile::encodeName(hostPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size), quint64(st.st_ino),
                     quint64(st.st_dev)};
}

bool sameFile(const QString &hostA, const QString &hostB)
{
    struct stat a {};
    struct stat b {};
    // Inode numbers are unique only within one file system, so the devices must match too.
    return ::stat(QFile::encodeName(hostA).constData(), &a) == 0
           && ::stat(QFile::encodeName(hostB).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace platform
