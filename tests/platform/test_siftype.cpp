/*
 * Checks how the program registers itself with a Linux desktop as the handler of .sif files. The
 * text tests call the functions that build the desktop entry and the MIME package and need no
 * disk. The file tests make a sandbox and a program file, call RegisterSifType once or more and
 * look at what lies under XDG_DATA_HOME. initTestCase sets XDG_DATA_DIRS for the whole process, so
 * a test that changes it has to put it back.
 */
#include "platform/siftype.h"
#include "platform/siftypefiles.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <sys/stat.h>

using namespace platform;

namespace {

// Read at each call, because the folder belongs to the sandbox that is alive at that moment.
QString dataHome()
{
    return qEnvironmentVariable("XDG_DATA_HOME");
}

// A program folder holding an executable stand-in for the installer.
QString makeProgram(const QString &folder)
{
    const QString program = folder + "/torvex";
    TestSandbox::writeFile(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return program;
}

// The lines of a key=value text, for looking at one key.
QString keyOf(const QByteArray &text, const QString &group, const QString &key)
{
    // Remembers the last header line and returns the first line that starts with the key and "="
    // below the wanted one. The group is compared with the whole line, so callers give it with its
    // brackets.
    QString current;
    for (const QString &line : QString::fromUtf8(text).split('\n')) {
        if (line.startsWith('['))
            current = line;
        else if (current == group && line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    // A marker and not an empty string, so that a missing key differs from one with an empty
    // value.
    return QStringLiteral("<none>");
}

// Gives 0 when stat fails, for example because the file is not there.
ino_t inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

const QString mainGroup = QStringLiteral("[Desktop Entry]");

} // namespace

class TestSifType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An installed Torvex on this machine would leave the per-user registration nothing to do.
    void initTestCase() { qputenv("XDG_DATA_DIRS", "/nonexistent/torvex-tests"); }
    void execArgument_data();
    void execArgument();
    void desktopEntryOpensWithTheProgram();
    void mimePackageKnowsGlobAndMagic();
    void writesOnlyWhenChanged();
    void linkIsNotFollowed();
    void iconFromSifIcoElseOwnIcon();
    void desktopKnowsTheType();
    void installedFilesAreNotShadowed();
    void installedMimePackageIsTheRegisteredOne();
};

void TestSifType::execArgument_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "/opt/torvex/torvex"
                           << "\"/opt/torvex/torvex\"";
    QTest::newRow("blank") << "/home/a b/torvex"
                           << "\"/home/a b/torvex\"";
    // Inside quotes the shell-like characters take a backslash, which the string value doubles.
    QTest::newRow("dollar") << "/x/$HOME/t"
                            << "\"/x/\\\\$HOME/t\"";
    // Two steps: the quoting rule puts one backslash before the quote, and the string value
    // doubles it, so two stand in the file.
    QTest::newRow("quote") << "/x/a\"b"
                           << "\"/x/a\\\\\"b\"";
    QTest::newRow("backquote") << "/x/a`b"
                               << "\"/x/a\\\\`b\"";
    // The single backslash becomes two inside the quotes, and each of these is doubled, which
    // makes four.
    QTest::newRow("backslash") << "/x/a\\b"
                               << "\"/x/a\\\\\\\\b\"";
    // In an Exec line %f stands for the file to open, so a percent sign that belongs to the path
    // is written twice.
    QTest::newRow("percent is no field code") << "/x/100%f"
                                              << "\"/x/100%%f\"";
    // The line break becomes a blank and the rest of the path stays inside the quotes, so no
    // second Exec line begins.
    QTest::newRow("line break cannot end the key") << "/x/a\nExec=evil"
                                                   << "\"/x/a Exec=evil\"";
}

void TestSifType::execArgument()
{
    QFETCH(QString, path);
    QFETCH(QString, value);
    QCOMPARE(desktopExecArgument(path), value);
}

void TestSifType::desktopEntryOpensWithTheProgram()
{
    // The paths are not made on disk; just the text built from them is looked at.
    SifTypeSetup setup;
    setup.program = "/home/me/My Tools/torvex";
    setup.textEditor = "/usr/bin/gedit";
    setup.hasIcon = true;
    const DesktopFile entry = sifDesktopEntry(setup);
    // Relative to the user's data folder: the file tests find the same entry under dataHome().
    QCOMPARE(entry.relativePath, QStringLiteral("applications/torvex.desktop"));
    QCOMPARE(keyOf(entry.contents, mainGroup, "Type"), QStringLiteral("Application"));
    // The quotes keep the blank in the path from splitting it into two arguments. %f stands
    // outside them, as the desktop entry rules do not allow field codes inside a quoted argument.
    QCOMPARE(keyOf(entry.contents, mainGroup, "Exec"), QStringLiteral("\"/home/me/My Tools/torvex\" %f"));
    // The value is a list in which a semicolon closes each item, hence the one after the single
    // type.
    QCOMPARE(keyOf(entry.contents, mainGroup, "MimeType"), QStringLiteral("application/x-scenery-install-file;"));
    QCOMPARE(keyOf(entry.contents, mainGroup, "Icon"), QStringLiteral("application-x-scenery-install-file"));
    QCOMPARE(keyOf(entry.contents, mainGroup, "Actions"), QStringLiteral("open-with-text-editor;"));
    // The desktop connects an action to its group by name, so the text after "Desktop Action" has
    // to equal the item in Actions.
    const QString action = QStringLiteral("[Desktop Action open-with-text-editor]");
    QCOMPARE(keyOf(entry.contents, action, "Name"), QStringLiteral("Open with text editor"));
    QCOMPARE(keyOf(entry.contents, action, "Exec"), QStringLiteral("\"/usr/bin/gedit\" %f"));

    // Without an editor there is no action that could not run; without an icon no Icon key.
    setup.textEditor.clear();
    setup.hasIcon = false;
    const DesktopFile bare = sifDesktopEntry(setup);
    QCOMPARE(keyOf(bare.contents, mainGroup, "Actions"), QStringLiteral("<none>"));
    QCOMPARE(keyOf(bare.contents, mainGroup, "Icon"), QStringLiteral("<none>"));
    // Searches the whole text, since a group left without its item in Actions would pass the two
    // checks above.
    QVERIFY(!bare.contents.contains("Desktop Action"));
}

void TestSifType::mimePackageKnowsGlobAndMagic()
{
    // true asks for the icon element; the last check asks for the package without it.
    const DesktopFile mime = sifMimePackage(true);
    QCOMPARE(mime.relativePath, QStringLiteral("mime/packages/torvex-sif.xml"));
    // The attributes of each element, by element name (each occurs once).
    QHash<QString, QXmlStreamAttributes> elements;
    // Parsed and not searched as text, so a malformed package fails, while spacing and the order
    // of attributes do not matter.
    QXmlStreamReader xml(mime.contents);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            elements.insert(xml.name().toString(), xml.attributes());
    }
    // atEnd() is true after a parse error as well, so this check tells a complete read from one
    // that broke off.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(elements.value("mime-type").value("type"), QStringLiteral("application/x-scenery-install-file"));
    QCOMPARE(elements.value("glob").value("pattern"), QStringLiteral("*.sif"));
    QCOMPARE(elements.value("match").value("type"), QStringLiteral("string"));
    // Offset 0 means that the three letters have to be the very first bytes of a file.
    QCOMPARE(elements.value("match").value("offset"), QStringLiteral("0"));
    QCOMPARE(elements.value("match").value("value"), QStringLiteral("SIF"));
    QCOMPARE(elements.value("icon").value("name"), QStringLiteral("application-x-scenery-install-file"));
    QVERIFY(sifMimePackage(false).contents.indexOf("<icon") < 0);
}

