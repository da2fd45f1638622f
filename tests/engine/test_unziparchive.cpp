/*
 * Extracts archives into a sandbox with UnzipArchive and checks the files, the progress events and
 * the password prompts that result. A test writes the archive, creates the target folder, queues
 * any password answers and then makes the call; without an existing target nothing is extracted.
 * Missing, damaged or refused content still lets the call return true, and false is kept for a
 * Cancel. The host carries state from one call to the next, among it the refusal of a password.
 * The last tests use shared archives and are skipped when these are absent.
 */
#include "installer/engine/unziparchive.h"

#include "tests/engine/recordinghost.h"
#include "tests/engine/zipfixture.h"
#include "tests/support/filekinds.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

namespace {

const QString kArchive = QStringLiteral("C:\\Payload\\data.zip");
const QString kTarget = QStringLiteral("C:\\FS\\Scenery\\Oslo");

QByteArray bytesOf(qint64 size, char seed)
{
    // The bytes start out undefined, which is fine because the loop sets each of them.
    QByteArray bytes(size, Qt::Uninitialized);
    // The same size and seed give the same bytes again, so a test can compare a file with a second
    // call instead of keeping the data. The state must not be 0, as shifting and XOR would then
    // leave it at 0 for good.
    quint32 x = 2463534242u + quint32(seed);
    for (qint64 i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

bool makeArchive(TestSandbox &sandbox, const QList<ZipMember> &members, const QString &archive = kArchive)
{
    // Creates the archive's folder, not the target folder; the tests do that themselves or get it
    // by writing an old file there.
    QDir().mkpath(QFileInfo(sandbox.host(archive)).path());
    return writeZip(sandbox.host(archive), members);
}

// The Windows prompts the run asked for a password.
int passwordPrompts(TestSandbox &sandbox)
{
    // The records add up over the life of the sandbox, so after a second extraction the count
    // still includes the first one's prompts.
    int count = 0;
    for (const platform::ScriptedPrompts::Record &record : sandbox.prompts().records()) {
        if (record.kind == platform::ScriptedPrompts::Kind::Input)
            ++count;
    }
    return count;
}

} // namespace

class TestUnzipArchive : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void membersWithFoldersReplaceWithoutAsking();
    void nothingWithoutArchiveOrFolder_data();
    void nothingWithoutArchiveOrFolder();
    void archiveOfOtherKind_data();
    void archiveOfOtherKind();
    void progressUnits_data();
    void progressUnits();
    void barRangeAndSteps();
    void wideRangeForLargeTotal();
    void existingFolderInOtherCase();
    void laterMemberOfTheSameNameWins();
    void backslashesSeparateFolders();
    void hostileNamesSkipped_data();
    void hostileNamesSkipped();
    void linkInTargetNeverFollowed();
    void passwordGiven();
    void wrongPasswordAskedAgain();
    void passwordRefusedOnceNeverAskedAgain();
    void damagedMemberKeepsOldFile();
    void cancelStopsLongExtraction();
    void testDataArchives_data();
    void testDataArchives();
    void testDataEncrypted_data();
    void testDataEncrypted();
};

void TestUnzipArchive::membersWithFoldersReplaceWithoutAsking()
{
    TestSandbox sandbox;
    // The third field of a member says whether it is stored uncompressed, the fourth is its
    // password. A name that ends in a slash is a folder entry.
    QVERIFY(makeArchive(sandbox, {{"scenery/oslo.bgl", bytesOf(70000, 1), true, {}},
                                  {"texture/", {}, false, {}},
                                  {"texture/oslo.bmp", QByteArray(50000, 'b'), false, {}},
                                  {"empty/", {}, false, {}},
                                  {"readme.txt", "new", false, {}}}));
    QVERIFY(sandbox.writeWin(kTarget + "\\readme.txt", "old readme"));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 3}));
    // "empty" appears although no file lies in it, so folder entries are created for their own
    // sake.
    QCOMPARE(treeOf(sandbox.host(kTarget)),
             QStringList({"empty", "readme.txt", "scenery", "scenery/oslo.bgl", "texture", "texture/oslo.bmp"}));
    QCOMPARE(sandbox.readWin(kTarget + "\\scenery\\oslo.bgl"), bytesOf(70000, 1));
    QCOMPARE(sandbox.readWin(kTarget + "\\texture\\oslo.bmp"), QByteArray(50000, 'b'));
    QCOMPARE(sandbox.readWin(kTarget + "\\readme.txt"), QByteArray("new"));
    QVERIFY(sandbox.prompts().records().isEmpty());
    // One step and one yield per member, the script's range again at the end.
    QCOMPARE(host.yields, 5);
    // The second number of {1, 3} is the script's command count, and the range handed back is that
    // plus one.
    QCOMPARE(host.events.last(), QStringLiteral("range 4"));
}

