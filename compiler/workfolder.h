#pragma once

#include <QString>

// The compiler's work folder in the temporary folder, into which "setup.ex_" is unpacked, and
// the free names of the temporary packages beside the self-installing program.

// Deletes every file of the work folder (hidden, system and read-only ones too) and then the
// folder itself; every error is ignored, and nothing happens when it is not a folder.
void RemoveWorkFolder(const QString &workFolder);

// workFolder := the temporary folder + "Torvex_Auto"; clears that away, then creates the first of
// Torvex_Auto, Torvex_Auto2, Torvex_Auto3, ... under which nothing exists yet and keeps its path
// in workFolder (no trailing "\"). False, after a message, when the folder cannot be created.
bool PrepareWorkFolder(QString &workFolder);

// folder + base + extension, or the first of base1, base2, ... + extension naming no file
// (folders do not count) and not the path taken (compared without regard to case). folder ends
// in "\".
QString FreeTempName(const QString &folder, const QString &base, const QString &extension,
                     const QString &taken = QString());
