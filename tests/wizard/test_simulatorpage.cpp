/*
 * Drives the wizard's simulator page, F5, within the test process: which versions a SIF allows,
 * which folder is proposed, what the check of a typed folder accepts, and when the defaults of
 * page F6 are computed again. A slot first prepares folders, registry, settings and SIF in a
 * World, then opens the SIF, which leads to F5, and acts through the wizard's own click and text
 * methods. Results are read from the wizard's model and state, from the recorded prompts and from
 * the stored settings. Preparation comes before openSif(), because the proposal is made while the
 * page opens.
 */
#include "platform/settings.h"
#include "tests/wizard/wizardfixture.h"

#include <QtTest>

using namespace wizardfixture;

namespace {

// The store is opened anew for the call under the name the program uses, so the wizard reads the
// same values.
void setSetting(const QString &key, const QString &value)
{
    platform::SettingsStore(QStringLiteral("Torvex")).setValue(key, value);
}

// A key that was not written reads as an empty string, which validate() relies on for its refused
// rows.
QString setting(const QString &key)
{
    return platform::SettingsStore(QStringLiteral("Torvex")).value(key);
}

} // namespace

// Each slot makes its own World, and a data-driven slot makes a new one for every row, so no row
// builds on the page state of another.
class SimulatorPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fsversion_data();
    void fsversion();
    void proposedFolder_data();
    void proposedFolder();
    void selectingTheOtherVersionProposesItsFolder();
    void validate_data();
    void validate();
    void findFsCmdTakesTheProgramsFolder();
    void defaultsComputedAgainAfterASelection();
};

void SimulatorPageTest::fsversion_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("enabled2000");
    QTest::addColumn<bool>("enabled2002");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("prompt");
    // The type is that of the wizard's FsVersionCode, since QCOMPARE wants the same type on both
    // sides.
    QTest::addColumn<qint16>("code");

    const QString p2000 = QStringLiteral("Enter your FS2000 main folder path:");
    const QString p2002 = QStringLiteral("Enter your FS2002 main folder path:");
    // Without the key the SIF counts as one for FS2000, the same as a written 1.
    QTest::newRow("missing") << "-fsversion" << true << false << "2000" << p2000 << qint16(1);
    QTest::newRow("1") << "fsversion=1" << true << false << "2000" << p2000 << qint16(1);
    QTest::newRow("2") << "fsversion=2" << false << true << "2002" << p2002 << qint16(2);
    QTest::newRow("9") << "fsversion=9" << true << true << "2002" << p2002 << qint16(9);
    // 1.6 is rounded to 2 and not cut to 1, so FS2002 is the version allowed.
    QTest::newRow("fraction to nearest") << "fsversion=1.6" << false << true << "2002" << p2002 << qint16(2);
    // A number without a meaning is kept as the code, but neither button is enabled and the prompt
    // keeps its dots in place of a version.
    QTest::newRow("3") << "fsversion=3" << false << false << ""
                       << "Enter your ... main folder path:" << qint16(3);
    QTest::newRow("x") << "fsversion=x" << false << false << ""
                       << "Enter your ... main folder path:" << qint16(0);
    // 65537 is 65536 + 1, so cutting it to 16 bits would give 1 and allow FS2000. The expected
    // code is 0, as for text that is no number.
    QTest::newRow("past 16 bits") << "fsversion=65537" << false << false << ""
                                  << "Enter your ... main folder path:" << qint16(0);
}

void SimulatorPageTest::fsversion()
{
    QFETCH(QString, line);
    QFETCH(bool, enabled2000);
    QFETCH(bool, enabled2002);
    QFETCH(QString, selected);
    QFETCH(QString, prompt);
    QFETCH(qint16, code);
    World w;
    w.writeSif({line});
    w.openSif();
    QCOMPARE(w.page(), Page::F5);
    QCOMPARE(w.enabled("optFS2000"), enabled2000);
    QCOMPARE(w.enabled("optFS2002"), enabled2002);
    const auto &m = w.wizard.model();
    // Turns the two option buttons into one word to compare with the row; an empty string means
    // that neither is checked.
    QCOMPARE(m.isChecked("optFS2000")   ? QString("2000")
             : m.isChecked("optFS2002") ? QString("2002")
                                        : QString(),
             selected);
    QCOMPARE(w.text("lblInfo1"), prompt);
    QCOMPARE(w.wizard.state().FsVersionCode, code);

    // Rows with a valid version are not followed further here, since validate() covers leaving the
    // page. Where no version is selected, Next must stay on F5 and say why.
    w.wizard.NextFrame();
    if (selected.isEmpty()) {
        QCOMPARE(w.page(), Page::F5);
        QCOMPARE(w.messages(), QStringList{"There is an error with the FSVersion key in the SIF file."});
        QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("FSVersion key error"));
        // The option buttons cannot be chosen.
        w.wizard.optFS2000Click();
        QVERIFY(!m.isChecked("optFS2000"));
    }
}

