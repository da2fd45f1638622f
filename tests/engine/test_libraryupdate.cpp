/*
 * Tests the phase that adds the [Area.n] sections of a SIF file to the loaded scenery library.
 * prepare sets up the disk, the host and the model as they stand after the delete phase, and
 * ApplyAreaSections then takes one of three ways: it adds the areas silently, hands them to an
 * editor on the library page, or goes on to wizard state 9 when there is nothing to add. The tests
 * tell these ways apart by the recorded events, host.values.WizardState, the prompts and the
 * titles in host.model.
 */
#include "installer/engine/libraryupdate.h"

#include "tests/engine/recordinghost.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::ApplyAreaSections;
using libraryfixture::crlf;
using libraryfixture::makeScenery;
using libraryfixture::titles;

namespace {

const QString kSim = QStringLiteral("C:\\FS2002");
const QString kCfg = QStringLiteral("C:\\FS2002\\Scenery.cfg");
const QString kSif = QStringLiteral("C:\\Inst\\oslo.sif");
// The scenery is on another drive than the simulator, so the expected area paths are absolute.
const QString kScen = QStringLiteral("D:\\Addon\\Oslo");

// One area in layer 1, which the tests expect at the bottom of the list below any added ones.
const QByteArray kLibrary = crlf({"[General]", "Title=FS2002 World Scenery", "Cache_Size=40M", "Clean_on_Exit=FALSE",
                                  "", "[Area.001]", "Title=World", "Local=Scenery\\World", "Layer=1", "Active=TRUE",
                                  "Required=TRUE", ""});

// The host after the delete phase: the library loaded, the installed scenery in kScen.
void prepare(RecordingHost &host, TestSandbox &sandbox, const QStringList &sifLines, bool withCfg = true)
{
    sandbox.writeWin(kSif, crlf(QStringList({"[General]", "title=Oslo Gardermoen"}) + sifLines));
    if (withCfg)
        sandbox.writeWin(kCfg, kLibrary);
    makeScenery(sandbox, kSim + QStringLiteral("\\Scenery\\World"), QStringLiteral("world.bgl"), 10);
    makeScenery(sandbox, kScen, QStringLiteral("oslo.bgl"), 10);
    makeScenery(sandbox, kScen + QStringLiteral("\\Airport"), QStringLiteral("gate.bgl"), 10);
    makeScenery(sandbox, kScen + QStringLiteral("\\Remote"), QStringLiteral("far.bgl"), 10);
    host.values.WizardState = 8;
    host.values.SifFile = kSif;
    host.values.SimFolder = kSim;
    host.values.ScenFolder = kScen;
    host.values.PayloadFolder = QStringLiteral("C:\\Temp\\Torvex_Temp");
    host.pages.sceneryName = QStringLiteral("Oslo");
    host.model.LoadSceneryCFG(kCfg, kSim);
    // Drops prompts recorded while loading, so that a test sees only those of the phase itself.
    sandbox.prompts().clear();
}

} // namespace

class TestLibraryUpdate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void areasAddedSilently();
    void sectionsEndAtFirstGap();
    void noSceneryCfgAtAll();
    void noAreasGoesStraightToFinish_data();
    void noAreasGoesStraightToFinish();
    void manualEditingShowsLibraryPage();
    void cancelBetweenAreas();
};

void TestLibraryUpdate::areasAddedSilently()
{
    TestSandbox sandbox;
    RecordingHost host;
    // Area.1 has no Path and gets the scenery folder itself. Area.3 points to a folder that does
    // not exist; it is skipped, but Area.4 is still read. The <scenpath> mark is replaced in
    // either case of letters.
    prepare(host, sandbox,
            {"[Area.1]", "Title=Oslo Gardermoen", "Layer=2", "[Area.2]", "Title=Oslo Gates", "Path=<scenpath>\\Airport",
             "Required=true", "[Area.3]", "Title=Oslo Missing", "Path=<scenpath>\\NotThere", "[Area.4]",
             "Title=Oslo Remote", "Path=<SCENPATH>\\Remote", "RemotePath= TRUE"});
    const QByteArray cfg = sandbox.readWin(kCfg);
    QVERIFY(ApplyAreaSections(host));
    // Top first. Area.1 asks for layer 2 and lands above World in layer 1; the areas without a
    // Layer go on top of those already there.
    QCOMPARE(titles(host.model), QStringList({"Oslo Remote", "Oslo Gates", "Oslo Gardermoen", "World"}));
    const QList<library::AreaRow> &rows = host.model.scenLst();
    QCOMPARE(rows[2].columns[library::ColLocal], kScen);
    QCOMPARE(rows[2].columns[library::ColRemote], QString());
    QCOMPARE(rows[1].columns[library::ColLocal], kScen + QStringLiteral("\\Airport"));
    QCOMPARE(rows[1].columns[library::ColRequired], QStringLiteral("TRUE"));
    // RemotePath puts the folder into the remote column and leaves the local one empty. The blank
    // before TRUE in the SIF does no harm.
    QCOMPARE(rows[0].columns[library::ColLocal], QString());
    QCOMPARE(rows[0].columns[library::ColRemote], kScen + QStringLiteral("\\Remote"));
    QVERIFY(host.values.LibraryChanged);
    // The silent way ends without a NextFrame event and leaves the wizard in state 8.
    QCOMPARE(host.events, QStringList({"bold P3", "help 1", "done P3", "repaint"}));
    QCOMPARE(host.values.WizardState, qint16(8));
    QVERIFY(sandbox.prompts().records().isEmpty());
    // The save is the wizard's finish step.
    QCOMPARE(sandbox.readWin(kCfg), cfg);
}

