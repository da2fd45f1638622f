/*
 * Runs whole installations through RunInstallation, with a recording host in place of the wizard.
 * The SIF, the downloaded file and the scenery library are real files in a sandbox. Prepare sets
 * them up, and each test changes one condition, runs, and checks the host's events, the wizard
 * state and the files on disk. A run ends on the next frame with state 9, on the library page with
 * state 9, or in a failure with state 10; a cancelled run stays at 8. The library file is written
 * only by the finish step, which the host's NextFrame hook calls.
 */
#include "installer/engine/installationrun.h"

#include "tests/engine/recordinghost.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::RunInstallation;
using libraryfixture::crlf;
using libraryfixture::makeScenery;
using libraryfixture::titles;

namespace {

const QString kSim = QStringLiteral("C:\\FS2002");
const QString kCfg = QStringLiteral("C:\\FS2002\\Scenery.cfg");
const QString kSif = QStringLiteral("C:\\Inst\\oslo.sif");

// Two areas, with Old Oslo on the higher layer. The tests compare the file with these exact bytes
// to show that it was not saved.
const QByteArray kLibrary = crlf({"[General]", "Title=FS2002 World Scenery", "Cache_Size=40M", "", "[Area.001]",
                                  "Title=World", "Local=Scenery\\World", "Layer=1", "Active=TRUE", "", "[Area.002]",
                                  "Title=Old Oslo", "Local=Addon\\OldOslo", "Layer=2", "Active=TRUE", ""});

// The parts of the SIF that tests vary. The defaults describe a run that succeeds: the required
// size of 100 equals the size of the one installed file, and there is nothing to delete.
struct Sif {
    QString space = QStringLiteral("100");
    QStringList deletes;
    QStringList areas = {"[Area.1]", "Title=Oslo", "Path=<scenpath>"};
};

// A simulator with its library, a located file of 100 bytes, and a SIF that installs it below
// C:\FS2002\Addon\Oslo.
void prepare(RecordingHost &host, TestSandbox &sandbox, const Sif &sif = Sif())
{
    sandbox.writeWin(kCfg, kLibrary);
    makeScenery(sandbox, kSim + QStringLiteral("\\Scenery\\World"), QStringLiteral("world.bgl"), 10);
    makeScenery(sandbox, kSim + QStringLiteral("\\Addon\\OldOslo"), QStringLiteral("old.bgl"), 10);
    sandbox.writeWin(QStringLiteral("C:\\Downloads\\oslo.bgl"), QByteArray(100, 'o'));
    QStringList lines = {"[General]",
                         "filetype=Scenery Install File",
                         "title=Oslo Gardermoen",
                         "RequiredDiskSpace=" + sif.space,
                         "FileNumberCheck=1",
                         "",
                         "[processfiles]",
                         "MD <scenpath>",
                         "MD <scenpath>\\scenery",
                         "COPY <filepath>\\oslo.bgl:<scenpath>\\scenery",
                         "---eos---",
                         ""};
    // The deletes and areas are appended as they are, after the end mark of the command section.
    sandbox.writeWin(kSif, crlf(lines + sif.deletes + sif.areas));
    // The state before the run. The cancel test relies on it being left at 8.
    host.values.WizardState = 8;
    host.pages.sifPath = kSif;
    // The folder texts carry extra backslashes at their ends. The run has to join them to
    // C:\FS2002\Addon\Oslo with single ones.
    host.pages.simFolderText = kSim + QLatin1Char('\\');
    host.pages.scenFolderText = QStringLiteral("\\Addon\\Oslo\\");
    host.pages.addedFiles = QStringList({"C:\\Downloads\\oslo.bgl"});
    host.pages.sceneryName = QStringLiteral("Oslo");
    // The finish step runs as soon as the wizard moves on. The hook holds a reference to the host,
    // so the host must outlive it.
    host.onNextFrame = [&host] { host.finishStep(); };
}

QStringList endings(const RecordingHost &host)
{
    // Keeps the events that show the order of the phases and how the run ended, and leaves out the
    // rest, such as the progress bars.
    return host.eventsStartingWith({"bold", "done", "NextFrame", "libraryPage", "failure"});
}

} // namespace

class TestInstallationRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void success();
    void failureLeavesLibraryAlone_data();
    void failureLeavesLibraryAlone();
    void manualEditingEndsOnLibraryPage();
    void noSceneryCfgAtAll();
    void noAreasAdvancesOnce_data();
    void noAreasAdvancesOnce();
    void cancelStopsBetweenSteps();
    void libraryLockedFromLoadToFinish();
    void libraryInUseInstallsNothing();
};

void TestInstallationRun::success()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox);
    QStringList atFinish;
    // The hook is copied before it is replaced. Calling host.onNextFrame from inside the new one
    // would call itself without end.
    const std::function<void()> finish = host.onNextFrame;
    host.onNextFrame = [&] {
        // The model is read before the finish step runs, while the library of the run is still
        // loaded.
        atFinish = titles(host.model);
        finish();
    };
    RunInstallation(host);
    // P4 comes before P3: the installed files are verified before the new area is added to the
    // library.
    QCOMPARE(endings(host), QStringList({"bold P1", "done P1", "bold P2", "done P2", "bold P4", "done P4", "bold P3",
                                         "done P3", "NextFrame 9"}));
    QCOMPARE(host.values.ScenFolder, QStringLiteral("C:\\FS2002\\Addon\\Oslo"));
    QCOMPARE(treeOf(sandbox.host(host.values.ScenFolder)), QStringList({"scenery", "scenery/oslo.bgl"}));
    // The list starts with the highest layer, so the new area lies above the two that were there.
    QCOMPARE(atFinish, QStringList({"Oslo", "Old Oslo", "World"}));
    QVERIFY(sandbox.prompts().records().isEmpty());
    // Saved with its backup by the finish step.
    QCOMPARE(sandbox.readWin(kSim + QStringLiteral("\\Scenery.cfg.bak")), kLibrary);
    QVERIFY(sandbox.readWin(kCfg).contains("Title=Oslo\r\n"));
    // The overall bar never reaches 100.
    for (const QString &event : host.eventsStartingWith({"overall"}))
        QVERIFY2(event.mid(8).toFloat() < 100.0f, qPrintable(event));
}

void TestInstallationRun::failureLeavesLibraryAlone_data()
{
    QTest::addColumn<bool>("fs2000");
    QTest::addColumn<QString>("launch");
    QTest::newRow("FS2002") << false << "&Launch FS2002";
    QTest::newRow("FS2000") << true << "&Launch FS2000";
}