// The order of the sources is the setting, then the registry, then plain "C:\". A source counts
// only if the simulator's program is in its folder, and the proposal ends in a backslash even
// where the source has none.
void SimulatorPageTest::proposedFolder_data()
{
    QTest::addColumn<QString>("stored");   // the setting "FS2002 Path"
    QTest::addColumn<QString>("registry"); // "EXE Path" of the 8.0 key
    QTest::addColumn<QString>("proposed");

    // Both folders hold the program here, so the row shows that the setting wins.
    QTest::newRow("setting first") << "D:\\Sim2002"
                                   << "C:\\FS2002"
                                   << "D:\\Sim2002\\";
    QTest::newRow("setting without program") << "D:\\Empty\\"
                                             << "C:\\FS2002\\"
                                             << "C:\\FS2002\\";
    QTest::newRow("registry") << ""
                              << "C:\\FS2002"
                              << "C:\\FS2002\\";
    // D:\Empty exists without a program and D:\Gone is not made at all; both are passed over.
    QTest::newRow("neither") << "D:\\Empty"
                             << "D:\\Gone"
                             << "C:\\";
}

void SimulatorPageTest::proposedFolder()
{
    QFETCH(QString, stored);
    QFETCH(QString, registry);
    QFETCH(QString, proposed);
    World w;
    w.makeSimulator("D:\\Sim2002", "fs2002.exe");
    // The folder has to exist, so that the rows using it fail for the missing program and not for
    // a missing folder.
    QVERIFY(QDir().mkpath(w.box.host("D:\\Empty")));
    setSetting("FS2002 Path", stored);
    w.writeRegistry({{"8.0", "EXE Path", registry}});
    // The SIF is written with no lines of its own; the test counts on FS2002 being selected then,
    // as the FS2002 setting and the 8.0 key would not matter otherwise.
    w.writeSif({});
    w.openSif();
    QCOMPARE(w.text("FSPathTxt"), proposed);
}

void SimulatorPageTest::selectingTheOtherVersionProposesItsFolder()
{
    World w;
    w.makeSimulator("D:\\FS2000", "fs2000.exe");
    // The two versions keep their folder under different value names, "EXE Path" for 8.0 and
    // "Path" for 7.0.
    w.writeRegistry({{"8.0", "EXE Path", "C:\\FS2002"}, {"7.0", "Path", "D:\\FS2000\\"}});
    setSetting("FS2002 Path", "C:\\FS2002\\");
    w.writeSif({"fsversion=9"});
    w.openSif();
    QCOMPARE(w.text("FSPathTxt"), QStringLiteral("C:\\FS2002\\"));
    // No setting is stored for FS2000, so the new proposal has to come from the registry. The
    // click must also change the prompt and move the check mark.
    w.wizard.optFS2000Click();
    QCOMPARE(w.text("FSPathTxt"), QStringLiteral("D:\\FS2000\\"));
    QCOMPARE(w.text("lblInfo1"), QStringLiteral("Enter your FS2000 main folder path:"));
    QVERIFY(w.wizard.model().isChecked("optFS2000"));
    QVERIFY(!w.wizard.model().isChecked("optFS2002"));
}

void SimulatorPageTest::validate_data()
{
    QTest::addColumn<QString>("version"); // which button is selected
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("afterwards"); // FSPathTxt after the test
    QTest::addColumn<QString>("stored");     // the setting written ("" none)

    const QString wrong = QStringLiteral("Please enter the correct Flight Simulator path!");
    QTest::newRow("2002 good") << "2002"
                               << "C:\\FS2002\\" << QStringList{} << "C:\\FS2002\\"
                               << "C:\\FS2002\\";
    // A missing final backslash is added before the folder is checked and stored, so the field and
    // the setting both show the longer form.
    QTest::newRow("without final backslash") << "2002"
                                             << "C:\\FS2002" << QStringList{} << "C:\\FS2002\\"
                                             << "C:\\FS2002\\";
    // The folder is found whatever the letter case, but the path is kept as it was typed.
    QTest::newRow("other letter case") << "2002"
                                       << "c:\\fs2002" << QStringList{} << "c:\\fs2002\\"
                                       << "c:\\fs2002\\";
    // One missing backslash is added, but a surplus one is not taken away: the path is refused and
    // left in the field.
    QTest::newRow("double backslash") << "2002"
                                      << "C:\\FS2002\\\\" << QStringList{wrong} << "C:\\FS2002\\\\"
                                      << "";
    // The program is there and large, so the missing scenery.cfg is the reason for the refusal.
    QTest::newRow("no scenery.cfg") << "2000"
                                    << "D:\\NoCfg\\" << QStringList{wrong} << "D:\\NoCfg\\"
                                    << "";
    QTest::newRow("2000 good") << "2000"
                               << "D:\\FS2000" << QStringList{} << "D:\\FS2000\\"
                               << "D:\\FS2000\\";
    // D:\Both holds both programs, with an fs2000.exe of 99999 bytes. For FS2000 that size gives
    // the special message first and the general one after it; the next row accepts the same folder
    // for FS2002.
    QTest::newRow("2000 in the 2002 folder")
        << "2000"
        << "D:\\Both\\" << QStringList{"This is the FS2002 main folder!", wrong} << "D:\\Both\\"
        << "";
    QTest::newRow("2002 has no size rule") << "2002"
                                           << "D:\\Both\\" << QStringList{} << "D:\\Both\\"
                                           << "D:\\Both\\";
    QTest::newRow("2002 program missing") << "2002"
                                          << "D:\\FS2000\\" << QStringList{wrong} << "D:\\FS2000\\"
                                          << "";
}

