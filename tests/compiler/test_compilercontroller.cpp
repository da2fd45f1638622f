/*
 * Drives a CompilerController through its whole working session without a window, from start-up
 * through picking a SIF and locating its files to compiling and quitting. A typical test writes
 * files under Windows-style paths into a TestSandbox, queues dialog answers, calls one controller
 * action, then compares the controller's state with the prompts the sandbox recorded. An answer
 * must be queued before the call that opens the dialog, and a dialog with no queued answer counts
 * as cancelled. The controller has an order of its own: start() before the EXE box can be ticked,
 * a SIF before locate(), and every row located before compile() asks for a save name.
 */
#include "common/pathtext.h"
#include "compiler/compilercontroller.h"
#include "compiler/fixedwidth.h"
#include "tests/compiler/compilerfixture.h"

#include <QSignalSpy>
#include <QtTest>

using namespace compilerfixture;

namespace {

// Ends in a backslash because the tests append file names to it directly.
const QString kProgram = QStringLiteral("D:\\zelvane\\");
const QString kSif = QStringLiteral("C:\\work\\scen.sif");

// Returns copies of the row texts, so a list taken before an action can be compared with the rows
// after it.
QStringList rowTexts(const compiler::CompilerController &c)
{
    QStringList texts;
    for (const compiler::RequiredRow &row : c.rows())
        texts << row.text;
    return texts;
}

// Yields five rows whose positions the tests rely on: 0 licence, 1 readme, 2 picture, 3 lake.zip,
// 4 objects.zip with its address. There is no File.3, so File.4 lies beyond a gap in the numbering
// and must not be listed. The values are in lower case so that the upper-casing of row texts
// shows.
const QStringList kFullSif = {
    QStringLiteral("[General]"),
    QStringLiteral("filetype=Scenery Install File"),
    QStringLiteral("title=Lakeside Strip"),
    QStringLiteral("author=A. Author"),
    QStringLiteral("License=docs\\licence.txt"),
    QStringLiteral("Readme=readme.txt"),
    QStringLiteral("InstallPicture=side.bmp"),
    QStringLiteral("[RequiredFiles]"),
    QStringLiteral("File.1=lake.zip"),
    QStringLiteral("File.2=extra\\objects.zip|http://example.org/objects.zip"),
    QStringLiteral("File.4=skipped.zip"),
};

} // namespace

// Qt Test runs the private slots in declaration order and calls a test once per row of the slot
// with the same name plus _data. Each test builds its own controller, so no state passes from one
// test to the next.
class TestCompilerController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startUpEnablesExeOnlyForLargeStub_data();
    void startUpEnablesExeOnlyForLargeStub();
    void sifListsFilesInPackageOrder();
    void filetypeTest_data();
    void filetypeTest();
    void compiledPackageIsNoSifText();
    void dialogsStartBesideTheFiles();
    void saveNameGetsExtension_data();
    void saveNameGetsExtension();
    void refusedSifKeepsPreviousOne();
    void titleAndAuthorFields_data();
    void titleAndAuthorFields();
    void locateUsesRowTextAsFilter();
    void locateCancelledOrRepeatedChangesNothing();
    void pictureLimit_data();
    void pictureLimit();
    void secondSifForgetsPicture();
    void checkBoxes();
    void compileNeedsEveryRowLocated();
    void helpDisablesWindowUntilClosed();
    void exitRemovesWorkFolder();
};

// The rows sit on both sides of the size limit: 1999999 bytes is still too small, 2000000 is
// enough.
void TestCompilerController::startUpEnablesExeOnlyForLargeStub_data()
{
    // clang-format off
    QTest::addColumn<int>("size");   // -1: no file
    QTest::addColumn<bool>("enabled");
    QTest::newRow("missing") << -1 << false;
    QTest::newRow("1999999 bytes") << 1999999 << false;
    QTest::newRow("2000000 bytes") << 2000000 << true;
    // clang-format on
}

