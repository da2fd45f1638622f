/*
 * Runs the built torvex program as a child process inside a made-up Windows world and judges it
 * from outside, by its exit code, its printed text and the files and settings it leaves.
 * writeInstallableSif() lays out a SIF with its payload, torvex() runs the program to its end, and
 * the slots compare the outcome with the world as it was. The exit codes expected are 0 for done,
 * 1 for a refused or aborted installation and 2 for a wrong command line. A world or sandbox must
 * exist before the program starts and stay in scope until the last check.
 */
#include "common/fileprobe.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "tests/wizard/wizardfixture.h"

#include <QProcess>
#include <QtTest>

using namespace wizardfixture;

namespace {

// The status is the program's exit code, or -1 after a crash, a value that none of the expected
// codes 0, 1 and 2 can match.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// Runs the real torvex in the sandbox's world.
Result torvex(const QStringList &arguments)
{
    QProcess process;
    process.start(TestSandbox::binFolder() + QStringLiteral("/torvex"), arguments);
    // Closing standard input gives the program end of file at once, so a read from it cannot hold
    // up the test.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// A SIF text file whose one required file lies beside it and whose script installs it; one area.
void writeInstallableSif(World &w, const QStringList &general = {}, const QStringList &required = {"File.1=data.bgl"})
{
    // The size, 1234 bytes, is what the tests look for at the destination to see that the file
    // arrived whole.
    w.box.writeWin("C:\\Sif\\data.bgl", QByteArray(1234, 'd'));
    // The caller's lines follow installdir, so they can add keys or, as "-installdir" does in
    // refusals_data(), take out one that is already there. The script makes the scenery folder
    // before its subfolder and copies last, since COPY needs its target folder.
    w.writeSif(QStringList{"installdir=Scenery\\Test"} + general,
               QStringList{"[RequiredFiles]"} + required
                   + QStringList{"[processfiles]", "MD <scenpath>", "MD <scenpath>\\scenery",
                                 "COPY <filepath>\\data.bgl:<scenpath>\\scenery", "---eos---", "", "[Area.1]",
                                 "Title=Test Place", "Path=<scenpath>"});
}

} // namespace

// Qt Test calls the private slots in the order declared here and runs a slot once for each row of
// the slot that has the same name plus "_data".
class SilentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpAndVersion();
    void wrongUsage_data();
    void wrongUsage();
    void installsUnattended();
    void refusals_data();
    void refusals();
    void locateGivesTheMissingFile();
    void targetNamesTheFolder();
    void versionChoice();
    void secondRunBesideTheFirst();
    void terminationSignalEndsAsAnAbort();
};

void SilentTest::helpAndVersion()
{
    TestSandbox box;
    const Result help = torvex({"--help"});
    QCOMPARE(help.status, 0);
    // Just the beginning and one option are compared, so the rest of the help text may change
    // without touching this test.
    QVERIFY(help.out.startsWith("Usage: torvex [SIF]\n"));
    QVERIFY(help.out.contains("--locate NAME=PATH"));
    const Result version = torvex({"--version"});
    QCOMPARE(version.status, 0);
    // The whole output counts, final newline included. TORVEX_VERSION is compiled into the test,
    // so the test and the program must be built with the same value.
    QCOMPARE(version.out, QStringLiteral("torvex 2.0 (Torvex %1)\n").arg(TORVEX_VERSION));
}

// The test writes no a.sif or b.sif: these command lines must be turned down for their form,
// before a missing file could be the complaint.
void SilentTest::wrongUsage_data()
{
    // The values of a row are streamed in the order of these columns, and their types must agree
    // with the QFETCH lines in wrongUsage().
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("options without --silent") << QStringList{"--fs2000"} << "the options go with --silent SIF.";
    QTest::newRow("no SIF") << QStringList{"--silent"} << "--silent needs a value.";
    QTest::newRow("both versions") << QStringList{"--silent", "a.sif", "--fs2000", "--fs2002"}
                                   << "give --fs2000 or --fs2002, not both.";
    QTest::newRow("locate without =") << QStringList{"--silent", "a.sif", "--locate", "x.zip"}
                                      << "--locate wants NAME=PATH, not 'x.zip'.";
    QTest::newRow("unknown option") << QStringList{"--silent", "a.sif", "--quiet"} << "unknown option '--quiet'.";
    QTest::newRow("extra argument") << QStringList{"--silent", "a.sif", "b.sif"} << "unexpected argument 'b.sif'.";
    QTest::newRow("twice") << QStringList{"--silent", "a.sif", "--sim", "x", "--sim", "y"} << "--sim given twice.";
    QTest::newRow("help with more") << QStringList{"--help", "x"} << "--help takes no arguments.";
}

