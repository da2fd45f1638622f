#pragma once

#include "platform/drivemapsources.h"
#include "platform/tempfolder.h"

#include <QChar>
#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {

// Turns the Windows paths the logic works with into host paths and back.
// Drive letters map to host folders; each path component is looked up without regard to case
// among what exists (an exact match first); components that do not exist keep their spelling.
class DriveMap {
public:
    // The process-wide map, built on first use from, in order: TORVEX_DRIVES ("C:=/a;D:=/b"),
    // the setting "Drives" of application "Torvex", the Wine prefix's dosdevices/ links
    // ($WINEPREFIX, else ~/.wine); when none gives a map, Z: maps "/".
    static const DriveMap &current();
    // Rebuilds the process-wide map (after the environment changed, e.g. in tests).
    static void reload();
    // A map from "C:=/a;D:=/b" text; malformed entries are skipped (and added to malformed).
    static DriveMap fromText(const QString &text, QStringList *malformed = nullptr);
    // A map as current() builds it, from explicit sources (temp folder and drive T: included).
    static DriveMap build(const DriveMapSources &sources);

    DriveMap() = default;
    void setDrive(QChar letter, const QString &hostRoot);
    void setWinePrefix(const QString &prefix) { m_prefix = prefix; }
    void setTempFolder(const TempFolderPlace &place) { m_temp = place; }

    // Host path for a Windows path ("" when its drive is not mapped). A path without a drive
    // is relative to the current folder. "/" separators are accepted as "\".
    QString toHost(const QString &windowsPath) const;
    // Windows path for a host path: the longest drive root containing it ("" when none does).
    QString toWindows(const QString &hostPath) const;

    // "C:", "D:", ... in letter order.
    QStringList drives() const;
    // Host folder of a drive ("C:" or "c" or "C:\..."), "" when not mapped.
    QString hostRoot(const QString &drive) const;
    // The text of .windows-label in the drive's root, else the file system's label, else "".
    // ok is false when the drive is not mapped or its root cannot be read.
    QString volumeLabel(const QString &drive, bool *ok = nullptr) const;
    // Free bytes (not quota) of the file system holding the drive; 0 when unknown.
    double freeBytes(const QString &drive) const;
    // Where Wine's GetTempPath puts it, in Windows form ending in "\" ("" when none can be had);
    // the folder is made when missing, so a map that is only read creates nothing.
    QString tempFolder() const;

    // The Wine prefix folder the map came from, "" when it did not come from one.
    QString winePrefix() const { return m_prefix; }
    // The entries skipped as malformed in the texts the map was built from, each as
    // "TORVEX_DRIVES: entry" or "setting Drives: entry", for a program to tell once.
    QStringList malformedEntries() const { return m_malformed; }

private:
    QMap<QChar, QString> m_roots; // upper-case letter -> absolute host folder without trailing "/"
    QString m_prefix;
    TempFolderPlace m_temp; // decided when the map is built
    QStringList m_malformed;
};

// Shorthands on the current map.
inline QString toHost(const QString &windowsPath)
{
    return DriveMap::current().toHost(windowsPath);
}
inline QString toWindows(const QString &hostPath)
{
    return DriveMap::current().toWindows(hostPath);
}
// A host path as a program's arguments give it (relative to the current folder) in Windows form
// on the current map; "" when no drive holds it.
QString argumentToWindows(const QString &hostPath);

} // namespace platform
