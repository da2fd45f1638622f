// zelvane: the compiler window, or a command-line mode that needs no display.

#include "compiler/commandline.h"
#include "compiler/compilercontroller.h"
#include "compiler/view/mainfrm.h"
#include "platform/appnames.h"
#include "platform/drivemapsources.h"
#include "platform/gui/qtprompts.h"
#include "platform/programfolder.h"
#include "platform/silentprompts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Works on the raw argv because the list is needed before an application object exists.
QStringList argumentsOf(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Declaration order matters: window is destroyed before the prompts and controller it uses, and
// app outlives them all.
int runWindow(int argc, char **argv, const QStringList &arguments)
{
    QApplication app(argc, argv);
    platform::reportMalformedDrives(QStringLiteral("zelvane"));
    QApplication::setApplicationName(platform::kCompilerName);
    platform::QtPrompts prompts;
    platform::setPrompts(&prompts);

    compiler::CompilerController controller;
    compiler::view::mainFrm window(controller);
    prompts.setParent(&window);
    controller.start();
    window.show();
    // The program name and one more argument: a SIF path to open. It is opened after show(), so a
    // refusal appears with the window already up.
    if (arguments.size() == 2) {
        const QString sif = compiler::WindowsPathOf(arguments.at(1));
        if (!sif.isEmpty())
            controller.openSif(sif);
    }
    const int code = app.exec();
    // prompts is a local object; the global pointer must be cleared before it goes.
    platform::setPrompts(nullptr);
    return code;
}

// Builds a QCoreApplication, which needs no display, and installs prompts that open no dialogs.
int runCommandLine(int argc, char **argv, const QStringList &arguments)
{
    QCoreApplication app(argc, argv);
    platform::reportMalformedDrives(QStringLiteral("zelvane"));
    QCoreApplication::setApplicationName(platform::kCompilerName);
    platform::SilentPrompts prompts;
    platform::setPrompts(&prompts);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int code = compiler::RunCommandLine(arguments, out, err, platform::programFolder());
    platform::setPrompts(nullptr);
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    // The arguments decide which application class is created, and a process may have just one, so
    // they are read first.
    const QStringList arguments = argumentsOf(argc, argv);
    return compiler::OpensWindow(arguments) ? runWindow(argc, argv, arguments) : runCommandLine(argc, argv, arguments);
}
