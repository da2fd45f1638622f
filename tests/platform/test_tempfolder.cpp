/*
 * Checks which folder DriveMap gives for temporary files, with what permissions and at what moment
 * it is made. hostMap builds a map from drive C: and a temporary folder on the host, prefixMap
 * builds one from a Wine prefix that makePrefix lays out with its registry files. Building a map
 * and asking it for the folder are separate steps, and several tests look at the disk or change it
 * between the two. expandReferences and wineTempPath are also tested on their own.
 */
#include "platform/drivemap.h"
#include "platform/winetemp.h"
#include "tests/support/foldertree.h"
#include "tests/support/skipasroot.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using platform::DriveMap;
using platform::DriveMapSources;

namespace {

// The effective user number keeps the folders of different users apart in one shared place; for
// user 1000 the name ends in 1000.
const QString kPrivateName = QStringLiteral("torvex-%1").arg(::geteuid());

// The default values describe an entry that is not there, and modeOf returns them when lstat
// fails.
struct Mode {
    bool exists = false;
    bool link = false;
    uint bits = 0;
    uint owner = 0;
};

Mode modeOf(const QString &hostPath)
{
    // lstat and not stat, so that a link is seen as itself and not as its target.
    struct stat st {};
    if (::lstat(QFile::encodeName(hostPath).constData(), &st) != 0)
        return {};
    // The mask drops the file type and keeps the permissions with the set-id and sticky bits, so a
    // private folder compares equal to 0700.
    return {true, S_ISLNK(st.st_mode), uint(st.st_mode & 07777), uint(st.st_uid)};
}

// A temporary folder every user may write, as /tmp is.
QString sharedTemp(const TestSandbox &box)
{
    const QString shared = box.root() + "/shared";
    // mkpath goes by the umask, so the mode is set afterwards. The leading 1 in 01777 is the
    // sticky bit: everybody may add names, but not remove or rename those of others.
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    return shared;
}

DriveMap hostMap(const TestSandbox &box, const QString &hostTemp)
{
    // winePrefix is left unset, so the map works from the host folder and no registry comes into
    // play.
    DriveMapSources sources;
    sources.drives = "C:=" + box.driveRoot('C');
    sources.hostTemp = hostTemp;
    return DriveMap::build(sources);
}

// A prefix with drive C: and the given user.reg / system.reg texts.
QString makePrefix(const TestSandbox &box, const QByteArray &userReg, const QByteArray &systemReg = {})
{
    const QString prefix = box.root() + "/prefix";
    QDir().mkpath(prefix + "/dosdevices");
    QDir().mkpath(prefix + "/drive_c/users");
    // In a Wine prefix this link is what defines drive C:. Its target is relative to dosdevices,
    // so it leads to the drive_c folder made above.
    QFile::link("../drive_c", prefix + "/dosdevices/c:");
    // An empty text leaves the registry file out altogether.
    if (!userReg.isEmpty())
        TestSandbox::writeFile(prefix + "/user.reg", "WINE REGISTRY Version 2\n\n" + userReg);
    if (!systemReg.isEmpty())
        TestSandbox::writeFile(prefix + "/system.reg", "WINE REGISTRY Version 2\n\n" + systemReg);
    return prefix;
}

DriveMap prefixMap(const QString &prefix)
{
    DriveMapSources sources;
    sources.winePrefix = prefix;
    sources.hostTemp = QDir::tempPath();
    return DriveMap::build(sources);
}

} // namespace

class TestTempFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedTempGetsAPrivateFolder();
    void privateTempIsUsedAsItIs();
    void nameHeldBySomeoneElse_data();
    void nameHeldBySomeoneElse();
    void anotherUsersFolder();
    void linkPlantedAfterTheMapWasBuilt();
    void ownFolderClosedToOthers();
    void expandReferences_data();
    void expandReferences();
    void wineTemp_data();
    void wineTemp();
    void realWine8Prefix();
    void wineTempMadeOnlyWhenUsed();
};

