#include "library/scenerycfglock.h"

#include "platform/drivemap.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace library {

namespace {

constexpr int kPollMs = 20;

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Opens the lock file without following a link planted in its place and without waiting on a
// FIFO; only a regular file will do.
int openLockFile(const QString &hostPath, QString &error)
{
    const QByteArray name = QFile::encodeName(hostPath);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = systemReason(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = QStringLiteral("not a regular file");
        return -1;
    }
    return fd;
}

} // namespace

QString SceneryCfgLock::lockFileFor(const QString &cfgWindowsPath)
{
    const QString host = platform::toHost(cfgWindowsPath);
    if (host.isEmpty())
        return QString();
    const QFileInfo info(host);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName().toLower() + QStringLiteral(".lock");
}

SceneryCfgLock::SceneryCfgLock(const QString &cfgWindowsPath, int waitMs)
{
    const QString lockPath = lockFileFor(cfgWindowsPath);
    if (lockPath.isEmpty()) {
        m_error = QStringLiteral("The scenery library %1 lies on no drive of the drive map.").arg(cfgWindowsPath);
        return;
    }
    QString reason;
    const int fd = openLockFile(lockPath, reason);
    if (fd < 0) {
        m_error = QStringLiteral("The scenery library %1 cannot be locked against other programs (%2: %3).")
                      .arg(cfgWindowsPath, lockPath, reason);
        return;
    }
    const QDeadlineTimer deadline(qMax(waitMs, 0));
    int error = 0;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || deadline.hasExpired())
            break;
        QThread::msleep(kPollMs);
    }
    ::close(fd);
    if (error == EWOULDBLOCK)
        m_error = QStringLiteral("The scenery library %1 is being changed by another program. Try again when it "
                                 "has finished.").arg(cfgWindowsPath);
    else
        m_error = QStringLiteral("The scenery library %1 cannot be locked against other programs (%2: %3).")
                      .arg(cfgWindowsPath, lockPath, systemReason(error));
}

SceneryCfgLock::~SceneryCfgLock() { unlock(); }

SceneryCfgLock::SceneryCfgLock(SceneryCfgLock &&other) noexcept
    : m_fd(other.m_fd), m_error(std::move(other.m_error))
{
    other.m_fd = -1;
}

SceneryCfgLock &SceneryCfgLock::operator=(SceneryCfgLock &&other) noexcept
{
    if (this != &other) {
        unlock();
        m_fd = other.m_fd;
        m_error = std::move(other.m_error);
        other.m_fd = -1;
    }
    return *this;
}

void SceneryCfgLock::unlock()
{
    // The lock file stays: removing it would let a third program lock a new file while a second
    // one still waits on the old.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace library
