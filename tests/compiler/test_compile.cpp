/*
 * Drives CompilerController without a window and compares its packages and setup programs byte for
 * byte with ones laid out by hand. Most tests follow the same path: prepare() writes the files,
 * locateAll() opens the SIF and locates its rows, an answer for the save dialog is queued, and
 * compile() runs. After that the recorded messages, the output folder and the temporary folder are
 * checked. Answers must be queued before the call that asks for them, since the sandbox's prompts
 * reply at once from the script. The other tests cover refusals, failed writes, the choice of
 * temporary names and work folders, and calls that arrive during a compile.
 */
#include "common/pathtext.h"
#include "compiler/compilercontroller.h"
#include "compiler/fixedwidth.h"
#include "tests/compiler/compilerfixture.h"
#include "tests/support/filesizelimit.h"

#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QtTest>

using namespace compilerfixture;

namespace {

const QString kProgram = QStringLiteral("D:\\zelvane\\");
// This is the path of the SIF; its contents are passed to prepare() separately, so tests can vary
// them under one name.
const QString kSif = QStringLiteral("C:\\work\\Lake.sif");

const QByteArray kLicence = "You may fly here.\r\n";
const QByteArray kZip = pattern(2 * 10240, 'z'); // a whole number of copy blocks
// 1000 bytes are well below the picture limit of 32278, so the program's picture field needs 31278
// NULs after it.
const QByteArray kPicture = pattern(1000, 'P');

// Has a title, an author and a picture, so it gives three rows to locate and fills each part of
// the program's trailer.
const QByteArray kSifWithPicture = sifText(
    {QStringLiteral("[General]"), QStringLiteral("filetype=Scenery Install File"),
     QStringLiteral("title=Lakeside Strip"), QStringLiteral("author=A. Author"), QStringLiteral("License=licence.txt"),
     QStringLiteral("InstallPicture=side.bmp"), QStringLiteral("[RequiredFiles]"), QStringLiteral("File.1=lake.zip")});
// Has no title, author or picture. It gives two rows to locate, and the trailer shrinks to two
// fields that both say "Unknown".
const QByteArray kSifPlain = sifText({QStringLiteral("[General]"), QStringLiteral("filetype=Scenery Install File"),
                                      QStringLiteral("License=licence.txt"), QStringLiteral("[RequiredFiles]"),
                                      QStringLiteral("File.1=lake.zip")});

// Fills a trailer field to its fixed width: "Unknown" has 7 bytes, so at width 50 it gets 43 NULs.
// The bytes must not exceed the width, as they are not cut.
QByteArray nulFilled(const QByteArray &bytes, int width)
{
    return bytes + QByteArray(width - bytes.size(), '\0');
}

// Every file name in a host folder.
QStringList filesIn(const QString &hostFolder)
{
    // Sub-folders are left out, while dot files and broken links are listed. The sort is
    // case-sensitive, so capitals come first: SETUP1.SIF stands before setup.cab in the expected
    // lists.
    return QDir(hostFolder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// A test makes its own sandbox and controller, so a work folder or a lock from one test does not
// reach the next.
class TestCompile : public QObject {
    Q_OBJECT

private:
    // The scenery's files in C:\work, "setup.ex_" of stubSize bytes beside the program, C:\out.
    static void prepare(TestSandbox &sandbox, const QByteArray &sif, qint64 stubSize = 2100000)
    {
        // A QVERIFY that fails in this helper ends the helper, not the test; the test is still
        // marked as failed.
        QVERIFY(sandbox.writeWin(kSif, sif));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\licence.txt"), kLicence));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\lake.zip"), kZip));
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\side.bmp"), kPicture));
        // A size of 0 leaves setup.ex_ out, for tests that need none or write their own. The
        // default of 2100000 is above the 2000000 bytes a stub must have.
        if (stubSize > 0)
            QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(stubSize)));
        QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out"))));
    }
    // Opens the SIF and locates every row at its file in C:\work.
    static void locateAll(TestSandbox &sandbox, compiler::CompilerController &c)
    {
        // The order is fixed: start the controller, open the SIF, then locate, because the rows
        // exist only once the SIF is open.
        c.start();
        QVERIFY(c.openSif(kSif));
        for (int i = 0; i < c.rows().size(); ++i) {
            // locate() asks for a file, so its answer has to be queued just before. Lower-casing
            // the row's text gives the name on disk, as prepare() writes the located files in
            // lower case.
            sandbox.prompts().answerText(QStringLiteral("C:\\work\\") + c.rows().at(i).text.toLower());
            c.locate(i);
            QVERIFY(c.rows().at(i).located);
        }
        // Drops the dialogs of the locating steps, so that record 0 and message 0 in the tests
        // belong to compile().
        sandbox.prompts().clear();
    }
    // The expected scenery package: licence, picture if there is one, zip, and last the SIF under
    // its name on disk. withPicture has to agree with the given SIF, or the expected bytes
    // describe another package.
    static QByteArray sceneryPackage(const QByteArray &sif, bool withPicture)
    {
        QList<Entry> entries{{"licence.txt", kLicence}};
        if (withPicture)
            entries.append({"side.bmp", kPicture});
        entries.append({"lake.zip", kZip});
        entries.append({"Lake.sif", sif});
        return packageBytes(entries);
    }
    // Counts message boxes alone. A save dialog is found in records() but not in messages(), so a
    // test that must rule one out checks records() as well.
    static void expectOneMessage(TestSandbox &sandbox, const QString &text, const QString &caption, platform::Icon icon)
    {
        const auto messages = sandbox.prompts().messages();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).text, text);
        QCOMPARE(messages.at(0).caption, caption);
        QCOMPARE(messages.at(0).icon, icon);
    }