// The fault: the payload and work folders lay in the shared temporary folder itself.
void TestTempFolder::sharedTempGetsAPrivateFolder()
{
    TestSandbox box;
    const QString shared = sharedTemp(box);
    const DriveMap map = hostMap(box, shared);
    const QString mine = shared + '/' + kPrivateName;
    QVERIFY(!modeOf(mine).exists); // nothing made by building the map
    const QString temp = map.tempFolder();
    QCOMPARE(temp, "T:\\");
    QCOMPARE(map.toHost(temp), mine);
    const Mode mode = modeOf(mine);
    QVERIFY(mode.exists && !mode.link);
    QCOMPARE(mode.bits, 0700u);
    QCOMPARE(mode.owner, uint(::geteuid()));
    QCOMPARE(map.tempFolder(), temp); // the same folder at every call
}

void TestTempFolder::privateTempIsUsedAsItIs()
{
    TestSandbox box; // its temporary folder is the owner's alone
    QCOMPARE(DriveMap::current().toHost(DriveMap::current().tempFolder()), QDir::tempPath());
    // Nothing was made inside it: a folder closed to others needs no further private level.
    QCOMPARE(treeOf(QDir::tempPath()), QStringList());
}

void TestTempFolder::nameHeldBySomeoneElse_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("link to a folder") << "folder link";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("file") << "file";
}

// A name planted before the run: a fresh private folder of an unguessable name, the plant untouched.
void TestTempFolder::nameHeldBySomeoneElse()
{
    QFETCH(QString, what);
    TestSandbox box;
    const QString shared = sharedTemp(box);
    const QString planted = shared + '/' + kPrivateName;
    TestSandbox::writeFile(box.root() + "/thesis/chapter1.txt", "one");
    if (what == "folder link")
        QVERIFY(QFile::link(box.root() + "/thesis", planted));
    else if (what == "dangling")
        QVERIFY(QFile::link(box.root() + "/gone", planted));
    else
        QVERIFY(TestSandbox::writeFile(planted, "x"));
    const DriveMap map = hostMap(box, shared);
    const QString host = map.toHost(map.tempFolder());
    // The dash matters: the planted name alone would not pass, so this shows that a different,
    // longer name was taken.
    QVERIFY(host.startsWith(planted + '-'));
    QCOMPARE(modeOf(host).bits, 0700u);
    QVERIFY(!modeOf(host).link);
    // The folder behind the planted link has gained nothing; the next check asks the same of the
    // dangling link's missing target.
    QCOMPARE(treeOf(box.root() + "/thesis"), QStringList({"chapter1.txt"}));
    QVERIFY(!QFileInfo::exists(box.root() + "/gone"));
}

void TestTempFolder::anotherUsersFolder()
{
    if (::geteuid() != 0)
        QSKIP("only root can make a folder another user owns");
    TestSandbox box;
    const QString shared = sharedTemp(box);
    const QString theirs = shared + '/' + kPrivateName;
    QVERIFY(QDir().mkdir(theirs));
    // Any owner but 0 would do, as the test goes on just for root.
    QCOMPARE(::chown(QFile::encodeName(theirs).constData(), 65534, 65534), 0);
    const DriveMap map = hostMap(box, shared);
    const QString host = map.toHost(map.tempFolder());
    QVERIFY(host.startsWith(theirs + '-'));
    QCOMPARE(modeOf(host).owner, 0u);
    QCOMPARE(modeOf(theirs).owner, 65534u);
}

// Planted between the building of the map and the first use: refused, nothing followed.
void TestTempFolder::linkPlantedAfterTheMapWasBuilt()
{
    TestSandbox box;
    const QString shared = sharedTemp(box);
    const DriveMap map = hostMap(box, shared);
    TestSandbox::writeFile(box.root() + "/thesis/chapter1.txt", "one");
    // The name was still free when the map was built, so its state has to be looked at again when
    // the folder is asked for.
    QVERIFY(QFile::link(box.root() + "/thesis", shared + '/' + kPrivateName));
    // An empty string is the refusal. No other name is picked at this point, unlike for a name
    // that was taken before the map was built.
    QCOMPARE(map.tempFolder(), QString());
    QCOMPARE(treeOf(box.root() + "/thesis"), QStringList({"chapter1.txt"}));
}

