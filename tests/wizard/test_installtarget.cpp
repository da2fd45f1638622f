/*
 * Checks the page where the target folder is chosen (F6) and the summary after it (F7): the
 * default folder made from installdir, the advanced controls, the refusal of bad paths, the disk
 * space question and the number formats. Most tests open a small SIF, step to F6 and read the page
 * model and state; masks() calls the two format functions directly. Text with numbers depends on
 * the default QLocale, so init() sets it before every test and data row.
 */
#include "installer/wizard/localnumbers.h"
#include "tests/wizard/wizardfixture.h"

#include <QLocale>
#include <QtTest>

using namespace wizardfixture;
using installer::wizard::FormatTwoDecimals;
using installer::wizard::FormatWhole;

class InstallTargetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected texts such as "953,674,316 MB" need US grouping, whatever the machine uses. masks()
    // sets its own locale on top of this.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }
    void defaults_data();
    void defaults();
    void advancedInstallation();
    void folderChooser();
    void unusableFolder_data();
    void unusableFolder();
    void summary_data();
    void summary();
    void diskQuestion_data();
    void diskQuestion();
    void masks_data();
    void masks();
};

// installdir is joined to the simulator folder unless it names a drive. At most one backslash is
// dropped at each end before that.
void InstallTargetTest::defaults_data()
{
    QTest::addColumn<QString>("installdir");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("advanced"); // advOpt enabled

    QTest::newRow("relative with final backslash") << "installdir=Scenery\\MyPlace\\"
                                                   << "C:\\FS2002\\Scenery\\MyPlace" << true;
    QTest::newRow("absolute") << "installdir=D:\\Addons\\X"
                              << "D:\\Addons\\X" << true;
    QTest::newRow("leading backslash") << "installdir=\\Addon"
                                       << "C:\\FS2002\\Addon" << true;
    QTest::newRow("both backslashes, one each") << "installdir=\\\\Addon\\\\"
                                                << "C:\\FS2002\\\\Addon\\" << true;
    // Without installdir the simulator's Scenery folder is used, and the advanced installation
    // can't be chosen.
    QTest::newRow("none") << "-installdir"
                          << "C:\\FS2002\\Scenery" << false;
}

void InstallTargetTest::defaults()
{
    QFETCH(QString, installdir);
    QFETCH(QString, folder);
    QFETCH(bool, advanced);
    World w;
    w.writeSif({installdir});
    w.openSif();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F6);
    QCOMPARE(w.text("scenFolderTxt"), folder);
    // The text box and the state must agree from the start, since the user may go on without
    // touching either.
    QCOMPARE(w.wizard.state().ScenFolder, folder);
    QCOMPARE(w.enabled("advOpt"), advanced);
    QVERIFY(!w.wizard.model().isChecked("advOpt"));
    for (const char *name : {"scenLbl", "scenFolderTxt", "findScenCmd", "editScenOpt"})
        QVERIFY(!w.enabled(name));
    QVERIFY(w.wizard.state().FolderDefaultsSet);
}

// Unticking advOpt puts the default folder back but leaves the tick of editScenOpt, although that
// control is then disabled. Code that reads editScenOpt can't take its tick as proof that the
// advanced installation is on.
void InstallTargetTest::advancedInstallation()
{
    World w;
    w.writeSif({"installdir=Scenery\\MyPlace"});
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.advOptClick(true);
    for (const char *name : {"scenLbl", "scenFolderTxt", "findScenCmd", "editScenOpt"})
        QVERIFY(w.enabled(name));
    w.wizard.setScenFolderText("D:\\Elsewhere");
    w.wizard.editScenOptClick(true);
    w.wizard.advOptClick(false);
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("C:\\FS2002\\Scenery\\MyPlace"));
    QVERIFY(w.wizard.model().isChecked("editScenOpt"));
    for (const char *name : {"scenLbl", "scenFolderTxt", "findScenCmd", "editScenOpt"})
        QVERIFY(!w.enabled(name));
    // Back from F7 keeps what was set on F6.
    w.wizard.advOptClick(true);
    w.wizard.setScenFolderText("D:\\Elsewhere");
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F7);
    QCOMPARE(w.text("lblF7Path"), QStringLiteral("D:\\Elsewhere"));
    w.wizard.PreviousFrame();
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("D:\\Elsewhere"));
    QVERIFY(w.wizard.model().isChecked("advOpt"));
}

