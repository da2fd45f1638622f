#pragma once

#include <QString>

namespace platform {

// The text ending in "\": one is added when it has none ("" becomes "\").
QString withTrailingBackslash(const QString &text);
// The same, but "" stays "": an unknown folder must not become a drive's root.
QString withTrailingBackslashUnlessEmpty(const QString &text);

// The text without one trailing "\".
QString withoutTrailingBackslash(const QString &text);
// The text without any trailing "\".
QString withoutTrailingBackslashes(const QString &text);

} // namespace platform