private Q_SLOTS:
    void sifPackageByteForByte();
    void setupExeByteForByte_data();
    void setupExeByteForByte();
    void setupExeWithSetupFiles();
    void tempNamesAvoidExistingFiles();
    void tempNamesAvoidTheProgram_data();
    void tempNamesAvoidTheProgram();
    void stubChecks_data();
    void stubChecks();
    void stubThatIsNoPackageEndsProgram();
    void workFolderNames_data();
    void workFolderNames();
    void writeFailureLeavesNothing_data();
    void writeFailureLeavesNothing();
    void damagedStubStopsAtItsMessage();
    void controlsInertWhileCompiling_data();
    void controlsInertWhileCompiling();
    void folderNamedSetupSifIsTaken();
    void heldWorkFolderIsLeftAlone();
    void deadCompilersFolderIsCleared();
    void workFolderLinkIsNotFollowed();
    void outputThatIsAnInputIsRefused_data();
    void outputThatIsAnInputIsRefused();
    void writeFailureGivesTheReason_data();
    void writeFailureGivesTheReason();
};

void TestCompile::sifPackageByteForByte()
{
    TestSandbox sandbox;
    // No setup.ex_ is written, because a plain package does not need one.
    prepare(sandbox, kSifWithPicture, 0);
    const QString target = QStringLiteral("C:\\out\\lake-package.sif");
    QVERIFY(sandbox.writeWin(target, QByteArray(200000, 'o'))); // replaced whole
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);

    sandbox.prompts().answerText(target);
    c.compile();
    // The save dialog comes first in the records and the result message after it.
    const auto &save = sandbox.prompts().records().at(0);
    QCOMPARE(save.kind, platform::ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(save.file.title, QStringLiteral("Save SIF file as"));
    QCOMPARE(save.file.filter, QStringLiteral("Scenery Install File (*.sif)|*.sif"));
    QCOMPARE(sandbox.readWin(target), sceneryPackage(kSifWithPicture, true));
    expectOneMessage(sandbox, QStringLiteral("Done compiling the SIF file:\n") + target, QStringLiteral("Done"),
                     platform::Icon::Information);
    // A successful compile empties the list and forgets the SIF, so the next one starts from
    // opening a file.
    QVERIFY(c.rows().isEmpty());
    QVERIFY(c.sifPath().isEmpty());
    QCOMPARE(filesIn(sandbox.host(QStringLiteral("C:\\out"))), QStringList{QStringLiteral("lake-package.sif")});

    // Back to "no SIF chosen": Compile does nothing.
    sandbox.prompts().clear();
    c.compile();
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestCompile::setupExeByteForByte_data()
{
    QTest::addColumn<bool>("withPicture");
    QTest::newRow("install picture: 32278 + 100 trailer bytes") << true;
    QTest::newRow("no install picture: 100 trailer bytes") << false;
}

// Builds the whole expected program from three parts: the stub on its own, the outer package with
// the stub and the scenery package as entries, and the trailer. The stub's bytes are therefore in
// the file twice.
void TestCompile::setupExeByteForByte()
{
    QFETCH(bool, withPicture);
    TestSandbox sandbox;
    const QByteArray sif = withPicture ? kSifWithPicture : kSifPlain;
    prepare(sandbox, sif);
    const QString exe = QStringLiteral("C:\\out\\Lake.exe");
    QVERIFY(sandbox.writeWin(exe, QByteArray(3000000, 'E'))); // longer than the new program
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);

    sandbox.prompts().answerText(exe);
    c.compile();
    const auto &save = sandbox.prompts().records().at(0);
    QCOMPARE(save.kind, platform::ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(save.file.title, QStringLiteral("Save Scenery Install EXE file as"));
    QCOMPARE(save.file.filter, QStringLiteral("Scenery Install EXE File (*.exe)|*.exe"));
    expectOneMessage(sandbox, QStringLiteral("Done compiling the EXE file:\n") + exe, QStringLiteral("Done"),
                     platform::Icon::Information);

    // The trailer holds the picture, the title and the author in this order. Without a picture its
    // field is left out altogether, not filled with NULs, so the trailer has 100 bytes instead of
    // 32378.
    const QByteArray trailer = (withPicture ? nulFilled(kPicture, compiler::kInstallPictureLimit) : QByteArray())
                               + nulFilled(withPicture ? "Lakeside Strip" : "Unknown", 50)
                               + nulFilled(withPicture ? "A. Author" : "Unknown", 50);
    QCOMPARE(trailer.size(), withPicture ? 32278 + 100 : 100);
    const QByteArray outer = packageBytes(
        {{"setup.ex_", stubProgram()}, {"setup.sif", sceneryPackage(sif, withPicture)}});
    const QByteArray written = sandbox.readWin(exe);
    // Comparing the sizes first gives a clear number when a part is missing or too long, before
    // the contents are compared.
    QCOMPARE(written.size(), stubProgram().size() + outer.size() + trailer.size());
    QCOMPARE(written, stubProgram() + outer + trailer);
    // The file has to be executable for its owner, which an ordinary newly written file is not.
    QVERIFY(QFileInfo(sandbox.host(exe)).permissions() & QFileDevice::ExeOwner);

    // The temporary packages are gone; the unpacked work folder stays until the program ends.
    QCOMPARE(filesIn(sandbox.host(QStringLiteral("C:\\out"))), QStringList{QStringLiteral("Lake.exe")});
    QCOMPARE(c.workFolder(), common::GetTempFolder() + QStringLiteral("Torvex_Auto\\"));
    // The four files are the entries of setupEntries(), unpacked from setup.ex_.
    QCOMPARE(filesIn(sandbox.host(c.workFolder())).size(), 4);
    QVERIFY(c.rows().isEmpty());
    QVERIFY(c.sifPath().isEmpty());
    // closing() is what removes the work folder; compile() leaves it in place.
    c.closing();
    QVERIFY(!QFileInfo::exists(hostTemp(QStringLiteral("Torvex_Auto"))));
}

void TestCompile::setupExeWithSetupFiles()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    const QString exe = QStringLiteral("C:\\out\\Lake.exe");
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    // This adds the unpacked setup files to the outer package. Without it the package holds just
    // the stub and the scenery package.
    c.setIncludeChecked(true);
    sandbox.prompts().answerText(exe);
    c.compile();

    // Every unpacked file, the hidden one too, in name order; then the scenery package.
    const QList<Entry> setup = setupEntriesFor(2100000);
    // Makes sure that the entries used below are those of the stub prepare() wrote with its
    // default size of 2100000 bytes.
    QCOMPARE(packageBytes(setup), sandbox.readWin(kProgram + QStringLiteral("setup.ex_")));
    // Indexes 2, 1, 0, 3 put the entries into name order: .hidden.dat, Readme.txt, setup.ex_,
    // torvex.ex_. In setup.ex_ itself they have another order.
    const QByteArray outer = packageBytes(
        {setup.at(2), setup.at(1), setup.at(0), setup.at(3), {"setup.sif", sceneryPackage(kSifPlain, false)}});
    QCOMPARE(sandbox.readWin(exe), stubProgram() + outer + nulFilled("Unknown", 50) + nulFilled("Unknown", 50));
}

