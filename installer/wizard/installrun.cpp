/*
 * Takes the wizard through the installation run on page F8 and on to the closing page F10.
 * stepInstall calls the run synchronously, so control comes back only when it is over. Meanwhile
 * inputs() supplies the settings from the pages, the phase, progress and page setters turn reports
 * into changes of m_model, and yield() lets window events through and tells whether to go on.
 * stepFinish and showFailureEnding both prepare F10, one for success and one for failure, and
 * stepExit acts on the choice made there.
 */
#include "installer/wizard/wizardcontroller.h"

#include "installer/engine/installationrun.h"
#include "installer/engine/libraryupdate.h"

#include "installer/wizard/wizardhost.h"
#include "library/scenerylibrary.h"

namespace installer::wizard {

namespace {

struct PhaseControls {
    QString label;
    QString picture;
};

// The names must match those in PageModel exactly, case included: P4Lbl and P4Pic have capitals
// where the other rows do not. A name that differs raises no error; PageModel would just add a new
// control under it.
PhaseControls controlsOf(PhaseRow row)
{
    switch (row) {
    case PhaseRow::P1Prepare:
        return {QStringLiteral("P1lbl"), QStringLiteral("P1pic")};
    case PhaseRow::P2FileProcessing:
        return {QStringLiteral("P2lbl"), QStringLiteral("P2pic")};
    case PhaseRow::P4Integrity:
        return {QStringLiteral("P4Lbl"), QStringLiteral("P4Pic")};
    case PhaseRow::P3Library:
        return {QStringLiteral("P3lbl"), QStringLiteral("P3pic")};
    }
    return {};
}

} // namespace

void WizardController::stepInstall()
{
    setCaption(QStringLiteral("Installing... - ") + title());
    // cancelCmd is not in this list, so the step leaves it as it was for the length of the run.
    for (const char *name : {"nextCmd", "backCmd", "helpCmd"})
        m_model.setEnabled(QString::fromLatin1(name), false);
    m_model.setText(QStringLiteral("curOpLbl"), QString());
    showPage(Page::F8);
    // Painted now because the run starts inside this same call, before control returns to the
    // event loop.
    m_host.repaint();
    m_state.WizardState = 8;
    // The run names the folder it installs into; until then there is nothing of ours to remove
    // on an abort (the default folder may be one that existed before, such as the simulator's own).
    m_state.ScenFolder.clear();
    // A request left over from an earlier run would make the first yield() of this one return
    // false.
    m_state.Cancel.reset();

    m_running = true;
    if (m_runner)
        m_runner(*this);
    else
        RunInstallation(*this);
    m_running = false;
    // An ending asked for during the run is carried out only here, once the runner has returned
    // and no longer uses this controller.
    if (m_ending)
        EndProgram(m_deleteScenAfterRun);
}

void WizardController::stepFinish()
{
    // A library that could not be saved has had its message; the unattended run reports it as failed.
    m_succeeded = FinishLibraryUpdate(m_state, m_library);
    setCaption(QStringLiteral("Scenery successfully installed - ") + title());
    FillCompletionPage();
    // Starts unticked, so stepExit closes the program unless the person ticks it on F10.
    m_model.setChecked(QStringLiteral("newInstallChk"), false);
    m_model.setEnabled(QStringLiteral("nextCmd"), true);
    setNextCaption(QStringLiteral("E&xit"));
    m_model.setDefaultButton(QStringLiteral("nextCmd"));
    m_model.requestFocus(QStringLiteral("nextCmd"));
    m_model.setEnabled(QStringLiteral("cancelCmd"), false);
    m_state.WizardState = 10;
    showPage(Page::F10);
    OpenShowDoc();
}

void WizardController::stepExit()
{
    if (m_model.isChecked(QStringLiteral("newInstallChk")))
        ResetWizard(true);
    else
        CloseRequest();
}

// Copies the page contents as they stand at the call; later changes to the controls do not reach
// the copy.
InstallInputs WizardController::inputs() const
{
    InstallInputs in;
    in.sifPath = sif();
    in.simFolderText = m_model.text(QStringLiteral("FSPathTxt"));
    in.scenFolderText = m_model.text(QStringLiteral("scenFolderTxt"));
    in.editLibraryManually = m_model.isChecked(QStringLiteral("editScenOpt"));
    in.fs2000Selected = m_model.isChecked(QStringLiteral("optFS2000"));
    // Column 1 of addedLst is the file path; value(1) gives an empty string for a row too short to
    // have one.
    for (const QStringList &row : m_model.rows(QStringLiteral("addedLst")))
        in.addedFiles << row.value(1);
    in.sceneryName = m_model.text(QStringLiteral("nameLbl"));
    return in;
}

void WizardController::setEditLibraryManually(bool ticked)
{
    m_model.setChecked(QStringLiteral("editScenOpt"), ticked);
}

void WizardController::setPhaseRunning(PhaseRow row)
{
    m_model.setBold(controlsOf(row).label, true);
    Q_EMIT phaseStarted(row);
}

// Undoes the bold of setPhaseRunning and shows the picture that PageModel starts hidden. The
// signal comes last, so a slot finds the row already in its finished look.
void WizardController::setPhaseDone(PhaseRow row)
{
    const PhaseControls controls = controlsOf(row);
    m_model.setBold(controls.label, false);
    m_model.setVisible(controls.picture, true);
    Q_EMIT phaseFinished(row);
}

void WizardController::setCurrentOperation(const QString &text)
{
    m_model.setText(QStringLiteral("curOpLbl"), text);
}

void WizardController::setCurrentRange(qint64 maximum)
{
    m_model.setMaximum(QStringLiteral("currentProg"), maximum);
}

void WizardController::setCurrentValue(qint64 value)
{
    m_model.setValue(QStringLiteral("currentProg"), double(value));
}

void WizardController::setOverallValue(float value)
{
    m_model.setValue(QStringLiteral("overallProg"), double(value));
}

void WizardController::setHelpEnabled(bool enabled)
{
    m_model.setEnabled(QStringLiteral("helpCmd"), enabled);
}

void WizardController::repaint()
{
    m_host.repaint();
}

// Returns true to carry on and false once a cancel is requested. Events are pumped before the flag
// is read, so a request made while they are handled counts in this same call.
bool WizardController::yield()
{
    m_host.pumpEvents();
    return !m_state.Cancel.isRequested();
}

void WizardController::showLibraryPage(const QString &caption)
{
    m_model.setEnabled(QStringLiteral("nextCmd"), true);
    setCaption(caption);
    showPage(Page::F9);
    m_host.repaint();
}

void WizardController::showFailureEnding(const FailureEnding &ending)
{
    // Fills the same page as stepFinish, but the caption, text and launch button come from the
    // caller's ending.
    m_succeeded = false;
    m_model.setEnabled(QStringLiteral("readmeCmd"), false);
    m_model.setChecked(QStringLiteral("newInstallChk"), false);
    m_model.setEnabled(QStringLiteral("nextCmd"), true);
    setNextCaption(QStringLiteral("E&xit"));
    m_model.setDefaultButton(QStringLiteral("nextCmd"));
    m_model.requestFocus(QStringLiteral("nextCmd"));
    m_model.setEnabled(QStringLiteral("cancelCmd"), false);
    setCaption(ending.caption);
    m_model.setText(QStringLiteral("infoLbl1"), ending.infoText);
    m_model.setText(QStringLiteral("startFSCmd"), ending.launchCaption);
    showPage(Page::F10);
}

} // namespace installer::wizard