void SilentTest::wrongUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    TestSandbox box;
    const Result r = torvex(arguments);
    QCOMPARE(r.status, 2);
    // Standard error is compared in full. The row "twice", for example, must give "torvex: --sim
    // given twice." and then the line that points to --help.
    QCOMPARE(r.err, "torvex: " + reason + "\nTry 'torvex --help'.\n");
    QVERIFY(r.out.isEmpty());
}

// The SIF has a licence and a document to show, both matters for a user at the screen, and the run
// must still get to its end with no input.
void SilentTest::installsUnattended()
{
    World w;
    writeInstallableSif(w, {"license=licence.txt", "ShowDoc=<scenpath>\\scenery\\data.bgl"});
    w.box.writeWin("C:\\Sif\\licence.txt", "Be nice.");
    // Taken before the run, because the installation changes scenery.cfg and the backup has to
    // equal the earlier bytes.
    const QByteArray cfgBefore = w.box.readWin("C:\\FS2002\\scenery.cfg");
    // No --sim: the folder the simulator page proposes (here from the registry).
    const Result r = torvex({"--silent", w.box.host(World::sifPath())});
    // Comparing standard error before the status puts the program's own message in the test log
    // when a run fails, since QCOMPARE leaves the slot at the first mismatch.
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // The output ends in a newline; without SkipEmptyParts the last element would be an empty
    // string and not the closing message.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    QVERIFY2(lines.contains("Prepare installation") && lines.contains("File processing")
                 && lines.contains("Control file integrity") && lines.contains("Update Scenery Library"),
             qPrintable(r.out));
    // last() needs a list that is not empty, which the contains() checks above have made sure of.
    QCOMPARE(lines.last(), QStringLiteral("Test Place successfully installed."));
    QVERIFY(!r.out.contains('\r'));
    QCOMPARE(w.box.readWin("C:\\FS2002\\Scenery\\Test\\scenery\\data.bgl").size(), 1234);
    const QString cfg = QString::fromLatin1(w.box.readWin("C:\\FS2002\\scenery.cfg"));
    QVERIFY2(cfg.contains("Title=Test Place"), qPrintable(cfg));
    QCOMPARE(w.box.readWin("C:\\FS2002\\Scenery.cfg.bak"), cfgBefore);
    // No --sim was given, so this shows that the run stored the proposed folder itself. A new
    // SettingsStore reads what the other process wrote.
    QCOMPARE(platform::SettingsStore("Torvex").value("FS2002 Path"), World::simFolder());
    // The payload folder went with the program.
    QVERIFY(!QFileInfo::exists(w.box.host(common::GetTempFolder() + "Torvex_Temp")));
}

// The first two columns go into the SIF and the third onto the command line. The message is the
// dialog's caption, a colon and its text: the "bad fsversion" row joins the caption "FSVersion key
// error" to the sentence that the simulator page shows.
void SilentTest::refusals_data()
{
    QTest::addColumn<QStringList>("general");
    QTest::addColumn<QStringList>("required");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    QTest::newRow("not a SIF") << QStringList{"filetype=text"} << QStringList{"File.1=data.bgl"} << QStringList{}
                               << "Select SIF file: Please select a proper Scenery Install File";
    // The part of File.2 after the bar is a web address; the message must name just extra.zip, the
    // part before it.
    QTest::newRow("missing file") << QStringList{} << QStringList{"File.1=data.bgl", "File.2=extra.zip|http://x.org/e"}
                                  << QStringList{}
                                  << "Locate required files: The installation requires extra.zip, which is not beside "
                                     "the SIF file. Give it with --locate NAME=PATH.";
    QTest::newRow("bad fsversion") << QStringList{"fsversion=3"} << QStringList{"File.1=data.bgl"} << QStringList{}
                                   << "FSVersion key error: There is an error with the FSVersion key in the SIF file.";
    // The "D" is a placeholder that refusals() turns into the host folder of drive D, where this
    // test puts no simulator.
    QTest::newRow("wrong simulator folder")
        << QStringList{} << QStringList{"File.1=data.bgl"} << QStringList{"--sim", "D"}
        << "Error finding Flight Simulator: Please enter the correct Flight "
           "Simulator path!";
    QTest::newRow("already installed") << QStringList{"SceneryID=base.bgl|100"} << QStringList{"File.1=data.bgl"}
                                       << QStringList{}
                                       << "Scenery already installed: Test Place is already installed to this version "
                                          "of Flight Simulator.";
    // The columns describe a SIF that would install. refusals() recognises this row by its name
    // and adds the section that makes it fail, so the name must be the same in both places.
    QTest::newRow("required scenery") << QStringList{} << QStringList{"File.1=data.bgl"} << QStringList{}
                                      << "Could not find required scenery: Test Place requires Other Place to be "
                                         "installed on your computer in order to work properly.";
    // The expected text stops before the amounts, which may differ from one machine to the next;
    // refusals() compares the beginning only.
    QTest::newRow("disk space") << QStringList{"RequiredDiskSpace=999999999999999"} << QStringList{"File.1=data.bgl"}
                                << QStringList{}
                                << "Not enough hard disk space: There is not enough hard disk space at the C: drive to "
                                   "proceed with the installation! The scenery requires";
    // "-installdir" takes out the key that writeInstallableSif() puts in, and "C/Else" becomes a
    // host path in refusals().
    QTest::newRow("target without installdir")
        << QStringList{"-installdir"} << QStringList{"File.1=data.bgl"} << QStringList{"--target", "C/Else"}
        << "Advanced installation: This SIF file does not allow advanced "
           "installation, so --target cannot choose its scenery folder.";
    // The text breaks off after the colon, so the detail that the program adds is not pinned down.
    QTest::newRow("verification failed") << QStringList{"RequiredDiskSpace=5", "FileNumberCheck=1"}
                                         << QStringList{"File.1=data.bgl"} << QStringList{}
                                         << "Error installing Test Place:";
}

