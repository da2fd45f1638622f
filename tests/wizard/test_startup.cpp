/*
 * Follows the wizard from program start to an opened SIF: the check for a running instance, the
 * stored program folder, the file from the command line or from the one-shot setting "FZ Start",
 * and then the choice between a SIF text file and a package to unpack. Slots about the start
 * itself use start() or the wizard's Start(), while the others open a file with openSif(). The
 * fixture's host records what the wizard asks of its surroundings, such as registering or ending
 * the program. Packages are made with the real WritePackage(), so writer and reader are tested
 * against each other.
 */
#include "package/packagewriter.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

using namespace wizardfixture;

namespace {

// Gives a new store for each use, so a read after the wizard has run sees the stored value and not
// one kept by an earlier object.
platform::SettingsStore settings()
{
    return platform::SettingsStore(QStringLiteral("Torvex"));
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storesAppPathAndRegisters();
    void secondInstanceEndsAtOnce();
    void commandLineOpensTheSif();
    void commandLineNotASifStaysOnF2();
    void fzStartActsOnce();
    void fzStartMissingFileIsIgnored();
    void fzStartReplacesTheCommandLine();
    void filetype_data();
    void filetype();
    void missingFileIsRefused();
    void packageIsUnpacked();
    void sifMagicMeansPackageWhateverTheName();
    void corruptPackageEndsTheProgram();
    void packageWithoutSifIsRefused();
    void unpackedSifOpenedAgainKeepsItsPayload();
    void sidePicture();
    void textLoadsInPieces_data();
    void textLoadsInPieces();
};

void StartupTest::storesAppPathAndRegisters()
{
    World w;
    w.start();
    // The folder is stored with a final backslash, the form to which file names can be joined
    // directly.
    QCOMPARE(settings().value("App Path"), QStringLiteral("C:\\Program\\"));
    QCOMPARE(w.wizard.state().AppFolder, QStringLiteral("C:\\Program\\"));
    // The whole list is compared, so registering must happen exactly once and nothing else may be
    // asked of the host.
    QCOMPARE(w.host.events, QStringList{"register C:\\Program\\"});
}

void StartupTest::secondInstanceEndsAtOnce()
{
    World w;
    // The lock is taken before the wizard starts and stays in scope, so the wizard meets it as a
    // second instance would, although both are in one process.
    platform::SingleInstance first(QStringLiteral("Torvex"));
    QVERIFY(first.tryLock());
    settings().setValue("FZ Start", "C:\\Sif\\test.sif");
    installer::wizard::StartOptions options;
    options.programFolder = QStringLiteral("C:\\Program");
    // Start() is called directly, because its return value is what tells the program to end. The
    // empty event list below shows that it stopped before registering.
    QVERIFY(!w.wizard.Start(options));
    QCOMPARE(w.box.prompts().messageTexts(), QStringList{"Torvex is already running!"});
    QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("Torvex"));
    QCOMPARE(w.box.prompts().messages().first().icon, platform::Icon::Exclamation);
    QVERIFY(w.host.events.isEmpty());
    // The first instance's one-shot setting is left for it.
    QCOMPARE(settings().value("FZ Start"), QStringLiteral("C:\\Sif\\test.sif"));
}

void StartupTest::commandLineOpensTheSif()
{
    World w;
    // Both the folder and the file name contain a blank, so the path must come through in one
    // piece.
    w.writeSif({}, {}, "C:\\My Files\\x y.sif");
    w.start("C:\\My Files\\x y.sif");
    QCOMPARE(w.page(), Page::F5);
    QCOMPARE(w.text("sifTxt"), QStringLiteral("C:\\My Files\\x y.sif"));
    QVERIFY(w.messages().isEmpty());
    // Registering is still the last event, so opening a SIF asks nothing more of the host.
    QCOMPARE(w.host.events.last(), QStringLiteral("register C:\\Program\\"));
}

