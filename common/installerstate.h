#pragma once

#include <QString>

// The installer's module-level values, shared by the wizard and the engine for the whole run of
// the program. The wizard owns the one instance.
struct InstallerState {
    QString AppFolder;        // the installer's folder, ending in "\"
    QString SifFile;          // the SIF text file of the installation
    QString ScenFolder;       // the scenery install folder
    QString PayloadFolder;    // where the payload files lie ("Torvex_Temp" when from a package)
    QString SimFolder;        // the simulator's main folder, ending in "\"
    bool FromPackage = false;
    bool LibraryChanged = false;
    int WizardState = 1;
};

// Removes the payload folder with its contents, ignoring every error; nothing when it is "".
void CleanTempFolder(const InstallerState &state);
