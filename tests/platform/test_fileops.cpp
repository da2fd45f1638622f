/*
 * Checks wildcard matching and the trash, copy, move and tree removal functions, the latter
 * against real files. Each test that touches the disk makes its own TestSandbox, builds a small
 * tree there, runs the operations on it and then looks at both what arrived and what stayed
 * behind. The helpers tree and contents turn a folder into a value that can be compared as a
 * whole, so a surplus file fails a test just as a missing one does. A slot ending in _data fills a
 * table, and the slot of the same name runs once for each of its rows.
 */
#include "platform/fileops.h"
#include "platform/removetree.h"
#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <sys/stat.h>

using namespace platform;

namespace {

// Lists files and folders at any depth as relative paths. The sort is case-sensitive, so capitals
// come first: "Sub" stands before "b.bgl" and "readme.txt", and expected lists must be written in
// that order. A missing folder gives an empty list, as an empty one does.
QStringList tree(const QString &folder)
{
    QStringList entries;
    // Hidden entries are asked for so that a stray dot file fails a comparison too. Without
    // QDir::System a FIFO is not listed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(QDir(folder).relativeFilePath(it.next()));
    entries.sort();
    return entries;
}

// A scenery folder: two BGL files, a text, a sub-folder with a BGL of its own.
QString makeScenery(const QString &parent)
{
    // Its tree has five entries, the four files and Sub, which is the number the tests compare
    // with to show that a source is unchanged. The mixed case of the two BGL names lets one
    // pattern prove that case is ignored.
    const QString folder = parent + "/Scenery";
    TestSandbox::writeFile(folder + "/A.BGL", "a");
    TestSandbox::writeFile(folder + "/b.bgl", "b");
    TestSandbox::writeFile(folder + "/readme.txt", "r");
    TestSandbox::writeFile(folder + "/Sub/c.bgl", "c");
    return folder;
}

// Every file under a folder with its bytes, by relative path.
QMap<QString, QByteArray> contents(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &path : tree(folder)) {
        // Folders carry no bytes and are left out, so an empty folder does not show here. isFile
        // follows links, so a link to a device is not read either; reading /dev/zero would never
        // end.
        if (QFileInfo(folder + "/" + path).isFile())
            files.insert(path, TestSandbox::readFile(folder + "/" + path));
    }
    return files;
}

QString trashFolder()
{
    // The freedesktop.org trash keeps the items themselves in "files". The variable is read at
    // each call, so the answer follows the value in force at that moment.
    return qEnvironmentVariable("XDG_DATA_HOME") + "/Trash/files";
}

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wildcard_data();
    void wildcard();
    void trash();
    void deletedForGoodWithoutTrash();
    void copy();
    void destinationDiffersInCase_data();
    void destinationDiffersInCase();
    void copySkipsOtherKinds();
    void move();
    void moveAcrossFileSystems();
    void refusals();
    void removeTreeOfOwnFolder();
};

