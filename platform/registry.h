#pragma once

#include <QString>

namespace platform {

// Reads a string value from the Wine prefix's registry text files: hive "CR" is
// HKEY_CLASSES_ROOT (Software\Classes of system.reg, overlaid by user.reg), any other code is
// HKEY_LOCAL_MACHINE (system.reg). Value name "" is the key's default value.
// Each file is parsed once and kept until it changes. Any failure gives "".
QString RegRead(const QString &hive, const QString &keyPath, const QString &valueName);

} // namespace platform

using platform::RegRead;