void InstallTargetTest::folderChooser()
{
    World w;
    w.writeSif({"installdir=Scenery\\MyPlace"});
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.advOptClick(true);
    // Collected by a signal because the window is enabled again when the click returns; a check
    // made afterwards couldn't tell that it had been disabled.
    bool disabledWhileOpen = false;
    QObject::connect(&w.wizard.model(), &installer::wizard::PageModel::windowEnabledChanged,
                     [&](bool enabled) { disabledWhileOpen = disabledWhileOpen || !enabled; });
    w.wizard.findScenCmdClick(); // cancelled
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("C:\\FS2002\\Scenery\\MyPlace"));
    // The chooser starts in the simulator folder, not in the folder shown in the text box.
    QCOMPARE(w.host.events.last(), QStringLiteral("chooseFolder C:\\FS2002\\"));
    QVERIFY(disabledWhileOpen);
    QVERIFY(w.wizard.model().windowEnabled());
    // The host hands back this folder at the next call. It was unset before, which made the first
    // call a cancelled one.
    w.host.chosenFolder = QStringLiteral("D:\\Chosen");
    w.wizard.findScenCmdClick();
    QCOMPARE(w.text("scenFolderTxt"), QStringLiteral("D:\\Chosen"));
}

// Each path is wrong in one respect: a character not allowed in a name, the wrong separator, an
// empty part, or a drive that doesn't exist here.
void InstallTargetTest::unusableFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("colon in a name") << "C:\\FS2002\\My:Scenery";
    QTest::newRow("slash") << "C:\\FS2002/Scenery";
    QTest::newRow("double backslash") << "C:\\FS2002\\\\Scenery";
    QTest::newRow("drive not mapped") << "Q:\\Scenery";
}

void InstallTargetTest::unusableFolder()
{
    QFETCH(QString, folder);
    World w;
    w.writeSif({"installdir=Scenery\\MyPlace"});
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.advOptClick(true);
    w.wizard.setScenFolderText(folder);
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F6);
    QCOMPARE(w.messages(), QStringList{"Invalid scenery folder path!"});
    QCOMPARE(w.box.prompts().messages().first().caption, QStringLiteral("Invalid path"));
    QCOMPARE(w.box.prompts().messages().first().icon, platform::Icon::Critical);
    // A refused path must leave nothing on disk, not even the part before the colon of the first
    // row.
    QVERIFY(!QFileInfo::exists(w.box.host("C:\\FS2002\\My")));
}

// The key holds bytes, a megabyte being 1048576. A missing, zero or unreadable value gives "..."
// instead of a number.
void InstallTargetTest::summary_data()
{
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("label");
    QTest::newRow("missing") << "-RequiredDiskSpace"
                             << "... MB";
    QTest::newRow("zero") << "RequiredDiskSpace=0"
                          << "... MB";
    // 1000 bytes are about 0.001 MB and would round to 0; a requirement above zero is shown as at
    // least 1 MB.
    QTest::newRow("1000 bytes") << "RequiredDiskSpace=1000"
                                << "1 MB";
    // The number at the start is read and the text after it ignored: 3145728 / 1048576 = 3.
    QTest::newRow("leading number") << "RequiredDiskSpace=3145728 bytes"
                                    << "3 MB";
    // 2621440 / 1048576 is exactly 2.5, which goes to the even neighbour 2.
    QTest::newRow("2.5 MB, half to even") << "RequiredDiskSpace=2621440"
                                          << "2 MB";
    QTest::newRow("not a number") << "RequiredDiskSpace=lots"
                                  << "... MB";
}

void InstallTargetTest::summary()
{
    QFETCH(QString, required);
    QFETCH(QString, label);
    World w;
    w.writeSif({"installdir=Scenery\\MyPlace", required});
    w.openSif();
    w.wizard.NextFrame();
    w.wizard.NextFrame();
    QCOMPARE(w.page(), Page::F7);
    QVERIFY(w.messages().isEmpty());
    QCOMPARE(w.text("lblF7Required"), label);
    QCOMPARE(w.text("lblF7Title"), QStringLiteral("Test Place"));
    QCOMPARE(w.text("lblF7Author"), QStringLiteral("Ann Author"));
    QCOMPARE(w.text("lblF7Version"), QStringLiteral("FS2002"));
    QCOMPARE(w.text("lblF7Path"), QStringLiteral("C:\\FS2002\\Scenery\\MyPlace"));
    // The free space depends on the machine running the test, so just the unit can be checked.
    const QString free = w.text("lblF7Free");
    QVERIFY2(free.endsWith(" MB") || free.endsWith(" GB"), qPrintable(free));
}

