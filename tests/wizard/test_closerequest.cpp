/*
 * Checks what closing the wizard does in each of its states: whether it asks, with which text,
 * whether it ends, and which folders it removes. Outside a run, CloseRequest() or
 * EndOnTermination() acts at once. During a run the request arrives while the runner yields, so
 * yield() returns false, the runner unwinds, and only then does the wizard end and clean up. A
 * scripted runner takes the place of the installation and decides whether ScenFolder is set, on
 * which the removal depends. Answers have to be queued before the question comes.
 */
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

using namespace wizardfixture;
using installer::InstallHost;
using platform::Answer;

namespace {

// The line breaks are part of the expected text, as the messages are compared whole.
const QString kTextA = QStringLiteral(
    "Setup is not complete. If you quit the setup\r\nprogram now, the Scenery will not "
    "be installed.\r\n\r\nDo you want to abort installation?");
const QString kTextB = QStringLiteral("If you quit the setup program now, the\r\nScenery Library will not be updated."
                                      "\r\n\r\nDo you want to abort installation?");

} // namespace

class CloseRequestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeByState_data();
    void closeByState();
    void cancelDuringTheRunStopsItAndRemovesItsFolder();
    void abortBeforeTheRunNamedAFolderRemovesNothing();
    void keepingOnDuringTheRun();
    void terminationEndsWithoutAsking_data();
    void terminationEndsWithoutAsking();
    void terminationDuringTheRunStopsIt();
};

// Goes to the page of a state: 1, 2, 3 (licence), 31 (readme), 4 (a missing file), 5, 6, 7, 9
// (the library page after a run), 10 (the completion page).
static void reach(World &w, int state)
{
    // Licence, readme and a required file that is not in the SIF's folder give the pages 3, 31 and
    // 4 something to show.
    w.box.writeWin("C:\\Sif\\licence.txt", "Be nice.");
    w.box.writeWin("C:\\Sif\\readme.txt", "Read me.");
    w.box.writeWin("D:\\missing.zip", "zip");
    w.writeSif({"license=licence.txt", "readme=readme.txt", "installdir=Scenery\\Test"},
               {"[RequiredFiles]", "File.1=missing.zip"});
    // Leaves the wizard as a finished run does: the folder named, state 9 set and the library page
    // shown.
    w.wizard.setRunner([](InstallHost &host) {
        host.state().ScenFolder = QStringLiteral("C:\\FS2002\\Scenery\\Test");
        host.state().WizardState = 9;
        host.showLibraryPage(QStringLiteral("Scenery Library Manager - Test Place"));
    });
    w.start();
    // The cap of 12 steps keeps a page that will not advance from looping for ever; the caller
    // then fails on its own check of the state.
    for (int step = 0; step < 12 && w.wizard.wizardState() != state; ++step) {
        // Two pages need input before NextFrame() can leave them: 2 wants the SIF path, and 4
        // wants its missing file located.
        if (w.wizard.wizardState() == 2)
            w.wizard.setSifText(World::sifPath());
        if (w.wizard.wizardState() == 4 && !w.wizard.model().rows("reqLst").isEmpty())
            w.wizard.LocateRequiredFile(0, "D:\\missing.zip");
        w.wizard.NextFrame();
    }
}

void CloseRequestTest::closeByState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("question"); // "", "A" or "B"
    // 0 means that no answer is queued, for the states that ask nothing.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("scenFolderGone");

    QTest::newRow("1") << 1 << "" << 0 << true << false;
    QTest::newRow("2") << 2 << "" << 0 << true << false;
    // From the licence page to the summary page the question is text A, and Yes ends the wizard
    // without touching the scenery folder, since no run has named one yet.
    for (int state : {3, 31, 4, 5, 6, 7}) {
        QTest::addRow("%d no", state) << state << "A" << int(Answer::No) << false << false;
        QTest::addRow("%d yes", state) << state << "A" << int(Answer::Yes) << true << false;
    }
    QTest::newRow("9 no") << 9 << "B" << int(Answer::No) << false << false;
    // The one row where the scenery folder goes: the run has set ScenFolder, and the library page
    // is not yet behind the user.
    QTest::newRow("9 yes") << 9 << "B" << int(Answer::Yes) << true << true;
    // On the completion page the installation counts as done, so closing neither asks nor removes.
    QTest::newRow("10") << 10 << "" << 0 << true << false;
}

