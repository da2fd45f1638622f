/*
 * Reads the state of a library file from the file system, so that stamps taken at two times can be
 * compared.
 */
#include "library/scenerycfgstamp.h"

#include "platform/drivemap.h"

#include <QFile>

#include <sys/stat.h>

CfgStamp cfgStampOf(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    struct stat st {};
    // An unmapped drive and a failed stat give the same default stamp, so two of them compare
    // equal.
    if (host.isEmpty() || ::stat(QFile::encodeName(host).constData(), &st) != 0)
        return {};
    return {true, qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size), quint64(st.st_ino),
            quint64(st.st_dev)};
}

bool cfgPathTaken(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    struct stat st {};
    return !host.isEmpty() && ::lstat(QFile::encodeName(host).constData(), &st) == 0;
}
