/*
 * Runs the compiler's command line in two ways: in process, through RunCommandLine with string
 * streams, and as the built program in child processes. A typical test fills a TestSandbox with
 * files on its C: and D: drives, passes host paths to run(), then checks the exit code, the
 * messages that the sandbox's prompts recorded and the bytes left on disk. Expected packages come
 * from packageBytes(), which lays them out by hand. Exit code 0 means success, 1 a refused or
 * failed job and 2 wrong arguments. Tests share constants but no sandbox, so their order does not
 * matter.
 */
#include "compiler/commandline.h"
#include "tests/compiler/compilerfixture.h"
#include "tests/support/filesizelimit.h"

#include <QProcess>
#include <QTextStream>
#include <QtTest>

#include <memory>
#include <vector>

using namespace compilerfixture;

namespace {

// The folder ends in a backslash because the tests append "setup.ex_" to it directly. It is handed
// to RunCommandLine as the program's own folder, so the stub for --exe is looked for inside the
// sandbox.
const QString kProgram = QStringLiteral("D:\\zelvane\\");

// What a run leaves behind. The code starts at -1, which no test expects, so a value that was not
// filled in shows up as a failure. The order of the members matters: programNeedsNoDisplay builds
// a Run by position.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Puts a program name in front, because RunCommandLine takes the list as main() would see it. The
// text streams append straight to the strings of the result, so both can be read afterwards
// without a flush. Messages for the user do not land here but in the sandbox's prompts, so callers
// keep a TestSandbox alive around the call.
Run run(const QStringList &arguments)
{
    Run result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.code = compiler::RunCommandLine(QStringList{QStringLiteral("zelvane")} + arguments, out, err, kProgram);
    return result;
}

const QByteArray kSif = sifText({QStringLiteral("[General]"), QStringLiteral("filetype=Scenery Install File"),
                                 QStringLiteral("title=Lakeside Strip"), QStringLiteral("License=LICENCE.TXT"),
                                 QStringLiteral("InstallPicture=side.bmp"), QStringLiteral("[RequiredFiles]"),
                                 QStringLiteral("File.1=lake.zip"), QStringLiteral("File.2=Objects.ZIP")});

// Builds a fixed-width text field: "Title s0" has 8 bytes, so at width 50 it gains 42 NULs. The
// text must not be longer than the width; it would come back uncut and the field would be too
// wide.
QByteArray nulFilledTo(const QByteArray &bytes, int width)
{
    return bytes + QByteArray(width - bytes.size(), '\0');
}

} // namespace

// A slot with a partner ending in _data runs once for each row the partner adds. QFETCH finds a
// column by its name and type, so a column and its fetch have to be changed together.
class TestCommandLine : public QObject {
    Q_OBJECT

private:
    // The SIF and its licence in C:\work, the other files in two more folders.
    static void prepare(TestSandbox &sandbox)
    {
        // A failing QVERIFY leaves the function it stands in, here prepare() and not the test that
        // called it. The failure is still recorded, and the test goes on with whatever files exist
        // by then.
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\Lake.sif"), kSif));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\Licence.txt"), "licence"));
        QVERIFY(sandbox.writeWin(QStringLiteral("D:\\one\\SIDE.bmp"), "BM picture"));
        // The same name in two folders with different contents shows which folder a search took:
        // "first objects" has 13 bytes, "second objects" 14.
        QVERIFY(sandbox.writeWin(QStringLiteral("D:\\one\\objects.zip"), "first objects"));
        QVERIFY(sandbox.writeWin(QStringLiteral("D:\\two\\objects.zip"), "second objects"));
        QVERIFY(sandbox.writeWin(QStringLiteral("D:\\two\\Lake.zip"), "lake"));
        // The output folder exists and is empty before the run, so a test can tell from its
        // contents whether a refused run left something there.
        QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out"))));
    }
    // The literal is read as Latin-1, not as UTF-8.
    static QString hostOf(TestSandbox &sandbox, const char *windowsPath)
    {
        return sandbox.host(QLatin1String(windowsPath));
    }

