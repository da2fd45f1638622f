/*
 * Tests package::WritePackage by the exact bytes it leaves on disk and the error text it hands
 * back. The tests put source files under Windows paths in a TestSandbox, call the writer, then
 * compare the package with a literal or with RawPackage, which lays out the entries apart from the
 * writer. The failing cases also list the target's folder, hidden files included, so a
 * half-written leftover is noticed. One test goes on through ReadPackageIndex and ExtractPackage
 * to bring a non-ASCII name back.
 */
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "tests/package/packagefixture.h"
#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

// Qt Test runs the private slots in the order declared. A slot ending in _data fills a table, and
// the slot of the same name without the suffix then runs once per row, with a new sandbox for that
// row.
class TestPackageWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void padNumber();
    void twoFileExample();
    void emptyPackage();
    void entrySizes_data();
    void entrySizes();
    void replacesOnlyWhenWhole();
    void refusals_data();
    void refusals();
    void nonAsciiNameRoundTrips();
    void newPackageFollowsUmask_data();
    void newPackageFollowsUmask();
    void sourceOfOtherKind_data();
    void sourceOfOtherKind();
};

// Numbers are right-aligned with spaces. The largest signed 32-bit value has ten digits, so it
// fills a 10-wide field with no padding left.
void TestPackageWriter::padNumber()
{
    QCOMPARE(package::PadNumber(2, 5), QByteArray("    2"));
    QCOMPARE(package::PadNumber(29, 10), QByteArray("        29"));
    QCOMPARE(package::PadNumber(2147483647, 10), QByteArray("2147483647"));
}

void TestPackageWriter::twoFileExample()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\README.TXT"), "abc"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\SCENERY.SIF"), "xy"));

    QString error;
    QVERIFY(package::WritePackage(QStringLiteral("C:\\out.sif"),
                                  {QStringLiteral("C:\\src\\README.TXT"), QStringLiteral("C:\\src\\SCENERY.SIF")},
                                  &error));
    // The header is "SIF", the count in 5 columns and a 1-based start position in 10 columns for
    // each file: 3 + 5 + 2 * 10 = 28 bytes, so the first entry starts at 29. That entry,
    // "3|README.TXT|abc", takes 16 bytes, which puts the second at 45.
    const QByteArray expected = "SIF    2        29        45"
                                "3|README.TXT|abc"
                                "2|SCENERY.SIF|xy"
                                " ";
    // Guards the literal itself: 28 header bytes, two entries of 16 and the closing space make 61.
    QCOMPARE(expected.size(), 61);
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out.sif")), expected);
    QVERIFY(error.isEmpty());
    QVERIFY(sandbox.prompts().records().isEmpty());
}

// With no files the header has a count but no positions, and the closing space is still written: 3
// + 5 + 1 = 9 bytes.
void TestPackageWriter::emptyPackage()
{
    TestSandbox sandbox;
    QVERIFY(package::WritePackage(QStringLiteral("C:\\empty.sif"), {}));
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\empty.sif")), QByteArray("SIF    0 "));
}

void TestPackageWriter::entrySizes_data()
{
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("empty file") << QList<int>{0};
    QTest::newRow("one block") << QList<int>{10240};
    QTest::newRow("two blocks") << QList<int>{20480};
    // One byte below and one above the 10240-byte block, then a single byte, so a slip at the
    // boundary would also shift the entries that follow.
    QTest::newRow("around a block") << QList<int>{10239, 10241, 1};
    // The empty entry must still get its own position, and the 30000 bytes after it end partway
    // through a third block.
    QTest::newRow("empty between") << QList<int>{5, 0, 30000};
    // 655360 is exactly 64 blocks, while 700000 leaves a partial last one.
    QTest::newRow("many blocks") << QList<int>{700000, 655360};
}

// Whatever the sizes, the package is exactly the independent byte-by-byte layout: no extra byte at
// a block boundary, an empty file as a bare header.
void TestPackageWriter::entrySizes()
{
    QFETCH(QList<int>, sizes);
    TestSandbox sandbox;
    QStringList files;
    RawPackage expected;
    for (int i = 0; i < sizes.size(); ++i) {
        const QByteArray name = "F" + QByteArray::number(i) + ".BIN";
        const QByteArray data = patternBytes(sizes.at(i), i);
        const QString path = QStringLiteral("C:\\src\\") + QString::fromLatin1(name);
        QVERIFY(sandbox.writeWin(path, data));
        files << path;
        // The bare name goes into the expected entry, while the writer is given the full path: the
        // folder must not reach the package.
        expected.entries << rawEntry(name, data);
    }
    QVERIFY(package::WritePackage(QStringLiteral("D:\\p.sif"), files));
    QCOMPARE(sandbox.readWin(QStringLiteral("D:\\p.sif")), expected.bytes());
}

