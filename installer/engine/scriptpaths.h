#pragma once

#include <QString>

namespace library {
class SceneryLibrary;
} // namespace library

namespace installer {

class InstallHost;

// The folders the placeholders stand for, each without a trailing "\".
struct ScriptFolders {
    QString scenery;   // <scenpath>
    QString payload;   // <filepath>
    QString simulator; // <fs2kpath>
};

// A placeholder at the very start of the argument (any case), else a library reference or the
// plain path.
QString ResolveScriptPath(const QString &argument, const ScriptFolders &folders, library::SceneryLibrary &library);
// The same with the wizard values and the loaded library of the host.
QString ResolveScriptPath(const QString &path, InstallHost &host);

// "<name|size>\tail": the folder of the library area holding that BGL file, followed by the tail;
// "" when no area holds it, or when the "<" has no ">" after it. An argument without "<" is the
// path itself without one trailing "\".
QString ResolveLibraryReference(const QString &argument, library::SceneryLibrary &library);

} // namespace installer
