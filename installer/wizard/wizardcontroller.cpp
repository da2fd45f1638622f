/*
 * Drives the installer wizard as a state machine: m_state.WizardState names the page on show, and
 * Next, Back, the close request and the help topic each switch on it. Start takes the instance
 * lock, then opens a SIF handed in at start-up or shows the first page. Ending goes through
 * EndConfirmed, which cleans up at once or, while an installation is on the stack, asks it to
 * cancel and leaves the clean-up until it has unwound. Once m_ending is set, NextFrame and
 * PreviousFrame do nothing, so late clicks cannot restart a step.
 */
#include "installer/wizard/wizardcontroller.h"

#include "common/cleantempfolder.h"
#include "common/fileprobe.h"
#include "common/profile.h"
#include "installer/engine/divcommands.h"
#include "installer/wizard/wizardhost.h"
#include "library/scenerylibrary.h"
#include "platform/appnames.h"
#include "platform/prompts.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/trailingbackslash.h"

namespace installer::wizard {

namespace {

// One string serves as lock name, settings store name, message title and first page caption;
// changing it also changes which settings are read.
const QString kApplication = platform::kInstallerName;
const QString kNext = QStringLiteral("nextCmd");
const QString kBack = QStringLiteral("backCmd");

// The two questions of the close request.
const QString kAbortTextA = QStringLiteral("Setup is not complete. If you quit the setup\r\n"
                                           "program now, the Scenery will not be installed.\r\n\r\n"
                                           "Do you want to abort installation?");
const QString kAbortTextB = QStringLiteral("If you quit the setup program now, the\r\n"
                                           "Scenery Library will not be updated.\r\n\r\n"
                                           "Do you want to abort installation?");

// Anything but an explicit Yes keeps the wizard open.
bool askAbort(const QString &text)
{
    return platform::showMessage(text, QStringLiteral("Abort installation"), platform::Icon::Exclamation,
                                 platform::Buttons::YesNo, 2)
           == platform::Answer::Yes;
}

} // namespace

// Host and library are kept as references, so both must outlive the controller.
WizardController::WizardController(WizardHost &host, library::SceneryLibrary &library, QObject *parent)
    : QObject(parent), m_host(host), m_library(library)
{}

// Defined here because the header only forward-declares SingleInstance, and the unique_ptr needs
// the complete type to delete it.
WizardController::~WizardController() = default;

// Reads the text box itself; setSifText writes the same text to m_state.SifFile.
QString WizardController::sif() const
{
    return m_model.text(QStringLiteral("sifTxt"));
}

QString WizardController::title() const
{
    return common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("title"), QString());
}

// False is kept for a second instance. When a step below ends the program, the result is still
// true, since endProgram deals with leaving the event loop.
bool WizardController::Start(const StartOptions &options)
{
    // Held in a member, so the lock object lives as long as the controller and not just for this
    // call.
    m_instance = std::make_unique<platform::SingleInstance>(kApplication);
    if (!m_instance->tryLock()) {
        platform::showMessage(QStringLiteral("Torvex is already running!"), kApplication, platform::Icon::Exclamation);
        return false;
    }
    // A program folder on no mapped drive has no Windows name to hand on.
    m_state.AppFolder = platform::withTrailingBackslashUnlessEmpty(options.programFolder);
    platform::SettingsStore settings(kApplication);
    // With no program folder the stored path is left as it was, not overwritten with an empty one.
    if (!m_state.AppFolder.isEmpty())
        settings.setValue(platform::kSettingAppPath, m_state.AppFolder);

    if (!options.commandLine.isEmpty()) {
        setSifText(options.commandLine);
        showPage(Page::F2);
        // State 2 makes NextFrame go straight to opening the SIF, as if Next had been pressed on
        // page F2.
        m_state.WizardState = 2;
        NextFrame();
    } else {
        m_model.setSidePicture(QString());
        m_model.setEnabled(kBack, false);
        showPage(Page::F1);
        m_state.WizardState = 1;
    }
    if (m_ending)
        return true;

    // Runs after the command line, so an existing file named here replaces a SIF opened above and
    // takes the wizard back to state 2.
    if (options.consumeFzStart) {
        const QString fzStart = settings.value(platform::kSettingFzStart);
        // Emptied before the file is tested or opened, so a missing file or a failed opening does
        // not bring the same value back at the next start.
        settings.setValue(platform::kSettingFzStart, QString());
        if (common::FileExists(fzStart, true)) {
            setSifText(fzStart);
            showPage(Page::F2);
            m_host.repaint();
            // Next stays off while the opening step runs, so a click handled meanwhile cannot
            // start a second one.
            m_model.setEnabled(kNext, false);
            m_state.WizardState = 2;
            NextFrame();
            m_model.setEnabled(kBack, true);
            m_model.setEnabled(kNext, true);
        }
    }
    if (m_ending)
        return true;
    if (options.registerSifType)
        m_host.RegisterSifType(m_state.AppFolder);
    return true;
}

