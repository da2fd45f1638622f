#include "platform/settings.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using platform::SettingsStore;

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void followsEachSandbox();
    void generalIsTheFilesGeneralSection();
};

void TestSettings::roundTrip()
{
    TestSandbox box;
    SettingsStore store("Torvex");
    QCOMPARE(store.value("FS2002 Path", "C:\\"), QStringLiteral("C:\\"));
    store.setValue("FS2002 Path", "D:\\Games\\FS2002\\");
    store.setValue("App Path", "C:\\Program Files\\Torvex\\");
    store.setValue("FZ Start", "");
    const QString odd = QStringLiteral("a=b;c \"quoted\" \u00D8 [x] %1 \\\\");
    store.setValue("Odd", odd);

    // A new store (another start of the program) reads what was written.
    SettingsStore again("Torvex");
    QCOMPARE(again.value("FS2002 Path"), QStringLiteral("D:\\Games\\FS2002\\"));
    QCOMPARE(again.value("App Path"), QStringLiteral("C:\\Program Files\\Torvex\\"));
    QCOMPARE(again.value("FZ Start", "unused"), QString());
    QCOMPARE(again.value("Odd"), odd);
    // Sections and applications are apart.
    QCOMPARE(SettingsStore("Torvex", "Other").value("FS2002 Path"), QString());
    QCOMPARE(SettingsStore("Zelvane").value("FS2002 Path"), QString());

    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Torvex/Torvex.ini";
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(file.startsWith(box.root()));
}

// Qt keeps its settings folder for the whole process; every sandbox must still get its own.
void TestSettings::followsEachSandbox()
{
    {
        TestSandbox first;
        SettingsStore("Torvex").setValue("Drives", "C:=/first");
    }
    TestSandbox second;
    QCOMPARE(SettingsStore("Torvex").value("Drives"), QString());
}

// The file a person edits by hand, as the README describes it.
void TestSettings::generalIsTheFilesGeneralSection()
{
    TestSandbox box;
    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Torvex/Torvex.ini";
    QVERIFY(TestSandbox::writeFile(file, "[General]\nDrives=C:=/games\n"));
    QCOMPARE(SettingsStore("Torvex").value("Drives"), QStringLiteral("C:=/games"));
    SettingsStore("Torvex").setValue("FS2002 Path", "D:\\FS2002\\");
    const QByteArray written = TestSandbox::readFile(file);
    QVERIFY2(written.startsWith("[General]\n"), written.constData());
    QVERIFY(!written.contains("%General"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
