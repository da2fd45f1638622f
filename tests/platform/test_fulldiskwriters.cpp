#include "platform/fileops.h"
#include "platform/profileedit.h"
#include "platform/settings.h"
#include "platform/siftype.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/testsandbox.h"

#include <QDir>
#include <QtTest>

// Every writer that replaces a file: when the disk fills up, the old file stays whole and no
// half-written file is left beside it. Small files are the dangerous ones: all their bytes wait in
// a write buffer and reach the disk only when the file is closed.
using namespace platform;

class TestFullDiskWriters : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void oldFileStaysWhole_data();
    void oldFileStaysWhole();
};

namespace {

// An old file of about 2000 bytes that a write of a longer one replaces.
QByteArray oldProfile()
{
    QByteArray bytes = "[Main]\r\n";
    for (int n = 0; n < 100; ++n)
        bytes += "Key" + QByteArray::number(n) + "=old value " + QByteArray::number(n) + "\r\n";
    return bytes;
}

const QString kLongValue = QString(5000, QLatin1Char('v'));

} // namespace

void TestFullDiskWriters::oldFileStaysWhole_data()
{
    // clang-format off
    QTest::addColumn<QString>("writer");
    QTest::addColumn<bool>("reports");   // whether the writer has a way to say it failed
    QTest::addColumn<int>("missing");    // bytes of the new file that do not fit; -1: none fits

    for (const QString &writer : {QStringLiteral("profile key"), QStringLiteral("settings"),
                                  QStringLiteral("type file"), QStringLiteral("copy")}) {
        const bool reports = writer != QLatin1String("settings");
        const QByteArray name = writer.toLatin1();
        QTest::newRow(name + ", nothing fits") << writer << reports << -1;
        QTest::newRow(name + ", half fits") << writer << reports << 3500;
        QTest::newRow(name + ", last byte missing") << writer << reports << 1;
    }
    // clang-format on
}

void TestFullDiskWriters::oldFileStaysWhole()
{
    QFETCH(QString, writer);
    QFETCH(bool, reports);
    QFETCH(int, missing);
    TestSandbox box;
    const QString file = writer == QLatin1String("settings")
                             ? qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/fulldisk/fulldisk.ini")
                             : box.root() + QStringLiteral("/target/fulldisk.ini");
    const QByteArray old = oldProfile();
    QVERIFY(TestSandbox::writeFile(file, old));

    const QByteArray newBytes = writer == QLatin1String("type file") || writer == QLatin1String("copy")
                                    ? old + kLongValue.toLatin1()
                                    : profileWithKey(old, QStringLiteral("Main"), QStringLiteral("Key0"), kLongValue,
                                                     ProfileCodec::utf8());
    QVERIFY(newBytes.size() > 6000);
    const QString source = box.root() + QStringLiteral("/source/fulldisk.ini");
    if (writer == QLatin1String("copy"))
        QVERIFY(TestSandbox::writeFile(source, newBytes));
    bool written = true;
    {
        const FileSizeLimit full{rlim_t(missing < 0 ? 0 : newBytes.size() - missing)};
        if (writer == QLatin1String("profile key")) {
            written = writeProfileKey(file, QStringLiteral("Main"), QStringLiteral("Key0"), kLongValue,
                                      ProfileCodec::ansi());
        } else if (writer == QLatin1String("settings")) {
            SettingsStore(QStringLiteral("fulldisk"), QStringLiteral("Main"))
                .setValue(QStringLiteral("Key0"), kLongValue);
            written = false;
        } else if (writer == QLatin1String("type file")) {
            written = writeFileIfChanged(file, newBytes);
        } else {
            written = copyItems(source, QFileInfo(file).path());
        }
    }
    if (reports)
        QVERIFY(!written);
    QCOMPARE(TestSandbox::readFile(file), old);
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden), QStringList{"fulldisk.ini"});
}

QTEST_GUILESS_MAIN(TestFullDiskWriters)
#include "test_fulldiskwriters.moc"