void TestUnzipArchive::nothingWithoutArchiveOrFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("archive");
    QTest::addColumn<QString>("folder");
    // Each row spoils at least one of the two arguments. The run must then leave the disk and the
    // bar alone and still return true, so that the script goes on.
    QTest::newRow("no archive") << "C:\\Payload\\none.zip" << kTarget;
    QTest::newRow("archive is a folder") << "C:\\Payload" << kTarget;
    // A missing target folder is not created; the tree comparison would show it.
    QTest::newRow("no folder") << kArchive << "C:\\FS\\Scenery\\None";
    QTest::newRow("empty arguments") << "" << "";
    // clang-format on
}

void TestUnzipArchive::nothingWithoutArchiveOrFolder()
{
    QFETCH(QString, archive);
    QFETCH(QString, folder);
    TestSandbox sandbox;
    QVERIFY(makeArchive(sandbox, {{"a.bgl", "a", false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    const QStringList before = treeOf(sandbox.root());
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(archive, folder, host, {1, 1}));
    QCOMPARE(treeOf(sandbox.root()), before);
    QVERIFY(host.events.isEmpty());
}

void TestUnzipArchive::archiveOfOtherKind_data()
{
    addOtherKindRows();
}

void TestUnzipArchive::archiveOfOtherKind()
{
    QFETCH(OtherKind, kind);
    TestSandbox sandbox;
    // The folder is made by hand because the archive's path is about to hold something other than
    // a zip file.
    QDir().mkpath(sandbox.host("C:\\Payload"));
    QDir().mkpath(sandbox.host(kTarget));
    QVERIFY(makeOtherKind(kind, sandbox.host(kArchive)));
    RecordingHost host;
    // Never blocks, never reads a device: an archive of nothing.
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList());
}

void TestUnzipArchive::progressUnits_data()
{
    QTest::addColumn<double>("bytes");
    QTest::addColumn<qint64>("units");
    // One unit stands for 10 000 bytes, rounded to the nearest whole number.
    QTest::newRow("1 234 567") << 1234567.0 << qint64(123);
    // 4.5 lies halfway and goes to the even 4, whereas 5.5 in the next row goes to the even 6.
    QTest::newRow("45 000: half to even, down") << 45000.0 << qint64(4);
    QTest::newRow("55 000: half to even, up") << 55000.0 << qint64(6);
    QTest::newRow("4 999") << 4999.0 << qint64(0);
    // 0.5 units go to the even 0, while one byte more is past the halfway point and gives 1.
    QTest::newRow("5 000") << 5000.0 << qint64(0);
    QTest::newRow("5 001") << 5001.0 << qint64(1);
    // 40 000 units do not fit a signed 16-bit number, which ends at 32 767.
    QTest::newRow("past 16 bits") << 400000000.0 << qint64(40000);
}

void TestUnzipArchive::progressUnits()
{
    QFETCH(double, bytes);
    QFETCH(qint64, units);
    QCOMPARE(installer::ProgressUnits(bytes), units);
}

void TestUnzipArchive::barRangeAndSteps()
{
    TestSandbox sandbox;
    // 45 000 + 1 189 567 = 1 234 567 bytes: range 123; the first file adds 4, the second would
    // pass the range and stops at it.
    QVERIFY(makeArchive(sandbox, {{"a.bgl", bytesOf(45000, 2), true, {}}, {"b.bgl", bytesOf(1189567, 3), false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    RecordingHost host;
    host.recordYields = true;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {2, 5}));
    // The bar starts from the script's own value, the 2 of {2, 5}. The first file brings it to 2 +
    // 4 = 6; the second would add 119 and reach 125, so it stops at 123. Then the script's range,
    // 5 + 1, returns.
    QCOMPARE(host.events, QStringList({"range 123", "value 6", "yield", "value 123", "yield", "range 6"}));
}

void TestUnzipArchive::wideRangeForLargeTotal()
{
    TestSandbox sandbox;
    // A stored member of 400 MB of zeros would take room; a member claiming its size does not:
    // deflate makes 340 MB of zeros small.
    QVERIFY(makeArchive(sandbox, {{"zeros.bin", QByteArray(340 * 1000 * 1000, '\0'), false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    // 340 000 000 bytes make 34 000 units, more than a signed 16-bit range could hold.
    QCOMPARE(host.eventsStartingWith({"range"}), QStringList({"range 34000", "range 2"}));
    // Starting at 1, the bar would come to 34 001, so it is held at the range.
    QCOMPARE(host.eventsStartingWith({"value"}).last(), QStringLiteral("value 34000"));
    QCOMPARE(QFileInfo(sandbox.host(kTarget + "\\zeros.bin")).size(), qint64(340 * 1000 * 1000));
}

void TestUnzipArchive::existingFolderInOtherCase()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kTarget + "\\Texture\\Old.bmp", "old"));
    QVERIFY(makeArchive(sandbox, {{"TEXTURE/old.BMP", "new", false, {}}, {"texture/new.bmp", "n", false, {}}}));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    // Names already on disk are matched without regard to case and keep their spelling. No second
    // folder "TEXTURE" or "texture" appears beside "Texture", even where the host's file system
    // would allow it.
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"Texture", "Texture/Old.bmp", "Texture/new.bmp"}));
    QCOMPARE(sandbox.readWin(kTarget + "\\Texture\\Old.bmp"), QByteArray("new"));
}

void TestUnzipArchive::laterMemberOfTheSameNameWins()
{
    TestSandbox sandbox;
    QList<ZipMember> members;
    // Forty members with sizes and bytes of their own come before the pair that matters.
    for (int i = 0; i < 40; ++i)
        members << ZipMember{QStringLiteral("filler%1.bgl").arg(i), bytesOf(3000 + i, char(i)), false, {}};
    // The two names differ only in case, so they mean one file on Windows. The first is long and
    // the second short, so leftover bytes of the first would show in the comparison as well.
    members << ZipMember{"Scenery/a.bgl", bytesOf(500000, 7), false, {}}
            << ZipMember{"SCENERY/A.BGL", "second", true, {}};
    // libzip refuses two members of one name; a name in another case is another member to it.
    QVERIFY(makeArchive(sandbox, members));
    QDir().mkpath(sandbox.host(kTarget));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    // The spelling of the first member is kept, while the content comes from the second.
    QCOMPARE(treeOf(sandbox.host(kTarget + "\\Scenery")), QStringList({"a.bgl"}));
    QCOMPARE(sandbox.readWin(kTarget + "\\Scenery\\a.bgl"), QByteArray("second"));
    // Forty fillers and the pair: the member that is overwritten later still counts as a step.
    QCOMPARE(host.yields, 42);
}

void TestUnzipArchive::backslashesSeparateFolders()
{
    TestSandbox sandbox;
    // The backslash in a member's name separates folders just like a slash, and a leading "."
    // folder is dropped, so b.bgl lands directly in the target.
    QVERIFY(makeArchive(sandbox, {{"scenery\\sub\\a.bgl", "a", false, {}}, {".\\b.bgl", "b", false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"b.bgl", "scenery", "scenery/sub", "scenery/sub/a.bgl"}));
}

void TestUnzipArchive::hostileNamesSkipped_data()
{
    QTest::addColumn<QString>("name");
    // These three rows climb out of the target with "..". The second starts with a folder inside
    // it, so looking at the beginning of the name alone would not be enough.
    QTest::newRow("parent") << "../evil.txt";
    QTest::newRow("parent deep") << "a/../../evil.txt";
    QTest::newRow("parent, backslashes") << "..\\..\\evil.txt";
    QTest::newRow("absolute") << "/tmp/evil.txt";
    QTest::newRow("absolute, backslash") << "\\evil.txt";
    QTest::newRow("drive") << "C:/evil.txt";
    // Without a slash after the colon, Windows takes the path relative to the current folder of
    // that drive.
    QTest::newRow("drive, relative") << "C:evil.txt";
    // On NTFS the part after the colon names a stream of a.txt, not a file of its own.
    QTest::newRow("stream") << "a.txt:evil";
    // Windows reserves "con" for the console, also when it is used as a folder name.
    QTest::newRow("device name") << "con/evil.txt";
    // Windows drops a trailing dot from a name, so the file would land in a folder other than the
    // one named.
    QTest::newRow("trailing dot") << "evil./x.txt";
    QTest::newRow("wildcard") << "evil*.txt";
}

void TestUnzipArchive::hostileNamesSkipped()
{
    QFETCH(QString, name);
    TestSandbox sandbox;
    QVERIFY(makeArchive(sandbox, {{name, "evil", false, {}}, {"good.txt", "good", false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    const QStringList before = treeOf(sandbox.root());
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QStringList after = treeOf(sandbox.root());
    // good.txt is the one path allowed to be new. With it taken out, the whole sandbox has to look
    // as before, and not just the target folder.
    after.removeOne(QStringLiteral("c/FS/Scenery/Oslo/good.txt"));
    QCOMPARE(after, before);
    QCOMPARE(sandbox.readWin(kTarget + "\\good.txt"), QByteArray("good"));
    // A skipped member still gets its step, so the bar and the yields do not depend on the names.
    QCOMPARE(host.yields, 2);
}

void TestUnzipArchive::linkInTargetNeverFollowed()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin("D:\\Outside\\file.txt", "outside"));
    QDir().mkpath(sandbox.host(kTarget));
    // The links are made before the extraction, one to a folder and one to a file, both pointing
    // outside the target.
    QVERIFY(QFile::link(sandbox.host("D:\\Outside"), sandbox.host(kTarget) + "/linked"));
    QVERIFY(QFile::link(sandbox.host("D:\\Outside\\file.txt"), sandbox.host(kTarget) + "/file.txt"));
    // The second name spells the link in capitals, so the link has to be recognised without regard
    // to case as well.
    QVERIFY(makeArchive(sandbox, {{"linked/new.txt", "evil", false, {}},
                                  {"LINKED/deeper/new.txt", "evil", false, {}},
                                  {"file.txt", "replaced", false, {}}}));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(treeOf(sandbox.host("D:\\Outside")), QStringList({"file.txt"}));
    // Writing through the link would have changed this file; its content shows that the link
    // itself was replaced.
    QCOMPARE(sandbox.readWin("D:\\Outside\\file.txt"), QByteArray("outside"));
    // The link named like the member is replaced by the member's file.
    const QFileInfo replaced(sandbox.host(kTarget) + "/file.txt");
    QVERIFY(!replaced.isSymLink());
    QCOMPARE(sandbox.readWin(kTarget + "\\file.txt"), QByteArray("replaced"));
}

void TestUnzipArchive::passwordGiven()
{
    TestSandbox sandbox;
    QVERIFY(makeArchive(sandbox, {{"plain.txt", "plain", false, {}},
                                  {"secret/a.txt", "first secret", false, "s3cret"},
                                  {"secret/b.txt", "second secret", false, "s3cret"}}));
    QDir().mkpath(sandbox.host(kTarget));
    // A single answer is queued for two encrypted members, so the second has to use the password
    // already typed.
    sandbox.prompts().answerText("s3cret");
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(sandbox.readWin(kTarget + "\\secret\\a.txt"), QByteArray("first secret"));
    QCOMPARE(sandbox.readWin(kTarget + "\\secret\\b.txt"), QByteArray("second secret"));
    // Asked once: the password typed serves the members after it.
    QCOMPARE(passwordPrompts(sandbox), 1);
    const platform::InputRequest &asked = sandbox.prompts().records().first().input;
    QCOMPARE(asked.prompt, QStringLiteral("Please Enter The Password!"));
    QCOMPARE(asked.title, QStringLiteral("Torvex"));
    QCOMPARE(asked.defaultText, QString());
    // The flag stands for a refusal, which a correct password must not set.
    QVERIFY(!host.values.ZipPasswordRefused);
}

void TestUnzipArchive::wrongPasswordAskedAgain()
{
    TestSandbox sandbox;
    QVERIFY(makeArchive(sandbox, {{"a.txt", "secret", false, "right"}}));
    QDir().mkpath(sandbox.host(kTarget));
    // The answers are given out in the order queued: the first fails on the member and leads to a
    // second prompt.
    sandbox.prompts().answerText("wrong");
    sandbox.prompts().answerText("right");
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(passwordPrompts(sandbox), 2);
    QCOMPARE(sandbox.readWin(kTarget + "\\a.txt"), QByteArray("secret"));
}

void TestUnzipArchive::passwordRefusedOnceNeverAskedAgain()
{
    TestSandbox sandbox;
    QVERIFY(
        makeArchive(sandbox, {{"a.txt", "a", false, "pw"}, {"b.txt", "b", false, "pw"}, {"c.txt", "c", false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    // An empty answer counts as a refusal. The encrypted b.txt is then passed over without a
    // prompt, while c.txt, which needs no password, is still extracted.
    sandbox.prompts().answerText(QString());
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(passwordPrompts(sandbox), 1);
    QVERIFY(host.values.ZipPasswordRefused);
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"c.txt"}));
    // A later archive, with the right answer waiting: not asked.
    sandbox.prompts().answerText("pw");
    // The same host is passed again, and with it the refusal noted in host.values. The queued "pw"
    // is never asked for, so the count stays at 1.
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(passwordPrompts(sandbox), 1);
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"c.txt"}));
}

void TestUnzipArchive::damagedMemberKeepsOldFile()
{
    TestSandbox sandbox;
    const QByteArray data = bytesOf(20000, 4);
    // Stored without compression, so that the original bytes can be found in the archive file.
    QVERIFY(makeArchive(sandbox, {{"a.bgl", data, true, {}}, {"b.bgl", "bbb", true, {}}}));
    // Damage a's stored data so that its CRC no longer matches.
    QFile zip(sandbox.host(kArchive));
    QVERIFY(zip.open(QIODevice::ReadWrite));
    QByteArray bytes = zip.readAll();
    // The first 64 bytes are enough to find the data. A header stands before it, so a position of
    // 0 would be as wrong as -1.
    const qsizetype at = bytes.indexOf(data.left(64));
    QVERIFY(at > 0);
    // XOR with a value other than 0 is sure to change the byte, and the archive's size stays the
    // same.
    bytes[at + 100] = char(bytes[at + 100] ^ 0x55);
    // Reading moved the file position to the end, so it goes back to the start before the bytes
    // are written over.
    QVERIFY(zip.seek(0) && zip.write(bytes) == bytes.size());
    zip.close();
    QVERIFY(sandbox.writeWin(kTarget + "\\a.bgl", "old a"));
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    // The old file is not lost for a member that fails its check, and the member after it is still
    // extracted.
    QCOMPARE(sandbox.readWin(kTarget + "\\a.bgl"), QByteArray("old a"));
    QCOMPARE(sandbox.readWin(kTarget + "\\b.bgl"), QByteArray("bbb"));
    // No partial or temporary file is left beside the two.
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"a.bgl", "b.bgl"}));
}

