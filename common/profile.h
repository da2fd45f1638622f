#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace common {

// Windows profile (INI) reading with the lookup rules the SIF and scenery.cfg formats rely on:
// names matched without regard to case, blanks around names and values dropped, the first of two
// same-named sections (and keys) wins, lines beginning with ";" are comments, values cut at NUL
// and, as Windows does, stripped of one pair of surrounding quotes (double or single); a line
// holding only a name is that key with an empty value; a UTF-8 signature is skipped.
// A file is parsed once; further lookups come from its index until the file changes.

constexpr int kReadIniLimit = 199;         // installer and component: 200-byte buffer
constexpr int kCompilerReadIniLimit = 259; // compiler: 260-byte buffer

// One parsed profile file.
class ProfileIndex {
public:
    struct Entry {
        QString key;   // as written, trimmed
        QString value; // trimmed, cut at NUL, not yet cut to a reader's limit
    };
    struct Section {
        QString name;         // as written, trimmed
        QList<Entry> entries; // in file order, duplicates kept
    };

    // Parses profile text (already decoded from the code page).
    static ProfileIndex parse(const QString &text);
    // The index of a file (Windows path), from the cache while the file is unchanged; an empty
    // index (exists() false) when the file is missing or unreadable.
    static std::shared_ptr<const ProfileIndex> forFile(const QString &windowsPath);
    // Drops the cached index of a file (after writing it).
    static void forget(const QString &windowsPath);

    bool exists() const { return m_exists; }
    // Sections in file order, each name once (the first one); use section() for lookups.
    const QList<Section> &sections() const { return m_sections; }
    const Section *section(const QString &name) const;
    // Value of the first matching key of the first matching section; found false when missing.
    QString value(const QString &section, const QString &key, bool *found = nullptr) const;

private:
    bool m_exists = false;
    QList<Section> m_sections;
    QHash<QString, int> m_sectionByName;       // lower-case name -> index
    QList<QHash<QString, int>> m_keyBySection; // per section: lower-case key -> entry
};

// The value of a key, or the default for a missing file, section or key; "" for an empty value.
// At most `limit` characters come back.
QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue,
                int limit = kReadIniLimit);

// Creates the file, section or key when missing, replaces an existing value and keeps every other
// line as it was; the file is replaced atomically. Failures are not reported.
void WriteIni(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace common