void TestTempFolder::ownFolderClosedToOthers()
{
    TestSandbox box;
    const QString shared = sharedTemp(box);
    const QString mine = shared + '/' + kPrivateName;
    // The mode after mkdir depends on the umask, so chmod sets 0755 for a known start.
    QVERIFY(QDir().mkdir(mine));
    ::chmod(QFile::encodeName(mine).constData(), 0755);
    const DriveMap map = hostMap(box, shared);
    QCOMPARE(map.toHost(map.tempFolder()), mine);
    // The folder is the user's own, so it is used again, with its mode narrowed from 0755 to 0700.
    QCOMPARE(modeOf(mine).bits, 0700u);
}

void TestTempFolder::expandReferences_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");
    QTest::newRow("none") << "C:\\Temp" << "C:\\Temp";
    QTest::newRow("one") << "%USERPROFILE%\\Temp" << "C:\\users\\kari\\Temp";
    QTest::newRow("any case") << "%userprofile%\\Temp" << "C:\\users\\kari\\Temp";
    QTest::newRow("nested") << "%LOCAL%\\Temp" << "C:\\users\\kari\\AppData\\Local\\Temp";
    QTest::newRow("undefined kept") << "%NOPE%\\Temp" << "%NOPE%\\Temp";
    // The percent sign that closes the undefined name may open the next one. So %USERPROFILE% is
    // found, and %NOPE stays in front of its value.
    QTest::newRow("undefined, then one") << "%NOPE%USERPROFILE%" << "%NOPEC:\\users\\kari";
    QTest::newRow("lone percent") << "100%" << "100%";
    // Two percent signs side by side enclose no name, so both stay.
    QTest::newRow("empty name") << "a%%b" << "a%%b";
    QTest::newRow("names itself") << "%LOOP%" << "%LOOP%";
    // clang-format on
}

void TestTempFolder::expandReferences()
{
    QFETCH(QString, text);
    QFETCH(QString, expanded);
    // Folds the case itself, which the row "any case" needs. nullopt means undefined and leaves
    // the reference in the text.
    const auto lookup = [](const QString &name) -> std::optional<QString> {
        const QString key = name.toUpper();
        if (key == "USERPROFILE")
            return QStringLiteral("C:\\users\\kari");
        if (key == "LOCAL")
            return QStringLiteral("%USERPROFILE%\\AppData\\Local");
        if (key == "LOOP")
            return QStringLiteral("%LOOP%");
        return std::nullopt;
    };
    const QString result = platform::expandReferences(text, lookup);
    // The value of this name is the name again, so expansion could go on for ever. The row asks
    // that it ends with the reference still in front.
    if (QByteArray(QTest::currentDataTag()) == "names itself")
        QVERIFY(result.startsWith("%LOOP%")); // stops, whatever is left
    else
        QCOMPARE(result, expanded);
}

void TestTempFolder::wineTemp_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("userReg");
    QTest::addColumn<QByteArray>("systemReg");
    QTest::addColumn<QString>("expected");
    // Backslashes are escaped for C++ and again for the registry file: four here are two in the
    // file and one in the key.
    const QByteArray profileList = "[Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\ProfileList\\\\"
                                   "S-1-5-21-0-0-0-1000] 1\n\"ProfileImagePath\"=\"C:\\\\users\\\\kari\"\n\n";
    // str(2) marks an expandable string, the registry type whose %NAME% references are to be
    // replaced.
    const QByteArray machineTemp = "[System\\\\CurrentControlSet\\\\Control\\\\Session Manager\\\\Environment] 1\n"
                                   "\"TEMP\"=str(2):\"%SystemRoot%\\\\temp\"\n\n";
    QTest::newRow("literal") << QByteArray("[Environment] 1\n\"TEMP\"=\"C:\\\\users\\\\kari\\\\Temp\"\n")
                             << QByteArray() << "C:\\users\\kari\\Temp\\";
    // TMP wins although it comes second in the file. Its value already ends in a backslash and
    // gets no other, while the row above gains one.
    QTest::newRow("TMP before TEMP")
        << QByteArray("[Environment] 1\n\"TEMP\"=\"C:\\\\a\"\n\"TMP\"=\"C:\\\\b\\\\\"\n") << QByteArray() << "C:\\b\\";
    QTest::newRow("USERPROFILE of the logon")
        << QByteArray("[Environment] 1\n\"TEMP\"=str(2):\"%USERPROFILE%\\\\Local Settings\\\\Temp\"\n\n"
                      "[Volatile Environment] 1\n\"USERPROFILE\"=\"C:\\\\users\\\\kari\"\n")
        << QByteArray() << "C:\\users\\kari\\Local Settings\\Temp\\";
    // user.reg defines no USERPROFILE here, so it comes from ProfileImagePath in system.reg.
    QTest::newRow("USERPROFILE of the profile list")
        << QByteArray("[Environment] 1\n\"TEMP\"=str(2):\"%USERPROFILE%\\\\Temp\"\n") << profileList
        << "C:\\users\\kari\\Temp\\";
    // SystemRoot stands in neither text and still becomes C:\windows.
    QTest::newRow("the machine's") << QByteArray("[Software] 1\n") << machineTemp << "C:\\windows\\temp\\";
    // A path with an unknown reference in it cannot be used, nor can the relative one in the next
    // row, so both count as no answer.
    QTest::newRow("undefined reference") << QByteArray("[Environment] 1\n\"TEMP\"=\"%NOPE%\\\\Temp\"\n")
                                         << QByteArray() << "";
    QTest::newRow("relative") << QByteArray("[Environment] 1\n\"TEMP\"=\"Temp\"\n") << QByteArray() << "";
    QTest::newRow("no environment") << QByteArray("[Software] 1\n") << QByteArray() << "";
    // clang-format on
}

