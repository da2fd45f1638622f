/*
 * Handles the wizard's last page and its buttons: the success text, the package's document, the
 * start of the simulator and the help topics. OpenShowDoc works out the document's path and keeps
 * it in m_readmeDocument, which readmeCmdClick opens again. Captions and ticks are held in m_model
 * and folders in m_state, while m_host opens documents, programs and help.
 */
#include "installer/wizard/wizardcontroller.h"

#include "common/fileprobe.h"
#include "common/profile.h"
#include "installer/wizard/wizardhost.h"
#include "platform/prompts.h"

namespace installer::wizard {

void WizardController::FillCompletionPage()
{
    m_model.setText(QStringLiteral("infoLbl1"),
                    m_model.text(QStringLiteral("nameLbl")) + QStringLiteral(" successfully installed."));
    // optFS2000 decides this caption and also the program startFSCmdClick runs, so the two must
    // follow the same option.
    m_model.setText(QStringLiteral("startFSCmd"), m_model.isChecked(QStringLiteral("optFS2000"))
                                                      ? QStringLiteral("&Launch FS2000")
                                                      : QStringLiteral("&Launch FS2002"));
}

void WizardController::OpenShowDoc()
{
    // Without the key the default name goes through the same existence test as a real one.
    QString doc = common::ReadIni(sif(), QStringLiteral("General"), QStringLiteral("ShowDoc"),
                                  QStringLiteral("jalla.test"));
    // Each placeholder is 10 characters long and its case does not matter. The rest follows the
    // folder with no separator added: the folder C:\FS\Scen and the rest \a.txt give
    // C:\FS\Scen\a.txt.
    const QString placeholder = doc.left(10).toLower();
    if (placeholder == QLatin1String("<scenpath>"))
        doc = m_state.ScenFolder + doc.mid(10);
    else if (placeholder == QLatin1String("<filepath>"))
        doc = m_state.PayloadFolder + doc.mid(10);
    else if (placeholder == QLatin1String("<fs2kpath>"))
        doc = m_state.SimFolder + doc.mid(10);
    m_host.repaint();
    if (common::FileExists(doc, true)) {
        m_readmeDocument = doc;
        m_model.setEnabled(QStringLiteral("readmeCmd"), true);
        m_host.openDocument(doc, false);
    } else {
        // Cleared so that the button cannot open a document found by an earlier call.
        m_readmeDocument.clear();
        m_model.setEnabled(QStringLiteral("readmeCmd"), false);
    }
}

void WizardController::readmeCmdClick()
{
    // Tested again, as the file may have gone since the path was stored.
    if (common::FileExists(m_readmeDocument, true))
        m_host.openDocument(m_readmeDocument, false);
}

void WizardController::startFSCmdClick()
{
    const QString program = m_state.SimFolder
                            + (m_model.isChecked(QStringLiteral("optFS2000")) ? QStringLiteral("\\fs2000.exe")
                                                                              : QStringLiteral("\\fs2002.exe"));
    // The wizard closes only after a successful start; a missing program and a failed start share
    // the message below.
    if (common::FileExists(program, true) && m_host.startProgram(program, m_state.SimFolder)) {
        CloseRequest();
        return;
    }
    platform::showMessage(QStringLiteral("Error launching Flight Simulator!"), QStringLiteral("Error"),
                          platform::Icon::Exclamation);
}

void WizardController::newInstallChkClick(bool ticked)
{
    m_model.setChecked(QStringLiteral("newInstallChk"), ticked);
    // The next button's caption follows the tick, so it must change together with newInstallChk.
    setNextCaption(ticked ? QStringLiteral("&New Install") : QStringLiteral("E&xit"));
}

void WizardController::helpCmdClick()
{
    ShowHelpTopic(HelpTopic(m_state.WizardState));
}

void WizardController::lblSifInfoClick()
{
    // Opens one fixed topic, whatever state the wizard is in, unlike helpCmdClick.
    ShowHelpTopic(1003);
}

void WizardController::ShowHelpTopic(int topic)
{
    // No separator is added here, so AppFolder must already end in a backslash.
    const QString file = m_state.AppFolder + QStringLiteral("torvex.hlp");
    if (!common::FileExists(file, true)) {
        platform::showMessage(QStringLiteral("Could not find Torvex.hlp in the program folder!"),
                              QStringLiteral("No help file found"), platform::Icon::Exclamation);
        return;
    }
    m_host.showHelp(file, topic);
}

} // namespace installer::wizard
