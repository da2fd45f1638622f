/*
 * Checks what a SIF demands before an installation may go on: its required files (F4), its own
 * scenery not being installed yet, and other sceneries it builds on. The file tests read the two
 * lists of F4, reqLst for missing files and addedLst for found ones, and the state that tells
 * whether these lists outlive going back. The scenery tests press Next on F5, which searches the
 * simulator's library and then goes on, refuses, or opens the dialog of ReqScenController. Answers
 * for dialogs are queued before the click that needs them.
 */
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

using namespace wizardfixture;

namespace {

// A row is its list of columns: name and address in reqLst, name and full path in addedLst.
QList<QStringList> rows(World &w, const char *list)
{
    return w.wizard.model().rows(QString::fromLatin1(list));
}

} // namespace

class RequiredFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lists_data();
    void lists();
    void findOnPc();
    void findOnPcRefusesAMissingPath();
    void downloadOpensTheAddress_data();
    void downloadOpensTheAddress();
    void backBeforeEveryFileWasFoundRebuildsTheLists();
    void alreadyInstalled_data();
    void alreadyInstalled();
    void requiredScenery_data();
    void requiredScenery();
    void reqScenDownload();
};

// A file lying beside the SIF goes to addedLst, others to reqLst. With nothing missing F4 is
// skipped.
void RequiredFilesTest::lists_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("beside"); // files made beside the SIF
    QTest::addColumn<QString>("missing");    // reqLst, "name|url" joined by ";"
    QTest::addColumn<QString>("added");      // addedLst names joined by ";"

    QTest::newRow("one beside") << QStringList{"File.1=a.zip"} << QStringList{"a.zip"} << ""
                                << "a.zip";
    QTest::newRow("one of two beside") << QStringList{"File.1=a.zip|http://x.org/a", "File.2=b.zip|http://x.org/b"}
                                       << QStringList{"b.zip"} << "a.zip|http://x.org/a"
                                       << "b.zip";
    // Entries are read from 1 up to the first number that isn't there. File.2 is absent, so File.3
    // isn't read and c.zip isn't reported as missing.
    QTest::newRow("a gap ends the list") << QStringList{"File.1=a.zip", "File.3=c.zip"} << QStringList{"a.zip"} << ""
                                         << "a.zip";
    // Only the first bar separates name and address; later ones belong to the address. The key is
    // found in small letters too.
    QTest::newRow("address holds a bar") << QStringList{"file.1=a.zip|http://x.org/?a|b"} << QStringList{}
                                         << "a.zip|http://x.org/?a|b"
                                         << "";
    QTest::newRow("in a subfolder") << QStringList{"File.1=sub\\a.zip"} << QStringList{"sub\\a.zip"} << ""
                                    << "sub\\a.zip";
    // The file is found although its case differs, and the list keeps the spelling of the SIF.
    QTest::newRow("other letter case") << QStringList{"File.1=A.ZIP"} << QStringList{"a.zip"} << ""
                                       << "A.ZIP";
}

void RequiredFilesTest::lists()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, beside);
    QFETCH(QString, missing);
    QFETCH(QString, added);
    World w;
    for (const QString &name : beside)
        w.box.writeWin("C:\\Sif\\" + name, "data");
    w.writeSif({}, QStringList{"[RequiredFiles]"} + keys);
    w.openSif();
    QStringList missingRows;
    for (const QStringList &row : rows(w, "reqLst"))
        missingRows << row.join('|');
    QCOMPARE(missingRows.join(';'), missing);
    QStringList addedNames;
    for (const QStringList &row : rows(w, "addedLst")) {
        addedNames << row.value(0);
        // The path is the SIF's folder plus the name as the SIF gives it, including a subfolder
        // such as sub\a.zip.
        QCOMPARE(row.value(1), "C:\\Sif\\" + row.value(0));
    }
    QCOMPARE(addedNames.join(';'), added);
    QCOMPARE(w.page(), missing.isEmpty() ? Page::F5 : Page::F4);
    if (!missing.isEmpty()) {
        QVERIFY(!w.enabled("nextCmd"));
        QCOMPARE(w.wizard.model().control("F3Img").value, 1.0);
        // While files are missing the lists count as not built, so they are made afresh the next
        // time F4 is entered.
        QCOMPARE(w.wizard.state().RequiredFilesState, installer::RequiredFiles::NotBuilt);
    } else {
        QCOMPARE(w.wizard.state().RequiredFilesState, installer::RequiredFiles::NoneMissing);
    }
}

