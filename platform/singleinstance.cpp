#include "platform/singleinstance.h"

#include "platform/drivemap.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

namespace {

// The session's runtime folder, else our own temporary folder: never the shared one, where
// another user could hold the name. Read directly, as QStandardPaths warns on standard error
// where the session sets none.
QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    const DriveMap &map = DriveMap::current();
    const QString temp = map.tempFolder();
    const QString host = temp.isEmpty() ? QString() : map.toHost(temp);
    return host.isEmpty() ? QDir::tempPath() : host;
}

} // namespace

SingleInstance::SingleInstance(const QString &name)
    : m_lock(std::make_unique<QLockFile>(lockFolder() + QLatin1Char('/') + name + QStringLiteral(".lock")))
{
    // Only a dead owner makes the lock stale, never its age: the installer may run for hours.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock()
{
    if (m_lock->isLocked())
        return true;
    // A lock whose owner is no longer running is taken over by tryLock itself; removing it by
    // hand could break a live one where the file system has no native locks.
    return m_lock->tryLock(0);
}

} // namespace platform
