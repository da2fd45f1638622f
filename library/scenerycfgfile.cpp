#include "library/scenerycfgfile.h"

#include "platform/profileline.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

CfgFileRead readCfgFile(const QString &windowsPath)
{
    CfgFileRead read;
    QString host;
    if (!hostPathOf(windowsPath, host, read.error))
        return read;
    QString reason;
    const std::optional<QByteArray> bytes = platform::readRegularFile(host, kMaxProfileBytes, &reason);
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
    // The new file takes the old one's permissions: clear read-only first, as Windows would.
    if (QFileInfo::exists(host))
        QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    QSaveFile file(host);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = errorOf(file);
        if (error.number == 0)
            error = {static_cast<int>(QFileDevice::WriteError), QStringLiteral("The file could not be written")};
        file.cancelWriting();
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
    if (QFileInfo::exists(backup)) {
        QFile::setPermissions(backup, QFile::permissions(backup) | QFileDevice::WriteOwner);
        QFile::remove(backup);
    }
    QFile file(source);
    if (!file.copy(backup)) {
        error = errorOf(file);
        return false;
    }
    return true;
}

bool cfgFileExists(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

void reportCfgError(const QString &caption, const CfgFileError &error)
{
    platform::showMessage(QStringLiteral("Number: ") + QString::number(error.number) + QStringLiteral("\r\nDescription: ") + error.description,
                          caption, platform::Icon::Exclamation);
}