// Each row is a file name, a pattern and whether they match. The rules are those of DOS patterns,
// not of a Unix shell: "*.*" takes names without a dot, and "?" can stand for nothing in some
// places.
void TestFileOps::wildcard_data()
{
    // clang-format off
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");
    QTest::newRow("*.* no dot") << "README" << "*.*" << true;
    QTest::newRow("*.* two dots") << "a.b.c" << "*.*" << true;
    QTest::newRow("* any") << "x.bgl" << "*" << true;
    QTest::newRow("ext any case") << "X.BGL" << "*.bgl" << true;
    QTest::newRow("ext not at end") << "x.bgl.bak" << "*.bgl" << false;
    QTest::newRow("other ext") << "x.bmp" << "*.bgl" << false;
    QTest::newRow("? one char") << "abc" << "a?c" << true;
    // Inside a name "?" must take a character: here it takes the "c", and nothing is left for the
    // "c" of the pattern.
    QTest::newRow("? not none inside") << "ac" << "a?c" << false;
    QTest::newRow("? none at end") << "ab" << "ab?" << true;
    QTest::newRow("? none before dot") << "a.bgl" << "a?.bgl" << true;
    QTest::newRow("? too many") << "abcd" << "ab?" << false;
    QTest::newRow("trailing dot, no ext") << "README" << "README." << true;
    QTest::newRow("trailing dot, with ext") << "README.txt" << "README." << false;
    // "*" takes "ME", and ".*" is content with a name that has ended.
    QTest::newRow("trailing .*, no ext") << "README" << "READ*.*" << true;
    QTest::newRow("prefix star") << "FS2002_Scenery.bgl" << "fs2002*" << true;
    // "*" takes "bcxy", "?" takes "g", and the letters between them must match as they stand.
    QTest::newRow("star in the middle") << "abcxyz.bgl" << "a*z.b?l" << true;
    QTest::newRow("literal") << "Scenery.cfg" << "SCENERY.CFG" << true;
    // The pattern has to cover the whole name; here the last "g" is left over.
    QTest::newRow("literal differs") << "Scenery.cfg" << "Scenery.cf" << false;
    // "?" before a dot or at the end may match nothing, every one of a run of them.
    QTest::newRow("??? before dot, two chars") << "ab.txt" << "???.txt" << true;
    QTest::newRow("8 ? before dot, three chars") << "abc.bgl" << "????????.bgl" << true;
    // The three "?" take "abc", and the "d" still stands before the dot.
    QTest::newRow("??? before dot, four chars") << "abcd.txt" << "???.txt" << false;
    QTest::newRow("?? at end, none") << "ab" << "ab??" << true;
    QTest::newRow("?? at end, three more") << "abcde" << "ab??" << false;
    // Both runs match nothing: the first stands before a dot, the second at the end.
    QTest::newRow("? runs both sides") << "a.b" << "a??.b??" << true;
    QTest::newRow("? does not match a dot") << "a.c" << "a?c" << false;
    QTest::newRow("?. then *, no ext") << "d" << "d?.*" << true;
    // A "*" before a dot stops at the last dot; a lone "*" crosses dots.
    QTest::newRow("*.ext with two dots") << "a.b.txt" << "*.txt" << true;
    // "*" runs up to the last dot and takes "a.b", so ".b" is held against ".txt" and fails.
    QTest::newRow("*.ext is the last ext") << "a.b.txt" << "*.b" << false;
    QTest::newRow("*. no ext") << "README" << "*." << true;
    QTest::newRow("*. with ext") << "a.txt" << "*." << false;
    // At the end of the name the dot matches nothing, and so does the "?" after it.
    QTest::newRow("*.? no ext") << "a" << "*.?" << true;
    QTest::newRow("*.? one-char ext") << "a.b" << "*.?" << true;
    QTest::newRow("*.? longer ext") << "a.bc" << "*.?" << false;
    QTest::newRow("*.* dot file") << ".profile" << "*.*" << true;
    QTest::newRow("a* crosses dots") << "a.b.c" << "a*" << true;
    QTest::newRow("a.* two exts") << "a.b.c" << "a.*" << true;
    QTest::newRow("stars around") << "xabcy.txt" << "*abc*.txt" << true;
    // Case is ignored beyond ASCII as well: U+00D8 and U+00F8 are the capital and small form of
    // one letter.
    QTest::newRow("non-ASCII case") << QStringLiteral("\u00D8RESUND.bgl") << QStringLiteral("\u00F8resund.*") << true;
    // clang-format on
}

void TestFileOps::wildcard()
{
    QFETCH(QString, name);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    QCOMPARE(matchesWildcard(name, pattern), matches);
}

