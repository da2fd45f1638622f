#include "package/packagewriter.h"
#include "tests/package/packagefixture.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testsandbox.h"

#include <QDir>
#include <QtTest>

// A package written over an old one on a disk that fills up: the old package stays whole, the
// writer says why it failed and leaves no half-written file beside it.
class TestFullDiskWriters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oldPackageStaysWhole_data();
    void oldPackageStaysWhole();
};

void TestFullDiskWriters::oldPackageStaysWhole_data()
{
    // clang-format off
    QTest::addColumn<int>("dataSize");   // bytes of the one file packed
    QTest::addColumn<int>("limit");      // bytes any file may reach

    // A small package is held in the write buffer until the end; a big one goes out block by block.
    QTest::newRow("small, nothing fits") << 3000 << 0;
    QTest::newRow("small, cut in the table") << 3000 << 10;
    QTest::newRow("small, cut in the data") << 3000 << 1000;
    QTest::newRow("small, last byte missing") << 3000 << 3000 + 26;
    QTest::newRow("big, cut in the first block") << 200000 << 5000;
    QTest::newRow("big, cut near the end") << 200000 << 199000;
    // clang-format on
}

void TestFullDiskWriters::oldPackageStaysWhole()
{
    QFETCH(int, dataSize);
    QFETCH(int, limit);
    TestSandbox sandbox;
    const QString target = QStringLiteral("C:\\out\\scenery.sif");
    const QByteArray old = RawPackage{{rawEntry("OLD.TXT", patternBytes(20000, 2))}}.bytes();
    QVERIFY(sandbox.writeWin(target, old));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\A.TXT"), patternBytes(dataSize)));
    QVERIFY(RawPackage{{rawEntry("A.TXT", patternBytes(dataSize))}}.bytes().size() > limit);

    QString error;
    bool written = true;
    {
        const FileSizeLimit full{rlim_t(limit)};
        written = package::WritePackage(target, {QStringLiteral("C:\\src\\A.TXT")}, &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.endsWith(QStringLiteral(": File too large")), qPrintable(error));
    QCOMPARE(sandbox.readWin(target), old);
    QCOMPARE(QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scenery.sif")});
}

QTEST_GUILESS_MAIN(TestFullDiskWriters)
#include "test_fulldiskwriters.moc"
