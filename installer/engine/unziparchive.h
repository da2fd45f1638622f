#pragma once

#include "installer/engine/commandscript.h"

#include <QString>

namespace installer {

class InstallHost;

// Unpacks every member of the ZIP archive (Windows path) into the folder, with its stored
// folders, replacing files already there. The current bar's range becomes the archive's
// uncompressed size in 10 000-byte units and each extracted file advances it; afterwards the
// range is the script's again. Nothing happens when the archive is not a file or the folder does
// not exist. Members whose names would leave the folder are skipped, and so are damaged ones.
// False when the person confirmed Cancel during it (the member being written is removed).
bool UnzipArchive(const QString &archive, const QString &folder, InstallHost &host, CommandPosition position);

// The bar's units: bytes / 10 000 to the nearest whole number, a half to the even one.
qint64 ProgressUnits(double bytes);

} // namespace installer
