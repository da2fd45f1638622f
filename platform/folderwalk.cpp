/*
 * Reads one folder without recursion: sub-folders are appended to the caller's list for it to walk
 * or not, while file sizes go to a callback that can end the pass.
 */
#include "platform/folderwalk.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {

// Closes the listing however the walk ends.
struct DirCloser {
    DIR *dir;
    ~DirCloser()
    {
        if (dir)
            closedir(dir);
    }
};

} // namespace

bool walkFolder(const QString &hostFolder, const std::function<bool(qint64 size)> &fileSeen, QStringList &subFolders)
{
    const QByteArray folder = QFile::encodeName(hostFolder);
    const DirCloser listing{opendir(folder.constData())};
    if (!listing.dir)
        return true;
    // The descriptor belongs to the DIR and closes with it, so it must not be closed separately.
    const int fd = dirfd(listing.dir);
    while (const dirent *entry = readdir(listing.dir)) {
        const char *name = entry->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        // Some file systems report DT_UNKNOWN for every entry, so only DT_DIR is taken as final
        // here; anything else goes through fstatat.
        if (entry->d_type == DT_DIR) {
            subFolders << hostFolder + QLatin1Char('/') + QFile::decodeName(name);
            continue;
        }
        struct stat info {};
        if (fstatat(fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            subFolders << hostFolder + QLatin1Char('/') + QFile::decodeName(name);
            continue;
        }
        // What a link points to: a folder is not entered, nothing is not counted.
        if (S_ISLNK(info.st_mode) && (fstatat(fd, name, &info, 0) != 0 || S_ISDIR(info.st_mode)))
            continue;
        // For a link, the second fstatat has overwritten info, so this is the target's size.
        if (!fileSeen(static_cast<qint64>(info.st_size)))
            return false;
    }
    return true;
}

} // namespace platform