private Q_SLOTS:
    void opensWindow_data();
    void opensWindow();
    void compileFindsFilesByName();
    void compileNamesMissingFiles();
    void compileRefusals_data();
    void compileRefusals();
    void compileSetupExe();
    void usageErrors_data();
    void usageErrors();
    void packListExtract();
    void listRefusesNonPackage();
    void pathOutsideDrives();
    void programNeedsNoDisplay();
    void compileTakesNameBeforeAddress();
    void compileRefusesOutputAmongInputs_data();
    void compileRefusesOutputAmongInputs();
    void extractOutsideDrivesCreatesNothing();
    void writeFailuresGiveTheReason_data();
    void writeFailuresGiveTheReason();
    void parallelSetupExeCompilations();
};

void TestCommandLine::opensWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("window");
    QTest::newRow("none") << QStringList{} << true;
    // A single argument that is not an option still leads to the window. The file need not exist,
    // since just the decision is tested here.
    QTest::newRow("a SIF") << QStringList{QStringLiteral("my.sif")} << true;
    QTest::newRow("an option") << QStringList{QStringLiteral("--help")} << false;
    QTest::newRow("two arguments") << QStringList{QStringLiteral("a.sif"), QStringLiteral("b.sif")} << false;
}

void TestCommandLine::opensWindow()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, window);
    QCOMPARE(compiler::OpensWindow(QStringList{QStringLiteral("zelvane")} + arguments), window);
}

// Collects four files from three folders. objects.zip lies in both D:\one and D:\two, and the copy
// in the folder given first wins, so the package has to hold "first objects".
void TestCommandLine::compileFindsFilesByName()
{
    TestSandbox sandbox;
    prepare(sandbox);
    const Run r = run({QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"), QStringLiteral("--output"),
                       hostOf(sandbox, "C:\\out\\Lake-package.sif"), QStringLiteral("--from"),
                       hostOf(sandbox, "D:\\one"), QStringLiteral("--from"), hostOf(sandbox, "D:\\two")});
    QCOMPARE(r.code, 0);
    // Names as on disk; the SIF's folder first, then the --from folders in order.
    const QByteArray expected = packageBytes({{"Licence.txt", "licence"},
                                              {"SIDE.bmp", "BM picture"},
                                              {"Lake.zip", "lake"},
                                              {"objects.zip", "first objects"},
                                              {"Lake.sif", kSif}});
    // The entries follow a fixed order: licence, picture, File.1, File.2 and the SIF itself last.
    // As packageBytes() also computes the position table, an equal result confirms the positions
    // as well as the contents.
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out\\Lake-package.sif")), expected);
    // The arguments were host paths, yet the message shows the output path in its Windows form.
    QCOMPARE(sandbox.prompts().messageTexts(),
             QStringList{QStringLiteral("Done compiling the SIF file:\nC:\\out\\Lake-package.sif")});
}

