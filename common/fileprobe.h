#pragma once

#include <QString>

namespace common {

// Which copy of FileExists: the compiler's has no wildcard rule (its step 4).
enum class ExistsRule { Installer, Compiler };

// True when the path names an existing file (hidden, system and read-only included), or, unless
// filesOnly, an existing folder or drive root. The installer's rule also reports any path with
// "*" or "?" as existing.
bool FileExists(const QString &path, bool filesOnly, ExistsRule rule = ExistsRule::Installer);

// Whether a folder path can serve as an install target, without creating anything inside it:
// its drive root is writable and every component is a valid folder name.
bool IsUsableFolder(const QString &folder);

// The system temporary folder in Windows form, ending in "\"; "c:\" when there is none.
QString GetTempFolder();

// Free bytes on the drive named by the first two characters ("C:"); 0 when the query fails.
double FreeDiskSpace(const QString &drive);

} // namespace common
