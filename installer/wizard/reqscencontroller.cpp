/*
 * Carries out the buttons of the missing-scenery dialog without touching a widget: the host opens
 * the address, and the choice between a new start and leaving stays in StartNew() for the caller
 * to read once the dialog has closed.
 */
#include "installer/wizard/reqscencontroller.h"

#include "installer/wizard/wizardhost.h"
#include "platform/prompts.h"

namespace installer::wizard {

ReqScenController::ReqScenController(WizardHost &host, const QString &sceneryName, const QString &missingTitle,
                                     const QString &address, QObject *parent)
    : QObject(parent), m_host(host), m_sceneryName(sceneryName), m_missingTitle(missingTitle), m_address(address)
{}

void ReqScenController::downloadCmdClick()
{
    if (m_address.isEmpty()) {
        platform::showMessage(QStringLiteral("No download-link available in this SIF file!"),
                              QStringLiteral("No download"), platform::Icon::Exclamation);
        return;
    }
    m_host.openDocument(m_address, true);
}

void ReqScenController::newCmdClick()
{
    // Set before the signal, so a slot run by closeRequested already reads StartNew() as true.
    m_startNew = true;
    Q_EMIT closeRequested();
}

void ReqScenController::exitCmdClick()
{
    Q_EMIT closeRequested();
}

} // namespace installer::wizard