// Locates both files by the button, one per click. Next stays disabled until reqLst is empty; then
// the state turns to LocatedByUser, which keeps the lists from being rebuilt.
void RequiredFilesTest::findOnPc()
{
    World w;
    w.box.writeWin("D:\\Dl\\renamed.zip", "a");
    w.box.writeWin("D:\\Dl\\b.zip", "b");
    w.writeSif({}, {"[RequiredFiles]", "File.1=a.zip", "File.2=b.zip"});
    w.openSif();
    QCOMPARE(w.page(), Page::F4);
    // No row selected: the first one is located; its required name stays.
    w.box.prompts().answerText("D:\\Dl\\renamed.zip");
    w.wizard.findCmdClick();
    // The filter names the required file, but a file with another name is accepted: renamed.zip is
    // listed under a.zip.
    const auto &record = w.box.prompts().records().last();
    QCOMPARE(record.file.title, QStringLiteral("Open required file"));
    QCOMPARE(record.file.filter, QStringLiteral("Required file (a.zip) | a.zip"));
    QCOMPARE(rows(w, "addedLst"), (QList<QStringList>{{"a.zip", "D:\\Dl\\renamed.zip"}}));
    QVERIFY(!w.enabled("nextCmd"));
    // Cancelled: nothing.
    w.wizard.findCmdClick();
    QCOMPARE(rows(w, "reqLst").size(), 1);
    w.box.prompts().answerText("D:\\Dl\\b.zip");
    w.wizard.findCmdClick();
    QVERIFY(rows(w, "reqLst").isEmpty());
    QVERIFY(w.enabled("nextCmd"));
    QCOMPARE(w.wizard.model().control("F3Img").value, 2.0);
    QCOMPARE(w.wizard.state().RequiredFilesState, installer::RequiredFiles::LocatedByUser);
    // Located lists stay over Back and Next.
    w.wizard.PreviousFrame();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F4);
    QCOMPARE(rows(w, "addedLst").size(), 2);
    QVERIFY(w.enabled("nextCmd"));
    // Nothing to find: the button does nothing.
    w.wizard.findCmdClick();
    // Three dialogs in all: two that found a file and the cancelled one. The last click opened
    // none.
    QCOMPARE(w.box.prompts().records().size(), 3);
    QVERIFY(w.messages().isEmpty());
}

void RequiredFilesTest::findOnPcRefusesAMissingPath()
{
    World w;
    w.writeSif({}, {"[RequiredFiles]", "File.1=a.zip", "File.2=b.zip"});
    w.openSif();
    // With a row selected the button is about that row, so the filter below names b.zip and not
    // the first file.
    w.wizard.model().setCurrentRow("reqLst", 1);
    w.box.prompts().answerText("D:\\typed\\b.zip");
    w.wizard.findCmdClick();
    QCOMPARE(w.messages(), QStringList{"Error opening D:\\typed\\b.zip"});
    QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("Error"));
    QCOMPARE(w.box.prompts().messages().first().icon, platform::Icon::Critical);
    QCOMPARE(w.box.prompts().records().first().file.filter, QStringLiteral("Required file (b.zip) | b.zip"));
    // A failed attempt takes nothing off the list.
    QCOMPARE(rows(w, "reqLst").size(), 2);
    // A folder is no file.
    QVERIFY(!w.wizard.LocateRequiredFile(0, "D:\\"));
}

void RequiredFilesTest::downloadOpensTheAddress_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("message");
    // Row -1 means that nothing is selected; the first row is used then.
    QTest::newRow("first by default") << -1 << "open http://x.org/a.zip max"
                                      << "";
    // Row 1 is b.zip, which has no address in the SIF, so the message takes the place of the
    // browser.
    QTest::newRow("no address") << 1 << ""
                                << "No download-link available in this SIF file!";
}

