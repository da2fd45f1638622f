#include "installer/engine/installationrun.h"

#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/integritycheck.h"
#include "installer/engine/librarydelete.h"
#include "installer/engine/libraryupdate.h"
#include "installer/engine/prepareinstall.h"
#include "installer/engine/processfiles.h"
#include "library/scenerylibrary.h"
#include "platform/prompts.h"

namespace installer {

namespace {

void failureEnding(InstallHost &host)
{
    host.library().CloseSceneryCFG();
    host.state().LibraryLock.reset();
    const InstallInputs inputs = host.inputs();
    FailureEnding ending;
    ending.caption = QStringLiteral("Scenery unsuccessfully installed - ") + inputs.sceneryName;
    ending.infoText = QStringLiteral("An error occured when installing ") + inputs.sceneryName
                      + QStringLiteral(". The scenery was NOT successfully installed!");
    ending.launchCaption = inputs.fs2000Selected ? QStringLiteral("&Launch FS2000") : QStringLiteral("&Launch FS2002");
    host.state().WizardState = 10;
    host.showFailureEnding(ending);
}

// Another program changing the library now would see its change overwritten by the finish step's
// save, or overwrite the areas this run adds: nothing is installed while it holds the library.
bool lockLibrary(InstallHost &host)
{
    InstallerState &state = host.state();
    state.LibraryLock.emplace(state.SimFolder + QStringLiteral("\\Scenery.cfg"), state.LibraryLockWaitMs);
    if (state.LibraryLock->isLocked())
        return true;
    platform::showMessage(state.LibraryLock->errorString(), QStringLiteral("Scenery Library in use"),
                          platform::Icon::Exclamation);
    state.LibraryLock.reset();
    return false;
}

} // namespace

void RunInstallation(InstallHost &host)
{
    if (!PrepareInstallation(host))
        return;
    if (!lockLibrary(host)) {
        failureEnding(host);
        return;
    }
    if (!ApplyDeleteSections(host) || !ProcessFiles(host))
        return;
    const bool passed = CheckFileIntegrity(host);
    // A failed check and a Cancel during the count both answer false; only the flag tells them apart.
    if (host.state().Cancel.isRequested())
        return;
    if (!passed) {
        failureEnding(host);
        return;
    }
    if (!ApplyAreaSections(host))
        return;
    if (!host.inputs().editLibraryManually) {
        host.state().WizardState = 9;
        host.NextFrame();
    }
}

} // namespace installer
