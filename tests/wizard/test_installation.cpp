/*
 * Runs whole installations inside the World's sandbox of Windows folders and looks at the files,
 * scenery.cfg and page they leave. No test here sets a runner, so NextFrame on the summary page
 * carries out the script that writeInstallableSif() puts into the SIF. The tests vary one thing at
 * a time: SIF or package, manual editing, a folder already taken, a failing check, and paths that
 * are no regular files.
 */
#include "package/packagewriter.h"
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

#include <sys/stat.h>

using namespace wizardfixture;

namespace {

// A SIF whose one required file lies beside it and whose script installs it, with one area.
void writeInstallableSif(World &w, const QStringList &general, const QString &path = World::sifPath())
{
    // Keeps the final backslash, so a file name can be appended: "C:\Src\pack.sif" gives
    // "C:\Src\".
    const QString folder = path.left(path.lastIndexOf('\\') + 1);
    w.box.writeWin(folder + "data.bgl", QByteArray(1234, 'd'));
    // The order of the script matters: both MD lines make the folders before COPY puts the file
    // into the inner one.
    w.writeSif(QStringList{"installdir=Scenery\\Test"} + general,
               {"[RequiredFiles]", "File.1=data.bgl", "[processfiles]", "MD <scenpath>", "MD <scenpath>\\scenery",
                "COPY <filepath>\\data.bgl:<scenpath>\\scenery", "---eos---", "", "[Area.1]", "Title=Test Place",
                "Path=<scenpath>"},
               path);
}

// Two steps are enough because such a SIF opens on F5: its required file is found, so the page for
// missing files is skipped.
void walkToSummary(World &w, const QString &sif)
{
    w.openSif(sif);
    w.wizard.NextFrame(); // F5 -> F6
    w.wizard.NextFrame(); // F6 -> F7
}

} // namespace

class InstallationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textSifInstallsAndSaves();
    void packageInstalls();
    void manualEditingStopsOnTheLibraryPage();
    void existingFolderGetsAFreeName();
    void verificationFailure();
    void outsideFilesThatAreNoFiles();
};

void InstallationTest::textSifInstallsAndSaves()
{
    World w;
    writeInstallableSif(w, {"ShowDoc=<scenpath>\\scenery\\data.bgl"});
    walkToSummary(w, World::sifPath());
    QCOMPARE(w.page(), Page::F7);
    // Cleared here so that the document event checked below can only come from the run and the
    // page after it.
    w.host.events.clear();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.caption(), QStringLiteral("Scenery successfully installed - Test Place"));
    QCOMPARE(w.box.readWin("C:\\FS2002\\Scenery\\Test\\scenery\\data.bgl").size(), 1234);
    QVERIFY(QString::fromLatin1(w.box.readWin("C:\\FS2002\\scenery.cfg")).contains("Title=Test Place"));
    QVERIFY(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery.cfg.bak")));
    QCOMPARE(w.wizard.state().ScenFolder, QStringLiteral("C:\\FS2002\\Scenery\\Test"));
    QCOMPARE(w.wizard.state().SimFolder, QStringLiteral("C:\\FS2002"));
    QVERIFY(w.host.events.contains("open C:\\FS2002\\Scenery\\Test\\scenery\\data.bgl normal"));
    for (const char *pic : {"P1pic", "P2pic", "P3pic", "P4Pic"})
        QVERIFY(w.wizard.model().isVisible(pic));
    QVERIFY(w.enabled("helpCmd"));
    QVERIFY(w.messages().isEmpty());
    // Next on the completion page ends the wizard and removes the payload folder.
    w.wizard.NextFrame();
    QVERIFY(w.host.ended);
    QVERIFY(!QFileInfo::exists(w.box.host(w.wizard.state().PayloadFolder)));
}

// The package is written to a folder that holds no data.bgl, so the file installed here must come
// out of the package.
void InstallationTest::packageInstalls()
{
    World w;
    writeInstallableSif(w, {}, "C:\\Src\\pack.sif");
    QVERIFY(QDir().mkpath(w.box.host("C:\\Out")));
    QVERIFY(package::WritePackage("C:\\Out\\pack.sif", {"C:\\Src\\pack.sif", "C:\\Src\\data.bgl"}));
    walkToSummary(w, "C:\\Out\\pack.sif");
    QCOMPARE(w.page(), Page::F7);
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.box.readWin("C:\\FS2002\\Scenery\\Test\\scenery\\data.bgl").size(), 1234);
}

