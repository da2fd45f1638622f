#include "common/fileprobe.h"

#include "common/pathtext.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/trailingbackslash.h"
#include "platform/windowsnames.h"

#include <QDir>
#include <QFileInfo>

namespace common {

namespace {

// The first file (not folder) the path names, as Windows' file search finds it: through the
// drive map, so the name on disk may differ in case; a pattern gives its first match.
QString firstFileName(const QString &path, const QString &host)
{
    if (path.endsWith(QLatin1Char('\\'))) // names a folder, never a file
        return {};
    const QString name = FileNameOf(path);
    if (platform::hasWildcard(name)) {
        const QStringList matches = platform::matchingFiles(platform::toHost(FolderOf(path)), name);
        return matches.isEmpty() ? QString() : matches.first();
    }
    const QFileInfo info(host);
    return info.exists() && !info.isDir() ? info.fileName() : QString();
}

bool isFolder(const QString &path)
{
    const platform::DriveMap &map = platform::DriveMap::current();
    // "C:" stands for the drive itself here.
    const QString host = path.size() == 2 && path.at(1) == QLatin1Char(':') ? map.hostRoot(path) : map.toHost(path);
    return !host.isEmpty() && QFileInfo(host).isDir();
}

// Makes a folder and removes it again: true when both worked.
bool makeAndRemove(const QString &windowsFolder)
{
    const QString host = platform::toHost(windowsFolder);
    if (host.isEmpty() || !QDir().mkdir(host))
        return false;
    return QDir().rmdir(host);
}

} // namespace

bool FileExists(const QString &path, bool filesOnly, ExistsRule rule)
{
    if (path.isEmpty() || path.endsWith(QLatin1String("\\\\")))
        return false;
    const QString host = platform::toHost(path);
    if (host.isEmpty()) // a drive that is not there
        return false;
    const QString name = FileNameOf(path);
    if (!name.isEmpty() && firstFileName(path, host).compare(name, Qt::CaseInsensitive) == 0)
        return true;
    // Copy, move and delete leave a pattern to the shell operation, matching or not.
    if (rule == ExistsRule::Installer && platform::hasWildcard(path))
        return true;
    if (filesOnly)
        return false;
    QString folder = platform::withTrailingBackslash(path);
    if (folder.size() == 3)
        folder.truncate(2);
    return isFolder(folder);
}

bool IsUsableFolder(const QString &folder)
{
    // An empty path would name the current folder, never an install target.
    if (folder.isEmpty())
        return false;
    if (!makeAndRemove(folder.left(3) + QLatin1String("Torvex_Test")))
        return false;
    if (folder.contains(QLatin1String("\\\\")) || folder.contains(QLatin1Char('/')))
        return false;
    const QString tempFolder = GetTempFolder();
    for (const QString &level : FolderLevels(folder)) {
        // Tried in the temporary folder, so nothing appears inside the target; the name rules
        // are checked as well because the host accepts names Windows refuses.
        const QString component = FileNameOf(level);
        if (!platform::isValidWindowsName(component)
            || !makeAndRemove(tempFolder + QLatin1String("Torvex_Dir_Test") + component))
            return false;
    }
    return true;
}

QString GetTempFolder()
{
    const QString folder = platform::withTrailingBackslashUnlessEmpty(platform::DriveMap::current().tempFolder());
    // The Windows call fills a buffer of 100 characters: 99 and the NUL, or nothing at all.
    if (folder.isEmpty() || folder.size() > 99)
        return QStringLiteral("c:\\");
    return folder;
}

double FreeDiskSpace(const QString &drive)
{
    return platform::DriveMap::current().freeBytes(drive.left(2));
}

} // namespace common