void TestCompilerController::startUpEnablesExeOnlyForLargeStub()
{
    QFETCH(int, size);
    QFETCH(bool, enabled);
    TestSandbox sandbox;
    // The folder is made in every case, so the "missing" row tests an absent setup.ex_ and not an
    // absent program folder.
    QDir().mkpath(sandbox.host(QStringLiteral("D:\\zelvane")));
    if (size >= 0)
        QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), QByteArray(size, 'x')));
    // Passed without the final backslash on purpose: programFolder() must return it with one,
    // since file names are appended to it.
    compiler::CompilerController c(QStringLiteral("D:\\zelvane"));
    QCOMPARE(c.programFolder(), kProgram);
    c.start();
    QCOMPARE(c.exeEnabled(), enabled);
    // The include box stays disabled even when the stub is large enough, because it depends on the
    // EXE box being ticked, not on the stub.
    QVERIFY(!c.includeEnabled());
    // A disabled box cannot be ticked.
    c.setExeChecked(true);
    QCOMPARE(c.exeChecked(), enabled);
    // A missing or undersized stub is not reported to the user; it just leaves the box disabled.
    QVERIFY(sandbox.prompts().records().isEmpty());
}

// Checks the order of the rows: licence, readme, picture, then the numbered required files,
// whatever order the dialogs are later used in.
void TestCompilerController::sifListsFilesInPackageOrder()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    compiler::CompilerController c(kProgram);
    QSignalSpy changed(&c, &compiler::CompilerController::changed);
    sandbox.prompts().answerText(kSif);
    c.chooseSif();

    const auto &open = sandbox.prompts().records().at(0);
    QCOMPARE(open.kind, platform::ScriptedPrompts::Kind::OpenFile);
    QCOMPARE(open.file.title, QStringLiteral("Select SIF-file"));
    QCOMPARE(open.file.filter, QStringLiteral("Scenery Install File (*.sif)|*.sif"));
    QCOMPARE(open.file.initialName, QString());

    QCOMPARE(c.sifPath(), kSif);
    // Licence by its file name alone; a required file whole, folder and address included.
    QCOMPARE(rowTexts(c), (QStringList{QStringLiteral("LICENCE.TXT"), QStringLiteral("README.TXT"),
                                       QStringLiteral("SIDE.BMP"), QStringLiteral("LAKE.ZIP"),
                                       QStringLiteral("EXTRA\\OBJECTS.ZIP|HTTP://EXAMPLE.ORG/OBJECTS.ZIP")}));
    for (int i = 0; i < c.rows().size(); ++i) {
        QVERIFY(!c.rows().at(i).located);
        // Only the InstallPicture row carries the picture flag; locate() applies the size limit to
        // that row.
        QCOMPARE(c.rows().at(i).picture, i == 2);
    }
    // Asks for at least one signal, so the controller may emit several while it loads without
    // breaking the test.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(sandbox.prompts().records().size(), 1); // no message
}

// Section, key and value are matched without regard to case, but the value must be the full
// phrase: "scenery file" is refused. The last two rows have no [general] section at all.
void TestCompilerController::filetypeTest_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("lower case") << "[general]\nfiletype=scenery install file" << true;
    QTest::newRow("upper-case section and key") << "[GENERAL]\nFILETYPE=SCENERY INSTALL FILE" << true;
    QTest::newRow("other type") << "[general]\nfiletype=scenery file" << false;
    QTest::newRow("no general section") << "[RequiredFiles]\nfile.1=a.zip" << false;
    QTest::newRow("a package") << "SIF    0 " << false;
}

// A compiled package carries its SIF text whole, with a [General] section the profile reader finds.
void TestCompilerController::compiledPackageIsNoSifText()
{
    TestSandbox sandbox;
    // The extra line in front moves [General] off the first line of the SIF text, so the section
    // header stands on a line of its own inside the package. A check that only looked for the
    // section would then accept the package.
    const QByteArray text = sifText(QStringList{QStringLiteral("; Lakeside")} + kFullSif);
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\lake.txt"), "licence"));
    QVERIFY(sandbox.writeWin(kSif, packageBytes({{"lake.txt", "licence"}, {"scen.sif", text}})));
    compiler::CompilerController c(kProgram);
    QVERIFY(!c.openSif(kSif));
    QCOMPARE(sandbox.prompts().messageTexts(), QStringList{QStringLiteral("This is not a valid ascii SIF-file.")});
    QVERIFY(c.rows().isEmpty());
}

