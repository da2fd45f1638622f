#pragma once

#include <QString>

namespace package {

// Whether the file (Windows path) begins with the package magic "SIF", letter case counting.
// False for anything that cannot be read as a regular file.
bool BeginsWithPackageMagic(const QString &path);

} // namespace package
