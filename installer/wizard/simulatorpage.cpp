/*
 * Runs the page where the simulator version and its main folder are chosen. The SIF's version code
 * enables the options, and selecting one proposes a folder. On leaving, the folder is validated
 * first, then the tests for installed and required scenery run, and only then does the state
 * become 6. Those tests append scenery.cfg directly to the text of FSPathTxt, so they rely on
 * ValidateSimulatorFolder having given it a closing backslash.
 */
#include "installer/wizard/wizardcontroller.h"

#include "common/fileprobe.h"
#include "common/numbers.h"
#include "common/pathtext.h"
#include "common/profile.h"
#include "common/simulatorfolder.h"
#include "platform/appnames.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/settings.h"
#include "platform/trailingbackslash.h"

#include <QFileInfo>

namespace installer::wizard {

using common::SimulatorVersion;

namespace {

const QString kOpt2000 = QStringLiteral("optFS2000");
const QString kOpt2002 = QStringLiteral("optFS2002");
const QString kPath = QStringLiteral("FSPathTxt");
const QString kPrompt2000 = QStringLiteral("Enter your FS2000 main folder path:");
const QString kPrompt2002 = QStringLiteral("Enter your FS2002 main folder path:");

// An FS2000 program this small beside an fs2002.exe is the later simulator's stand-in.
constexpr qint64 kSmallFs2000 = 100000;

qint64 fileSize(const QString &windowsPath)
{
    // A path without a host mapping counts as 0 bytes.
    const QString host = platform::toHost(windowsPath);
    return host.isEmpty() ? 0 : QFileInfo(host).size();
}

} // namespace

void WizardController::stepSimulatorPage()
{
    SetUpSimulatorPage();
    // SelectSimulator has already done this for codes 1, 2 and 9; for other codes this call is
    // what fills in the path.
    DetectSimulatorFolder();
    setCaption(QStringLiteral("Find Flight Simulator main folder path - ") + title());
    showPage(Page::F5);
    m_state.WizardState = 5;
}

void WizardController::SetUpSimulatorPage()
{
    // A missing key counts as 1, FS2000. Text that is not a whole number becomes 0 and falls to
    // the default case, where both options stay disabled and stepLeaveSimulatorPage refuses to go
    // on.
    const std::optional<qint16> code = common::WholeNumber16(
        common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("fsversion"), QStringLiteral("1")));
    m_state.FsVersionCode = code.value_or(0);
    m_model.setEnabled(kOpt2000, false);
    m_model.setEnabled(kOpt2002, false);
    switch (code.value_or(0)) {
    case 1:
        m_model.setEnabled(kOpt2000, true);
        SelectSimulator(true);
        break;
    case 2:
        m_model.setEnabled(kOpt2002, true);
        SelectSimulator(false);
        break;
    // Code 9 leaves the choice open, with FS2002 selected to begin with.
    case 9:
        m_model.setEnabled(kOpt2000, true);
        m_model.setEnabled(kOpt2002, true);
        SelectSimulator(false);
        break;
    default:
        m_model.setText(QStringLiteral("lblInfo1"), QStringLiteral("Enter your ... main folder path:"));
        break;
    }
}

void WizardController::optFS2000Click()
{
    // Callers need not ask first: a version the SIF does not allow is ignored.
    if (m_model.isEnabled(kOpt2000))
        SelectSimulator(true);
}

void WizardController::optFS2002Click()
{
    if (m_model.isEnabled(kOpt2002))
        SelectSimulator(false);
}

void WizardController::SelectSimulator(bool fs2000)
{
    // Both options are set before DetectSimulatorFolder, which reads them to pick the stored
    // folder. That call replaces whatever path was typed.
    m_model.setChecked(kOpt2000, fs2000);
    m_model.setChecked(kOpt2002, !fs2000);
    DetectSimulatorFolder();
    m_model.setText(QStringLiteral("lblInfo1"), fs2000 ? kPrompt2000 : kPrompt2002);
    // Makes stepLeaveSimulatorPage work out the folder defaults again for the newly selected
    // simulator.
    m_state.FolderDefaultsSet = false;
}

