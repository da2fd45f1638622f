/*
 * Builds the two kinds of output from the located files. WriteSifPackage checks the output name
 * and packs the files with the SIF text last. WriteSetupExe unpacks "setup.ex_" into the work
 * folder, packs the scenery, packs that again with the stub or all setup files, and has JoinFiles
 * put stub, outer package and trailer into one program. Both report their own failures, so callers
 * act on the CompileResult alone. Folder paths are joined to names directly and must end in "\".
 */
#include "compiler/compilesif.h"

#include "common/fileprobe.h"
#include "common/pathtext.h"
#include "compiler/compilemessages.h"
#include "compiler/fixedwidth.h"
#include "compiler/joinfiles.h"
#include "compiler/outputcheck.h"
#include "compiler/workfolder.h"
#include "package/packagemagic.h"
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace compiler {

namespace {

const QString kStubName = QStringLiteral("setup.ex_");

// QFileInfo gives 0 for a file that does not exist, which the size tests then treat as too old.
qint64 hostSize(const QString &windowsPath)
{
    return QFileInfo(platform::toHost(windowsPath)).size();
}

// A temporary package beside the program, deleted when it goes, whatever became of the compilation.
struct TempFile {
    explicit TempFile(const QString &windowsPath) : path(windowsPath) {}
    // An empty path means no name was reserved. toHost can also give "" for an unmapped drive;
    // either way there is nothing to delete.
    ~TempFile()
    {
        const QString host = path.isEmpty() ? QString() : platform::toHost(path);
        if (!host.isEmpty())
            QFile::remove(host);
    }
    // Two owners of one path would delete the package while the other still needs it.
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    const QString path;
};

// Every file of the unpacked "setup.ex_", hidden and system ones too, in name order.
QStringList workFolderFiles(const QString &workFolder)
{
    QStringList files;
    const QDir dir(platform::toHost(workFolder));
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        files << workFolder + name;
    return files;
}

// Adds the execute bits to the permissions the file already has, leaving read and write rights as
// they are.
void makeExecutable(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::ExeOwner | QFileDevice::ExeUser
                                    | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

} // namespace

bool SetupStubUsable(const QString &programFolder)
{
    const QString stub = programFolder + kStubName;
    // The limit itself is refused: 1999999 bytes is too old, 2000000 is accepted.
    return common::FileExists(stub, true, common::ExistsRule::Compiler) && hostSize(stub) > kOldestSetupStubSize;
}

// Keep its two conditions in step with SetupStubUsable(), or the check box could offer a program
// that compiling then refuses.
bool CheckSetupStub(const QString &programFolder)
{
    const QString stub = programFolder + kStubName;
    if (!common::FileExists(stub, true, common::ExistsRule::Compiler)) {
        platform::showMessage(QStringLiteral("Could not find ''setup.ex_''. Make sure this file\n"
                                             "is located in the same folder as this program."),
                              QStringLiteral("Error finding setup.ex_"), platform::Icon::Exclamation);
        return false;
    }
    if (hostSize(stub) <= kOldestSetupStubSize) {
        platform::showMessage(QStringLiteral("This version of ''setup.ex_'' is too old.\n"
                                             "Check Torvex Homepage for updates."),
                              QStringLiteral("File out of date"), platform::Icon::Exclamation);
        return false;
    }
    return true;
}

CompileResult WriteSifPackage(const QStringList &files, const QString &sifPath, const QString &output)
{
    // One list serves both the check and the package, so whatever is packed is also protected from
    // being overwritten.
    const QStringList inputs = files + QStringList{sifPath};
    if (!CheckOutputIsNoInput(output, inputs))
        return CompileResult::Failed;
    QString error;
    if (!package::WritePackage(output, inputs, &error)) {
        ReportWriteFailure(output, error);
        return CompileResult::Failed;
    }
    return CompileResult::Written;
}

// Text is converted before it is cut or filled, so each field is exactly 50 bytes. With a picture
// of 32278 bytes the trailer has 32278 + 50 + 50 = 32378 bytes, without one 100.
QByteArray SetupTrailer(const QByteArray &picture, const QString &title, const QString &author)
{
    QByteArray trailer = picture;
    trailer += FixedWidth(platform::toAnsi(title), kTrailerTextWidth);
    trailer += FixedWidth(platform::toAnsi(author), kTrailerTextWidth);
    return trailer;
}

CompileResult WriteSetupExe(const SetupExeJob &job, WorkFolder &workFolder)
{
    const QString stubPackage = job.programFolder + kStubName;
    // The stub package counts as an input too: writing the program over it would destroy the
    // source of later compilations.
    if (!CheckOutputIsNoInput(job.exePath, job.files + QStringList{job.sifPath, stubPackage}))
        return CompileResult::Failed;
    // A "setup.ex_" that is no package leaves the index empty (after its message) and unpacks
    // nothing; the missing stub is caught below. A damaged package has said so: that is all.
    package::PackageIndex index;
    if (!package::ReadPackageIndex(stubPackage, index, package::PackageReader::Compiler)
        && package::BeginsWithPackageMagic(stubPackage))
        return CompileResult::Failed;
    QString unpackedInto = workFolder.path();
    if (!package::ExtractPackage(stubPackage, index, unpackedInto, package::PackageReader::Compiler))
        return CompileResult::Failed;
    // Reached only after a successful extraction. From here on workFolder.path() is joined
    // directly with file names.
    workFolder.markUnpacked();

    // Each name is made at once, so a compilation running beside this one takes other names; neither
    // may be the program's own name, as deleting it would delete the program.
    const QString outputFolder = common::FolderOf(job.exePath);
    QString error;
    // Both packages belong to this function's scope, so each return below, failed or not, deletes
    // them.
    const TempFile sceneryPackage(
        ReserveTempName(outputFolder, QStringLiteral("setup"), QStringLiteral(".sif"), job.exePath, &error));
    // When the first name could not be had, no second one is tried, so error still holds the first
    // reason.
    const TempFile outerPackage(
        sceneryPackage.path.isEmpty()
            ? QString()
            : ReserveTempName(outputFolder, QStringLiteral("setup"), QStringLiteral(".cab"), job.exePath, &error));
    // Covers both reservations, as a failed first one leaves this path empty as well.
    if (outerPackage.path.isEmpty()) {
        ReportWriteFailure(job.exePath, error);
        return CompileResult::Failed;
    }
    if (!package::WritePackage(sceneryPackage.path, job.files + QStringList{job.sifPath}, &error)) {
        ReportWriteFailure(job.exePath, error);
        return CompileResult::Failed;
    }

    // Without its stub the program could not run, whether or not the setup files go along.
    const QString stub = workFolder.path() + kStubName;
    // Also catches a "setup.ex_" that unpacked to nothing. Fatal rather than Failed makes the
    // controller remove the work folder and ask the program to quit.
    if (!common::FileExists(stub, true, common::ExistsRule::Compiler)) {
        platform::showMessage(QStringLiteral("Something went seriously wrong! You probably have a wrong "
                                             "version of ''Setup.ex_''."),
                              QStringLiteral("Error"), platform::Icon::Critical);
        return CompileResult::Fatal;
    }
    // The stub inside the work folder bears the same name as the package it came from. It is in
    // the outer package either way: alone, or among all unpacked files. The scenery package goes
    // last.
    QStringList outer = job.includeSetupFiles ? workFolderFiles(workFolder.path()) : QStringList{stub};
    outer << sceneryPackage.path;

    // Joining starts only after the outer package is written. The stub's bytes come first so that
    // the result runs as a program, with the package and trailer behind them.
    if (!package::WritePackage(outerPackage.path, outer, &error)
        || !JoinFiles(stub, outerPackage.path, job.exePath, SetupTrailer(job.picture, job.title, job.author), &error)) {
        ReportWriteFailure(job.exePath, error);
        return CompileResult::Failed;
    }
    // The joined file is newly created and would not otherwise be marked as runnable on hosts that
    // use execute bits.
    makeExecutable(job.exePath);
    return CompileResult::Written;
}

} // namespace compiler