void TestUnzipArchive::cancelStopsLongExtraction()
{
    TestSandbox sandbox;
    QVERIFY(makeArchive(sandbox, {{"first.bgl", "1", false, {}},
                                  {"long.bgl", bytesOf(40 * 1024 * 1024, 5), true, {}},
                                  {"last.bgl", "3", false, {}}}));
    QDir().mkpath(sandbox.host(kTarget));
    RecordingHost host;
    // The first yield follows first.bgl; the second comes while long.bgl is being written.
    host.cancelAtYield = 2;
    QVERIFY(!installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(host.yields, 2);
    // The partial file is gone; nothing after it was written; the range is left as it was.
    QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"first.bgl"}));
    // 41 943 042 bytes give 4194 units. A run that ends normally would add "range 2".
    QCOMPARE(host.eventsStartingWith({"range"}), QStringList({"range 4194"}));
}

void TestUnzipArchive::testDataArchives_data()
{
    QTest::addColumn<QString>("file");
    const QString root = TestSandbox::testData();
    if (root.isEmpty()) {
        // One row with an empty path lets the test report a skip instead of having no rows at all.
        QTest::newRow("no shared test data") << QString();
        return;
    }
    for (const QString folder : {"zip-snyk", "zip-yauzl", "zip-libzip", "zip-ark"}) {
        // The list is sorted by name, so the rows keep their order from run to run. A folder that
        // does not exist simply adds none.
        for (const QFileInfo &info : QDir(root + '/' + folder).entryInfoList({"*.zip"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(folder + '/' + info.fileName())) << info.absoluteFilePath();
    }
}

void TestUnzipArchive::testDataArchives()
{
    QFETCH(QString, file);
    if (file.isEmpty())
        QSKIP("no shared test data");
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin("C:\\FS\\Scenery\\sentinel.txt", "s"));
    QDir().mkpath(sandbox.host("C:\\Payload"));
    QVERIFY(QFile::copy(file, sandbox.host(kArchive)));
    QDir().mkpath(sandbox.host(kTarget));
    const QStringList before = treeOf(sandbox.root());
    // This path lies outside the sandbox, where the tree comparison does not reach, so its
    // existence is noted before the run and compared after it.
    const bool slashTmpBefore = QFileInfo::exists("/tmp/evil.txt");
    RecordingHost host;
    // Whatever the archive holds, the run goes on; passwords are refused.
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QCOMPARE(host.events.last(), QStringLiteral("range 2"));
    QStringList outside;
    for (const QString &path : treeOf(sandbox.root())) {
        // Collects what is new anywhere but below the target. A list instead of a yes or no makes
        // a failure name the paths.
        if (!path.startsWith("c/FS/Scenery/Oslo/") && !before.contains(path))
            outside << path;
    }
    QCOMPARE(outside, QStringList());
    QCOMPARE(QFileInfo::exists("/tmp/evil.txt"), slashTmpBefore);
    for (const QString &path : treeOf(sandbox.host(kTarget))) {
        // An archive can hold links as members; none may arrive in the target as a link.
        QVERIFY2(!QFileInfo(sandbox.host(kTarget) + '/' + path).isSymLink(), qPrintable(path));
        QVERIFY2(!path.contains(".torvex-"), qPrintable(path));
    }
    // Of these two archives just the harmlessly named member may arrive.
    if (file.endsWith("zip-slip.zip") || file.endsWith("zip-slip-win.zip"))
        QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"good.txt"}));
    // A backslash in a member's name makes a folder here too, so "a" is a folder that holds "txt".
    if (file.endsWith("backslash-in-name.zip"))
        QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"a", "a/txt", "b.txt"}));
}

