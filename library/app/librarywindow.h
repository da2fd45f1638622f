#pragma once

#include "library/app/librarywindowcontroller.h"

#include <QMainWindow>

namespace library::view {
class Ombrix;
} // namespace library::view

class QAction;

namespace library::app {

// The library manager's window: the component in the middle, the file actions in a menu and a
// tool bar, bound to a LibraryWindowController.
class LibraryWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit LibraryWindow(QWidget *parent = nullptr);

    library::view::Ombrix &component() { return *m_component; }
    LibraryWindowController &controller() { return *m_controller; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addAction(const QString &text, const QKeySequence &shortcut, void (LibraryWindow::*slot)());
    void showState();
    void openFile() { m_controller->openWithDialog(); }
    void openSimulator() { m_controller->openSimulator(); }
    void save() { m_controller->save(); }
    void saveAs() { m_controller->saveAs(); }
    void closeLibrary() { m_controller->close(); }

    library::view::Ombrix *m_component;
    LibraryWindowController *m_controller;
    QAction *m_save = nullptr;
    QAction *m_saveAs = nullptr;
    QAction *m_close = nullptr;
};

} // namespace library::app
