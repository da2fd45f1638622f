#include "platform/removetree.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <cerrno>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Folders are walked by descriptor (openat with O_NOFOLLOW), never by path, so a folder swapped
// for a link while the walk runs leads nowhere outside.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() { if (fd >= 0) ::close(fd); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
};

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The names in an open folder, read before anything is removed from it.
bool namesIn(int folderFd, QList<QByteArray> &names)
{
    const int copy = ::dup(folderFd);
    if (copy < 0)
        return false;
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::fdopendir(copy), ::closedir);
    if (!dir) {
        ::close(copy);
        return false;
    }
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    return true;
}

enum class Depth { FilesOnly, Everything };

bool removeEntries(int folderFd, Depth depth, const std::function<void()> &afterEach)
{
    QList<QByteArray> names;
    if (!namesIn(folderFd, names))
        return false;
    bool ok = true;
    for (const QByteArray &name : names) {
        struct stat st {};
        if (::fstatat(folderFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = ok && errno == ENOENT;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            if (depth == Depth::FilesOnly)
                continue;
            const Fd sub(::openat(folderFd, name.constData(), kFolderFlags));
            ok = sub.fd >= 0 && removeEntries(sub.fd, depth, afterEach) && ok;
            ok = ::unlinkat(folderFd, name.constData(), AT_REMOVEDIR) == 0 && ok;
        } else {
            ok = (::unlinkat(folderFd, name.constData(), 0) == 0 || errno == ENOENT) && ok;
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
    if (path.isEmpty())
        return true;
    if (::lstat(path.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlink(path.constData()) == 0;
    const Fd folder(::open(path.constData(), kFolderFlags));
    const bool emptied = folder.fd >= 0 && removeEntries(folder.fd, Depth::Everything, {});
    return ::rmdir(path.constData()) == 0 && emptied;
}

bool removeFolderFiles(const QString &hostFolder, const std::function<void()> &afterEach)
{
    const QByteArray path = QFile::encodeName(hostFolder);
    if (path.isEmpty())
        return false;
    const Fd folder(::open(path.constData(), kFolderFlags));
    return folder.fd >= 0 && removeEntries(folder.fd, Depth::FilesOnly, afterEach);
}

} // namespace platform