void TestCompile::tempNamesAvoidExistingFiles()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    // setup.sif is taken, and so is setup1.sif because letter case does not count, so the scenery
    // package has to become setup2.sif.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\out\\setup.sif"), "mine"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\out\\SETUP1.SIF"), "mine too"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\out\\setup.cab"), "cab"));
    const QString exe = QStringLiteral("C:\\out\\Lake.exe");
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(exe);
    c.compile();

    // The temporary name can be seen in the result, since the outer package stores the scenery
    // package under it.
    const QByteArray outer = packageBytes(
        {{"setup.ex_", stubProgram()}, {"setup2.sif", sceneryPackage(kSifPlain, false)}});
    QCOMPARE(sandbox.readWin(exe), stubProgram() + outer + nulFilled("Unknown", 50) + nulFilled("Unknown", 50));
    QCOMPARE(filesIn(sandbox.host(QStringLiteral("C:\\out"))),
             (QStringList{QStringLiteral("Lake.exe"), QStringLiteral("SETUP1.SIF"), QStringLiteral("setup.cab"),
                          QStringLiteral("setup.sif")}));
    // The files that were there before keep their contents: they are neither written over nor
    // deleted with the temporary packages.
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out\\setup.sif")), QByteArray("mine"));
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out\\setup1.sif")), QByteArray("mine too"));
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\out\\setup.cab")), QByteArray("cab"));
}