void TestInstallationRun::failureLeavesLibraryAlone()
{
    QFETCH(bool, fs2000);
    QFETCH(QString, launch);
    TestSandbox sandbox;
    RecordingHost host;
    Sif sif;
    // The script installs 100 bytes and the SIF asks for 101, so the verification fails by one
    // byte.
    sif.space = QStringLiteral("101");
    sif.deletes = QStringList(
        {"[Delete.1]", "Type=AREA", "Area=world.bgl|10", "[Delete.2]", "Type=ALL", "Area=old.bgl|10", ""});
    prepare(host, sandbox, sif);
    host.pages.fs2000Selected = fs2000;
    RunInstallation(host);
    // The failure follows P4 directly. P3, which adds the areas, is not reached.
    QCOMPARE(endings(host),
             QStringList({"bold P1", "done P1", "bold P2", "done P2", "bold P4", "done P4", "failure 10"}));
    QCOMPARE(host.failure.caption, QStringLiteral("Scenery unsuccessfully installed - Oslo"));
    QCOMPARE(host.failure.infoText,
             QStringLiteral("An error occured when installing Oslo. The scenery was NOT successfully installed!"));
    QCOMPARE(host.failure.launchCaption, launch);
    QCOMPARE(host.values.WizardState, qint16(10));
    // The model is unloaded and no change is left marked, so the library file keeps both of its
    // areas although the SIF had delete sections.
    QVERIFY(!host.values.LibraryChanged);
    QVERIFY(!host.model.isLoaded());
    QCOMPARE(sandbox.readWin(kCfg), kLibrary);
    QVERIFY(!QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Scenery.cfg.bak"))));
    // The delete message, then the verification's.
    QCOMPARE(sandbox.prompts().messages().size(), 2);
    QCOMPARE(sandbox.prompts().messages()[1].caption, QStringLiteral("Error installing Oslo"));
    // What the script installed stays, and so does what the delete phase removed.
    QCOMPARE(treeOf(sandbox.host(host.values.ScenFolder)), QStringList({"scenery", "scenery/oslo.bgl"}));
    QVERIFY(!QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Addon\\OldOslo"))));
}

void TestInstallationRun::manualEditingEndsOnLibraryPage()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox);
    host.pages.editLibraryManually = true;
    libraryfixture::ScriptedEditor editor;
    host.model.setEditorHost(&editor);
    RunInstallation(host);
    // The run stops on the library page in the middle of P3, and there is no NextFrame event. The
    // finish step is therefore not called by the hook.
    QCOMPARE(endings(host), QStringList({"bold P1", "done P1", "bold P2", "done P2", "bold P4", "done P4", "bold P3",
                                         "libraryPage 9 Scenery Library Manager - Oslo Gardermoen", "done P3"}));
    QCOMPARE(editor.requests.size(), 1);
    QCOMPARE(host.values.WizardState, qint16(9));
    // The file is still the old one, because saving is left to the finish step.
    QCOMPARE(sandbox.readWin(kCfg), kLibrary);
}

void TestInstallationRun::noSceneryCfgAtAll()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox);
    // Only the library file goes; the simulator's folders stay. A missing file does not stop the
    // run.
    QVERIFY(QFile::remove(sandbox.host(kCfg)));
    RunInstallation(host);
    QCOMPARE(host.eventsStartingWith({"NextFrame", "failure", "libraryPage"}), QStringList({"NextFrame 9"}));
    // The component's load reports the missing file; the finish step then writes a new library.
    QCOMPARE(sandbox.prompts().messages().size(), 1);
    QCOMPARE(sandbox.prompts().messages()[0].caption, QStringLiteral("Error in LoadSceneryCFG"));
    const QByteArray saved = sandbox.readWin(kCfg);
    QVERIFY2(saved.contains("[GENERAL]\r\nCache_Size=50M\r\nClean_on_Exit=TRUE\r\n"), saved.constData());
    // With no older areas the new one gets number 001, and a general section with default values
    // is written before it.
    QVERIFY2(saved.contains("[Area.001]\r\nTitle=Oslo\r\n"), saved.constData());
    QVERIFY(!saved.contains("[Area.002]"));
}

void TestInstallationRun::noAreasAdvancesOnce_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("silent") << false;
    QTest::newRow("manual editing") << true;
}

