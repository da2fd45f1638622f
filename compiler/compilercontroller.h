#pragma once

#include "compiler/requiredrow.h"
#include "compiler/workfolder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace compiler {

// The state and rules of the compiler window: the chosen SIF, its required-file list, the check
// boxes, compiling, help and leaving. Every prompt goes through platform::prompts().
class CompilerController : public QObject {
    Q_OBJECT
public:
    // programFolder: a Windows path holding "setup.ex_"; "" for the program's own folder.
    explicit CompilerController(const QString &programFolder = QString(), QObject *parent = nullptr);

    // Window load: decides whether a self-installing program can be made at all.
    void start();

    // "...": asks for a SIF text file and takes it.
    void chooseSif();
    // Takes a SIF text file (Windows path) as "..." does once a name is chosen. False when refused.
    bool openSif(const QString &sifPath);
    // "&Locate" or a double-click on a row (-1: none selected).
    void locate(int row);
    void setExeChecked(bool checked);
    void setIncludeChecked(bool checked);
    // "&Compile".
    void compile();
    void help();
    void helpClosed();
    // "E&xit": removes the work folder and asks the window to end the program.
    void exitProgram();
    // The close box: removes the work folder. False, and the window stays, while a compilation runs.
    bool closing();

    QString programFolder() const { return m_programFolder; }
    QString sifPath() const { return m_sifPath; }
    const RequiredRows &rows() const { return m_rows; }
    bool exeEnabled() const { return m_exeEnabled; }
    bool exeChecked() const { return m_exeChecked; }
    bool includeEnabled() const { return m_includeEnabled; }
    bool includeChecked() const { return m_includeChecked; }
    bool windowEnabled() const { return m_windowEnabled; }
    // A compilation is running: every action above is ignored until it ends.
    bool busy() const { return m_busy; }
    QString title() const { return m_title; }
    QString author() const { return m_author; }
    QByteArray installPicture() const { return m_picture; }
    QString workFolder() const { return m_workFolder.path(); }
    // Where the file dialogs open: the SIF's folder, then the last located file's.
    QString dialogFolder() const { return m_dialogFolder; }

Q_SIGNALS:
    // Any of the values above changed.
    void changed();
    void helpRequested();
    // The program must end with this exit code.
    void quitRequested(int exitCode);

private:
    QStringList locatedFiles() const;
    QString askSaveName(const QString &title, const QString &filter, const QString &extension) const;
    void compileSifPackage();
    void compileSetupExe();
    void reset();

    QString m_programFolder;
    QString m_sifPath;
    RequiredRows m_rows;
    QString m_title;
    QString m_author;
    QByteArray m_picture;
    WorkFolder m_workFolder;
    QString m_dialogFolder;
    bool m_exeEnabled = false;
    bool m_exeChecked = false;
    bool m_includeEnabled = false;
    bool m_includeChecked = false;
    bool m_windowEnabled = true;
    bool m_busy = false;
};

} // namespace compiler