void TestPackageWriter::replacesOnlyWhenWhole()
{
    TestSandbox sandbox;
    const QString target = QStringLiteral("C:\\out\\scenery.sif");
    QVERIFY(sandbox.writeWin(target, "the old package"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\A.TXT"), patternBytes(50000)));

    QString error;
    // The first source is readable and the second is missing, so the failure comes from a list
    // that is partly good. The old package must survive it unchanged.
    QVERIFY(!package::WritePackage(target, {QStringLiteral("C:\\src\\A.TXT"), QStringLiteral("C:\\src\\MISSING.BGL")},
                                   &error));
    QVERIFY2(error.contains(QStringLiteral("C:\\src\\MISSING.BGL")), qPrintable(error));
    QCOMPARE(sandbox.readWin(target), QByteArray("the old package"));
    // Hidden files are listed too, so a temporary file left beside the target would fail the
    // comparison.
    QCOMPARE(QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scenery.sif")});
    QVERIFY(sandbox.prompts().records().isEmpty());

    // The new package takes the old one's place with its permissions.
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(sandbox.host(target), permissions));
    QVERIFY(package::WritePackage(target, {QStringLiteral("C:\\src\\A.TXT")}, &error));
    QCOMPARE(sandbox.readWin(target), RawPackage{{rawEntry("A.TXT", patternBytes(50000))}}.bytes());
    const auto ownerGroupOther = QFileDevice::Permissions(0x7077); // owner, group and other bits, not the "User" ones
    // QFile::permissions also reports what the current user may do, in the 0x0700 bits. The
    // expected value is 0x6040, and a read by the owner can give 0x6640, so those bits are masked
    // off first.
    QCOMPARE(QFile::permissions(sandbox.host(target)) & ownerGroupOther, permissions);
    QCOMPARE(QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scenery.sif")});
}

void TestPackageWriter::refusals_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("names");     // files created under C:\src
    QTest::addColumn<QStringList>("files");     // the list handed to the writer
    QTest::addColumn<QString>("named");         // what the reason must name

    QTest::newRow("bar in name") << QStringList{QStringLiteral("a|b.txt")}
                                 << QStringList{QStringLiteral("C:\\src\\a|b.txt")}
                                 << QStringLiteral("C:\\src\\a|b.txt");
    // The file is created with a backslash before its name; only the path given to the writer has
    // the slash.
    QTest::newRow("slash in name") << QStringList{QStringLiteral("x.txt")}
                                   << QStringList{QStringLiteral("C:\\src/x.txt")}
                                   << QStringLiteral("C:\\src/x.txt");
    QTest::newRow("device name") << QStringList{QStringLiteral("aux.txt")}
                                 << QStringList{QStringLiteral("C:\\src\\aux.txt")}
                                 << QStringLiteral("C:\\src\\aux.txt");
    QTest::newRow("colon in name") << QStringList{QStringLiteral("ab:c.txt")}
                                   << QStringList{QStringLiteral("C:\\src\\ab:c.txt")}
                                   << QStringLiteral("C:\\src\\ab:c.txt");
    // These characters have no byte in Windows-1252, so the name cannot be stored in an entry.
    QTest::newRow("outside the code page") << QStringList{QStringLiteral("日本.txt")}
                                           << QStringList{QStringLiteral("C:\\src\\日本.txt")}
                                           << QStringLiteral("C:\\src\\日本.txt");
    QStringList many;
    // One name more than the limit, F0.TXT to F3276.TXT. None of them exists, yet the reason must
    // name the package, so the count has to be refused before a missing source is reported.
    for (int i = 0; i < package::kPackageMaxEntries + 1; ++i)
        many << QStringLiteral("C:\\src\\F%1.TXT").arg(i);
    QTest::newRow("3277 files") << QStringList{} << many << QStringLiteral("C:\\p.sif");
    // clang-format on
}

void TestPackageWriter::refusals()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, files);
    QFETCH(QString, named);
    TestSandbox sandbox;
    // The sources really exist, so a refusal in these rows comes from the name and not from a
    // missing file.
    for (const QString &name : names)
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\") + name, "data"));

    QString error;
    QVERIFY(!package::WritePackage(QStringLiteral("C:\\p.sif"), files, &error));
    QVERIFY2(error.contains(named), qPrintable(error));
    QVERIFY(!QFile::exists(sandbox.host(QStringLiteral("C:\\p.sif"))));
    // Only files are listed, so the src folder does not count; neither the package nor a temporary
    // file may remain in the drive's root.
    QCOMPARE(QDir(sandbox.driveRoot('C')).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

void TestPackageWriter::nonAsciiNameRoundTrips()
{
    TestSandbox sandbox;
    const QString name = QStringLiteral("Øresund é.bgl");
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\") + name, "data"));
    QVERIFY(package::WritePackage(QStringLiteral("C:\\p.sif"), {QStringLiteral("C:\\src\\") + name}));
    // Windows-1252: one byte a character.
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\p.sif")),
             RawPackage{{rawEntry("\xD8resund \xE9.bgl", "data")}}.bytes());

    package::PackageIndex index;
    QVERIFY(package::ReadPackageIndex(QStringLiteral("C:\\p.sif"), index));
    QCOMPARE(index.size(), 1);
    // The index gives the name back as Unicode, so the reader has to decode the same code page the
    // writer encoded with.
    QCOMPARE(index.at(0).name, name);
    QString folder = QStringLiteral("D:\\");
    QVERIFY(package::ExtractPackage(QStringLiteral("C:\\p.sif"), index, folder));
    QCOMPARE(TestSandbox::readFile(sandbox.driveRoot('D') + QLatin1Char('/') + name), QByteArray("data"));
}

void TestPackageWriter::newPackageFollowsUmask_data()
{
    // The expected mode is 0666 with the umask bits cleared, for example 0666 & ~027 = 0640.
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("027") << 027 << 0640;
    QTest::newRow("077") << 077 << 0600;
    QTest::newRow("002") << 002 << 0664;
}

// Before, a new package was 0644 whatever the umask; a replaced one keeps its own mode.
void TestPackageWriter::newPackageFollowsUmask()
{
    QFETCH(int, umask);
    QFETCH(int, mode);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\a.txt"), "data"));
    const mode_t before = ::umask(mode_t(umask));
    const bool written = package::WritePackage(QStringLiteral("C:\\p.sif"), {QStringLiteral("C:\\src\\a.txt")});
    // chmod ignores the umask, so the old file gets exactly 0604. No row of the table expects that
    // mode, so a replaced package that took its mode from the umask would be noticed.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\old.sif"), "old"));
    ::chmod(QFile::encodeName(sandbox.host(QStringLiteral("C:\\old.sif"))).constData(), 0604);
    const bool replaced = package::WritePackage(QStringLiteral("C:\\old.sif"), {QStringLiteral("C:\\src\\a.txt")});
    ::umask(before);
    // A failing QVERIFY leaves the method at once, so both results are held and checked after the
    // process-wide umask is back.
    QVERIFY(written && replaced);
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(sandbox.host(QStringLiteral("C:\\p.sif"))).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    QCOMPARE(int(st.st_mode & 07777), mode);
    QCOMPARE(::stat(QFile::encodeName(sandbox.host(QStringLiteral("C:\\old.sif"))).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0604);
}

void TestPackageWriter::sourceOfOtherKind_data()
{
    addOtherKindRows();
}

// Packing a FIFO blocked for ever; /dev/zero filled the disc up to the 2 GB refusal.
void TestPackageWriter::sourceOfOtherKind()
{
    QFETCH(OtherKind, kind);
    TestSandbox sandbox;
    // A good file comes first, so the refusal must also hold once the list has begun with a usable
    // source.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\a.txt"), "data"));
    QVERIFY(makeOtherKind(kind, sandbox.host(QStringLiteral("C:\\src\\b.txt"))));
    QString error;
    const QStringList files{QStringLiteral("C:\\src\\a.txt"), QStringLiteral("C:\\src\\b.txt")};
    QVERIFY(!package::WritePackage(QStringLiteral("C:\\p.sif"), files, &error));
    QCOMPARE(error, QStringLiteral("Could not read C:\\src\\b.txt: It is not a regular file."));
    QCOMPARE(QDir(sandbox.driveRoot('C')).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// No widgets are used, so a QCoreApplication without a display is enough. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPackageWriter)
#include "test_packagewriter.moc"
