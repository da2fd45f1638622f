/*
 * Checks how a SceneryLibrary finds the area whose folder holds a given bgl file and reports its
 * layer, title or path. Apart from the unloaded case, a test writes a scenery.cfg into the
 * sandbox, loads it and then queries. The search reads the disk at the time of the query, so files
 * created after loading are found as well. Zero or an empty string means no match.
 */
#include "libraryfixture.h"

#include <QTest>

using namespace libraryfixture;

class TestScenerySearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notLoaded();
    void highestHolderFirstAndDelete();
    void pathForms_data();
    void pathForms();
    void lowerAndHigherAgree();
    void discAreas();
    void networkAreasAreNeverSearched();
};

void TestScenerySearch::notLoaded()
{
    TestSandbox box;
    library::SceneryLibrary library;
    QCOMPARE(library.GetSceneryLayer("a.bgl"), 0);
    QCOMPARE(library.GetSceneryPath("a.bgl", 0, true), QString());
    QCOMPARE(library.GetSceneryName("a.bgl", 0), QString());
}

// Three areas hold the same file name: A2 and A7 with 100 bytes, A5 with 99. The size filter and
// the search direction decide which one is reported, and the delete flag then uses up the matches
// one by one.
void TestScenerySearch::highestHolderFirstAndDelete()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 8);
    makeScenery(box, "C:\\FS\\Addon\\A7", "obj.bgl", 100);
    makeScenery(box, "C:\\FS\\Addon\\A2", "OBJ.BGL", 100);
    makeScenery(box, "C:\\FS\\Addon\\A5", "obj.bgl", 99); // other size

    QCOMPARE(library.GetSceneryName("obj.bgl", 100), QString("A7"));
    // False searches from the highest layer down and gives 7, while true starts at the lowest and
    // gives 2. Size 0 accepts any holder, and 99 leaves only A5.
    QCOMPARE(library.GetSceneryLayer("obj.bgl", false, 0), 7);
    QCOMPARE(library.GetSceneryLayer("obj.bgl", true, 100), 2);
    QCOMPARE(library.GetSceneryLayer("obj.bgl", true, 0), 2);
    QCOMPARE(library.GetSceneryLayer("obj.bgl", true, 99), 5);

    // The last argument removes the found area from the library, so repeating the same call moves
    // on to the next holder: A7, then A2, then nothing. A5 survives because its size differs.
    QCOMPARE(library.GetSceneryPath("obj.bgl", 100, true), QString("C:\\FS\\Addon\\A7\\"));
    QCOMPARE(library.rowCount(), 7);
    QCOMPARE(library.GetSceneryPath("obj.bgl", 100, true), QString("C:\\FS\\Addon\\A2\\"));
    QCOMPARE(library.GetSceneryPath("obj.bgl", 100, true), QString());
    QCOMPARE(titles(library), (QStringList{"A8", "A6", "A5", "A4", "A3", "A1"}));
    QVERIFY(box.prompts().records().isEmpty());
}

// Relative entries are resolved against the folder of the loaded scenery.cfg, here C:\FS\. Remote
// supplies the folder when Local is empty.
void TestScenerySearch::pathForms_data()
{
    // clang-format off
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative") << "Scenery\\World" << "" << "C:\\FS\\Scenery\\World\\";
    QTest::newRow("scenery subfolder") << "D:\\Addon\\Oslo\\scenery" << "" << "D:\\Addon\\Oslo\\";
    QTest::newRow("remote only") << "" << "D:\\Addon\\Oslo\\" << "D:\\Addon\\Oslo\\";
    // clang-format on
}

void TestScenerySearch::pathForms()
{
    QFETCH(QString, local);
    QFETCH(QString, remote);
    QFETCH(QString, expected);
    TestSandbox box;
    makeScenery(box, "C:\\FS\\Scenery\\World", "w.bgl");
    makeScenery(box, "D:\\Addon\\Oslo", "w.bgl");
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg",
                         crlf({"[Area.001]", "Title=T", "Layer=1", "Local=" + local, "Remote=" + remote})));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    // Without the delete argument the lookup leaves the area in place, which the row count
    // confirms.
    QCOMPARE(library.GetSceneryPath("w.bgl", 0), expected);
    QCOMPARE(library.rowCount(), 1);
}

// With a single holder the direction makes no difference, and a file found nowhere gives layer 0.
void TestScenerySearch::lowerAndHigherAgree()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 5);
    makeScenery(box, "C:\\FS\\Addon\\A3", "one.bgl");
    QCOMPARE(library.GetSceneryLayer("one.bgl", true), 3);
    QCOMPARE(library.GetSceneryLayer("one.bgl", false), 3);
    QCOMPARE(library.GetSceneryLayer("none.bgl", false), 0);
}

// The search starts at layer 2, whose disc is absent, so the prompt comes first. Cancel skips that
// area instead of ending the search, and layer 1 is then found through the label of E:.
void TestScenerySearch::discAreas()
{
    TestSandbox box(QStringLiteral("ACDE"));
    TestSandbox::writeFile(box.driveRoot('E') + "/.windows-label", "SCENERYCD");
    makeScenery(box, "E:\\Oslo", "disc.bgl");
    QVERIFY(
        box.writeWin("C:\\FS\\scenery.cfg", crlf({"[Area.001]", "Title=OnDisc", "Layer=1", "Local=[sceneryCD]Oslo", "",
                                                  "[Area.002]", "Title=Missing", "Layer=2", "Local=[GONE]\\X"})));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    // One queued answer is enough, as loading and searching together ask just once.
    box.prompts().answer(platform::Answer::Cancel);
    // The stored text, not the drive found, makes the result.
    QCOMPARE(library.GetSceneryPath("disc.bgl", 0), QString("C:\\FS\\[sceneryCD]Oslo\\"));
    QCOMPARE(box.prompts().messages().size(), 1); // asked once for the missing disc
    QCOMPARE(box.prompts().messages()[0].text, QString("Insert CD to any drive and continue.\r\nCD: GONE"));
}

// Unlike CheckPathEntry, the search passes over a network area without a message; the empty record
// list is what shows this, since the file exists nowhere.
void TestScenerySearch::networkAreasAreNeverSearched()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf({"[Area.001]", "Title=Net", "Layer=1", "Local=\\\\server\\x"})));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(library.GetSceneryLayer("x.bgl"), 0);
    QVERIFY(box.prompts().records().isEmpty());
}

QTEST_GUILESS_MAIN(TestScenerySearch)
#include "test_scenerysearch.moc"
