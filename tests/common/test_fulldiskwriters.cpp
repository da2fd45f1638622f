#include "common/profile.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testsandbox.h"

#include <QDir>
#include <QtTest>

// A profile key written on a disk that fills up: the old file stays whole and reads as before.
class TestFullDiskWriters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oldProfileStaysWhole_data();
    void oldProfileStaysWhole();
};

void TestFullDiskWriters::oldProfileStaysWhole_data()
{
    // clang-format off
    QTest::addColumn<int>("limit");   // bytes any file may reach

    QTest::newRow("nothing fits") << 0;
    QTest::newRow("cut before the key") << 10;
    QTest::newRow("cut in the new value") << 2000;
    QTest::newRow("last byte missing") << 4034;   // of the 4035 the new file holds
    // clang-format on
}

void TestFullDiskWriters::oldProfileStaysWhole()
{
    QFETCH(int, limit);
    TestSandbox box;
    const QString file = QStringLiteral("C:\\FS\\setup.ini");
    const QByteArray old = "[Main]\r\nTitle=Lake\r\n[Other]\r\nKey=kept\r\n";
    QVERIFY(box.writeWin(file, old));
    QCOMPARE(common::ReadIni(file, QStringLiteral("Main"), QStringLiteral("Title"), QString()), QStringLiteral("Lake"));

    {
        const FileSizeLimit full{rlim_t(limit)};
        common::WriteIni(file, QStringLiteral("Main"), QStringLiteral("Title"), QString(4000, QLatin1Char('v')));
    }
    QCOMPARE(box.readWin(file), old);
    QCOMPARE(common::ReadIni(file, QStringLiteral("Main"), QStringLiteral("Title"), QString()), QStringLiteral("Lake"));
    QCOMPARE(QDir(box.host(QStringLiteral("C:\\FS"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("setup.ini")});
}

QTEST_GUILESS_MAIN(TestFullDiskWriters)
#include "test_fulldiskwriters.moc"
