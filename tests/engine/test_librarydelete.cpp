/*
 * Tests the phase that works through the numbered [Delete.n] sections of a SIF file, and the
 * deletion of single listed paths. makeLibrary writes scenery.cfg and the area folders, fillHost
 * writes the SIF and points the host at it, and ApplyDeleteSections then loads the library into
 * host.model and applies the sections. A section names its areas by a BGL file and its size. The
 * tests compare the loaded model, the files on disk, the trash and scenery.cfg separately, because
 * the section types FILE, AREA and ALL touch different ones of these.
 */
#include "installer/engine/librarydelete.h"

#include "tests/engine/recordinghost.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::ApplyDeleteSections;
using installer::DeleteListedFile;
using libraryfixture::area;
using libraryfixture::crlf;
using libraryfixture::makeScenery;
using libraryfixture::titles;

namespace {

const QString kSim = QStringLiteral("C:\\FS2002");
const QString kCfg = QStringLiteral("C:\\FS2002\\Scenery.cfg");
const QString kSif = QStringLiteral("C:\\Inst\\oslo.sif");

// The sandbox root also holds the home folder, so files moved to the trash can be listed without
// touching the real one.
QString trash(const TestSandbox &sandbox)
{
    return sandbox.root() + QStringLiteral("/home/.local/share/Trash/files");
}

// A library of areas (title, folder below the simulator, BGL name) from the top; each area's
// folder holds its BGL of 10 bytes in scenery\ and a readme.
void makeLibrary(const TestSandbox &sandbox, const QList<QStringList> &areas)
{
    QStringList lines = {"[General]", "Title=FS2002 World Scenery", "Cache_Size=50M", ""};
    // Layers count down while area numbers count up, so the first entry is the top one. With three
    // areas the numbers 1, 2, 3 get the layers 3, 2, 1.
    int layer = areas.size();
    int number = 1;
    for (const QStringList &a : areas) {
        lines << area(number++, a[0], a[1], layer--);
        makeScenery(sandbox, kSim + QLatin1Char('\\') + a[1], a[2], 10);
        sandbox.writeWin(kSim + QLatin1Char('\\') + a[1] + QStringLiteral("\\readme.txt"), "readme");
    }
    sandbox.writeWin(kCfg, crlf(lines));
}

// The extra lines follow [General], so they must bring their own section headers. Call this before
// ApplyDeleteSections, which needs the SIF and the simulator folder.
void fillHost(RecordingHost &host, const TestSandbox &sandbox, const QStringList &sifLines)
{
    sandbox.writeWin(kSif, crlf(QStringList({"[General]", "title=Oslo"}) + sifLines));
    host.values.SifFile = kSif;
    host.values.SimFolder = kSim;
    host.values.LibraryChanged = true; // cleared when the phase begins
    host.pages.sceneryName = QStringLiteral("Oslo Airport");
}

} // namespace

// Each test builds its own sandbox and host, so the tests do not depend on the order in which they
// run.
class TestLibraryDelete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsTheLibrary();
    void fileSection();
    void areaSection();
    void allSection();
    void sectionsEndAtFirstGap();
    void typesWithoutRegardToCase();
    void nobodyHoldsTheFile();
    void allNeverTakesTheSimulator();
    void deleteListedFile_data();
    void deleteListedFile();
    void cancelBetweenFiles();
};

