#pragma once

#include "library/sceneryrows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace library {

// scenery.cfg read in one pass under the profile rules of ReadIni (names without regard to case,
// the first section and the first key of a name win, values cut at NUL, one pair of quotes
// dropped, at most 199 characters). Sections are found as the profile reader finds them, so the
// area and cache sections are those the simulator sees; the lines the library does not model are
// kept so that a save can write them back.
class SceneryCfgReader {
public:
    enum Key {
        KeyTitle,
        KeyLocal,
        KeyRemote,
        KeyActive,
        KeyLayer,
        KeyTextureId,
        KeyExclude,
        KeyFlatten0,
        KeyRequired = KeyFlatten0 + kFlattenCount,
        KeyCacheSize,
        KeyCleanOnExit,
        KeyDescription,
        KeyCount
    };
    using Values = std::array<QString, KeyCount>;
    // The first section of a name: its modelled values and its other lines (keys the library
    // does not model, "[" lines without "]"), trimmed, in file order.
    struct Section {
        Values values;
        QStringList otherLines;
    };

    explicit SceneryCfgReader(const QString &text);

    // The value of a key in a section, "" when either is missing.
    const QString &value(const QString &section, Key key) const;
    const Section *section(const QString &name) const;

    // Names of the area ("Area." ...) and cache ("Cache." ...) sections, any case, in file order,
    // a repeated name as often as it comes.
    const QStringList &areaHeaders() const { return m_areaHeaders; }
    const QStringList &cacheHeaders() const { return m_cacheHeaders; }
    // The other sections but [GENERAL] (a repeated name as often as it comes, each with its own
    // lines), in file order.
    const QList<OtherSection> &otherSections() const { return m_otherSections; }

private:
    QHash<QString, int> m_byName; // lower-case name -> m_sections index
    QList<Section> m_sections;
    QStringList m_areaHeaders;
    QStringList m_cacheHeaders;
    QList<OtherSection> m_otherSections;
};

} // namespace library
