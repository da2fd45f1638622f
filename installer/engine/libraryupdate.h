#pragma once

namespace installer {

class InstallHost;

// Adds the SIF's [Area.N] sections to the loaded library, silently or through the area editor
// when the person chose to edit the library by hand; without any area the wizard goes straight
// to its finish step. False when the person confirmed Cancel.
bool ApplyAreaSections(InstallHost &host);

} // namespace installer
