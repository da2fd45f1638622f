/*
 * Feeds sound, odd and damaged packages to ReadPackageIndex and checks the index, the result and
 * the message shown. Failing reads, and several good ones, start from staleIndex(), so an index
 * that was left untouched is noticed. The same table is read in two ways: the installer's reader
 * accepts any magic, while the compiler's first insists on it and has a message of its own for
 * that. The tests with a _data method run once for each row that method adds.
 */
#include "package/packagereader.h"
#include "package/packagewriter.h"
#include "tests/package/packagefixture.h"
#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using platform::Icon;

namespace {

// 3 magic bytes, 5 for the count, then 10 for each entry's position, counted from 1. Two entries
// make a 28-byte head, so the first starts at 29; it is 16 bytes long, so the second starts at 45.
// One closing space follows the last data.
const QByteArray kExample = "SIF    2        29        453|README.TXT|abc2|SCENERY.SIF|xy ";
const QString kPackage = QStringLiteral("C:\\p.sif");

// An index that must be gone after a failed read.
package::PackageIndex staleIndex()
{
    return {package::PackageEntry{QStringLiteral("STALE.TXT"), 1, 1}};
}

} // namespace

class TestPackageReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exampleIndex();
    void noEntries_data();
    void noEntries();
    void partialNumbersReadAlike();
    void fullTable();
    void corrupted_data();
    void corrupted();
    void unreadablePackage();
    void otherKindOfFile_data();
    void otherKindOfFile();
    void compilerMagic_data();
    void compilerMagic();
    void compilerCorrupted();
};

void TestPackageReader::exampleIndex()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kPackage, kExample));
    package::PackageIndex index = staleIndex();
    QVERIFY(package::ReadPackageIndex(kPackage, index));
    QCOMPARE(index.size(), 2);
    QCOMPARE(index.at(0).name, QStringLiteral("README.TXT"));
    QCOMPARE(index.at(0).size, 3);
    // The index points at the data, not at the entry: the header "3|README.TXT|" has 13 bytes, and
    // 29 + 13 = 42. For the second entry it is 45 + 14 = 59.
    QCOMPARE(index.at(0).dataPosition, 42);
    QCOMPARE(index.at(1).name, QStringLiteral("SCENERY.SIF"));
    QCOMPARE(index.at(1).size, 2);
    QCOMPARE(index.at(1).dataPosition, 59);
    QVERIFY(sandbox.prompts().records().isEmpty());

    // The compiler's copy reads the same table.
    QVERIFY(package::ReadPackageIndex(kPackage, index, package::PackageReader::Compiler));
    QCOMPARE(index.size(), 2);
}

void TestPackageReader::noEntries_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty package") << QByteArray("SIF    0 ");
    // mid(8) keeps the sound table and entries of the example, so only the 5 count bytes decide
    // that nothing is read.
    QTest::newRow("blank count") << QByteArray("SIF") + QByteArray(5, ' ') + kExample.mid(8);
    QTest::newRow("letters") << QByteArray("SIFabcde") + kExample.mid(8);
    QTest::newRow("negative") << QByteArray("SIF   -2") + kExample.mid(8);
    QTest::newRow("file ends in the count") << QByteArray("SIF");
}

void TestPackageReader::noEntries()
{
    QFETCH(QByteArray, bytes);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kPackage, bytes));
    package::PackageIndex index = staleIndex();
    // A count that is zero, negative or without a number means an empty package, not a damaged
    // one: the read succeeds without a message and still clears the old rows.
    QVERIFY(package::ReadPackageIndex(kPackage, index));
    QVERIFY(index.isEmpty());
    QVERIFY(sandbox.prompts().records().isEmpty());
}

// Text after the leading number is ignored in the count and in the slots alike.
void TestPackageReader::partialNumbersReadAlike()
{
    TestSandbox sandbox;
    RawPackage raw{{rawEntry("A.TXT", "abc")}};
    raw.count = "  1x2";
    raw.slotOverride[1] = "  19 xyz  ";
    QVERIFY(sandbox.writeWin(kPackage, raw.bytes()));
    package::PackageIndex index;
    QVERIFY(package::ReadPackageIndex(kPackage, index));
    QCOMPARE(index.size(), 1);
    QCOMPARE(index.at(0).name, QStringLiteral("A.TXT"));
    // With one entry the head is 8 + 10 = 18 bytes, so the entry starts at 19, and its header
    // "3|A.TXT|" takes 8 more.
    QCOMPARE(index.at(0).dataPosition, 19 + 8);
}

