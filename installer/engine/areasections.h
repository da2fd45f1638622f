#pragma once

#include <QString>

#include <array>

namespace installer {

// The keys of one [Area.N] section of a SIF, each "" when missing.
struct AreaKeys {
    QString title;
    QString path;
    QString remotePath;
    QString layer;
    QString textureId;
    QString exclude;
    std::array<QString, 10> flatten; // Flatten.0 ... Flatten.9
    QString required;
};

// One entry of the area list SALst: the title and fields 1 to 17.
struct AreaEntry {
    QString title;
    std::array<QString, 17> fields;
};

// Reads section "Area." + n of the SIF text file.
AreaKeys ReadAreaKeys(const QString &sifFile, int n);

// The entry for an accepted section whose folder is `folder` (the resolved Path, or the scenery
// folder when Path is empty): local or remote path by RemotePath, active, then the keys as read.
AreaEntry MakeAreaEntry(const AreaKeys &keys, const QString &folder);

// The text handed to AddSceneryArea: the title and fields 1 to 17 each trimmed, joined by "|".
QString BuildSAData(const AreaEntry &entry);

} // namespace installer
