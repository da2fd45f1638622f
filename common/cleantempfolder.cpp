#include "common/cleantempfolder.h"

#include "platform/drivemap.h"
#include "platform/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void CleanTempFolder(const QString &payloadFolder)
{
    if (payloadFolder.isEmpty())
        return;
    QString folder = payloadFolder;
    if (folder.endsWith(QLatin1Char('\\')))
        folder.chop(1);
    const QString host = platform::toHost(folder);
    if (host.isEmpty())
        return;
    for (const QString &name : platform::matchingFiles(host, QStringLiteral("*.*")))
        QFile::remove(host + QLatin1Char('/') + name);
    QDir().rmdir(host);
    // What is left (sub-folders of an unpacked package) is removed for good rather than put in
    // the trash: the folder is our own work folder, refilled on every run, and the trash would
    // gather a copy of every package ever opened.
    if (QFileInfo::exists(host))
        platform::removeTree(host);
}