void TestPackageReader::fullTable()
{
    TestSandbox sandbox;
    QStringList files;
    for (int i = 0; i < package::kPackageMaxEntries; ++i) {
        // Padded to four digits, so the last of the 3276 files is F3275.TXT, and its data is its
        // own number.
        const QString path = QStringLiteral("C:\\src\\F%1.TXT").arg(i, 4, 10, QLatin1Char('0'));
        QVERIFY(sandbox.writeWin(path, QByteArray::number(i)));
        files << path;
    }
    QVERIFY(package::WritePackage(kPackage, files));
    package::PackageIndex index;
    QVERIFY(package::ReadPackageIndex(kPackage, index));
    QCOMPARE(index.size(), package::kPackageMaxEntries);
    const package::PackageEntry &last = index.last();
    QCOMPARE(last.name, QStringLiteral("F3275.TXT"));
    QCOMPARE(last.size, 4);
    const QByteArray bytes = sandbox.readWin(kPackage);
    // Positions count from 1 and mid() from 0, hence the - 1.
    QCOMPARE(bytes.mid(last.dataPosition - 1, last.size), QByteArray("3275"));
    // The last data must end exactly one byte before the end of the file, leaving room for the
    // closing byte.
    QCOMPARE(qint64(last.dataPosition) - 1 + last.size + 1, bytes.size());
}

void TestPackageReader::corrupted_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Damages only the table: the entry itself is sound and really starts at 19.
    const auto withSlot = [](const QByteArray &slot) {
        RawPackage raw{{rawEntry("A.TXT", "abc")}};
        raw.slotOverride[1] = slot;
        return raw.bytes();
    };
    // Damages only the entry: its slot is computed and points to it correctly.
    const auto withEntry = [](const QByteArray &entry) { return RawPackage{{entry}}.bytes(); };

    // One more than the table may hold. The file is long enough for all 3277 slots, so the count
    // itself is at fault and not a missing table.
    QTest::newRow("count 3277") << QByteArray("SIF 3277") + QByteArray(10 * 3277 + 1, ' ');
    QTest::newRow("count beyond 16 bits") << QByteArray("SIF99999") + QByteArray(100, ' ');
    QTest::newRow("position 0") << withSlot("         0");
    QTest::newRow("blank slot") << withSlot("          ");
    QTest::newRow("negative position") << withSlot("       -19");
    QTest::newRow("position beyond 32 bits") << withSlot("9999999999");
    QTest::newRow("position beyond the end") << withSlot("      5000");
    QTest::newRow("no separator") << withEntry("3README.TXTabc");
    QTest::newRow("one separator") << withEntry("3|README.TXTabc");
    // The second separator comes as byte 1001 of the entry, just after 2 + 998 bytes, so a search
    // limited to the first 1000 does not find it.
    QTest::newRow("separators beyond 1000 bytes") << withEntry("3|" + QByteArray(998, 'N') + "|abc");
    // The size is read more strictly than the count and the slots, where text after the number is
    // ignored.
    QTest::newRow("size with letters") << withEntry("3a|A.TXT|abc");
    QTest::newRow("size blank-led") << withEntry(" 3|A.TXT|abc");
    QTest::newRow("size empty") << withEntry("|A.TXT|abc");
    QTest::newRow("size negative") << withEntry("-3|A.TXT|abc");
    // This is 2^32 + 3: cut to 32 bits it would become 3, the true length of the data, and the
    // entry would wrongly look sound.
    QTest::newRow("size beyond 32 bits") << withEntry("4294967299|A.TXT|abc");
    // Only the 3 data bytes and the closing byte are left where 10 are claimed.
    QTest::newRow("data past the end") << withEntry("10|A.TXT|abc");
    for (const QByteArray &name : hostileNames() + windowsRefusedNames())
        QTest::addRow("name \"%s\"", name.constData()) << withEntry(rawEntry(name, "abc"));
    // A sound first entry does not save a damaged second one.
    QTest::newRow("second entry damaged") << RawPackage{{rawEntry("A.TXT", "abc"), "2|B.TXT"}}.bytes();
}