void SilentTest::refusals()
{
    QFETCH(QStringList, general);
    QFETCH(QStringList, required);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    World w;
    writeInstallableSif(w, general, required);
    // The columns can fill the general part and the required files but cannot add a section, so
    // this one is appended to the finished file.
    if (QString(QTest::currentDataTag()) == "required scenery") {
        QByteArray sif = w.box.readWin(World::sifPath());
        w.box.writeWin(World::sifPath(), sif + "[RequiredScenery]\r\nScenery.1=other.bgl|5|Other Place|\r\n");
    }
    // The rows are built without a world and cannot know its root folder, so paths are completed
    // here. "D" becomes the root plus "/d" and "C/Else" the root plus "/c/else"; "--sim" and
    // "--target" are longer than one character, have no slash and stay as they are.
    for (QString &option : options) {
        if (option.size() == 1 || option.contains('/'))
            option = w.box.root() + '/' + option.toLower();
    }
    // Kept for the last check: a refused installation must leave the scenery library byte for byte
    // as it was.
    const QByteArray cfgBefore = w.box.readWin("C:\\FS2002\\scenery.cfg");
    const Result r = torvex(QStringList{"--silent", w.box.host(World::sifPath())} + options);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.startsWith(message), qPrintable(r.err));
    QCOMPARE(w.box.readWin("C:\\FS2002\\scenery.cfg"), cfgBefore);
}

