/*
 * Lets the installer engine run without a window. A caller fills values and pages, hands the host
 * to the engine, and afterwards reads nextFrames and failed to see how the run ended. The progress
 * calls do nothing, but yield() still pumps events.
 */
#pragma once

#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "library/scenerylibrary.h"
#include "platform/events.h"

// A wizard that shows nothing: the engine's own work is timed, with the event pump as the
// program's (a QCoreApplication exists).
class BenchHost : public installer::InstallHost {
public:
    installer::InstallerState values;
    installer::InstallInputs pages;
    library::SceneryLibrary model;
    int nextFrames = 0;
    bool failed = false;

    installer::InstallerState &state() override { return values; }
    installer::InstallInputs inputs() const override { return pages; }
    // Stored in pages, so the next inputs() call, which returns a copy, carries the new tick.
    void setEditLibraryManually(bool ticked) override { pages.editLibraryManually = ticked; }
    library::SceneryLibrary &library() override { return model; }
    void setPhaseRunning(installer::PhaseRow) override {}
    void setPhaseDone(installer::PhaseRow) override {}
    void setCurrentOperation(const QString &) override {}
    void setCurrentRange(qint64) override {}
    void setCurrentValue(qint64) override {}
    void setOverallValue(float) override {}
    void setHelpEnabled(bool) override {}
    void repaint() override {}
    bool yield() override
    {
        platform::pumpEvents();
        // Checked after pumping, so a cancel request that arrives with those events counts at
        // once.
        return !values.Cancel.isRequested();
    }
    void NextFrame() override { ++nextFrames; }
    void showLibraryPage(const QString &) override {}
    void showFailureEnding(const installer::FailureEnding &) override { failed = true; }
};