void StartupTest::commandLineNotASifStaysOnF2()
{
    World w;
    w.box.writeWin("C:\\notes.txt", "hello");
    w.start("C:\\notes.txt");
    // The file exists but fails the test for a SIF. The wizard stops at F2 with the path still in
    // the field, where the user can correct it.
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.wizard.wizardState(), qint16(2));
    QCOMPARE(w.text("sifTxt"), QStringLiteral("C:\\notes.txt"));
    QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
    QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("Select SIF file"));
}

void StartupTest::fzStartActsOnce()
{
    {
        World w;
        // The licence makes F3 the first page after the SIF is opened; without one it would be F5.
        w.writeSif({"license=licence.txt"});
        w.box.writeWin("C:\\Sif\\licence.txt", "Be nice.");
        settings().setValue("FZ Start", World::sifPath());
        w.start();
        QCOMPARE(w.page(), Page::F3);
        QVERIFY(w.enabled("nextCmd"));
        QVERIFY(w.enabled("backCmd"));
        // The setting is emptied once it has been read, otherwise the next start would open the
        // same file again.
        QCOMPARE(settings().value("FZ Start"), QString());
    }
}

void StartupTest::fzStartMissingFileIsIgnored()
{
    World w;
    settings().setValue("FZ Start", "C:\\Nowhere\\gone.sif");
    w.start();
    // A missing file named by the setting leads to the normal first page without a message, unlike
    // a bad file on the command line, which ends on F2 with one. The setting is emptied all the
    // same.
    QCOMPARE(w.page(), Page::F1);
    QCOMPARE(settings().value("FZ Start"), QString());
    QVERIFY(w.messages().isEmpty());
}

void StartupTest::fzStartReplacesTheCommandLine()
{
    World w;
    w.writeSif({});
    w.writeSif({"title=Second"}, {}, "C:\\Sif\\second.sif");
    settings().setValue("FZ Start", "C:\\Sif\\second.sif");
    // Both sources name an existing file, and the setting must win. The title in the caption
    // proves that the second file was read and not merely shown in the field.
    w.start(World::sifPath());
    QCOMPARE(w.text("sifTxt"), QStringLiteral("C:\\Sif\\second.sif"));
    QCOMPARE(w.caption(), QStringLiteral("Find Flight Simulator main folder path - Second"));
}

void StartupTest::filetype_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("accepted");
    // Letter case does not matter in the key or the value, but the blanks do: the row with two
    // blanks is refused.
    QTest::newRow("as written") << "filetype=Scenery Install File" << true;
    QTest::newRow("capitals") << "FILETYPE=SCENERY INSTALL FILE" << true;
    QTest::newRow("lower case") << "filetype=scenery install file" << true;
    QTest::newRow("other text") << "filetype=Scenery File" << false;
    QTest::newRow("no key") << "-filetype" << false;
    QTest::newRow("blanks inside") << "filetype=Scenery  Install File" << false;
}

void StartupTest::filetype()
{
    QFETCH(QString, line);
    QFETCH(bool, accepted);
    World w;
    // "-filetype" first takes out the line that the fixture writes by itself, so the row's line
    // alone decides. In the row "no key" both entries are the same and the key is absent.
    w.writeSif({"-filetype", line});
    w.openSif();
    QCOMPARE(w.page(), accepted ? Page::F5 : Page::F2);
    QCOMPARE(w.messages().isEmpty(), accepted);
    if (!accepted)
        QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
}

void StartupTest::missingFileIsRefused()
{
    World w;
    w.openSif("C:\\Sif\\none.sif");
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
    // The old message has to go first, or the next comparison would find two.
    w.box.prompts().clear();
    // A folder is not a SIF either.
    w.wizard.setSifText("C:\\Sif");
    w.wizard.NextFrame();
    QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
}