void RequiredFilesTest::downloadOpensTheAddress()
{
    QFETCH(int, row);
    QFETCH(QString, event);
    QFETCH(QString, message);
    World w;
    w.writeSif({}, {"[RequiredFiles]", "File.1=a.zip|http://x.org/a.zip", "File.2=b.zip"});
    w.openSif();
    w.host.events.clear();
    w.wizard.model().setCurrentRow("reqLst", row);
    w.wizard.downloadCmdClick();
    QCOMPARE(w.host.events, event.isEmpty() ? QStringList{} : QStringList{event});
    QCOMPARE(w.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("No download"));
}

// The counterpart to findOnPc(): with one of two files located, going back discards the lists, and
// F4 then shows both files as missing again. The located file has to be found a second time.
void RequiredFilesTest::backBeforeEveryFileWasFoundRebuildsTheLists()
{
    World w;
    w.box.writeWin("D:\\a.zip", "a");
    // The readme gives the wizard a page before F4, so that there is one to go back to.
    w.writeSif({"readme=readme.txt"}, {"[RequiredFiles]", "File.1=a.zip", "File.2=b.zip"});
    w.box.writeWin("C:\\Sif\\readme.txt", "Read me.");
    w.openSif();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F4);
    QVERIFY(w.wizard.LocateRequiredFile(0, "D:\\a.zip"));
    w.wizard.PreviousFrame();
    QCOMPARE(w.page(), Page::F31);
    // F4 had disabled Next; going back must enable it again, or the user would be stuck on F31.
    QVERIFY(w.enabled("nextCmd"));
    w.wizard.NextFrame();
    QCOMPARE(rows(w, "reqLst").size(), 2);
    QVERIFY(rows(w, "addedLst").isEmpty());
    QVERIFY(!w.enabled("nextCmd"));
}

// SceneryID holds a file name and a size, and both must match an installed file. base.bgl with 100
// bytes is the one that is there. Case of the name and text after a second bar don't matter; a
// size that is no number matches nothing.
void RequiredFilesTest::alreadyInstalled_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("refused");
    QTest::newRow("same name and size") << "base.bgl|100" << true;
    QTest::newRow("name in other case") << "BASE.BGL|100" << true;
    QTest::newRow("text after the size") << "base.bgl|100|more" << true;
    QTest::newRow("other size") << "base.bgl|99" << false;
    QTest::newRow("size not a number") << "base.bgl|many" << false;
    QTest::newRow("other name") << "other.bgl|100" << false;
    QTest::newRow("none") << "" << false;
}

void RequiredFilesTest::alreadyInstalled()
{
    QFETCH(QString, id);
    QFETCH(bool, refused);
    World w;
    w.writeSif({"SceneryID=" + id});
    w.openSif();
    w.host.events.clear();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), refused ? Page::F5 : Page::F6);
    if (refused) {
        QCOMPARE(w.messages(), QStringList{"Test Place is already installed to this version of Flight Simulator."});
        QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("Scenery already installed"));
        // Refused again at every Next.
        w.wizard.NextFrame();
        QCOMPARE(w.messages().size(), 2);
    }
    // An empty ID may skip the search, so the two events are expected just for rows that have one.
    if (!id.isEmpty())
        QCOMPARE(w.host.events.mid(0, 2), (QStringList{"analysing", "analysed"}));
    QVERIFY(w.enabled("nextCmd"));
    // The library is loaded for the search alone and must be released whether or not the scenery
    // was found.
    QVERIFY(!w.library.isLoaded());
}