void TestLibraryDelete::loadsTheLibrary()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"Old", "Addon\\Old", "old.bgl"}});
    RecordingHost host;
    fillHost(host, sandbox, {});
    // The SIF has no [Delete.n] section, yet the library must be loaded afterwards.
    QVERIFY(ApplyDeleteSections(host));
    QVERIFY(host.model.isLoaded());
    QCOMPARE(host.model.CfgPath(), kCfg);
    // The base folder ends in a backslash although SimFolder was given without one.
    QCOMPARE(host.model.BaseFolder(), kSim + QLatin1Char('\\'));
    QCOMPARE(titles(host.model), QStringList({"Old"}));
    // fillHost set the flag to true, so false shows that the phase reset it.
    QVERIFY(!host.values.LibraryChanged);
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestLibraryDelete::fileSection()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"Old", "Addon\\Old", "old.bgl"}, {"Other", "Addon\\Other", "other.bgl"}});
    QVERIFY(sandbox.writeWin(kSim + QStringLiteral("\\Addon\\Old\\texture\\old.bmp"), "bmp"));
    QVERIFY(sandbox.writeWin(kSim + QStringLiteral("\\Addon\\Old\\keep.txt"), "keep"));
    // Read before the run, to show later that the phase does not write scenery.cfg.
    const QByteArray cfg = sandbox.readWin(kCfg);
    RecordingHost host;
    // "old.bgl|10" selects the area holding an old.bgl of 10 bytes, and the File.n paths are
    // relative to that area's folder. File.3 is missing, so the list ends after File.2 and File.4
    // has no effect.
    fillHost(host, sandbox,
             {"[Delete.1]", "Type=FILE", "Area=old.bgl|10", "File.1=scenery\\old.bgl", "File.2=texture\\OLD.BMP",
              "File.4=keep.txt"});
    QVERIFY(ApplyDeleteSections(host));
    // old.bmp is gone although the SIF wrote it in capitals. The folders scenery and texture stay
    // even though they are now empty.
    QCOMPARE(treeOf(sandbox.host(kSim + QStringLiteral("\\Addon\\Old"))),
             QStringList({"keep.txt", "readme.txt", "scenery", "texture"}));
    // Files listed this way are removed for good and do not pass through the trash.
    QCOMPARE(treeOf(trash(sandbox)), QStringList());
    // A FILE section leaves the area itself in the library, so the changed flag stays false as
    // well.
    QCOMPARE(titles(host.model), QStringList({"Old", "Other"}));
    QVERIFY(!host.values.LibraryChanged);
    QCOMPARE(sandbox.readWin(kCfg), cfg);
}

void TestLibraryDelete::areaSection()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"Old A", "Addon\\OldA", "old.bgl"},
                          {"Other", "Addon\\Other", "other.bgl"},
                          {"Old B", "Addon\\OldB", "OLD.BGL"}});
    const QByteArray cfg = sandbox.readWin(kCfg);
    RecordingHost host;
    // Both Old A and Old B hold the file, the second under the name OLD.BGL. AREA removes every
    // area that matches, without regard to case.
    fillHost(host, sandbox, {"[Delete.1]", "Type=AREA", "Area=old.bgl|10"});
    const QStringList before = treeOf(sandbox.root() + QStringLiteral("/c"));
    QVERIFY(ApplyDeleteSections(host));
    QCOMPARE(titles(host.model), QStringList({"Other"}));
    QVERIFY(host.values.LibraryChanged);
    QVERIFY(sandbox.prompts().records().isEmpty());
    // Only the loaded library changed: files and scenery.cfg stay.
    QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/c")), before);
    QCOMPARE(sandbox.readWin(kCfg), cfg);
}

void TestLibraryDelete::allSection()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"Old A", "Addon\\OldA", "old.bgl"},
                          {"Other", "Addon\\Other", "other.bgl"},
                          {"Old B", "Addon\\OldB", "old.bgl"}});
    const QByteArray cfg = sandbox.readWin(kCfg);
    RecordingHost host;
    fillHost(host, sandbox, {"[Delete.1]", "Type=ALL", "Area=old.bgl|10"});
    QVERIFY(ApplyDeleteSections(host));
    // Both matching areas leave the library, although only the first one is announced and has its
    // folder moved.
    QCOMPARE(titles(host.model), QStringList({"Other"}));
    QVERIFY(host.values.LibraryChanged);
    const QList<platform::MessageRequest> messages = sandbox.prompts().messages();
    // One message for two removed areas; its text and caption name the first of them.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("The installation of Oslo Airport scenery requires\r\n"
                                              "the exsisting Old A scenery to be deleted."));
    QCOMPARE(messages[0].caption, QStringLiteral("Delete Old A"));
    QCOMPARE(messages[0].icon, platform::Icon::Information);
    QCOMPARE(messages[0].buttons, platform::Buttons::Ok);
    // The first area's folder goes to the trash whole; the second one's stays.
    QCOMPARE(treeOf(trash(sandbox)), QStringList({"OldA", "OldA/readme.txt", "OldA/scenery", "OldA/scenery/old.bgl"}));
    QVERIFY(QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Addon\\OldB\\scenery\\old.bgl"))));
    // Only the area's own folder is moved; its parent stays.
    QVERIFY(QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Addon"))));
    QCOMPARE(sandbox.readWin(kCfg), cfg);
}

void TestLibraryDelete::sectionsEndAtFirstGap()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"A", "Addon\\A", "a.bgl"},
                          {"B", "Addon\\B", "b.bgl"},
                          {"C", "Addon\\C", "c.bgl"},
                          {"D", "Addon\\D", "d.bgl"}});
    RecordingHost host;
    // [Delete.3] has no Type and ends the run. C is therefore kept, and so is D, although
    // [Delete.4] is complete.
    fillHost(host, sandbox,
             {"[Delete.1]", "Type=AREA", "Area=a.bgl|10", "[Delete.2]", "Type=AREA", "Area=b.bgl|10", "[Delete.3]",
              "Area=c.bgl|10", "[Delete.4]", "Type=AREA", "Area=d.bgl|10"});
    QVERIFY(ApplyDeleteSections(host));
    QCOMPARE(titles(host.model), QStringList({"C", "D"}));
}

