#include "library/scenerycfgfile.h"

#include "platform/drivemap.h"
#include "platform/filestamp.h"
#include "platform/fullwrite.h"
#include "platform/profileline.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"
#include "platform/replacefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace library {

namespace {

// The number reported when a path's drive is not mapped (the number Windows gives a missing
// path).
constexpr int kPathNotFound = 76;

bool hostPathOf(const QString &windowsPath, QString &host, CfgFileError &error)
{
    host = platform::toHost(windowsPath);
    if (!host.isEmpty())
        return true;
    error = {kPathNotFound, QStringLiteral("Path not found: %1").arg(windowsPath)};
    return false;
}

CfgFileError errorOf(const QFileDevice &file)
{
    return {static_cast<int>(file.error()), file.errorString()};
}

// The file's own permissions: the "User" flags tell what this user may do (root may write
// anything), only the owner, group and other flags belong to the file.
QFileDevice::Permissions ownPermissions(const QString &host)
{
    return QFile::permissions(host) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

CfgFileRead readCfgFile(const QString &windowsPath)
{
    CfgFileRead read;
    QString host;
    if (!hostPathOf(windowsPath, host, read.error))
        return read;
    QString reason;
    const std::optional<QByteArray> bytes = platform::readRegularFile(host, platform::kMaxProfileBytes, &reason);
    if (!bytes) {
        read.error = {static_cast<int>(QFileDevice::OpenError), reason};
        return read;
    }
    read.bytes = *bytes;
    read.ok = true;
    return read;
}

bool writeCfgFile(const QString &windowsPath, const QByteArray &bytes, CfgFileError &error)
{
    QString host;
    if (!hostPathOf(windowsPath, host, error))
        return false;
    // QSaveFile refuses to replace a read-only file: its flag is cleared first, as Windows would,
    // and put back when the save fails, so that a failed save changes nothing. The new file
    // takes the old one's permissions, writable.
    const QFileDevice::Permissions before = ownPermissions(host);
    const bool readOnly = QFileInfo(host).isFile() && !(before & QFileDevice::WriteOwner);
    if (readOnly)
        QFile::setPermissions(host, before | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QSaveFile file(host);
    file.setDirectWriteFallback(false);
    // Unbuffered: a buffered write that fails only when flushed (a full disk) is not seen by
    // QSaveFile, which would then put the cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        error = errorOf(file);
        if (error.number == 0)
            error = {static_cast<int>(QFileDevice::WriteError), QStringLiteral("The file could not be written")};
        file.cancelWriting();
        if (readOnly)
            QFile::setPermissions(host, before);
        return false;
    }
    return true;
}

bool copyCfgBackup(const QString &sourcePath, const QString &backupPath, CfgFileError &error)
{
    QString source;
    QString backup;
    if (!hostPathOf(sourcePath, source, error) || !hostPathOf(backupPath, backup, error))
        return false;
    // A library named like its backup has no other copy to replace (the drive map's case-blind
    // lookup may give two spellings of one file).
    if (platform::sameFile(source, backup))
        return true;
    const CfgFileRead read = readCfgFile(sourcePath);
    if (!read.ok) {
        error = read.error;
        return false;
    }
    // Written beside the old backup and renamed over it: a full disk or a kill leaves the old one
    // whole, and a link in its place (even a dangling one) is replaced, never followed.
    const QFileInfo backupInfo(backup);
    QTemporaryFile file(backupInfo.absolutePath() + QLatin1Char('/') + backupInfo.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(read.bytes) != read.bytes.size() || !file.flush() || !platform::syncToDisk(file)) {
        error = errorOf(file);
        if (error.number == 0)
            error = {static_cast<int>(QFileDevice::WriteError), QStringLiteral("The backup could not be written")};
        return false;
    }
    file.setPermissions(ownPermissions(source));
    QString reason;
    if (!platform::replaceFile(file.fileName(), backup, &reason)) {
        error = {static_cast<int>(QFileDevice::RenameError), reason};
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

bool cfgFileExists(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

void reportCfgError(const QString &caption, const CfgFileError &error)
{
    platform::showMessage(QStringLiteral("Number: ") + QString::number(error.number)
                              + QStringLiteral("\r\nDescription: ") + error.description,
                          caption, platform::Icon::Exclamation);
}

} // namespace library
