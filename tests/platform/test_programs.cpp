/*
 * Checks how command lines are taken apart, how programs are started and how documents are opened.
 * The splitting tests work on strings alone, while the others put small shell scripts into a
 * sandbox, start them through Windows paths and read back the folder and arguments the scripts
 * wrote down. That shows what really reached the child process, not just what the call returned.
 * Some tests change the current folder, which is shared by the whole process, so cleanup sets it
 * back after each one.
 */
#include "platform/commandline.h"
#include "platform/programs.h"
#include "platform/settings.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using namespace platform;

namespace {

// A script that writes its folder and arguments, one a line, to out.txt beside itself.
const QByteArray recorder = "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"$(dirname \"$0\")/out.txt\"\n";

// The file must exist before its permissions can be set. Without the execute permission a start is
// refused, which startFailures relies on by using writeFile alone.
bool writeExecutable(const QString &hostPath, const QByteArray &bytes)
{
    return TestSandbox::writeFile(hostPath, bytes)
           && QFile::setPermissions(hostPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Skipping empty parts drops the piece after the last line break, but also an empty argument, so
// these scripts cannot show one.
QStringList lines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
}

} // namespace

class TestPrograms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_startFolder = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(m_startFolder); }
    void splitLine_data();
    void splitLine();
    void arguments_data();
    void arguments();
    void startAndWaitRuns();
    void startFailures();
    void windowsProgramGoesThroughWine();
    void detached();
    void documents_data();
    void documents();
    void openDocumentUsesXdgOpen();

private:
    QString m_startFolder;
};

void TestPrograms::splitLine_data()
{
    // clang-format off
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("rest");
    QTest::newRow("quoted") << "\"C:\\Program Files\\x.exe\" /a b" << "C:\\Program Files\\x.exe" << "/a b";
    // The line is cut at one blank after another until a file exists: "C:\Program" does not,
    // "C:\Program Files\x.exe" does, and the rest is the arguments.
    QTest::newRow("blank, shortest existing") << "C:\\Program Files\\x.exe /a" << "C:\\Program Files\\x.exe" << "/a";
    QTest::newRow(".exe added") << "C:\\Program Files\\x -s" << "C:\\Program Files\\x.exe" << "-s";
    QTest::newRow("plain") << "  C:\\tools\\run.exe" << "C:\\tools\\run.exe" << "";
    // With no candidate on the disk the first blank decides.
    QTest::newRow("nothing exists") << "C:\\nope\\a b c" << "C:\\nope\\a" << "b c";
    QTest::newRow("unclosed quote") << "\"C:\\a b" << "C:\\a b" << "";
    // clang-format on
}

void TestPrograms::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QString, program);
    QFETCH(QString, rest);
    // Stands in for the disk, so the result does not depend on the machine.
    const QStringList existing = {"C:\\Program Files\\x.exe", "C:\\tools\\run.exe"};
    const CommandLine split = splitCommandLine(line, [&](const QString &p) { return existing.contains(p); });
    QCOMPARE(split.program, program);
    QCOMPARE(split.arguments, rest);
}

void TestPrograms::arguments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("blanks") << "a  b\tc" << QStringList({"a", "b", "c"});
    QTest::newRow("quotes group") << "\"a b\" c" << QStringList({"a b", "c"});
    QTest::newRow("empty quoted") << "\"\" x" << QStringList({"", "x"});
    QTest::newRow("quote inside word") << "ab\"c d\"e" << QStringList({"abc de"});
    // A backslash is an ordinary character unless a quote follows; before a blank it stays and the
    // blank still separates.
    QTest::newRow("backslashes kept") << "C:\\a\\b\\ x" << QStringList({"C:\\a\\b\\", "x"});
    QTest::newRow("escaped quote") << "a\\\"b" << QStringList({"a\"b"});
    // Two backslashes before a quote give one backslash, and the quote keeps its meaning: here it
    // closes the argument.
    QTest::newRow("2n backslashes and quote") << "\"C:\\dir\\\\\" next" << QStringList({"C:\\dir\\", "next"});
    QTest::newRow("doubled quote in quotes") << "\"a\"\"b\"" << QStringList({"a\"b"});
    QTest::newRow("nothing") << "   " << QStringList();
}

void TestPrograms::arguments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(splitArguments(text), expected);
}

void TestPrograms::startAndWaitRuns()
{
    TestSandbox box;
    const QString tools = box.driveRoot('C') + "/Tools";
    QVERIFY(writeExecutable(tools + "/Run Me.sh", recorder));
    // A folder other than that of the program, so the recorded one proves that the program is
    // started in its own folder.
    QVERIFY(QDir::setCurrent(box.root()));

    // Unquoted, with a blank in the name and in another case than on the disk: the name has to be
    // found by trying the blanks and ignoring case.
    const StartResult r = startAndWait("c:\\tools\\RUN ME.SH first \"second arg\" C:\\Scenery\\");
    QVERIFY(r.started);
    QCOMPARE(r.errorNumber, 0);
    // It has ended when startAndWait returns: its output is complete.
    QCOMPARE(lines(TestSandbox::readFile(tools + "/out.txt")),
             QStringList({tools, "first", "second arg", "C:\\Scenery\\"}));

    // QFile::copy carries the permissions over, so the copy can be run without further steps.
    QVERIFY(QFile::copy("/bin/true", tools + "/true"));
    QVERIFY(startAndWait("\"C:\\Tools\\true\"").started);
}

