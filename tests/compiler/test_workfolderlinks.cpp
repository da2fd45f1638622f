/*
 * Puts a small folder tree on drive D, links to it from the work folder's place on drive C,
 * removes the work folder and compares the tree with its full listing.
 */
#include "compiler/workfolder.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

// Removing the work folder never reaches through a link: not one in the folder's place, not one in it.
class TestWorkFolderLinks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linkInPlaceOfTheFolder();
    void linksInsideTheFolder();
};

static void makeThesis(const TestSandbox &box)
{
    QVERIFY(box.writeWin(QStringLiteral("D:\\thesis\\chapter1.txt"), "one"));
    QVERIFY(box.writeWin(QStringLiteral("D:\\thesis\\notes\\chapter2.txt"), "two"));
}

// The comparison is exact, so entries must stand in the order treeOf gives, and a missing or added
// one fails.
static const QStringList kThesis = {"thesis", "thesis/chapter1.txt", "thesis/notes", "thesis/notes/chapter2.txt"};

void TestWorkFolderLinks::linkInPlaceOfTheFolder()
{
    TestSandbox box;
    makeThesis(box);
    QVERIFY(QFile::link(box.driveRoot('D') + "/thesis", box.driveRoot('C') + "/Torvex_Auto"));
    // Given with a trailing backslash here and without one in the next test, so both spellings are
    // covered.
    compiler::RemoveWorkFolder(QStringLiteral("C:\\Torvex_Auto\\"));
    QCOMPARE(treeOf(box.driveRoot('D')), kThesis);
}

void TestWorkFolderLinks::linksInsideTheFolder()
{
    TestSandbox box;
    makeThesis(box);
    const QString work = box.driveRoot('C') + "/Torvex_Auto";
    QVERIFY(box.writeWin(QStringLiteral("C:\\Torvex_Auto\\setup.ex_"), "MZ"));
    // A read-only file must not keep the folder from being removed.
    QVERIFY(QFile::setPermissions(work + "/setup.ex_", QFileDevice::ReadOwner));
    QVERIFY(QFile::link(box.driveRoot('D') + "/thesis/chapter1.txt", work + "/chapter1.txt"));
    // Changing the mode through the link would make this file writable, which the last check
    // detects.
    QVERIFY(QFile::setPermissions(box.driveRoot('D') + "/thesis/chapter1.txt", QFileDevice::ReadOwner));
    compiler::RemoveWorkFolder(QStringLiteral("C:\\Torvex_Auto"));
    QVERIFY(!QFileInfo::exists(work));
    QCOMPARE(treeOf(box.driveRoot('D')), kThesis);
    // Its mode is the owner's business, not ours to widen through a link.
    QVERIFY(!(QFile::permissions(box.driveRoot('D') + "/thesis/chapter1.txt") & QFileDevice::WriteOwner));
}

QTEST_GUILESS_MAIN(TestWorkFolderLinks)
#include "test_workfolderlinks.moc"
