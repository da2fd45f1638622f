/*
 * Compiles the example scenery into a program, runs that program without a display and inspects
 * the simulator folder it leaves behind. Everything happens on sandbox drives: the scenery and the
 * program on D, the simulator on C. Two flags, for the picture and for the packed setup files,
 * give four rows that share one test body, so each expectation there has to hold for its own
 * combination.
 */
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QProcess>
#include <QtTest>

// Whole self-installing programs of the example scenery, written by zelvane from the build's
// "setup.ex_" and run unattended against a small simulator folder.
namespace {

// The scenery library before the installation. The test later expects this area to survive and the
// backup to equal these bytes exactly, so the CRLF line ends matter.
const QByteArray kLibrary = "[General]\r\nTitle=FS2002 World Scenery\r\nDescription=FS2002 Scenery Data\r\n"
                            "Clean_on_Exit=TRUE\r\n\r\n[Area.001]\r\nTitle=Default Terrain\r\nLocal=Scenery\\World\r\n"
                            "Layer=1\r\nActive=TRUE\r\nRequired=TRUE\r\n";

// Outcome of one child process. A status of -1 means it did not start or did not finish in time,
// -2 that it crashed; exit codes on this platform are not negative, so neither can pass for one.
struct Run {
    int status = -1;
    QByteArray out;
    QByteArray errors;
};

// Runs a program to its end and collects both outputs. Without the display variables it can't
// reach the desktop of whoever runs the tests. A null `path` keeps the inherited PATH, while an
// empty but non-null one would replace it.
Run run(const QString &program, const QStringList &arguments, const QString &path = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!path.isNull())
        env.insert(QStringLiteral("PATH"), path);
    // The programs' own folder, in the build tree, lies on a drive too.
    env.insert(QStringLiteral("TORVEX_DRIVES"), qEnvironmentVariable("TORVEX_DRIVES") + QStringLiteral(";Z:=/"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // Also false when the program could not be started, so the caller sees -1 in both cases.
    if (!process.waitForFinished(120000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Copies the files directly inside `from`, not its subfolders. QFile::copy does not overwrite, so
// a name already present in `to` makes the result false.
bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (const QString &name : names) {
        if (!QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

} // namespace

class TestSelfInstall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void installsTheExample_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("setupFiles");
        QTest::newRow("picture, setup files inside") << true << true;
        QTest::newRow("picture, installer on PATH") << true << false;
        QTest::newRow("no picture, setup files inside") << false << true;
        QTest::newRow("no picture, installer on PATH") << false << false;
    }
    void installsTheExample()
    {
        QFETCH(bool, picture);
        QFETCH(bool, setupFiles);
        TestSandbox sandbox;
        const QString bin = TestSandbox::binFolder();
        const QString scenery = sandbox.driveRoot('D') + QStringLiteral("/korven");
        QVERIFY(copyFolder(TestSandbox::sourceFolder() + QStringLiteral("/examples/korven-lake"), scenery));
        if (!picture) {
            QByteArray sif = TestSandbox::readFile(scenery + QStringLiteral("/korven_lake.sif"));
            // The line is removed together with its line end, in either form, since the example
            // file may have been checked out with CRLF or LF.
            sif.replace("InstallPicture=korven_side.bmp\r\n", "");
            sif.replace("InstallPicture=korven_side.bmp\n", "");
            // Guards the row itself: if the example's picture line were worded differently, the
            // replacements would miss it and the program would still get a picture.
            QVERIFY(!sif.contains("InstallPicture"));
            QVERIFY(TestSandbox::writeFile(scenery + QStringLiteral("/korven_lake.sif"), sif));
        }
        const QString sim = sandbox.driveRoot('C') + QStringLiteral("/FS2002");
        QVERIFY(TestSandbox::writeFile(sim + QStringLiteral("/fs2002.exe"), "MZ stand-in"));
        QVERIFY(TestSandbox::writeFile(sim + QStringLiteral("/scenery.cfg"), kLibrary));
        // The folder that the library's one area names as its Local path.
        QVERIFY(QDir().mkpath(sim + QStringLiteral("/Scenery/World")));

        const QString exe = sandbox.driveRoot('D') + QStringLiteral("/korven.exe");
        QStringList compile{QStringLiteral("--compile"), scenery + QStringLiteral("/korven_lake.sif"),
                            QStringLiteral("--output"), exe, QStringLiteral("--exe")};
        if (setupFiles)
            compile << QStringLiteral("--include-setup");
        const Run compiled = run(bin + QStringLiteral("/zelvane"), compile);
        QVERIFY2(compiled.status == 0, compiled.errors.constData());
        const QByteArray program = TestSandbox::readFile(exe);
        // The program ends with two text fields of 50 bytes, so its last 100 bytes begin with the
        // title; "Korven Lake Airstrip" is exactly 20 characters.
        QCOMPARE(program.right(100).left(20), QByteArray("Korven Lake Airstrip"));
        // A picture lies directly before the 100 bytes of text: 32278 + 100 = 32378 bytes from the
        // end. Without one, that position falls elsewhere and must not show the bitmap mark.
        QCOMPARE(program.right(32378).startsWith("BM"), picture);

        // Without the setup files the installer must come from elsewhere: here, PATH.
        const QString path = setupFiles ? sandbox.root() + QStringLiteral("/no-bin")
                                        : bin + QLatin1Char(':') + qEnvironmentVariable("PATH");
        // Taken after compiling, so that what zelvane may leave there is not counted against the
        // installation.
        const QStringList tempBefore = treeOf(sandbox.root() + QStringLiteral("/tmp"));
        const Run installed =
            run(exe, {QStringLiteral("--silent"), QStringLiteral("--fs2002"), QStringLiteral("--sim"), sim}, path);
        QVERIFY2(installed.status == 0, (installed.out + installed.errors).constData());

        const QString target = sim + QStringLiteral("/Addon Scenery/Korven Lake");
        QVERIFY2(QFileInfo(target + QStringLiteral("/readme.txt")).isFile(), qPrintable(treeOf(sim).join(' ')));
        // At least one scenery file must have arrived, with its extension wholly in lower or
        // wholly in upper case.
        QCOMPARE(treeOf(target).filter(QRegularExpression(QStringLiteral("\\.(bgl|BGL)$"))).isEmpty(), false);
        const QByteArray library = TestSandbox::readFile(sim + QStringLiteral("/scenery.cfg"));
        QVERIFY2(library.contains("Title=Korven Lake Airstrip\r\n"), library.constData());
        QVERIFY(library.contains("Title=Default Terrain\r\n"));
        // The backup must hold the library as it was before the new area was added.
        QCOMPARE(TestSandbox::readFile(sim + QStringLiteral("/Scenery.cfg.bak")), kLibrary);
        // The stub's and the installer's temporary folders are gone.
        QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/tmp")).filter(QStringLiteral("Torvex_")), QStringList());
        // Apart from the folders looked for above, the run may add at most two entries to the
        // temporary folder.
        QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/tmp")).size() <= tempBefore.size() + 2, true);
    }
};

QTEST_GUILESS_MAIN(TestSelfInstall)
#include "test_selfinstall.moc"