void TestSifType::writesOnlyWhenChanged()
{
    TestSandbox box;
    const QString program = makeProgram(box.root() + "/bin");
    // The second argument takes the function that turns an icon file into PNG bytes. There is no
    // icon here, so none is given.
    RegisterSifType(program, {});
    const QString desktop = dataHome() + "/applications/torvex.desktop";
    const QString mime = dataHome() + "/mime/packages/torvex-sif.xml";
    QVERIFY(QFileInfo(desktop).isFile());
    QVERIFY(QFileInfo(mime).isFile());
    QVERIFY(TestSandbox::readFile(desktop).contains(desktopExecArgument(program).toUtf8() + " %f"));

    // The next start finds them as they should be and leaves them alone (same inode, same time).
    const auto inode = inodeOf(desktop);
    const QDateTime time = QFileInfo(desktop).lastModified();
    // Without a pause a rewrite could get the same time stamp as the first write, and the
    // comparison would pass by chance.
    QTest::qWait(20);
    RegisterSifType(program, {});
    // An unchanged inode rules out a new file put in place of the old one, an unchanged time rules
    // out a write into the same file.
    QCOMPARE(inodeOf(desktop), inode);
    QCOMPARE(QFileInfo(desktop).lastModified(), time);

    // Started from elsewhere: the entry follows the program.
    const QString moved = makeProgram(box.root() + "/moved");
    // The entry on disk is well formed but names the old path, so finding a file there is not
    // enough to leave it alone.
    RegisterSifType(moved, {});
    QVERIFY(TestSandbox::readFile(desktop).contains(desktopExecArgument(moved).toUtf8()));
    // A damaged entry is mended.
    TestSandbox::writeFile(desktop, "broken");
    RegisterSifType(moved, {});
    QVERIFY(TestSandbox::readFile(desktop).contains("[Desktop Entry]"));
    // Nothing is left behind beside the files.
    QCOMPARE(QDir(dataHome() + "/applications").entryList(QDir::Files | QDir::Hidden).size() >= 1, true);
    // Desktop tools may write caches such as mimeinfo.cache beside the entry, so these are let
    // through. Any other name, hidden ones included, would be a leftover.
    for (const QString &name : QDir(dataHome() + "/applications").entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(name == "torvex.desktop" || name.endsWith(".cache") || name == "mimeinfo.cache", qPrintable(name));
}

void TestSifType::linkIsNotFollowed()
{
    TestSandbox box;
    const QString outside = box.root() + "/outside.txt";
    QVERIFY(TestSandbox::writeFile(outside, "keep me"));
    const QString desktop = dataHome() + "/applications/torvex.desktop";
    // Nothing has been registered in this sandbox yet, so the folder for the link has to be made
    // by hand.
    QVERIFY(QDir().mkpath(QFileInfo(desktop).absolutePath()));
    QVERIFY(QFile::link(outside, desktop));
    RegisterSifType(makeProgram(box.root() + "/bin"), {});
    QCOMPARE(TestSandbox::readFile(outside), QByteArray("keep me"));
    // The link is neither written through nor replaced by a file, so the name is left as it was
    // found.
    QVERIFY(QFileInfo(desktop).isSymLink());
}

void TestSifType::iconFromSifIcoElseOwnIcon()
{
    TestSandbox box;
    const QString folder = box.root() + "/bin";
    const QString program = makeProgram(folder);
    const QString icon = dataHome() + "/" + sifIconPath();
    const QString desktop = dataHome() + "/applications/torvex.desktop";
    QStringList asked;
    // Notes each path it is asked for and returns bytes that name their source, so the checks can
    // tell which icon was used and whether a conversion took place.
    const IconToPng toPng = [&asked](const QString &path) {
        asked << path;
        return QByteArray("png from ") + QFileInfo(path).fileName().toUtf8();
    };

    // Neither icon: no icon at all.
    RegisterSifType(program, toPng);
    QVERIFY(!QFileInfo::exists(icon));
    QVERIFY(!TestSandbox::readFile(desktop).contains("Icon="));
    QVERIFY(asked.isEmpty());

    // The program's own icon.
    QVERIFY(TestSandbox::writeFile(folder + "/torvex.png", "own png"));
    RegisterSifType(program, toPng);
    // The bytes arrive unchanged; had the PNG gone through the converter, they would begin with
    // "png from".
    QCOMPARE(TestSandbox::readFile(icon), QByteArray("own png"));
    // The icon also changes the other two files: the entry gains its Icon key and the MIME package
    // its icon element.
    QVERIFY(TestSandbox::readFile(desktop).contains("Icon=application-x-scenery-install-file"));
    QVERIFY(TestSandbox::readFile(dataHome() + "/mime/packages/torvex-sif.xml").contains("<icon"));

    // sif.ico beside the program wins.
    QVERIFY(TestSandbox::writeFile(folder + "/sif.ico", "ico"));
    RegisterSifType(program, toPng);
    // One path in all: the earlier run, with just the PNG there, did not call the converter.
    QCOMPARE(asked, QStringList{folder + "/sif.ico"});
    QCOMPARE(TestSandbox::readFile(icon), QByteArray("png from sif.ico"));

    // An ico that cannot be read as a picture falls back to the program's own.
    RegisterSifType(program, [](const QString &) { return QByteArray(); });
    // The icon written by the run before is replaced, so an icon already in place is not kept for
    // its own sake.
    QCOMPARE(TestSandbox::readFile(icon), QByteArray("own png"));
    // A folder named sif.ico is no icon.
    QVERIFY(QFile::remove(folder + "/sif.ico"));
    QVERIFY(QDir().mkpath(folder + "/sif.ico"));
    // The conversion above left a path in the list, and the check is about the next run alone.
    asked.clear();
    RegisterSifType(program, toPng);
    QVERIFY(asked.isEmpty());
}

// The desktop's own MIME lookup (GLib's, when gio is there) knows the type from both sides:
// a package by its first bytes whatever its name, a SIF text file by its name.
void TestSifType::desktopKnowsTheType()
{
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty()
        || QStandardPaths::findExecutable("gio").isEmpty())
        QSKIP("update-mime-database or gio is not installed");
    TestSandbox box;
    RegisterSifType(makeProgram(box.root() + "/bin"), {});
    // Both files are output of update-mime-database, so they show that RegisterSifType had it run
    // after writing the package.
    QVERIFY(QFileInfo(dataHome() + "/mime/mime.cache").isFile());
    QVERIFY(QFileInfo(dataHome() + "/mime/application/x-scenery-install-file.xml").isFile());

    const auto typeOf = [](const QString &path) {
        QProcess gio;
        // The child process inherits the environment, so its lookup includes the data folder of
        // the sandbox.
        gio.start("gio", {"info", "-a", "standard::content-type", path});
        gio.waitForFinished();
        const QString out = QString::fromUtf8(gio.readAllStandardOutput());
        const int at = out.indexOf("standard::content-type: ");
        // The label with its colon and blank has 24 characters, so the type begins at + 24.
        // Without the label the result is empty.
        return at < 0 ? QString() : out.mid(at + 24).trimmed();
    };
    // The length 7 is given because the bytes hold zeros, at which a plain C string would end:
    // three letters and four bytes.
    const QByteArray package = QByteArray("SIF\x02\x00\x00\x00", 7) + QByteArray(64, 'x');
    QVERIFY(TestSandbox::writeFile(box.root() + "/pack.bin", package));
    // This file does not begin with SIF, so its name has to decide. The suffix in capitals still
    // matches *.sif, as MIME globs ignore case unless told otherwise.
    QVERIFY(TestSandbox::writeFile(box.root() + "/Scenery.SIF", "[General]\r\nfiletype=Scenery Install File\r\n"));
    QCOMPARE(typeOf(box.root() + "/pack.bin"), QStringLiteral("application/x-scenery-install-file"));
    QCOMPARE(typeOf(box.root() + "/Scenery.SIF"), QStringLiteral("application/x-scenery-install-file"));
}