void TestLibraryDelete::typesWithoutRegardToCase()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"A", "Addon\\A", "a.bgl"}, {"B", "Addon\\B", "b.bgl"}, {"C", "Addon\\C", "c.bgl"}});
    RecordingHost host;
    // "file" works like FILE, and " Area " works after its blanks are dropped. The unknown type
    // MOVE does nothing but does not end the run, since [Delete.3] still takes effect. The size
    // 10.2 still matches the 10 bytes of c.bgl.
    fillHost(host, sandbox,
             {"[Delete.1]", "Type=file", "Area=a.bgl|10", "File.1=readme.txt", "[Delete.2]", "Type=MOVE",
              "Area=b.bgl|10", "[Delete.3]", "Type= Area ", "Area=c.bgl|10.2"});
    QVERIFY(ApplyDeleteSections(host));
    QVERIFY(!QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Addon\\A\\readme.txt"))));
    QCOMPARE(titles(host.model), QStringList({"A", "B"}));
}

void TestLibraryDelete::nobodyHoldsTheFile()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"A", "Addon\\A", "a.bgl"}});
    RecordingHost host;
    // The name is taken as written: "a.bgl " is another file.
    fillHost(host, sandbox,
             {"[Delete.1]", "Type=FILE", "Area=a.bgl|11", "File.1=readme.txt", "[Delete.2]", "Type=ALL",
              "Area=none.bgl|10", "[Delete.3]", "Type=AREA", "Area=a.bgl |10"});
    const QStringList before = treeOf(sandbox.root() + QStringLiteral("/c"));
    // Three near misses: the right name with size 11 instead of 10, a name found nowhere, and a
    // name with a blank at its end. None of them is an error, so the phase returns true.
    QVERIFY(ApplyDeleteSections(host));
    QCOMPARE(titles(host.model), QStringList({"A"}));
    QVERIFY(sandbox.prompts().records().isEmpty());
    QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/c")), before);
    // AREA and ALL mark the library changed whether or not they found an area.
    QVERIFY(host.values.LibraryChanged);
}

void TestLibraryDelete::allNeverTakesTheSimulator()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSim + QStringLiteral("\\fs2002.exe"), "MZ"));
    makeScenery(sandbox, kSim, QStringLiteral("root.bgl"), 10);
    // The area's Local is the simulator folder itself, so moving the area's folder would take
    // fs2002.exe and everything else with it.
    sandbox.writeWin(kCfg, crlf(area(1, QStringLiteral("Root"), QStringLiteral("C:\\FS2002"), 1)));
    RecordingHost host;
    fillHost(host, sandbox, {"[Delete.1]", "Type=ALL", "Area=root.bgl|10"});
    const QStringList before = treeOf(sandbox.root() + QStringLiteral("/c"));
    QVERIFY(ApplyDeleteSections(host));
    // The area still leaves the library; only the move of its folder is left out.
    QCOMPARE(titles(host.model), QStringList());
    QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/c")), before);
    QCOMPARE(treeOf(trash(sandbox)), QStringList());
}

