/*
 * Starts programs named by Windows paths and passes documents or web addresses to the desktop.
 * Both start calls go through prepare(), which maps the path, chooses between Wine and a direct
 * run, and returns either a filled Launch or an error number. startAndWait() then blocks until the
 * process ends, while startDetached() lets it run on its own. openDocument() starts nothing until
 * documentUrl() has turned its text into a usable URL.
 */
#include "platform/programs.h"

#include "platform/appnames.h"
#include "platform/commandline.h"
#include "platform/drivemap.h"
#include "platform/regularfile.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

constexpr int fileNotFound = 2;
constexpr int accessDenied = 5;

// What to run for a program file: itself, or Wine with it.
struct Launch {
    QString program;
    QStringList arguments;
    QString workingFolder;
    int errorNumber = 0;
};

// A file that cannot be opened or is shorter than two bytes counts as no Windows program, so
// prepare() goes on to its execute permission check.
bool isWindowsProgram(const QString &hostPath)
{
    QFile file;
    return openRegularFile(file, hostPath) && file.read(2) == "MZ";
}

QString wineProgram()
{
    const QString wine = SettingsStore(kInstallerName).value(kSettingWine, QStringLiteral("wine"));
    // A setting with a slash is taken as a path and must name an executable file; a bare name is
    // searched on PATH. Empty means no Wine was found.
    if (wine.contains(QLatin1Char('/'))) {
        const QFileInfo info(wine);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(wine);
}

Launch prepare(const QString &windowsProgram, const QStringList &arguments)
{
    Launch launch;
    const QString host = toHost(windowsProgram);
    const QFileInfo info(host);
    if (host.isEmpty() || !info.isFile()) {
        launch.errorNumber = fileNotFound;
        return launch;
    }
    launch.workingFolder = info.absolutePath();
    // Tested before the execute permission, because Wine only reads the file: a Windows program
    // without that permission still starts.
    if (isWindowsProgram(host)) {
        launch.program = wineProgram();
        if (launch.program.isEmpty()) {
            launch.errorNumber = fileNotFound;
            return launch;
        }
        launch.arguments = QStringList{host} + arguments;
        return launch;
    }
    if (!info.isExecutable()) {
        launch.errorNumber = accessDenied;
        return launch;
    }
    launch.program = info.absoluteFilePath();
    launch.arguments = arguments;
    return launch;
}

// Lets splitCommandLine() test where the program name ends. Folders do not count, so a prefix that
// names only a folder is not taken for the program.
bool existsAsFile(const QString &windowsPath)
{
    const QString host = toHost(windowsPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

} // namespace

StartResult startAndWait(const QString &windowsCommandLine, const std::function<void()> &started)
{
    const CommandLine line = splitCommandLine(windowsCommandLine, existsAsFile);
    const Launch launch = prepare(line.program, splitArguments(line.arguments));
    if (launch.errorNumber)
        return {false, launch.errorNumber};
    QProcess process;
    // The child shares this process's own input and output streams, so no pipe has to be drained
    // during the wait below.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.setWorkingDirectory(launch.workingFolder);
    process.start(launch.program, launch.arguments);
    if (!process.waitForStarted(-1))
        return {false, process.error() == QProcess::FailedToStart ? fileNotFound : accessDenied};
    // Calling an empty std::function would throw, and the default argument is empty.
    if (started)
        started();
    process.waitForFinished(-1);
    // Reports the start only: a program that ends with a failing exit code still gives {true, 0}.
    return {true, 0};
}

bool startDetached(const QString &windowsProgram, const QStringList &arguments, const QString &workingFolder)
{
    Launch launch = prepare(windowsProgram, arguments);
    if (launch.errorNumber)
        return false;
    // A folder that cannot be mapped or does not exist is no error; the program's own folder from
    // prepare() stays in use.
    if (!workingFolder.isEmpty()) {
        const QString host = toHost(workingFolder);
        if (!host.isEmpty() && QFileInfo(host).isDir())
            launch.workingFolder = host;
    }
    return QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder);
}

QUrl documentUrl(const QString &windowsPathOrUrl)
{
    const QString text = windowsPathOrUrl.trimmed();
    if (text.isEmpty())
        return {};
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // The colon must come after at least two characters, so the drive in "C:\a.txt" (colon at 1)
    // is no scheme, while "http:" (colon at 4) is.
    if (colon > 1 && schemes.contains(text.left(colon).toLower())) {
        const QUrl url(text, QUrl::TolerantMode);
        return url.isValid() ? url : QUrl();
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + text, QUrl::TolerantMode);
    // Everything else is tried as a Windows path, including text with a scheme outside the list.
    // An existing folder passes as well as a file.
    const QString host = toHost(text);
    if (host.isEmpty() || !QFileInfo::exists(host))
        return {};
    return QUrl::fromLocalFile(host);
}

bool openDocument(const QString &windowsPathOrUrl)
{
    const QUrl url = documentUrl(windowsPathOrUrl);
    if (!url.isValid() || url.isEmpty())
        return false;
    // xdg-open is what QDesktopServices runs on this desktop; calling it keeps this layer on
    // QtCore. The address is one argument, never a shell text.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    // True means that xdg-open was started, not that the document was opened. Full encoding turns
    // a blank in a name into %20.
    return QProcess::startDetached(opener, {url.toString(QUrl::FullyEncoded)});
}

} // namespace platform
