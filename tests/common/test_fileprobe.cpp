/*
 * Tests the existence check, the folder probe, the temporary folder, free disk space and the
 * removal of the work folder. Each test, and each row of a table, builds its own TestSandbox,
 * which maps Windows drives to host folders. Where a call must leave no trace or must spare
 * something, the test compares listings of the tree. A test that changes the drive or temporary
 * folder variables reloads the drive map before it calls the code under test.
 */
#include "common/cleantempfolder.h"
#include "common/fileprobe.h"

#include "platform/drivemap.h"
#include "tests/support/foldertree.h"
#include "tests/support/skipasroot.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <unistd.h>

namespace {

// Adds a drive to the sandbox's map (the sandbox puts the environment back when it goes).
void addDrive(QChar letter, const QString &hostRoot)
{
    // The entry is appended, so the sandbox's own drives stay: E and /proc add ";E:=/proc".
    QByteArray drives = qgetenv("TORVEX_DRIVES");
    drives += ';' + QString(letter).toLatin1() + ":=" + QFile::encodeName(hostRoot);
    qputenv("TORVEX_DRIVES", drives);
    platform::DriveMap::reload();
}

} // namespace

// Qt Test runs the private slots as tests in the order declared; a slot ending in _data fills the
// table for the slot of the same name.
class TestFileProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileExists_data();
    void fileExists();
    void usableFolder_data();
    void usableFolder();
    void invalidComponentCreatesNothing();
    void readOnlyDriveIsNotUsable();
    void tempFolder();
    void tempFolderLength_data();
    void tempFolderLength();
    void freeDiskSpace();
    void cleanTempFolder();
    void cleanTempFolderWithoutFolder();
    void cleanTempFolderNeverFollowsALink();
};

void TestFileProbe::fileExists_data()
{
    // The first two columns are the arguments, the last two the results expected under the default
    // rule and under ExistsRule::Compiler.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("filesOnly");
    QTest::addColumn<bool>("installer");
    QTest::addColumn<bool>("compiler");

    QTest::newRow("empty") << "" << false << false << false;
    QTest::newRow("drive root") << "C:\\" << false << true << true;
    // With filesOnly set, roots and folders stop counting under both rules.
    QTest::newRow("drive root, files only") << "C:\\" << true << false << false;
    QTest::newRow("file") << "C:\\x\\file.txt" << true << true << true;
    QTest::newRow("file in other case") << "c:\\X\\FILE.TXT" << true << true << true;
    QTest::newRow("hidden file") << "C:\\x\\.hidden" << true << true << true;
    QTest::newRow("missing file") << "C:\\x\\none.txt" << false << false << false;
    QTest::newRow("folder") << "C:\\x" << false << true << true;
    QTest::newRow("folder with backslash") << "C:\\x\\" << false << true << true;
    QTest::newRow("folder, files only") << "C:\\x" << true << false << false;
    QTest::newRow("empty folder") << "C:\\x\\empty" << false << true << true;
    // One backslash after a folder is accepted, a second one is not, and after a file not even
    // one.
    QTest::newRow("two backslashes") << "C:\\x\\\\" << false << false << false;
    QTest::newRow("file with backslash") << "C:\\x\\file.txt\\" << false << false << false;
    // Here the rules part: the default one accepts a pattern even when nothing matches or its
    // folder is missing, while the compiler's refuses it even with a match. On an unmapped drive
    // both refuse.
    QTest::newRow("pattern with a match") << "C:\\x\\*.txt" << true << true << false;
    QTest::newRow("pattern without a match") << "C:\\x\\*.none" << false << true << false;
    QTest::newRow("question mark") << "C:\\x\\fil?.txt" << true << true << false;
    QTest::newRow("pattern in a missing folder") << "C:\\nothere\\*.*" << false << true << false;
    QTest::newRow("unmapped drive") << "Q:\\x" << false << false << false;
    QTest::newRow("unmapped drive, pattern") << "Q:\\*.txt" << false << false << false;
    QTest::newRow("unmapped drive root") << "Q:\\" << false << false << false;
}

void TestFileProbe::fileExists()
{
    QFETCH(QString, path);
    QFETCH(bool, filesOnly);
    QFETCH(bool, installer);
    QFETCH(bool, compiler);
    TestSandbox sandbox;
    // The rows rely on exactly these entries: a plain file, a hidden one and an empty folder.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\x\\file.txt"), "x"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\x\\.hidden"), "x"));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\x\\empty"))));
    QCOMPARE(common::FileExists(path, filesOnly), installer);
    QCOMPARE(common::FileExists(path, filesOnly, common::ExistsRule::Compiler), compiler);
}