// Follows the folder the dialogs open in. Choosing a SIF sets it, locating a file moves it to that
// file's folder, and a cancelled dialog leaves it alone.
void TestCompilerController::dialogsStartBesideTheFiles()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    compiler::CompilerController c(kProgram);
    c.chooseSif(); // cancelled
    QCOMPARE(sandbox.prompts().records().at(0).file.initialFolder, QString());

    sandbox.prompts().answerText(kSif);
    c.chooseSif();
    QCOMPARE(c.sifPath(), kSif);
    // Reads the most recent record, so it must be called after the action that opened the dialog.
    const auto folderOfNextDialog = [&sandbox] { return sandbox.prompts().records().last().file.initialFolder; };
    c.locate(0); // cancelled
    QCOMPARE(folderOfNextDialog(), QStringLiteral("C:\\work\\"));
    // This file is never written to the sandbox; for a row that is not the picture, the chosen
    // path is enough.
    sandbox.prompts().answerText(QStringLiteral("D:\\texts\\licence.txt"));
    c.locate(0);
    // Still the old folder: the dialog opened before the answer moved it, so the change shows only
    // in the next dialog.
    QCOMPARE(folderOfNextDialog(), QStringLiteral("C:\\work\\"));
    c.locate(1);
    QCOMPARE(folderOfNextDialog(), QStringLiteral("D:\\texts\\"));
    // The SIF dialog shares the folder with the locate dialogs, so it opens where the last file
    // was found and not beside the current SIF.
    c.chooseSif();
    QCOMPARE(folderOfNextDialog(), QStringLiteral("D:\\texts\\"));
    // A SIF chosen again starts over from its own folder.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\other\\b.sif"), sifText(kFullSif)));
    QVERIFY(c.openSif(QStringLiteral("C:\\other\\b.sif")));
    c.locate(0);
    QCOMPARE(folderOfNextDialog(), QStringLiteral("C:\\other\\"));
}

// An extension is added only when the file name itself has none: "lake" becomes "lake.sif" or
// "lake.exe", while "lake.pkg" and "Lake.EXE" stay as typed. In the last row the dot belongs to
// the folder "out.d", so ".sif" is still added.
void TestCompilerController::saveNameGetsExtension_data()
{
    // clang-format off
    QTest::addColumn<bool>("exe");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("bare package name") << false << "C:\\out\\lake" << "C:\\out\\lake.sif";
    QTest::newRow("bare program name") << true << "C:\\out\\lake" << "C:\\out\\lake.exe";
    QTest::newRow("package name with an extension") << false << "C:\\out\\lake.pkg" << "C:\\out\\lake.pkg";
    QTest::newRow("program name with an extension") << true << "C:\\out\\Lake.EXE" << "C:\\out\\Lake.EXE";
    QTest::newRow("dot in the folder only") << false << "C:\\out.d\\lake" << "C:\\out.d\\lake.sif";
    // clang-format on
}

void TestCompilerController::saveNameGetsExtension()
{
    QFETCH(bool, exe);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    TestSandbox sandbox;
    QVERIFY(
        sandbox.writeWin(kSif, sifText({QStringLiteral("[General]"), QStringLiteral("filetype=Scenery Install File"),
                                        QStringLiteral("Readme=readme.txt")})));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\readme.txt"), "read me"));
    // Just over the 2000000-byte limit, so start() enables the EXE box and the rows with exe set
    // can tick it.
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(2000001)));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out"))));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out.d"))));
    compiler::CompilerController c(kProgram);
    c.start();
    QVERIFY(c.openSif(kSif));
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\readme.txt"));
    // The SIF has this single row, so locating it is all compile() needs before it opens the save
    // dialog.
    c.locate(0);
    c.setExeChecked(exe);
    sandbox.prompts().answerText(typed);
    c.compile();
    QCOMPARE(sandbox.prompts().messages().last().text,
             (exe ? QStringLiteral("Done compiling the EXE file:\n") : QStringLiteral("Done compiling the SIF file:\n"))
                 + written);
    QVERIFY(QFileInfo(sandbox.host(written)).isFile());
    // The output folder must hold exactly this one file, so nothing may be left there under the
    // bare typed name.
    QCOMPARE(QDir(sandbox.host(common::FolderOf(written))).entryList(QDir::Files),
             QStringList{common::FileNameOf(written)});
}

