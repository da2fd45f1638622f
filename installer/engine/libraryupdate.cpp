/*
 * Puts the SIF's areas into the scenery library and later closes the library. ApplyAreaSections
 * first collects every usable area and only then changes anything, because an empty list takes a
 * different way through the wizard. Each area added sets LibraryChanged, and FinishLibraryUpdate
 * reads that flag to choose between saving and discarding.
 */
#include "installer/engine/libraryupdate.h"

#include "common/fileprobe.h"
#include "common/profile.h"
#include "installer/engine/areasections.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/scriptpaths.h"
#include "library/scenerylibrary.h"
#include "platform/prompts.h"

#include <QList>

namespace installer {

namespace {

// Shared by both successful ways out of ApplyAreaSections; a confirmed Cancel returns without it,
// so the phase is not marked done.
void finishPhase(InstallHost &host)
{
    host.setHelpEnabled(true);
    host.setPhaseDone(PhaseRow::P3Library);
    host.repaint();
}

} // namespace

bool ApplyAreaSections(InstallHost &host)
{
    InstallerState &state = host.state();
    host.setPhaseRunning(PhaseRow::P3Library);

    QList<AreaEntry> areas; // SALst
    // The first section without a title ends the list. One whose own path does not exist is
    // skipped, but the numbers after it are still read.
    for (int n = 1;; ++n) {
        const AreaKeys keys = ReadAreaKeys(state.SifFile, n);
        if (keys.title.isEmpty())
            break;
        QString folder = state.ScenFolder;
        if (!keys.path.isEmpty()) {
            folder = ResolveScriptPath(keys.path, host);
            if (!common::FileExists(folder, false))
                continue;
        }
        areas << MakeAreaEntry(keys, folder);
        if (!host.yield())
            return false;
    }

    // Taken before the branch below sets the host's flag to true, so the message still follows the
    // person's own choice.
    const bool manual = host.inputs().editLibraryManually;
    if (areas.isEmpty()) {
        finishPhase(host);
        state.WizardState = 9;
        host.NextFrame();
        if (manual)
            platform::showMessage(QStringLiteral("No Scenery Library update needed for this installation!"),
                                  QStringLiteral("No Scenery Areas"), platform::Icon::Information);
        // The run must not advance the wizard a second time.
        host.setEditLibraryManually(true);
        return true;
    }

    const QString cfg = state.SimFolder + QStringLiteral("\\Scenery.cfg");
    // A simulator without a Scenery.cfg gets one with these two general settings before any area
    // is added.
    if (!common::FileExists(cfg, true)) {
        common::WriteIni(cfg, QStringLiteral("GENERAL"), QStringLiteral("Cache_Size"), QStringLiteral("50M"));
        common::WriteIni(cfg, QStringLiteral("GENERAL"), QStringLiteral("Clean_on_Exit"), QStringLiteral("TRUE"));
    }

    if (manual) {
        state.WizardState = 9;
        host.showLibraryPage(
            QStringLiteral("Scenery Library Manager - ")
            + common::ReadIni(state.SifFile, QStringLiteral("general"), QStringLiteral("title"), QString()));
    }
    for (const AreaEntry &area : areas) {
        // Set before the area is added, so the flag also stands when Cancel is confirmed right
        // after.
        state.LibraryChanged = true;
        QString saData = BuildSAData(area);
        // The second argument is true for a silent run and false when the person edits by hand.
        host.library().AddSceneryArea(saData, !manual);
        if (!host.yield())
            return false;
    }
    finishPhase(host);
    return true;
}

bool FinishLibraryUpdate(InstallerState &state, library::SceneryLibrary &library)
{
    bool saved = true;
    if (state.LibraryChanged)
        saved = library.SaveSceneryCFG(true);
    else
        library.CloseSceneryCFG();
    // The lock is given up only after the file was saved or closed, and also when saving failed.
    state.LibraryLock.reset();
    return saved;
}

} // namespace installer
