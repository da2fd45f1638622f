/*
 * Drives the wizard's controller from page to page with no window on screen. A test builds its own
 * World, writes a small SIF file into it, opens that and then steps with NextFrame and
 * PreviousFrame, comparing page, state number and captions with the small lookup functions at the
 * top. The installation itself is replaced by a function given to setRunner, which plays the part
 * of the run by changing the host's state and choosing the ending. The SIF and the runner have to
 * be in place before the steps that use them.
 */
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

using namespace wizardfixture;
using installer::InstallHost;
using installer::PhaseRow;

namespace {

// The scenery name the tests expect in the captions and in nameLbl. It has to agree with the title
// in the SIF that World writes.
const QString kTitle = QStringLiteral("Test Place");

// Turns a page name from the data table into its enum value. The table stops at F7, so F8, F9, F10
// or a misspelt name gives Page::None, for which stateOf returns 0 and both look functions return
// empty captions.
Page pageOf(const QString &name)
{
    // Static, so the hash is built on the first call and shared by the later ones.
    static const QHash<QString, Page> pages{{"F1", Page::F1}, {"F2", Page::F2}, {"F3", Page::F3}, {"F31", Page::F31},
                                            {"F4", Page::F4}, {"F5", Page::F5}, {"F6", Page::F6}, {"F7", Page::F7}};
    return pages.value(name, Page::None);
}

// What a page shows when reached going forward: window caption and Next's caption.
QPair<QString, QString> forwardLook(Page page)
{
    switch (page) {
    case Page::F3:
        return {"License Agreement - " + kTitle, "&Agree >"};
    case Page::F31:
        return {"Important Notes - " + kTitle, "&Next >"};
    case Page::F4:
        return {"Locate required files - " + kTitle, "&Next >"};
    case Page::F5:
        return {"Find Flight Simulator main folder path - " + kTitle, "&Next >"};
    case Page::F6:
        return {"Advanced installation - " + kTitle, "&Next >"};
    case Page::F7:
        return {"Ready to install - " + kTitle, "&Next >"};
    // F1 and F2 end here because the forward lists in the data rows start after F2. An empty pair
    // makes the caption check fail if such a page is ever added to a row without a case here.
    default:
        return {};
    }
}

// The same going back.
QPair<QString, QString> backLook(Page page)
{
    switch (page) {
    // Going back to F1 gives the bare name. The version number is in the caption only at the start
    // and after a new installation, which startsOnWelcomePage and newInstallationStartsAgain
    // check.
    case Page::F1:
        return {"Torvex", "&Next >"};
    case Page::F2:
        return {"Select Scenery Install File", "&Next >"};
    case Page::F3:
        return {"License Agreement - " + kTitle, "&Agree >"};
    case Page::F31:
        return {"Important Notes - " + kTitle, "&Next >"};
    case Page::F4:
        return {"Locate required files - " + kTitle, "&Next >"};
    // This caption differs from the forward one for the same page, which is why the two directions
    // need separate tables. Merging them would break one half of walkForwardAndBack.
    case Page::F5:
        return {"Find Flight Simulator 2000 main folder - " + kTitle, "&Next >"};
    case Page::F6:
        return {"Advanced installation - " + kTitle, "&Next >"};
    default:
        return {};
    }
}

// The state number is the digits of the page name, so F31 is 31 although it lies between 3 and 4.
// The numbers therefore do not rise along the path and must not be compared to find out which page
// comes first. The return type is qint16 because QCOMPARE wants both sides of the same type.
qint16 stateOf(Page page)
{
    switch (page) {
    case Page::F1:
        return 1;
    case Page::F2:
        return 2;
    case Page::F3:
        return 3;
    case Page::F31:
        return 31;
    case Page::F4:
        return 4;
    case Page::F5:
        return 5;
    case Page::F6:
        return 6;
    case Page::F7:
        return 7;
    default:
        return 0;
    }
}

// A run that installs nothing and hands back as the run does on success without manual editing.
void finishingRun(InstallHost &host)
{
    host.setPhaseRunning(PhaseRow::P1Prepare);
    host.setPhaseDone(PhaseRow::P1Prepare);
    host.state().ScenFolder = QStringLiteral("C:\\FS2002\\Scenery\\Test");
    host.state().SimFolder = QStringLiteral("C:\\FS2002");
    // The state has to be 9 before NextFrame. While the run goes on it is 8, and from 9 the nested
    // NextFrame call moves on to the completion page F10, where the tests find state 10.
    host.state().WizardState = 9;
    host.NextFrame();
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot ending in _data first to
// fill the rows for the slot of the same name.
class WizardFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsOnWelcomePage();
    void walkForwardAndBack_data();
    void walkForwardAndBack();
    void runEndings_data();
    void runEndings();
    void backDoesNothingFromTheRunOn();
    void newInstallationStartsAgain();
    void sifChangeResetsListsAndDefaults();
};

void WizardFlowTest::startsOnWelcomePage()
{
    World w;
    w.start();
    QCOMPARE(w.page(), Page::F1);
    QCOMPARE(w.wizard.wizardState(), qint16(1));
    QVERIFY(!w.enabled("backCmd"));
    QCOMPARE(w.caption(), QStringLiteral("Torvex v2.0"));
    QCOMPARE(w.text("nextCmd"), QStringLiteral("&Next >"));
    QCOMPARE(w.text("sifTxt"), QStringLiteral("C:\\"));
    // The whole list is compared, so a second host event during the start would fail the test as
    // well as a missing one.
    QCOMPARE(w.host.events, QStringList{"register C:\\Program\\"});

    // F1 asks for nothing, so one step leads to F2 and turns Back on.
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F2);
    QCOMPARE(w.wizard.wizardState(), qint16(2));
    QVERIFY(w.enabled("backCmd"));
    QCOMPARE(w.caption(), QStringLiteral("Select Scenery Install File"));
}

