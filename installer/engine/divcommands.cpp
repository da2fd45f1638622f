#include "installer/engine/divcommands.h"

#include "common/fileprobe.h"
#include "common/pathtext.h"
#include "platform/drivemap.h"
#include "platform/events.h"
#include "platform/fileops.h"
#include "platform/programs.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

#include <QDir>
#include <QFileInfo>

namespace installer {

namespace {

// The host path of a shell operation's source: one trailing "\" is not part of it.
QString sourceHost(const QString &source)
{
    return platform::toHost(platform::withoutTrailingBackslash(source));
}

// The shell refuses to delete or move a whole drive; so do we ("C:\" would otherwise be
// accepted by FileExists and reach the trash).
bool isDriveRoot(const QString &host)
{
    const QString canonical = QFileInfo(host).canonicalFilePath();
    if (canonical.isEmpty())
        return false;
    const platform::DriveMap &map = platform::DriveMap::current();
    for (const QString &drive : map.drives()) {
        if (QFileInfo(map.hostRoot(drive)).canonicalFilePath() == canonical)
            return true;
    }
    return false;
}

} // namespace

void ShellDelete(const QString &path)
{
    if (!common::FileExists(path, false))
        return;
    const QString host = sourceHost(path);
    if (host.isEmpty() || isDriveRoot(host))
        return;
    platform::trashItems(host);
}

void ShellCopy(const QString &source, const QString &destination)
{
    if (!common::FileExists(source, false) || !common::FileExists(destination, false))
        return;
    const QString from = sourceHost(source);
    const QString to = platform::toHost(destination);
    if (from.isEmpty() || to.isEmpty())
        return;
    platform::copyItems(from, to);
}

void ShellMove(const QString &source, const QString &destination)
{
    if (!common::FileExists(source, false) || !common::FileExists(destination, false))
        return;
    const QString from = sourceHost(source);
    const QString to = platform::toHost(destination);
    if (from.isEmpty() || to.isEmpty() || isDriveRoot(from))
        return;
    platform::moveItems(from, to);
}

void MakeFolderTree(const QString &folder)
{
    if (!common::IsUsableFolder(folder))
        return;
    // The drive root is never created.
    for (const QString &level : common::FolderLevels(folder)) {
        const QString host = platform::toHost(level);
        if (!host.isEmpty())
            QDir().mkdir(host); // an existing level or a failure is passed over
    }
}

void RunProgram(const QString &programPath)
{
    if (common::FileExists(programPath, true) && programPath.right(4).toLower() == QLatin1String(".exe"))
        ShellAndWait(programPath);
}

void ShellAndWait(const QString &commandLine)
{
    // Events are processed once between the start and the wait, so the window shows the step
    // before it blocks.
    const platform::StartResult result = platform::startAndWait(commandLine, [] { platform::pumpEvents(); });
    if (!result.started)
        platform::showMessage(QStringLiteral("ShellAndWait error ") + QString::number(result.errorNumber),
                              QStringLiteral("Error"), platform::Icon::Exclamation);
}

} // namespace installer