void SimulatorPageTest::validate()
{
    QFETCH(QString, version);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, afterwards);
    QFETCH(QString, stored);
    World w;
    // The same folders are made for each row, so the typed path and the selected version alone
    // decide the result.
    w.makeSimulator("D:\\FS2000", "fs2000.exe");
    w.makeSimulator("D:\\Both", "fs2002.exe");
    w.box.writeWin("D:\\Both\\fs2000.exe", QByteArray(99999, 'm'));
    w.box.writeWin("D:\\NoCfg\\fs2000.exe", QByteArray(200000, 'm'));
    w.writeSif({"fsversion=9", "installdir=Scenery\\Test"});
    w.openSif();
    // The click comes before the typing, because selecting a version puts its proposed folder in
    // the field and would replace the typed text.
    if (version == "2000")
        w.wizard.optFS2000Click();
    w.wizard.setFsPathText(typed);
    w.wizard.NextFrame();
    QCOMPARE(w.messages(), messages);
    QCOMPARE(w.page(), messages.isEmpty() ? Page::F6 : Page::F5);
    QCOMPARE(w.text("FSPathTxt"), afterwards);
    const QString key = version == "2000" ? "FS2000 Path" : "FS2002 Path";
    // The folder is stored only after it has passed; a refused row expects an empty value under
    // the key of the selected version.
    QCOMPARE(setting(key), stored);
    // Two messages occur just in the row that tries D:\Both for FS2000, and their order is part of
    // the check.
    if (messages.size() == 2) {
        const auto boxes = w.box.prompts().messages();
        QCOMPARE(boxes.at(0).caption, QStringLiteral("Wrong Flight Simulator path"));
        QCOMPARE(boxes.at(0).icon, platform::Icon::Information);
        QCOMPARE(boxes.at(1).caption, QStringLiteral("Error finding Flight Simulator"));
    }
}

void SimulatorPageTest::findFsCmdTakesTheProgramsFolder()
{
    World w;
    w.writeSif({"fsversion=9"});
    w.openSif();
    // The answer is queued before the dialog opens. The test makes no such file: the folder is cut
    // out of the answer, and it is judged later, on Next.
    w.box.prompts().answerText("D:\\FS2000\\fs2000.exe");
    w.wizard.optFS2000Click();
    w.wizard.findFSCmdClick();
    QCOMPARE(w.text("FSPathTxt"), QStringLiteral("D:\\FS2000\\"));
    const auto &record = w.box.prompts().records().last();
    QCOMPARE(record.file.title, QStringLiteral("Find FS2000 main folder"));
    QCOMPARE(record.file.filter, QStringLiteral("Flight Simulator 2000 (fs2000.exe) | fs2000.exe"));
    QCOMPARE(record.file.initialName, QString());
    // Cancelled: nothing changes.
    w.wizard.optFS2002Click();
    // No answer is queued this time, which counts as Cancel. The field keeps the folder that the
    // click on FS2002 has just proposed, and the record shows that the dialog did open.
    w.wizard.findFSCmdClick();
    QCOMPARE(w.text("FSPathTxt"), World::simFolder());
    QCOMPARE(w.box.prompts().records().last().file.title, QStringLiteral("Find FS2002 main folder"));
}

void SimulatorPageTest::defaultsComputedAgainAfterASelection()
{
    World w;
    w.makeSimulator("D:\\FS2000", "fs2000.exe");
    w.writeRegistry({{"8.0", "EXE Path", "C:\\FS2002"}, {"7.0", "Path", "D:\\FS2000"}});
    w.writeSif({"fsversion=9", "installdir=Scenery\\Test"});
    w.openSif();
    w.wizard.NextFrame();
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("C:\\FS2002\\Scenery\\Test"));
    // Back to F5 and forward again keeps what was set on F6.
    w.wizard.advOptClick(true);
    // A folder different from the default, so that computing the default again would show.
    w.wizard.setScenFolderText("D:\\Mine");
    w.wizard.PreviousFrame();
    w.wizard.NextFrame();
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("D:\\Mine"));
    // Another simulator computes them again.
    w.wizard.PreviousFrame();
    w.wizard.optFS2000Click();
    // Selecting another version clears the flag, and the next entry to F6 sees that and sets the
    // defaults anew. Without this, D:\Mine would stay although the simulator has changed.
    QVERIFY(!w.wizard.state().FolderDefaultsSet);
    w.wizard.NextFrame();
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("D:\\FS2000\\Scenery\\Test"));
    // The advanced option goes back to unchecked together with the folder.
    QVERIFY(!w.wizard.model().isChecked("advOpt"));
}

// A QCoreApplication is enough, because the tests read the wizard's model and show no windows.
QTEST_GUILESS_MAIN(SimulatorPageTest)
#include "test_simulatorpage.moc"