void TestLibraryUpdate::sectionsEndAtFirstGap()
{
    TestSandbox sandbox;
    RecordingHost host;
    // [Area.2] has a Path but no Title, which ends the run, so Three is not added.
    prepare(host, sandbox, {"[Area.1]", "Title=One", "[Area.2]", "Path=<scenpath>", "[Area.3]", "Title=Three"});
    QVERIFY(ApplyAreaSections(host));
    QCOMPARE(titles(host.model), QStringList({"One", "World"}));
}

void TestLibraryUpdate::noSceneryCfgAtAll()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox, {"[Area.1]", "Title=Oslo"}, false);
    QVERIFY(ApplyAreaSections(host));
    // A scenery.cfg with general settings only now exists. Oslo is in the model but not in the
    // file.
    QCOMPARE(sandbox.readWin(kCfg), QByteArray("[GENERAL]\r\nCache_Size=50M\r\nClean_on_Exit=TRUE\r\n"));
    QCOMPARE(titles(host.model), QStringList({"Oslo"}));
}

void TestLibraryUpdate::noAreasGoesStraightToFinish_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("silent") << false;
    QTest::newRow("manual editing") << true;
}

void TestLibraryUpdate::noAreasGoesStraightToFinish()
{
    QFETCH(bool, manual);
    TestSandbox sandbox;
    RecordingHost host;
    // The only area points to a missing folder, so none is left to add even though the SIF has a
    // section.
    prepare(host, sandbox, {"[Area.1]", "Title=Oslo", "Path=<scenpath>\\NotThere"});
    host.pages.editLibraryManually = manual;
    // The start value -1 lets the check for 0 below fail as well if NextFrame is never called.
    int promptsAtFinish = -1;
    host.onNextFrame = [&] { promptsAtFinish = int(sandbox.prompts().records().size()); };
    QVERIFY(ApplyAreaSections(host));
    // Both rows expect the same events: the row is marked done, the wizard moves to 9 and the
    // manual editing option is switched on.
    QCOMPARE(host.events, QStringList({"bold P3", "help 1", "done P3", "repaint", "NextFrame 9", "editScenOpt 1"}));
    // No prompt existed yet when NextFrame ran, so in the manual row the message appears after the
    // change of page.
    QCOMPARE(promptsAtFinish, 0);
    QVERIFY(!host.values.LibraryChanged);
    QCOMPARE(titles(host.model), QStringList({"World"}));
    const QList<platform::MessageRequest> messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), manual ? 1 : 0);
    if (manual) {
        QCOMPARE(messages[0].text, QStringLiteral("No Scenery Library update needed for this installation!"));
        QCOMPARE(messages[0].caption, QStringLiteral("No Scenery Areas"));
        QCOMPARE(messages[0].icon, platform::Icon::Information);
    }
    // True in the silent row too, where it started as false.
    QVERIFY(host.pages.editLibraryManually);
}

void TestLibraryUpdate::manualEditingShowsLibraryPage()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox,
            {"[Area.1]", "Title=Oslo Gardermoen", "Layer=2", "[Area.2]", "Title=Oslo Gates",
             "Path=<scenpath>\\Airport"});
    host.pages.editLibraryManually = true;
    // The editor is given no answers, and its two requests end as cancelled. It must be set before
    // the phase runs.
    libraryfixture::ScriptedEditor editor;
    host.model.setEditorHost(&editor);
    QVERIFY(ApplyAreaSections(host));
    // The library page opens before the help and done events, and there is no NextFrame here.
    QCOMPARE(host.events, QStringList({"bold P3", "libraryPage 9 Scenery Library Manager - Oslo Gardermoen", "help 1",
                                       "done P3", "repaint"}));
    QCOMPARE(editor.requests.size(), 2);
    // Each area reaches the editor in SIF order with its path already worked out: the scenery
    // folder for the first, its Airport folder for the second.
    QCOMPARE(editor.requests[0].mode, QStringLiteral("addInstall"));
    QCOMPARE(editor.requests[0].title, QStringLiteral("Oslo Gardermoen"));
    QCOMPARE(editor.requests[0].path, kScen);
    QCOMPARE(editor.requests[1].title, QStringLiteral("Oslo Gates"));
    QCOMPARE(editor.requests[1].path, kScen + QStringLiteral("\\Airport"));
    // The person cancelled both: nothing added, but the library counts as changed.
    QCOMPARE(titles(host.model), QStringList({"World"}));
    // The flag therefore does not prove that an area was added.
    QVERIFY(host.values.LibraryChanged);
    QCOMPARE(host.values.WizardState, qint16(9));
}

void TestLibraryUpdate::cancelBetweenAreas()
{
    TestSandbox sandbox;
    RecordingHost host;
    prepare(host, sandbox, {"[Area.1]", "Title=One", "[Area.2]", "Title=Two"});
    host.cancelAtYield = 3; // two while reading the sections, then after the first area
    QVERIFY(!ApplyAreaSections(host));
    // The area added before the cancel stays in the model; Two is not reached.
    QCOMPARE(titles(host.model), QStringList({"One", "World"}));
    // No event may follow the cancel, so the row is not marked done.
    QCOMPARE(host.events.size(), host.eventsAtCancel);
}

QTEST_GUILESS_MAIN(TestLibraryUpdate)
#include "test_libraryupdate.moc"
