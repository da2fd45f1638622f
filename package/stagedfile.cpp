#include "package/stagedfile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (!m_file.isOpen() || m_file.error() != QFileDevice::NoError || !m_file.flush())
        return false;
    const QFileInfo target(m_target);
    m_file.setPermissions(target.exists() ? target.permissions()
                                          : QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QByteArray staged = QFile::encodeName(m_file.fileName());
    m_file.close();
    if (std::rename(staged.constData(), QFile::encodeName(m_target).constData()) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_file.setAutoRemove(false);
    return true;
}
