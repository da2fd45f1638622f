#pragma once

#include "platform/uniquefd.h"

#include <QString>

namespace platform {

// Advisory locks (flock) that two programs take on one lock file. The system drops a lock however
// its program ends, so a killed run leaves nothing that blocks the next one.

// Opens the lock file at a host path, creating it, without following a link planted in its place
// and without waiting on a FIFO; only a regular file will do. Invalid, with the reason in error,
// otherwise.
UniqueFd openLockFile(const QString &hostPath, QString &error);

enum class LockAttempt { Locked, Busy, Failed };
// One try, without waiting, at an exclusive lock on an open lock file, held until its descriptor
// closes. Busy while another holds it; error gets the system's reason on Failed.
LockAttempt tryLockExclusive(int fd, QString &error);

} // namespace platform
