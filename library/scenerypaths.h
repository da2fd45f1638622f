#pragma once

#include <QString>
#include <QtGlobal>

namespace library {

// Folder and disc rules for scenery areas. Paths are Windows paths; baseFolder is the library's
// BaseFolder (the simulator's main folder ending in "\"), from which paths without ":" are taken.

// The path reduced to an area's base folder: baseFolder put in front when it holds no ":", a
// last component that is exactly "scenery" (with or without a final "\") dropped, and ending
// in "\".
QString AreaBaseFolder(const QString &path, const QString &baseFolder);

// True when the folder holds scenery (a "scenery" subfolder with a visible *.bgl file); on true,
// path holds the normalised folder (relative to baseFolder when inside it). Stille: no message.
// Without Stille the result is judged against pathBoxText, the editor's txtPath.
bool CheckScenPath(QString &path, bool Stille, const QString &baseFolder, const QString &pathBoxText = QString());

// The path with a "[LABEL]" replaced by the drive holding that disc (asking for the disc until it
// is there or the person gives up); "" for a network path or when the person gives up.
QString ResolveCDPath(const QString &path);

// True when the area folder's scenery subfolder holds a *.bgl named bglName (any case) and, when
// bglSize > 0, of exactly that many bytes. A folder that cannot be listed holds nothing.
bool FolderHasBgl(const QString &folder, const QString &bglName, qint32 bglSize, const QString &baseFolder);

// The check of the editor's OK button on its path box txtPath: refuses network paths, finds a
// disc, checks the folder holds scenery (each with its message) and normalises txtPath (a disc
// path stays in its bracketed form). False: the path is refused.
bool CheckPathEntry(QString &txtPath, const QString &baseFolder);

// The folder chooser "Select Scenery Directory": the chosen folder ending in "\", "" when
// cancelled.
QString BrowseForFolder();

} // namespace library