void WizardFlowTest::walkForwardAndBack_data()
{
    QTest::addColumn<bool>("licence");
    QTest::addColumn<bool>("readme");
    QTest::addColumn<int>("required");    // 0 none, 1 beside the SIF, 2 missing, 3 one beside and one missing
    // The names are split at single blanks and passed to pageOf, so a double blank would produce
    // an empty name and fail.
    QTest::addColumn<QString>("forward"); // the pages Next shows from F2 on
    QTest::addColumn<QString>("skipped"); // skip marks set on F5

    // With no licence, readme or required files the three optional pages are passed over, and F5
    // is the first page after the SIF has been read.
    QTest::newRow("bare") << false << false << 0 << "F5 F6 F7"
                          << "F3 F31 F4";
    // A required file lying next to the SIF counts as found, so F4 is skipped just as if no file
    // had been required.
    QTest::newRow("file beside the SIF") << false << false << 1 << "F5 F6 F7"
                                         << "F3 F31 F4";
    QTest::newRow("licence") << true << false << 0 << "F3 F5 F6 F7"
                             << "F31 F4";
    QTest::newRow("readme") << false << true << 0 << "F31 F5 F6 F7"
                            << "F3 F4";
    QTest::newRow("licence and readme") << true << true << 0 << "F3 F31 F5 F6 F7"
                                        << "F4";
    QTest::newRow("missing file") << false << false << 2 << "F4 F5 F6 F7"
                                  << "F3 F31";
    // One missing file is enough to show F4. The file found beside the SIF is not listed there, so
    // reqLst holds one row and not two.
    QTest::newRow("readme, one beside, one missing") << false << true << 3 << "F31 F4 F5 F6 F7"
                                                     << "F3";
    QTest::newRow("every page") << true << true << 2 << "F3 F31 F4 F5 F6 F7"
                                << "";
}

