/*
 * Runs the self-installing program from start to finish: it unpacks itself into a temporary
 * folder, picks an installer, hands it the scenery package and waits for its exit code. An
 * attended run passes the package on through a setting, an unattended one through the arguments.
 * While the installer runs, PassSignalsOn sends interrupts on to the process in g_installer. The
 * unpacked files must outlive the installer, so RunSetup holds the folder until it returns.
 */
#include "installer/stub/setuprun.h"

#include "common/fileprobe.h"
#include "installer/stub/handover.h"
#include "installer/stub/selfunpack.h"
#include "platform/appnames.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace installer::stub {

namespace {

const QString kApplication = platform::kInstallerName;
const QString kAppPath = platform::kSettingAppPath;
const QString kFzStart = platform::kSettingFzStart;
constexpr int kFailed = 1;

// The one value a signal handler may touch: the installer to pass an interrupt on to, so that
// the stub itself lives on to remove its folder.
volatile sig_atomic_t g_installer = 0;

// Makes no call but kill, which is allowed in a signal handler. Until the installer's process id
// is stored the value is 0 and the signal is dropped; kill with 0 would reach the stub's whole
// process group.
void passOn(int signal)
{
    if (g_installer > 0)
        ::kill(pid_t(g_installer), signal);
}

// Sets the handlers for its own lifetime and puts the former ones back at the end. It cannot be
// copied, since each copy's destructor would restore them again.
class PassSignalsOn {
public:
    PassSignalsOn()
    {
        struct sigaction action {};
        action.sa_handler = passOn;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kCount; ++i)
            sigaction(kSignals[i], &action, &m_old[i]);
    }
    ~PassSignalsOn()
    {
        for (int i = 0; i < kCount; ++i)
            sigaction(kSignals[i], &m_old[i], nullptr);
        g_installer = 0;
    }
    PassSignalsOn(const PassSignalsOn &) = delete;
    PassSignalsOn &operator=(const PassSignalsOn &) = delete;

private:
    static constexpr int kCount = 3;
    static constexpr int kSignals[kCount] = {SIGINT, SIGTERM, SIGHUP};
    struct sigaction m_old[kCount] {};
};

int fail(const QString &text)
{
    platform::showMessage(text, QStringLiteral("Torvex Setup"), platform::Icon::Critical);
    return kFailed;
}

// Adds the owner's execute bit and keeps the other permissions. A missing file is left alone, as
// the program need not carry an installer.
void makeExecutable(const QString &hostPath)
{
    if (QFile::exists(hostPath))
        QFile::setPermissions(hostPath, QFile::permissions(hostPath) | QFileDevice::ExeOwner);
}

int runInstaller(const QString &program, const QStringList &arguments)
{
    // Declared before the process, so it is destroyed after it and the handlers stay in place
    // until then.
    PassSignalsOn passing;
    QProcess installer;
    installer.setProcessChannelMode(QProcess::ForwardedChannels);
    installer.setInputChannelMode(QProcess::ForwardedInputChannel);
    installer.start(program, arguments);
    // The -1 means no time limit, here and for the finish below, where a person may be working
    // through the installer.
    if (!installer.waitForStarted(-1))
        return fail(QStringLiteral("The installer %1 could not be started: %2").arg(program, installer.errorString()));
    g_installer = sig_atomic_t(installer.processId());
    installer.waitForFinished(-1);
    // After a crash the exit code means nothing, so the fixed failure status stands in for it.
    if (installer.exitStatus() != QProcess::NormalExit)
        return kFailed;
    return installer.exitCode();
}

} // namespace

int RunSetup(const QString &selfHostPath, const QStringList &arguments)
{
    const QString tempRoot = platform::toHost(common::GetTempFolder());
    // The X's become a unique suffix, and the destructor removes the folder on every return below.
    QTemporaryDir folder((tempRoot.isEmpty() ? QDir::tempPath() : tempRoot) + QStringLiteral("/Torvex_Setup_XXXXXX"));
    if (!folder.isValid())
        return fail(QStringLiteral("No temporary folder could be made: %1").arg(folder.errorString()));

    const std::optional<UnpackedSetup> setup = UnpackSelf(selfHostPath, folder.path());
    if (!setup)
        return kFailed;

    platform::SettingsStore settings(kApplication);
    // Read before the installer runs, so that the old value can be written back afterwards.
    const QString appPath = settings.value(kAppPath);
    // Unpacked files may lack the execute bit, without which the installer could not be started.
    makeExecutable(folder.filePath(kInstallerFile));
    const QString installer = FindInstaller(folder.path(), appPath);
    if (installer.isEmpty())
        return fail(QStringLiteral("Torvex, the installer of this scenery, is not installed, and this program does "
                                   "not carry it.\nInstall Torvex, or ask the author for a program that includes "
                                   "the Torvex setup files."));

    if (!IsUnattended(arguments)) {
        const QString handOver = platform::toWindows(setup->sceneryPackage);
        if (handOver.isEmpty())
            return fail(
                QStringLiteral("The temporary folder %1 lies on no drive of the drive map.").arg(folder.path()));
        // Has to be stored before the installer starts, since the arguments of an attended run do
        // not name the package.
        settings.setValue(kFzStart, handOver);
    }
    const int status = runInstaller(installer, InstallerArguments(arguments, setup->sceneryPackage));
    // An installer run from the unpacked files stored their folder, which is about to go.
    if (installer.startsWith(folder.path() + QLatin1Char('/')))
        settings.setValue(kAppPath, appPath);
    return status;
}

} // namespace installer::stub
