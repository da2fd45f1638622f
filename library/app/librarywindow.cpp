/*
 * Builds the main window around the library component and passes menu and tool bar clicks to the
 * controller, which decides what they do. The controller answers with stateChanged, upon which the
 * window reads title, modified flag and open state from it again, keeping no copies of its own.
 * Quitting goes through the ordinary close of the window, so closeEvent can still refuse it.
 */
#include "library/app/librarywindow.h"

#include "library/view/ombrix.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QToolBar>

namespace library::app {

// m_component is declared before m_controller and is therefore built first; the controller takes
// its reference to the library from it.
LibraryWindow::LibraryWindow(QWidget *parent)
    : QMainWindow(parent), m_component(new library::view::Ombrix(this)),
      m_controller(new LibraryWindowController(m_component->library(), this))
{
    setObjectName(QStringLiteral("libraryWindow"));
    setCentralWidget(m_component);

    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QToolBar *tools = addToolBar(QStringLiteral("File"));
    tools->setObjectName(QStringLiteral("fileToolBar"));
    tools->setMovable(false);
    QAction *open = addAction(QStringLiteral("&Open..."), QKeySequence::Open, &LibraryWindow::openFile);
    QAction *simulator = addAction(QStringLiteral("Open &Simulator Library..."), QKeySequence(),
                                   &LibraryWindow::openSimulator);
    m_save = addAction(QStringLiteral("&Save"), QKeySequence::Save, &LibraryWindow::save);
    m_saveAs = addAction(QStringLiteral("Save &As..."), QKeySequence::SaveAs, &LibraryWindow::saveAs);
    m_close = addAction(QStringLiteral("&Close"), QKeySequence::Close, &LibraryWindow::closeLibrary);
    QAction *quit = new QAction(QStringLiteral("&Quit"), this);
    quit->setObjectName(QStringLiteral("actionQuit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    file->addActions({open, simulator});
    file->addSeparator();
    file->addActions({m_save, m_saveAs, m_close});
    file->addSeparator();
    file->addAction(quit);
    tools->addActions({open, simulator, m_save, m_close});

    connect(m_controller, &LibraryWindowController::stateChanged, this, &LibraryWindow::showState);
    resize(900, 480);
    showState();
}

// The object name comes from the menu text without '&', "..." and blanks: "Save &As..." gives
// "actionSaveAs". Rewording a menu entry therefore renames its action.
QAction *LibraryWindow::addAction(const QString &text, const QKeySequence &shortcut, void (LibraryWindow::*slot)())
{
    auto *action = new QAction(text, this);
    QString name = text;
    name.remove(QLatin1Char('&')).remove(QStringLiteral("...")).remove(QLatin1Char(' '));
    action->setObjectName(QStringLiteral("action") + name);
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

void LibraryWindow::showState()
{
    // Qt replaces "[*]" with an asterisk while the window is marked modified and with nothing
    // otherwise.
    setWindowTitle(m_controller->windowTitle() + QStringLiteral("[*]"));
    setWindowModified(m_controller->isModified());
    const bool open = m_controller->isOpen();
    m_save->setEnabled(open);
    m_saveAs->setEnabled(open);
    m_close->setEnabled(open);
}

void LibraryWindow::closeEvent(QCloseEvent *event)
{
    if (m_controller->confirmQuit())
        event->accept();
    else
        event->ignore();
}

} // namespace library::app
