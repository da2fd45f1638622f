/*
 * Opens and reads host files, but only regular ones. openRegularFile() opens a descriptor, checks
 * its type and then gives it to the QFile; readRegularFile() builds on that and adds a size limit.
 * Reasons for failure are stored through fail(), which accepts a null error pointer.
 */
#include "platform/regularfile.h"

#include "platform/systemreason.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool openRegularFile(QFile &file, const QString &hostPath, QString *error, QIODevice::OpenMode extraMode)
{
    if (hostPath.isEmpty())
        return fail(error, systemReason(ENOENT));
    // O_NONBLOCK: opening a FIFO without a writer returns at once instead of waiting for one.
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(error, systemReason(errno));
    struct stat st {};
    // The type is asked of the open descriptor, not of the path, so the file that was checked is
    // the one that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, QStringLiteral("It is not a regular file."));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here on the QFile closes the descriptor; when open fails, that still has to be done
    // here.
    if (!file.open(fd, QIODevice::ReadOnly | extraMode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(error, file.errorString());
    }
    return true;
}

std::optional<QByteArray> readRegularFile(const QString &hostPath, qint64 maxBytes, QString *error)
{
    QFile file;
    if (!openRegularFile(file, hostPath, error))
        return std::nullopt;
    // Checked before reading, so an oversized file costs no memory. Exactly maxBytes is still
    // accepted.
    if (file.size() > maxBytes) {
        fail(error, QStringLiteral("The file is too large (more than %1 bytes).").arg(maxBytes));
        return std::nullopt;
    }
    // What it holds now: a file that grows meanwhile is not followed.
    QByteArray bytes = file.read(file.size());
    // The bytes alone cannot tell a failed read from an empty file; an empty file is a success and
    // gives an empty array.
    if (file.error() != QFileDevice::NoError) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

} // namespace platform
