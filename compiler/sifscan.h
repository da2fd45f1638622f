#pragma once

#include "compiler/requiredrow.h"

#include <QString>

#include <optional>

namespace compiler {

// What the compiler reads from a SIF text file: the files to pack, in package order (licence,
// readme, install picture, required files), and the trailer's title and author (50 wide).
struct SifScan {
    RequiredRows rows;
    QString title;
    QString author;
};

// Reads the SIF at a Windows path. A file whose filetype is not "scenery install file" (in any
// case) gets the message "This is not a valid ascii SIF-file." and nullopt.
std::optional<SifScan> ScanSif(const QString &sifPath);

} // namespace compiler
