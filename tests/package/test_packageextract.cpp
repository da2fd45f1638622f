/*
 * Extracts hand-built packages into sandboxed Windows folders, then compares the files on disk,
 * the values given to the progress bar and the messages shown. As a rule prepare() writes the
 * package, makes the target folder and reads the index, which the test passes on to
 * ExtractPackage. Some tests alter that index or build one by hand, to show that extraction does
 * its own checking. Every refused extraction is expected to end in the same message, checked by
 * expectCorruptedMessage(). Each test makes its own TestSandbox, so no files or recorded messages
 * carry over.
 */
#include "package/packagereader.h"
#include "tests/package/packagefixture.h"
#include "tests/support/testsandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

namespace {

const QString kPackage = QStringLiteral("C:\\p.sif");
const QString kFolder = QStringLiteral("C:\\out");

// Every file below a host folder with its bytes, links included (by their target text).
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> files;
    // Without FollowSymlinks the walk does not enter linked folders, so a link to a folder shows
    // up as one item. System is needed to list links whose target is gone.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The link test has to come before isFile(), which follows links and is true for a link to
        // a file. Folders get no entry, so an extra empty folder does not show up in a comparison.
        const QFileInfo info(path);
        if (info.isSymLink())
            files.insert(path, "-> " + info.symLinkTarget().toUtf8());
        else if (info.isFile())
            files.insert(path, TestSandbox::readFile(path));
    }
    return files;
}

} // namespace

class TestPackageExtract : public QObject {
    Q_OBJECT

private:
    // Writes the package bytes, reads the index and makes the (empty) target folder.
    static package::PackageIndex prepare(TestSandbox &sandbox, const QByteArray &bytes)
    {
        // Extraction expects the folder to exist and does not make it, as the "folder missing" row
        // further down shows.
        QDir().mkpath(sandbox.host(kFolder));
        if (!sandbox.writeWin(kPackage, bytes))
            return {};
        package::PackageIndex index;
        package::ReadPackageIndex(kPackage, index);
        // The result of the read is not passed on: a failed read comes back as an empty index,
        // just like a failed write. Extracting an empty index succeeds, so a test that needs
        // entries must check the size or what was extracted.
        return index;
    }
    // Comparing the whole list first proves there is exactly one message, which makes at(0) valid.
    // A failing QCOMPARE returns only from this helper; the calling test is marked as failed but
    // runs on.
    static void expectCorruptedMessage(TestSandbox &sandbox)
    {
        QCOMPARE(sandbox.prompts().messageTexts(), QStringList{QStringLiteral("The SIF file is corrupted!")});
        QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Error"));
        QCOMPARE(sandbox.prompts().messages().at(0).icon, platform::Icon::Critical);
    }

private Q_SLOTS:
    void exampleExtracts();
    void emptyIndexDoesNothing();
    void progress_data();
    void progress();
    void compilerShowsNoProgress();
    void laterDuplicateWins();
    void hostileNames_data();
    void hostileNames();
    void linkInFolderIsReplaced();
    void dataPastEnd();
    void targetCannotBeCreated_data();
    void targetCannotBeCreated();
};

void TestPackageExtract::exampleExtracts()
{
    TestSandbox sandbox;
    const package::PackageIndex index = prepare(sandbox,
                                                "SIF    2        29        453|README.TXT|abc2|SCENERY.SIF|xy ");
    QCOMPARE(index.size(), 2);
    // ExtractPackage takes the folder by reference and completes it with a closing backslash, so
    // it needs a variable of its own instead of the constant.
    QString folder = kFolder;
    QVERIFY(package::ExtractPackage(kPackage, index, folder));
    QCOMPARE(folder, QStringLiteral("C:\\out\\"));
    const QString host = sandbox.host(kFolder);
    QCOMPARE(snapshot(host), (QMap<QString, QByteArray>{{host + QStringLiteral("/README.TXT"), "abc"},
                                                        {host + QStringLiteral("/SCENERY.SIF"), "xy"}}));
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestPackageExtract::emptyIndexDoesNothing()
{
    TestSandbox sandbox;
    const package::PackageIndex index = prepare(sandbox, "SIF    0 ");
    QVERIFY(index.isEmpty());
    RecordingProgress progress;
    QString folder = kFolder;
    QVERIFY(package::ExtractPackage(kPackage, index, folder, package::PackageReader::Installer, &progress));
    // With nothing to extract the bar is not opened at all, which is why no end() is expected
    // either.
    QVERIFY(progress.begins.isEmpty());
    QCOMPARE(progress.ends, 0);
    QVERIFY(snapshot(sandbox.host(kFolder)).isEmpty());
}

void TestPackageExtract::progress_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("one exact block") << QList<int>{10240};
    QTest::newRow("small files") << QList<int>{1, 2, 3};
    // 1 + 0 + 2 + 3 = 6 blocks: one byte under a block still costs a step, one byte over costs
    // two, and the empty file costs none.
    QTest::newRow("mixed") << QList<int>{10239, 0, 10241, 25000};
    // 3 + 3 blocks make 61440 bytes of steps, but the package is only 50528 bytes long, so the
    // last value must be cut to that length.
    QTest::newRow("last entry pushes past the end") << QList<int>{30000, 20481};
    QTest::newRow("many blocks") << QList<int>{700000, 10, 655361};
}