void TestCompile::tempNamesAvoidTheProgram_data()
{
    // clang-format off
    QTest::addColumn<QString>("exeName");
    QTest::addColumn<QByteArray>("sceneryName");   // inside the outer package
    // The chosen program name counts as taken although no such file exists yet, so the scenery
    // package moves on to setup1.sif.
    QTest::newRow("program named setup.sif") << "setup.sif" << QByteArray("setup1.sif");
    // The scenery package's own name is free here, so it stays setup.sif; the program still has to
    // survive the clean-up.
    QTest::newRow("program named SETUP.CAB") << "SETUP.CAB" << QByteArray("setup.sif");
    // clang-format on
}

void TestCompile::tempNamesAvoidTheProgram()
{
    QFETCH(QString, exeName);
    QFETCH(QByteArray, sceneryName);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    const QString exe = QStringLiteral("C:\\out\\") + exeName;
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(exe);
    c.compile();

    // Deleting the temporary packages must not delete the program just written.
    const QByteArray outer = packageBytes(
        {{"setup.ex_", stubProgram()}, {sceneryName, sceneryPackage(kSifPlain, false)}});
    QCOMPARE(sandbox.readWin(exe), stubProgram() + outer + nulFilled("Unknown", 50) + nulFilled("Unknown", 50));
    // Finding the program and no other file shows that the temporary packages were removed under
    // their own names.
    QCOMPARE(filesIn(sandbox.host(QStringLiteral("C:\\out"))), QStringList{exeName});
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
}

void TestCompile::stubChecks_data()
{
    // clang-format off
    QTest::addColumn<qint64>("size");   // 0: no file
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    // The two sizes after this row sit on either side of the limit: 1999999 bytes are too few and
    // 2000000 are enough. An empty text marks the row that has to succeed.
    QTest::newRow("missing") << qint64(0)
                             << "Could not find ''setup.ex_''. Make sure this file\n"
                                "is located in the same folder as this program."
                             << "Error finding setup.ex_";
    QTest::newRow("1999999 bytes") << qint64(1999999)
                                   << "This version of ''setup.ex_'' is too old.\nCheck Torvex Homepage for updates."
                                   << "File out of date";
    QTest::newRow("2000000 bytes") << qint64(2000000) << QString() << QString();
    // clang-format on
}

void TestCompile::stubChecks()
{
    QFETCH(qint64, size);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain, 2000000); // exeChk enabled at start-up...
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    // ...then the file changes before Compile.
    QFile::remove(sandbox.host(kProgram + QStringLiteral("setup.ex_")));
    if (size > 0)
        QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(size)));
    // QFileInfo gives 0 for a file that does not exist, so the row without a file passes this
    // check as well. For the others it confirms that setupPackage() hit the exact size.
    QCOMPARE(QFileInfo(sandbox.host(kProgram + QStringLiteral("setup.ex_"))).size(), size);

    const QString exe = QStringLiteral("C:\\out\\Lake.exe");
    // An answer is queued just for the row that succeeds, because the refused rows must end before
    // a save dialog opens.
    if (text.isEmpty())
        sandbox.prompts().answerText(exe);
    c.compile();
    if (text.isEmpty()) {
        QVERIFY(QFileInfo::exists(sandbox.host(exe)));
        QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
        return;
    }
    expectOneMessage(sandbox, text, caption, platform::Icon::Exclamation);
    QCOMPARE(sandbox.prompts().records().size(), 1); // no save dialog
    QVERIFY(filesIn(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
    // An empty path shows that the stub was judged before a work folder was made for it.
    QVERIFY(c.workFolder().isEmpty());
}

void TestCompile::stubThatIsNoPackageEndsProgram()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain, 0);
    // At 2000002 bytes the file passes the size check, but it does not start with the package
    // magic, so unpacking it fails.
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), "MZ" + QByteArray(2000000, 'x')));
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    // The spy has to be attached before compile(), which emits the signal during the call.
    QSignalSpy quit(&c, &compiler::CompilerController::quitRequested);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();

    const auto messages = sandbox.prompts().messages();
    // The first message comes from reading the file as a package, the second from the compile that
    // could not go on.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).text, QStringLiteral("This is not a compiled Scenery Install File!"));
    QCOMPARE(messages.at(0).caption, QStringLiteral("No compiled SIF"));
    QCOMPARE(messages.at(1).text, QStringLiteral("Something went seriously wrong! You probably have a wrong "
                                                 "version of ''Setup.ex_''."));
    QCOMPARE(messages.at(1).caption, QStringLiteral("Error"));
    QCOMPARE(messages.at(1).icon, platform::Icon::Critical);
    QCOMPARE(quit.count(), 1);
    // The signal carries the exit code, here 1 for a failure.
    QCOMPARE(quit.at(0).at(0).toInt(), 1);
    // Nothing is left behind: no program, no scenery package, no work folder.
    QVERIFY(filesIn(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
    QVERIFY(QDir(hostTemp()).isEmpty());
}

void TestCompile::workFolderNames_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("files");     // in the temporary folder before compiling
    QTest::addColumn<QString>("expected");    // in the temporary folder
    // The bare folder holds files but no sub-folder, so it may be emptied and used again. The
    // hidden file has to go too, or it would appear among the unpacked files.
    QTest::newRow("leftover bare folder is cleared and reused")
        << QStringList{QStringLiteral("Torvex_Auto/old.dll"), QStringLiteral("Torvex_Auto/.hidden")}
        << QStringLiteral("Torvex_Auto\\");
    // A plain file blocks the bare name. The numbered folder is skipped because it has contents,
    // whatever its letter case, so the number 3 is next. Numbering starts at 2.
    QTest::newRow("a file of that name, then a used folder")
        << QStringList{QStringLiteral("Torvex_Auto"), QStringLiteral("torvex_auto2/x")}
        << QStringLiteral("Torvex_Auto3\\");
    // A sub-folder is a sign of something other than leftover setup files, so the folder is left
    // alone and the next name taken.
    QTest::newRow("folder with a sub-folder stays")
        << QStringList{QStringLiteral("Torvex_Auto/sub/x")} << QStringLiteral("Torvex_Auto2\\");
    // clang-format on
}