void CloseRequestTest::closeByState()
{
    QFETCH(int, state);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, ends);
    QFETCH(bool, scenFolderGone);

    World w;
    reach(w, state);
    QCOMPARE(int(w.wizard.wizardState()), state);
    // Written in every state, so the rows that expect the folder to stay have a file to prove it.
    w.box.writeWin("C:\\FS2002\\Scenery\\Test\\placed.bgl", "x");
    // A package's payload folder, to see it go.
    w.wizard.state().PayloadFolder = QStringLiteral("T:\\Torvex_Temp");
    w.box.writeWin("T:\\Torvex_Temp\\a.sif", "x");
    // Noted before the close, to show that answering No leaves the page as it was.
    const Page page = w.page();
    // Drops whatever was recorded on the way here, so the counts below cover the close alone.
    w.box.prompts().clear();
    if (answer)
        w.box.prompts().answer(Answer(answer));

    QCOMPARE(w.wizard.CloseRequest(), ends);

    const auto messages = w.box.prompts().messages();
    if (question.isEmpty()) {
        QVERIFY(messages.isEmpty());
    } else {
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, question == "A" ? kTextA : kTextB);
        QCOMPARE(messages.first().caption, QStringLiteral("Abort installation"));
        QCOMPARE(messages.first().icon, platform::Icon::Exclamation);
        QCOMPARE(messages.first().buttons, platform::Buttons::YesNo);
        // The second button of a Yes/No box is No, so the default choice keeps the wizard open.
        QCOMPARE(messages.first().defaultButton, 2);
    }
    QCOMPARE(w.host.ended, ends);
    QCOMPARE(w.wizard.isEnding(), ends);
    // The payload folder goes whenever the wizard ends, question or not, unlike the scenery
    // folder.
    QCOMPARE(QFileInfo::exists(w.box.host("T:\\Torvex_Temp")), !ends);
    QCOMPARE(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test\\placed.bgl")), !scenFolderGone);
    if (!ends) {
        QCOMPARE(w.page(), page);
        QCOMPARE(int(w.wizard.wizardState()), state);
    }
}

