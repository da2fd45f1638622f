/*
 * Checks the wizard's completion page: which document it opens when it is filled, what its
 * document and simulator buttons do, which help topic goes with which wizard state, and when the
 * scenery library is saved. The document and launch tests go through complete(), which puts a
 * small lambda in the place of the real run; it writes just the state the page reads, so no script
 * has to succeed first. Every test builds its own World, so files and events of one data row can't
 * reach the next. Outside actions are read back as strings from w.host.events, message boxes from
 * w.messages().
 */
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

using namespace wizardfixture;
using installer::InstallHost;

namespace {

// Walks to the completion page through a run that leaves these folders, as the run does.
void complete(World &w, const QStringList &general)
{
    w.writeSif(QStringList{"installdir=Scenery\\MyPlace"} + general);
    // The runner must call NextFrame itself: with WizardState at 9 that call leads on to the
    // completion page. The folders have to be set before it, because the page resolves its
    // placeholders while it is being filled.
    w.wizard.setRunner([](InstallHost &host) {
        host.state().ScenFolder = QStringLiteral("C:\\FS2002\\Scenery\\MyPlace");
        host.state().PayloadFolder = QStringLiteral("T:\\Torvex_Temp");
        host.state().SimFolder = QStringLiteral("C:\\FS2002");
        host.state().WizardState = 9;
        host.NextFrame();
    });
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    // Drops what the walk to the summary logged, so a test can compare the whole event list with
    // what the run and the filled page caused.
    w.host.events.clear();
    w.wizard.NextFrame();
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class CompletionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showDoc_data();
    void showDoc();
    void viewReadmeAgain();
    void launch_data();
    void launch();
    void helpTopics_data();
    void helpTopics();
    void helpFileMissing();
    void finishSavesOnlyAChangedLibrary();
};

// The expected paths follow from the folders complete() sets: <scenpath> is ScenFolder, <filepath>
// is PayloadFolder and <Fs2kPath> is SimFolder. Placeholders are matched without regard to case.
void CompletionTest::showDoc_data()
{
    QTest::addColumn<QString>("showDoc");
    QTest::addColumn<QString>("file");   // made before the page is filled; "" none
    QTest::addColumn<QString>("opened"); // "" when nothing opens

    QTest::newRow("scenpath") << "ShowDoc=<scenpath>\\readme.txt"
                              << "C:\\FS2002\\Scenery\\MyPlace\\readme.txt"
                              << "C:\\FS2002\\Scenery\\MyPlace\\readme.txt";
    QTest::newRow("capitals") << "ShowDoc=<SCENPATH>\\readme.txt"
                              << "C:\\FS2002\\Scenery\\MyPlace\\readme.txt"
                              << "C:\\FS2002\\Scenery\\MyPlace\\readme.txt";
    QTest::newRow("filepath") << "ShowDoc=<filepath>\\doc.txt"
                              << "T:\\Torvex_Temp\\doc.txt"
                              << "T:\\Torvex_Temp\\doc.txt";
    QTest::newRow("fs2kpath") << "ShowDoc=<Fs2kPath>\\docs\\a.htm"
                              << "C:\\FS2002\\docs\\a.htm"
                              << "C:\\FS2002\\docs\\a.htm";
    QTest::newRow("absolute") << "ShowDoc=D:\\Docs\\x.pdf"
                              << "D:\\Docs\\x.pdf"
                              << "D:\\Docs\\x.pdf";
    QTest::newRow("missing file") << "ShowDoc=<scenpath>\\gone.txt"
                                  << ""
                                  << "";
    // The leading minus is no key=value line; it asks for a SIF without this key.
    QTest::newRow("no key") << "-ShowDoc"
                            << ""
                            << "";
    // The file x is written just to make the folder exist. <scenpath> then names something that is
    // there but is a directory, and that must not count as a document.
    QTest::newRow("a folder is no document") << "ShowDoc=<scenpath>"
                                             << "C:\\FS2002\\Scenery\\MyPlace\\x"
                                             << "";
}

void CompletionTest::showDoc()
{
    QFETCH(QString, showDoc);
    QFETCH(QString, file);
    QFETCH(QString, opened);
    World w;
    // Has to happen before complete(), because the page looks for the file as it is filled.
    if (!file.isEmpty())
        w.box.writeWin(file, "doc");
    complete(w, {showDoc});
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.host.events, opened.isEmpty() ? QStringList{} : QStringList{"open " + opened + " normal"});
    // The button follows the file, not the key: with ShowDoc given but the file gone it stays
    // disabled, and no message appears.
    QCOMPARE(w.enabled("readmeCmd"), !opened.isEmpty());
    QVERIFY(w.messages().isEmpty());
}

// The button looks for the document at every click. After the file is removed the second click
// adds no event, so the count stays at 1.
void CompletionTest::viewReadmeAgain()
{
    World w;
    w.box.writeWin("C:\\FS2002\\Scenery\\MyPlace\\readme.txt", "doc");
    complete(w, {"ShowDoc=<scenpath>\\readme.txt"});
    w.host.events.clear();
    w.wizard.readmeCmdClick();
    QCOMPARE(w.host.events, QStringList{"open C:\\FS2002\\Scenery\\MyPlace\\readme.txt normal"});
    QFile::remove(w.box.host("C:\\FS2002\\Scenery\\MyPlace\\readme.txt"));
    w.wizard.readmeCmdClick();
    QCOMPARE(w.host.events.size(), 1);
}

