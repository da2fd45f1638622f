#include "platform/replacefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

bool replaceFile(const QString &hostSource, const QString &hostTarget, QString *error)
{
    if (std::rename(QFile::encodeName(hostSource).constData(), QFile::encodeName(hostTarget).constData()) == 0)
        return true;
    if (error)
        *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

} // namespace platform
