/*
 * Checks how Wine's text registry files are parsed and how RegRead() looks values up in them. Most
 * tests write system.reg or user.reg into the prefix of a TestSandbox and ask RegRead() for a root
 * ("LM" or "CR"), a key and a value name; a missing value comes back as an empty string. Two tests
 * work on real registry files and skip themselves when that data is absent; they also load files
 * straight into RegFile, which shows key counts and raw bytes.
 */
#include "platform/regfile.h"
#include "platform/registry.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using platform::RegFile;

namespace {

// Backslashes are escaped twice, once for C++ and once for the registry format: four in this
// source are two in the file and one in the key or value. The sections hold a sample for each row
// of values_data(), among them a hex value continued over three lines with "After" behind it,
// which is lost if the continuation is read wrongly. In the last key the escaped bracket must not
// end the name.
const QByteArray systemReg = "WINE REGISTRY Version 2\n"
                             ";; All keys relative to \\\\Machine\n"
                             "\n"
                             "#arch=win32\n"
                             "\n"
                             "[Software\\\\Classes\\\\.sif] 1700000000\n"
                             "#time=1d9c0c1e2a3b4c5\n"
                             "@=\"SystemSif\"\n"
                             "\n"
                             "[Software\\\\Classes\\\\SceneryInstallFile] 1700000000\n"
                             "@=\"Scenery Install File\"\n"
                             "\n"
                             "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\7.0] 1700000000\n"
                             "#time=1d9c0c1e2a3b4c5\n"
                             "\"Path\"=\"D:\\\\Games\\\\FS2000\\\\\"\n"
                             "\"Quoted\"=\"say \\\"hi\\\"\\ttab\"\n"
                             "\"Unicode\"=\"\\x00d8resund \\x4e0a\\x5348\"\n"
                             "\"Octal\"=\"a\\101\\0b\"\n"
                             "\"Expand\"=str(2):\"%ProgramFiles%\\\\FS\"\n"
                             "\"Multi\"=str(7):\"first\\0second\\0\"\n"
                             "\"Version\"=dword:0000001a\n"
                             "\"Big\"=dword:ffffffff\n"
                             "\"Blob\"=hex:01,02,03,\\\n"
                             "  04,05,\\\n"
                             "  06\n"
                             "\"HexString\"=hex(2):43,00,3a,00,5c,00,00,00\n"
                             "\"After\"=\"still parsed\"\n"
                             "\n"
                             "[Software\\\\Microsoft\\\\Microsoft Games\\\\Flight Simulator\\\\8.0] 1700000000\n"
                             "\"EXE Path\"=\"C:\\\\Program Files\\\\Microsoft Games\\\\FS2002\"\n"
                             "\"Long255\"=\""
                             + QByteArray(255, 'a')
                             + "\"\n"
                               "\"Long256\"=\""
                             + QByteArray(256, 'b')
                             + "\"\n"
                               "\n"
                               "[Software\\\\Wow6432Node\\\\Simulators\\\\Old] 1700000000\n"
                               "\"Where\"=\"redirected\"\n"
                               "\n"
                               "[Odd\\\\Key \\] Name] 1700000000\n"
                               "\"v\"=\"bracket\"\n";

// Only .sif is set here, and it differs from the machine's "SystemSif". The class it points to
// exists only in systemReg, so classesRoot() can tell an override from a fallback.
const QByteArray userReg = "WINE REGISTRY Version 2\n"
                           ";; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n"
                           "\n"
                           "[Software\\\\Classes\\\\.sif] 1700000001\n"
                           "@=\"SceneryInstallFile\"\n";

} // namespace

class TestRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void values_data();
    void values();
    void classesRoot();
    void parsedOnceAndReread();
    void missingFiles();
    void realWine8Prefix();
    void realUserFiles();
};

