/*
 * Runs the installer's window and carries out what the wizard's controller asks of its host:
 * dialogs, help, opening documents, starting programs and ending. RunWizardWindow creates the
 * application, the wizard and the signal handling, and enters the event loop only if start()
 * succeeds. The controller gets the WizardWindow itself as its host, so calls go both ways, and
 * some arrive while Start is still running. m_ended records that the end was requested and is
 * checked before the window is shown.
 */
#include "installer/wizard/view/wizardwindow.h"

#include "installer/wizard/view/choosefolderfrm.h"
#include "installer/wizard/view/helpfrm.h"
#include "installer/wizard/view/mainfrm.h"
#include "installer/wizard/view/mainfrmbinding.h"
#include "installer/wizard/view/reqscenfrm.h"
#include "installer/wizard/wizardcontroller.h"
#include "library/view/ombrix.h"
#include "package/gui/waitfrm.h"
#include "platform/appnames.h"
#include "platform/drivemap.h"
#include "platform/drivemapsources.h"
#include "platform/gui/qtprompts.h"
#include "platform/programfolder.h"
#include "platform/programs.h"
#include "platform/siftype.h"
#include "platform/terminationsignals.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace installer::wizard {

namespace {

// sif.ico (or any picture) as the 48 by 48 PNG the desktop's icon theme takes.
QByteArray IconAsPng(const QString &hostPath)
{
    QImageReader reader(hostPath);
    // In megabytes, and static in Qt, so it holds for the image readers of the whole process. A
    // picture that needs more fails to load and counts as null here.
    reader.setAllocationLimit(16);
    QImage best;
    // An .ico holds several sizes: take the largest.
    do {
        const QImage image = reader.read();
        // A null image is skipped, and of equal widths the first is kept. Sizes 16, 48 and 32
        // leave the 48.
        if (!image.isNull() && image.width() > best.width())
            best = image;
    } while (reader.jumpToNextImage());
    if (best.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The aspect ratio is kept, so 48 is the limit for the longer side: a picture of 64 by 32
    // becomes 48 by 24.
    best.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(&buffer, "PNG");
    return png;
}

} // namespace

// The order matters: the controller needs the library of the window's component, and the binding
// needs both. The members are declared in the same order, so they are destroyed the other way
// round, binding first and window last.
WizardWindow::WizardWindow() : m_window(std::make_unique<mainFrm>())
{
    m_controller = std::make_unique<WizardController>(*this, m_window->component().library());
    m_binding = std::make_unique<MainFrmBinding>(*m_window, *m_controller);
    m_binding->showAll();
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
WizardWindow::~WizardWindow() = default;

void WizardWindow::useQtPrompts()
{
    m_prompts = std::make_unique<platform::QtPrompts>(m_window.get());
    // Passes a plain pointer; the prompts stay owned by this object.
    platform::setPrompts(m_prompts.get());
}

bool WizardWindow::start(const QString &programFolder, const QString &commandLine, bool registerSifType)
{
    StartOptions options;
    options.programFolder = programFolder;
    options.commandLine = commandLine;
    options.registerSifType = registerSifType;
    // Start can lead to endProgram before the window is ever shown, hence the second test. The
    // caller must not enter the event loop after false, because a quit() made before exec() has no
    // effect on it.
    if (!m_controller->Start(options) || m_ended)
        return false;
    m_window->show();
    if (QWidget *next = m_window->control(QStringLiteral("nextCmd")); next && next->isEnabled())
        next->setFocus(Qt::OtherFocusReason);
    return true;
}

helpFrm *WizardWindow::help() const
{
    return m_help;
}

void WizardWindow::RegisterSifType(const QString &appFolder)
{
    (void)appFolder; // the program file itself is what the desktop entry starts
    platform::RegisterSifType(QCoreApplication::applicationFilePath(), IconAsPng);
}

package::WaitFrm &WizardWindow::waitFrm()
{
    // Made on first use and owned by the main window. The QPointer turns null if the form is
    // deleted, and the next call then makes a new one.
    if (!m_wait)
        m_wait = new package::WaitFrm(m_window.get());
    return *m_wait;
}

package::ExtractProgress *WizardWindow::extractProgress()
{
    return &waitFrm();
}

void WizardWindow::showAnalysing()
{
    package::WaitFrm &wait = waitFrm();
    wait.setWindowTitle(QStringLiteral("Analysing Scenery Library"));
    // The label takes the room of the hidden bar too, so the window keeps its size and the
    // centred "Please wait..." moves down to its middle.
    const int spacing = qMax(0, wait.layout()->spacing());
    wait.waitLbl()->setMinimumSize(wait.progBar()->minimumWidth(),
                                   wait.waitLbl()->sizeHint().height() + spacing + wait.progBar()->sizeHint().height());
    wait.setBarVisible(false);
    wait.show();
    wait.raise();
}

void WizardWindow::hideAnalysing()
{
    // Tests the pointer instead of calling waitFrm(), which would create a form only to hide it.
    // The rest undoes showAnalysing, since the same form also serves as the extraction progress.
    if (!m_wait)
        return;
    m_wait->setWindowTitle(QStringLiteral("Extracting SIF file"));
    m_wait->waitLbl()->setMinimumSize(0, 0);
    m_wait->setBarVisible(true);
    m_wait->hide();
}

// Blocks in a modal loop until the dialog is done, so the controller passed in has to live only
// for the length of this call.
void WizardWindow::showRequiredScenery(ReqScenController &dialog)
{
    reqScenFrm frm(dialog, m_window.get());
    frm.exec();
}

QString WizardWindow::chooseFolder(const QString &simFolder)
{
    return chooseFolderFrm::choose(simFolder, m_window.get());
}

void WizardWindow::openDocument(const QString &windowsPathOrUrl, bool maximised)
{
    (void)maximised; // the desktop's handler decides how its window opens
    platform::openDocument(windowsPathOrUrl);
}

bool WizardWindow::startProgram(const QString &windowsProgram, const QString &workingFolder)
{
    return platform::startDetached(windowsProgram, {}, workingFolder);
}

void WizardWindow::showHelp(const QString &helpFile, int contextNumber)
{
    if (!m_help)
        m_help = new helpFrm(m_window.get());
    m_help->showHelp(platform::toHost(helpFile), contextNumber);
}

void WizardWindow::repaint()
{
    m_window->repaint();
    // Handles all waiting events, clicks included, so slots of the wizard may run before this
    // returns.
    QCoreApplication::processEvents();
}

void WizardWindow::pumpEvents()
{
    QCoreApplication::processEvents();
}

// Ends the program once; the flag is set first, so a call that comes back in while the windows
// close returns at once. allowClose comes before the window is hidden, and ended() is emitted
// before the event loop is told to quit.
void WizardWindow::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    if (m_help)
        m_help->close();
    m_window->allowClose();
    m_window->hide();
    Q_EMIT ended();
    QCoreApplication::quit();
}

// The locals depend on their order: widgets need the QApplication, and the handler below refers to
// the wizard. Destruction runs backwards, so the signal source goes first and the application
// last.
int RunWizardWindow(int argc, char **argv, const QString &commandLine)
{
    QApplication app(argc, argv);
    platform::reportMalformedDrives(QStringLiteral("torvex"));
    QCoreApplication::setApplicationName(platform::kInstallerName);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/wizard/torvex.png")));
    WizardWindow wizard;
    wizard.useQtPrompts();
    // Asked to end (a logout, a closed terminal), the wizard takes away what it made, as an abort does.
    const platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, [&wizard](int signalNumber) {
        // The process is ended with the signal's number only if the controller agrees; otherwise
        // the wizard carries on.
        if (wizard.controller().EndOnTermination())
            platform::TerminationSignals::endProcess(signalNumber);
    });
    if (!wizard.start(platform::programFolder(), commandLine))
        return 0;
    return QApplication::exec();
}

} // namespace installer::wizard