// The installed tree's own desktop files, wherever the desktop looks for them, leave nothing to
// write; a per-user entry of an earlier registration does not count as installed.
void TestSifType::installedFilesAreNotShadowed()
{
    TestSandbox box;
    const QString program = makeProgram(box.root() + "/bin");
    const QString installed = box.root() + "/usr/share";
    const QByteArray entry = TestSandbox::readFile(TestSandbox::sourceFolder() + "/data/desktop/torvex.desktop");
    // The leading line break in the searched text makes sure that the key starts a line of its
    // own.
    QVERIFY(entry.contains("\nX-Torvex-Installed=true"));
    QVERIFY(TestSandbox::writeFile(installed + "/applications/torvex.desktop", entry));
    QVERIFY(
        TestSandbox::writeFile(installed + "/mime/packages/torvex-sif.xml",
                               TestSandbox::readFile(TestSandbox::sourceFolder() + "/data/desktop/torvex-sif.xml")));
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    const bool hadDataDirs = qEnvironmentVariableIsSet("XDG_DATA_DIRS");
    // A failed QVERIFY returns early, and the guard puts the variable back then too; otherwise
    // later tests would find this installed tree. A variable that was unset is unset again and not
    // left empty.
    const auto restore = qScopeGuard([&] {
        if (hadDataDirs)
            qputenv("XDG_DATA_DIRS", dataDirs);
        else
            qunsetenv("XDG_DATA_DIRS");
    });
    qputenv("XDG_DATA_DIRS", QFile::encodeName(installed));
    RegisterSifType(program, {});
    // Not even the folders appear. Files there would win over the installed ones, since
    // XDG_DATA_HOME is searched before XDG_DATA_DIRS.
    QVERIFY(!QFileInfo::exists(dataHome() + "/applications"));
    QVERIFY(!QFileInfo::exists(dataHome() + "/mime"));

    // With nothing installed on the search path the entry is written for the user. The second call
    // then meets that entry and must not take it for an installed one.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(box.root() + "/nothing-installed"));
    RegisterSifType(program, {});
    RegisterSifType(program, {});
    QVERIFY(QFileInfo(dataHome() + "/applications/torvex.desktop").isFile());
}

// The installed MIME package is the one a per-user registration writes.
void TestSifType::installedMimePackageIsTheRegisteredOne()
{
    // Compared byte for byte, so a change to sifMimePackage has to be made in the data file as
    // well, and the other way round.
    QCOMPARE(TestSandbox::readFile(TestSandbox::sourceFolder() + "/data/desktop/torvex-sif.xml"),
             sifMimePackage(true).contents);
}

QTEST_GUILESS_MAIN(TestSifType)
#include "test_siftype.moc"