void TestLibraryDelete::deleteListedFile_data()
{
    // "left" is the tree below C:\Old after the call and "trashed" the content of the trash, both
    // in the order treeOf lists them.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("trashed");
    const QStringList all = {"a.bmp", "b.BMP", "c.txt", "ro.txt", "sub", "sub/d.bmp"};
    QTest::newRow("one file") << "C:\\Old\\c.txt" << QStringList({"a.bmp", "b.BMP", "ro.txt", "sub", "sub/d.bmp"})
                              << QStringList();
    // The file on disk is ro.txt without write permission, so this row covers both a name in other
    // case and the removal of a read-only file.
    QTest::newRow("read-only file") << "C:\\Old\\RO.TXT" << QStringList({"a.bmp", "b.BMP", "c.txt", "sub", "sub/d.bmp"})
                                    << QStringList();
    // The pattern also takes b.BMP, but does not reach into sub, where d.bmp stays.
    QTest::newRow("pattern, for good") << "C:\\Old\\*.bmp" << QStringList({"c.txt", "ro.txt", "sub", "sub/d.bmp"})
                                       << QStringList();
    // The question mark stands for exactly one character: c.txt matches, ro.txt does not.
    QTest::newRow("question mark") << "C:\\Old\\?.txt" << QStringList({"a.bmp", "b.BMP", "ro.txt", "sub", "sub/d.bmp"})
                                   << QStringList();
    // A path ending in * is the one form here that moves files to the trash. Folders are not
    // matched, so sub stays with its content.
    QTest::newRow("ending in *: to the trash")
        << "C:\\Old\\*" << QStringList({"sub", "sub/d.bmp"}) << QStringList({"a.bmp", "b.BMP", "c.txt", "ro.txt"});
    QTest::newRow("a folder stays") << "C:\\Old\\sub" << all << QStringList();
    QTest::newRow("missing") << "C:\\Old\\none.txt" << all << QStringList();
    // A drive that does not exist is passed over silently, like a missing file.
    QTest::newRow("no drive") << "Q:\\Old\\c.txt" << all << QStringList();
}

void TestLibraryDelete::deleteListedFile()
{
    QFETCH(QString, path);
    QFETCH(QStringList, left);
    QFETCH(QStringList, trashed);
    TestSandbox sandbox;
    for (const char *name : {"a.bmp", "b.BMP", "c.txt", "ro.txt", "sub\\d.bmp"})
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Old\\") + QLatin1String(name), "x"));
    QFile::setPermissions(sandbox.host(QStringLiteral("C:\\Old\\ro.txt")), QFileDevice::ReadOwner);
    // The path is used directly, without a host or a loaded library.
    DeleteListedFile(path);
    QCOMPARE(treeOf(sandbox.host(QStringLiteral("C:\\Old"))), left);
    QCOMPARE(treeOf(trash(sandbox)), trashed);
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestLibraryDelete::cancelBetweenFiles()
{
    TestSandbox sandbox;
    makeLibrary(sandbox, {{"Old", "Addon\\Old", "old.bgl"}});
    RecordingHost host;
    fillHost(host, sandbox,
             {"[Delete.1]", "Type=FILE", "Area=old.bgl|10", "File.1=readme.txt", "File.2=scenery\\old.bgl",
              "[Delete.2]", "Type=AREA", "Area=old.bgl|10"});
    // The first yield at which the host can cancel comes after File.1 and before File.2.
    host.cancelAtYield = 1;
    QVERIFY(!ApplyDeleteSections(host));
    // A cancel does not bring back what was already deleted. The rest of the list and [Delete.2]
    // are not carried out, so the area is still in the library.
    QVERIFY(!QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Addon\\Old\\readme.txt"))));
    QVERIFY(QFileInfo::exists(sandbox.host(kSim + QStringLiteral("\\Addon\\Old\\scenery\\old.bgl"))));
    QCOMPARE(titles(host.model), QStringList({"Old"}));
}

QTEST_GUILESS_MAIN(TestLibraryDelete)
#include "test_librarydelete.moc"
