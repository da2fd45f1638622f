/*
 * Takes an exclusive lock on a hidden file beside a scenery library, or keeps a sentence saying
 * why it could not. The constructor derives the lock path, opens the file once and then polls
 * until the lock is had, the attempt fails or the wait runs out. Only success moves the descriptor
 * into the object, so holding a valid descriptor means holding the lock.
 */
#include "library/scenerycfglock.h"

#include "platform/drivemap.h"
#include "platform/lockfile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace library {

namespace {
constexpr int kPollMs = 20;
} // namespace

QString SceneryCfgLock::lockFileFor(const QString &cfgWindowsPath)
{
    const QString host = platform::toHost(cfgWindowsPath);
    if (host.isEmpty())
        return QString();
    const QFileInfo info(host);
    // Only the file name is folded, the folder keeps its case: "/x/Lib/Scenery.CFG" gives
    // "/x/Lib/.scenery.cfg.lock".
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
    platform::UniqueFd fd = platform::openLockFile(lockPath, reason);
    if (!fd.isValid()) {
        m_error = QStringLiteral("The scenery library %1 cannot be locked against other programs (%2: %3).")
                      .arg(cfgWindowsPath, lockPath, reason);
        return;
    }
    // A negative wait becomes 0, because QDeadlineTimer reads -1 as "forever". The deadline is
    // tested after an attempt, so a wait of 0 still tries once.
    const QDeadlineTimer deadline(qMax(waitMs, 0));
    platform::LockAttempt attempt = platform::LockAttempt::Failed;
    for (;;) {
        attempt = platform::tryLockExclusive(fd.get(), reason);
        if (attempt == platform::LockAttempt::Locked) {
            // Until this move the descriptor is local, so every failing path closes it on return.
            m_fd = std::move(fd);
            return;
        }
        if (attempt == platform::LockAttempt::Failed || deadline.hasExpired())
            break;
        QThread::msleep(kPollMs);
    }
    if (attempt == platform::LockAttempt::Busy)
        m_error = QStringLiteral("The scenery library %1 is being changed by another program. Try again when it "
                                 "has finished.")
                      .arg(cfgWindowsPath);
    else
        m_error = QStringLiteral("The scenery library %1 cannot be locked against other programs (%2: %3).")
                      .arg(cfgWindowsPath, lockPath, reason);
}

SceneryCfgLock::~SceneryCfgLock()
{
    unlock();
}

SceneryCfgLock::SceneryCfgLock(SceneryCfgLock &&other) noexcept = default;

SceneryCfgLock &SceneryCfgLock::operator=(SceneryCfgLock &&other) noexcept = default;

void SceneryCfgLock::unlock()
{
    // The lock file stays: removing it would let a third program lock a new file while a second
    // one still waits on the old.
    m_fd.reset();
}

} // namespace library
