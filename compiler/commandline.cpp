/*
 * Parses the program's arguments and runs one of four commands: compile, pack, list or extract.
 * Misuse is reported on the error stream with kExitUsage, before a command touches any file. The
 * commands turn host paths into Windows paths through WindowsPathOf, which shows its own message,
 * so an empty result only has to be passed on as kExitFailed. List and extract share readPackage,
 * while compile fills a CommandCompile and hands it over.
 */
#include "compiler/commandline.h"

#include "common/fileprobe.h"
#include "compiler/commandcompile.h"
#include "compiler/compilemessages.h"
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <filesystem>

namespace compiler {

namespace {

// The options serve both to declare the parser's options and to query them afterwards. A new one
// must also join the addOptions list in RunCommandLine, or parse() rejects it as unknown.
struct Options {
    QCommandLineOption compile{QStringLiteral("compile"),
                               QStringLiteral("Compile the SIF text file <sif> with every file it names."),
                               QStringLiteral("sif")};
    QCommandLineOption output{QStringLiteral("output"),
                              QStringLiteral("Write the compiled SIF package (or, with --exe, program) to <out>."),
                              QStringLiteral("out")};
    QCommandLineOption exe{QStringLiteral("exe"),
                           QStringLiteral("Compile to a single self-installing EXE file (needs setup.ex_ "
                                          "beside zelvane).")};
    QCommandLineOption includeSetup{QStringLiteral("include-setup"),
                                    QStringLiteral("With --exe: include the Torvex setup files.")};
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("Look for the listed files in <dir> too, after the SIF's folder "
                                           "(may be given more than once)."),
                            QStringLiteral("dir")};
    QCommandLineOption pack{QStringLiteral("pack"),
                            QStringLiteral("Pack the FILE arguments, in order, into the SIF package <out>."),
                            QStringLiteral("out")};
    QCommandLineOption list{QStringLiteral("list"),
                            QStringLiteral("List the entries of <pkg>: name, size and data position, "
                                           "separated by tabs."),
                            QStringLiteral("pkg")};
    QCommandLineOption extract{QStringLiteral("extract"),
                               QStringLiteral("Extract every entry of <pkg> into the folder DIR."),
                               QStringLiteral("pkg")};
    // An ordinary option, so that RunCommandLine can print the help to the stream it was given and
    // return a status.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the version.")};
};

// Returns the exit status, so a caller can report the misuse and leave in one statement.
int usageError(QTextStream &err, const QString &reason)
{
    err << "zelvane: " << reason << "\nTry 'zelvane --help'.\n";
    err.flush();
    return common::kExitUsage;
}

// Converts every path before writing, so a single file outside the drives ends the command with
// the output untouched. The files keep the order in which they were typed.
int packCommand(const QString &outHost, const QStringList &fileHosts)
{
    const QString output = WindowsPathOf(outHost);
    if (output.isEmpty())
        return common::kExitFailed;
    QStringList files;
    for (const QString &host : fileHosts) {
        const QString file = WindowsPathOf(host);
        if (file.isEmpty())
            return common::kExitFailed;
        files << file;
    }
    QString error;
    if (!package::WritePackage(output, files, &error)) {
        ReportWriteFailure(output, error);
        return common::kExitFailed;
    }
    return common::kExitOk;
}

// The Windows path of a package named on the command line, its index read; "" after a message
// when it is not there or cannot be read.
QString readPackage(const QString &packageHost, package::PackageIndex &index)
{
    const QString package = WindowsPathOf(packageHost);
    // The empty path is returned as it is, since WindowsPathOf has already shown the message.
    if (package.isEmpty())
        return package;
    // Tested apart from reading, so that a missing package gets its own message.
    if (!common::FileExists(package, true, common::ExistsRule::Compiler)) {
        platform::showMessage(QStringLiteral("Could not find ''%1''.").arg(package), QStringLiteral("File not found"),
                              platform::Icon::Exclamation);
        return QString();
    }
    // The index is filled through the reference; a caller may use it only when the returned path
    // is not empty.
    return package::ReadPackageIndex(package, index, package::PackageReader::Compiler) ? package : QString();
}

int listCommand(const QString &packageHost, QTextStream &out)
{
    package::PackageIndex index;
    // Only success matters here, as the listing is made from the index alone. An index without
    // entries prints nothing and still ends with kExitOk.
    if (readPackage(packageHost, index).isEmpty())
        return common::kExitFailed;
    for (const package::PackageEntry &entry : index)
        out << entry.name << '\t' << entry.size << '\t' << entry.dataPosition << '\n';
    out.flush();
    return common::kExitOk;
}

int extractCommand(const QString &packageHost, const QString &folderHost)
{
    package::PackageIndex index;
    // The package is read before the folder is made, so an unreadable package leaves no new folder
    // behind.
    const QString package = readPackage(packageHost, index);
    if (package.isEmpty())
        return common::kExitFailed;
    // Nothing is created outside the drives.
    QString folder = WindowsPathOf(folderHost);
    if (folder.isEmpty())
        return common::kExitFailed;
    std::error_code failure;
    // Creation needs the host path, while ExtractPackage gets the Windows path of the same folder.
    // Missing parents are created too, and a relative name counts from the current directory. With
    // the error_code argument a file system failure is returned instead of thrown.
    std::filesystem::create_directories(QFile::encodeName(QFileInfo(folderHost).absoluteFilePath()).toStdString(),
                                        failure);
    // The error code is tested and not the return value, because create_directories also returns
    // false when the folder already exists.
    if (failure) {
        platform::showMessage(QStringLiteral("Could not create the folder ''%1''.\n%2")
                                  .arg(folder, QString::fromLocal8Bit(failure.message().c_str())),
                              QStringLiteral("Error writing file"), platform::Icon::Critical);
        return common::kExitFailed;
    }
    return package::ExtractPackage(package, index, folder, package::PackageReader::Compiler) ? common::kExitOk
                                                                                             : common::kExitFailed;
}

} // namespace

