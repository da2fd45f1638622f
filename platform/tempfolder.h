#pragma once

#include <QString>

namespace platform {

class DriveMap;
struct DriveMapSources;

// Where a map's temporary folder lies: decided when the map is built, made only when first used.
struct TempFolderPlace {
    QString windows;            // Windows form ending in "\"; "" when none can be had
    QString host;               // the host folder behind it
    bool privateToUser = false; // made 0700 and owned by the user, never reached through a link
};

// Decides the temporary folder of a freshly built map: Wine's GetTempPath inside a prefix (TMP,
// then TEMP of the prefix's user.reg, references such as %USERPROFILE% expanded, else
// C:\users\<user>\AppData\Local\Temp); otherwise a folder of the user's own inside the host
// temporary folder, reached through a drive T: of its own when its drive's root cannot be written.
// Creates nothing unless the private folder's name is held by someone else (then a fresh one).
void settleTempFolder(DriveMap &map, const DriveMapSources &sources);

// Creates the folder when missing; false when it cannot be had (or, private, is not the user's own).
bool makeTempFolder(const TempFolderPlace &place);

} // namespace platform