void SilentTest::locateGivesTheMissingFile()
{
    World w;
    writeInstallableSif(w, {}, {"File.1=data.bgl", "File.2=extra.zip"});
    // The file lies on another drive than the SIF, so looking beside the SIF cannot find it and
    // --locate has to.
    w.box.writeWin("D:\\Downloads\\Extra.zip", "zip");
    const Result r = torvex(
        {"--silent", w.box.host(World::sifPath()), "--locate", "EXTRA.ZIP=" + w.box.host("D:\\Downloads\\Extra.zip")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    // The option was given a host path, yet the program must print the Windows form of it.
    QVERIFY(r.out.contains("Copy D:\\Downloads\\Extra.zip"));

    // A located path that is no file is the dialog's refusal.
    World again;
    writeInstallableSif(again, {}, {"File.1=data.bgl", "File.2=extra.zip"});
    const Result bad = torvex(
        {"--silent", again.box.host(World::sifPath()), "--locate", "extra.zip=" + again.box.host("D:\\nothing.zip")});
    QCOMPARE(bad.status, 1);
    // The compared text runs up to the first newline; further lines may follow it.
    QVERIFY2(bad.err.startsWith("Error: Error opening D:\\nothing.zip\n"), qPrintable(bad.err));
}

// With --target, <scenpath> in the script stands for the named folder. The data file therefore
// lands in D:\Addons\Mine\scenery, and the folder that installdir would have given must not
// appear.
void SilentTest::targetNamesTheFolder()
{
    World w;
    writeInstallableSif(w);
    const Result r = torvex({"--silent", w.box.host(World::sifPath()), "--target", w.box.host("D:\\Addons\\Mine")});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QCOMPARE(w.box.readWin("D:\\Addons\\Mine\\scenery\\data.bgl").size(), 1234);
    QVERIFY(!QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test")));
}

// An fsversion of 9 allows both simulators and the page selects FS2002 by itself, so an
// installation under C:\FS2000 can come only from the --fs2000 option.
void SilentTest::versionChoice()
{
    World w;
    w.makeSimulator("C:\\FS2000", "fs2000.exe");
    // Without --sim the program must find the FS2000 folder by itself, and this setting tells it
    // where.
    platform::SettingsStore("Torvex").setValue("FS2000 Path", "C:\\FS2000\\");
    writeInstallableSif(w, {"fsversion=9"});
    const Result r = torvex({"--silent", w.box.host(World::sifPath()), "--fs2000"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    QVERIFY(QFileInfo::exists(w.box.host("C:\\FS2000\\Scenery\\Test\\scenery\\data.bgl")));

    // Where fsversion leaves no choice, the page's own selection stands.
    World only;
    writeInstallableSif(only, {"fsversion=2"});
    // An fsversion of 2 allows FS2002 alone. The --fs2000 option is then passed over without an
    // error, and the files go to the FS2002 folder.
    const Result r2 = torvex({"--silent", only.box.host(World::sifPath()), "--fs2000"});
    QCOMPARE(r2.status, 0);
    QVERIFY(QFileInfo::exists(only.box.host("C:\\FS2002\\Scenery\\Test\\scenery\\data.bgl")));
}

void SilentTest::secondRunBesideTheFirst()
{
    World w;
    writeInstallableSif(w);
    // The test process holds the lock under the same name as the program, and the object stays in
    // scope while the second run is tried.
    platform::SingleInstance first(QStringLiteral("Torvex"));
    QVERIFY(first.tryLock());
    const Result r = torvex({"--silent", w.box.host(World::sifPath())});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.err, QStringLiteral("Torvex: Torvex is already running!\n"));
    // The missing folder shows that the program gave up before any step of the script.
    QVERIFY(!QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test")));
}

// SIGTERM during the run (here while a program of the script runs) ends it as an abort: the
// program exits by itself and takes the scenery folder it had begun away; the library is as it was.
void SilentTest::terminationSignalEndsAsAnAbort()
{
    World w;
    // The script makes this file as its first act, which tells the test that the RUN line has been
    // reached. It is a host path, because a host shell runs the script.
    const QString started = w.box.host("C:\\Sif\\started");
    QVERIFY(w.box.writeWin("C:\\Sif\\wait.exe", "#!/bin/sh\ntouch '" + started.toUtf8() + "'\nsleep 5\n"));
    // The shell has to read the script as well as start it, so both permissions are set.
    QVERIFY(QFile::setPermissions(w.box.host("C:\\Sif\\wait.exe"), QFile::ReadOwner | QFile::ExeOwner));
    w.box.writeWin("C:\\Sif\\data.bgl", QByteArray(1234, 'd'));
    // COPY comes before RUN, so the scenery is already on disk when the signal comes and there is
    // something to take away.
    w.writeSif({"installdir=Scenery\\Test"},
               {"[RequiredFiles]", "File.1=data.bgl", "File.2=wait.exe", "[processfiles]", "MD <scenpath>",
                "MD <scenpath>\\scenery", "COPY <filepath>\\data.bgl:<scenpath>\\scenery", "RUN <filepath>\\wait.exe",
                "---eos---", "", "[Area.1]", "Title=Test Place", "Path=<scenpath>"});
    const QByteArray cfgBefore = w.box.readWin("C:\\FS2002\\scenery.cfg");

    // torvex() would wait for the end of the program, so the process is handled here.
    QProcess process;
    process.start(TestSandbox::binFolder() + QStringLiteral("/torvex"), {"--silent", w.box.host(World::sifPath())});
    QVERIFY(process.waitForStarted());
    // The wait also ends when the program stops early, so a failed start shows at once and not
    // after a minute. The next check tells the two cases apart and prints the program's output.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(started) || process.state() == QProcess::NotRunning, 60000);
    QVERIFY2(QFileInfo::exists(started), process.readAllStandardOutput() + process.readAllStandardError());
    QVERIFY(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test\\scenery\\data.bgl")));
    process.terminate();
    QVERIFY(process.waitForFinished(60000));
    // A process that SIGTERM kills outright counts as CrashExit. NormalExit shows that the program
    // caught the signal and ended by its own path.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(!QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test")));
    QCOMPARE(w.box.readWin("C:\\FS2002\\scenery.cfg"), cfgBefore);
}

// This main() has a QCoreApplication and needs no display. The moc output is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(SilentTest)
#include "test_silent.moc"
