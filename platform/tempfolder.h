#pragma once

#include <QString>

namespace platform {

class DriveMap;

// Decides where the temporary folder of a freshly built map lies: Wine's GetTempPath inside a
// prefix, the host temporary folder otherwise, reached through a drive T: of its own when its
// drive's root cannot be written.
void settleTempFolder(DriveMap &map, const QString &hostTemp);

} // namespace platform