void WizardFlowTest::walkForwardAndBack()
{
    QFETCH(bool, licence);
    QFETCH(bool, readme);
    QFETCH(int, required);
    QFETCH(QString, forward);
    QFETCH(QString, skipped);

    World w;
    QStringList general;
    if (licence) {
        general << "license=licence.txt";
        // The licence must exist beside the SIF before openSif, since its text is checked as soon
        // as F3 appears.
        w.box.writeWin("C:\\Sif\\licence.txt", "Be nice.");
    }
    if (readme) {
        general << "readme=readme.txt";
        w.box.writeWin("C:\\Sif\\readme.txt", "Read me.");
    }
    QStringList more;
    if (required != 0) {
        more << "[RequiredFiles]";
        // Value 1 writes beside.zip alone, 2 lists missing.zip alone and 3 lists both, so 3 has to
        // pass this test and the next one.
        if (required == 1 || required == 3) {
            more << "File.1=beside.zip";
            w.box.writeWin("C:\\Sif\\beside.zip", "zip");
        }
        if (required >= 2) {
            // The entries are numbered without a gap. With required 3 the missing file becomes
            // File.2 after beside.zip, and with required 2 it is File.1.
            more << QStringLiteral("File.%1=missing.zip|http://example.org/m.zip").arg(required == 3 ? 2 : 1);
            // The file does exist, but in another folder than the SIF. It stays missing until the
            // test points the wizard to it on F4.
            w.box.writeWin("D:\\Elsewhere\\missing.zip", "zip");
        }
    }
    w.writeSif(general, more);
    // This already takes the step from F2, so the loop below checks its first page before it calls
    // NextFrame.
    w.openSif();

    const QStringList pages = forward.split(' ');
    for (int i = 0; i < pages.size(); ++i) {
        const Page expected = pageOf(pages.at(i));
        QCOMPARE(PageName(w.page()), pages.at(i));
        QCOMPARE(w.wizard.wizardState(), stateOf(expected));
        QCOMPARE(w.caption(), forwardLook(expected).first);
        QCOMPARE(w.text("nextCmd"), forwardLook(expected).second);
        if (expected == Page::F3)
            QCOMPARE(w.text("licenseTxt"), QStringLiteral("Be nice."));
        if (expected == Page::F31)
            QCOMPARE(w.text("readmeTxt"), QStringLiteral("Read me."));
        if (expected == Page::F4) {
            // Next stays off until the one listed file has been located. LocateRequiredFile takes
            // the row in reqLst, here 0, and its success both turns Next on and changes F3Img from
            // 1 to 2.
            QVERIFY(!w.enabled("nextCmd"));
            QCOMPARE(w.wizard.model().control("F3Img").value, 1.0);
            QCOMPARE(w.wizard.model().rows("reqLst").size(), 1);
            QVERIFY(w.wizard.LocateRequiredFile(0, "D:\\Elsewhere\\missing.zip"));
            QVERIFY(w.enabled("nextCmd"));
            QCOMPARE(w.wizard.model().control("F3Img").value, 2.0);
        }
        if (expected == Page::F5) {
            // The optional pages all come before F5, so by now each has been either shown or
            // marked. The marks are collected in page order because they are compared as one
            // string, such as "F3 F31".
            const auto &skip = w.wizard.state().Skip;
            QStringList marks;
            if (skip.F3)
                marks << "F3";
            if (skip.F31)
                marks << "F31";
            if (skip.F4)
                marks << "F4";
            QCOMPARE(marks.join(' '), skipped);
        }
        // No step is taken from the last page, F7, since the next one would start the run.
        if (i + 1 < pages.size())
            w.wizard.NextFrame();
        // Checked after each step, so a message stops the test at the page that caused it and its
        // text goes into the failure report.
        QVERIFY2(w.messages().isEmpty(), qPrintable(w.messages().join('\n')));
    }
    QCOMPARE(w.text("nameLbl"), kTitle);
    QCOMPARE(w.text("authorLbl"), QStringLiteral("Ann Author"));

    // Back from F7 returns through the shown pages only, clearing every skip mark.
    QStringList back = pages;
    // F7 is where the walk stands, so it is no target for Back. For "F3 F5 F6 F7" the list becomes
    // F1 F2 F3 F5 F6 and is read from its end: F6, F5, F3, F2, F1.
    back.removeLast();
    back = QStringList{"F1", "F2"} + back;
    for (int i = back.size() - 1; i >= 0; --i) {
        w.wizard.PreviousFrame();
        const Page expected = pageOf(back.at(i));
        QCOMPARE(PageName(w.page()), back.at(i));
        QCOMPARE(w.wizard.wizardState(), stateOf(expected));
        QCOMPARE(w.caption(), backLook(expected).first);
        QCOMPARE(w.text("nextCmd"), backLook(expected).second);
        // The file located on the way forward still counts, so Next is on at once when F4 is
        // reached again.
        if (expected == Page::F4)
            QVERIFY(w.enabled("nextCmd"));
    }
    QVERIFY(!w.enabled("backCmd"));
    const auto &skip = w.wizard.state().Skip;
    QVERIFY(!skip.F3 && !skip.F31 && !skip.F4);
    QVERIFY(!w.host.ended);
}

// The text selects the branch in the runner below. Anything but "finish" and "library" is treated
// as a failure.
void WizardFlowTest::runEndings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("finish") << "finish";
    QTest::newRow("library page") << "library";
    QTest::newRow("verification failed") << "failure";
}

