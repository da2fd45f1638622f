#pragma once

#include <QString>

namespace platform {

// The per-user settings store: application name, section "General", string values.
// On Linux a profile (INI) file under $XDG_CONFIG_HOME, "<application>/<application>.ini", in
// UTF-8, read and written by the profile rules: values are plain strings as in the registry
// (";", "," and "\" mean nothing in them), and a write keeps every other line as it was.
// Never reports errors.
class SettingsStore {
public:
    explicit SettingsStore(const QString &application, const QString &section = QStringLiteral("General"));
    QString value(const QString &key, const QString &defaultValue = QString()) const;
    // A line break in value is stored as a blank.
    void setValue(const QString &key, const QString &value);

private:
    QString m_application;
    QString m_section;
};

} // namespace platform