void TestRegistry::values_data()
{
    // clang-format off
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // Written with "SOFTWARE" where the file says "Software", so the rows built on these keys also
    // depend on a lookup that ignores case.
    const QString fs7 = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0";
    const QString fs8 = "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0";
    QTest::newRow("path") << fs7 << "Path" << "D:\\Games\\FS2000\\";
    QTest::newRow("any case") << fs7.toLower() << "PATH" << "D:\\Games\\FS2000\\";
    QTest::newRow("leading backslash") << "\\" + fs7 << "Path" << "D:\\Games\\FS2000\\";
    QTest::newRow("blank in name") << fs8 << "EXE Path" << "C:\\Program Files\\Microsoft Games\\FS2002";
    QTest::newRow("escaped quote and tab") << fs7 << "Quoted" << "say \"hi\"\ttab";
    // An \x escape takes four hex digits: \x00d8 is one character and "resund" follows as plain
    // text.
    QTest::newRow("utf-16 escapes") << fs7 << "Unicode" << QStringLiteral("\u00D8resund \u4E0A\u5348");
    // Octal 101 is 65, the letter A, and \0 is a real NUL. The NUL does not end the value, so the
    // "b" behind it must come back too.
    QTest::newRow("octal and nul") << fs7 << "Octal" << QStringLiteral("aA") + QChar(0) + "b";
    QTest::newRow("expand string") << fs7 << "Expand" << "%ProgramFiles%\\FS";
    // The stored list is "first" and "second", split by NUL; RegRead() hands out the first entry
    // alone.
    QTest::newRow("multi string: first") << fs7 << "Multi" << "first";
    // A dword is returned as decimal text: hex 1a is 1 * 16 + 10 = 26.
    QTest::newRow("dword") << fs7 << "Version" << "26";
    // Read as a signed number, ffffffff would come out as -1.
    QTest::newRow("dword unsigned") << fs7 << "Big" << "4294967295";
    // The value exists, but binary data has no text form, so the caller gets the same empty string
    // as for a missing value.
    QTest::newRow("binary") << fs7 << "Blob" << "";
    // The bytes are UTF-16 with the low byte first: 43 00, 3a 00 and 5c 00 spell "C:\\", and the
    // closing 00 00 is left off.
    QTest::newRow("hex(2) string") << fs7 << "HexString" << "C:\\";
    QTest::newRow("after continued hex") << fs7 << "After" << "still parsed";
    // The limit is 255 characters. A longer value is not cut short but comes back empty, as the
    // next row shows.
    QTest::newRow("255 characters fit") << fs8 << "Long255" << QString(255, 'a');
    QTest::newRow("256 do not") << fs8 << "Long256" << "";
    // The file has this key only below Software\\Wow6432Node, so the lookup has to try that branch
    // when the plain path has nothing.
    QTest::newRow("wow64 view") << "Software\\Simulators\\Old" << "Where" << "redirected";
    QTest::newRow("escaped bracket in key") << "Odd\\Key ] Name" << "v" << "bracket";
    QTest::newRow("missing value") << fs7 << "Nope" << "";
    // The parent key does have a "Path", but a missing subkey must not inherit it.
    QTest::newRow("missing key") << fs7 + "\\Sub" << "Path" << "";
    // An empty name asks for the key's default value, written as "@" in the file. This key has
    // none.
    QTest::newRow("no default value") << fs7 << "" << "";
    // clang-format on
}

void TestRegistry::values()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TestSandbox box;
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    QVERIFY(TestSandbox::writeFile(prefix + "/system.reg", systemReg));
    QCOMPARE(RegRead("LM", key, name), expected);
    // Classes lie in their own hive.
    QCOMPARE(RegRead("CR", key, name), QString());
}

// "CR" joins two places: Software\\Classes in user.reg and the same key in system.reg. The first
// read runs before user.reg exists, so the machine's value has to do; once the file is written,
// the next read must notice it.
void TestRegistry::classesRoot()
{
    TestSandbox box;
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    QVERIFY(TestSandbox::writeFile(prefix + "/system.reg", systemReg));
    QCOMPARE(RegRead("CR", ".sif", ""), QStringLiteral("SystemSif"));
    QVERIFY(TestSandbox::writeFile(prefix + "/user.reg", userReg));
    // The user's classes come first; what they lack comes from the machine.
    QCOMPARE(RegRead("CR", ".sif", ""), QStringLiteral("SceneryInstallFile"));
    // The user file lacks this class, so the lookup goes on to system.reg, again ignoring case.
    QCOMPARE(RegRead("CR", "sceneryinstallfile", ""), QStringLiteral("Scenery Install File"));
    // "LM" must not see the user's override.
    QCOMPARE(RegRead("LM", "Software\\Classes\\.sif", ""), QStringLiteral("SystemSif"));
}

void TestRegistry::parsedOnceAndReread()
{
    TestSandbox box;
    const QString file = qEnvironmentVariable("WINEPREFIX") + "/system.reg";
    const QByteArray v1 = "WINE REGISTRY Version 2\n[A] 1\n\"v\"=\"one\"\n";
    QVERIFY(TestSandbox::writeFile(file, v1));
    QCOMPARE(RegRead("LM", "A", "v"), QStringLiteral("one"));
    // Same path and key, new content: a parsed copy kept from the first read must not be served
    // again. The new file is three bytes longer, so the two differ in size even if both writes get
    // the same time stamp.
    QVERIFY(TestSandbox::writeFile(file, "WINE REGISTRY Version 2\n[A] 1\n\"v\"=\"second\"\n"));
    QCOMPARE(RegRead("LM", "A", "v"), QStringLiteral("second"));
    // Not a registry file at all.
    QVERIFY(TestSandbox::writeFile(file, "[A] 1\n\"v\"=\"x\"\n"));
    QCOMPARE(RegRead("LM", "A", "v"), QString());
}

