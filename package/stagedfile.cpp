#include "package/stagedfile.h"

#include "common/fullwrite.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace {

mode_t currentUmask()
{
    // Linux shows the mask without changing it; setting it to read it back would leave other
    // threads (Qt has some) a moment with no mask at all.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.read(4096);
        const qsizetype at = text.indexOf("\nUmask:");
        if (at >= 0) {
            bool ok = false;
            const uint mask = text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

StagedFile::StagedFile(const QString &hostTarget)
    : m_target(hostTarget), m_file(hostTarget + QStringLiteral(".XXXXXX"))
{
}

bool StagedFile::open()
{
    return m_file.open();
}

bool StagedFile::commit()
{
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError || !FlushFully(m_file))
        return false;
    const QFileInfo target(m_target);
    // The temporary file is private (0600); the package gets the mode of the file it replaces,
    // or that of any new file (0666 less the umask).
    if (target.exists())
        m_file.setPermissions(target.permissions());
    else
        ::fchmod(m_file.handle(), 0666 & ~currentUmask());
    const QByteArray staged = QFile::encodeName(m_file.fileName());
    m_file.close();
    if (std::rename(staged.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_file.setAutoRemove(false);
    return true;
}
