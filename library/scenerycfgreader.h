#pragma once

#include "library/sceneryrows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// scenery.cfg read in one pass under the profile rules of ReadIni (names without regard to case,
// the first section and the first key of a name win, values cut at NUL, one pair of quotes
// dropped, at most 199 characters), keeping only the keys the library models, plus the headers
// of its area and cache sections as the line scans see them.
class SceneryCfgReader {
public:
    enum Key {
        KeyTitle, KeyLocal, KeyRemote, KeyActive, KeyLayer, KeyTextureId, KeyExclude,
        KeyFlatten0, KeyRequired = KeyFlatten0 + kFlattenCount,
        KeyCacheSize, KeyCleanOnExit, KeyDescription,
        KeyCount
    };
    using Values = std::array<QString, KeyCount>;

    explicit SceneryCfgReader(const QString &text);

    // The value of a key in a section, "" when either is missing.
    const QString &value(const QString &section, Key key) const;
    const Values *section(const QString &name) const;

    // Section names of the lines beginning "[area." / "[cache." (any case), in file order: the
    // line without its surrounding blanks and without its first and last character.
    const QStringList &areaHeaders() const { return m_areaHeaders; }
    const QStringList &cacheHeaders() const { return m_cacheHeaders; }

private:
    QHash<QString, int> m_byName;    // lower-case name -> m_values index
    QList<Values> m_values;
    QStringList m_areaHeaders;
    QStringList m_cacheHeaders;
};
