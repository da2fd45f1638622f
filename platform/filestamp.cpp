#include "platform/filestamp.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> fileStampOf(const QString &hostPath)
{
    struct stat st {};
    if (hostPath.isEmpty() || ::stat(QFile::encodeName(hostPath).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_size),
                     quint64(st.st_ino), quint64(st.st_dev)};
}

} // namespace platform
