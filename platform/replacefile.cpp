/*
 * Renames one host path over another; when that fails, errno is turned into a reason for callers
 * that passed an error pointer.
 */
#include "platform/replacefile.h"

#include "platform/systemreason.h"

#include <QFile>

#include <cerrno>
#include <cstdio>

namespace platform {

bool replaceFile(const QString &hostSource, const QString &hostTarget, QString *error)
{
    if (std::rename(QFile::encodeName(hostSource).constData(), QFile::encodeName(hostTarget).constData()) == 0)
        return true;
    if (error)
        *error = systemReason(errno);
    return false;
}

} // namespace platform
