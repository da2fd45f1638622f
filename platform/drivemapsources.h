#pragma once

#include <QString>

namespace platform {

// Where a drive map comes from, in order of precedence (see DriveMap::current()).
struct DriveMapSources {
    QString drives;        // TORVEX_DRIVES form
    QString drivesSetting; // the setting "Drives", same form
    QString winePrefix;    // a prefix folder holding dosdevices/, may be empty
    QString hostTemp;      // the host temporary folder

    // The sources of this process: its environment, settings and home folder.
    static DriveMapSources environment();
};

// Tells on standard error which entries of the process map's texts were skipped as malformed,
// each on a line of its own beginning with program. For a program to call once as it starts.
void reportMalformedDrives(const QString &program);

} // namespace platform