void TestFileProbe::usableFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("usable");
    // Only D:\Games is made by the test, so this folder lacks two levels and must still count as
    // usable.
    QTest::newRow("nested, missing") << "D:\\Games\\New Scenery\\Oslo" << true;
    QTest::newRow("with backslash") << "D:\\Games\\New\\" << true;
    QTest::newRow("drive root") << "D:\\" << true;
    // From here each row has a single defect, some in a middle component, so checking only the
    // last name would not be enough.
    QTest::newRow("colon in name") << "D:\\Games\\My:Scenery" << false;
    QTest::newRow("device name") << "D:\\Games\\CON\\x" << false;
    QTest::newRow("trailing dot") << "D:\\Games\\x.\\y" << false;
    QTest::newRow("parent component") << "D:\\Games\\..\\y" << false;
    QTest::newRow("two backslashes") << "D:\\Games\\\\x" << false;
    QTest::newRow("slash") << "D:\\Games/x" << false;
    QTest::newRow("unmapped drive") << "Q:\\Games" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFileProbe::usableFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, usable);
    TestSandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("D:\\Games"))));
    // Taken after D:\Games is made, so that folder belongs to the expected state.
    const QStringList before = treeOf(sandbox.root());
    QCOMPARE(common::IsUsableFolder(folder), usable);
    // Neither the target nor the temporary folder keeps anything.
    QCOMPARE(treeOf(sandbox.root()), before);
}

// The bad name comes last: a probe that made folders from the top down before checking every name
// would leave D:\Games behind.
void TestFileProbe::invalidComponentCreatesNothing()
{
    TestSandbox sandbox;
    // D:\Games does not exist: the test must not make it either.
    QVERIFY(!common::IsUsableFolder(QStringLiteral("D:\\Games\\My:Scenery")));
    QVERIFY(!QFileInfo::exists(sandbox.host(QStringLiteral("D:\\Games"))));
    // Catches anything else left in the drive's root, whatever its name.
    QVERIFY(QDir(sandbox.driveRoot('D')).isEmpty());
}

void TestFileProbe::readOnlyDriveIsNotUsable()
{
    TestSandbox sandbox;
    // Nothing can be made in /proc, not even by root.
    addDrive('E', QStringLiteral("/proc"));
    QVERIFY(!common::IsUsableFolder(QStringLiteral("E:\\X")));
    // A drive whose root is a file.
    QVERIFY(TestSandbox::writeFile(sandbox.root() + QStringLiteral("/notafolder"), "x"));
    addDrive('F', sandbox.root() + QStringLiteral("/notafolder"));
    QVERIFY(!common::IsUsableFolder(QStringLiteral("F:\\X")));

    TORVEX_SKIP_AS_ROOT("running as root: a folder without write permission still takes new folders");
    const QString readOnly = sandbox.root() + QStringLiteral("/readonly");
    QVERIFY(QDir().mkpath(readOnly));
    // Read and execute keep the folder listable and enterable; only making entries in it is
    // denied.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    addDrive('G', readOnly);
    const bool usable = common::IsUsableFolder(QStringLiteral("G:\\X"));
    // QVERIFY returns from the test at once when it fails, so the result waits in a variable until
    // the write permission is back.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!usable);
}

void TestFileProbe::tempFolder()
{
    TestSandbox sandbox;
    const QString folder = common::GetTempFolder();
    QVERIFY(folder.endsWith(QLatin1Char('\\')));
    // Canonical paths are compared because links can give one folder two spellings.
    // canonicalFilePath() gives "" for a missing path, so two missing folders would also be equal;
    // the existence check below rules that out.
    QCOMPARE(QFileInfo(platform::toHost(folder)).canonicalFilePath(),
             QFileInfo(sandbox.root() + QStringLiteral("/tmp")).canonicalFilePath());
    QVERIFY(common::FileExists(folder, false));
}

void TestFileProbe::tempFolderLength_data()
{
    // clang-format off
    QTest::addColumn<int>("length");   // of the temporary folder's Windows form, with its "\"
    QTest::addColumn<bool>("kept");
    // The two rows sit on either side of the limit, with the closing backslash counted.
    QTest::newRow("99 characters fit the buffer") << 99 << true;
    QTest::newRow("100 characters do not") << 100 << false;
    // clang-format on
}