void WizardFlowTest::runEndings()
{
    QFETCH(QString, ending);
    World w;
    w.writeSif({"installdir=Scenery\\Test", "RequiredDiskSpace=0"});
    QString seenDuringRun;
    w.wizard.setRunner([&](InstallHost &host) {
        // The screen is recorded inside the runner because F8 has already given way to another
        // page when NextFrame returns. The flags are printed as 0 or 1, so the expected text
        // reads: page F8, its caption, Next, Back and Help off, no current operation, state 8.
        seenDuringRun = QStringLiteral("%1 %2 %3 %4 %5 [%6] %7")
                            .arg(PageName(w.page()), w.caption())
                            .arg(w.enabled("nextCmd"))
                            .arg(w.enabled("backCmd"))
                            .arg(w.enabled("helpCmd"))
                            .arg(w.text("curOpLbl"))
                            .arg(host.state().WizardState);
        if (ending == "finish") {
            finishingRun(host);
        } else if (ending == "library") {
            // This ending stops on F9 and waits there for the user, so the test needs one more
            // NextFrame than in the other two cases.
            host.state().WizardState = 9;
            host.showLibraryPage("Scenery Library Manager - " + kTitle);
        } else {
            // A failure goes straight to F10 without NextFrame, so the runner sets state 10
            // itself.
            host.state().WizardState = 10;
            host.showFailureEnding({"Scenery unsuccessfully installed - " + kTitle,
                                    "An error occured when installing " + kTitle + ".", "&Launch FS2002"});
        }
    });
    w.openSif();
    // The SIF has no licence, readme or required files, so opening it stops at F5 and three steps
    // lead to the run.
    w.wizard.NextFrame(); // F5 -> F6
    w.wizard.NextFrame(); // F6 -> F7
    QCOMPARE(w.page(), Page::F7);
    w.wizard.NextFrame(); // the run
    QCOMPARE(seenDuringRun, "F8 Installing... - " + kTitle + " 0 0 0 [] 8");

    if (ending == "library") {
        QCOMPARE(w.page(), Page::F9);
        QCOMPARE(w.wizard.wizardState(), qint16(9));
        QVERIFY(w.enabled("nextCmd"));
        QCOMPARE(w.caption(), "Scenery Library Manager - " + kTitle);
        w.wizard.NextFrame();
    }
    // From here the three endings share one page: Next has become the exit button and the default,
    // and Cancel is off because there is nothing left to abort.
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.wizard.wizardState(), qint16(10));
    QCOMPARE(w.text("nextCmd"), QStringLiteral("E&xit"));
    QVERIFY(w.enabled("nextCmd"));
    QVERIFY(!w.enabled("cancelCmd"));
    QCOMPARE(w.wizard.model().defaultButton(), QStringLiteral("nextCmd"));
    QVERIFY(!w.wizard.model().isChecked("newInstallChk"));
    if (ending == "failure") {
        QCOMPARE(w.caption(), "Scenery unsuccessfully installed - " + kTitle);
        QVERIFY(!w.enabled("readmeCmd"));
        QVERIFY(!w.wizard.installationSucceeded());
    } else {
        QCOMPARE(w.caption(), "Scenery successfully installed - " + kTitle);
        QCOMPARE(w.text("infoLbl1"), kTitle + " successfully installed.");
        QCOMPARE(w.text("startFSCmd"), QStringLiteral("&Launch FS2002"));
        QVERIFY(w.wizard.installationSucceeded());
    }
    QVERIFY(!w.host.ended);
    // With newInstallChk not ticked, Next on F10 ends the program. Before this call the host must
    // not have ended yet.
    w.wizard.NextFrame(); // E&xit
    QVERIFY(w.host.ended);
    QVERIFY(w.messages().isEmpty());
}

void WizardFlowTest::backDoesNothingFromTheRunOn()
{
    World w;
    w.writeSif({"installdir=Scenery\\Test"});
    Page duringRun = Page::None;
    w.wizard.setRunner([&](InstallHost &host) {
        // Back is tried from inside the runner, the one moment when F8 is current. The page is
        // stored and compared later, because a failing QCOMPARE in the lambda would leave the
        // lambda and not the test.
        w.wizard.PreviousFrame();
        duringRun = w.page();
        host.state().WizardState = 9;
        host.showLibraryPage("Scenery Library Manager - " + kTitle);
    });
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    QCOMPARE(duringRun, Page::F8);
    // The same attempt is repeated on F9 and then on F10. Page and state must both stay, since a
    // state changed alone would misdirect the next NextFrame.
    w.wizard.PreviousFrame();
    QCOMPARE(w.page(), Page::F9);
    QCOMPARE(w.wizard.wizardState(), qint16(9));
    w.wizard.NextFrame();
    w.wizard.PreviousFrame();
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.wizard.wizardState(), qint16(10));
}

