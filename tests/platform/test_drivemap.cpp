/*
 * Checks how platform::DriveMap translates between Windows paths and host paths, and how build()
 * picks its drives. The sources are tried in order: the drives text, the "Drives" setting, the
 * Wine prefix, then Z: for the whole file system. The temp folder must end up on a drive whose
 * root can be written, if need be on a letter of its own. Some tests use a map made from text,
 * others the current map that the sandbox sets up. Two tests start this program again in a child
 * process to repeat a test as another user or without /proc.
 */
#include "platform/diskinfo.h"
#include "platform/drivemap.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <unistd.h>

using platform::DriveMap;
using platform::DriveMapSources;

namespace {

// True when a file can really be created in the folder (access() says yes to root everywhere).
bool canCreateIn(const QString &folder)
{
    QFile probe(folder + QStringLiteral("/.torvex-probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    // The probe is removed at once, so the folder is left as it was and can be probed again.
    probe.remove();
    return true;
}

} // namespace

// tempDriveRootIsWritable and labelsAndFreeSpace are also started by name from child processes,
// which look for their PASS lines. Renaming either means changing the argument and the expected
// output there too.
class TestDriveMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toHost_data();
    void toHost();
    void relativePaths();
    void toWindows_data();
    void toWindows();
    void toWindowsThroughLink();
    void specParsing();
    void winePrefixLinks();
    void fallbackAndTempDrive();
    void tempDriveRootIsWritable();
    void tempDriveAsNormalUser();
    void labelsAndFreeSpace();
    void labelsAndFreeSpaceWithoutMountTable();
};

// The sandbox tree the table below walks through.
static void makeTree(const TestSandbox &box)
{
    const QString c = box.driveRoot('C');
    QDir().mkpath(c + "/Program Files/Microsoft Games/FS2002/Scenery");
    TestSandbox::writeFile(c + "/Program Files/Microsoft Games/FS2002/Scenery.cfg", "x");
    // Two folders that differ only in case, which needs a case-sensitive host file system. They
    // show that an exact match is preferred to a match in another case.
    QDir().mkpath(c + "/Data");
    QDir().mkpath(c + "/data");
    QDir().mkpath(box.driveRoot('D') + "/Sceneries");
    QDir().mkpath(box.driveRoot('D') + QString::fromUtf8("/Ærøskøbing"));
}

void TestDriveMap::toHost_data()
{
    // clang-format off
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("expected"); // relative to the sandbox root; "-" for ""
    QTest::newRow("root") << "C:\\" << "c";
    QTest::newRow("bare drive") << "c:" << "c";
    QTest::newRow("exact") << "C:\\Program Files\\Microsoft Games\\FS2002\\Scenery.cfg"
                           << "c/Program Files/Microsoft Games/FS2002/Scenery.cfg";
    QTest::newRow("any case") << "c:\\PROGRAM FILES\\microsoft games\\fs2002\\SCENERY.CFG"
                              << "c/Program Files/Microsoft Games/FS2002/Scenery.cfg";
    QTest::newRow("exact preferred upper") << "C:\\Data" << "c/Data";
    QTest::newRow("exact preferred lower") << "C:\\data" << "c/data";
    QTest::newRow("trailing backslash") << "C:\\program files\\" << "c/Program Files";
    QTest::newRow("slashes") << "C:/program files/MICROSOFT GAMES" << "c/Program Files/Microsoft Games";
    QTest::newRow("doubled separators")
        << "C:\\\\Program Files\\\\Microsoft Games" << "c/Program Files/Microsoft Games";
    // The part that exists takes the spelling on disk; from the first missing part on, the given
    // spelling is kept, as needed for a path about to be created.
    QTest::newRow("missing keeps spelling") << "C:\\program files\\New Folder\\SubDir"
                                            << "c/Program Files/New Folder/SubDir";
    QTest::newRow("dot") << "C:\\.\\Program Files\\.\\Microsoft Games" << "c/Program Files/Microsoft Games";
    // "Nope" does not exist, so the ".." after it must cancel it in the path text; asking the host
    // to follow it would fail.
    QTest::newRow("dotdot after missing") << "C:\\Program Files\\Nope\\..\\microsoft games"
                                          << "c/Program Files/Microsoft Games";
    // The folders for C: and D: lie side by side, so a ".." that climbed above the drive root
    // would reach the real D: folder. It must stop at the root and give c/d/Sceneries instead.
    QTest::newRow("dotdot stays on drive") << "C:\\..\\..\\d\\Sceneries" << "c/d/Sceneries";
    QTest::newRow("other drive") << "d:\\sceneries\\x.bgl" << "d/Sceneries/x.bgl";
    QTest::newRow("any case beyond ASCII") << QString::fromUtf8("d:\\ÆRØSKØBING\\x.bgl")
                                           << QString::fromUtf8("d/Ærøskøbing/x.bgl");
    // Only the colon after the drive letter is special; a later one is part of the name.
    QTest::newRow("colon in name") << "D:\\Games\\My:Scenery" << "d/Games/My:Scenery";
    QTest::newRow("unmapped drive") << "E:\\x" << "-";
    QTest::newRow("network share") << "\\\\server\\share\\x" << "-";
    // clang-format on
}

void TestDriveMap::toHost()
{
    QFETCH(QString, windows);
    QFETCH(QString, expected);
    TestSandbox box;
    makeTree(box);
    // QString compares null and empty as equal, so either passes for a path that has no host form.
    QCOMPARE(platform::toHost(windows), expected == "-" ? QString() : box.root() + '/' + expected);
}

void TestDriveMap::relativePaths()
{
    TestSandbox box;
    makeTree(box);
    // The current folder belongs to the whole process, so it is put back at the end for the tests
    // that follow.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(box.driveRoot('C') + "/Program Files"));
    const QString games = box.driveRoot('C') + "/Program Files/Microsoft Games";
    QCOMPARE(platform::toHost("microsoft games\\fs2002"), games + "/FS2002");
    QCOMPARE(platform::toHost(".\\MICROSOFT GAMES"), games);
    // Both "Data" and "data" exist, and the exact spelling wins for a relative path too.
    QCOMPARE(platform::toHost("..\\data"), box.driveRoot('C') + "/data");
    // A leading backslash is the root of the current folder's drive.
    QCOMPARE(platform::toHost("\\PROGRAM FILES"), box.driveRoot('C') + "/Program Files");
    QVERIFY(QDir::setCurrent(before));
}

void TestDriveMap::toWindows_data()
{
    // clang-format off
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");
    QTest::newRow("root") << "/r/c" << "C:\\";
    QTest::newRow("root with slash") << "/r/c/" << "C:\\";
    QTest::newRow("nested") << "/r/c/Program Files/x.cfg" << "C:\\Program Files\\x.cfg";
    // /r/c/inner/x lies inside the roots of C:, D: and Z:. The deepest root, that of D:, decides.
    QTest::newRow("longest root wins") << "/r/c/inner/x" << "D:\\x";
    QTest::newRow("inner root") << "/r/c/inner" << "D:\\";
    // A root matches only at a separator: /r/c/innerx starts with the text of D:'s root but
    // belongs to C:.
    QTest::newRow("prefix of a name is not inside") << "/r/c/innerx" << "C:\\innerx";
    QTest::newRow("not a root prefix") << "/r/cc/x" << "Z:\\r\\cc\\x";
    // The path is cleaned before a drive is chosen. Otherwise it would match D:, although it names
    // /r/c/y.
    QTest::newRow("dotdot cleaned") << "/r/c/inner/../y" << "C:\\y";
    // clang-format on
}

void TestDriveMap::toWindows()
{
    QFETCH(QString, host);
    QFETCH(QString, expected);
    const DriveMap map = DriveMap::fromText("C:=/r/c;D:=/r/c/inner;Z:=/");
    QCOMPARE(map.toWindows(host), expected);
    // Without a Z: for the whole file system, a path outside the mapped roots has no Windows form
    // and gives an empty string.
    QCOMPARE(DriveMap::fromText("C:=/r/c").toWindows("/elsewhere"), QString());
}

// A host path reached through a symbolic link still finds the drive of its real folder.
void TestDriveMap::toWindowsThroughLink()
{
    TestSandbox box;
    makeTree(box);
    // By its text the link lies under neither the C: nor the D: folder, so the drive is found only
    // after the link is resolved.
    QVERIFY(QFile::link(box.driveRoot('D'), box.root() + "/link-to-d"));
    QCOMPARE(platform::toWindows(box.root() + "/link-to-d/Sceneries"), QStringLiteral("D:\\Sceneries"));
}

void TestDriveMap::specParsing()
{
    // Two entries are good, and they are tidied: spaces trimmed, the letter made upper case, the
    // final slash dropped. The rest are ignored: no "=", no colon, a relative folder, an empty
    // entry, two letters and an empty folder.
    const DriveMap map = DriveMap::fromText(" d:=/b ; C:=/a/;bad;X=/x;Y:=relative;;QQ:=/q;E:=");
    // The drives come out sorted by letter, though D: was given first.
    QCOMPARE(map.drives(), QStringList({"C:", "D:"}));
    QCOMPARE(map.hostRoot("c"), QStringLiteral("/a"));
    // hostRoot() looks only at the drive of what it is given, so a bare letter or a whole path
    // will do.
    QCOMPARE(map.hostRoot("C:\\anything"), QStringLiteral("/a"));
    QCOMPARE(map.hostRoot("D:"), QStringLiteral("/b"));
    QCOMPARE(map.hostRoot("E:"), QString());
    QCOMPARE(map.toHost("C:\\x\\y"), QStringLiteral("/a/x/y"));
}

void TestDriveMap::winePrefixLinks()
{
    TestSandbox box;
    const QString prefix = box.root() + "/prefix";
    QDir().mkpath(prefix + "/dosdevices");
    QDir().mkpath(prefix + "/drive_c/windows");
    // The link is relative, as Wine makes it, and must be resolved from the dosdevices folder, not
    // from the current one.
    QVERIFY(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
    QVERIFY(QFile::link("/", prefix + "/dosdevices/z:"));
    // The next three links must not become drives: com1 is a port, "d::" names a device rather
    // than a folder, and e: points to a folder that does not exist.
    QVERIFY(QFile::link("/dev/null", prefix + "/dosdevices/com1"));
    QVERIFY(QFile::link("/dev/null", prefix + "/dosdevices/d::"));
    QVERIFY(QFile::link(box.root() + "/gone", prefix + "/dosdevices/e:"));

    DriveMapSources sources;
    sources.winePrefix = prefix;
    sources.hostTemp = QDir::tempPath();
    const DriveMap map = DriveMap::build(sources);
    QCOMPARE(map.drives(), QStringList({"C:", "Z:"}));
    QCOMPARE(map.hostRoot("C:"), prefix + "/drive_c");
    QCOMPARE(map.hostRoot("Z:"), QStringLiteral("/"));
    QCOMPARE(map.winePrefix(), prefix);
    QCOMPARE(map.toHost("c:\\WINDOWS"), prefix + "/drive_c/windows");

    // Wine's own temp folder, made when missing.
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty()) {
        QCOMPARE(map.tempFolder(), "C:\\users\\" + user + "\\AppData\\Local\\Temp\\");
        QVERIFY(QFileInfo(prefix + "/drive_c/users/" + user + "/AppData/Local/Temp").isDir());
    } else {
        QVERIFY(map.tempFolder().startsWith("C:\\users\\"));
    }

    // TORVEX_DRIVES wins over the prefix.
    sources.drives = "D:=" + box.root();
    // Only the first letter is compared, since build() may add a further drive for the temp
    // folder.
    QCOMPARE(DriveMap::build(sources).drives().first(), QStringLiteral("D:"));
    QCOMPARE(DriveMap::build(sources).winePrefix(), QString());
    // The setting "Drives" comes next.
    sources.drives.clear();
    // The prefix is still set in sources, so this also shows that the setting is preferred to it.
    sources.drivesSetting = "E:=" + box.root();
    QCOMPARE(DriveMap::build(sources).hostRoot("E:"), box.root());
}

void TestDriveMap::fallbackAndTempDrive()
{
    TestSandbox box;
    DriveMapSources sources;
    // No such folder exists and no drives are given, so build() has only its fallback left.
    sources.winePrefix = box.root() + "/no-prefix";
    sources.hostTemp = box.root() + "/tmp";
    const DriveMap fallback = DriveMap::build(sources);
    QCOMPARE(fallback.hostRoot("Z:"), QStringLiteral("/"));
    QCOMPARE(fallback.winePrefix(), QString());

    // The sandbox's temp folder lies on no drive of its own: it becomes T:.
    QCOMPARE(DriveMap::current().tempFolder(), QStringLiteral("T:\\"));
    QCOMPARE(DriveMap::current().hostRoot("T:"), QDir::tempPath());
    QCOMPARE(DriveMap::current().drives(), QStringList({"C:", "D:", "T:"}));

    // On a writable drive, the temp folder is just its Windows form.
    sources.drives = "C:=" + box.root();
    const DriveMap onC = DriveMap::build(sources);
    QCOMPARE(onC.tempFolder(), QStringLiteral("C:\\tmp\\"));
    QCOMPARE(onC.drives(), QStringList({"C:"}));

    // T: taken already: the next free letter.
    sources.drives = "C:=" + box.driveRoot('C') + ";T:=" + box.driveRoot('D');
    QCOMPARE(DriveMap::build(sources).tempFolder(), QStringLiteral("U:\\"));
}

// Whoever runs it, the temp folder's drive root can be written, as on Windows.
void TestDriveMap::tempDriveRootIsWritable()
{
    TestSandbox box;
    const QString locked = box.root() + "/locked";
    QDir().mkpath(locked + "/tmp");
    // The inner folder is made and set up before its parent is locked, because a normal user
    // cannot add anything to the parent afterwards.
    QVERIFY(QFile::setPermissions(locked + "/tmp", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    for (const QString &mapping : {"R:=" + locked, QStringLiteral("Z:=/")}) {
        DriveMapSources sources;
        sources.drives = mapping;
        sources.hostTemp = mapping.startsWith('R') ? locked + "/tmp" : box.root() + "/tmp";
        const DriveMap map = DriveMap::build(sources);
        const QString temp = map.tempFolder();
        QVERIFY2(canCreateIn(map.hostRoot(temp)), qPrintable(mapping + " -> " + temp));
        QCOMPARE(map.toHost(temp), QDir::cleanPath(sources.hostTemp));
        // T: must appear exactly when the mapped root cannot be written. For root, R: is writable
        // and the temp folder stays on it; for a normal user the locked R: is not, and T: is used.
        QCOMPARE(temp == "T:\\", !canCreateIn(map.hostRoot(mapping.left(2))));
    }
    // Write access for the owner is given back, because removing the inner folder needs it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// CI runs as root, users do not: run the test above once more as "nobody".
void TestDriveMap::tempDriveAsNormalUser()
{
    if (::getuid() != 0)
        QSKIP("already a normal user");
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (setpriv.isEmpty())
        QSKIP("setpriv is not installed");
    const QString self = QCoreApplication::applicationFilePath();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The caller's temp and home folders may be closed to the other user, so the child is pointed
    // at /tmp.
    env.insert("TMPDIR", "/tmp");
    env.insert("HOME", "/tmp");
    env.insert("USER", "nobody");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory("/");
    // The child runs just the one named test, so it does not come back here and start another
    // child.
    child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", self, "tempDriveRootIsWritable"});
    QVERIFY(child.waitForFinished(-1));
    const QByteArray output = child.readAll();
    // Skips only when the program could not be started. If the test itself ran and failed, Qt Test
    // printed "FAIL!", and that must be reported.
    if (output.contains("Permission denied") && child.exitCode() != 0 && !output.contains("FAIL!"))
        QSKIP("the test program cannot be run as nobody here");
    QVERIFY2(child.exitCode() == 0, output.constData());
    // A skipped test also exits with 0, so the PASS line is needed to show that the test really
    // ran.
    QVERIFY2(output.contains("PASS   : TestDriveMap::tempDriveRootIsWritable()"), output.constData());
}

void TestDriveMap::labelsAndFreeSpace()
{
    TestSandbox box;
    // The file's spaces and line end must be trimmed from the label.
    QVERIFY(TestSandbox::writeFile(box.driveRoot('D') + "/.windows-label", "  FS2002 DISC 1 \n"));
    bool ok = false;
    QCOMPARE(DriveMap::current().volumeLabel("D:", &ok), QStringLiteral("FS2002 DISC 1"));
    QVERIFY(ok);
    QCOMPARE(DriveMap::current().volumeLabel("E:", &ok), QString());
    // An unmapped drive gives an empty label and clears ok. That tells it apart from C:, where the
    // label may be empty but ok is set.
    QVERIFY(!ok);
    DriveMap::current().volumeLabel("C:", &ok); // the file system's own label, maybe none
    QVERIFY(ok);

    const double free = DriveMap::current().freeBytes("C:");
    // Others write to the same disk meanwhile: only the range can be checked.
    QVERIFY(free > 0);
    // If the total size is unknown, -1 makes the check fail, as free is above 0.
    QVERIFY(free <= platform::totalBytesOf(box.driveRoot('C')).value_or(-1));
    QCOMPARE(DriveMap::current().freeBytes("E:"), 0.0);
}

// A chroot has no mount table to read: run the test above once more with /proc hidden.
void TestDriveMap::labelsAndFreeSpaceWithoutMountTable()
{
    const QString unshare = QStandardPaths::findExecutable("unshare");
    if (::getuid() != 0 || unshare.isEmpty())
        QSKIP("hiding /proc needs root and unshare");
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizers read /proc, which this test hides");
#endif
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without /proc the loader cannot find our libraries beside the program by itself.
    env.insert("LD_LIBRARY_PATH", QCoreApplication::applicationDirPath());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // unshare gives the child its own mounts, so the empty file system over /proc is not seen
    // outside. The argument after the script becomes $0, so the program's path needs no escaping,
    // and exec makes the test's exit code that of the child.
    child.start(unshare, {"--mount", "sh", "-c", "mount -t tmpfs none /proc && exec \"$0\" labelsAndFreeSpace",
                          QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(-1));
    const QByteArray output = child.readAll();
    // Without the class name in the output the test program never started, so the mount setup
    // failed and the test is skipped. Once it has started, a failure counts.
    if (child.exitCode() != 0 && !output.contains("TestDriveMap"))
        QSKIP(qPrintable("no mount namespace here: " + QString::fromLocal8Bit(output)));
    QVERIFY2(child.exitCode() == 0, output.constData());
    QVERIFY2(output.contains("PASS   : TestDriveMap::labelsAndFreeSpace()"), output.constData());
}

// Qt Test's main reads test names from the command line, which lets the child processes run a
// single test.
QTEST_GUILESS_MAIN(TestDriveMap)
#include "test_drivemap.moc"
