/*
 * Checks that only regular files get opened and read, both by readRegularFile() and
 * openRegularFile() themselves and by two users of label and registry files, RegFile and DriveMap.
 * Regular files are tried directly and through a link, with a size limit. The tests for other
 * kinds share the rows of addOtherKindRows(), and makeOtherKind() puts the object in place of the
 * expected file. Such an object must lead to a prompt failure or an empty result, not to a wait or
 * an endless read.
 */
#include "platform/drivemap.h"
#include "platform/regfile.h"
#include "platform/regularfile.h"
#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using namespace platform;

class TestRegularFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regularFiles_data();
    void regularFiles();
    void otherKinds_data();
    void otherKinds();
    void missingFile();
    void registryHiveOfOtherKind_data();
    void registryHiveOfOtherKind();
    void volumeLabelOfOtherKind_data();
    void volumeLabelOfOtherKind();
};

// The limit is inclusive: 3 bytes pass a limit of 3, while 4 bytes fail as a whole and are not cut
// to 3. An empty file is a success with no bytes, which has_value() keeps apart from a failure.
void TestRegularFile::regularFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("read");
    QTest::newRow("some bytes") << QByteArray("abc") << qint64(100) << true;
    QTest::newRow("empty") << QByteArray() << qint64(100) << true;
    QTest::newRow("exactly the limit") << QByteArray("abc") << qint64(3) << true;
    QTest::newRow("one byte over") << QByteArray("abcd") << qint64(3) << false;
}

void TestRegularFile::regularFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, limit);
    QFETCH(bool, read);
    TestSandbox box;
    const QString path = box.root() + "/f.txt";
    QVERIFY(TestSandbox::writeFile(path, bytes));
    QVERIFY(QFile::link(path, box.root() + "/link.txt"));
    // A link to a regular file must behave like the file itself.
    for (const QString &name : {QStringLiteral("/f.txt"), QStringLiteral("/link.txt")}) {
        QString error;
        const auto got = readRegularFile(box.root() + name, limit, &error);
        QCOMPARE(got.has_value(), read);
        if (read)
            QCOMPARE(*got, bytes);
        else
            QVERIFY(error.contains("too large"));
    }
    QFile file;
    // openRegularFile() takes no limit, so even the row that was too large above is read in full
    // here.
    QVERIFY(openRegularFile(file, path));
    QCOMPARE(file.readAll(), bytes);
}

void TestRegularFile::otherKinds_data()
{
    addOtherKindRows();
}

// Before, a FIFO blocked the open for ever and /dev/zero was read until memory ran out.
void TestRegularFile::otherKinds()
{
    QFETCH(OtherKind, kind);
    TestSandbox box;
    const QString path = box.root() + "/other";
    QVERIFY(makeOtherKind(kind, path));
    QString error;
    QVERIFY(!readRegularFile(path, 1024 * 1024, &error));
    // The message names the kind and not the size, so an endless device is turned down for what it
    // is, not for reaching the limit.
    QCOMPARE(error, QStringLiteral("It is not a regular file."));
    QFile file;
    QVERIFY(!openRegularFile(file, path));
    // After a refusal the caller's QFile must be left closed.
    QVERIFY(!file.isOpen());
}

void TestRegularFile::missingFile()
{
    TestSandbox box;
    QString error;
    QVERIFY(!readRegularFile(box.root() + "/none", 10, &error));
    QCOMPARE(error, QString::fromLocal8Bit(strerror(ENOENT)));
    // An empty path must fail as well; its error text is left open.
    QVERIFY(!readRegularFile(QString(), 10, &error));
}

void TestRegularFile::registryHiveOfOtherKind_data()
{
    addOtherKindRows();
}

void TestRegularFile::registryHiveOfOtherKind()
{
    QFETCH(OtherKind, kind);
    TestSandbox box;
    const QString path = box.root() + "/system.reg";
    QVERIFY(makeOtherKind(kind, path));
    // load() reports no error of its own: an unusable hive looks like one without keys.
    QCOMPARE(RegFile::load(path).keyCount(), 0);
}

void TestRegularFile::volumeLabelOfOtherKind_data()
{
    addOtherKindRows();
}

// A drive's label file that is no regular file counts as missing; before, a FIFO hung every look
// at the drive list and /dev/zero ran the memory out.
void TestRegularFile::volumeLabelOfOtherKind()
{
    QFETCH(OtherKind, kind);
    TestSandbox box;
    QVERIFY(TestSandbox::writeFile(box.driveRoot('C') + "/.windows-label", "FS2002 DISC 1\n"));
    // Shows first that a regular label file is read, with its line end removed, so that the check
    // on D: means something.
    QCOMPARE(DriveMap::current().volumeLabel("C:"), QStringLiteral("FS2002 DISC 1"));
    QVERIFY(makeOtherKind(kind, box.driveRoot('D') + "/.windows-label"));
    // Starts as false, so the call has to set it. The drive itself is there, and an unusable label
    // file must not make the query fail.
    bool ok = false;
    const QString label = DriveMap::current().volumeLabel("D:", &ok);
    QVERIFY(ok);
    QVERIFY(label != QStringLiteral("FS2002 DISC 1"));
}

QTEST_GUILESS_MAIN(TestRegularFile)
#include "test_regularfile.moc"