void StartupTest::packageIsUnpacked()
{
    World w;
    // Inside a package the filetype is not tested.
    w.writeSif({"-filetype", "license=licence.txt"}, {"[RequiredFiles]", "File.1=data.zip"}, "C:\\Src\\pack.sif");
    w.box.writeWin("C:\\Src\\licence.txt", "Packed licence.");
    w.box.writeWin("C:\\Src\\data.zip", "zip");
    QString error;
    QVERIFY(QDir().mkpath(w.box.host("C:\\Out")));
    // The SIF is put second of the three members, so the wizard must look for it and cannot simply
    // take the first one.
    QVERIFY2(package::WritePackage("C:\\Out\\pack.sif",
                                   {"C:\\Src\\licence.txt", "C:\\Src\\pack.sif", "C:\\Src\\data.zip"}, &error),
             qPrintable(error));
    w.openSif("C:\\Out\\pack.sif");
    QVERIFY(w.messages().isEmpty());
    // Read after the package has been opened, since unpacking sets the folder.
    const QString payload = w.wizard.state().PayloadFolder;
    QVERIFY(payload.endsWith("Torvex_Temp\\"));
    // The field changes from the package to the SIF that was unpacked from it, and later steps
    // work with that file.
    QCOMPARE(w.text("sifTxt"), payload + "pack.sif");
    QVERIFY(w.wizard.state().FromPackage);
    QCOMPARE(w.wizard.model().rows("SIFLst").size(), 3);
    // The list keeps the order in which the members were packed.
    QCOMPARE(w.wizard.model().rows("SIFLst").at(0).value(0), QStringLiteral("licence.txt"));
    QCOMPARE(w.page(), Page::F3);
    QCOMPARE(w.text("licenseTxt"), QStringLiteral("Packed licence."));
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F5);
    // A required file that came in the package is found in the payload folder, and the user is not
    // asked for it.
    QCOMPARE(w.wizard.model().rows("addedLst"), (QList<QStringList>{{"data.zip", payload + "data.zip"}}));
}

void StartupTest::sifMagicMeansPackageWhateverTheName()
{
    World w;
    // Read as a text file it would pass; beginning with "SIF" it is a package, and holds no SIF.
    w.box.writeWin("C:\\Sif\\odd.txt", "SIF\r\n[general]\r\nfiletype=Scenery Install File\r\n");
    w.openSif("C:\\Sif\\odd.txt");
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
    // A package without a SIF is refused like any wrong file and the program goes on; a damaged
    // package, in the next test, ends it.
    QVERIFY(!w.host.ended);
}

void StartupTest::corruptPackageEndsTheProgram()
{
    World w;
    w.writeSif({}, {}, "C:\\Src\\pack.sif");
    w.box.writeWin("C:\\Src\\big.dat", QByteArray(5000, 'd'));
    QVERIFY(QDir().mkpath(w.box.host("C:\\Out")));
    QVERIFY(package::WritePackage("C:\\Out\\pack.sif", {"C:\\Src\\pack.sif", "C:\\Src\\big.dat"}));
    QByteArray bytes = w.box.readWin("C:\\Out\\pack.sif");
    // The cut takes away the last 1000 bytes, while the beginning that marks the file as a package
    // stays.
    bytes.chop(1000);
    w.box.writeWin("C:\\Out\\pack.sif", bytes);
    w.openSif("C:\\Out\\pack.sif");
    QCOMPARE(w.messages(), QStringList{"The SIF file is corrupted!"});
    QVERIFY(w.host.ended);
    const QString payload = w.wizard.state().PayloadFolder;
    // Either no folder was noted in the state or the noted one has been removed again; the empty
    // case is tested first so that no empty path is looked up.
    QVERIFY(payload.isEmpty() || !QFileInfo::exists(w.box.host(payload)));
}

void StartupTest::packageWithoutSifIsRefused()
{
    World w;
    w.box.writeWin("C:\\Src\\only.txt", "text");
    QVERIFY(QDir().mkpath(w.box.host("C:\\Out")));
    QVERIFY(package::WritePackage("C:\\Out\\nosif.sif", {"C:\\Src\\only.txt"}));
    w.openSif("C:\\Out\\nosif.sif");
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
    // The unpacked files stay in place after the refusal, because the program is still running.
    QVERIFY(QFileInfo::exists(w.box.host(w.wizard.state().PayloadFolder + "only.txt")));
    QVERIFY(!w.host.ended);
}

