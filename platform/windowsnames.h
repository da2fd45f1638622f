#pragma once

#include <QString>

namespace platform {

// Windows rules for a single folder or file name: no <>:"/\|?*, no control characters, no
// trailing dot or blank, not a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without
// an extension), not empty.
bool isValidWindowsName(const QString &name);

} // namespace platform