// A step sets the following state itself: in state 1, stepSelectSif shows F2 and leaves 2, so the
// next call opens the SIF. State 8 has no case, so Next does nothing there.
void WizardController::NextFrame()
{
    if (m_ending)
        return;
    switch (m_state.WizardState) {
    case 1:
        stepSelectSif();
        break;
    case 2:
        stepOpenSif();
        break;
    case 3:
        stepReadme();
        break;
    case 31:
        stepRequiredFiles();
        break;
    case 4:
        stepSimulatorPage();
        break;
    case 5:
        stepLeaveSimulatorPage();
        break;
    case 6:
        stepLeaveAdvancedPage();
        break;
    case 7:
        stepInstall();
        break;
    case 9:
        stepFinish();
        break;
    case 10:
        stepExit();
        break;
    default:
        break;
    }
}

void WizardController::stepSelectSif()
{
    showPage(Page::F2);
    m_model.setEnabled(kBack, true);
    setCaption(QStringLiteral("Select Scenery Install File"));
    m_state.WizardState = 2;
}

// Skip marks tell which pages were passed over on the way forward. Back clears such a mark, sets
// the state of the skipped page and calls itself. From state 5 with F4 and F31 marked it goes
// through 4 and 31 and shows F3 in state 3.
void WizardController::PreviousFrame()
{
    if (m_ending)
        return;
    switch (m_state.WizardState) {
    case 2:
        m_model.setEnabled(kBack, false);
        setCaption(kApplication);
        showPage(Page::F1);
        m_state.WizardState = 1;
        break;
    case 3:
        setCaption(QStringLiteral("Select Scenery Install File"));
        // Undoes the "&Agree >" caption that belongs to the licence page only.
        setNextCaption(QStringLiteral("&Next >"));
        m_model.setSidePicture(QString());
        showPage(Page::F2);
        m_state.WizardState = 2;
        break;
    case 31:
        if (m_state.Skip.F3) {
            // Cleared once used, so that the next way forward decides afresh whether the page is
            // skipped.
            m_state.Skip.F3 = false;
            m_state.WizardState = 3;
            PreviousFrame();
            break;
        }
        setCaption(QStringLiteral("License Agreement - ") + title());
        setNextCaption(QStringLiteral("&Agree >"));
        showPage(Page::F3);
        m_state.WizardState = 3;
        break;
    case 4:
        // Comes before the skip test so that Next is enabled again even when F31 is passed over.
        m_model.setEnabled(kNext, true);
        if (m_state.Skip.F31) {
            m_state.Skip.F31 = false;
            m_state.WizardState = 31;
            PreviousFrame();
            break;
        }
        setCaption(QStringLiteral("Important Notes - ") + title());
        showPage(Page::F31);
        m_state.WizardState = 31;
        break;
    case 5:
        if (m_state.Skip.F4) {
            m_state.Skip.F4 = false;
            m_state.WizardState = 4;
            PreviousFrame();
            break;
        }
        setCaption(QStringLiteral("Locate required files - ") + title());
        showPage(Page::F4);
        m_state.WizardState = 4;
        break;
    case 6:
        // The Back caption of this page names 2000 whatever the chosen version.
        setCaption(QStringLiteral("Find Flight Simulator 2000 main folder - ") + title());
        showPage(Page::F5);
        m_state.WizardState = 5;
        break;
    case 7:
        setCaption(QStringLiteral("Advanced installation - ") + title());
        showPage(Page::F6);
        m_state.WizardState = 6;
        break;
    default:
        break;
    }
}

// States 1, 2 and 10 end without a question. States 8 and 9 ask and also have the scenery folder
// deleted; the remaining ones ask but delete no scenery.
bool WizardController::CloseRequest()
{
    if (m_ending)
        return true;
    const qint16 state = m_state.WizardState;
    bool deleteScenFolder = false;
    switch (state) {
    case 1:
    case 2:
    case 10:
        break;
    case 8:
    case 9:
        if (!askAbort(state == 8 ? kAbortTextA : kAbortTextB))
            return false;
        deleteScenFolder = true;
        break;
    default:
        if (!askAbort(kAbortTextA))
            return false;
        break;
    }
    EndConfirmed(deleteScenFolder);
    return true;
}

