/*
 * Opens, makes and lists folders relative to an open descriptor, so the parent's path is not
 * looked up again. openFolder is the entry point by path; the other functions build on
 * openFolderAt, which refuses a symbolic link as the name.
 */
#include "platform/folderfd.h"

#include <QFile>

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

namespace {
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
} // namespace

UniqueFd openFolder(const QString &hostPath)
{
    return UniqueFd(::open(QFile::encodeName(hostPath).constData(), kFolderFlags));
}

UniqueFd openFolderAt(int folderFd, const QByteArray &name)
{
    return UniqueFd(::openat(folderFd, name.constData(), kFolderFlags | O_NOFOLLOW));
}

UniqueFd openOrMakeFolderAt(int folderFd, const QString &name, bool &made)
{
    made = false;
    const QByteArray encoded = QFile::encodeName(name);
    UniqueFd folder = openFolderAt(folderFd, encoded);
    if (!folder.isValid() && errno == ENOENT) {
        // If another process makes the folder first, mkdirat fails and made stays false, yet the
        // second open still succeeds.
        made = ::mkdirat(folderFd, encoded.constData(), 0777) == 0;
        folder = openFolderAt(folderFd, encoded);
    }
    return folder;
}

bool namesInFolder(int folderFd, QList<QByteArray> &names)
{
    // Opening "." gives a separate read position, so listing neither moves nor closes the caller's
    // descriptor.
    UniqueFd own = openFolderAt(folderFd, QByteArrayLiteral("."));
    if (!own.isValid())
        return false;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::fdopendir(own.get()), ::closedir);
    if (!dir)
        return false;
    own.release(); // the stream closes it now
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    return true;
}

} // namespace platform