void TestUnzipArchive::testDataEncrypted_data()
{
    // clang-format off
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QByteArray>("content");
    // An empty member or content means that this check is left out, as for the aes-256 row, which
    // shows only that the password was asked for and not refused.
    QTest::newRow("traditional") << "zip-libzip/encrypt.zip" << "foo" << "encrypted" << QByteArray("foo\n");
    QTest::newRow("ark") << "zip-ark/archivetest_encrypted.zip" << "ark" << "foo.txt" << QByteArray("ark\n");
    QTest::newRow("aes-256") << "zip-libzip/encrypt-aes256.zip" << "foofoofoo" << "" << QByteArray();
    QTest::newRow("broken, with crypt") << "zip-libzip/broken.zip" << "crypt" << "cryptok" << QByteArray();
    // clang-format on
}

void TestUnzipArchive::testDataEncrypted()
{
    QFETCH(QString, file);
    QFETCH(QString, password);
    QFETCH(QString, member);
    QFETCH(QByteArray, content);
    const QString source = TestSandbox::testData(file);
    // Both cases are skipped: no shared data at all, and shared data without this archive.
    if (source.isEmpty() || !QFileInfo::exists(source))
        QSKIP("no shared test data");
    TestSandbox sandbox;
    QDir().mkpath(sandbox.host("C:\\Payload"));
    QVERIFY(QFile::copy(source, sandbox.host(kArchive)));
    QDir().mkpath(sandbox.host(kTarget));
    sandbox.prompts().answerText(password);
    RecordingHost host;
    QVERIFY(installer::UnzipArchive(kArchive, kTarget, host, {1, 1}));
    QVERIFY(!host.values.ZipPasswordRefused);
    // At least one prompt proves that the archive really was encrypted; without this, the check on
    // the refusal flag would pass for a plain archive too.
    QVERIFY(passwordPrompts(sandbox) >= 1);
    if (!member.isEmpty())
        QVERIFY2(QFileInfo::exists(sandbox.host(kTarget + "\\" + member)),
                 qPrintable(treeOf(sandbox.host(kTarget)).join(' ')));
    if (!content.isEmpty())
        QCOMPARE(sandbox.readWin(kTarget + "\\" + member), content);
    if (file.endsWith("broken.zip")) {
        // What the archive holds whole is extracted; its damaged members are not.
        QCOMPARE(treeOf(sandbox.host(kTarget)), QStringList({"cryptok", "deflateok", "storedok"}));
    }
}

// No GUI application is needed, since the sandbox's scripted prompts answer in place of real input
// boxes.
QTEST_GUILESS_MAIN(TestUnzipArchive)
#include "test_unziparchive.moc"