// An entry is file name, size, title and address, separated by bars; the address may be left out.
// The dialog shows this scenery's title, then the title and address of the missing one.
void RequiredFilesTest::requiredScenery_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");  // what reqScenFrm showed, "" when it did not open
    QTest::addColumn<QString>("outcome"); // "F6", "F1" or "end"

    QTest::newRow("installed") << QStringList{"Scenery.1=base.bgl|100|Base|http://x.org/b"} << ""
                               << ""
                               << "F6";
    // Base is installed and Gone is not, so the dialog is about the second entry.
    QTest::newRow("missing, exit") << QStringList{"Scenery.1=base.bgl|100|Base|", "Scenery.2=gone.bgl|7|Gone|http://x"}
                                   << "exitCmd"
                                   << "Test Place|Gone|http://x"
                                   << "end";
    // Closing the dialog without pressing a button counts as exit.
    QTest::newRow("missing, close box") << QStringList{"Scenery.1=gone.bgl|7|Gone"} << ""
                                        << "Test Place|Gone|"
                                        << "end";
    QTest::newRow("missing, new installation") << QStringList{"Scenery.1=gone.bgl|7|Gone"} << "newCmd"
                                               << "Test Place|Gone|"
                                               << "F1";
    // base.bgl is there, but without a readable size it can't be matched and counts as missing.
    QTest::newRow("size not a number") << QStringList{"Scenery.1=base.bgl|x|Base"} << "exitCmd"
                                       << "Test Place|Base|"
                                       << "end";
}

void RequiredFilesTest::requiredScenery()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, button);
    QFETCH(QString, dialog);
    QFETCH(QString, outcome);
    World w;
    w.host.reqScenButton = button;
    w.writeSif({"installdir=Scenery\\Test"}, QStringList{"[RequiredScenery]"} + entries);
    // Gives the wizard a payload folder with a file in it, to see which outcomes clear it away.
    w.wizard.state().PayloadFolder = QStringLiteral("T:\\Torvex_Temp");
    w.box.writeWin("T:\\Torvex_Temp\\x.sif", "x");
    w.openSif();
    w.wizard.advOptClick(false);
    w.wizard.editScenOptClick(true);
    w.wizard.NextFrame();
    QCOMPARE(w.host.reqScenSeen, dialog);
    QVERIFY(!w.library.isLoaded());
    QCOMPARE(w.host.ended, outcome == "end");
    // Ending removes the payload folder; both going on to F6 and starting anew keep it.
    QCOMPARE(QFileInfo::exists(w.box.host("T:\\Torvex_Temp")), outcome != "end");
    if (outcome == "F6") {
        QCOMPARE(w.page(), Page::F6);
    } else if (outcome == "F1") {
        QCOMPARE(w.page(), Page::F1);
        QCOMPARE(w.wizard.wizardState(), qint16(1));
        QCOMPARE(w.text("sifTxt"), QStringLiteral("C:\\"));
        QCOMPARE(w.text("FSPathTxt"), QStringLiteral("C:\\"));
        QCOMPARE(w.caption(), QStringLiteral("Torvex v2.0"));
        QVERIFY(!w.enabled("backCmd"));
        // Unlike the reset of a new installation, editScenOpt keeps its tick.
        QVERIFY(w.wizard.model().isChecked("editScenOpt"));
    }
}

// Drives the controller without its dialog. StartNew() tells the caller which way the dialog was
// left: it is false at first, also after a download, and turns true with newCmd, which also asks
// the dialog to close.
void RequiredFilesTest::reqScenDownload()
{
    World w;
    installer::wizard::ReqScenController with(w.host, "Mine", "Other", "http://x.org/o");
    QCOMPARE(with.caption(), QStringLiteral("Could not find required scenery"));
    QCOMPARE(with.defaultButton(), QStringLiteral("newCmd"));
    with.downloadCmdClick();
    QCOMPARE(w.host.events, QStringList{"open http://x.org/o max"});
    QVERIFY(!with.StartNew());
    installer::wizard::ReqScenController without(w.host, "Mine", "Other", "");
    without.downloadCmdClick();
    QCOMPARE(w.messages(), QStringList{"No download-link available in this SIF file!"});
    // The spy must exist before the click, since it records only signals sent after it was
    // connected.
    QSignalSpy closed(&without, &installer::wizard::ReqScenController::closeRequested);
    without.newCmdClick();
    QCOMPARE(closed.size(), 1);
    QVERIFY(without.StartNew());
}

QTEST_GUILESS_MAIN(RequiredFilesTest)
#include "test_requiredfiles.moc"
