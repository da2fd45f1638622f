#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace platform {

// One value of a Wine registry file. text is the value as RegRead gives it (strings, the
// decimal text of a dword, the first string of a multi-string); null for binary data.
struct RegValue {
    int type = 0; // REG_SZ 1, REG_EXPAND_SZ 2, REG_BINARY 3, REG_DWORD 4, REG_MULTI_SZ 7, ...
    QString text;
    QByteArray data; // the raw bytes of hex: values
};

// The text form Wine keeps a hive in (system.reg, user.reg): "[Key\\Path] time" sections of
// "name"=value lines. Key and value names are looked up without regard to case.
class RegFile {
public:
    static RegFile load(const QString &path);
    static RegFile parse(const QByteArray &text);

    // Value "" (written "@") is the key's default value.
    std::optional<RegValue> value(const QString &keyPath, const QString &valueName) const;
    bool hasKey(const QString &keyPath) const;
    int keyCount() const { return static_cast<int>(m_keys.size()); }

private:
    QHash<QString, QHash<QString, RegValue>> m_keys; // case-folded key -> case-folded name -> value
};

} // namespace platform
