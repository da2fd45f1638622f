/*
 * Chooses between the window and a command-line run by the parsed command. Help, version and usage
 * errors are answered without any Qt application object; the window gets a QApplication and other
 * commands a QCoreApplication, which needs no display. Each of these two runs installs its own
 * prompts before work starts and removes them before they go out of scope.
 */
#include "library/app/clioptions.h"
#include "library/app/clirun.h"
#include "library/app/librarywindow.h"
#include "platform/appnames.h"
#include "platform/drivemapsources.h"
#include "platform/gui/qtprompts.h"
#include "platform/silentprompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {
// Reads argv directly because parsing happens before an application object exists; the program
// name at index 0 is skipped.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int runWindow(int argc, char **argv, const QString &file)
{
    QApplication app(argc, argv);
    platform::reportMalformedDrives(QStringLiteral("ombrix"));
    QApplication::setApplicationName(platform::kComponentName);
    QApplication::setApplicationVersion(QStringLiteral(TORVEX_VERSION));
    library::app::LibraryWindow window;
    platform::QtPrompts prompts(&window);
    platform::setPrompts(&prompts);
    window.show();
    // Opened after the prompts are set and the window is shown, so a message about the file can
    // appear over the window.
    if (!file.isEmpty())
        window.controller().openHostPath(file);
    const int status = app.exec();
    // The prompts are a local object, so the global pointer to them is reset before they are
    // destroyed.
    platform::setPrompts(nullptr);
    return status;
}
} // namespace

int main(int argc, char **argv)
{
    const library::app::CliCommand command = library::app::parseCommandLine(argumentsOf(argc, argv));
    QTextStream out(stdout);
    QTextStream err(stderr);
    switch (command.kind) {
    case library::app::CliCommand::Kind::Window:
        return runWindow(argc, argv, command.file);
    case library::app::CliCommand::Kind::Help:
        out << library::app::usageText();
        return common::kExitOk;
    case library::app::CliCommand::Kind::Version:
        out << "ombrix " << TORVEX_VERSION << '\n';
        return common::kExitOk;
    case library::app::CliCommand::Kind::Usage:
        err << "ombrix: " << command.error << "\nTry 'ombrix --help'.\n";
        return common::kExitUsage;
    default:
        break;
    }
    QCoreApplication app(argc, argv);
    platform::reportMalformedDrives(QStringLiteral("ombrix"));
    QCoreApplication::setApplicationName(platform::kComponentName);
    platform::SilentPrompts prompts(stderr);
    platform::setPrompts(&prompts);
    const int status = library::app::runCommand(command, out, err);
    platform::setPrompts(nullptr);
    return status;
}
