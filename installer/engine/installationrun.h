#pragma once

namespace installer {

class InstallHost;

// The installation run, from the progress page to one of its three endings: the wizard's finish
// step, the library page for editing by hand, or the failure ending after a failed verification.
// A confirmed Cancel ends it between two steps, touching nothing more.
void RunInstallation(InstallHost &host);

} // namespace installer
