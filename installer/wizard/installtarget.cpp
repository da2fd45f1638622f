/*
 * Settles the folder the scenery goes into and checks the disk space before the run.
 * ComputeFolderDefaults derives a folder from the SIF and keeps it in m_state.ScenFolder, while
 * the text box scenFolderTxt holds what the person may have changed; advOptClick(false) copies the
 * kept folder back into the box. stepLeaveAdvancedPage then tests the text box, lets
 * DiskSpaceAndSummary ask about space and fill page F7, and shows F7 only if both agree.
 */
#include "installer/wizard/wizardcontroller.h"

#include "common/fileprobe.h"
#include "common/numbers.h"
#include "common/profile.h"
#include "installer/wizard/localnumbers.h"
#include "installer/wizard/wizardhost.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

namespace installer::wizard {

namespace {

const QString kAdvOpt = QStringLiteral("advOpt");
const QString kScenTxt = QStringLiteral("scenFolderTxt");
constexpr double kMegabyte = 1048576.0;

} // namespace

void WizardController::ComputeFolderDefaults()
{
    m_model.setEnabled(kAdvOpt, true);
    QString folder = common::ReadIni(sif(), QStringLiteral("General"), QStringLiteral("installdir"), QString());
    if (!folder.isEmpty()) {
        folder = platform::withoutTrailingBackslash(folder);
        if (folder.startsWith(QLatin1Char('\\')))
            folder.remove(0, 1);
        if (!folder.contains(QLatin1Char(':')))
            folder = m_model.text(QStringLiteral("FSPathTxt")) + folder;
        // Must be set before advOptClick(false), which writes ScenFolder back into the text box.
        m_state.ScenFolder = folder;
        setScenFolderText(folder);
        advOptClick(false);
        m_model.setChecked(QStringLiteral("editScenOpt"), false);
    } else {
        m_state.ScenFolder = m_model.text(QStringLiteral("FSPathTxt")) + QStringLiteral("Scenery");
        setScenFolderText(m_state.ScenFolder);
        // Without an installdir advanced installation cannot be chosen, so a tick left from an
        // earlier SIF goes too.
        advOptClick(false);
        m_model.setEnabled(kAdvOpt, false);
    }
    m_state.FolderDefaultsSet = true;
}

void WizardController::advOptClick(bool ticked)
{
    m_model.setChecked(kAdvOpt, ticked);
    for (const char *name : {"scenLbl", "findScenCmd", "scenFolderTxt", "editScenOpt"})
        m_model.setEnabled(QString::fromLatin1(name), ticked);
    // Unticking drops a folder typed or chosen by hand and brings back the default; ticking leaves
    // the text alone and only opens the fields.
    if (!ticked)
        setScenFolderText(m_state.ScenFolder);
}

void WizardController::editScenOptClick(bool ticked)
{
    m_model.setChecked(QStringLiteral("editScenOpt"), ticked);
}

void WizardController::findScenCmdClick()
{
    m_model.setWindowEnabled(false);
    const QString chosen = m_host.chooseFolder(m_model.text(QStringLiteral("FSPathTxt")));
    m_model.setWindowEnabled(true);
    // Only a null string counts as no choice; an empty but non-null one would be written to the
    // box.
    if (!chosen.isNull())
        setScenFolderText(chosen);
}

void WizardController::stepLeaveAdvancedPage()
{
    if (!common::IsUsableFolder(m_model.text(kScenTxt))) {
        platform::showMessage(QStringLiteral("Invalid scenery folder path!"), QStringLiteral("Invalid path"),
                              platform::Icon::Critical);
        return;
    }
    // A refusal leaves the wizard on the present page with its state unchanged, so another folder
    // can be chosen.
    if (!DiskSpaceAndSummary())
        return;
    setCaption(QStringLiteral("Ready to install - ") + title());
    showPage(Page::F7);
    m_state.WizardState = 7;
    m_state.FolderDefaultsSet = true;
}

// Returns false only when the space is short and the person does not answer Yes. Otherwise it
// fills the labels of F7 and returns true, also when the SIF states no size.
bool WizardController::DiskSpaceAndSummary()
{
    const double required = common::LeadingNumber(
        common::ReadIni(sif(), QStringLiteral("general"), QStringLiteral("RequiredDiskSpace"), QString()));
    const QString target = m_model.text(kScenTxt);
    // A target without a colon names no drive, so the simulator folder decides which drive is
    // measured.
    const QString onDrive = target.contains(QLatin1Char(':')) ? target : m_model.text(QStringLiteral("FSPathTxt"));
    const double free = common::FreeDiskSpace(onDrive.left(2));
    const QString drive = onDrive.left(2).toUpper();
    // A size too large for 32 bits is shown as INT32_MAX, and one that rounds to 0 as 1: 400000
    // bytes is about 0.38 MB and shows as 1 MB. Only the texts use this figure; the test below
    // compares bytes.
    qint32 requiredMB = common::RoundToInt32(required / kMegabyte).value_or(required > 0 ? INT32_MAX : 0);
    if (requiredMB == 0)
        requiredMB = 1;

    if (required > 0 && free < required) {
        const QString text = QStringLiteral("There is not enough hard disk space at the ") + drive
                             + QStringLiteral(" drive\r\nto proceed with the installation! The scenery requires\r\n")
                             + FormatWhole(requiredMB)
                             + QStringLiteral(" MB of free hard disk space.\r\n\r\n"
                                              "Do you want to continue with this drive anyway?");
        if (platform::showMessage(text, QStringLiteral("Not enough hard disk space"), platform::Icon::Exclamation,
                                  platform::Buttons::YesNo, 2)
            != platform::Answer::Yes)
            return false;
    }

    const double freeMB = free / kMegabyte;
    // Above 1024 MB the figure changes to GB: 1536 MB shows as 1.50 GB, while exactly 1024 MB is
    // still given in MB.
    m_model.setText(QStringLiteral("lblF7Free"), freeMB > 1024
                                                     ? FormatTwoDecimals(freeMB / 1024) + QStringLiteral(" GB")
                                                     : FormatWhole(freeMB) + QStringLiteral(" MB"));
    m_model.setText(QStringLiteral("lblF7Required"),
                    required != 0 ? FormatWhole(requiredMB) + QStringLiteral(" MB") : QStringLiteral("... MB"));
    m_model.setText(QStringLiteral("lblF7Path"), target);
    m_model.setText(QStringLiteral("lblF7Title"), m_model.text(QStringLiteral("nameLbl")));
    m_model.setText(QStringLiteral("lblF7Author"), m_model.text(QStringLiteral("authorLbl")));
    m_model.setText(QStringLiteral("lblF7Version"), m_model.isChecked(QStringLiteral("optFS2000"))
                                                        ? QStringLiteral("FS2000")
                                                        : QStringLiteral("FS2002"));
    return true;
}

} // namespace installer::wizard