// With D:\two left out, Lake.zip is the one file that cannot be found; objects.zip is still there
// in D:\one.
void TestCommandLine::compileNamesMissingFiles()
{
    TestSandbox sandbox;
    prepare(sandbox);
    const Run r = run({QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"), QStringLiteral("--output"),
                       hostOf(sandbox, "C:\\out\\Lake-package.sif"), QStringLiteral("--from"),
                       hostOf(sandbox, "D:\\one")});
    QCOMPARE(r.code, 1);
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).caption, QStringLiteral("Locate required files"));
    QVERIFY(messages.at(0).text.startsWith(QStringLiteral("Some of the required files are not located!")));
    // The colon stands right before the name, so no other missing file is listed ahead of it. The
    // name appears in capitals although the SIF says lake.zip.
    QVERIFY2(messages.at(0).text.endsWith(QStringLiteral(": LAKE.ZIP")), qPrintable(messages.at(0).text));
    QVERIFY(QDir(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
}

void TestCommandLine::compileRefusals_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("sif");
    QTest::addColumn<int>("pictureSize");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QString>("caption");
    // The section is right but the filetype value is not that of a SIF, so a readable [general]
    // section alone is not enough.
    QTest::newRow("not a SIF") << QByteArray("[general]\r\nfiletype=text\r\n") << 10 << QStringList{}
                               << "No SIF-file";
    // 32278 bytes is the largest picture accepted. One byte more is refused even though this run
    // makes a plain package, without --exe.
    QTest::newRow("picture too big") << kSif << 32279 << QStringList{} << "Setup picture too big";
    // The picture is exactly at the limit and passes, so the refusal comes from the stub:
    // prepare() puts no setup.ex_ into the program folder.
    QTest::newRow("no setup.ex_") << kSif << 32278 << QStringList{QStringLiteral("--exe")}
                                  << "Error finding setup.ex_";
    // The filetype is valid, but no line names a file, so nothing would go into the package beside
    // the SIF.
    QTest::newRow("nothing to pack") << QByteArray("[general]\r\nfiletype=scenery install file\r\n") << 10
                                     << QStringList{} << "Nothing to compile";
    // clang-format on
}

void TestCommandLine::compileRefusals()
{
    QFETCH(QByteArray, sif);
    QFETCH(int, pictureSize);
    QFETCH(QStringList, extra);
    QFETCH(QString, caption);
    TestSandbox sandbox;
    prepare(sandbox);
    // These two writes replace files that prepare() made, so they have to come after it.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\Lake.sif"), sif));
    QVERIFY(sandbox.writeWin(QStringLiteral("D:\\one\\SIDE.bmp"), QByteArray(pictureSize, 'b')));
    const Run r = run(QStringList{QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"),
                                  QStringLiteral("--output"), hostOf(sandbox, "C:\\out\\x"), QStringLiteral("--from"),
                                  hostOf(sandbox, "D:\\one"), QStringLiteral("--from"), hostOf(sandbox, "D:\\two")}
                      + extra);
    QCOMPARE(r.code, 1);
    QCOMPARE(sandbox.prompts().messages().size(), 1);
    QCOMPARE(sandbox.prompts().messages().at(0).caption, caption);
    // A refused job leaves no file under the requested name and no temporary one beside it.
    QVERIFY(QDir(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
}

// D:\two is searched before D:\one here, the reverse of compileFindsFilesByName, so the 14 bytes
// of "second objects" are the ones packed.
void TestCommandLine::compileSetupExe()
{
    TestSandbox sandbox;
    prepare(sandbox);
    // The stub package must have at least 2000000 bytes, or it is refused as out of date; this one
    // is just past that.
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(2000001)));
    const Run r = run({QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"), QStringLiteral("--output"),
                       hostOf(sandbox, "C:\\out\\Lake.exe"), QStringLiteral("--exe"), QStringLiteral("--from"),
                       hostOf(sandbox, "D:\\two"), QStringLiteral("--from"), hostOf(sandbox, "D:\\one")});
    QCOMPARE(r.code, 0);
    const QByteArray exe = sandbox.readWin(QStringLiteral("C:\\out\\Lake.exe"));
    // The program starts with the stub itself, directly followed by a package whose header gives
    // the count 2, padded with spaces.
    QVERIFY(exe.startsWith(stubProgram() + "SIF    2"));
    // Measures what follows the data of the SIF, the last entry of the inner package. "Lake.sif|"
    // takes 9 bytes. After the data come the closing spaces of the inner and the outer package
    // (2), the picture filled up to 32278 bytes and two text fields of 50 bytes (100), which makes
    // 32380.
    QCOMPARE(exe.size() - exe.lastIndexOf("Lake.sif|" + kSif) - 9 - kSif.size(), 2 + 32278 + 100);
    QVERIFY(exe.contains("14|objects.zip|second objects"));
    // The scenery package that went into the program must not remain beside it.
    QCOMPARE(QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::Files), QStringList{"Lake.exe"});
    // The command's work folder goes with it.
    QVERIFY(QDir(hostTemp()).isEmpty());
}

