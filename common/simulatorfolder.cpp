/*
 * Finds a simulator's main folder by going through the stored setting and the registry value and
 * taking the first folder that really holds the program file. Both sources are read again at each
 * call.
 */
#include "common/simulatorfolder.h"

#include "common/fileprobe.h"
#include "platform/appnames.h"
#include "platform/registry.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"
#include "platform/trailingbackslash.h"

namespace common {

QString SimulatorProgram(SimulatorVersion version)
{
    // Any version but FS2000 is taken as FS2002 here and in the functions below, so a new
    // enumerator needs a case in each.
    return version == SimulatorVersion::FS2000 ? QStringLiteral("fs2000.exe") : QStringLiteral("fs2002.exe");
}

QString SimulatorFolderSetting(SimulatorVersion version)
{
    return version == SimulatorVersion::FS2000 ? platform::kSettingFs2000Path : platform::kSettingFs2002Path;
}

QStringList SimulatorFolderCandidates(SimulatorVersion version)
{
    const platform::SettingsStore settings(platform::kInstallerName);
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\");
    // The two versions differ in both the key and the value name, so the pair must be chosen
    // together.
    const QString registry = version == SimulatorVersion::FS2000
                                 ? RegRead(QStringLiteral("LM"), key + QStringLiteral("7.0"), QStringLiteral("Path"))
                                 : RegRead(QStringLiteral("LM"), key + QStringLiteral("8.0"),
                                           QStringLiteral("EXE Path"));
    QStringList folders;
    // The order decides which folder wins. If both sources name the same folder it is listed
    // twice, which costs only a second look.
    for (const QString &value : {settings.value(SimulatorFolderSetting(version)), registry}) {
        if (!value.isEmpty())
            folders << platform::withTrailingBackslash(value);
    }
    return folders;
}

QString StoredSimulatorFolder(SimulatorVersion version)
{
    const QString program = SimulatorProgram(version);
    for (const QString &folder : SimulatorFolderCandidates(version)) {
        // Candidates end in "\", so the name can be appended directly: "C:\FS\" gives
        // "C:\FS\fs2002.exe".
        if (FileExists(folder + program, true))
            return folder;
    }
    return QString();
}

} // namespace common
