/*
 * Compiles a SIF text file into a package or a self-installing program from ready-made options.
 * The SIF is scanned into rows, each row's listed name is replaced by the path where the file was
 * found, and the paths go in row order to one of the two writers. Nothing is written until every
 * row has been located.
 */
#include "compiler/commandcompile.h"

#include "common/fileprobe.h"
#include "common/pathtext.h"
#include "compiler/commandline.h"
#include "compiler/compilemessages.h"
#include "compiler/compilesif.h"
#include "compiler/installpicture.h"
#include "compiler/sifscan.h"
#include "compiler/workfolder.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"

namespace compiler {

namespace {

// The drive map finds names without regard to case; a package keeps the disk's spelling.
QString spelledAsOnDisk(const QString &path)
{
    // Going to the host path and back picks up the disk's spelling; a path that does not survive
    // the trip is kept as typed.
    const QString onDisk = platform::toWindows(platform::toHost(path));
    return onDisk.isEmpty() ? path : onDisk;
}

} // namespace

QString FindListedFile(const QString &listedName, const QStringList &folders)
{
    // A download address may follow the name after "|", as the installer reads the key.
    QString rest = listedName;
    const QString name = common::NextToken(rest, QStringLiteral("|"));
    for (const QString &folder : folders) {
        // Plain joining, so each folder must end in "\". The first hit wins, and a file of the
        // same name in a later folder is not looked at.
        const QString candidate = folder + name;
        if (common::FileExists(candidate, true, common::ExistsRule::Compiler))
            return spelledAsOnDisk(candidate);
    }
    return QString();
}

int CompileFromCommandLine(const CommandCompile &typed)
{
    CommandCompile command = typed;
    // Respelled before use, because this path gives the first search folder and is also handed to
    // the writers.
    command.sifPath = spelledAsOnDisk(typed.sifPath);
    auto scan = ScanSif(command.sifPath);
    if (!scan)
        return common::kExitFailed;
    if (scan->rows.isEmpty()) {
        platform::showMessage(QStringLiteral("The SIF file names no files to pack (License, Readme, "
                                             "InstallPicture or RequiredFiles). Nothing was compiled."),
                              QStringLiteral("Nothing to compile"), platform::Icon::Exclamation);
        return common::kExitFailed;
    }

    const QStringList folders = QStringList{common::FolderOf(command.sifPath)} + command.searchFolders;
    QStringList missing;
    QByteArray picture;
    for (RequiredRow &row : scan->rows) {
        const QString found = FindListedFile(row.text, folders);
        if (found.isEmpty()) {
            // The loop goes on after a miss, so that one message can name all the missing files.
            missing << row.text;
            continue;
        }
        if (row.picture) {
            // Loaded for a plain package too, although only the EXE job uses the bytes. A picture
            // that fails to load ends the run at once, before any missing files are reported.
            const auto loaded = LoadInstallPicture(found);
            if (!loaded)
                return common::kExitFailed;
            picture = *loaded;
        }
        // From here on the row holds a full path instead of the listed name; the file list below
        // is built from it.
        row.text = found;
        row.located = true;
    }
    if (!missing.isEmpty()) {
        platform::showMessage(QStringLiteral("Some of the required files are not located!\nNot found in ")
                                  + folders.join(QStringLiteral(", ")) + QStringLiteral(": ")
                                  + missing.join(QStringLiteral(", ")),
                              QStringLiteral("Locate required files"), platform::Icon::Exclamation);
        return common::kExitFailed;
    }

    QStringList files;
    for (const RequiredRow &row : scan->rows)
        files << row.text;

    if (!command.exe) {
        if (WriteSifPackage(files, command.sifPath, command.output) != CompileResult::Written)
            return common::kExitFailed;
        ShowSifPackageDone(command.output);
        return common::kExitOk;
    }

    // Checked before the work folder is prepared, so a failed check leaves nothing to remove.
    if (!CheckSetupStub(command.programFolder))
        return common::kExitFailed;
    WorkFolder workFolder; // removed when the command ends
    if (!workFolder.prepare())
        return common::kExitFailed;
    // The picture is empty when no row was marked as one.
    const SetupExeJob job{command.programFolder,     files,   command.sifPath, command.output,
                          command.includeSetupFiles, picture, scan->title,     scan->author};
    if (WriteSetupExe(job, workFolder) != CompileResult::Written)
        return common::kExitFailed;
    ShowSetupExeDone(command.output);
    return common::kExitOk;
}

} // namespace compiler
