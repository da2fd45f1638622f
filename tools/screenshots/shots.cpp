// Makes the README's pictures: the wizard on a few pages as it installs the sample scenery into
// the demo simulator, the library manager on the demo simulator's library afterwards, and the
// compiler with the sample scenery's SIF. Everything happens in a temporary world (its own drive
// C:, home and settings); scripts/screenshots.sh runs it under Xvfb.
// Usage: torvex_screenshots SOURCE_FOLDER OUTPUT_FOLDER

#include "windowframe.h"

#include "compiler/compilercontroller.h"
#include "compiler/view/mainfrm.h"
#include "installer/wizard/view/mainfrm.h"
#include "installer/wizard/view/wizardwindow.h"
#include "installer/wizard/wizardcontroller.h"
#include "library/app/librarywindow.h"
#include "platform/drivemap.h"
#include "platform/programfolder.h"
#include "platform/silentprompts.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

namespace {

QTextStream err(stderr);

// Only files are visited, so empty folders are not recreated. QFile::copy neither creates folders
// nor overwrites, hence the mkpath for each target and the need for a fresh destination. The first
// failure ends the walk and leaves the files copied so far.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The wizard without the desktop: no document opens, no program starts.
class ShotWizard : public installer::wizard::WizardWindow {
public:
    void openDocument(const QString &, bool) override {}
    // The false tells the caller that nothing was started.
    bool startProgram(const QString &, const QString &) override { return false; }
};

class Shooter {
public:
    explicit Shooter(const QString &folder) : m_folder(folder) {}
    bool shoot(QWidget &window, const QString &name)
    {
        // Handling one batch of events can post more, such as layout and repaint requests, so
        // several rounds run before the picture is taken.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const bool saved = FramedShot(window).save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!saved)
            err << "torvex_screenshots: could not write " << name << ".png\n";
        // A failure sticks: later successes do not clear it, so callers may ignore the result of
        // shoot() and main asks failed() once at the end.
        m_failed |= !saved;
        return saved;
    }
    bool failed() const { return m_failed; }

private:
    QString m_folder;
    bool m_failed = false;
};

// Drives the controller directly instead of clicking buttons, so the order of calls decides which
// page each picture shows. Relies on main having mapped drive C:, compiled the package and
// installed the prompts. The result covers only the wizard's progress; picture failures stay in
// the shooter.
bool shootWizard(Shooter &shooter)
{
    using installer::wizard::WizardController;
    ShotWizard wizard;
    WizardController &c = wizard.controller();
    QWidget &window = wizard.window();
    if (!wizard.start(platform::programFolder(), QString(), false))
        return false;
    shooter.shoot(window, QStringLiteral("wizard-welcome"));
    c.NextFrame();
    // The compiled package that main has zelvane write, seen through the mapped drive.
    c.setSifText(QStringLiteral("C:\\Downloads\\korven_lake.sif"));
    shooter.shoot(window, QStringLiteral("wizard-select-sif"));
    c.NextFrame();
    shooter.shoot(window, QStringLiteral("wizard-licence"));
    // No picture is taken between these two steps.
    c.NextFrame();
    c.NextFrame();
    c.setFsPathText(QStringLiteral("C:\\FS2002\\"));
    shooter.shoot(window, QStringLiteral("wizard-simulator"));
    c.NextFrame();
    c.NextFrame();
    shooter.shoot(window, QStringLiteral("wizard-summary"));
    c.NextFrame();
    shooter.shoot(window, QStringLiteral("wizard-done"));
    // Pictures are saved even if the wizard stays on an earlier page, so the final state is what
    // tells a finished run from a stuck one.
    if (c.wizardState() != 10)
        err << "torvex_screenshots: the wizard stopped at state " << c.wizardState() << "\n";
    return c.wizardState() == 10;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        err << "usage: torvex_screenshots SOURCE_FOLDER OUTPUT_FOLDER\n";
        return 2;
    }
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    QDir().mkpath(output);

    // Deleted with its contents when main returns, early returns included. Declared before the
    // windows, it is destroyed after them.
    QTemporaryDir world;
    const QString drive = world.path() + QStringLiteral("/c");
    if (!copyTree(source + QStringLiteral("/examples/demo-fs2002"), drive + QStringLiteral("/FS2002"))
        || !copyTree(source + QStringLiteral("/examples/korven-lake"),
                     drive + QStringLiteral("/Downloads/korven-lake"))) {
        err << "torvex_screenshots: could not copy the examples\n";
        return 1;
    }
    // Set before zelvane starts, because a child process inherits the environment as it is at that
    // moment.
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, (world.path() + QStringLiteral("/home")).toLocal8Bit());
    // Nothing here creates this folder, so a Wine prefix of the person running the program is not
    // picked up.
    qputenv("WINEPREFIX", (world.path() + QStringLiteral("/no-prefix")).toLocal8Bit());
    const QString runtime = world.path() + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The XDG rules require a runtime folder that only its owner can access.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    qputenv("TORVEX_DRIVES", QStringLiteral("C:=%1").arg(drive).toLocal8Bit());
    // Has to follow the change to TORVEX_DRIVES: from here C:\FS2002 means the folder c/FS2002 in
    // the temporary world.
    platform::DriveMap::reload();
    // The scenery as its author ships it: compiled into one package.
    QProcess zelvane;
    zelvane.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    zelvane.start(QCoreApplication::applicationDirPath() + QStringLiteral("/zelvane"),
                  {QStringLiteral("--compile"), drive + QStringLiteral("/Downloads/korven-lake/korven_lake.sif"),
                   QStringLiteral("--output"), drive + QStringLiteral("/Downloads/korven_lake.sif")});
    // waitForFinished is false when zelvane could not start as well as after 60 seconds, so the
    // exit code is read only once the process has ended.
    if (!zelvane.waitForFinished(60000) || zelvane.exitCode() != 0) {
        err << "torvex_screenshots: zelvane could not compile the sample scenery\n";
        return 1;
    }
    platform::SilentPrompts prompts;
    // The pointer refers to a local object, so it is taken back before main returns; no path
    // between the two calls returns early.
    platform::setPrompts(&prompts);

    Shooter shooter(output);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/wizard/torvex.png")));
    // Kept until the end, so a stopped wizard still leaves the library and compiler pictures to be
    // made.
    const bool installed = shootWizard(shooter);

    library::app::LibraryWindow library;
    library.resize(720, 480);
    library.show();
    // Opened after the wizard has run, and by its host path, whereas the compiler below is given a
    // drive C: path.
    library.controller().openHostPath(drive + QStringLiteral("/FS2002/scenery.cfg"));
    shooter.shoot(library, QStringLiteral("ombrix"));

    compiler::CompilerController compiler;
    compiler::view::mainFrm compilerWindow(compiler);
    compiler.start();
    compilerWindow.show();
    // The SIF source in its own folder, not the package compiled from it.
    compiler.openSif(QStringLiteral("C:\\Downloads\\korven-lake\\korven_lake.sif"));
    shooter.shoot(compilerWindow, QStringLiteral("zelvane"));

    platform::setPrompts(nullptr);
    // 0 needs both a finished wizard and every picture saved; 2 is kept for wrong arguments.
    return installed && !shooter.failed() ? 0 : 1;
}
