#include "platform/settings.h"

#include "platform/profileedit.h"
#include "platform/profileline.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace platform {

namespace {

// Found anew at every use, so a changed XDG_CONFIG_HOME (each test sandbox has its own) is
// followed.
QString settingsFile(const QString &application)
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + application + QLatin1Char('/') + application + QStringLiteral(".ini");
}

} // namespace

SettingsStore::SettingsStore(const QString &application, const QString &section)
    : m_application(application), m_section(section)
{}

QString SettingsStore::value(const QString &key, const QString &defaultValue) const
{
    const std::optional<QByteArray> bytes = readRegularFile(settingsFile(m_application), kMaxProfileBytes);
    if (!bytes)
        return defaultValue;
    const ProfileKey found = findProfileKey(*bytes, m_section, key, ProfileCodec::utf8());
    return found.found ? found.value : defaultValue;
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    const QString file = settingsFile(m_application);
    if (!QDir().mkpath(QFileInfo(file).path()))
        return;
    // A line break would end the value and start lines of its own.
    QString oneLine = value;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Two programs writing at once must not drop each other's key.
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(5000))
        return;
    writeProfileKey(file, m_section, key, storedProfileValue(oneLine), ProfileCodec::utf8());
}

} // namespace platform
