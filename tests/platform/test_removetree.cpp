/*
 * Checks removeTree and removeFolderFiles on folders that hold symbolic links or are links
 * themselves. The link tests build a small folder beside the work folder with makeVictim, point
 * links at it, run the removal and then ask victimWhole whether its two files still read the same.
 * removeTree has to take the name itself away, while removeFolderFiles empties one level and keeps
 * subfolders.
 */
#include "platform/removetree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using platform::removeFolderFiles;
using platform::removeTree;

namespace {

// Someone's folder that a link planted in ours points at.
QString makeVictim(const TestSandbox &box)
{
    const QString victim = box.root() + "/thesis";
    TestSandbox::writeFile(victim + "/chapter1.txt", "one");
    TestSandbox::writeFile(victim + "/notes/chapter2.txt", "two");
    return victim;
}

// Compares contents and not mere existence, so a file emptied through a link counts as damage too.
bool victimWhole(const QString &victim)
{
    return TestSandbox::readFile(victim + "/chapter1.txt") == "one"
           && TestSandbox::readFile(victim + "/notes/chapter2.txt") == "two";
}

} // namespace

class TestRemoveTree : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void treeWithLinksInside();
    void linkInPlaceOfTheFolder_data();
    void linkInPlaceOfTheFolder();
    void folderFilesOnly();
    void folderFilesNotThroughALink();
    void nothingThere();
};

void TestRemoveTree::treeWithLinksInside()
{
    TestSandbox box;
    const QString victim = makeVictim(box);
    const QString work = box.root() + "/work";
    TestSandbox::writeFile(work + "/a.txt", "a");
    TestSandbox::writeFile(work + "/sub/deeper/b.txt", "b");
    QVERIFY(QFile::link(victim, work + "/sub/to-folder"));
    QVERIFY(QFile::link(victim + "/chapter1.txt", work + "/to-file"));
    // The target is never made. For such a link QFileInfo::exists() is false, so a removal that
    // asked exists() first would leave it behind and then fail on the folder that is not empty.
    QVERIFY(QFile::link(box.root() + "/gone", work + "/dangling"));
    QVERIFY(QFile::setPermissions(work + "/a.txt", QFileDevice::ReadOwner));
    QVERIFY(removeTree(work));
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well.
    QVERIFY(!QFileInfo::exists(work) && !QFileInfo(work).isSymLink());
    QVERIFY(victimWhole(victim));
}

void TestRemoveTree::linkInPlaceOfTheFolder_data()
{
    // A link to a folder passes for a folder when it is followed, a link to a file does not, so
    // the two can take different ways through the removal.
    QTest::addColumn<bool>("toFolder");
    QTest::newRow("link to a folder") << true;
    QTest::newRow("link to a file") << false;
}

// The fault this guards against: a link planted where our work folder should be emptied its target.
void TestRemoveTree::linkInPlaceOfTheFolder()
{
    QFETCH(bool, toFolder);
    TestSandbox box;
    const QString victim = makeVictim(box);
    const QString work = box.root() + "/Torvex_Auto";
    QVERIFY(QFile::link(toFolder ? victim : victim + "/chapter1.txt", work));
    QVERIFY(removeTree(work));
    QVERIFY(!QFileInfo(work).isSymLink());
    QVERIFY(victimWhole(victim));
}

void TestRemoveTree::folderFilesOnly()
{
    TestSandbox box;
    const QString victim = makeVictim(box);
    const QString work = box.root() + "/work";
    TestSandbox::writeFile(work + "/a.txt", "a");
    TestSandbox::writeFile(work + "/.hidden", "h");
    TestSandbox::writeFile(work + "/sub/kept.txt", "k");
    QVERIFY(QFile::link(victim + "/chapter1.txt", work + "/to-file"));
    QVERIFY(QFile::link(victim, work + "/to-folder"));
    int calls = 0;
    QVERIFY(removeFolderFiles(work, [&calls] { ++calls; }));
    // Four entries go, a.txt, .hidden and the two links, with one call for each; sub is not
    // counted.
    QCOMPARE(calls, 4);
    // Without Hidden and System the list would leave out dot files and dangling links, and a
    // leftover could go unnoticed.
    QCOMPARE(QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList({"sub"}));
    QCOMPARE(TestSandbox::readFile(work + "/sub/kept.txt"), QByteArray("k"));
    QVERIFY(victimWhole(victim));
}

void TestRemoveTree::folderFilesNotThroughALink()
{
    TestSandbox box;
    const QString victim = makeVictim(box);
    const QString work = box.root() + "/Torvex_Auto";
    QVERIFY(QFile::link(victim, work));
    // Here a link in place of the folder is refused with false, where removeTree takes the link
    // away and succeeds.
    QVERIFY(!removeFolderFiles(work));
    QVERIFY(victimWhole(victim));
}

void TestRemoveTree::nothingThere()
{
    TestSandbox box;
    QVERIFY(removeTree(box.root() + "/none"));
    // An absent tree is already in the wanted state, so removeTree answers true, for an empty path
    // as well.
    QVERIFY(removeTree(QString()));
    QVERIFY(!removeFolderFiles(box.root() + "/none"));
}

QTEST_GUILESS_MAIN(TestRemoveTree)
#include "test_removetree.moc"