// The rows break the rules about which options go together and what they need. Values such as "a"
// name no real file, which is enough because the arguments are judged before a file is looked for.
void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no mode") << QStringList{QStringLiteral("--exe"), QStringLiteral("x")};
    QTest::newRow("two modes") << QStringList{QStringLiteral("--list"), QStringLiteral("a"), QStringLiteral("--pack"),
                                              QStringLiteral("b")};
    QTest::newRow("compile without output") << QStringList{QStringLiteral("--compile"), QStringLiteral("a.sif")};
    QTest::newRow("include without exe") << QStringList{QStringLiteral("--compile"), QStringLiteral("a.sif"),
                                                        QStringLiteral("--output"), QStringLiteral("b"),
                                                        QStringLiteral("--include-setup")};
    // --from gives a folder to search for files named in a SIF, which --pack does not do: it gets
    // its files by path.
    QTest::newRow("from with pack") << QStringList{QStringLiteral("--pack"), QStringLiteral("a"),
                                                   QStringLiteral("--from"), QStringLiteral("d")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--bogus")};
    QTest::newRow("missing value") << QStringList{QStringLiteral("--list")};
    QTest::newRow("extract without folder") << QStringList{QStringLiteral("--extract"), QStringLiteral("a")};
    QTest::newRow("list with extra") << QStringList{QStringLiteral("--list"), QStringLiteral("a"), QStringLiteral("b")};
}

// Wrong usage differs from a failed job in its exit code, 2 instead of 1, and in where the text
// goes: to the error stream with the program's name in front, not to the prompts.
void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    TestSandbox sandbox;
    const Run r = run(arguments);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.startsWith(QStringLiteral("zelvane: ")), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QVERIFY(sandbox.prompts().records().isEmpty());
}

// Listing and extracting both read the package that --pack writes first, so a failure there
// carries through to the later steps.
void TestCommandLine::packListExtract()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\in\\b.txt"), "bee"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\in\\A.dat"), pattern(10240, 'q')));
    const QString package = hostOf(sandbox, "C:\\p.sif");
    Run r = run(
        {QStringLiteral("--pack"), package, hostOf(sandbox, "C:\\in\\b.txt"), hostOf(sandbox, "C:\\in\\A.dat")});
    QCOMPARE(r.code, 0);
    // Entries keep the order of the arguments: b.txt stays before A.dat, without sorting.
    QCOMPARE(TestSandbox::readFile(package), packageBytes({{"b.txt", "bee"}, {"A.dat", pattern(10240, 'q')}}));

    r = run({QStringLiteral("--list"), package});
    QCOMPARE(r.code, 0);
    // The last column is the position of the entry's data, counted from 1. The header takes 8
    // bytes and the two table slots 10 each, so the first entry starts at 29. "3|b.txt|" is 8
    // bytes long, which gives 37. Three data bytes lead to 40, and the 12 bytes of "10240|A.dat|"
    // to 52.
    QCOMPARE(r.out, QStringLiteral("b.txt\t3\t37\nA.dat\t10240\t52\n"));

    // Neither "new" nor the folder below it exists yet, so --extract has to create both.
    const QString folder = sandbox.driveRoot('D') + QStringLiteral("/new/folder");
    r = run({QStringLiteral("--extract"), package, folder});
    QCOMPARE(r.code, 0);
    QCOMPARE(TestSandbox::readFile(folder + QStringLiteral("/b.txt")), QByteArray("bee"));
    QCOMPARE(TestSandbox::readFile(folder + QStringLiteral("/A.dat")), pattern(10240, 'q'));
    // These three modes are silent on success, unlike --compile, which reports that it is done.
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestCommandLine::listRefusesNonPackage()
{
    TestSandbox sandbox;
    // These nine bytes differ from packageBytes({}) in the letter case of the magic alone.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\p.sif"), "sif    0 "));
    const Run r = run({QStringLiteral("--list"), hostOf(sandbox, "C:\\p.sif")});
    QCOMPARE(r.code, 1);
    QVERIFY(r.out.isEmpty());
    QCOMPARE(sandbox.prompts().messageTexts(),
             QStringList{QStringLiteral("This is not a compiled Scenery Install File!")});

    // Without this, index 0 below would still be the message of the first run.
    sandbox.prompts().clear();
    QCOMPARE(run({QStringLiteral("--list"), hostOf(sandbox, "C:\\none.sif")}).code, 1);
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("File not found"));
}