// The bar starts at the package's length as maximum, only grows, and never passes it, however
// the 10240-byte steps add up.
void TestPackageExtract::progress()
{
    QFETCH(QList<int>, sizes);
    TestSandbox sandbox;
    RawPackage raw;
    qint64 blocks = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        // The loop index is also the seed, so each file has its own byte pattern and data that
        // ended up in the wrong file would be noticed.
        raw.entries << rawEntry("F" + QByteArray::number(i), patternBytes(sizes.at(i), i));
        // Rounded up for each entry separately, because a block does not span two entries.
        blocks += (sizes.at(i) + package::kPackageBlockSize - 1) / package::kPackageBlockSize;
    }
    const QByteArray bytes = raw.bytes();
    const package::PackageIndex index = prepare(sandbox, bytes);
    RecordingProgress progress;
    QString folder = kFolder;
    QVERIFY(package::ExtractPackage(kPackage, index, folder, package::PackageReader::Installer, &progress));

    QCOMPARE(progress.begins, QList<qint64>{bytes.size()});
    QCOMPARE(progress.ends, 1);
    // One value for each block, so an empty entry adds none.
    QCOMPARE(progress.values.size(), blocks);
    qint64 previous = 0;
    for (const qint64 value : std::as_const(progress.values)) {
        QVERIFY(value >= previous);
        QVERIFY(value <= bytes.size());
        previous = value;
    }
    // For "one exact block" this is 10240, short of the 10268-byte package, so the bar need not
    // reach its maximum. For "small files" 3 steps would make 30720, and the value stops at the
    // length of 60.
    QCOMPARE(previous, qMin<qint64>(blocks * package::kPackageBlockSize, bytes.size()));
    for (int i = 0; i < sizes.size(); ++i)
        QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out\\F%1").arg(i)), patternBytes(sizes.at(i), i));
}

void TestPackageExtract::compilerShowsNoProgress()
{
    TestSandbox sandbox;
    const package::PackageIndex index = prepare(sandbox, RawPackage{{rawEntry("A", "abc")}}.bytes());
    RecordingProgress progress;
    // Already ends in a backslash; the check below makes sure that no second one is added.
    QString folder = kFolder + QLatin1Char('\\');
    QVERIFY(package::ExtractPackage(kPackage, index, folder, package::PackageReader::Compiler, &progress));
    QCOMPARE(folder, QStringLiteral("C:\\out\\"));
    QVERIFY(progress.begins.isEmpty());
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out\\A")), QByteArray("abc"));
}

// Names are matched as Windows matches them, so a differently cased later entry, or one matching
// a file already there, replaces that file.
void TestPackageExtract::laterDuplicateWins()
{
    TestSandbox sandbox;
    // "second" is shorter than "first, longer", so a file overwritten without being cut to its new
    // length would keep a tail of the old text.
    const package::PackageIndex index =
        prepare(sandbox, RawPackage{{rawEntry("A.TXT", "first, longer"), rawEntry("B.TXT", "b"),
                                     rawEntry("A.TXT", "second"), rawEntry("b.txt", "b2"), rawEntry("C.TXT", "c")}}
                             .bytes());
    const QString host = sandbox.host(kFolder);
    QVERIFY(TestSandbox::writeFile(host + QStringLiteral("/c.Txt"), "old c"));
    QString folder = kFolder;
    QVERIFY(package::ExtractPackage(kPackage, index, folder));
    // The data comes from the later entry but the spelling from the file that was there first:
    // b.txt ends up in B.TXT, and C.TXT in c.Txt.
    QCOMPARE(snapshot(host), (QMap<QString, QByteArray>{{host + QStringLiteral("/A.TXT"), "second"},
                                                        {host + QStringLiteral("/B.TXT"), "b2"},
                                                        {host + QStringLiteral("/c.Txt"), "c"}}));
}

void TestPackageExtract::hostileNames_data()
{
    QTest::addColumn<QString>("name");
    // The leading :: is needed because the test method of the same name hides the fixture's
    // function. The row title ends at the first zero byte, so the name with one inside is shown
    // only up to it.
    for (const QByteArray &name : ::hostileNames() + ::windowsRefusedNames())
        QTest::addRow("\"%s\"", name.constData()) << QString::fromLatin1(name);
}

