#include "compiler/workfolder.h"

#include "common/fileprobe.h"
#include "compiler/compilemessages.h"
#include "platform/drivemap.h"
#include "platform/events.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void RemoveWorkFolder(const QString &workFolder)
{
    QString path = workFolder;
    if (path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (path.isEmpty())
        return;
    const QString host = platform::toHost(path);
    if (host.isEmpty() || !QFileInfo(host).isDir())
        return;
    QDir dir(host);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : files) {
        const QString file = dir.filePath(name);
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
        QFile::remove(file);
        platform::pumpEvents();
    }
    QDir().rmdir(host);
    platform::pumpEvents();
}

bool PrepareWorkFolder(QString &workFolder)
{
    const QString base = GetTempFolder() + QStringLiteral("Torvex_Auto");
    workFolder = base;
    RemoveWorkFolder(workFolder);
    QString candidate = base;
    for (int n = 2; FileExists(candidate, false, ExistsRule::Compiler); ++n)
        candidate = base + QString::number(n);
    workFolder = candidate;
    const QString host = platform::toHost(candidate);
    if (host.isEmpty() || !QDir().mkdir(host)) {
        ReportWriteFailure(candidate, QStringLiteral("The work folder could not be created."));
        return false;
    }
    return true;
}

QString FreeTempName(const QString &folder, const QString &base, const QString &extension,
                     const QString &taken)
{
    const auto used = [&taken](const QString &path) {
        return path.compare(taken, Qt::CaseInsensitive) == 0 || FileExists(path, true, ExistsRule::Compiler);
    };
    QString candidate = folder + base + extension;
    for (int n = 1; used(candidate); ++n) {
        platform::pumpEvents();
        candidate = folder + base + QString::number(n) + extension;
    }
    return candidate;
}
