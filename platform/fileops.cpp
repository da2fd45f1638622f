#include "platform/fileops.h"

#include "platform/folderlisting.h"
#include "platform/fullwrite.h"
#include "platform/regularfile.h"
#include "platform/removetree.h"
#include "platform/replacefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <optional>

namespace platform {

namespace {

struct Source {
    QString folder;  // the folder holding the items
    QString pattern; // a wildcard pattern, or ""
    QString item;    // a single file or folder, or ""
};

// Splits "folder/pattern" from a single item; nothing when the source does not exist.
std::optional<Source> parseSource(const QString &hostSource)
{
    QString path = hostSource;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (hasWildcard(name)) {
        if (!info.dir().exists())
            return std::nullopt;
        return Source{info.absolutePath(), name, QString()};
    }
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    return Source{info.absolutePath(), QString(), info.absoluteFilePath()};
}

QStringList itemsOf(const Source &source)
{
    if (source.pattern.isEmpty())
        return {source.item};
    QStringList items;
    for (const QString &name : matchingFiles(source.folder, source.pattern))
        items.append(source.folder + QLatin1Char('/') + name);
    return items;
}

bool copyFileReplacing(const QString &from, const QString &to)
{
    // A FIFO or a device would block the copy or never end it.
    if (!QFileInfo(from).isFile())
        return false;
    if (QFileInfo(to).isDir() && !QFileInfo(to).isSymLink())
        return false;
    QFile in;
    if (!openRegularFile(in, from, nullptr, QIODevice::Unbuffered))
        return false;
    // Copied beside the target and renamed over it: a full disk or a kill keeps the old file whole.
    QTemporaryFile out(to + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    QByteArray block(1 << 20, Qt::Uninitialized);
    for (qint64 got; (got = in.read(block.data(), block.size())) != 0;) {
        if (got < 0 || !writeFully(out, block.constData(), got))
            return false;
    }
    if (!flushFully(out) || !out.setPermissions(QFileInfo(from).permissions()))
        return false;
    out.close();
    if (!replaceFile(out.fileName(), to))
        return false;
    out.setAutoRemove(false);
    return true;
}

// The path an item named `name` takes in a destination folder: a name there that differs only in
// letter case is the same file or folder, as on Windows, and keeps its spelling.
QString targetIn(platform::FolderListing &destination, const QString &name)
{
    const QString target = destination.hostPath(name);
    destination.add(QFileInfo(target).fileName());
    return target;
}

// Calls f(entry, its target) for each entry of the folder `from`, the targets inside `to`.
template <typename F>
void forEachEntry(const QString &from, const QString &to, F &&f)
{
    platform::FolderListing destination(to);
    const QStringList entries = QDir(from).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                     | QDir::NoDotAndDotDot);
    for (const QString &name : entries)
        f(from + QLatin1Char('/') + name, targetIn(destination, name));
}

// Copies a file or a folder tree to the path "to", merging into existing folders.
bool copyEntry(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (!info.isDir() || info.isSymLink())
        return copyFileReplacing(from, to);
    bool ok = QDir().mkpath(to);
    forEachEntry(from, to,
                 [&ok](const QString &source, const QString &target) { ok = copyEntry(source, target) && ok; });
    return ok;
}

bool isInside(const QString &path, const QString &folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return p == f || p.startsWith(f + QLatin1Char('/'));
}

// Moves a file or folder tree to "to": a rename where possible, else a merge that copies and
// removes what it copied (other file systems, or a destination that exists already).
bool moveEntry(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    const QFileInfo target(to);
    if (!target.exists() && !target.isSymLink() && QFile::rename(from, to))
        return true;
    if (!info.isDir() || info.isSymLink()) {
        if (target.exists() && !target.isDir()) {
            if (QFile::remove(to) && QFile::rename(from, to))
                return true;
        }
        return copyFileReplacing(from, to) && QFile::remove(from);
    }
    bool ok = QDir().mkpath(to);
    forEachEntry(from, to,
                 [&ok](const QString &source, const QString &target) { ok = moveEntry(source, target) && ok; });
    return QDir().rmdir(from) && ok;
}

bool homeTrashUsable()
{
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                          + QStringLiteral("/Trash");
    return QDir::isAbsolutePath(trash) && QDir().mkpath(trash + QStringLiteral("/files"))
           && QDir().mkpath(trash + QStringLiteral("/info"));
}

template <typename Operation>
bool transfer(const QString &hostSource, const QString &hostDestinationFolder, Operation op)
{
    const auto source = parseSource(hostSource);
    const QFileInfo destination(hostDestinationFolder);
    if (!source || !destination.isDir())
        return false;
    const QString destFolder = destination.absoluteFilePath();
    FolderListing names(destFolder);
    bool ok = true;
    for (const QString &item : itemsOf(*source)) {
        const QString target = targetIn(names, QFileInfo(item).fileName());
        if (QFileInfo(item).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
            continue; // already where it should go
        if (QFileInfo(item).isDir() && isInside(destFolder, item)) {
            ok = false; // a folder into itself would never end
            continue;
        }
        ok = op(item, target) && ok;
    }
    return ok;
}

} // namespace

QStringList matchingFiles(const QString &hostFolder, const QString &pattern)
{
    QStringList names;
    const QStringList files = QDir(hostFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : files) {
        if (matchesWildcard(name, pattern))
            names.append(name);
    }
    return names;
}

bool trashItems(const QString &hostSource)
{
    const auto source = parseSource(hostSource);
    if (!source)
        return false;
    bool ok = true;
    // Where no trash can be had (another file system whose root the user cannot write), Windows
    // deletes for good; so do we. Qt 6.4 moves an item into "files/" of the current folder when
    // it cannot make the home trash, so that one is made first.
    const bool homeTrash = homeTrashUsable();
    for (const QString &item : itemsOf(*source))
        ok = ((homeTrash && QFile::moveToTrash(item)) || removeTree(item)) && ok;
    return ok;
}

bool copyItems(const QString &hostSource, const QString &hostDestinationFolder)
{
    return transfer(hostSource, hostDestinationFolder, copyEntry);
}

bool moveItems(const QString &hostSource, const QString &hostDestinationFolder)
{
    return transfer(hostSource, hostDestinationFolder, moveEntry);
}

} // namespace platform