void CloseRequestTest::cancelDuringTheRunStopsItAndRemovesItsFolder()
{
    World w;
    w.writeSif({"installdir=Scenery\\Test"});
    QStringList seen;
    w.wizard.setRunner([&](InstallHost &host) {
        host.state().ScenFolder = QStringLiteral("C:\\FS2002\\Scenery\\Test");
        w.box.writeWin("C:\\FS2002\\Scenery\\Test\\first.bgl", "x");
        // The person presses Cancel while the run yields and confirms text A.
        w.box.prompts().answer(Answer::Yes);
        // CloseRequest() is called from inside yield(), as a click handled during the run would
        // be. Its result is noted as 1 or 0.
        w.host.onPump = [&] { seen << QStringLiteral("close %1").arg(w.wizard.CloseRequest()); };
        const bool goOn = host.yield();
        // Cleared so that a later pump does not ask a second time.
        w.host.onPump = nullptr;
        seen << QStringLiteral("go on %1").arg(goOn);
        seen << QStringLiteral("ended while running %1").arg(w.host.ended);
        seen << QStringLiteral("folder while running %1")
                    .arg(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test\\first.bgl")));
    });
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    w.box.prompts().clear();
    // This third step starts the runner, and it returns only after the run has unwound.
    w.wizard.NextFrame();
    // The request is accepted and the run told to stop, but the wizard has not ended and the
    // folder still exists while the runner is on the stack. Both change only after it returns, as
    // the checks below show.
    QCOMPARE(seen, (QStringList{"close 1", "go on 0", "ended while running 0", "folder while running 1"}));
    QCOMPARE(w.box.prompts().messageTexts(), QStringList{kTextA});
    QVERIFY(w.host.ended);
    QVERIFY(!QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test")));
    // The simulator's own folders stay.
    QVERIFY(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Base\\scenery\\base.bgl")));
}

void CloseRequestTest::abortBeforeTheRunNamedAFolderRemovesNothing()
{
    // No installdir: the default folder is the simulator's own Scenery folder. An abort before the
    // run chose its folder must not remove it.
    World w;
    w.writeSif({});
    // This runner never sets ScenFolder, which is the point of the test: the abort comes while the
    // folder is still unnamed.
    w.wizard.setRunner([&](InstallHost &host) {
        w.box.prompts().answer(Answer::Yes);
        w.wizard.CloseRequest();
        host.yield();
    });
    w.openSif();
    w.wizard.NextFrame();
    // Confirms the dangerous default first; otherwise the surviving file below would prove little.
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("C:\\FS2002\\Scenery"));
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    QVERIFY(w.host.ended);
    QVERIFY(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Base\\scenery\\base.bgl")));
}

void CloseRequestTest::keepingOnDuringTheRun()
{
    World w;
    w.writeSif({"installdir=Scenery\\Test"});
    // Starts as the opposite of what is expected, so a runner that never ran fails the test.
    bool goOn = false;
    w.wizard.setRunner([&](InstallHost &host) {
        w.box.prompts().answer(Answer::No);
        // With No, CloseRequest() returns false and yield() returns true, so the run carries on.
        w.host.onPump = [&] { QVERIFY(!w.wizard.CloseRequest()); };
        goOn = host.yield();
        w.host.onPump = nullptr;
        // The runner finishes by itself: from state 9 one step leads to the completion page, F10.
        host.state().WizardState = 9;
        host.NextFrame();
    });
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    w.box.prompts().clear();
    w.wizard.NextFrame();
    QVERIFY(goOn);
    QCOMPARE(w.box.prompts().messageTexts(), QStringList{kTextA});
    QCOMPARE(w.page(), Page::F10);
    QVERIFY(!w.host.ended);
}

void CloseRequestTest::terminationEndsWithoutAsking_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("scenFolderRemoved");
    QTest::newRow("licence page") << 3 << false;
    QTest::newRow("summary page") << 7 << false;
    // The same outcome as answering Yes in state 9: only here is the folder of a finished run
    // removed.
    QTest::newRow("library page after the run") << 9 << true;
    QTest::newRow("completion page") << 10 << false;
}

// Outside a run the wizard ends at once, as the abort of its state does, and asks nothing.
void CloseRequestTest::terminationEndsWithoutAsking()
{
    QFETCH(int, state);
    QFETCH(bool, scenFolderRemoved);
    World w;
    reach(w, state);
    QCOMPARE(int(w.wizard.wizardState()), state);
    // Written for every row, so that the folder exists and its later absence means it was removed.
    QVERIFY(w.box.writeWin("C:\\FS2002\\Scenery\\Test\\first.bgl", "x"));
    w.box.prompts().clear();
    QVERIFY(w.wizard.EndOnTermination());
    QVERIFY(w.host.ended);
    QVERIFY(w.box.prompts().records().isEmpty());
    QCOMPARE(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test")), !scenFolderRemoved);
}

// During the run the wizard asks nothing either; the run stops at its yield, and the program ends
// once it has unwound.
void CloseRequestTest::terminationDuringTheRunStopsIt()
{
    World w;
    w.writeSif({"installdir=Scenery\\Test"});
    // All three start as true and must end false, so a step that never happened cannot pass
    // unnoticed.
    bool endsHere = true;
    bool goOn = true;
    bool endedWhileRunning = true;
    w.wizard.setRunner([&](InstallHost &host) {
        host.state().ScenFolder = QStringLiteral("C:\\FS2002\\Scenery\\Test");
        w.box.writeWin("C:\\FS2002\\Scenery\\Test\\first.bgl", "x");
        // Returns false during a run, meaning that the program does not end at this point.
        // CloseRequest() differs: it returns true once the abort is confirmed, even while the run
        // is still going.
        w.host.onPump = [&] { endsHere = w.wizard.EndOnTermination(); };
        goOn = host.yield();
        w.host.onPump = nullptr;
        // Taken inside the runner, because the host does end as soon as the run has unwound.
        endedWhileRunning = w.host.ended;
    });
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    w.box.prompts().clear();
    w.wizard.NextFrame();
    QVERIFY(!endsHere);
    QVERIFY(!goOn);
    QVERIFY(!endedWhileRunning);
    QVERIFY(w.host.ended);
    QVERIFY(w.box.prompts().records().isEmpty());
    // The runner had set ScenFolder, so the stopped run's folder goes, just as after a confirmed
    // cancel.
    QVERIFY(!QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery\\Test")));
}

QTEST_GUILESS_MAIN(CloseRequestTest)
#include "test_closerequest.moc"