void TestTempFolder::wineTemp()
{
    QFETCH(QByteArray, userReg);
    QFETCH(QByteArray, systemReg);
    QFETCH(QString, expected);
    TestSandbox box;
    const QString prefix = makePrefix(box, userReg, systemReg);
    QCOMPARE(platform::wineTempPath(prefix, "kari"), expected);
    // Where the prefix names none, the usual folder of the user.
    const DriveMap map = prefixMap(prefix);
    // The fallback goes by the USER variable, or the word user where it is unset, and not by the
    // name handed to wineTempPath above.
    const QString user = qEnvironmentVariable("USER", "user");
    QCOMPARE(map.tempFolder(), expected.isEmpty() ? "C:\\users\\" + user + "\\AppData\\Local\\Temp\\" : expected);
    // tempFolder() has to make the folder as well as name it, so it is there in every row, the
    // fallback included.
    QVERIFY(QFileInfo(map.toHost(map.tempFolder())).isDir());
}

void TestTempFolder::realWine8Prefix()
{
    const QString real = TestSandbox::testData("wine8-prefix");
    if (real.isEmpty())
        QSKIP("the shared test files are not here");
    TestSandbox box;
    // With empty texts no registry files are written, so QFile::copy, which does not overwrite,
    // can put the real ones in place.
    const QString prefix = makePrefix(box, {});
    QVERIFY(QFile::copy(real + "/user.reg", prefix + "/user.reg"));
    QVERIFY(QFile::copy(real + "/system.reg", prefix + "/system.reg"));
    const DriveMap map = prefixMap(prefix);
    QCOMPARE(map.tempFolder(), QStringLiteral("C:\\users\\root\\Temp\\"));
    QCOMPARE(map.toHost(map.tempFolder()), prefix + "/drive_c/users/root/Temp");
}

// The fault: every run, even one that only lists, made the folder wherever C: pointed.
void TestTempFolder::wineTempMadeOnlyWhenUsed()
{
    TestSandbox box;
    const QString prefix = makePrefix(box, "[Environment] 1\n\"TEMP\"=\"C:\\\\users\\\\kari\\\\Temp\"\n");
    const QStringList before = treeOf(prefix + "/drive_c");
    const DriveMap map = prefixMap(prefix);
    // Translating a path below the temporary folder must not make that folder; the comparison with
    // the earlier listing checks this before tempFolder() is called.
    QCOMPARE(map.toHost("C:\\users\\kari\\Temp\\x.txt"), prefix + "/drive_c/users/kari/Temp/x.txt");
    QCOMPARE(treeOf(prefix + "/drive_c"), before);
    QCOMPARE(map.tempFolder(), QStringLiteral("C:\\users\\kari\\Temp\\"));
    QVERIFY(QFileInfo(prefix + "/drive_c/users/kari/Temp").isDir());
}

QTEST_GUILESS_MAIN(TestTempFolder)
#include "test_tempfolder.moc"
