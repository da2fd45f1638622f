#pragma once

#include <QString>
#include <QStringList>

namespace library {
class SceneryLibrary;
} // namespace library

namespace installer {

struct InstallerState;

// The four phase rows of the progress page in the order they run (P4, the integrity row, stands
// above P3, the library row).
enum class PhaseRow { P1Prepare, P2FileProcessing, P4Integrity, P3Library };

// What the run reads from the wizard's pages.
struct InstallInputs {
    QString sifPath;                  // sifTxt
    QString simFolderText;            // FSPathTxt
    QString scenFolderText;           // scenFolderTxt
    bool editLibraryManually = false; // editScenOpt
    bool fs2000Selected = false;      // optFS2000
    QStringList addedFiles;           // addedLst, second column: full Windows paths of the located files
    QString sceneryName;              // nameLbl
};

// The completion page as the failure ending fills it.
struct FailureEnding {
    QString caption;       // window caption
    QString infoText;      // infoLbl1
    QString launchCaption; // startFSCmd
};

// The wizard as the engine sees it. The engine has no widgets: the wizard's controller implements
// this, tests implement it with a recording host. Messages go through platform::prompts() as every
// routine's do.
class InstallHost {
public:
    virtual ~InstallHost() = default;

    virtual InstallerState &state() = 0;
    virtual InstallInputs inputs() const = 0;
    // Ticks or unticks editScenOpt.
    virtual void setEditLibraryManually(bool ticked) = 0;
    // The library model of the component on the library page.
    virtual library::SceneryLibrary &library() = 0;

    // The progress page. Values arrive as the arithmetic gives them; the page keeps them in range.
    virtual void setPhaseRunning(PhaseRow row) = 0;            // label bold
    virtual void setPhaseDone(PhaseRow row) = 0;               // normal weight, check mark shown
    virtual void setCurrentOperation(const QString &text) = 0; // curOpLbl
    virtual void setCurrentRange(qint64 maximum) = 0;          // currentProg: 0 .. maximum
    virtual void setCurrentValue(qint64 value) = 0;
    virtual void setOverallValue(float value) = 0; // overallProg: 0 .. 100
    virtual void setHelpEnabled(bool enabled) = 0; // helpCmd
    virtual void repaint() = 0;

    // Processes pending window events. False once the person confirmed Cancel (the state's
    // Cancel flag is set): the step unwinds at once and the run returns touching nothing more.
    virtual bool yield() = 0;

    // The three ways the run hands back; the engine sets the wizard state before each.
    // Finish (state 9): the wizard's finish step.
    virtual void NextFrame() = 0;
    // Manual editing (state 9): Next enabled, this caption, page F9 shown, repainted.
    virtual void showLibraryPage(const QString &caption) = 0;
    // Verification failed (state 10): readmeCmd disabled, newInstallChk unticked, Next "E&xit"
    // enabled as the default button with the focus, Cancel disabled, these texts, page F10 shown.
    virtual void showFailureEnding(const FailureEnding &ending) = 0;
};

} // namespace installer
