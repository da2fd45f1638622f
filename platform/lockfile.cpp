/*
 * Opening comes first and yields the descriptor that tryLockExclusive then locks; system call
 * errors reach the caller as text from systemReason.
 */
#include "platform/lockfile.h"

#include "platform/systemreason.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace platform {

UniqueFd openLockFile(const QString &hostPath, QString &error)
{
    const QByteArray name = QFile::encodeName(hostPath);
    UniqueFd fd(::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.isValid()) {
        error = systemReason(errno);
        return fd;
    }
    struct stat st {};
    // The open flags do not keep out a FIFO or a device, so the type is checked, on the descriptor
    // rather than the path, which could name another file by now.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = QStringLiteral("not a regular file");
        return UniqueFd();
    }
    return fd;
}

LockAttempt tryLockExclusive(int fd, QString &error)
{
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return LockAttempt::Locked;
        const int number = errno;
        // A signal interrupted the call, which says nothing about the lock, so it is tried again.
        if (number == EINTR)
            continue;
        if (number == EWOULDBLOCK)
            return LockAttempt::Busy;
        error = systemReason(number);
        return LockAttempt::Failed;
    }
}

} // namespace platform
