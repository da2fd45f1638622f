/*
 * Finds the installer program to start and builds its arguments. FindInstaller() takes the first
 * executable hit from the unpacked folder, appPath and the search path, in that order, and returns
 * an empty string when none has it. InstallerArguments() changes the arguments only for an
 * unattended run.
 */
#include "installer/stub/handover.h"

#include "platform/drivemap.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace installer::stub {

const QString kInstallerFile = QStringLiteral("torvex");

namespace {

bool isProgram(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    return info.isFile() && info.isExecutable();
}

} // namespace

QString FindInstaller(const QString &unpackedFolder, const QString &appPath)
{
    const QString unpacked = unpackedFolder + QLatin1Char('/') + kInstallerFile;
    if (!unpackedFolder.isEmpty() && isProgram(unpacked))
        return unpacked;
    if (!appPath.isEmpty()) {
        // appPath is a Windows path joined without a separator, so it must already end with one.
        const QString host = platform::toHost(appPath + kInstallerFile);
        if (!host.isEmpty() && isProgram(host))
            return host;
    }
    return QStandardPaths::findExecutable(kInstallerFile);
}

bool IsUnattended(const QStringList &stubArguments)
{
    return stubArguments.contains(QStringLiteral("--silent"));
}

QStringList InstallerArguments(const QStringList &stubArguments, const QString &packageHostPath)
{
    if (!IsUnattended(stubArguments))
        return stubArguments;
    // The package goes right after the switch: "a --silent b" becomes "--silent package a b".
    QStringList arguments{QStringLiteral("--silent"), packageHostPath};
    for (const QString &argument : stubArguments) {
        if (argument != QLatin1String("--silent"))
            arguments << argument;
    }
    return arguments;
}

} // namespace installer::stub
