#include "common/exitcodes.h"
#include "installer/wizard/silentdriver.h"
#include "installer/wizard/silentoptions.h"
#include "platform/appnames.h"
#include "platform/drivemap.h"
#include "platform/drivemapsources.h"
#include "platform/programfolder.h"

#if __has_include("installer/wizard/view/wizardwindow.h")
#define TORVEX_WIZARD_WINDOW 1
#include "installer/wizard/view/wizardwindow.h"
#endif

#include <QCoreApplication>
#include <QTextStream>

namespace {

QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// The command line as the one Windows path the wizard opens; a host path that lies on no drive
// stays as it is, so the wizard refuses it showing what was given.
QString windowCommandLine(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QString windows = platform::argumentToWindows(path);
    return windows.isEmpty() ? path : windows;
}

} // namespace

int main(int argc, char **argv)
{
    using installer::wizard::SilentOptions;
    const SilentOptions options = installer::wizard::ParseTorvexArguments(argumentsOf(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (options.kind) {
    case SilentOptions::Kind::Help:
        out << installer::wizard::TorvexUsageText();
        return common::kExitOk;
    case SilentOptions::Kind::Version:
        out << installer::wizard::TorvexVersionText();
        return common::kExitOk;
    case SilentOptions::Kind::Usage:
        err << "torvex: " << options.error << "\nTry 'torvex --help'.\n";
        return common::kExitUsage;
    case SilentOptions::Kind::Silent: {
        QCoreApplication app(argc, argv);
        platform::reportMalformedDrives(QStringLiteral("torvex"));
        QCoreApplication::setApplicationName(platform::kInstallerName);
        return installer::wizard::RunSilent(options, platform::programFolder());
    }
    case SilentOptions::Kind::Window:
        break;
    }
#ifdef TORVEX_WIZARD_WINDOW
    // The window (installer/wizard/view) makes its QApplication and runs the wizard with
    // StartOptions{platform::programFolder(), the command line below}; the command line comes as the one
    // Windows path the start-up opens.
    return installer::wizard::RunWizardWindow(argc, argv, windowCommandLine(options.windowPath));
#else
    (void)windowCommandLine;
    err << "torvex: this build has no window; use --silent SIF (see torvex --help).\n";
    return common::kExitUsage;
#endif
}
