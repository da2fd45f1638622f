#pragma once

#include "library/scenerycfglock.h"
#include "platform/events.h"

#include <QString>

#include <optional>

namespace installer {

// Whether the required-files lists of the current SIF are built, and how they ended.
enum class RequiredFiles : qint16 { NotBuilt = 0, LocatedByUser = 1, NoneMissing = 2 };

// Pages passed over going forward; Back passes over a marked page and clears its mark.
struct SkipMarks {
    bool F3 = false;
    bool F31 = false;
    bool F4 = false;
};

// The installer's module-level values, shared by the wizard and the engine for the whole run of
// the program. The wizard owns the one instance.
struct InstallerState {
    qint16 WizardState = 1;   // 1 to 10, or 31
    QString AppFolder;        // the installer's folder, ending in "\"
    QString SifFile;          // the SIF text file of the installation
    QString ScenFolder;       // the scenery install folder
    QString PayloadFolder;    // where the payload files lie ("Torvex_Temp" in the temporary folder)
    QString SimFolder;        // the simulator's main folder, without trailing "\"
    bool FromPackage = false; // the SIF in use was unpacked from a package
    RequiredFiles RequiredFilesState = RequiredFiles::NotBuilt;
    bool FolderDefaultsSet = false;
    bool LibraryChanged = false;
    qint16 FsVersionCode = 0;
    SkipMarks Skip;
    // The person refused a ZIP password once: no archive asks again until the program ends.
    bool ZipPasswordRefused = false;
    // Set when the person confirmed Cancel during a long step.
    platform::CancelFlag Cancel;
    // Held from the run's load of scenery.cfg until the finish step saves or discards it, so that
    // no other program changes the library in between; how long the run waits for it.
    std::optional<library::SceneryCfgLock> LibraryLock;
    int LibraryLockWaitMs = library::SceneryCfgLock::kDefaultWaitMs;
};

} // namespace installer