void TestFileOps::trash()
{
    TestSandbox box;
    const QString c = box.driveRoot('C');

    // A pattern takes the matching files of that folder only; sub-folders stay.
    const QString scenery = makeScenery(c);
    QCOMPARE(matchingFiles(scenery, "*.bgl"), QStringList({"A.BGL", "b.bgl"}));
    // The pattern is in capitals, yet it must take b.bgl as well as A.BGL.
    QVERIFY(trashItems(scenery + "/*.BGL"));
    QCOMPARE(tree(scenery), QStringList({"Sub", "Sub/c.bgl", "readme.txt"}));
    QVERIFY(QFileInfo::exists(trashFolder() + "/A.BGL"));
    QVERIFY(QFileInfo::exists(trashFolder() + "/b.bgl"));

    // A single file, then the whole folder.
    QVERIFY(trashItems(scenery + "/readme.txt"));
    QVERIFY(!QFileInfo::exists(scenery + "/readme.txt"));
    // A slash at the end still means the folder itself, which lands in the trash under its own
    // name with what is left in it.
    QVERIFY(trashItems(scenery + "/"));
    QVERIFY(!QFileInfo::exists(scenery));
    QVERIFY(QFileInfo::exists(trashFolder() + "/Scenery/Sub/c.bgl"));

    // A plain name that does not exist is a failure, unlike a pattern without a match.
    QVERIFY(!trashItems(c + "/missing"));
    QVERIFY(trashItems(c + "/*.none")); // nothing matches: nothing to do
}