// Follows the deletion rule of CloseRequest: only states 8 and 9 remove the scenery folder.
void WizardController::AbortProgram()
{
    if (m_ending)
        return;
    EndConfirmed(m_state.WizardState == 8 || m_state.WizardState == 9);
}

bool WizardController::EndOnTermination()
{
    // Read before AbortProgram, so the result tells whether the end was carried out here or left
    // to the run.
    const bool running = m_running;
    AbortProgram();
    return !running;
}

void WizardController::EndConfirmed(bool deleteScenFolder)
{
    if (m_running) {
        // The run is on the stack below this: it stops at its next yield, then the wizard cleans up.
        m_state.Cancel.request();
        m_ending = true;
        // Remembered now, because the state may have moved on by the time the run has unwound.
        m_deleteScenAfterRun = deleteScenFolder;
        return;
    }
    EndProgram(deleteScenFolder);
}

void WizardController::EndProgram(bool deleteScenFolder)
{
    // Set before the clean-up, so a close request arriving during it neither asks again nor cleans
    // up twice.
    m_ending = true;
    common::CleanTempFolder(m_state.PayloadFolder);
    // ScenFolder names only a folder the run chose (it is emptied before the run starts), so an
    // existing folder such as the simulator's own Scenery folder is never removed here.
    if (deleteScenFolder && !m_state.ScenFolder.isEmpty())
        ShellDelete(m_state.ScenFolder);
    m_host.endProgram();
}

void WizardController::setSifText(const QString &text)
{
    // The same text again must not throw away the required files list and folder defaults already
    // worked out for this SIF.
    if (m_model.text(QStringLiteral("sifTxt")) == text)
        return;
    m_model.setText(QStringLiteral("sifTxt"), text);
    m_state.SifFile = text;
    m_state.RequiredFilesState = RequiredFiles::NotBuilt;
    m_state.FolderDefaultsSet = false;
}

void WizardController::setFsPathText(const QString &text)
{
    m_model.setText(QStringLiteral("FSPathTxt"), text);
}

void WizardController::setScenFolderText(const QString &text)
{
    m_model.setText(QStringLiteral("scenFolderTxt"), text);
}

void WizardController::findSIFCmdClick()
{
    platform::FileRequest request;
    request.title = QStringLiteral("Open Scenery Install File");
    request.filter = QStringLiteral("Scenery Install File (*.sif) | *.sif");
    const QString chosen = platform::prompts().openFile(request);
    if (!chosen.isEmpty())
        setSifText(chosen);
}

void WizardController::ResetWizard(bool completionReset)
{
    setSifText(QStringLiteral("C:\\"));
    // Repeated here because setSifText returns early when the box already holds "C:\", which would
    // leave the old results in place.
    m_state.RequiredFilesState = RequiredFiles::NotBuilt;
    m_state.FolderDefaultsSet = false;
    // A mark left from the previous SIF would make Back pass over a page that was shown this time.
    m_state.Skip = SkipMarks();
    // A request left standing would cancel the next installation as well.
    m_state.Cancel.reset();
    m_succeeded = false;
    for (const char *pic : {"P1pic", "P2pic", "P3pic", "P4Pic"})
        m_model.setVisible(QString::fromLatin1(pic), false);
    setFsPathText(QStringLiteral("C:\\"));
    m_model.setSidePicture(QString());
    if (completionReset) {
        m_model.setChecked(QStringLiteral("editScenOpt"), false);
        m_model.setEnabled(QStringLiteral("readmeCmd"), true);
    }
    // A failed run ends before the library phase that gives Help back; the next installation
    // must not go without it.
    m_model.setEnabled(QStringLiteral("helpCmd"), true);
    m_model.setEnabled(kBack, false);
    setNextCaption(QStringLiteral("&Next >"));
    m_model.setEnabled(QStringLiteral("cancelCmd"), true);
    setCaption(QStringLiteral("Torvex v2.0"));
    m_state.WizardState = 1;
    showPage(Page::F1);
}

// The topics do not follow the order of the states (8 gives 1028, 9 gives 1019), so they cannot be
// computed from the state number.
int WizardController::HelpTopic(qint16 state)
{
    switch (state) {
    case 1:
        return 1018;
    case 2:
        return 1021;
    case 3:
        return 1022;
    case 31:
        return 1023;
    case 4:
        return 1024;
    case 5:
        return 1025;
    case 6:
        return 1026;
    case 7:
        return 1027;
    case 8:
        return 1028;
    case 9:
        return 1019;
    case 10:
        return 1020;
    default:
        return 0;
    }
}

} // namespace installer::wizard