// A host path that lies on no drive has no Windows form. It is refused for that reason, not as a
// missing file, and the message has to quote the path as it was given.
void TestCommandLine::pathOutsideDrives()
{
    TestSandbox sandbox;
    const QString outside = QStringLiteral("/nonexistent-zelvane-test/p.sif");
    const Run r = run({QStringLiteral("--list"), outside});
    QCOMPARE(r.code, 1);
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).caption, QStringLiteral("Path not on a drive"));
    QVERIFY(messages.at(0).text.contains(outside));
}

void TestCommandLine::programNeedsNoDisplay()
{
    const QString program = TestSandbox::binFolder() + QStringLiteral("/zelvane");
    if (!QFileInfo::exists(program))
        QSKIP("zelvane is not built");
    TestSandbox sandbox;
    prepare(sandbox);
    // Copied after the sandbox is set up, so whatever the sandbox puts into the environment
    // reaches the child process too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables a Qt GUI application on Linux finds no display and cannot be steered
    // to another platform plugin. The runs below can then succeed only if command-line work does
    // not start the GUI.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    // Runs the program to its end and returns the outcome as a Run, so the checks read like those
    // of the in-process tests. QProcess collects the output while it waits, so the child does not
    // stall on a full pipe.
    const auto start = [&](const QStringList &arguments) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        process.waitForFinished(60000);
        return Run{process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
                   QString::fromLocal8Bit(process.readAllStandardError())};
    };

    // D:\one is not searched here, so the picture cannot be found.
    Run r = start({QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"), QStringLiteral("--output"),
                   hostOf(sandbox, "C:\\out\\p.sif"), QStringLiteral("--from"), hostOf(sandbox, "D:\\two")});
    QCOMPARE(r.code, 1);
    // The child has no scripted prompts. Its messages go to the error stream as caption, colon and
    // text, with line feeds turned into spaces.
    QVERIFY2(r.err.startsWith(QStringLiteral("Locate required files: Some of the required files are not located! ")),
             qPrintable(r.err));

    r = start({QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"), QStringLiteral("--output"),
               hostOf(sandbox, "C:\\out\\p.sif"), QStringLiteral("--from"), hostOf(sandbox, "D:\\one"),
               QStringLiteral("--from"), hostOf(sandbox, "D:\\two")});
    QCOMPARE(r.code, 0);
    QCOMPARE(r.err.trimmed(), QStringLiteral("Done: Done compiling the SIF file: C:\\out\\p.sif"));

    r = start({QStringLiteral("--list"), hostOf(sandbox, "C:\\out\\p.sif")});
    QCOMPARE(r.code, 0);
    // One line for the licence, the picture, both zips and the SIF.
    QCOMPARE(r.out.count(QLatin1Char('\n')), 5);
    // The SIF's data is followed by one closing space. Its position counted from 0 would be size -
    // 1 - length; counted from 1, as the list does, it is size - length.
    QVERIFY(r.out.endsWith(QStringLiteral("Lake.sif\t%1\t%2\n")
                               .arg(kSif.size())
                               .arg(sandbox.readWin(QStringLiteral("C:\\out\\p.sif")).size() - kSif.size())));

    QCOMPARE(start({QStringLiteral("--version")}).code, 0);
    QCOMPARE(start({QStringLiteral("--bogus")}).code, 2);
}

