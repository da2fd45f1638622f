/*
 * Writes a file under a temporary name and renames it into place. The order is constructor,
 * isOpen(), write() as often as needed, then one commit(). The folder descriptor is borrowed and
 * must stay open until the destructor has run.
 */
#include "platform/stagedfileat.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

StagedFileAt::StagedFileAt(int folderFd, const QString &finalName)
    : m_folder(folderFd), m_final(QFile::encodeName(finalName))
{
    for (int attempt = 0; attempt < 100 && !m_fd.isValid(); ++attempt) {
        m_temp = ".torvex-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        m_fd.reset(::openat(m_folder, m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        // Only a name already in use is worth another try with a new one; any other error ends the
        // loop.
        if (!m_fd.isValid() && errno != EEXIST)
            break;
    }
}

StagedFileAt::~StagedFileAt()
{
    m_fd.reset();
    if (!m_committed && !m_temp.isEmpty())
        ::unlinkat(m_folder, m_temp.constData(), 0);
}

bool StagedFileAt::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(m_fd.get(), data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= done;
        m_written += done;
    }
    return true;
}

bool StagedFileAt::commit()
{
    // Closing first lets a write error reported only at close keep the old file in place.
    if (!m_fd.close())
        return false;
    if (::renameat(m_folder, m_temp.constData(), m_folder, m_final.constData()) != 0)
        return false;
    m_committed = true;
    return true;
}

} // namespace platform
