#include "platform/settings.h"

#include <QDir>
#include <QSettings>

namespace platform {

namespace {

// The file QSettings would pick for (IniFormat, UserScope, application, application). Qt caches
// its default folder once per process; naming the file ourselves follows XDG_CONFIG_HOME when it
// changes (tests give every sandbox its own).
QString settingsFile(const QString &application)
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QLatin1Char('/') + application + QLatin1Char('/') + application
        + QStringLiteral(".ini");
}

// QSettings keeps its top-level keys in the file's [General] section and writes a group of that
// name as [%General]; the store's "General" is that top level, so a hand-written [General] of the
// README reads as it should.
void enterSection(QSettings &settings, const QString &section)
{
    if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) != 0)
        settings.beginGroup(section);
}

} // namespace

SettingsStore::SettingsStore(const QString &application, const QString &section)
    : m_application(application), m_section(section)
{
}

QString SettingsStore::value(const QString &key, const QString &defaultValue) const
{
    QSettings settings(settingsFile(m_application), QSettings::IniFormat);
    enterSection(settings, m_section);
    return settings.value(key, defaultValue).toString();
}

void SettingsStore::setValue(const QString &key, const QString &value)
{
    QSettings settings(settingsFile(m_application), QSettings::IniFormat);
    enterSection(settings, m_section);
    settings.setValue(key, value);
    settings.sync();
}

} // namespace platform
