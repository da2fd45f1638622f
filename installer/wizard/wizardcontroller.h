#pragma once

#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/wizard/pagemodel.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace library {
class SceneryLibrary;
} // namespace library

namespace platform {
class SingleInstance;
}

namespace installer::wizard {

class WizardHost;

// How the program was started.
struct StartOptions {
    QString programFolder;       // the program's folder, Windows form ("\" appended when missing)
    QString commandLine;         // the whole command line as one path; "" for none
    bool consumeFzStart = true;  // read and empty the one-shot setting "FZ Start"
    bool registerSifType = true; // RegisterSifType at the end of the start-up
};

// The wizard mainFrm without widgets: the wizard state, the page model and every step of Next,
// Back, the close request and the page buttons. The view forwards clicks and edits here and
// shows the model; the engine sees it as its InstallHost.
class WizardController : public QObject, public InstallHost {
    Q_OBJECT
public:
    // The installation run, called by the state-7 step; RunInstallation unless a test sets another.
    using Runner = std::function<void(InstallHost &)>;

    WizardController(WizardHost &host, library::SceneryLibrary &library, QObject *parent = nullptr);
    ~WizardController() override;

    PageModel &model() { return m_model; }
    const PageModel &model() const { return m_model; }
    WizardHost &host() { return m_host; }
    qint16 wizardState() const { return m_state.WizardState; }
    void setRunner(Runner runner) { m_runner = std::move(runner); }

    // The start-up of the load event. False when the program must end at once (a second
    // instance, after its message).
    bool Start(const StartOptions &options);

    // One step forward (nextCmd) and back (backCmd).
    void NextFrame() override;
    void PreviousFrame();
    // cancelCmd and the close box. True when the program ends (endProgram has been called, or
    // will be once a running installation has unwound); false when the window stays.
    bool CloseRequest();
    // The program is ending (the close request was confirmed, or reqScenFrm ended it).
    bool isEnding() const { return m_ending; }
    // Ends the program as a confirmed close request does at this state, without asking (the
    // unattended driver's way out after a refusal).
    void AbortProgram();
    // A termination signal: an abort, without asking. False while an installation runs: it stops
    // at its next yield and ends the program itself. True when the wizard has ended here and the
    // process must end at once: the signal may have come in a nested event loop whose caller
    // would otherwise go on.
    bool EndOnTermination();
    // The completion page was reached by a successful run whose library was saved (or left alone).
    bool installationSucceeded() const { return m_succeeded; }

    // Edits of the text boxes, as the person types or the program sets them.
    void setSifText(const QString &text);
    void setFsPathText(const QString &text);
    void setScenFolderText(const QString &text);

    // Buttons, links, check boxes and option buttons of the pages.
    void findSIFCmdClick();
    void lblSifInfoClick();
    void helpCmdClick();
    void findCmdClick();
    void downloadCmdClick();
    void optFS2000Click();
    void optFS2002Click();
    void findFSCmdClick();
    void advOptClick(bool ticked);
    void findScenCmdClick();
    void editScenOptClick(bool ticked);
    void readmeCmdClick();
    void startFSCmdClick();
    void newInstallChkClick(bool ticked);

    // Locates the required file of a row of reqLst at path (what "Find on PC" does with the
    // chosen file; the unattended driver's --locate). False after "Error opening ...".
    bool LocateRequiredFile(int row, const QString &path);

    // The help topic of a wizard state (0 for none).
    static int HelpTopic(qint16 state);

    // InstallHost
    InstallerState &state() override { return m_state; }
    InstallInputs inputs() const override;
    void setEditLibraryManually(bool ticked) override;
    library::SceneryLibrary &library() override { return m_library; }
    void setPhaseRunning(PhaseRow row) override;
    void setPhaseDone(PhaseRow row) override;
    void setCurrentOperation(const QString &text) override;
    void setCurrentRange(qint64 maximum) override;
    void setCurrentValue(qint64 value) override;
    void setOverallValue(float value) override;
    void setHelpEnabled(bool enabled) override;
    void repaint() override;
    bool yield() override;
    void showLibraryPage(const QString &caption) override;
    void showFailureEnding(const FailureEnding &ending) override;

Q_SIGNALS:
    // A phase row turned bold (running) or got its check mark (done): for the unattended
    // driver's log; the model carries the same.
    void phaseStarted(installer::PhaseRow row);
    void phaseFinished(installer::PhaseRow row);

private:
    // The SIF in use (the text of sifTxt) and its title.
    QString sif() const;
    QString title() const;
    void showPage(Page page) { m_model.showPage(page); }
    void setCaption(const QString &caption) { m_model.setWindowCaption(caption); }
    void setNextCaption(const QString &caption) { m_model.setText(QStringLiteral("nextCmd"), caption); }

    // Steps of NextFrame, by state.
    void stepSelectSif();
    void stepOpenSif();
    void stepLicence();
    void stepReadme();
    void stepRequiredFiles();
    void stepSimulatorPage();
    void stepLeaveSimulatorPage();
    void stepLeaveAdvancedPage();
    void stepInstall();
    void stepFinish();
    void stepExit();

    // Opening the SIF (state 2).
    bool OpenSif();
    bool OpenPackage(const QString &package);
    // LoadTextFile into licenseTxt / readmeTxt.
    void LoadTextFile(const QString &control, const QString &file);

    // Required files and required scenery.
    void FillRequiredFiles();
    void FindPresentFiles();
    bool AlreadyInstalledTest();
    void FillRequiredScenery();
    bool RequiredSceneryTest();
    void ResetWizard(bool completionReset);

    // The simulator page.
    void SetUpSimulatorPage();
    void SelectSimulator(bool fs2000);
    void DetectSimulatorFolder();
    bool ValidateSimulatorFolder();

    // The install target and the summary.
    void ComputeFolderDefaults();
    bool DiskSpaceAndSummary();

    // The completion page.
    void FillCompletionPage();
    void OpenShowDoc();
    void ShowHelpTopic(int topic);

    // Ending the program: clean up, then tell the host; while the run is on the stack, once it
    // has unwound.
    void EndConfirmed(bool deleteScenFolder);
    void EndProgram(bool deleteScenFolder);

    WizardHost &m_host;
    library::SceneryLibrary &m_library;
    PageModel m_model;
    InstallerState m_state;
    Runner m_runner;
    std::unique_ptr<platform::SingleInstance> m_instance;
    QString m_readmeDocument; // the document readmeCmd remembers, "" for none
    bool m_running = false;   // RunInstallation is on the stack
    bool m_ending = false;
    bool m_deleteScenAfterRun = false;
    bool m_succeeded = false;
};

} // namespace installer::wizard