void TestCompile::workFolderNames()
{
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    for (const QString &file : files)
        QVERIFY(TestSandbox::writeFile(hostTemp() + QLatin1Char('/') + file, "old"));
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();
    QCOMPARE(c.workFolder(), common::GetTempFolder() + expected);
    // The list has to match exactly: the four unpacked files and nothing from before.
    QCOMPARE(filesIn(hostTemp(expected)), (QStringList{QStringLiteral(".hidden.dat"), QStringLiteral("Readme.txt"),
                                                       QStringLiteral("setup.ex_"), QStringLiteral("torvex.ex_")}));
}

void TestCompile::writeFailureLeavesNothing_data()
{
    // clang-format off
    QTest::addColumn<bool>("exe");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("named");   // the file the message names
    QTest::newRow("package into a missing folder") << false << "C:\\missing\\Lake.sif" << "C:\\missing\\Lake.sif";
    // The file the author chose, not the temporary package that could not be made there.
    QTest::newRow("program into a missing folder") << true << "C:\\missing\\Lake.exe" << "C:\\missing\\Lake.exe";
    // The test makes a folder named Lake.exe in the output folder, so a file cannot be put in its
    // place.
    QTest::newRow("program over a folder") << true << "C:\\out\\Lake.exe" << "C:\\out\\Lake.exe";
    // clang-format on
}