void TestPackageReader::corrupted()
{
    QFETCH(QByteArray, bytes);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kPackage, bytes));
    package::PackageIndex index = staleIndex();
    QVERIFY(!package::ReadPackageIndex(kPackage, index));
    // Rows read before the damage was found must not remain either, as in the row whose first
    // entry is sound.
    QVERIFY(index.isEmpty());
    const QList<platform::MessageRequest> messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("The SIF file is corrupted!"));
    QCOMPARE(messages.at(0).caption, QStringLiteral("Error"));
    QCOMPARE(messages.at(0).icon, Icon::Critical);
    QCOMPARE(messages.at(0).buttons, platform::Buttons::Ok);
}

void TestPackageReader::unreadablePackage()
{
    TestSandbox sandbox;
    package::PackageIndex index = staleIndex();
    QVERIFY(!package::ReadPackageIndex(QStringLiteral("C:\\missing.sif"), index));
    QVERIFY(index.isEmpty());
    QCOMPARE(sandbox.prompts().messageTexts(), QStringList{QStringLiteral("The SIF file is corrupted!")});
}

void TestPackageReader::otherKindOfFile_data()
{
    addOtherKindRows();
}

// A FIFO or a device named as the package: read as corrupted at once, for both readers and for an
// extraction whose package was swapped after its index was read.
void TestPackageReader::otherKindOfFile()
{
    QFETCH(OtherKind, kind);
    TestSandbox sandbox;
    QVERIFY(makeOtherKind(kind, sandbox.host(QStringLiteral("C:\\other.sif"))));
    // The compiler's reader also reports such a file as corrupted, not as one with the wrong
    // magic.
    for (const package::PackageReader reader : {package::PackageReader::Installer, package::PackageReader::Compiler}) {
        package::PackageIndex index = staleIndex();
        QVERIFY(!package::ReadPackageIndex(QStringLiteral("C:\\other.sif"), index, reader));
        QVERIFY(index.isEmpty());
    }
    QString folder = QStringLiteral("D:\\");
    // The index must hold a row here, because extracting an empty one succeeds without doing
    // anything.
    QVERIFY(!package::ExtractPackage(QStringLiteral("C:\\other.sif"), staleIndex(), folder));
    // One message from each of the two readers and one from the extraction.
    const QStringList threeTimes(3, QStringLiteral("The SIF file is corrupted!"));
    QCOMPARE(sandbox.prompts().messageTexts(), threeTimes);
    QCOMPARE(QDir(sandbox.driveRoot('D')).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestPackageReader::compilerMagic_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The table after the magic is sound in this row and the next, so only the 3 magic bytes can
    // cause the refusal; their case counts.
    QTest::newRow("lower case") << QByteArray("sif") + kExample.mid(3);
    QTest::newRow("other magic") << QByteArray("SIX") + kExample.mid(3);
    QTest::newRow("short file") << QByteArray("SI");
    QTest::newRow("empty file") << QByteArray();
}

void TestPackageReader::compilerMagic()
{
    QFETCH(QByteArray, bytes);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kPackage, bytes));
    package::PackageIndex index = staleIndex();
    QVERIFY(!package::ReadPackageIndex(kPackage, index, package::PackageReader::Compiler));
    QVERIFY(index.isEmpty());
    const QList<platform::MessageRequest> messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("This is not a compiled Scenery Install File!"));
    QCOMPARE(messages.at(0).caption, QStringLiteral("No compiled SIF"));
    QCOMPARE(messages.at(0).icon, Icon::Exclamation);
}

void TestPackageReader::compilerCorrupted()
{
    TestSandbox sandbox;
    // The magic is right and the entry's name is not, so the compiler's reader gets past its own
    // check and gives the general message.
    QVERIFY(sandbox.writeWin(kPackage, RawPackage{{rawEntry("..", "abc")}}.bytes()));
    package::PackageIndex index;
    QVERIFY(!package::ReadPackageIndex(kPackage, index, package::PackageReader::Compiler));
    QCOMPARE(sandbox.prompts().messageTexts(), QStringList{QStringLiteral("The SIF file is corrupted!")});

    // The installer's copy leaves the magic to its caller.
    sandbox.prompts().clear();
    QVERIFY(sandbox.writeWin(kPackage, QByteArray("sif") + kExample.mid(3)));
    // Without a third argument the read follows the installer's rules: the lower-case magic that
    // the compiler's reader refuses passes here.
    QVERIFY(package::ReadPackageIndex(kPackage, index));
    QCOMPARE(index.size(), 2);
}

QTEST_GUILESS_MAIN(TestPackageReader)
#include "test_packagereader.moc"