void InstallationTest::manualEditingStopsOnTheLibraryPage()
{
    World w;
    writeInstallableSif(w, {});
    const QByteArray before = w.box.readWin("C:\\FS2002\\scenery.cfg");
    w.openSif();
    w.wizard.NextFrame();
    // Has to come first: editScenOpt is disabled until the advanced installation is chosen.
    w.wizard.advOptClick(true);
    w.wizard.editScenOptClick(true);
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F9);
    QCOMPARE(w.wizard.wizardState(), qint16(9));
    QCOMPARE(w.caption(), QStringLiteral("Scenery Library Manager - Test Place"));
    QVERIFY(w.enabled("nextCmd"));
    QVERIFY(w.library.isLoaded());
    // On F9 the new entry is only in memory. scenery.cfg must be untouched while the user can
    // still edit, and the library stays loaded until Next leaves the page.
    QCOMPARE(w.box.readWin("C:\\FS2002\\scenery.cfg"), before);
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F10);
    QVERIFY(!w.library.isLoaded());
}

// A folder that is already there is left alone: the run takes Test_1 instead of Test, and
// <scenpath> in ShowDoc must follow to the new name.
void InstallationTest::existingFolderGetsAFreeName()
{
    World w;
    writeInstallableSif(w, {"ShowDoc=<scenpath>\\scenery\\data.bgl"});
    w.box.writeWin("C:\\FS2002\\Scenery\\Test\\theirs.txt", "someone else's");
    walkToSummary(w, World::sifPath());
    w.host.events.clear();
    w.wizard.NextFrame();
    QCOMPARE(w.wizard.state().ScenFolder, QStringLiteral("C:\\FS2002\\Scenery\\Test_1"));
    QVERIFY(w.host.events.contains("open C:\\FS2002\\Scenery\\Test_1\\scenery\\data.bgl normal"));
    QCOMPARE(w.box.readWin("C:\\FS2002\\Scenery\\Test\\theirs.txt"), QByteArray("someone else's"));
}

void InstallationTest::verificationFailure()
{
    World w;
    // These two keys are all that sets this SIF apart from those that install, so they cause the
    // failure.
    writeInstallableSif(w, {"RequiredDiskSpace=5", "FileNumberCheck=1"});
    const QByteArray before = w.box.readWin("C:\\FS2002\\scenery.cfg");
    walkToSummary(w, World::sifPath());
    // Makes the later count of one message cover the run alone.
    w.box.prompts().clear();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.caption(), QStringLiteral("Scenery unsuccessfully installed - Test Place"));
    QVERIFY(!w.enabled("cancelCmd"));
    QVERIFY(!w.enabled("readmeCmd"));
    QCOMPARE(w.text("nextCmd"), QStringLiteral("E&xit"));
    QCOMPARE(w.box.readWin("C:\\FS2002\\scenery.cfg"), before);
    QCOMPARE(w.messages().size(), 1);
    QVERIFY(!w.wizard.installationSucceeded());
    // A new installation after a failure gets its Help button back.
    w.wizard.newInstallChkClick(true);
    // With the box ticked, Next on the completion page goes back to F1 instead of ending the
    // wizard.
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F1);
    QVERIFY(w.enabled("helpCmd"));
}

// Opening a FIFO for reading waits until somebody opens it for writing. A page that read one like
// a plain file would hang here, and the test with it.
void InstallationTest::outsideFilesThatAreNoFiles()
{
    World w;
    // mkfifo makes no parent folders, so this one must exist first.
    QVERIFY(QDir().mkpath(w.box.host("C:\\Sif")));
    const auto fifo = [&](const QString &windows) {
        return ::mkfifo(QFile::encodeName(w.box.host(windows)).constData(), 0600) == 0;
    };
    // A licence that is a FIFO never blocks the page, and a SIF that is one is refused.
    QVERIFY(fifo("C:\\Sif\\licence.txt"));
    w.writeSif({"license=licence.txt"});
    w.openSif();
    QCOMPARE(w.page(), Page::F3);
    // The licence page still appears, with no text in it.
    QCOMPARE(w.text("licenseTxt"), QString());
    QVERIFY(fifo("C:\\Sif\\pipe.sif"));
    w.wizard.PreviousFrame();
    w.box.prompts().clear();
    w.wizard.setSifText("C:\\Sif\\pipe.sif");
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.messages(), QStringList{"Please select a proper Scenery Install File"});
}

QTEST_GUILESS_MAIN(InstallationTest)
#include "test_installation.moc"
