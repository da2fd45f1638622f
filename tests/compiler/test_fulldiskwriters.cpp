#include "compiler/joinfiles.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testsandbox.h"

#include <QDir>
#include <QtTest>

// The self-installing program written over an old one on a disk that fills up: the old program
// stays whole, the reason is given, and no half-written file is left beside it.
class TestFullDiskWriters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oldProgramStaysWhole_data();
    void oldProgramStaysWhole();
};

void TestFullDiskWriters::oldProgramStaysWhole_data()
{
    // clang-format off
    QTest::addColumn<int>("partSize");   // bytes of the program part and of the package each
    QTest::addColumn<int>("limit");      // bytes any file may reach

    const int tail = 40;
    // A small program waits in the write buffer until the end; a big one goes out block by block.
    QTest::newRow("small, nothing fits") << 300 << 0;
    QTest::newRow("small, cut in the program part") << 300 << 100;
    QTest::newRow("small, cut in the tail") << 300 << 600 + tail / 2;
    QTest::newRow("small, last byte missing") << 300 << 600 + tail - 1;
    QTest::newRow("big, cut in the package") << 30000 << 45000;
    QTest::newRow("big, last byte missing") << 30000 << 60000 + tail - 1;
    // clang-format on
}

void TestFullDiskWriters::oldProgramStaysWhole()
{
    QFETCH(int, partSize);
    QFETCH(int, limit);
    TestSandbox sandbox;
    const QString target = QStringLiteral("D:\\Lake.exe");
    const QByteArray old(20000, 'o');
    QVERIFY(sandbox.writeWin(target, old));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\setup.ex_"), QByteArray(partSize, 's')));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\p.sif"), QByteArray(partSize, 'p')));

    QString error;
    bool joined = true;
    {
        const FileSizeLimit full{rlim_t(limit)};
        joined = compiler::JoinFiles(QStringLiteral("C:\\setup.ex_"), QStringLiteral("C:\\p.sif"), target,
                                     QByteArray(40, 't'), &error);
    }
    QVERIFY(!joined);
    QVERIFY2(error.endsWith(QStringLiteral("File too large")), qPrintable(error));
    QCOMPARE(sandbox.readWin(target), old);
    QCOMPARE(QDir(sandbox.driveRoot('D')).entryList(QDir::Files | QDir::Hidden), QStringList{"Lake.exe"});
}

QTEST_GUILESS_MAIN(TestFullDiskWriters)
#include "test_fulldiskwriters.moc"
