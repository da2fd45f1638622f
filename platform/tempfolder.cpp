#include "platform/tempfolder.h"

#include "platform/drivemap.h"
#include "platform/hostpath.h"
#include "platform/trailingbackslash.h"
#include "platform/winetemp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString userName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) {
        if (const char *login = ::getlogin())
            user = QString::fromLocal8Bit(login);
    }
    return user.isEmpty() ? QStringLiteral("user") : user;
}

bool isWritableFolder(const QString &hostFolder)
{
    return ::access(QFile::encodeName(hostFolder).constData(), W_OK | X_OK) == 0;
}

// Whether mkpath could make the folder: the deepest part of it that exists is a folder we may write.
bool canMakePath(const QString &hostPath)
{
    QString existing = hostPath;
    while (!QFileInfo::exists(existing) && existing.size() > 1)
        existing = QFileInfo(existing).absolutePath();
    return QFileInfo(existing).isDir() && isWritableFolder(existing);
}

enum class Holder { Nobody, User, UserPrivate, Someone };

// Who holds a name: nothing, a folder of the user's own (only they may enter it, or others too),
// or anything else (another user's folder, a link, a file).
Holder holderOf(const QString &hostPath)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(hostPath).constData(), &st) != 0)
        return errno == ENOENT ? Holder::Nobody : Holder::Someone;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return Holder::Someone;
    return (st.st_mode & 077) == 0 ? Holder::UserPrivate : Holder::User;
}

// The user's own folder for temporary files: the host temporary folder itself when only the user
// may enter it, else a folder of theirs inside it. That folder's usual name held by someone else
// (another user's folder, a planted link) gives a fresh folder of an unguessable name instead.
QString privateFolder(const QString &hostTemp)
{
    if (holderOf(hostTemp) == Holder::UserPrivate)
        return hostTemp;
    const QString usual = joinHost(hostTemp, QStringLiteral("torvex-%1").arg(::geteuid()));
    if (holderOf(usual) != Holder::Someone)
        return usual;
    QByteArray pattern = QFile::encodeName(usual + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return {};
    return QFile::decodeName(pattern);
}

TempFolderPlace winePlace(const DriveMap &map, const QString &user)
{
    QString windows = wineTempPath(map.winePrefix(), user);
    if (windows.isEmpty() || map.hostRoot(windows).isEmpty())
        windows = QStringLiteral("C:\\users\\") + user + QStringLiteral("\\AppData\\Local\\Temp\\");
    const QString host = map.toHost(windows);
    if (host.isEmpty() || !canMakePath(host))
        return {};
    return {windows, host, false};
}

} // namespace

void settleTempFolder(DriveMap &map, const DriveMapSources &sources)
{
    if (!map.winePrefix().isEmpty() && !map.hostRoot(QStringLiteral("C:")).isEmpty()) {
        const TempFolderPlace place = winePlace(map, userName());
        if (!place.windows.isEmpty()) {
            map.setTempFolder(place);
            return;
        }
    }
    QString hostTemp = cleanHostFolder(sources.hostTemp);
    const QString canonical = QFileInfo(hostTemp).canonicalFilePath();
    if (!canonical.isEmpty())
        hostTemp = canonical;
    const QString host = privateFolder(hostTemp);
    if (host.isEmpty())
        return;
    const QString windows = map.toWindows(host);
    if (!windows.isEmpty() && isWritableFolder(map.hostRoot(windows))) {
        map.setTempFolder({withTrailingBackslash(windows), host, true});
        return;
    }
    // Its drive's root cannot be written (as Z: = "/"): a drive of its own, whose root can.
    for (char16_t c = u'T'; c <= u'Z'; ++c) {
        if (map.hostRoot(QString(QChar(c))).isEmpty()) {
            map.setDrive(QChar(c), host);
            map.setTempFolder({QString(QChar(c)) + QStringLiteral(":\\"), host, true});
            return;
        }
    }
    if (!windows.isEmpty())
        map.setTempFolder({withTrailingBackslash(windows), host, true});
}

bool makeTempFolder(const TempFolderPlace &place)
{
    if (place.windows.isEmpty() || place.host.isEmpty())
        return false;
    if (!place.privateToUser)
        return QDir().mkpath(place.host);
    const QByteArray path = QFile::encodeName(place.host);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Whatever is there now is judged through its descriptor: a link is not opened, a folder of
    // someone else's is refused, and our own is closed to others.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
    if (ok && (st.st_mode & 077) != 0)
        ok = ::fchmod(fd, st.st_mode & 0700) == 0;
    ::close(fd);
    return ok;
}

} // namespace platform
