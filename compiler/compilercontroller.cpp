/*
 * Takes the author from a chosen SIF text file to a written package or self-installing program.
 * openSif fills the rows from ScanSif, locate swaps each expected name for a real path, and
 * compile goes on once every row is located, branching on the check box to compileSifPackage or
 * compileSetupExe. Those two ask for the output name, leave the writing to WriteSifPackage or
 * WriteSetupExe and reset the rows on success. m_busy keeps out actions that arrive while a
 * compilation pumps events, and changed() is emitted after state changes so that a view can
 * refresh.
 */
#include "compiler/compilercontroller.h"

#include "common/exitcodes.h"
#include "common/pathtext.h"
#include "compiler/compilemessages.h"
#include "compiler/compilesif.h"
#include "compiler/installpicture.h"
#include "compiler/sifscan.h"
#include "compiler/workfolder.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

namespace compiler {

namespace {

// Marks a compilation as running for as long as it lives.
class BusyScope {
public:
    BusyScope(bool &busy, CompilerController &controller) : m_busy(busy), m_controller(controller)
    {
        m_busy = true;
        Q_EMIT m_controller.changed();
    }
    // Runs on every way out of compile(), so an early return or failure cannot leave the window
    // locked.
    ~BusyScope()
    {
        m_busy = false;
        Q_EMIT m_controller.changed();
    }
    // A copy's destructor would clear the flag while the original's compilation still runs.
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool &m_busy;
    CompilerController &m_controller;
};

} // namespace

CompilerController::CompilerController(const QString &programFolder, QObject *parent)
    : QObject(parent), m_programFolder(programFolder)
{
    if (m_programFolder.isEmpty())
        m_programFolder = platform::programFolder();
    else
        m_programFolder = platform::withTrailingBackslash(m_programFolder);
}

void CompilerController::start()
{
    // With an empty folder the stub's path would be a bare "setup.ex_", so that case is ruled out
    // first.
    m_exeEnabled = !m_programFolder.isEmpty() && SetupStubUsable(m_programFolder);
    Q_EMIT changed();
}

void CompilerController::chooseSif()
{
    if (m_busy)
        return;
    const QString path = platform::prompts().openFile({QStringLiteral("Select SIF-file"),
                                                       QStringLiteral("Scenery Install File (*.sif)|*.sif"), QString(),
                                                       m_dialogFolder});
    if (!path.isEmpty())
        openSif(path);
}

bool CompilerController::openSif(const QString &sifPath)
{
    if (m_busy)
        return false;
    // The scan comes before any member is touched: a refused file leaves the previous SIF and its
    // located rows in place.
    const auto scan = ScanSif(sifPath);
    if (!scan)
        return false;
    m_sifPath = sifPath;
    m_dialogFolder = common::FolderOf(sifPath);
    m_rows = scan->rows;
    // A picture loaded for the previous SIF must not end up in this one's trailer.
    m_picture.clear();
    m_title = scan->title;
    m_author = scan->author;
    Q_EMIT changed();
    return true;
}

void CompilerController::locate(int row)
{
    // A located row is final; choosing another file for it takes opening the SIF again.
    if (m_busy || row < 0 || row >= m_rows.size() || m_rows.at(row).located)
        return;
    const QString expected = m_rows.at(row).text;
    // The expected name serves as both label and pattern of the filter: "LOGO.BMP" gives
    // "LOGO.BMP|LOGO.BMP".
    const QString path = platform::prompts().openFile(
        {QStringLiteral("Find required file"), expected + QLatin1Char('|') + expected, QString(), m_dialogFolder});
    if (path.isEmpty())
        return;
    // The picture is read now, not when compiling. If it is refused, the row stays unlocated and
    // can be tried again.
    if (m_rows.at(row).picture) {
        const auto picture = LoadInstallPicture(path);
        if (!picture)
            return;
        m_picture = *picture;
    }
    m_rows[row].text = path;
    m_rows[row].located = true;
    m_dialogFolder = common::FolderOf(path);
    Q_EMIT changed();
}

void CompilerController::setExeChecked(bool checked)
{
    if (m_busy || !m_exeEnabled)
        return;
    m_exeChecked = checked;
    // Including the setup files makes sense only for a program, so unticking that box also clears
    // this choice; include is never set without it.
    m_includeEnabled = checked;
    if (!checked)
        m_includeChecked = false;
    Q_EMIT changed();
}

void CompilerController::setIncludeChecked(bool checked)
{
    if (m_busy || !m_includeEnabled)
        return;
    m_includeChecked = checked;
    Q_EMIT changed();
}

// Gives full paths only once every row is located, which compile() checks first; until then a
// row's text may be just the expected name.
QStringList CompilerController::locatedFiles() const
{
    QStringList files;
    for (const RequiredRow &row : m_rows)
        files << row.text;
    return files;
}

void CompilerController::compile()
{
    // The copy loops yield to the event loop: a second press must not start a compilation inside this one.
    if (m_busy || m_rows.isEmpty())
        return;
    for (const RequiredRow &row : m_rows) {
        if (!row.located) {
            platform::showMessage(QStringLiteral("Some of the required files are not located!"),
                                  QStringLiteral("Locate required files"), platform::Icon::Exclamation);
            return;
        }
    }
    // Lives to the end of the function, so the save dialog, the writing and the closing message
    // all count as busy.
    const BusyScope busy(m_busy, *this);
    if (m_exeChecked)
        compileSetupExe();
    else
        compileSifPackage();
}

// Returns "" when the dialog is cancelled. "scenery" becomes "scenery.sif", while "scenery.v2" is
// kept, since its name already has a dot.
QString CompilerController::askSaveName(const QString &title, const QString &filter, const QString &extension) const
{
    QString path = platform::prompts().saveFile({title, filter, QString(), m_dialogFolder});
    // A name typed without an extension gets the one of the file type, as the filter suggests.
    if (!path.isEmpty() && !common::FileNameOf(path).contains(QLatin1Char('.')))
        path += extension;
    return path;
}

void CompilerController::compileSifPackage()
{
    const QString output = askSaveName(QStringLiteral("Save SIF file as"),
                                       QStringLiteral("Scenery Install File (*.sif)|*.sif"), QStringLiteral(".sif"));
    if (output.isEmpty())
        return;
    if (WriteSifPackage(locatedFiles(), m_sifPath, output) != CompileResult::Written)
        return;
    reset();
    ShowSifPackageDone(output);
}

void CompilerController::compileSetupExe()
{
    // The stub is tested again because start() looked at it only once, and before the work folder
    // is prepared, so a failed test leaves that folder alone.
    if (!CheckSetupStub(m_programFolder) || !m_workFolder.prepare())
        return;
    const QString exePath = askSaveName(QStringLiteral("Save Scenery Install EXE file as"),
                                        QStringLiteral("Scenery Install EXE File (*.exe)|*.exe"),
                                        QStringLiteral(".exe"));
    if (exePath.isEmpty())
        return;
    // Filled by position in SetupExeJob's member order; swapping title and author would still
    // compile.
    const SetupExeJob job{m_programFolder,  locatedFiles(), m_sifPath, exePath,
                          m_includeChecked, m_picture,      m_title,   m_author};
    switch (WriteSetupExe(job, m_workFolder)) {
    case CompileResult::Written:
        reset();
        ShowSetupExeDone(exePath);
        break;
    // The failure was reported where it happened; the rows stay, so the author can try again
    // without locating files anew.
    case CompileResult::Failed:
        break;
    case CompileResult::Fatal:
        // Ending at once leaves nothing behind either, not the unpacked setup files.
        m_workFolder.remove();
        Q_EMIT quitRequested(common::kExitFailed);
        break;
    }
}

// With no rows left compile() does nothing until another SIF is opened. Title, author, picture and
// the check boxes keep their values.
void CompilerController::reset()
{
    m_rows.clear();
    m_sifPath.clear();
    Q_EMIT changed();
}

void CompilerController::help()
{
    if (m_busy)
        return;
    m_windowEnabled = false;
    Q_EMIT changed();
    Q_EMIT helpRequested();
}

void CompilerController::helpClosed()
{
    m_windowEnabled = true;
    Q_EMIT changed();
}

void CompilerController::exitProgram()
{
    if (m_busy)
        return;
    m_workFolder.remove();
    Q_EMIT quitRequested(common::kExitOk);
}

// Unlike exitProgram() this emits no quitRequested: the window is already closing and needs only
// the answer.
bool CompilerController::closing()
{
    if (m_busy)
        return false;
    m_workFolder.remove();
    return true;
}

} // namespace compiler