// The installer reads a download address after "|"; the file to pack is the name before it. The
// SIF is packed under its name on disk, however it was typed.
void TestCommandLine::compileTakesNameBeforeAddress()
{
    TestSandbox sandbox;
    prepare(sandbox);
    QByteArray sif = kSif;
    // Changes this one line; the files on disk stay as prepare() wrote them, so objects.zip has to
    // be found without the address.
    sif.replace("File.2=Objects.ZIP", "File.2=Objects.ZIP|http://example.org/objects.zip");
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\Lake.sif"), sif));
    // The path is typed as LAKE.SIF while the disk holds Lake.sif; the last check expects the name
    // from the disk.
    const Run r = run({QStringLiteral("--compile"), sandbox.driveRoot('C') + QStringLiteral("/work/LAKE.SIF"),
                       QStringLiteral("--output"), hostOf(sandbox, "C:\\out\\p.sif"), QStringLiteral("--from"),
                       hostOf(sandbox, "D:\\one"), QStringLiteral("--from"), hostOf(sandbox, "D:\\two")});
    QCOMPARE(r.code, 0);
    const QByteArray written = sandbox.readWin(QStringLiteral("C:\\out\\p.sif"));
    QVERIFY(written.contains("13|objects.zip|first objects"));
    // The SIF goes in last with its address line unchanged, and the space closes the package.
    QVERIFY(written.endsWith("|Lake.sif|" + sif + ' '));
}

void TestCommandLine::compileRefusesOutputAmongInputs_data()
{
    // clang-format off
    QTest::addColumn<QString>("output");   // relative to the sandbox
    QTest::newRow("the SIF") << "c/work/Lake.sif";
    // On a case-sensitive host no file has this exact name, but as a Windows path it is the SIF,
    // so it is refused as well.
    QTest::newRow("the SIF in other letter case") << "c/work/lake.SIF";
    // File.1 is found in D:\two, which makes this zip an input although the command line does not
    // name it.
    QTest::newRow("a packed file") << "d/two/Lake.zip";
    // clang-format on
}

void TestCommandLine::compileRefusesOutputAmongInputs()
{
    QFETCH(QString, output);
    TestSandbox sandbox;
    prepare(sandbox);
    const Run r = run({QStringLiteral("--compile"), hostOf(sandbox, "C:\\work\\Lake.sif"), QStringLiteral("--output"),
                       sandbox.root() + QLatin1Char('/') + output, QStringLiteral("--from"), hostOf(sandbox, "D:\\one"),
                       QStringLiteral("--from"), hostOf(sandbox, "D:\\two")});
    QCOMPARE(r.code, 1);
    QCOMPARE(sandbox.prompts().messages().size(), 1);
    QVERIFY2(sandbox.prompts().messages().at(0).text.contains(QStringLiteral("is one of the files to compile")),
             qPrintable(sandbox.prompts().messages().at(0).text));
    // The inputs still have their contents, so the refusal came before the output was opened for
    // writing.
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\work\\Lake.sif")), kSif);
    QCOMPARE(sandbox.readWin(QStringLiteral("D:\\two\\Lake.zip")), QByteArray("lake"));
}

void TestCommandLine::extractOutsideDrivesCreatesNothing()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\in\\b.txt"), "bee"));
    const QString package = hostOf(sandbox, "C:\\p.sif");
    // The package is made with valid paths first, so the target folder is the one thing wrong in
    // the run that follows.
    QCOMPARE(run({QStringLiteral("--pack"), package, hostOf(sandbox, "C:\\in\\b.txt")}).code, 0);
    // The sandbox's own folder is no drive; only its c/, d/ and tmp/ are.
    const QString outside = sandbox.root() + QStringLiteral("/outside/a/b");
    const Run r = run({QStringLiteral("--extract"), package, outside});
    QCOMPARE(r.code, 1);
    QCOMPARE(sandbox.prompts().messages().size(), 1);
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Path not on a drive"));
    // Checks the topmost missing folder, so not even part of the path was created: the drive has
    // to be checked before folders are made.
    QVERIFY(!QFileInfo::exists(sandbox.root() + QStringLiteral("/outside")));
}

