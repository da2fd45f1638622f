/*
 * Claims a name by creating the folder or file itself, so checking and taking it are one step.
 */
#include "platform/reservename.h"

#include "platform/systemreason.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Reads errno, so it must directly follow the failed call. A taken name leaves error untouched.
Reservation failure(QString *error)
{
    if (errno == EEXIST)
        return Reservation::Taken;
    if (error)
        *error = systemReason(errno);
    return Reservation::Failed;
}

} // namespace

Reservation reserveFolder(const QString &hostPath, QString *error)
{
    if (::mkdir(QFile::encodeName(hostPath).constData(), 0777) == 0)
        return Reservation::Reserved;
    return failure(error);
}

Reservation reserveFile(const QString &hostPath, QString *error)
{
    // O_EXCL refuses any existing name, even a link that leads nowhere.
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0)
        return failure(error);
    ::close(fd);
    return Reservation::Reserved;
}

} // namespace platform
