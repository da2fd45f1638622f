#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace library {
class SceneryLibrary;
} // namespace library

namespace library::app {

// The rules of the library manager's window, without widgets: which library is open, whether it
// has unsaved changes, and what Open, Save, Save As, Close and quitting do. Every question and
// dialog goes through the platform prompts; paths are Windows paths.
class LibraryWindowController : public QObject {
    Q_OBJECT
public:
    explicit LibraryWindowController(library::SceneryLibrary &library, QObject *parent = nullptr);

    // Loads a scenery.cfg; simFolder is the simulator's main folder ("" for the file's folder).
    // False (with the library's message shown) when it could not be read.
    bool open(const QString &cfgPath, const QString &simFolder = QString());
    // Opens a host file or folder named on the command line: a folder stands for its scenery.cfg.
    bool openHostPath(const QString &hostPath);
    // Asks for a scenery.cfg with the file dialog and opens it.
    bool openWithDialog();
    // Asks for the simulator's main folder (proposing the one the settings or the registry
    // know) and opens its scenery.cfg.
    bool openSimulator();
    // Writes the library back with the backup; false when it could not be written, and when
    // another program changed the file since it was loaded (the library stays open, unsaved).
    bool save();
    // Asks for another file and writes the library there; false when cancelled or failed.
    bool saveAs();
    // Closes the library, asking first about unsaved changes; false when the person cancelled.
    bool close();
    // Before the window goes: true when it may (nothing unsaved, saved, or changes given up).
    bool confirmQuit() { return confirmDiscard(); }

    bool isOpen() const;
    bool isModified() const { return m_modified; }
    // The open file, "" when none.
    QString fileName() const;
    QString windowTitle() const;

    // Simulator main folders (ending in "\") known to the settings and the registry that hold a
    // scenery.cfg, most recent simulator first.
    static QStringList knownSimulatorFolders();

Q_SIGNALS:
    void stateChanged();

private:
    bool confirmDiscard();
    // Saves, then reads the written file back so that editing goes on.
    bool write(bool backup, const QString &saveAs);
    void setModified(bool modified);

    library::SceneryLibrary &m_library;
    QString m_simFolder;
    bool m_modified = false;
    bool m_busy = false; // our own loads and saves do not count as changes
};

} // namespace library::app
