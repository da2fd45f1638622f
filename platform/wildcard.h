#pragma once

#include <QString>

namespace platform {

// Windows' match of one file name against a pattern, without regard to case, as its file search
// does it: "*" any text; "?" one character, or nothing where the name reaches a dot or its end
// ("???.txt" matches "ab.txt"); a "*" before a dot stops at the name's last dot; a dot before
// "*", "?" or the pattern's end also matches the end of a name without one ("*.*" and "READ?E.*"
// match "README", "*." matches names without an extension).
bool matchesWildcard(const QString &name, const QString &pattern);
bool hasWildcard(const QString &text);

} // namespace platform