void WizardController::DetectSimulatorFolder()
{
    // Stays the proposal when no option is selected or no folder is stored for the selected one.
    QString folder = QStringLiteral("C:\\");
    if (m_model.isChecked(kOpt2000) || m_model.isChecked(kOpt2002)) {
        const QString found = common::StoredSimulatorFolder(m_model.isChecked(kOpt2000) ? SimulatorVersion::FS2000
                                                                                        : SimulatorVersion::FS2002);
        if (!found.isEmpty())
            folder = found;
    }
    setFsPathText(folder);
}

bool WizardController::ValidateSimulatorFolder()
{
    const QString typed = m_model.text(kPath);
    // A doubled backslash at the end is refused, while a missing one is added: "C:\FS" becomes
    // "C:\FS\" in the field as well.
    if (typed.endsWith(QLatin1String("\\\\")))
        return false;
    const QString path = platform::withTrailingBackslash(typed);
    if (path != typed)
        setFsPathText(path);
    if (!common::FileExists(path + QStringLiteral("scenery.cfg"), true))
        return false;
    platform::SettingsStore settings(platform::kInstallerName);
    if (m_model.isChecked(kOpt2000)) {
        const QString program = path + common::SimulatorProgram(SimulatorVersion::FS2000);
        if (!common::FileExists(program, true))
            return false;
        // Both conditions are needed: an fs2000.exe of 40000 bytes beside fs2002.exe is refused,
        // but the same file alone, or one of 300000 bytes, passes.
        if (fileSize(program) < kSmallFs2000
            && common::FileExists(path + common::SimulatorProgram(SimulatorVersion::FS2002), true)) {
            platform::showMessage(QStringLiteral("This is the FS2002 main folder!"),
                                  QStringLiteral("Wrong Flight Simulator path"), platform::Icon::Information);
            return false;
        }
        // Stored only once every check has passed, so a refused path does not replace the folder
        // kept from before.
        settings.setValue(common::SimulatorFolderSetting(SimulatorVersion::FS2000), path);
        return true;
    }
    if (m_model.isChecked(kOpt2002)) {
        if (!common::FileExists(path + common::SimulatorProgram(SimulatorVersion::FS2002), true))
            return false;
        settings.setValue(common::SimulatorFolderSetting(SimulatorVersion::FS2002), path);
        return true;
    }
    return false;
}

void WizardController::findFSCmdClick()
{
    platform::FileRequest request;
    if (m_model.isChecked(kOpt2000)) {
        request.filter = QStringLiteral("Flight Simulator 2000 (fs2000.exe) | fs2000.exe");
        request.title = QStringLiteral("Find FS2000 main folder");
    } else if (m_model.isChecked(kOpt2002)) {
        request.filter = QStringLiteral("Flight Simulator 2002 (fs2002.exe) | fs2002.exe");
        request.title = QStringLiteral("Find FS2002 main folder");
    } else {
        return;
    }
    const QString chosen = platform::prompts().openFile(request);
    // The person picks the program file and only its folder is kept; cancelling leaves the path as
    // it was.
    if (!chosen.isEmpty())
        setFsPathText(common::FolderOf(chosen));
}

// Each early return leaves the state at 5, which the silent run takes as a refusal unless the
// wizard is ending.
void WizardController::stepLeaveSimulatorPage()
{
    if (!m_model.isEnabled(kOpt2000) && !m_model.isEnabled(kOpt2002)) {
        platform::showMessage(QStringLiteral("There is an error with the FSVersion key in the SIF file."),
                              QStringLiteral("FSVersion key error"), platform::Icon::Exclamation);
        return;
    }
    if (!ValidateSimulatorFolder()) {
        platform::showMessage(QStringLiteral("Please enter the correct Flight Simulator path!"),
                              QStringLiteral("Error finding Flight Simulator"), platform::Icon::Exclamation);
        return;
    }
    // The test pumps events, so the program may have been told to end meanwhile; m_ending is
    // looked at even when the test passed.
    if (!AlreadyInstalledTest() || m_ending)
        return;
    // A false result may mean that the wizard has been reset or ended, so nothing more may be done
    // to the page here.
    if (!RequiredSceneryTest() || m_ending)
        return;
    if (!m_state.FolderDefaultsSet)
        ComputeFolderDefaults();
    setCaption(QStringLiteral("Advanced installation - ") + title());
    showPage(Page::F6);
    m_state.WizardState = 6;
}

} // namespace installer::wizard