void WizardFlowTest::newInstallationStartsAgain()
{
    World w;
    w.writeSif({"installdir=Scenery\\Test", "InstallPicture=side.bmp"});
    w.box.writeWin("C:\\Sif\\side.bmp", "BM");
    w.wizard.setRunner([](InstallHost &host) {
        // The phases are marked done so that their pictures are visible at the end. Otherwise the
        // later check that a new installation hides them would prove nothing.
        host.setPhaseDone(PhaseRow::P1Prepare);
        host.setPhaseDone(PhaseRow::P2FileProcessing);
        host.setPhaseDone(PhaseRow::P4Integrity);
        host.setPhaseDone(PhaseRow::P3Library);
        finishingRun(host);
    });
    w.openSif();
    // The picture name in the SIF is taken relative to the folder of the SIF.
    QCOMPARE(w.wizard.model().sidePicture(), QStringLiteral("C:\\Sif\\side.bmp"));
    // These options are changed from their defaults to give the new installation something to
    // reset.
    w.wizard.advOptClick(true);
    w.wizard.editScenOptClick(true);
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F10);
    QVERIFY(w.wizard.model().isVisible("P3pic"));

    // Ticking and unticking only changes Next's caption here. The restart itself happens at the
    // NextFrame further down, with the box ticked.
    w.wizard.newInstallChkClick(true);
    QCOMPARE(w.text("nextCmd"), QStringLiteral("&New Install"));
    w.wizard.newInstallChkClick(false);
    QCOMPARE(w.text("nextCmd"), QStringLiteral("E&xit"));
    w.wizard.newInstallChkClick(true);
    w.wizard.NextFrame();

    QCOMPARE(w.page(), Page::F1);
    QCOMPARE(w.wizard.wizardState(), qint16(1));
    QVERIFY(!w.enabled("backCmd"));
    QVERIFY(w.enabled("cancelCmd"));
    QVERIFY(w.enabled("readmeCmd"));
    QVERIFY(w.enabled("helpCmd"));
    QCOMPARE(w.caption(), QStringLiteral("Torvex v2.0"));
    QCOMPARE(w.text("nextCmd"), QStringLiteral("&Next >"));
    // The paths typed or found in the first round are gone, so the second round cannot start with
    // the old SIF by accident.
    QCOMPARE(w.text("sifTxt"), QStringLiteral("C:\\"));
    QCOMPARE(w.text("FSPathTxt"), QStringLiteral("C:\\"));
    QCOMPARE(w.wizard.model().sidePicture(), QString());
    QVERIFY(!w.wizard.model().isChecked("editScenOpt"));
    for (const char *pic : {"P1pic", "P2pic", "P3pic", "P4Pic"})
        QVERIFY(!w.wizard.model().isVisible(pic));
    QVERIFY(!w.host.ended);

    // And the road goes again.
    w.wizard.NextFrame();
    // The path was reset, so it has to be set again while F2 is shown, before the NextFrame that
    // reads the SIF.
    w.wizard.setSifText(World::sifPath());
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F5);
    QCOMPARE(w.text("FSPathTxt"), World::simFolder());
}

void WizardFlowTest::sifChangeResetsListsAndDefaults()
{
    World w;
    w.writeSif({"installdir=Scenery\\Test"});
    w.openSif();
    QCOMPARE(w.wizard.state().RequiredFilesState, installer::RequiredFiles::NoneMissing);
    // The step from F5 to F6 is what sets the folder defaults.
    w.wizard.NextFrame();
    QVERIFY(w.wizard.state().FolderDefaultsSet);
    // Changing the path is enough to drop both results, with no step in between. The other file
    // does not even exist, so nothing is read from it at this point.
    w.wizard.setSifText("C:\\Sif\\other.sif");
    QCOMPARE(w.wizard.state().RequiredFilesState, installer::RequiredFiles::NotBuilt);
    QVERIFY(!w.wizard.state().FolderDefaultsSet);
}

// No QApplication is created, so these tests must stay free of widgets. The moc file is included
// below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(WizardFlowTest)
#include "test_wizardflow.moc"
