#pragma once

#include <QString>

namespace package {
class ExtractProgress;
} // namespace package

namespace installer::wizard {

class ReqScenController;

// What the wizard needs from the program around it: the window's dialogs and the desktop. The Qt
// window implements it, the unattended driver answers it without a window, tests record it.
// Messages and file dialogs do not come here: they go through platform::prompts().
class WizardHost {
public:
    virtual ~WizardHost() = default;

    // Registers the .sif file type for this user (the desktop layer); appFolder is the
    // program's folder in Windows form, ending in "\".
    virtual void RegisterSifType(const QString &appFolder) = 0;

    // The progress window waitFrm for unpacking a package; nullptr for none.
    virtual package::ExtractProgress *extractProgress() = 0;
    // waitFrm shown without waiting as "Analysing Scenery Library" (bar hidden, "Please wait..."
    // moved to the middle), and put back and closed again.
    virtual void showAnalysing() = 0;
    virtual void hideAnalysing() = 0;

    // reqScenFrm as a modal dialog bound to the controller; returns once it has closed.
    virtual void showRequiredScenery(ReqScenController &dialog) = 0;
    // chooseFolderFrm as a modal dialog starting at simFolder (FSPathTxt); the folder confirmed
    // with OK, or a null string when cancelled.
    virtual QString chooseFolder(const QString &simFolder) = 0;

    // The desktop's "open" action for a document or a web address.
    virtual void openDocument(const QString &windowsPathOrUrl, bool maximised) = 0;
    // Starts a program (Windows path) in a normal window with the focus, without waiting. False
    // when it could not be started.
    virtual bool startProgram(const QString &windowsProgram, const QString &workingFolder) = 0;
    // The help viewer at a context number of the help file (Windows path).
    virtual void showHelp(const QString &helpFile, int contextNumber) = 0;

    // Repaints the window now; yields to the event loop once.
    virtual void repaint() = 0;
    virtual void pumpEvents() = 0;

    // The program ends: the window is hidden and the event loop left. Called once, after the
    // wizard has cleaned up.
    virtual void endProgram() = 0;
};

} // namespace installer::wizard
