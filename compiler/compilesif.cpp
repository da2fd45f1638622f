#include "compiler/compilesif.h"

#include "common/fileprobe.h"
#include "common/pathtext.h"
#include "compiler/compilemessages.h"
#include "compiler/fixedwidth.h"
#include "compiler/joinfiles.h"
#include "compiler/workfolder.h"
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kStubName = QStringLiteral("setup.ex_");

qint64 hostSize(const QString &windowsPath)
{
    return QFileInfo(platform::toHost(windowsPath)).size();
}

void removeFile(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    if (!host.isEmpty())
        QFile::remove(host);
}

// Every file of the unpacked "setup.ex_", hidden and system ones too, in name order.
QStringList workFolderFiles(const QString &workFolder)
{
    QStringList files;
    const QDir dir(platform::toHost(workFolder));
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System,
                                            QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        files << workFolder + name;
    return files;
}

void makeExecutable(const QString &windowsPath)
{
    const QString host = platform::toHost(windowsPath);
    QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::ExeOwner
                                    | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther);
}

} // namespace

bool SetupStubUsable(const QString &programFolder)
{
    const QString stub = programFolder + kStubName;
    return FileExists(stub, true, ExistsRule::Compiler) && hostSize(stub) > kOldestSetupStubSize;
}

bool CheckSetupStub(const QString &programFolder)
{
    const QString stub = programFolder + kStubName;
    if (!FileExists(stub, true, ExistsRule::Compiler)) {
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
    QString error;
    if (!WritePackage(output, files + QStringList{sifPath}, &error)) {
        ReportWriteFailure(output, error);
        return CompileResult::Failed;
    }
    return CompileResult::Written;
}

QByteArray SetupTrailer(const QByteArray &picture, const QString &title, const QString &author)
{
    QByteArray trailer = picture;
    trailer += FixedWidth(platform::toAnsi(title), kTrailerTextWidth);
    trailer += FixedWidth(platform::toAnsi(author), kTrailerTextWidth);
    return trailer;
}

CompileResult WriteSetupExe(const SetupExeJob &job, QString &workFolder)
{
    // A "setup.ex_" that is no package leaves the index empty (after its message) and unpacks
    // nothing; the missing stub is caught below.
    const QString stubPackage = job.programFolder + kStubName;
    PackageIndex index;
    ReadPackageIndex(stubPackage, index, PackageReader::Compiler);
    if (!ExtractPackage(stubPackage, index, workFolder, PackageReader::Compiler))
        return CompileResult::Failed;
    if (!workFolder.endsWith(QLatin1Char('\\')))
        workFolder += QLatin1Char('\\');

    const QString outputFolder = FolderOf(job.exePath);
    // Neither temporary package may take the program's own name: deleting it would delete the program.
    const QString sceneryPackage
        = FreeTempName(outputFolder, QStringLiteral("setup"), QStringLiteral(".sif"), job.exePath);
    const QString outerPackage
        = FreeTempName(outputFolder, QStringLiteral("setup"), QStringLiteral(".cab"), job.exePath);

    if (WriteSifPackage(job.files, job.sifPath, sceneryPackage) != CompileResult::Written)
        return CompileResult::Failed;

    // Without its stub the program could not run, whether or not the setup files go along.
    const QString stub = workFolder + kStubName;
    if (!FileExists(stub, true, ExistsRule::Compiler)) {
        // A compilation that fails writes nothing, not even the finished scenery package.
        removeFile(sceneryPackage);
        platform::showMessage(QStringLiteral("Something went seriously wrong! You probably have a wrong "
                                             "version of ''Setup.ex_''."),
                              QStringLiteral("Error"), platform::Icon::Critical);
        return CompileResult::Fatal;
    }
    QStringList outer = job.includeSetupFiles ? workFolderFiles(workFolder) : QStringList{stub};
    outer << sceneryPackage;

    QString error;
    bool written = WritePackage(outerPackage, outer, &error);
    QString failedFile = outerPackage;
    if (written) {
        written = JoinFiles(stub, outerPackage, job.exePath,
                            SetupTrailer(job.picture, job.title, job.author), &error);
        failedFile = job.exePath;
    }
    removeFile(sceneryPackage);
    removeFile(outerPackage);
    if (!written) {
        ReportWriteFailure(failedFile, error);
        return CompileResult::Failed;
    }
    makeExecutable(job.exePath);
    return CompileResult::Written;
}