void TestCompilerController::filetypeTest()
{
    QFETCH(QString, lines);
    QFETCH(bool, accepted);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(lines.split(QLatin1Char('\n')))));
    compiler::CompilerController c(kProgram);
    QCOMPARE(c.openSif(kSif), accepted);
    // A refused file leaves the path empty here because no SIF was open before it.
    QCOMPARE(c.sifPath(), accepted ? kSif : QString());
    if (accepted) {
        QVERIFY(sandbox.prompts().records().isEmpty());
        return;
    }
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("This is not a valid ascii SIF-file."));
    QCOMPARE(messages.at(0).caption, QStringLiteral("No SIF-file"));
    QCOMPARE(messages.at(0).icon, platform::Icon::Exclamation);
}

void TestCompilerController::refusedSifKeepsPreviousOne()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    // Has the section but no filetype line, which is enough to be refused.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\bad.sif"), sifText({QStringLiteral("[general]")})));
    compiler::CompilerController c(kProgram);
    QVERIFY(c.openSif(kSif));
    const QStringList before = rowTexts(c);
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\bad.sif"));
    c.chooseSif();
    QCOMPARE(c.sifPath(), kSif);
    QCOMPARE(rowTexts(c), before);
    // A cancelled dialog changes nothing either.
    c.chooseSif();
    QCOMPARE(c.sifPath(), kSif);
}

// Both fields are exactly 50 characters wide. Text up to 50 is kept; 51 is cut to its first 45
// characters plus "...", which makes 48, and two NULs fill the rest. A missing key gives
// "Unknown", while a key with an empty value gives an empty field.
void TestCompilerController::titleAndAuthorFields_data()
{
    // clang-format off
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");   // before NUL filling
    const QString fifty(50, QLatin1Char('t'));
    QTest::newRow("missing") << QString() << QStringLiteral("Unknown");
    QTest::newRow("short") << QStringLiteral("Lakeside") << QStringLiteral("Lakeside");
    QTest::newRow("exactly 50") << fifty << fifty;
    QTest::newRow("51") << fifty + QLatin1Char('x') << QString(45, QLatin1Char('t')) + QStringLiteral("...");
    // Empty but not null, unlike the "missing" row: the test body uses isNull() to decide whether
    // to write the keys at all.
    QTest::newRow("empty value") << QStringLiteral("") << QString();
    // clang-format on
}

void TestCompilerController::titleAndAuthorFields()
{
    QFETCH(QString, line);
    QFETCH(QString, expected);
    TestSandbox sandbox;
    QStringList lines{QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file")};
    if (!line.isNull())
        lines << QStringLiteral("title=") + line << QStringLiteral("author=") + line;
    QVERIFY(sandbox.writeWin(kSif, sifText(lines)));
    compiler::CompilerController c(kProgram);
    QVERIFY(c.openSif(kSif));
    // Fills up to 50 with NUL characters: "Unknown" has 7, so 43 follow. At 50 characters nothing
    // is added.
    const QString field = expected + QString(50 - expected.size(), QChar(0));
    QCOMPARE(c.title(), field);
    QCOMPARE(c.author(), field);
    QVERIFY(c.rows().isEmpty());
}

void TestCompilerController::locateUsesRowTextAsFilter()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\else\\Other.zip"), "zip"));
    compiler::CompilerController c(kProgram);
    QVERIFY(c.openSif(kSif));
    sandbox.prompts().answerText(QStringLiteral("C:\\else\\Other.zip"));
    c.locate(4);
    const auto &open = sandbox.prompts().records().last();
    QCOMPARE(open.file.title, QStringLiteral("Find required file"));
    const QString text = QStringLiteral("EXTRA\\OBJECTS.ZIP|HTTP://EXAMPLE.ORG/OBJECTS.ZIP");
    // The row text serves as both label and pattern. The bar before the address is not removed, so
    // this filter contains three bars.
    QCOMPARE(open.file.filter, text + QLatin1Char('|') + text);
    // A file of another name is taken as chosen.
    QCOMPARE(c.rows().at(4).text, QStringLiteral("C:\\else\\Other.zip"));
    QVERIFY(c.rows().at(4).located);
}