void TestPrograms::startFailures()
{
    TestSandbox box;
    // The number tells the failures apart: 2 where no program is found, be it a missing file, an
    // unmapped drive, an empty line or a folder, and 5 for a file that is there but may not be
    // executed.
    QCOMPARE(startAndWait("C:\\Tools\\missing.exe /x").errorNumber, 2);
    QVERIFY(!startAndWait("C:\\Tools\\missing.exe").started);
    QCOMPARE(startAndWait("E:\\unmapped.exe").errorNumber, 2);
    QCOMPARE(startAndWait("").errorNumber, 2);
    QVERIFY(TestSandbox::writeFile(box.driveRoot('C') + "/Tools/plain.sh", "#!/bin/sh\ntouch ran\n"));
    const StartResult r = startAndWait("C:\\Tools\\plain.sh");
    QVERIFY(!r.started);
    QCOMPARE(r.errorNumber, 5);
    QVERIFY(!QFileInfo::exists(box.driveRoot('C') + "/Tools/ran"));
    // A folder is no program.
    QCOMPARE(startAndWait("C:\\Tools").errorNumber, 2);
}

// A Windows program runs through the configured Wine: here a script standing in for it.
void TestPrograms::windowsProgramGoesThroughWine()
{
    TestSandbox box;
    const QString fs = box.driveRoot('C') + "/FS2002";
    QVERIFY(TestSandbox::writeFile(fs + "/FS2002.EXE", "MZ\x90\0fake"));
    const QString wine = box.root() + "/bin/fakewine";
    // The output path is written into the script in full, because the script runs in the folder of
    // the Windows program and not in its own.
    QVERIFY(writeExecutable(wine, "#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > \"" + wine.toUtf8() + ".out\"\n"));
    SettingsStore("Torvex").setValue("Wine", wine);

    QVERIFY(startAndWait("C:\\fs2002\\fs2002.exe /cfg:x").started);
    // Wine gets the host path in the spelling of the disk, although the call used small letters,
    // and the arguments after it.
    QCOMPARE(lines(TestSandbox::readFile(wine + ".out")), QStringList({fs, fs + "/FS2002.EXE", "/cfg:x"}));

    SettingsStore("Torvex").setValue("Wine", "torvex-no-such-wine");
    const StartResult r = startAndWait("C:\\FS2002\\FS2002.EXE");
    QVERIFY(!r.started);
    QCOMPARE(r.errorNumber, 2);
}

void TestPrograms::detached()
{
    TestSandbox box;
    const QString tools = box.driveRoot('C') + "/Tools";
    QVERIFY(writeExecutable(tools + "/rec.sh", recorder));
    QDir().mkpath(box.driveRoot('D') + "/Work");
    QVERIFY(startDetached("C:\\TOOLS\\rec.sh", {"a b", "c"}, "D:\\work"));
    // startDetached does not wait, and the file may exist before it is complete. Polling for three
    // lines, the folder and two arguments, covers both.
    QTRY_VERIFY_WITH_TIMEOUT(lines(TestSandbox::readFile(tools + "/out.txt")).size() == 3, 20000);
    QCOMPARE(lines(TestSandbox::readFile(tools + "/out.txt")), QStringList({box.driveRoot('D') + "/Work", "a b", "c"}));
    QVERIFY(!startDetached("C:\\Tools\\missing", {}));
}

void TestPrograms::documents_data()
{
    // clang-format off
    QTest::addColumn<QString>("target");
    // An empty string means the target is turned down.
    QTest::addColumn<QString>("url"); // "file:" + path relative to the sandbox for files
    QTest::newRow("http") << "http://example.com/scenery?id=1" << "http://example.com/scenery?id=1";
    QTest::newRow("https upper") << "HTTPS://example.com/a b" << "https://example.com/a%20b";
    QTest::newRow("mailto") << "mailto:author@example.com" << "mailto:author@example.com";
    QTest::newRow("www") << "www.example.com/x" << "http://www.example.com/x";
    QTest::newRow("document") << "c:\\scenery\\README.TXT" << "file:c/Scenery/readme.txt";
    QTest::newRow("missing document") << "C:\\Scenery\\gone.txt" << "";
    QTest::newRow("other scheme") << "javascript:alert(1)" << "";
    QTest::newRow("file url") << "file:///etc/passwd" << "";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestPrograms::documents()
{
    QFETCH(QString, target);
    QFETCH(QString, url);
    TestSandbox box;
    QVERIFY(TestSandbox::writeFile(box.driveRoot('C') + "/Scenery/readme.txt", "r"));
    QVERIFY(QDir::setCurrent(box.root()));
    // "file:c/Scenery/readme.txt" loses its first five characters and is put below the sandbox,
    // where c is the folder of drive C:.
    const QString expected = url.startsWith("file:")
                                 ? QUrl::fromLocalFile(box.root() + '/' + url.mid(5)).toString(QUrl::FullyEncoded)
                                 : url;
    QCOMPARE(documentUrl(target).toString(QUrl::FullyEncoded), expected);
}

void TestPrograms::openDocumentUsesXdgOpen()
{
    TestSandbox box;
    const QString bin = box.root() + "/bin";
    QVERIFY(writeExecutable(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + bin.toUtf8() + "/opened\"\n"));
    const QByteArray path = qgetenv("PATH");
    // Put in front, so that the script is found before an installed xdg-open.
    qputenv("PATH", bin.toLocal8Bit() + ':' + path);
    // The blank and the "$(...)" would show a shell at work: the address must arrive as one
    // argument, with only the blank encoded.
    QVERIFY(openDocument("https://example.com/$(touch x)"));
    // The shell creates the file before printf fills it, so the content is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(bin + "/opened"), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(lines(TestSandbox::readFile(bin + "/opened")),
                              QStringList({"https://example.com/$(touch%20x)"}), 20000);
    QVERIFY(!openDocument("C:\\nothing.txt"));
    qputenv("PATH", path);
}

QTEST_GUILESS_MAIN(TestPrograms)
#include "test_programs.moc"