// The last two rows fail in different ways, one by deleting the program and one by a host that
// refuses to start it, yet must end in the same message.
void CompletionTest::launch_data()
{
    QTest::addColumn<QString>("fsversion");
    QTest::addColumn<bool>("programThere");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("caption");
    QTest::newRow("2002") << "fsversion=2" << true << true << "&Launch FS2002";
    QTest::newRow("2000") << "fsversion=1" << true << true << "&Launch FS2000";
    QTest::newRow("program gone") << "fsversion=2" << false << true << "&Launch FS2002";
    QTest::newRow("cannot start") << "fsversion=2" << true << false << "&Launch FS2002";
}

void CompletionTest::launch()
{
    QFETCH(QString, fsversion);
    QFETCH(bool, programThere);
    QFETCH(bool, starts);
    QFETCH(QString, caption);
    World w;
    const bool fs2000 = fsversion.endsWith('1');
    if (fs2000) {
        // The run leaves SimFolder C:\FS2002; a 2000 program there, as the page chose.
        w.box.writeWin("C:\\FS2002\\fs2000.exe", QByteArray(200000, 'm'));
        // The World already holds a 2002 program in this folder. It is removed so that the 2000
        // program is the one to be found there.
        QFile::remove(w.box.host("C:\\FS2002\\fs2002.exe"));
        w.writeRegistry({{"7.0", "Path", "C:\\FS2002"}});
    }
    w.host.startSucceeds = starts;
    complete(w, {fsversion});
    QCOMPARE(w.page(), Page::F10);
    QCOMPARE(w.text("startFSCmd"), caption);
    const QString program = fs2000 ? "C:\\FS2002\\fs2000.exe" : "C:\\FS2002\\fs2002.exe";
    // Deleted after the page was filled, so the caption is still right and the failure shows up at
    // the click.
    if (!programThere)
        QFile::remove(w.box.host(program));
    w.host.events.clear();
    w.wizard.startFSCmdClick();
    // A good start logs the program with the simulator folder as its working folder and then ends
    // the wizard. After a failed one the wizard must stay open, so the user can read the message
    // and go on.
    if (programThere && starts) {
        QCOMPARE(w.host.events, (QStringList{"start " + program + " in C:\\FS2002", "end"}));
        QVERIFY(w.messages().isEmpty());
    } else {
        QVERIFY(!w.host.ended);
        QCOMPARE(w.messages(), QStringList{"Error launching Flight Simulator!"});
        QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("Error"));
    }
}

// Topics don't follow the order of the states: 1 gives 1018 but 2 gives 1021, while 9 and 10 take
// 1019 and 1020. That is why each pair is spelt out. 11 and 0 have no topic and give 0.
void CompletionTest::helpTopics_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("topic");
    const QList<QPair<int, int>> table{{1, 1018}, {2, 1021}, {3, 1022}, {31, 1023}, {4, 1024}, {5, 1025}, {6, 1026},
                                       {7, 1027}, {8, 1028}, {9, 1019}, {10, 1020}, {11, 0},   {0, 0}};
    for (const auto &[state, topic] : table)
        QTest::addRow("state %d", state) << state << topic;
}

void CompletionTest::helpTopics()
{
    QFETCH(int, state);
    QFETCH(int, topic);
    QCOMPARE(WizardController::HelpTopic(qint16(state)), topic);
    World w;
    w.start();
    w.host.events.clear();
    // The state is set directly instead of walking to each page; the button derives its topic from
    // this value alone. Topic 0 still opens the help file.
    w.wizard.state().WizardState = qint16(state);
    w.wizard.helpCmdClick();
    QCOMPARE(w.host.events, QStringList{QStringLiteral("help C:\\Program\\torvex.hlp %1").arg(topic)});
}

// The label asks for the fixed topic 1003, whatever the state. Once the file is gone, both ways
// into the help give the same message and no further event, so the event count stays at 1.
void CompletionTest::helpFileMissing()
{
    World w;
    w.start();
    w.host.events.clear();
    w.wizard.lblSifInfoClick();
    QCOMPARE(w.host.events, QStringList{"help C:\\Program\\torvex.hlp 1003"});
    QFile::remove(w.box.host("C:\\Program\\torvex.hlp"));
    w.wizard.helpCmdClick();
    w.wizard.lblSifInfoClick();
    QCOMPARE(w.messages(), QStringList(2, "Could not find Torvex.hlp in the program folder!"));
    QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("No help file found"));
    QCOMPARE(w.host.events.size(), 1);
}

// Both passes remove a row from the loaded library and differ only in LibraryChanged, so the flag
// decides about saving, not a comparison of contents. The library is unloaded either way.
void CompletionTest::finishSavesOnlyAChangedLibrary()
{
    for (const bool changed : {false, true}) {
        World w;
        const QByteArray before = w.box.readWin("C:\\FS2002\\scenery.cfg");
        w.writeSif({"installdir=Scenery\\MyPlace"});
        w.wizard.setRunner([&](InstallHost &host) {
            host.library().LoadSceneryCFG(QStringLiteral("C:\\FS2002\\scenery.cfg"));
            host.library().removeRow(0);
            host.state().LibraryChanged = changed;
            host.state().WizardState = 9;
            host.NextFrame();
        });
        w.openSif();
        w.wizard.NextFrame();
        w.wizard.NextFrame();
        w.wizard.NextFrame();
        QCOMPARE(w.page(), Page::F10);
        QVERIFY(!w.library.isLoaded());
        QCOMPARE(w.box.readWin("C:\\FS2002\\scenery.cfg") == before, !changed);
        // The backup belongs to the save: without a changed library there must be neither a
        // rewritten scenery.cfg nor a .bak file.
        QCOMPARE(QFileInfo::exists(w.box.host("C:\\FS2002\\Scenery.cfg.bak")), changed);
        QVERIFY(w.wizard.installationSucceeded());
    }
}

// The wizard is tested through its page model, so an application without a GUI is enough. The moc
// include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(CompletionTest)
#include "test_completion.moc"
