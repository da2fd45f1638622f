#pragma once

#include <QString>

namespace platform {

// The per-user settings store: application name, section "General", string values.
// On Linux an INI file under $XDG_CONFIG_HOME. Never reports errors.
class SettingsStore {
public:
    explicit SettingsStore(const QString &application, const QString &section = QStringLiteral("General"));
    QString value(const QString &key, const QString &defaultValue = QString()) const;
    void setValue(const QString &key, const QString &value);

private:
    QString m_application;
    QString m_section;
};

} // namespace platform
