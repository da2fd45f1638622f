#pragma once

#include <QString>
#include <QStringList>

namespace common {

// The two simulator versions the installer knows and where their main folder was last seen.
enum class SimulatorVersion { FS2000, FS2002 };

// "fs2000.exe" / "fs2002.exe".
QString SimulatorProgram(SimulatorVersion version);
// The setting of application "Torvex" that holds the last good main folder: "FS2000 Path" / "FS2002 Path".
QString SimulatorFolderSetting(SimulatorVersion version);

// The places a main folder is looked up, in order: the stored setting, then the simulator's own
// registry value; each with "\" appended when it does not end in one. An empty value names no
// folder and is left out.
QStringList SimulatorFolderCandidates(SimulatorVersion version);

// The first candidate holding the simulator's program, "" when none does.
QString StoredSimulatorFolder(SimulatorVersion version);

} // namespace common