// An index handed in directly, not read from the package, is checked again: nothing is written
// anywhere.
void TestPackageExtract::hostileNames()
{
    QFETCH(QString, name);
    TestSandbox sandbox;
    // With this folder in place, "a/b" and "a\b" have an existing parent, so a file written
    // through such a name would succeed and show up in the snapshot.
    QDir().mkpath(sandbox.host(QStringLiteral("C:\\out\\a")));
    const QByteArray bytes = RawPackage{{rawEntry("x", "abc")}}.bytes();
    QVERIFY(sandbox.writeWin(kPackage, bytes));
    const QMap<QString, QByteArray> before = snapshot(sandbox.root());

    // The size and position are sound, so only the name can cause the refusal. The 3 data bytes
    // are followed by one closing byte: in this 26-byte package they start at 1-based position 23,
    // which is 26 - 3.
    const package::PackageIndex index{package::PackageEntry{name, 3, qint32(bytes.size() - 3)}};
    RecordingProgress progress;
    QString folder = kFolder;
    QVERIFY(!package::ExtractPackage(kPackage, index, folder, package::PackageReader::Installer, &progress));
    expectCorruptedMessage(sandbox);
    // Whether the name is refused before or after the bar opens is left open; an opened bar must
    // be closed.
    QCOMPARE(progress.ends, progress.begins.size());
    QCOMPARE(snapshot(sandbox.root()), before);
}

void TestPackageExtract::linkInFolderIsReplaced()
{
    TestSandbox sandbox;
    const package::PackageIndex index =
        prepare(sandbox, RawPackage{{rawEntry("README.TXT", "abc"), rawEntry("DIR", "d")}}.bytes());
    // Both link targets lie outside the extraction folder. Writing through the links would change
    // this file or put something on drive D.
    const QString secret = sandbox.host(QStringLiteral("C:\\secret.txt"));
    const QString secretDir = sandbox.host(QStringLiteral("D:\\"));
    QVERIFY(TestSandbox::writeFile(secret, "keep"));
    const QString host = sandbox.host(kFolder);
    QVERIFY(QFile::link(secret, host + QStringLiteral("/README.TXT")));
    QVERIFY(QFile::link(secretDir, host + QStringLiteral("/DIR")));

    QString folder = kFolder;
    QVERIFY(package::ExtractPackage(kPackage, index, folder));
    QCOMPARE(TestSandbox::readFile(secret), QByteArray("keep"));
    QVERIFY(QDir(secretDir).isEmpty());
    for (const QString &name : {QStringLiteral("README.TXT"), QStringLiteral("DIR")}) {
        const QFileInfo info(host + QLatin1Char('/') + name);
        QVERIFY(!info.isSymLink());
        QVERIFY(info.isFile());
    }
    QCOMPARE(TestSandbox::readFile(host + QStringLiteral("/README.TXT")), QByteArray("abc"));
}

// A hand-made row that reaches past the package's end is not padded: the extraction fails and
// leaves no half file.
void TestPackageExtract::dataPastEnd()
{
    TestSandbox sandbox;
    const QByteArray bytes = RawPackage{{rawEntry("A.TXT", patternBytes(15000))}}.bytes();
    package::PackageIndex index = prepare(sandbox, bytes);
    QCOMPARE(index.size(), 1);
    // The row now claims 35000 bytes where about 15000 are left. More than one full block is still
    // there, so the shortage need not show at the first read, and a partly written file would have
    // to be removed.
    index[0].size += 20000;
    QString folder = kFolder;
    QVERIFY(!package::ExtractPackage(kPackage, index, folder));
    expectCorruptedMessage(sandbox);
    QVERIFY(!QFile::exists(sandbox.host(QStringLiteral("C:\\out\\A.TXT"))));
}

void TestPackageExtract::targetCannotBeCreated_data()
{
    // clang-format off
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("blockingFolder");   // made inside the target folder
    QTest::newRow("folder missing") << QStringLiteral("C:\\nowhere") << QString();
    // The folder carries the entry's own name, so a file of that name cannot be created.
    QTest::newRow("name taken by a folder") << kFolder << QStringLiteral("C:\\out\\A.TXT");
    QTest::newRow("drive not mapped") << QStringLiteral("Q:\\out") << QString();
    // clang-format on
}

void TestPackageExtract::targetCannotBeCreated()
{
    QFETCH(QString, folder);
    QFETCH(QString, blockingFolder);
    TestSandbox sandbox;
    // The package and its index are sound in each row, so the failure can only come from the
    // target; it is still reported as a corrupted package.
    const package::PackageIndex index = prepare(sandbox, RawPackage{{rawEntry("A.TXT", "abc")}}.bytes());
    if (!blockingFolder.isEmpty())
        QVERIFY(QDir().mkpath(sandbox.host(blockingFolder)));
    QVERIFY(!package::ExtractPackage(kPackage, index, folder));
    expectCorruptedMessage(sandbox);
}

QTEST_GUILESS_MAIN(TestPackageExtract)
#include "test_packageextract.moc"
