/*
 * Deletes folder contents through open descriptors. removeEntries() does the work for both public
 * calls: removeTree() lets it descend and then removes the folder itself, while
 * removeFolderFiles() keeps it to one level. A failure is remembered but does not stop the walk,
 * so as much as possible is removed.
 */
#include "platform/removetree.h"

#include "platform/folderfd.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Folders are walked by descriptor, never by path, so a folder swapped for a link while the walk
// runs leads nowhere outside. Even the first folder is not reached through a link.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

enum class Depth { FilesOnly, Everything };

bool removeEntries(int folderFd, Depth depth, const std::function<void()> &afterEach)
{
    // All names are read before anything is removed.
    QList<QByteArray> names;
    if (!namesInFolder(folderFd, names))
        return false;
    bool ok = true;
    for (const QByteArray &name : names) {
        struct stat st {};
        // Links are examined themselves, so a link to a folder goes to the unlink branch. An entry
        // that has vanished since the listing is no failure.
        if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = ok && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (depth == Depth::FilesOnly)
                continue;
            const UniqueFd sub = openFolderAt(folderFd, name);
            // ok stands last on purpose: put first, an earlier failure would short-circuit the
            // removal and leave this sub-folder untouched.
            ok = sub.isValid() && removeEntries(sub.get(), depth, afterEach) && ok;
            ok = ::unlinkat(folderFd, name.constData(), AT_REMOVEDIR) == 0 && ok;
        } else {
            ok = (::unlinkat(folderFd, name.constData(), 0) == 0 || errno == ENOENT) && ok;
            // Runs after a failed removal too.
            if (afterEach)
                afterEach();
        }
    }
    return ok;
}

} // namespace

bool removeTree(const QString &hostPath)
{
    const QByteArray path = QFile::encodeName(hostPath);
    struct stat st {};
    // An empty path names nothing to remove and counts as done, as does a missing one below;
    // removeFolderFiles() returns false for both.
    if (path.isEmpty())
        return true;
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0;
    const UniqueFd folder(::open(path.constData(), kFolderFlags));
    const bool emptied = folder.isValid() && removeEntries(folder.get(), Depth::Everything, {});
    // rmdir comes first so that it is tried even when emptying failed. An empty folder that cannot
    // be opened may still go this way, though the result is then false.
    return ::rmdir(path.constData()) == 0 && emptied;
}

bool removeFolderFiles(const QString &hostFolder, const std::function<void()> &afterEach)
{
    const QByteArray path = QFile::encodeName(hostFolder);
    if (path.isEmpty())
        return false;
    const UniqueFd folder(::open(path.constData(), kFolderFlags));
    return folder.isValid() && removeEntries(folder.get(), Depth::FilesOnly, afterEach);
}

} // namespace platform
