#pragma once

#include <QString>

namespace installer {

class InstallHost;

// Loads the simulator's scenery.cfg into the library and carries out the SIF's [Delete.N]
// sections. False when the person confirmed Cancel.
bool ApplyDeleteSections(InstallHost &host);

// Deletes one file of a FILE section, ignoring every failure: a path ending in "*" goes to the
// trash, anything else is removed for good (a pattern elsewhere removes every matching file).
void DeleteListedFile(const QString &path);

} // namespace installer
