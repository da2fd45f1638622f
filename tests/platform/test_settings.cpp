/*
 * Checks that SettingsStore treats its ini file as plain lines of text, so that a file edited by
 * hand and one written by the program read alike. The tests make a TestSandbox first and then find
 * the file through XDG_CONFIG_HOME, so the order of these two steps matters. Reading tests write
 * the bytes themselves and ask value(); writing tests call setValue() and mostly compare the file
 * byte for byte. One test carries a setting on into DriveMap.
 */
#include "platform/drivemap.h"
#include "platform/settings.h"
#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using platform::SettingsStore;

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip();
    void followsEachSandbox();
    void generalIsTheFilesGeneralSection();
    void plainStrings_data();
    void plainStrings();
    void drivesSettingGivesEveryDrive();
    void writeKeepsEveryOtherLine();
    void writtenAsPlainText();
    void lineBreaksStayInTheValue();
    void otherKindOfFile_data();
    void otherKindOfFile();
};

namespace {

// Worked out at each call, since the variable follows the sandbox; a constant would keep the path
// of an earlier one.
QString settingsFile()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/Torvex/Torvex.ini";
}

} // namespace

void TestSettings::roundTrip()
{
    TestSandbox box;
    SettingsStore store("Torvex");
    QCOMPARE(store.value("FS2002 Path", "C:\\"), QStringLiteral("C:\\"));
    store.setValue("FS2002 Path", "D:\\Games\\FS2002\\");
    store.setValue("App Path", "C:\\Program Files\\Torvex\\");
    store.setValue("FZ Start", "");
    // Collects characters that mean something in ini files or in Qt's own form of them, with a
    // letter outside ASCII.
    const QString odd = QStringLiteral("a=b;c \"quoted\" \u00D8 [x] %1 \\\\");
    store.setValue("Odd", odd);

    // A new store (another start of the program) reads what was written.
    SettingsStore again("Torvex");
    QCOMPARE(again.value("FS2002 Path"), QStringLiteral("D:\\Games\\FS2002\\"));
    QCOMPARE(again.value("App Path"), QStringLiteral("C:\\Program Files\\Torvex\\"));
    // A key stored with an empty value is present, so the default is not used.
    QCOMPARE(again.value("FZ Start", "unused"), QString());
    QCOMPARE(again.value("Odd"), odd);
    // Sections and applications are apart.
    QCOMPARE(SettingsStore("Torvex", "Other").value("FS2002 Path"), QString());
    QCOMPARE(SettingsStore("Zelvane").value("FS2002 Path"), QString());

    const QString file = qEnvironmentVariable("XDG_CONFIG_HOME") + "/Torvex/Torvex.ini";
    QVERIFY(QFileInfo::exists(file));
    // Makes sure that the file lies in the sandbox and not among the settings of whoever runs the
    // tests.
    QVERIFY(file.startsWith(box.root()));
}

// Qt keeps its settings folder for the whole process; every sandbox must still get its own.
void TestSettings::followsEachSandbox()
{
    {
        // The block ends this sandbox before the second one begins.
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
    // Qt's ini writer spells a group that is named General as %General, because it keeps [General]
    // for keys without a group.
    QVERIFY(!written.contains("%General"));
}

// A hand-written file, as the README shows it: the value is everything after the first "=", with
// the profile rules (blanks around it dropped, one pair of double quotes taken off).
void TestSettings::plainStrings_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("value");
    QTest::newRow("two drives") << QByteArray("Drives=C:=/games/c;D:=/media/cd") << "C:=/games/c;D:=/media/cd";
    QTest::newRow("semicolon") << QByteArray("Wine=a;b") << "a;b";
    QTest::newRow("comma") << QByteArray("Wine=a,b") << "a,b";
    QTest::newRow("backslashes") << QByteArray("Wine=C:\\FS2002\\") << "C:\\FS2002\\";
    QTest::newRow("doubled backslash") << QByteArray("Wine=\\\\server\\x") << "\\\\server\\x";
    QTest::newRow("blanks dropped") << QByteArray("  Wine  =  a b  ") << "a b";
    // The blanks outside the quotes go first and the quotes after them, so the blanks inside stay
    // part of the value.
    QTest::newRow("quotes taken off") << QByteArray("Wine=\" a;b \"") << " a;b ";
    QTest::newRow("key any case") << QByteArray("wINE=x") << "x";
    QTest::newRow("UTF-8") << QByteArray("Wine=/home/\xC3\xB8ystein") << QStringLiteral("/home/\u00F8ystein");
}

void TestSettings::plainStrings()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, value);
    TestSandbox box;
    QVERIFY(TestSandbox::writeFile(settingsFile(), "; mine\r\n[General]\r\n" + line + "\r\n"));
    // contains() minds the case, so the row wINE=x asks for Wine and thereby tests a lookup that
    // does not.
    const QString key = line.contains("Drives") ? "Drives" : "Wine";
    QCOMPARE(SettingsStore("Torvex").value(key), value);
}

