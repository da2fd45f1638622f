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
    const QString onDisk = platform::toWindows(platform::toHost(path));
    return onDisk.isEmpty() ? path : onDisk;
}

} // namespace

QString FindListedFile(const QString &listedName, const QStringList &folders)
{
    // A download address may follow the name after "|", as the installer reads the key.
    QString rest = listedName;
    const QString name = NextToken(rest, QStringLiteral("|"));
    for (const QString &folder : folders) {
        const QString candidate = folder + name;
        if (FileExists(candidate, true, ExistsRule::Compiler))
            return spelledAsOnDisk(candidate);
    }
    return QString();
}

int CompileFromCommandLine(const CommandCompile &typed)
{
    CommandCompile command = typed;
    command.sifPath = spelledAsOnDisk(typed.sifPath);
    auto scan = ScanSif(command.sifPath);
    if (!scan)
        return kExitFailed;
    if (scan->rows.isEmpty()) {
        platform::showMessage(QStringLiteral("The SIF file names no files to pack (License, Readme, "
                                             "InstallPicture or RequiredFiles). Nothing was compiled."),
                              QStringLiteral("Nothing to compile"), platform::Icon::Exclamation);
        return kExitFailed;
    }

    const QStringList folders = QStringList{FolderOf(command.sifPath)} + command.searchFolders;
    QStringList missing;
    QByteArray picture;
    for (RequiredRow &row : scan->rows) {
        const QString found = FindListedFile(row.text, folders);
        if (found.isEmpty()) {
            missing << row.text;
            continue;
        }
        if (row.picture) {
            const auto loaded = LoadInstallPicture(found);
            if (!loaded)
                return kExitFailed;
            picture = *loaded;
        }
        row.text = found;
        row.located = true;
    }
    if (!missing.isEmpty()) {
        platform::showMessage(QStringLiteral("Some of the required files are not located!\nNot found in ")
                                  + folders.join(QStringLiteral(", ")) + QStringLiteral(": ")
                                  + missing.join(QStringLiteral(", ")),
                              QStringLiteral("Locate required files"), platform::Icon::Exclamation);
        return kExitFailed;
    }

    QStringList files;
    for (const RequiredRow &row : scan->rows)
        files << row.text;

    if (!command.exe) {
        if (WriteSifPackage(files, command.sifPath, command.output) != CompileResult::Written)
            return kExitFailed;
        ShowSifPackageDone(command.output);
        return kExitOk;
    }

    if (!CheckSetupStub(command.programFolder))
        return kExitFailed;
    WorkFolder workFolder;   // removed when the command ends
    if (!workFolder.prepare())
        return kExitFailed;
    const SetupExeJob job{command.programFolder, files, command.sifPath, command.output,
                          command.includeSetupFiles, picture, scan->title, scan->author};
    if (WriteSetupExe(job, workFolder) != CompileResult::Written)
        return kExitFailed;
    ShowSetupExeDone(command.output);
    return kExitOk;
}

} // namespace compiler