void TestCompile::writeFailureLeavesNothing()
{
    QFETCH(bool, exe);
    QFETCH(QString, target);
    QFETCH(QString, named);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    // This folder is there in each row. The later check with filesIn() does not see it, as that
    // lists files and not folders.
    QVERIFY(QDir().mkpath(sandbox.driveRoot('C') + QStringLiteral("/out/Lake.exe")));
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(exe);
    sandbox.prompts().answerText(target);
    c.compile();

    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).caption, QStringLiteral("Error writing file"));
    QCOMPARE(messages.at(0).icon, platform::Icon::Critical);
    // The reason after this first sentence differs from row to row and is not compared.
    QVERIFY2(messages.at(0).text.startsWith(QStringLiteral("Could not write ''%1''.").arg(named)),
             qPrintable(messages.at(0).text));
    QVERIFY(filesIn(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
    // A missing target folder is reported and not created.
    QVERIFY(!QFileInfo::exists(sandbox.driveRoot('C') + QStringLiteral("/missing")));
    // The list stays located, so the author can choose another place.
    QCOMPARE(c.rows().size(), 2);
    QCOMPARE(c.sifPath(), kSif);
}

void TestCompile::damagedStubStopsAtItsMessage()
{
    TestSandbox sandbox;
    // The stub written below has 18 bytes of header and table before its 2000000 filler bytes, so
    // it passes the size check and has the right magic; the fault shows only when the entry is
    // read.
    prepare(sandbox, kSifPlain, 0);
    // The magic and a count, then a table that points at no entry header.
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), "SIF    1     99999" + QByteArray(2000000, 'x')));
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    QSignalSpy quit(&c, &compiler::CompilerController::quitRequested);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();

    expectOneMessage(sandbox, QStringLiteral("The SIF file is corrupted!"), QStringLiteral("Error"),
                     platform::Icon::Critical);
    // A damaged package ends the compile but not the program. A stub without the magic, by
    // contrast, gives a second message and asks to quit.
    QCOMPARE(quit.count(), 0);
    QCOMPARE(c.rows().size(), 2);
    // The located rows survive, so the job can be repeated once setup.ex_ has been replaced.
    QVERIFY(c.rows().at(0).located);
    QVERIFY(filesIn(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
}

// The copy loops yield to the event loop, where a second press of a button may wait.
void TestCompile::controlsInertWhileCompiling_data()
{
    QTest::addColumn<bool>("exe");
    QTest::newRow("package") << false;
    QTest::newRow("program") << true;
}

// Posts calls to the controller before compile() starts. They are delivered when the copy loops
// process events, in the middle of the compile, and must then have no effect.
void TestCompile::controlsInertWhileCompiling()
{
    QFETCH(bool, exe);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(exe);
    QSignalSpy quit(&c, &compiler::CompilerController::quitRequested);
    QList<bool> busySeen;
    // Records the busy state at each change signal. That gives a history of the compile, not just
    // the state after it.
    connect(&c, &compiler::CompilerController::changed, this, [&] { busySeen << c.busy(); });
    using compiler::CompilerController;
    // A queued call does not run here but waits in the event queue until the compile lets events
    // through. The second compile() among them would ask for another save dialog if it were
    // accepted.
    for (void (CompilerController::*action)() : {&CompilerController::compile, &CompilerController::chooseSif,
                                                 &CompilerController::help, &CompilerController::exitProgram})
        QMetaObject::invokeMethod(&c, action, Qt::QueuedConnection);
    // locate() and setExeChecked() take an argument, so they are wrapped in lambdas to be queued.
    QMetaObject::invokeMethod(
        &c, [&c] { c.locate(0); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &c, [&c, exe] { c.setExeChecked(!exe); }, Qt::QueuedConnection);
    // Adds true when closing() refuses, which is the answer expected while the compile is busy.
    QMetaObject::invokeMethod(
        &c, [&c, &busySeen] { busySeen << !c.closing(); }, Qt::QueuedConnection);
    const QString target = exe ? QStringLiteral("C:\\out\\Lake.exe") : QStringLiteral("C:\\out\\Lake.sif");
    // One answer for one save dialog; a second compile would have none left.
    sandbox.prompts().answerText(target);
    c.compile();

    // One save dialog, one result; the queued presses found the controls inert.
    QCOMPARE(sandbox.prompts().records().size(), 2);
    QCOMPARE(sandbox.prompts().records().at(0).kind, platform::ScriptedPrompts::Kind::SaveFile);
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
    QCOMPARE(quit.count(), 0);
    QVERIFY(c.windowEnabled());
    // The queued call asked for the opposite setting, so an unchanged value shows that it was
    // ignored.
    QCOMPARE(c.exeChecked(), exe);
    QVERIFY(!c.busy());
    QVERIFY(busySeen.contains(true));
    // The last entry has to be false: a change is signalled after the compile has ended, so a
    // window that follows the signal enables its controls again.
    QCOMPARE(busySeen.last(), false);
    QCOMPARE(filesIn(sandbox.host(QStringLiteral("C:\\out"))), QStringList{common::FileNameOf(target)});
    if (exe)
        QVERIFY(QFileInfo(sandbox.host(c.workFolder())).isDir()); // the close box did not remove it
}

void TestCompile::folderNamedSetupSifIsTaken()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    // A folder occupies a name just as a file does, so the scenery package becomes setup1.sif.
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out")) + QStringLiteral("/setup.sif")));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\out")) + QStringLiteral("/SETUP.CAB")));
    const QString exe = QStringLiteral("C:\\out\\Lake.exe");
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(exe);
    c.compile();

    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
    const QByteArray outer = packageBytes(
        {{"setup.ex_", stubProgram()}, {"setup1.sif", sceneryPackage(kSifPlain, false)}});
    QCOMPARE(sandbox.readWin(exe), stubProgram() + outer + nulFilled("Unknown", 50) + nulFilled("Unknown", 50));
    // Lists folders too: both are still there, and no temporary package is left beside them.
    QCOMPARE(QDir(sandbox.host(QStringLiteral("C:\\out"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("Lake.exe"), QStringLiteral("SETUP.CAB"), QStringLiteral("setup.sif")}));
}