// The README's way to map drives without the environment: before, ";" ended the value at C:.
void TestSettings::drivesSettingGivesEveryDrive()
{
    TestSandbox box;
    const QString c = box.root() + "/games c";
    const QString d = box.root() + "/media/cd";
    QVERIFY(QDir().mkpath(c) && QDir().mkpath(d));
    const QString line = "Drives=C:=" + c + ";D:=" + d;
    QVERIFY(TestSandbox::writeFile(settingsFile(), "[General]\r\n" + QFile::encodeName(line) + "\r\n"));
    // The variable is removed and the map reloaded before current() is asked, so that the drives
    // come from the file just written.
    qunsetenv("TORVEX_DRIVES");
    platform::DriveMap::reload();
    const platform::DriveMap &map = platform::DriveMap::current();
    QVERIFY2(map.drives().contains("C:") && map.drives().contains("D:"), qPrintable(map.drives().join(' ')));
    QCOMPARE(map.hostRoot("D:"), d);
    // The drive is replaced by its folder and the backslash turned: C:\x.txt becomes the folder of
    // C: with /x.txt after it.
    QCOMPARE(map.toHost("C:\\x.txt"), c + "/x.txt");
}

// Before, a write rewrote the whole file in Qt's own form and dropped what it could not read.
void TestSettings::writeKeepsEveryOtherLine()
{
    TestSandbox box;
    // Holds what a rewrite could lose: a comment, a value ending in a backslash, a line without
    // "=", commas, a blank line and the same key in another section.
    const QByteArray before = "; Torvex settings\r\n"
                              "[General]\r\n"
                              "Drives=C:=/games/c;D:=/media/cd\r\n"
                              "FS2002 Path=C:\\old\\\r\n"
                              "a line of its own\r\n"
                              "Other Tool=1,2,3\r\n"
                              "\r\n"
                              "[Mine]\r\n"
                              "FS2002 Path=kept\r\n";
    QVERIFY(TestSandbox::writeFile(settingsFile(), before));
    // The key is given in lower case. Its line is found all the same and keeps the spelling it has
    // in the file.
    SettingsStore("Torvex").setValue("fs2002 path", "D:\\FS2002\\");
    QByteArray expected = before;
    // The old path is part of the searched text, so the line of the same key under [Mine] stays as
    // it is in the expected bytes.
    expected.replace("FS2002 Path=C:\\old\\", "FS2002 Path=D:\\FS2002\\");
    QCOMPARE(TestSandbox::readFile(settingsFile()), expected);
    QCOMPARE(SettingsStore("Torvex").value("Drives"), QStringLiteral("C:=/games/c;D:=/media/cd"));

    SettingsStore("Torvex").setValue("App Path", "C:\\Torvex\\");
    // A new key goes after the last filled line of [General], before the blank line. At the end of
    // the file it would belong to [Mine].
    expected.replace("Other Tool=1,2,3\r\n", "Other Tool=1,2,3\r\nApp Path=C:\\Torvex\\\r\n");
    QCOMPARE(TestSandbox::readFile(settingsFile()), expected);
}

void TestSettings::writtenAsPlainText()
{
    TestSandbox box;
    SettingsStore store("Torvex");
    store.setValue("FS2002 Path", "D:\\Games\\FS2002\\");
    store.setValue("Drives", "C:=/a;D:=/b,c");
    store.setValue("Padded", " x ");
    // Quotes are put just around the value with outer blanks, which a reader would otherwise drop.
    // Backslashes, semicolons and commas stand as they are, and the keys keep the order in which
    // they were set.
    QCOMPARE(TestSandbox::readFile(settingsFile()),
             QByteArray("[General]\r\nFS2002 Path=D:\\Games\\FS2002\\\r\nDrives=C:=/a;D:=/b,c\r\nPadded=\" x \"\r\n"));
    QCOMPARE(store.value("Padded"), QStringLiteral(" x "));
}

void TestSettings::lineBreaksStayInTheValue()
{
    TestSandbox box;
    // Written as it stands, this value would end its line and bring in a section and a Drives key
    // of its own.
    SettingsStore("Torvex").setValue("FZ Start", "C:\\a.sif\r\n[General]\r\nDrives=C:=/");
    // CR and LF turn into one blank each, so every line break in the value leaves two blanks.
    QCOMPARE(SettingsStore("Torvex").value("FZ Start"), QStringLiteral("C:\\a.sif  [General]  Drives=C:=/"));
    QCOMPARE(SettingsStore("Torvex").value("Drives", "none"), QStringLiteral("none"));
}

void TestSettings::otherKindOfFile_data()
{
    addOtherKindRows();
}

void TestSettings::otherKindOfFile()
{
    QFETCH(OtherKind, kind);
    TestSandbox box;
    // The entry is made at the path of the settings file itself, so its folder has to be there
    // first.
    QVERIFY(QDir().mkpath(QFileInfo(settingsFile()).path()));
    QVERIFY(makeOtherKind(kind, settingsFile()));
    QCOMPARE(SettingsStore("Torvex").value("Drives", "none"), QStringLiteral("none"));
    SettingsStore("Torvex").setValue("Drives", "C:=/x");
    // The write must have no effect that a later read can see: the default comes back as it did
    // before.
    QCOMPARE(SettingsStore("Torvex").value("Drives", "none"), QStringLiteral("none"));
}

QTEST_GUILESS_MAIN(TestSettings)
#include "test_settings.moc"
