#include "platform/tempfolder.h"

#include "platform/drivemap.h"
#include "platform/hostpath.h"

#include <QDir>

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
    const QByteArray path = QFile::encodeName(hostFolder);
    return ::access(path.constData(), W_OK | X_OK) == 0;
}

} // namespace

void settleTempFolder(DriveMap &map, const QString &hostTemp)
{
    if (!map.winePrefix().isEmpty() && !map.hostRoot(QStringLiteral("C:")).isEmpty()) {
        const QString windows = QStringLiteral("C:\\users\\") + userName()
            + QStringLiteral("\\AppData\\Local\\Temp\\");
        const QString host = map.toHost(windows);
        if (QDir().mkpath(host)) {
            map.setTempFolder(windows);
            return;
        }
    }
    const QString temp = cleanHostFolder(hostTemp);
    const QString windows = map.toWindows(temp);
    if (!windows.isEmpty() && isWritableFolder(map.hostRoot(windows))) {
        map.setTempFolder(windows.endsWith(QLatin1Char('\\')) ? windows : windows + QLatin1Char('\\'));
        return;
    }
    for (char16_t c = u'T'; c <= u'Z'; ++c) {
        if (map.hostRoot(QString(QChar(c))).isEmpty()) {
            map.setDrive(QChar(c), temp);
            map.setTempFolder(QString(QChar(c)) + QStringLiteral(":\\"));
            return;
        }
    }
    map.setTempFolder(windows.isEmpty() ? QString() : windows + QLatin1Char('\\'));
}

} // namespace platform
