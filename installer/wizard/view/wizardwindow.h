#pragma once

#include "installer/wizard/wizardhost.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace package {
class WaitFrm;
} // namespace package

namespace platform {
class QtPrompts;
}

namespace installer::wizard {

class MainFrmBinding;
class WizardController;
class helpFrm;
class mainFrm;

// The installer's window program: mainFrm bound to the wizard's controller, and the dialogs and
// desktop services the controller asks for.
class WizardWindow : public QObject, public WizardHost {
    Q_OBJECT
public:
    WizardWindow();
    ~WizardWindow() override;

    mainFrm &window() { return *m_window; }
    WizardController &controller() { return *m_controller; }
    // Installs the Qt prompts; tests keep their scripted ones by not calling it.
    void useQtPrompts();
    // The start-up, then the window is shown. False when the program ends at once.
    bool start(const QString &programFolder, const QString &commandLine, bool registerSifType = true);
    // The program asked to end (a confirmed close, reqScenFrm's exit, the completion page).
    bool hasEnded() const { return m_ended; }
    // The help window, once opened.
    helpFrm *help() const;

    // WizardHost
    void RegisterSifType(const QString &appFolder) override;
    package::ExtractProgress *extractProgress() override;
    void showAnalysing() override;
    void hideAnalysing() override;
    void showRequiredScenery(ReqScenController &dialog) override;
    QString chooseFolder(const QString &simFolder) override;
    void openDocument(const QString &windowsPathOrUrl, bool maximised) override;
    bool startProgram(const QString &windowsProgram, const QString &workingFolder) override;
    void showHelp(const QString &helpFile, int contextNumber) override;
    void repaint() override;
    void pumpEvents() override;
    void endProgram() override;

Q_SIGNALS:
    void ended();

private:
    package::WaitFrm &waitFrm();

    std::unique_ptr<mainFrm> m_window;
    std::unique_ptr<WizardController> m_controller;
    std::unique_ptr<MainFrmBinding> m_binding;
    std::unique_ptr<platform::QtPrompts> m_prompts;
    QPointer<package::WaitFrm> m_wait;
    QPointer<helpFrm> m_help;
    bool m_ended = false;
};

// The window program: QApplication, the wizard started with the program's folder and the
// command line (one Windows path, "" for none), the event loop. Returns the exit status.
int RunWizardWindow(int argc, char **argv, const QString &commandLine);

} // namespace installer::wizard
