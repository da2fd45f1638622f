#pragma once

namespace library {
class SceneryLibrary;
} // namespace library

namespace installer {

class InstallHost;
struct InstallerState;

// Adds the SIF's [Area.N] sections to the loaded library, silently or through the area editor
// when the person chose to edit the library by hand; without any area the wizard goes straight
// to its finish step. False when the person confirmed Cancel.
bool ApplyAreaSections(InstallHost &host);

// The finish step's part of the library: saved with its backup when the run changed it, else
// discarded; the run's lock on it is given up. False when the save failed (it said why).
bool FinishLibraryUpdate(InstallerState &state, library::SceneryLibrary &library);

} // namespace installer