// Another compiler that runs meanwhile holds its work folder: it is neither cleared nor shared.
void TestCompile::heldWorkFolderIsLeftAlone()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    QVERIFY(TestSandbox::writeFile(hostTemp(QStringLiteral("Torvex_Auto/setup.ex_")), "the other run's stub"));
    // The lock is a file beside the work folder, with the folder's name and ".lock". The test
    // holds it from its own living process, which makes it look like a compiler still at work.
    QLockFile other(hostTemp(QStringLiteral("Torvex_Auto.lock")));
    // A timeout of 0 makes the attempt return at once instead of waiting.
    QVERIFY(other.tryLock(0));

    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
    // The bare folder is passed over although its contents alone would allow it to be cleared: the
    // lock decides.
    QCOMPARE(c.workFolder(), common::GetTempFolder() + QStringLiteral("Torvex_Auto2\\"));
    QCOMPARE(TestSandbox::readFile(hostTemp(QStringLiteral("Torvex_Auto/setup.ex_"))),
             QByteArray("the other run's stub"));

    // Once the other compiler has ended, its folder is what an earlier run left: cleared and taken.
    other.unlock();
    sandbox.prompts().clear();
    // The first compile emptied the list, so the SIF has to be opened and its files located again.
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();
    QCOMPARE(c.workFolder(), common::GetTempFolder() + QStringLiteral("Torvex_Auto\\"));
    // The other run's text has been replaced by the newly unpacked stub.
    QCOMPARE(TestSandbox::readFile(hostTemp(QStringLiteral("Torvex_Auto/setup.ex_"))), stubProgram());
    // The earlier folder of this window went when the new one was made.
    QVERIFY(!QFileInfo::exists(hostTemp(QStringLiteral("Torvex_Auto2"))));
    c.closing();
    // Not even a lock file may remain once the window is closed.
    QCOMPARE(QDir(hostTemp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A compiler that was killed leaves its lock behind: the folder is what an earlier run left.
void TestCompile::deadCompilersFolderIsCleared()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    // Runs a short command to get the number of a process that has existed and is now over.
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    QVERIFY(gone.waitForStarted());
    // Read between the two waits, since QProcess gives the number only while the process runs.
    const qint64 pid = gone.processId();
    QVERIFY(gone.waitForFinished());
    // Writes the lock by hand in the layout of QLockFile: process number, application name and
    // host name on separate lines. The host name has to be that of this machine, because a process
    // number can be checked only there.
    QVERIFY(
        TestSandbox::writeFile(hostTemp(QStringLiteral("Torvex_Auto.lock")),
                               QByteArray::number(pid) + "\nzelvane\n" + QSysInfo::machineHostName().toUtf8() + '\n'));
    QVERIFY(TestSandbox::writeFile(hostTemp(QStringLiteral("Torvex_Auto/old.dll")), "old"));

    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
    QCOMPARE(c.workFolder(), common::GetTempFolder() + QStringLiteral("Torvex_Auto\\"));
    QVERIFY(!QFileInfo::exists(hostTemp(QStringLiteral("Torvex_Auto/old.dll"))));
}

void TestCompile::workFolderLinkIsNotFollowed()
{
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    // Stands for a user's own folder that a link in the temporary folder points to. It lies
    // outside the work folders, so clearing or closing must not reach it.
    const QString thesis = sandbox.root() + QStringLiteral("/thesis");
    QVERIFY(TestSandbox::writeFile(thesis + QStringLiteral("/chapter1.txt"), "years of work"));
    // Read-only, so that the last check can also tell whether a clean-up changed the permissions.
    QVERIFY(QFile::setPermissions(thesis + QStringLiteral("/chapter1.txt"), QFileDevice::ReadOwner));
    // The bare name is a link to a folder. Clearing it would delete the files behind the link, so
    // the name has to count as taken.
    QVERIFY(QFile::link(thesis, hostTemp(QStringLiteral("Torvex_Auto"))));
    QVERIFY(TestSandbox::writeFile(hostTemp(QStringLiteral("Torvex_Auto2/notes.txt")), "notes"));
    // The second name is a real folder that holds a file and a link, so it is passed over as well
    // and the third is used.
    QVERIFY(QFile::link(thesis + QStringLiteral("/chapter1.txt"), hostTemp(QStringLiteral("Torvex_Auto2/link"))));

    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(true);
    sandbox.prompts().answerText(QStringLiteral("C:\\out\\Lake.exe"));
    c.compile();
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Done"));
    QCOMPARE(c.workFolder(), common::GetTempFolder() + QStringLiteral("Torvex_Auto3\\"));
    // The file is read after closing(), so the check covers both the search for a folder and the
    // final removal.
    c.closing();
    QCOMPARE(TestSandbox::readFile(thesis + QStringLiteral("/chapter1.txt")), QByteArray("years of work"));
    QCOMPARE(QFile::permissions(thesis + QStringLiteral("/chapter1.txt")) & QFileDevice::WriteOwner,
             QFileDevice::Permissions());
}

void TestCompile::outputThatIsAnInputIsRefused_data()
{
    QTest::addColumn<bool>("exe");
    QTest::addColumn<QString>("target");
    QTest::newRow("package over the SIF") << false << kSif;
    // Letter case does not make it another file: the located zip is C:\work\lake.zip.
    QTest::newRow("package over a located file, other case") << false << "C:\\WORK\\LAKE.ZIP";
    // The path differs from the SIF's, but writing through the link would change the SIF, so links
    // have to be resolved before the comparison.
    QTest::newRow("package over a link to the SIF") << false << "C:\\out\\link.sif";
    QTest::newRow("program over the SIF") << true << kSif;
    // The stub is not a row of the list, yet it is read to make the program and therefore counts
    // as an input.
    QTest::newRow("program over setup.ex_") << true << "D:\\zelvane\\setup.ex_";
}

void TestCompile::outputThatIsAnInputIsRefused()
{
    QFETCH(bool, exe);
    QFETCH(QString, target);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    QVERIFY(QFile::link(sandbox.host(kSif), sandbox.host(QStringLiteral("C:\\out")) + QStringLiteral("/link.sif")));
    const QByteArray before = sandbox.readWin(target);
    // Guards the later comparison: if the target could not be read, two empty results would look
    // equal.
    QVERIFY(!before.isEmpty());
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(exe);
    sandbox.prompts().answerText(target);
    c.compile();

    // The message repeats the path as it was chosen, even for the link. Its icon is Exclamation
    // for a refusal, where a write that failed shows Critical.
    expectOneMessage(sandbox,
                     QStringLiteral("''%1'' is one of the files to compile and cannot be written over. "
                                    "Nothing was compiled.")
                         .arg(target),
                     QStringLiteral("Error writing file"), platform::Icon::Exclamation);
    QCOMPARE(sandbox.readWin(target), before);
    QCOMPARE(c.rows().size(), 2);
    QCOMPARE(c.sifPath(), kSif);
}

// A write that stops short (a full disk; here a file-size limit) is reported with the system's
// reason and names the file the author chose.
void TestCompile::writeFailureGivesTheReason_data()
{
    // clang-format off
    QTest::addColumn<bool>("exe");
    QTest::addColumn<int>("limit");   // for the program: past every unpacked setup file, short of the program
    // The zip alone has 20480 bytes, so a package limited to 15000 cannot be completed.
    QTest::newRow("package") << false << 15000;
    // The unpacked files are each smaller than 2100000 bytes and fit. With the setup files, the
    // stub and the scenery the program needs more than 2120000, so it fails near its end.
    QTest::newRow("program") << true << 2105000;
    // clang-format on
}

void TestCompile::writeFailureGivesTheReason()
{
    QFETCH(bool, exe);
    QFETCH(int, limit);
    TestSandbox sandbox;
    prepare(sandbox, kSifPlain);
    const QString target = exe ? QStringLiteral("C:\\out\\Lake.exe") : QStringLiteral("C:\\out\\Lake.sif");
    compiler::CompilerController c(kProgram);
    locateAll(sandbox, c);
    c.setExeChecked(exe);
    // The setup files are what make the program large enough. Without them it would have some
    // 24000 bytes and stay far below the limit.
    c.setIncludeChecked(exe);
    sandbox.prompts().answerText(target);
    {
        // The limit covers compile() alone; the stub and the scenery are written before it and the
        // checks run after it.
        const FileSizeLimit sizeLimit{rlim_t(limit)};
        c.compile();
    }
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).caption, QStringLiteral("Error writing file"));
    const QString text = messages.at(0).text;
    QVERIFY2(text.startsWith(QStringLiteral("Could not write ''%1''. Nothing was compiled.\n").arg(target)),
             qPrintable(text));
    // The system's reason closes the text, which shows that it was passed on and not replaced by a
    // general one.
    QVERIFY2(text.endsWith(QStringLiteral(": File too large")), qPrintable(text));
    // Neither the unfinished file nor a temporary package stays behind.
    QVERIFY(filesIn(sandbox.host(QStringLiteral("C:\\out"))).isEmpty());
}

// A QCoreApplication is enough here: queued calls and signals need its event queue but no window.
QTEST_GUILESS_MAIN(TestCompile)
#include "test_compile.moc"