// No trash can be made (here: its folder would lie under a file); before, nothing was deleted.
void TestFileOps::deletedForGoodWithoutTrash()
{
    TestSandbox box;
    const QString c = box.driveRoot('C');
    // A plain file named "data" makes it impossible to create "data/share" below it, so the trash
    // folder cannot come into being whatever the permissions are.
    QVERIFY(TestSandbox::writeFile(box.root() + "/data", "not a folder"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(box.root() + "/data/share"));
    // Nothing may land in the current folder either.
    struct BackHome {
        const QString folder = QDir::currentPath();
        ~BackHome() { QDir::setCurrent(folder); }
    } backHome;
    const QString work = box.root() + "/work";
    QVERIFY(QDir().mkpath(work) && QDir::setCurrent(work));
    const QString scenery = makeScenery(c);
    QVERIFY(trashItems(scenery + "/*.bgl"));
    QCOMPARE(tree(scenery), QStringList({"Sub", "Sub/c.bgl", "readme.txt"}));
    QVERIFY(trashItems(scenery + "/readme.txt"));
    QVERIFY(!QFileInfo::exists(scenery + "/readme.txt"));
    QVERIFY(trashItems(scenery));
    QVERIFY(!QFileInfo::exists(scenery));
    // Hidden names are listed too, so a trash folder such as .Trash-1000 made on the drive itself
    // would show up here.
    QCOMPARE(tree(c), QStringList());
    QCOMPARE(tree(work), QStringList());
}

void TestFileOps::destinationDiffersInCase_data()
{
    // clang-format off
    QTest::addColumn<bool>("move");
    QTest::addColumn<QString>("source");   // inside the source folder
    QTest::addColumn<QStringList>("result");   // path=bytes of every file in the destination
    // A replaced file keeps the spelling of the destination and takes the bytes of the source.
    const QStringList fileReplaced{"README.TXT=new", "SUB/A.BGL=old", "SUB/keep.txt=k"};
    // X.TXT has no counterpart, so it keeps its own spelling, but goes into the existing SUB.
    // README.TXT stays old because only Sub is copied.
    const QStringList folderMerged{"README.TXT=old", "SUB/A.BGL=new", "SUB/X.TXT=x", "SUB/keep.txt=k"};
    for (const bool move : {false, true}) {
        const char *op = move ? "move" : "copy";
        QTest::addRow("%s file", op) << move << "readme.txt" << fileReplaced;
        // The pattern looks at the top of the source only; Sub/X.TXT would match it but is not
        // reached, so the result equals that of the single file.
        QTest::addRow("%s pattern", op) << move << "*.txt" << fileReplaced;
        QTest::addRow("%s folder", op) << move << "Sub" << folderMerged;
    }
    // clang-format on
}

// Windows takes README.TXT and readme.txt for one file: before, both ended up side by side, and a
// folder Sub beside SUB.
void TestFileOps::destinationDiffersInCase()
{
    QFETCH(bool, move);
    QFETCH(QString, source);
    QFETCH(QStringList, result);
    TestSandbox box;
    const QString from = box.driveRoot('C') + "/src";
    const QString dest = box.driveRoot('D') + "/dest";
    TestSandbox::writeFile(from + "/readme.txt", "new");
    TestSandbox::writeFile(from + "/Sub/a.bgl", "new");
    TestSandbox::writeFile(from + "/Sub/X.TXT", "x");
    TestSandbox::writeFile(dest + "/README.TXT", "old");
    TestSandbox::writeFile(dest + "/SUB/A.BGL", "old");
    TestSandbox::writeFile(dest + "/SUB/keep.txt", "k");

    QVERIFY(move ? moveItems(from + "/" + source, dest) : copyItems(from + "/" + source, dest));
    QMap<QString, QByteArray> expected;
    // Splits at the first "=": "README.TXT=new" becomes the path README.TXT with the bytes "new".
    for (const QString &line : result)
        expected.insert(line.section('=', 0, 0), line.section('=', 1).toUtf8());
    // The keys are case-sensitive, so README.TXT and readme.txt side by side would count as two
    // files and fail.
    QCOMPARE(contents(dest), expected);
    if (move)
        QVERIFY(!QFileInfo::exists(from + "/" + (source == "Sub" ? "Sub" : "readme.txt")));
}

// A FIFO would block the copy for ever, /dev/zero fill the disc; both are left out, the rest copied.
void TestFileOps::copySkipsOtherKinds()
{
    TestSandbox box;
    const QString from = box.driveRoot('C') + "/src";
    const QString dest = box.driveRoot('D');
    TestSandbox::writeFile(from + "/a.txt", "a");
    QVERIFY(makeOtherKind(OtherKind::Fifo, from + "/fifo.txt"));
    QVERIFY(makeOtherKind(OtherKind::LinkToDevice, from + "/zero.txt"));
    // The result is false because something was left out, although a.txt has been copied.
    QVERIFY(!copyItems(from, dest));
    QVERIFY(!copyItems(from + "/*.txt", dest));
    // The folder copy made src/a.txt, the pattern copy a.txt directly in the destination.
    QCOMPARE(contents(dest), (QMap<QString, QByteArray>{{"a.txt", "a"}, {"src/a.txt", "a"}}));
}

void TestFileOps::copy()
{
    TestSandbox box;
    const QString c = box.driveRoot('C');
    const QString scenery = makeScenery(c);
    const QString dest = box.driveRoot('D') + "/Target";
    // The destination must exist beforehand; copyItems does not create it, as refusals() checks.
    QDir().mkpath(dest);

    // A file replaces one of the same name without a question.
    TestSandbox::writeFile(dest + "/readme.txt", "old");
    QVERIFY(copyItems(scenery + "/readme.txt", dest));
    QCOMPARE(TestSandbox::readFile(dest + "/readme.txt"), QByteArray("r"));

    QVERIFY(copyItems(scenery + "/*.bgl", dest + "/"));
    QCOMPARE(tree(dest), QStringList({"A.BGL", "b.bgl", "readme.txt"}));

    // A folder becomes dest/<name>, merging into what is there.
    TestSandbox::writeFile(dest + "/Scenery/Sub/c.bgl", "old");
    TestSandbox::writeFile(dest + "/Scenery/keep.txt", "k");
    QVERIFY(copyItems(scenery, dest));
    QCOMPARE(tree(dest + "/Scenery"), QStringList({"A.BGL", "Sub", "Sub/c.bgl", "b.bgl", "keep.txt", "readme.txt"}));
    QCOMPARE(TestSandbox::readFile(dest + "/Scenery/Sub/c.bgl"), QByteArray("c"));
    QCOMPARE(tree(scenery).size(), 5); // the source is untouched
}

void TestFileOps::move()
{
    TestSandbox box;
    const QString scenery = makeScenery(box.driveRoot('C'));
    const QString dest = box.driveRoot('D') + "/Target";
    QDir().mkpath(dest);

    QVERIFY(moveItems(scenery + "/*.bgl", dest));
    QCOMPARE(tree(scenery), QStringList({"Sub", "Sub/c.bgl", "readme.txt"}));
    QCOMPARE(tree(dest), QStringList({"A.BGL", "b.bgl"}));

    // Onto an existing tree: merged, files replaced, the source gone.
    TestSandbox::writeFile(dest + "/Scenery/readme.txt", "old");
    TestSandbox::writeFile(dest + "/Scenery/Sub/other.bgl", "o");
    QVERIFY(moveItems(scenery, dest));
    QVERIFY(!QFileInfo::exists(scenery));
    // A.BGL and b.bgl are not here: the first move put them into the destination itself, before
    // the folder followed.
    QCOMPARE(tree(dest + "/Scenery"), QStringList({"Sub", "Sub/c.bgl", "Sub/other.bgl", "readme.txt"}));
    QCOMPARE(TestSandbox::readFile(dest + "/Scenery/readme.txt"), QByteArray("r"));
}

void TestFileOps::moveAcrossFileSystems()
{
    TestSandbox box;
    const QString shm = "/dev/shm";
    struct stat a {
    }, b{};
    // A rename cannot cross file systems, so such a move has to copy and then delete. The test
    // only means something if the two device numbers differ and the second place can be written
    // to; otherwise it is skipped.
    if (::stat(shm.toLocal8Bit().constData(), &a) != 0 || ::stat(box.root().toLocal8Bit().constData(), &b) != 0
        || a.st_dev == b.st_dev || !QFileInfo(shm).isWritable())
        QSKIP("no second file system at hand");
    // This folder lies outside the sandbox, so QTemporaryDir has to remove it when the function
    // ends, also after a failed check.
    QTemporaryDir other(shm + "/torvex-test-XXXXXX");
    QVERIFY(other.isValid());
    const QString scenery = makeScenery(other.path());
    const QString dest = box.driveRoot('D');
    QVERIFY(moveItems(scenery, dest));
    QVERIFY(!QFileInfo::exists(scenery));
    QCOMPARE(tree(dest + "/Scenery"), QStringList({"A.BGL", "Sub", "Sub/c.bgl", "b.bgl", "readme.txt"}));
    TestSandbox::writeFile(other.path() + "/single.bgl", "s");
    QVERIFY(moveItems(other.path() + "/single.bgl", dest));
    QVERIFY(!QFileInfo::exists(other.path() + "/single.bgl"));
    QCOMPARE(TestSandbox::readFile(dest + "/single.bgl"), QByteArray("s"));
}

void TestFileOps::refusals()
{
    TestSandbox box;
    const QString scenery = makeScenery(box.driveRoot('C'));
    // No destination folder: nothing happens.
    QVERIFY(!copyItems(scenery + "/A.BGL", box.driveRoot('D') + "/missing"));
    QVERIFY(!QFileInfo::exists(box.driveRoot('D') + "/missing"));
    // The destination is a file, not a folder. The source has to stay, as the count of five
    // further down confirms.
    QVERIFY(!moveItems(scenery + "/A.BGL", scenery + "/readme.txt"));
    QVERIFY(!copyItems(scenery + "/nothing.bgl", box.driveRoot('D')));
    // A folder into itself would never end.
    QVERIFY(!copyItems(scenery, scenery + "/Sub"));
    QVERIFY(!moveItems(scenery, scenery + "/Sub"));
    QCOMPARE(tree(scenery).size(), 5);
    // Into its own folder: already there.
    QVERIFY(copyItems(scenery + "/A.BGL", scenery));
    QCOMPARE(TestSandbox::readFile(scenery + "/A.BGL"), QByteArray("a"));
}

void TestFileOps::removeTreeOfOwnFolder()
{
    TestSandbox box;
    const QString scenery = makeScenery(box.driveRoot('C'));
    // A link inside goes, what it points at stays.
    QVERIFY(QFile::link(box.driveRoot('D'), scenery + "/Sub/link"));
    TestSandbox::writeFile(box.driveRoot('D') + "/kept.txt", "k");
    QVERIFY(removeTree(scenery));
    QVERIFY(!QFileInfo::exists(scenery));
    QVERIFY(QFileInfo::exists(box.driveRoot('D') + "/kept.txt"));
    QVERIFY(removeTree(scenery)); // gone already
}

// Guiless means a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFileOps)
#include "test_fileops.moc"
