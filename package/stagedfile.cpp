#include "package/stagedfile.h"

#include "platform/fullwrite.h"
#include "platform/newfilemode.h"
#include "platform/replacefile.h"

#include <QFileInfo>

namespace package {

StagedFile::StagedFile(const QString &hostTarget) : m_target(hostTarget), m_file(hostTarget + QStringLiteral(".XXXXXX"))
{}

bool StagedFile::open()
{
    return m_file.open();
}

bool StagedFile::commit()
{
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError || !platform::flushFully(m_file))
        return false;
    const QFileInfo target(m_target);
    // The temporary file is private (0600); the package gets the mode of the file it replaces,
    // or that of any new file (0666 less the umask).
    if (target.exists())
        m_file.setPermissions(target.permissions());
    else
        platform::giveNewFileMode(m_file);
    const QString staged = m_file.fileName();
    m_file.close();
    if (!platform::replaceFile(staged, m_target, &m_error))
        return false;
    m_file.setAutoRemove(false);
    return true;
}

} // namespace package