void TestCommandLine::writeFailuresGiveTheReason_data()
{
    // clang-format off
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");   // %1: the sandbox
    // The text ends in the system's own words for the error. "File too large" is what a write past
    // the file-size limit gives.
    QTest::newRow("--pack") << "--pack" << "Could not write ''C:\\out\\p.sif''. Nothing was compiled.\n"
                                           "Could not write C:\\out\\p.sif: File too large";
    QTest::newRow("--compile") << "--compile" << "Could not write ''C:\\out\\p.sif''. Nothing was compiled.\n"
                                                 "Could not write C:\\out\\p.sif: File too large";
    QTest::newRow("--extract") << "--extract" << "Could not write ''C:\\out\\big.zip''.\nFile too large";
    // "--extract onto a file" is not an option. It selects the last branch of the test, which runs
    // --extract into a folder below the plain file C:\blocked.
    QTest::newRow("--extract, folder in the way") << "--extract onto a file"
                                                  << "Could not create the folder ''C:\\blocked\\out''.\n"
                                                     "Not a directory";
    // clang-format on
}

void TestCommandLine::writeFailuresGiveTheReason()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    TestSandbox sandbox;
    // At 40000 bytes this is twice the limit set below, so neither a package that holds it nor an
    // extracted copy can be written whole.
    const QByteArray big = pattern(40000, 'g');
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\in\\big.zip"), big));
    // big.zip lies in the folder of the SIF, so --compile finds it without --from.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\in\\big.sif"),
                             sifText({QStringLiteral("[General]"), QStringLiteral("filetype=Scenery Install File"),
                                      QStringLiteral("Readme=big.zip")})));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\blocked"), "a file"));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out"))));
    const QString package = hostOf(sandbox, "C:\\in\\p.sif");
    // Packed before the limit applies, because --extract needs a complete package to read.
    QCOMPARE(run({QStringLiteral("--pack"), package, hostOf(sandbox, "C:\\in\\big.zip")}).code, 0);
    sandbox.prompts().clear();

    QStringList arguments;
    if (mode == QLatin1String("--pack"))
        arguments = QStringList{mode, hostOf(sandbox, "C:\\out\\p.sif"), hostOf(sandbox, "C:\\in\\big.zip")};
    else if (mode == QLatin1String("--compile"))
        arguments = QStringList{mode, hostOf(sandbox, "C:\\in\\big.sif"), QStringLiteral("--output"),
                                hostOf(sandbox, "C:\\out\\p.sif")};
    else if (mode == QLatin1String("--extract"))
        arguments = QStringList{mode, package, hostOf(sandbox, "C:\\out")};
    else
        arguments = QStringList{QStringLiteral("--extract"), package, sandbox.driveRoot('C') + "/blocked/out"};
    Run r;
    {
        // The limit object lives for this one run, as the files prepared above are larger than it
        // allows.
        const FileSizeLimit limit{20000};
        r = run(arguments);
    }
    QCOMPARE(r.code, 1);
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, text);
    QCOMPARE(messages.at(0).caption, QStringLiteral("Error writing file"));
    // Hidden entries are listed too, so a half-written temporary file would be noticed.
    QCOMPARE(
        QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

// Many compilations at once, in one temporary folder and one output folder: each program must
// carry its own scenery and title, none may fail for another's names.
void TestCommandLine::parallelSetupExeCompilations()
{
    const QString built = TestSandbox::binFolder() + QStringLiteral("/zelvane");
    if (!QFileInfo::exists(built))
        QSKIP("zelvane is not built");
    TestSandbox sandbox;
    // The program with its own "setup.ex_" beside it, and its libraries, which it finds beside itself.
    const QString program = sandbox.host(kProgram) + QStringLiteral("/zelvane");
    QVERIFY(QDir().mkpath(sandbox.host(kProgram)));
    // QFile::copy carries the permissions over, so the copy can be executed.
    QVERIFY(QFile::copy(built, program));
    const QDir bin(TestSandbox::binFolder());
    for (const QString &library : bin.entryList({QStringLiteral("*.so*")}, QDir::Files))
        QVERIFY(QFile::link(bin.filePath(library), sandbox.host(kProgram) + QLatin1Char('/') + library));
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(2000001)));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out"))));
    constexpr int kRuns = 30;
    // A QProcess cannot be copied, so the vector owns pointers. It keeps the processes alive until
    // the checks are done.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (int i = 0; i < kRuns; ++i) {
        const QString name = QStringLiteral("s%1").arg(i);
        // Run s0 has its own folder C:\work\s0, the title "Title s0" and the readme s0.txt, so a
        // mix-up between runs shows in the finished program.
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\%1\\%1.sif").arg(name),
                                 sifText({QStringLiteral("[General]"), QStringLiteral("filetype=Scenery Install File"),
                                          QStringLiteral("title=Title %1").arg(name),
                                          QStringLiteral("Readme=%1.txt").arg(name)})));
        // The sizes 30000 to 30029 are unique. The first letter repeats after 20 runs, so s0 and
        // s20 share it, but their sizes 30000 and 30020 differ.
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\%1\\%1.txt").arg(name), pattern(30000 + i, 'a' + i % 20)));
        auto process = std::make_unique<QProcess>();
        // With both channels merged, a failed check can print everything the program wrote.
        process->setProcessChannelMode(QProcess::MergedChannels);
        const QString sif = sandbox.host(QStringLiteral("C:\\work\\%1\\%1.sif").arg(name));
        const QString exe = sandbox.host(QStringLiteral("C:\\out")) + QStringLiteral("/%1.exe").arg(name);
        // start() does not wait for the program to end, so the runs overlap.
        process->start(program,
                       {QStringLiteral("--compile"), sif, QStringLiteral("--output"), exe, QStringLiteral("--exe")});
        runs.push_back(std::move(process));
    }
    // Waits for the whole set before the checks begin. A check that failed earlier would leave the
    // test and destroy processes that are still running.
    for (const auto &process : runs)
        process->waitForFinished(120000);
    for (int i = 0; i < kRuns; ++i) {
        QProcess &process = *runs[size_t(i)];
        // Comes before the exit code, which has no meaning if the wait timed out and the process
        // still runs.
        QCOMPARE(process.state(), QProcess::NotRunning);
        const QByteArray output = process.readAll();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, output.constData());
        const QString name = QStringLiteral("s%1").arg(i);
        const QByteArray exe = sandbox.readWin(QStringLiteral("C:\\out\\%1.exe").arg(name));
        const QByteArray readme = pattern(30000 + i, 'a' + i % 20);
        // Looks for the entry header and its data in one piece: for s0, "30000|s0.txt|" followed
        // by the 30000 bytes.
        QVERIFY2(exe.contains(QByteArray::number(readme.size()) + '|' + name.toLatin1() + ".txt|" + readme),
                 qPrintable(name));
        // These SIFs name no picture and no author, so the program ends in two fields of 50 bytes,
        // the title and the word "Unknown".
        QVERIFY2(exe.endsWith(nulFilledTo("Title " + name.toLatin1(), 50) + nulFilledTo("Unknown", 50)),
                 qPrintable(name));
    }
    // Every temporary package and work folder is gone.
    QCOMPARE(QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::Files).size(), kRuns);
    QCOMPARE(QDir(hostTemp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// Creates a QCoreApplication, so the tests themselves need no display either. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