void TestCompilerController::locateCancelledOrRepeatedChangesNothing()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    compiler::CompilerController c(kProgram);
    // Indexes outside the list are ignored without a dialog, so the caller may pass -1 or a stale
    // row.
    c.locate(0); // empty list
    QVERIFY(c.openSif(kSif));
    c.locate(-1); // nothing selected
    c.locate(99);
    QVERIFY(sandbox.prompts().records().isEmpty());

    c.locate(3); // cancelled
    QCOMPARE(c.rows().at(3).text, QStringLiteral("LAKE.ZIP"));
    QVERIFY(!c.rows().at(3).located);

    sandbox.prompts().answerText(QStringLiteral("C:\\a\\lake.zip"));
    c.locate(3);
    const int prompts = sandbox.prompts().records().size();
    sandbox.prompts().answerText(QStringLiteral("C:\\b\\lake.zip"));
    c.locate(3);
    // A located row is final: the second call opens no dialog, the queued answer goes unused and
    // the first path stays.
    QCOMPARE(sandbox.prompts().records().size(), prompts);
    QCOMPARE(c.rows().at(3).text, QStringLiteral("C:\\a\\lake.zip"));
}

// The limit is inclusive: 32278 bytes is taken, one byte more is refused.
void TestCompilerController::pictureLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("taken");
    QTest::newRow("small") << 1000 << true;
    QTest::newRow("exactly 32278") << compiler::kInstallPictureLimit << true;
    QTest::newRow("32279") << compiler::kInstallPictureLimit + 1 << false;
}

void TestCompilerController::pictureLimit()
{
    QFETCH(int, size);
    QFETCH(bool, taken);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    const QByteArray picture = pattern(size, 'B');
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\side.bmp"), picture));
    compiler::CompilerController c(kProgram);
    QVERIFY(c.openSif(kSif));
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\side.bmp"));
    c.locate(2);
    QCOMPARE(c.rows().at(2).located, taken);
    if (taken) {
        // An accepted picture is stored padded with NULs to the full limit: 1000 bytes are
        // followed by 31278 zeros, and a picture of exactly 32278 gets none.
        QCOMPARE(c.installPicture().size(), compiler::kInstallPictureLimit);
        QCOMPARE(c.installPicture().left(size), picture);
        QCOMPARE(c.installPicture().mid(size), QByteArray(compiler::kInstallPictureLimit - size, '\0'));
        QCOMPARE(sandbox.prompts().messages().size(), 0);
        return;
    }
    // A refusal leaves the row as it was, upper-case name and not located, so the user can try
    // another file.
    QCOMPARE(c.rows().at(2).text, QStringLiteral("SIDE.BMP"));
    QVERIFY(c.installPicture().isEmpty());
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("The setup picture must be a 120x260 pixel JPG/GIF/BMP image\n"
                                                 "and the size cannot be lager than 32278 bytes!"));
    QCOMPARE(messages.at(0).caption, QStringLiteral("Setup picture too big"));
    QCOMPARE(messages.at(0).icon, platform::Icon::Exclamation);
}