void TestFileProbe::tempFolderLength()
{
    QFETCH(int, length);
    QFETCH(bool, kept);
    TestSandbox sandbox;
    // Drive C: is the sandbox root, so the folder reads C:\<name>\ .
    const QString name(length - 4, QLatin1Char('t'));
    QVERIFY(QDir().mkpath(sandbox.root() + QLatin1Char('/') + name));
    // Only we may enter it, so it is the temporary folder itself (no private folder inside).
    QVERIFY(QFile::setPermissions(sandbox.root() + QLatin1Char('/') + name,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Replaces the whole map instead of adding to it: C: must lead to the sandbox root for the
    // Windows form to have the computed length.
    qputenv("TORVEX_DRIVES", QFile::encodeName(QStringLiteral("C:=") + sandbox.root()));
    qputenv("TMPDIR", QFile::encodeName(sandbox.root() + QLatin1Char('/') + name));
    platform::DriveMap::reload();
    const QString expected = QStringLiteral("C:\\") + name + QLatin1Char('\\');
    // Guards the arithmetic above; a wrong length would test the wrong side of the limit.
    QCOMPARE(expected.size(), length);
    // The fallback has a small "c", and QCOMPARE minds the case.
    QCOMPARE(common::GetTempFolder(), kept ? expected : QStringLiteral("c:\\"));
}

void TestFileProbe::freeDiskSpace()
{
    TestSandbox sandbox;
    // The amount depends on the host's disk, so the test can only ask for more than zero; an
    // unmapped drive and an empty path give exactly zero.
    QVERIFY(common::FreeDiskSpace(QStringLiteral("C:")) > 0);
    // Callers pass whole paths, also of folders not made yet: the first two characters count.
    QVERIFY(common::FreeDiskSpace(QStringLiteral("C:\\not\\made\\yet")) > 0);
    QCOMPARE(common::FreeDiskSpace(QStringLiteral("Q:")), 0.0);
    QCOMPARE(common::FreeDiskSpace(QString()), 0.0);
}

void TestFileProbe::cleanTempFolder()
{
    // The folder is accepted with and without its closing backslash. The sandbox is built inside
    // the loop, so the second pass does not find a folder already emptied by the first.
    for (const QString &payload : {QStringLiteral("C:\\Torvex_Temp"), QStringLiteral("C:\\Torvex_Temp\\")}) {
        TestSandbox sandbox;
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Torvex_Temp\\oslo.sif"), "x"));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Torvex_Temp\\README"), "x"));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Torvex_Temp\\scenery\\oslo.bgl"), "x"));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\keep.txt"), "x"));
        common::CleanTempFolder(payload);
        // The listing covers the whole drive: the work folder itself must go, with its subfolder
        // and the file without an extension, and its neighbour must stay.
        QCOMPARE(treeOf(sandbox.driveRoot('C')), QStringList({"keep.txt"}));
        // Our own work folder goes for good, not into the person's trash.
        QCOMPARE(treeOf(sandbox.root() + QStringLiteral("/home/.local/share")), QStringList());
    }
}

void TestFileProbe::cleanTempFolderWithoutFolder()
{
    TestSandbox sandbox;
    // A filled work folder is present on purpose: an empty or unknown path must not make the call
    // fall back to it.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Torvex_Temp\\oslo.sif"), "x"));
    const QStringList before = treeOf(sandbox.root());
    common::CleanTempFolder(QString());
    common::CleanTempFolder(QStringLiteral("C:\\nothere"));
    QCOMPARE(treeOf(sandbox.root()), before);
}

// A link planted in place of the payload folder: the link goes, what it points at stays.
void TestFileProbe::cleanTempFolderNeverFollowsALink()
{
    TestSandbox sandbox;
    // Files at two depths show whether a removal went through the link at all, even only into a
    // subfolder.
    QVERIFY(sandbox.writeWin(QStringLiteral("D:\\thesis\\chapter1.txt"), "one"));
    QVERIFY(sandbox.writeWin(QStringLiteral("D:\\thesis\\notes\\chapter2.txt"), "two"));
    QVERIFY(QFile::link(sandbox.driveRoot('D') + QStringLiteral("/thesis"),
                        sandbox.driveRoot('C') + QStringLiteral("/Torvex_Temp")));
    common::CleanTempFolder(QStringLiteral("C:\\Torvex_Temp\\"));
    QCOMPARE(treeOf(sandbox.driveRoot('D')),
             QStringList({"thesis", "thesis/chapter1.txt", "thesis/notes", "thesis/notes/chapter2.txt"}));
    // isSymLink() looks at the link itself, whereas exists() would follow it to its target.
    QVERIFY(!QFileInfo(sandbox.driveRoot('C') + QStringLiteral("/Torvex_Temp")).isSymLink());
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFileProbe)
#include "test_fileprobe.moc"