// Converts a path typed on the command line. An empty result means the user has already been told,
// so callers stop without a second message.
QString WindowsPathOf(const QString &hostPath)
{
    const QString windows = platform::argumentToWindows(hostPath);
    if (windows.isEmpty())
        platform::showMessage(QStringLiteral("''%1'' lies outside every drive of the drive map. "
                                             "Map a drive that holds it (TORVEX_DRIVES or the Wine prefix).")
                                  .arg(QFileInfo(hostPath).absoluteFilePath()),
                              QStringLiteral("Path not on a drive"), platform::Icon::Exclamation);
    return windows;
}

// The first argument is the program's own name: "zelvane" and "zelvane a.sif" open the window,
// while "zelvane --help" and "zelvane a.sif b.sif" do not.
bool OpensWindow(const QStringList &arguments)
{
    return arguments.size() <= 1 || (arguments.size() == 2 && !arguments.at(1).startsWith(QLatin1Char('-')));
}

// Runs the command line and returns the exit status. The checks run from general to particular:
// syntax, help, version, the number of commands, then the rules of the chosen command. An empty
// programFolder is accepted unless --exe is given.
int RunCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err, const QString &programFolder)
{
    const Options o;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Zelvane packs a SIF text file and every file it names into one SIF package or a "
                       "self-installing program.\nWithout arguments, or with a SIF file alone, the window opens."));
    parser.addOptions(
        {o.compile, o.output, o.exe, o.includeSetup, o.from, o.pack, o.list, o.extract, o.help, o.version});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("With --pack: the files to pack. "
                                                "With --extract: the folder DIR."),
                                 QStringLiteral("[FILE...|DIR]"));
    // Unlike process(), parse() comes back on an error instead of ending the program. It also
    // comes first, so an unknown option is a usage error even beside --help.
    if (!parser.parse(arguments))
        return usageError(err, parser.errorText());
    // Help and version are answered before the commands are counted, since they are valid without
    // one.
    if (parser.isSet(o.help)) {
        // The usage line names the program as people type it, not by the path it was started from.
        out << parser.helpText().replace(QStringLiteral("Usage: ") + QCoreApplication::arguments().value(0),
                                         QStringLiteral("Usage: zelvane"));
        out.flush();
        return common::kExitOk;
    }
    if (parser.isSet(o.version)) {
        out << "zelvane 2.0 (Torvex " << TORVEX_VERSION << ")\n";
        out.flush();
        return common::kExitOk;
    }

    // Each command counts once however often it is given: --pack with --list makes 2, no command
    // makes 0, and both are refused. For a repeated command, value() later gives its last value.
    const int modes = int(parser.isSet(o.compile)) + int(parser.isSet(o.pack)) + int(parser.isSet(o.list))
                      + int(parser.isSet(o.extract));
    if (modes != 1)
        return usageError(err, QStringLiteral("give one of --compile, --pack, --list or --extract."));
    // Only noted here; it is tested after the --compile branch has returned, when any of these
    // options is out of place.
    const bool compileOnly = parser.isSet(o.output) || parser.isSet(o.exe) || parser.isSet(o.includeSetup)
                             || parser.isSet(o.from);
    const QStringList positional = parser.positionalArguments();

    if (parser.isSet(o.compile)) {
        if (!parser.isSet(o.output))
            return usageError(err, QStringLiteral("--compile needs --output."));
        if (parser.isSet(o.includeSetup) && !parser.isSet(o.exe))
            return usageError(err, QStringLiteral("--include-setup goes with --exe."));
        if (!positional.isEmpty())
            return usageError(err, QStringLiteral("unexpected argument '%1'.").arg(positional.first()));
        CommandCompile command;
        // Both paths are converted before either is tested, so two bad paths give two messages in
        // one run.
        command.sifPath = WindowsPathOf(parser.value(o.compile));
        command.output = WindowsPathOf(parser.value(o.output));
        if (command.sifPath.isEmpty() || command.output.isEmpty())
            return common::kExitFailed;
        // The folders are searched in the order typed. FindListedFile joins folder and name
        // directly, so "D:\tex" must become "D:\tex\" or "a.bmp" would be sought as "D:\texa.bmp".
        for (const QString &dir : parser.values(o.from)) {
            const QString folder = WindowsPathOf(dir);
            if (folder.isEmpty())
                return common::kExitFailed;
            command.searchFolders << platform::withTrailingBackslash(folder);
        }
        command.exe = parser.isSet(o.exe);
        command.includeSetupFiles = parser.isSet(o.includeSetup);
        command.programFolder = programFolder;
        if (command.exe && programFolder.isEmpty()) {
            // Called only for the message it shows when the program's folder lies outside the
            // drives; the result is not needed.
            WindowsPathOf(QCoreApplication::applicationDirPath());
            return common::kExitFailed;
        }
        return CompileFromCommandLine(command);
    }
    // Reached only without --compile, so any option that belongs to it is a misuse here.
    if (compileOnly)
        return usageError(err, QStringLiteral("--output, --exe, --include-setup and --from go with --compile."));
    if (parser.isSet(o.pack))
        return packCommand(parser.value(o.pack), positional);
    if (parser.isSet(o.list)) {
        if (!positional.isEmpty())
            return usageError(err, QStringLiteral("unexpected argument '%1'.").arg(positional.first()));
        return listCommand(parser.value(o.list), out);
    }
    // The package is the option's value and not a positional argument: in "--extract p.sif out"
    // only "out" is counted.
    if (positional.size() != 1)
        return usageError(err, QStringLiteral("--extract needs the package and one folder DIR."));
    return extractCommand(parser.value(o.extract), positional.first());
}

} // namespace compiler
