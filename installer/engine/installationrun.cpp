#include "installer/engine/installationrun.h"

#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/integritycheck.h"
#include "installer/engine/librarydelete.h"
#include "installer/engine/libraryupdate.h"
#include "installer/engine/prepareinstall.h"
#include "installer/engine/processfiles.h"
#include "library/scenerylibrary.h"

namespace installer {

namespace {

bool cancelled(InstallHost &host)
{
    return host.state().Cancel.isRequested();
}

void failureEnding(InstallHost &host)
{
    host.library().CloseSceneryCFG();
    const InstallInputs inputs = host.inputs();
    FailureEnding ending;
    ending.caption = QStringLiteral("Scenery unsuccessfully installed - ") + inputs.sceneryName;
    ending.infoText = QStringLiteral("An error occured when installing ") + inputs.sceneryName
                      + QStringLiteral(". The scenery was NOT successfully installed!");
    ending.launchCaption = inputs.fs2000Selected ? QStringLiteral("&Launch FS2000") : QStringLiteral("&Launch FS2002");
    host.state().WizardState = 10;
    host.showFailureEnding(ending);
}

} // namespace

void RunInstallation(InstallHost &host)
{
    if (!PrepareInstallation(host) || !ApplyDeleteSections(host))
        return;
    ProcessFiles(host);
    if (cancelled(host))
        return;
    const bool passed = CheckFileIntegrity(host);
    if (cancelled(host))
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