// A prefix without registry files is a normal case and gives empty strings for both roots.
void TestRegistry::missingFiles()
{
    TestSandbox box;
    QCOMPARE(RegRead("LM", "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path"), QString());
    QCOMPARE(RegRead("CR", ".sif", ""), QString());
}

void TestRegistry::realWine8Prefix()
{
    const QString folder = TestSandbox::testData("wine8-prefix");
    if (folder.isEmpty())
        QSKIP("no wine8-prefix test data");
    TestSandbox box;
    // RegRead() finds its files through this variable, so pointing it at the test data is enough
    // to read them in place.
    qputenv("WINEPREFIX", folder.toLocal8Bit()); // the sandbox puts it back
    QCOMPARE(RegRead("LM", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path"),
             QStringLiteral("C:\\Program Files\\Microsoft Games\\FS2002"));
    // The value name differs between the two versions, and only this path ends in a backslash.
    // RegRead() does not even that out, so callers have to cope with both forms.
    QCOMPARE(RegRead("LM", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\7.0", "Path"),
             QStringLiteral("C:\\Program Files\\Microsoft Games\\FS2000\\"));
    QCOMPARE(RegRead("LM", "Software\\Microsoft\\Windows NT\\CurrentVersion", "CurrentVersion"), QStringLiteral("6.1"));
    QCOMPARE(RegRead("LM", "SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path"), QString());

    // Loaded directly, because RegRead() can't tell how many keys there are. An exact count
    // catches a section that is skipped or merged, even if no lookup above touches it.
    const RegFile whole = RegFile::load(folder + "/system.reg");
    QCOMPARE(whole.keyCount(), 8884); // every "[...]" line of the file
}

void TestRegistry::realUserFiles()
{
    const QString excerpt = TestSandbox::testData("wine-reg/deepin-tim.user.reg.excerpt");
    const QString docker = TestSandbox::testData("wine-reg/docker-perfect-world.user.reg");
    if (excerpt.isEmpty() || docker.isEmpty())
        QSKIP("no wine-reg test data");
    const RegFile tim = RegFile::load(excerpt);
    // value() gives something that may be empty; "text" holds the decoded string and "data" the
    // raw bytes.
    QCOMPARE(tim.value("Control Panel\\International", "s1159")->text, QStringLiteral("\u4E0A\u5348"));
    QCOMPARE(tim.value("control panel\\international", "sYearMonth")->text, QStringLiteral("yyyy'\u5E74'M'\u6708'"));
    // section() keeps what stands before the first NUL, so anything behind the name does not
    // matter here.
    QCOMPARE(tim.value("Console", "FaceName")->text.section(QChar(0), 0, 0), QStringLiteral("AR PL UMing CN"));
    QCOMPARE(tim.value("Console", "CursorSize")->text, QStringLiteral("25"));
    // A LOGFONT over four lines: 92 bytes, the face name in UTF-16 inside.
    const auto font = tim.value("Control Panel\\Desktop\\WindowMetrics", "CaptionFont");
    QVERIFY(font);
    // A LOGFONT with wide characters has five 4-byte numbers, eight single bytes and 32 two-byte
    // characters: 20 + 8 + 64 = 92. A lost continuation line would make the data shorter.
    QCOMPARE(font->data.size(), 92);
    QCOMPARE(tim.value("Control Panel\\Desktop\\WindowMetrics", "CaptionHeight")->text, QStringLiteral("18"));
    QCOMPARE(tim.value("Software\\Classes\\EMOTION.File\\shell\\open\\command", "")->text,
             QStringLiteral("\"C:\\Program Files\\Tencent\\TIM\\Bin\\Timwp.exe\" \"%1\""));

    // Through RegRead, as the classes root of a prefix holding that user.reg.
    TestSandbox box;
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    // A link can only be made in a folder that exists.
    QDir().mkpath(prefix);
    // The hive is reached through a symbolic link here, so loading has to follow links.
    QVERIFY(QFile::link(excerpt, prefix + "/user.reg"));
    QCOMPARE(RegRead("CR", "EMOTION.File\\shell\\open\\command", ""),
             QStringLiteral("\"C:\\Program Files\\Tencent\\TIM\\Bin\\Timwp.exe\" \"%1\""));

    const RegFile pw = RegFile::load(docker);
    QVERIFY(pw.keyCount() > 0);
    // A binary value is compared through data, byte for byte in file order.
    QCOMPARE(pw.value("Control Panel\\Desktop", "UserPreferencesMask")->data, QByteArray::fromHex("3000008010000000"));
}

QTEST_GUILESS_MAIN(TestRegistry)
#include "test_registry.moc"