void StartupTest::unpackedSifOpenedAgainKeepsItsPayload()
{
    World w;
    w.writeSif({}, {}, "C:\\Src\\pack.sif");
    QVERIFY(QDir().mkpath(w.box.host("C:\\Out")));
    QVERIFY(package::WritePackage("C:\\Out\\pack.sif", {"C:\\Src\\pack.sif"}));
    w.openSif("C:\\Out\\pack.sif");
    QCOMPARE(w.page(), Page::F5);
    const QString unpacked = w.text("sifTxt");
    // Back to F2, which shows the unpacked SIF text file; Next opens it as a text file.
    w.wizard.PreviousFrame();
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.text("sifTxt"), unpacked);
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F5);
    // The SIF is now opened as plain text, but it lies in the payload folder, so it still counts
    // as part of the package.
    QVERIFY(w.wizard.state().FromPackage);
    // Another SIF text file elsewhere is no package's.
    w.writeSif({});
    w.wizard.PreviousFrame();
    w.wizard.setSifText(World::sifPath());
    w.wizard.NextFrame();
    // The flag has to be worked out again for each SIF opened; a value left from the package would
    // be wrong for this one.
    QVERIFY(!w.wizard.state().FromPackage);
}

void StartupTest::sidePicture()
{
    World w;
    w.writeSif({"InstallPicture=pics\\side.gif"});
    // Six bytes are no whole picture, but the model holds just the path, which is formed from the
    // SIF's folder and the relative name.
    w.box.writeWin("C:\\Sif\\pics\\side.gif", "GIF89a");
    w.openSif();
    QCOMPARE(w.wizard.model().sidePicture(), QStringLiteral("C:\\Sif\\pics\\side.gif"));
    // Back to F2 shows the default picture again; no InstallPicture key names none ("XX").
    for (int i = 0; i < 4 && w.page() != Page::F2; ++i)
        w.wizard.PreviousFrame();
    // The loop above takes four steps back at most, so a page that refuses to go back makes the
    // test fail and not hang.
    QCOMPARE(w.wizard.model().sidePicture(), QString());
    w.writeSif({});
    // With a file of this name present, the fallback name is treated like any other and is looked
    // up beside the SIF.
    w.box.writeWin("C:\\Sif\\XX", "not a picture name");
    w.wizard.NextFrame();
    QCOMPARE(w.wizard.model().sidePicture(), QStringLiteral("C:\\Sif\\XX"));
}

// A piece holds 30720 bytes. 30721 bytes therefore need a second piece for a single byte, 70000
// make two full pieces and one of 8560, and an empty file needs none.
void StartupTest::textLoadsInPieces_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pieces");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one piece exactly") << 30720 << 1;
    QTest::newRow("one byte more") << 30721 << 2;
    QTest::newRow("three pieces") << 70000 << 3;
}

void StartupTest::textLoadsInPieces()
{
    QFETCH(int, size);
    QFETCH(int, pieces);
    World w;
    QByteArray text(size, 'a');
    // The byte is put at the start and then at every 97th place. It stands for one character in
    // Windows-1252, so the text must come out as long as the file; read as UTF-8, these bytes
    // would not come back as the same character.
    for (int i = 0; i < size; i += 97)
        text[i] = char(0xE6); // a Windows-1252 character
    w.box.writeWin("C:\\Sif\\licence.txt", text);
    w.writeSif({"license=licence.txt"});
    int pumps = 0;
    // Set before the SIF is opened, because the licence is loaded on the way to F3. The host is
    // pumped once for each piece, so the count gives the number of pieces.
    w.host.onPump = [&] { ++pumps; };
    w.openSif();
    QCOMPARE(w.page(), Page::F3);
    QCOMPARE(pumps, pieces);
    QCOMPARE(w.text("licenseTxt").size(), size);
    // An empty text has no character 0, and at(0) must not be called on it.
    if (size)
        QCOMPARE(w.text("licenseTxt").at(0), QChar(0xE6));
}

// The tests need a QCoreApplication and no display; the prompts are answered and recorded by the
// fixture.
QTEST_GUILESS_MAIN(StartupTest)
#include "test_startup.moc"