void TestCompilerController::secondSifForgetsPicture()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    // Two bytes are enough to be accepted, and padding brings the stored picture to the full
    // limit.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\side.bmp"), "BM"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\plain.sif"),
                             sifText({QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file"),
                                      QStringLiteral("readme=readme.txt")})));
    compiler::CompilerController c(kProgram);
    QVERIFY(c.openSif(kSif));
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\side.bmp"));
    c.locate(2);
    QCOMPARE(c.installPicture().size(), compiler::kInstallPictureLimit);
    QVERIFY(c.openSif(QStringLiteral("C:\\work\\plain.sif")));
    // The new SIF names no picture, so one kept from the previous SIF would end up with the wrong
    // scenery.
    QVERIFY(c.installPicture().isEmpty());
    QCOMPARE(rowTexts(c), QStringList{QStringLiteral("README.TXT")});
}

// The include box hangs on the EXE box: ticking EXE enables it, and clearing EXE both disables and
// unticks it.
void TestCompilerController::checkBoxes()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), QByteArray(2000000, 'x')));
    compiler::CompilerController c(kProgram);
    c.start();
    c.setIncludeChecked(true); // disabled at start
    QVERIFY(!c.includeChecked());
    c.setExeChecked(true);
    QVERIFY(c.includeEnabled());
    c.setIncludeChecked(true);
    QVERIFY(c.includeChecked());
    c.setExeChecked(false);
    QVERIFY(!c.includeEnabled());
    QVERIFY(!c.includeChecked());
}

void TestCompilerController::compileNeedsEveryRowLocated()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kSif, sifText(kFullSif)));
    compiler::CompilerController c(kProgram);
    c.compile(); // no SIF: nothing
    QVERIFY(sandbox.prompts().records().isEmpty());
    QVERIFY(c.openSif(kSif));
    c.compile();
    const auto messages = sandbox.prompts().messages();
    // The single record is the message itself, which shows that compile() stopped before asking
    // for a save name.
    QCOMPARE(sandbox.prompts().records().size(), 1); // no save dialog
    QCOMPARE(messages.at(0).text, QStringLiteral("Some of the required files are not located!"));
    QCOMPARE(messages.at(0).caption, QStringLiteral("Locate required files"));
    QCOMPARE(messages.at(0).icon, platform::Icon::Exclamation);
}

// Needs no sandbox, as help touches no files and opens no prompt. The controller only signals the
// request and stays disabled until helpClosed() is called.
void TestCompilerController::helpDisablesWindowUntilClosed()
{
    compiler::CompilerController c(kProgram);
    QSignalSpy help(&c, &compiler::CompilerController::helpRequested);
    c.help();
    QCOMPARE(help.count(), 1);
    QVERIFY(!c.windowEnabled());
    c.helpClosed();
    QVERIFY(c.windowEnabled());
}

void TestCompilerController::exitRemovesWorkFolder()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(2000001)));
    QVERIFY(
        sandbox.writeWin(kSif, sifText({QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file"),
                                        QStringLiteral("readme=readme.txt")})));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\readme.txt"), "read me"));
    compiler::CompilerController c(kProgram);
    c.start();
    QVERIFY(c.openSif(kSif));
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\readme.txt"));
    c.locate(0);
    c.setExeChecked(true);
    // No answer is queued, so the save dialog is cancelled. The located row is kept as well, so
    // the user can compile again at once.
    c.compile(); // save dialog cancelled: the work folder stays
    QCOMPARE(c.workFolder(), common::GetTempFolder() + QStringLiteral("Torvex_Auto"));
    QVERIFY(QFileInfo(sandbox.host(c.workFolder())).isDir());
    QVERIFY(c.rows().at(0).located);

    QSignalSpy quit(&c, &compiler::CompilerController::quitRequested);
    c.exitProgram();
    QCOMPARE(quit.count(), 1);
    // The first argument of the quit signal must be 0.
    QCOMPARE(quit.at(0).at(0).toInt(), 0);
    // Looks the folder up on the host disk after exitProgram(), which has to remove what the
    // cancelled compile left behind.
    QVERIFY(!QFileInfo::exists(hostTemp(QStringLiteral("Torvex_Auto"))));
}

// Runs on a core application with no GUI, which suffices because the tests use scripted prompts
// and create no widgets. The moc include that follows is needed because the Q_OBJECT class is
// declared in a source file.
QTEST_GUILESS_MAIN(TestCompilerController)
#include "test_compilercontroller.moc"