void InstallTargetTest::diskQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("folder");
    QTest::newRow("no") << int(platform::Answer::No) << "";
    QTest::newRow("yes") << int(platform::Answer::Yes) << "";
    // The question must name the drive of the folder typed on F6, not that of the default one, and
    // in capitals although it was typed as d:.
    QTest::newRow("drive of the typed folder") << int(platform::Answer::No) << "d:\\Addons\\X";
}

void InstallTargetTest::diskQuestion()
{
    QFETCH(int, answer);
    QFETCH(QString, folder);
    World w;
    // 1000000000000000 / 1048576 is about 953674316.4, hence the 953,674,316 MB in the message.
    // About 909 TiB is more than a test machine should have free.
    w.writeSif({"installdir=Scenery\\MyPlace", "RequiredDiskSpace=1000000000000000"});
    w.openSif();
    w.wizard.NextFrame();
    if (!folder.isEmpty()) {
        w.wizard.advOptClick(true);
        w.wizard.setScenFolderText(folder);
    }
    // Must be queued before NextFrame, because the question is asked and answered inside that
    // call.
    w.box.prompts().answer(platform::Answer(answer));
    w.wizard.NextFrame();
    const QString drive = folder.isEmpty() ? QStringLiteral("C:") : QStringLiteral("D:");
    QCOMPARE(w.messages(),
             QStringList{"There is not enough hard disk space at the " + drive
                         + " drive\r\nto proceed with the "
                           "installation! The scenery requires\r\n953,674,316 MB of free hard disk space.\r\n\r\n"
                           "Do you want to continue with this drive anyway?"});
    const auto box = w.box.prompts().messages().first();
    QCOMPARE(box.caption, QStringLiteral("Not enough hard disk space"));
    QCOMPARE(box.buttons, platform::Buttons::YesNo);
    // The second button is No, so accepting the default keeps the user on F6.
    QCOMPARE(box.defaultButton, 2);
    QCOMPARE(box.icon, platform::Icon::Exclamation);
    const bool yes = answer == int(platform::Answer::Yes);
    QCOMPARE(w.page(), yes ? Page::F7 : Page::F6);
    if (yes)
        QCOMPARE(w.text("lblF7Required"), QStringLiteral("953,674,316 MB"));
}

// The two formats round on their own: 2.5 gives 3 as a whole number and 2.50 with decimals.
void InstallTargetTest::masks_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("twoDecimals");
    QTest::newRow("en zero") << "en_US" << 0.0 << "0"
                             << "0.00";
    QTest::newRow("en grouped") << "en_US" << 1234567.0 << "1,234,567"
                                << "1,234,567.00";
    QTest::newRow("en 1536 MB in GB") << "en_US" << 1.5 << "2"
                                      << "1.50";
    // Halves go up here, while summary_data expects 2 MB for 2.5 MB. The two roundings differ and
    // must not be merged.
    QTest::newRow("en half up") << "en_US" << 2.5 << "3"
                                << "2.50";
    QTest::newRow("en small") << "en_US" << 0.004 << "0"
                              << "0.00";
    // Whole rounds .891 up to the next number, two decimals cut it to ,89, and both signs change
    // places with the English ones.
    QTest::newRow("de grouped") << "de_DE" << 1234567.891 << "1.234.568"
                                << "1.234.567,89";
}

void InstallTargetTest::masks()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, whole);
    QFETCH(QString, twoDecimals);
    // The format functions take no locale, so the default is the way to choose one. cleanup() sets
    // the system's again after the row.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(FormatWhole(value), whole);
    QCOMPARE(FormatTwoDecimals(value), twoDecimals);
}

QTEST_GUILESS_MAIN(InstallTargetTest)
#include "test_installtarget.moc"
