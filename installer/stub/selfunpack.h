#pragma once

#include "installer/stub/selfimage.h"

#include <QString>

#include <optional>

namespace installer::stub {

struct UnpackedSetup {
    QString sceneryPackage; // host path of the scenery package, the outer package's last entry
    SetupTrailerFields trailer;
};

// Unpacks the outer package that follows the stub program in the self-installing program
// selfHostPath into hostFolder (an existing, private folder). A damaged or truncated program is
// reported through the prompts; nothing is written outside hostFolder.
std::optional<UnpackedSetup> UnpackSelf(const QString &selfHostPath, const QString &hostFolder);

} // namespace installer::stub