void TestInstallationRun::noAreasAdvancesOnce()
{
    QFETCH(bool, manual);
    TestSandbox sandbox;
    RecordingHost host;
    Sif sif;
    // Without an area section P3 has nothing to add, but it must still finish and advance exactly
    // once.
    sif.areas.clear();
    prepare(host, sandbox, sif);
    host.pages.editLibraryManually = manual;
    RunInstallation(host);
    QCOMPARE(endings(host), QStringList({"bold P1", "done P1", "bold P2", "done P2", "bold P4", "done P4", "bold P3",
                                         "done P3", "NextFrame 9"}));
    // The user who asked for manual editing is told with one message; the silent run says nothing.
    QCOMPARE(sandbox.prompts().messages().size(), manual ? 1 : 0);
    // Nothing changed: the library is closed, not saved.
    QCOMPARE(sandbox.readWin(kCfg), kLibrary);
    QVERIFY(!QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Scenery.cfg.bak"))));
}

void TestInstallationRun::cancelStopsBetweenSteps()
{
    int total = 0;
    {
        TestSandbox sandbox;
        RecordingHost host;
        // The first run goes through uncancelled to count its yields, the points where a cancel
        // can take effect. The delete section gives the delete phase work as well.
        prepare(host, sandbox, Sif{QStringLiteral("100"), {"[Delete.1]", "Type=AREA", "Area=old.bgl|10", ""}});
        RunInstallation(host);
        total = host.yields;
    }
    // Guards the loop below, which would pass without checking anything if the run did not yield.
    QVERIFY(total > 10);
    // Every yield gets its own run in a fresh sandbox, so no cancel point is left out and no run
    // sees the files of another.
    for (int k = 1; k <= total; ++k) {
        TestSandbox sandbox;
        RecordingHost host;
        prepare(host, sandbox, Sif{QStringLiteral("100"), {"[Delete.1]", "Type=AREA", "Area=old.bgl|10", ""}});
        host.cancelAtYield = k;
        RunInstallation(host);
        // After the cancel the run must return without yielding again and without sending the host
        // another event.
        QCOMPARE(host.yields, k);
        QCOMPARE(host.events.size(), host.eventsAtCancel);
        QVERIFY(host.eventsStartingWith({"NextFrame", "failure", "libraryPage"}).isEmpty());
        // Even a cancel at the last yield comes before any saving, so the library is unchanged for
        // each k.
        QCOMPARE(sandbox.readWin(kCfg), kLibrary);
        QCOMPARE(host.values.WizardState, qint16(8));
    }
}

// From the run's load until the finish step, no other program can change the library: here the
// run ends on the library page for manual editing, the lock held all the while.
void TestInstallationRun::libraryLockedFromLoadToFinish()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox);
    host.pages.editLibraryManually = true;
    libraryfixture::ScriptedEditor editor;
    host.model.setEditorHost(&editor);
    RunInstallation(host);
    QCOMPARE(host.values.WizardState, qint16(9));
    // The second argument is the wait in milliseconds. With 0 the attempt fails at once while the
    // run holds the lock.
    QVERIFY(!library::SceneryCfgLock(kCfg, 0).isLocked());
    // The test calls the finish step itself, as the run ended on the library page. After it the
    // lock can be taken again.
    host.finishStep();
    QVERIFY(library::SceneryCfgLock(kCfg, 0).isLocked());
}

void TestInstallationRun::libraryInUseInstallsNothing()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox);
    // With no waiting time the run gives up at once when the library is locked.
    host.values.LibraryLockWaitMs = 0;
    // Held until the end of the test, so the lock is taken for the whole run.
    const library::SceneryCfgLock other(kCfg, 0);
    QVERIFY(other.isLocked());
    RunInstallation(host);
    // The run fails after P1 and before any script command, so there is nothing to undo.
    QCOMPARE(endings(host), QStringList({"bold P1", "done P1", "failure 10"}));
    QCOMPARE(sandbox.prompts().messages().size(), 1);
    QCOMPARE(sandbox.prompts().messages()[0].caption, QStringLiteral("Scenery Library in use"));
    QVERIFY(sandbox.prompts().messages()[0].text.contains(QStringLiteral("is being changed by another program")));
    // The folder's name has been worked out by now, but the folder itself was not created.
    QVERIFY(!QFileInfo::exists(sandbox.host(host.values.ScenFolder)));
    QCOMPARE(sandbox.readWin(kCfg), kLibrary);
    // The run keeps no lock of its own after the failed attempt.
    QVERIFY(!host.values.LibraryLock);
}

QTEST_GUILESS_MAIN(TestInstallationRun)
#include "test_installationrun.moc"
