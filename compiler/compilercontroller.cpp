#include "compiler/compilercontroller.h"

#include "compiler/compilemessages.h"
#include "compiler/compilesif.h"
#include "compiler/installpicture.h"
#include "compiler/programfolder.h"
#include "compiler/sifscan.h"
#include "compiler/workfolder.h"
#include "platform/prompts.h"

CompilerController::CompilerController(const QString &programFolder, QObject *parent)
    : QObject(parent), m_programFolder(programFolder)
{
    if (m_programFolder.isEmpty())
        m_programFolder = ProgramFolder();
    else if (!m_programFolder.endsWith(QLatin1Char('\\')))
        m_programFolder += QLatin1Char('\\');
}

void CompilerController::start()
{
    m_exeEnabled = !m_programFolder.isEmpty() && SetupStubUsable(m_programFolder);
    Q_EMIT changed();
}

void CompilerController::chooseSif()
{
    const QString path = platform::prompts().openFile(
        {QStringLiteral("Select SIF-file"), QStringLiteral("Scenery Install File (*.sif)|*.sif"), QString(), QString()});
    if (!path.isEmpty())
        openSif(path);
}

bool CompilerController::openSif(const QString &sifPath)
{
    const auto scan = ScanSif(sifPath);
    if (!scan)
        return false;
    m_sifPath = sifPath;
    m_rows = scan->rows;
    m_picture.clear();
    m_title = scan->title;
    m_author = scan->author;
    Q_EMIT changed();
    return true;
}

void CompilerController::locate(int row)
{
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).located)
        return;
    const QString expected = m_rows.at(row).text;
    const QString path = platform::prompts().openFile(
        {QStringLiteral("Find required file"), expected + QLatin1Char('|') + expected, QString(), QString()});
    if (path.isEmpty())
        return;
    if (m_rows.at(row).picture) {
        const auto picture = LoadInstallPicture(path);
        if (!picture)
            return;
        m_picture = *picture;
    }
    m_rows[row].text = path;
    m_rows[row].located = true;
    Q_EMIT changed();
}

void CompilerController::setExeChecked(bool checked)
{
    if (!m_exeEnabled)
        return;
    m_exeChecked = checked;
    m_includeEnabled = checked;
    if (!checked)
        m_includeChecked = false;
    Q_EMIT changed();
}

void CompilerController::setIncludeChecked(bool checked)
{
    if (!m_includeEnabled)
        return;
    m_includeChecked = checked;
    Q_EMIT changed();
}

QStringList CompilerController::locatedFiles() const
{
    QStringList files;
    for (const RequiredRow &row : m_rows)
        files << row.text;
    return files;
}

void CompilerController::compile()
{
    if (m_rows.isEmpty())
        return;
    for (const RequiredRow &row : m_rows) {
        if (!row.located) {
            platform::showMessage(QStringLiteral("Some of the required files are not located!"),
                                  QStringLiteral("Locate required files"), platform::Icon::Exclamation);
            return;
        }
    }
    if (m_exeChecked)
        compileSetupExe();
    else
        compileSifPackage();
}

void CompilerController::compileSifPackage()
{
    const QString output = platform::prompts().saveFile(
        {QStringLiteral("Save SIF file as"), QStringLiteral("Scenery Install File (*.sif)|*.sif"), QString(), QString()});
    if (output.isEmpty())
        return;
    if (WriteSifPackage(locatedFiles(), m_sifPath, output) != CompileResult::Written)
        return;
    reset();
    ShowSifPackageDone(output);
}

void CompilerController::compileSetupExe()
{
    if (!CheckSetupStub(m_programFolder) || !PrepareWorkFolder(m_workFolder))
        return;
    const QString exePath = platform::prompts().saveFile(
        {QStringLiteral("Save Scenery Install EXE file as"),
         QStringLiteral("Scenery Install EXE File (*.exe)|*.exe"), QString(), QString()});
    if (exePath.isEmpty())
        return;
    const SetupExeJob job{m_programFolder, locatedFiles(), m_sifPath, exePath,
                          m_includeChecked, m_picture, m_title, m_author};
    switch (WriteSetupExe(job, m_workFolder)) {
    case CompileResult::Written:
        reset();
        ShowSetupExeDone(exePath);
        break;
    case CompileResult::Failed:
        break;
    case CompileResult::Fatal:
        // Ending at once leaves nothing behind either, not the unpacked setup files.
        RemoveWorkFolder(m_workFolder);
        Q_EMIT quitRequested(1);
        break;
    }
}

void CompilerController::reset()
{
    m_rows.clear();
    m_sifPath.clear();
    Q_EMIT changed();
}

void CompilerController::help()
{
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
    RemoveWorkFolder(m_workFolder);
    Q_EMIT quitRequested(0);
}

void CompilerController::closing()
{
    RemoveWorkFolder(m_workFolder);
}
