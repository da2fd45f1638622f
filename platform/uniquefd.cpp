/*
 * Closes, duplicates and reopens file descriptors through the system's calls.
 */
#include "platform/uniquefd.h"

#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

bool UniqueFd::close()
{
    // release() comes first, so the destructor cannot close the same number again, even when this
    // close fails.
    return isValid() && ::close(release()) == 0;
}

UniqueFd duplicateFd(int fd)
{
    return UniqueFd(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

QString reopenPathOf(int fd)
{
    const QString path = QStringLiteral("/proc/self/fd/%1").arg(fd);
    return QFileInfo::exists(path) ? path : QString();
}

} // namespace platform
