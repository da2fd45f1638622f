/*
 * Exercises the scenery path functions against folders, drive labels and scripted dialog answers
 * held in a TestSandbox. Text rules run from data tables, one call against one expected string,
 * while disk rules first build the sandbox, then call, then read the recorded prompts to see
 * whether the user was asked anything. CheckScenPath and CheckPathEntry rewrite the string passed
 * to them, so their tests look at that string as well as at the return value. Dialog answers are
 * queued before the call that uses them and are consumed in order.
 */
#include "libraryfixture.h"

#include "library/scenerypaths.h"

#include <QTest>

using namespace libraryfixture;

namespace {
// Ends in a backslash, and relative paths are appended to it: Scenery\World becomes
// C:\FS2000\Scenery\World\.
const QString kBase = QStringLiteral("C:\\FS2000\\");

// Gives a sandbox drive its volume label through a file in the drive's root. ResolveCDPath
// compares the name in square brackets with this label, ignoring case.
void labelDrive(const TestSandbox &box, QChar letter, const QByteArray &label)
{
    TestSandbox::writeFile(box.driveRoot(letter) + "/.windows-label", label);
}
} // namespace

// Qt Test runs each slot that has a _data partner once per row of that table, so every row starts
// with a fresh sandbox where the slot builds one.
class TestSceneryPaths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void areaBaseFolder_data();
    void areaBaseFolder();
    void checkScenPath_data();
    void checkScenPath();
    void checkScenPathRefusals();
    void resolveCDPath_data();
    void resolveCDPath();
    void discPrompt();
    void folderHasBgl_data();
    void folderHasBgl();
    void checkPathEntry();
    void browseForFolder();
};

// The expected form is absolute and ends in exactly one backslash. A last component that is
// exactly "scenery", in any case, is dropped, because an area is named by the folder above it.
void TestSceneryPaths::areaBaseFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative") << "Scenery\\World" << "C:\\FS2000\\Scenery\\World\\";
    QTest::newRow("scenery subfolder") << "D:\\Addon\\Oslo\\scenery" << "D:\\Addon\\Oslo\\";
    QTest::newRow("scenery subfolder with backslash") << "D:\\Addon\\Oslo\\Scenery\\" << "D:\\Addon\\Oslo\\";
    QTest::newRow("already ends in backslash") << "D:\\Addon\\Oslo\\" << "D:\\Addon\\Oslo\\";
    // Only a whole component counts, so myscenery, Addon Scenery and sceneryx all stay in the
    // path.
    QTest::newRow("name ending in scenery") << "C:\\x\\myscenery\\" << "C:\\x\\myscenery\\";
    QTest::newRow("add-on scenery folder") << "C:\\FS\\Addon Scenery\\" << "C:\\FS\\Addon Scenery\\";
    QTest::newRow("add-on scenery folder without backslash") << "C:\\FS\\Addon Scenery" << "C:\\FS\\Addon Scenery\\";
    // Just one level is removed: after the inner scenery goes, Addon Scenery is left alone.
    QTest::newRow("scenery in its add-on folder") << "C:\\FS\\Addon Scenery\\scenery" << "C:\\FS\\Addon Scenery\\";
    QTest::newRow("relative scenery alone") << "scenery\\" << "C:\\FS2000\\";
    QTest::newRow("drive root scenery") << "D:\\SCENERY" << "D:\\";
    QTest::newRow("sceneryx is a name") << "D:\\a\\sceneryx" << "D:\\a\\sceneryx\\";
    // Disc labels are not resolved at this stage, so the bracket text is joined to the base like
    // any other relative name.
    QTest::newRow("disc path is relative text") << "[CD]\\Oslo" << "C:\\FS2000\\[CD]\\Oslo\\";
    // clang-format on
}

// No sandbox is built here, so the results have to come from the text alone, whether or not the
// folders exist.
void TestSceneryPaths::areaBaseFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(library::AreaBaseFolder(path, kBase), expected);
}

void TestSceneryPaths::checkScenPath_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("inside the simulator") << "C:\\FS2000\\Addon\\Oslo" << "Addon\\Oslo";
    QTest::newRow("its scenery subfolder") << "C:\\FS2000\\Addon\\Oslo\\scenery\\" << "Addon\\Oslo";
    QTest::newRow("relative") << "addon\\oslo" << "Addon\\Oslo";
    QTest::newRow("elsewhere") << "D:\\Sc\\Oslo" << "D:\\Sc\\Oslo";
    // This row and the next both find the simulator's own scenery, yet the bare word is kept as
    // typed while the form with a backslash turns into the base folder, since no relative text
    // would remain for it.
    QTest::newRow("the word scenery") << "scenery" << "scenery";
    QTest::newRow("Scenery with backslash") << "Scenery\\" << "C:\\FS2000";
    QTest::newRow("add-on scenery folder") << "C:\\FS2000\\Addon Scenery\\" << "Addon Scenery";
    QTest::newRow("add-on scenery folder on another drive") << "D:\\FS\\Addon Scenery\\" << "D:\\FS\\Addon Scenery";
    // clang-format on
}

void TestSceneryPaths::checkScenPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    TestSandbox box;
    makeScenery(box, "C:\\FS2000\\Addon\\Oslo");
    makeScenery(box, "C:\\FS2000");
    makeScenery(box, "D:\\Sc\\Oslo");
    makeScenery(box, "C:\\FS2000\\Addon Scenery");
    makeScenery(box, "D:\\FS\\Addon Scenery");
    QString p = path;
    // Passing true suppresses the message box on failure; the refusal test below passes false to
    // get it.
    QVERIFY(library::CheckScenPath(p, true, kBase));
    // The case of a relative text is its own; the folder found on disk does not change it.
    QCOMPARE(p.compare(expected, Qt::CaseInsensitive), 0);
    QVERIFY(box.prompts().records().isEmpty());
}

void TestSceneryPaths::checkScenPathRefusals()
{
    TestSandbox box;
    // With scenery present in the base folder, an empty path can't fail just because nothing was
    // found there; it has to be refused for being empty.
    makeScenery(box, "C:\\FS2000"); // the simulator's own scenery
    // A file whose name starts with a dot does not count as scenery, and neither does a folder
    // holding only a text file.
    TestSandbox::writeFile(box.host("D:\\Hidden\\scenery\\.x.bgl"), "x");
    TestSandbox::writeFile(box.host("D:\\Text\\scenery\\readme.txt"), "x");

    for (const QString &path :
         {QString(), QStringLiteral("D:\\Hidden"), QStringLiteral("D:\\Text"), QStringLiteral("D:\\None")}) {
        QString p = path;
        QVERIFY2(!library::CheckScenPath(p, true, kBase), qPrintable(path));
        // A refused path keeps its text, so the caller still has what was entered.
        QCOMPARE(p, path);
    }
    QVERIFY(box.prompts().records().isEmpty());

    // A drive that is not mapped holds nothing, not even what lies in the current folder.
    const QString current = QDir::currentPath();
    TestSandbox::writeFile(box.host("D:\\Here\\x.bgl"), "x");
    QVERIFY(QDir::setCurrent(box.host("D:\\Here")));
    QString unmapped = QStringLiteral("Q:");
    // The result is stored instead of verified at once, because a failing QVERIFY returns from the
    // function and would leave the process in the sandbox folder for the tests that follow.
    const bool found = library::CheckScenPath(unmapped, true, kBase)
                       || library::FolderHasBgl(unmapped, "x.bgl", 0, kBase);
    QDir::setCurrent(current);
    QVERIFY(!found);

    QString p = QStringLiteral("D:\\None");
    QVERIFY(!library::CheckScenPath(p, false, kBase, p));
    const auto messages = box.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QString("No scenery found in the selected directory!"));
    QCOMPARE(messages[0].caption, QString("No scenery found"));
    QCOMPARE(messages[0].icon, platform::Icon::Exclamation);
}

// A network path resolves to an empty string and a plain path passes through. A label is replaced
// by the root of the matching drive, with one backslash whether or not the text had one after the
// bracket.
void TestSceneryPaths::resolveCDPath_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("network backslashes") << "\\\\server\\share" << "";
    QTest::newRow("network slashes") << "//server/share" << "";
    QTest::newRow("plain") << "D:\\Sc" << "D:\\Sc";
    QTest::newRow("disc") << "[SCENERYCD]\\Oslo" << "E:\\Oslo";
    QTest::newRow("disc without backslash") << "[SCENERYCD]Oslo" << "E:\\Oslo";
    QTest::newRow("disc root") << "[sceneryCD]" << "E:\\";
    // clang-format on
}

void TestSceneryPaths::resolveCDPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    TestSandbox box(QStringLiteral("ACDE"));
    // D: carries a different label, so the search has to go past it to reach E:.
    labelDrive(box, 'D', "OTHER");
    labelDrive(box, 'E', "sceneryCD");
    QCOMPARE(library::ResolveCDPath(path), expected);
    // Network rows are silent too; the message about them comes from CheckPathEntry.
    QVERIFY(box.prompts().records().isEmpty());
}

void TestSceneryPaths::discPrompt()
{
    // The first drive of the list is never looked at, even when it holds the disc.
    TestSandbox box(QStringLiteral("ACD"));
    labelDrive(box, 'A', "SCENERYCD");
    // The first search finds nothing on C: or D: and prompts, OK repeats the search, and Cancel at
    // the second prompt ends it with an empty result.
    box.prompts().answer(platform::Answer::Ok);
    box.prompts().answer(platform::Answer::Cancel);
    QCOMPARE(library::ResolveCDPath("[sceneryCd]\\Oslo"), QString());
    const auto messages = box.prompts().messages();
    QCOMPARE(messages.size(), 2); // OK looked again, Cancel gave up
    // The label is shown in capitals although the path spells it sceneryCd.
    QCOMPARE(messages[0].text, QString("Insert CD to any drive and continue.\r\nCD: SCENERYCD"));
    QCOMPARE(messages[0].caption, QString("Insert CD"));
    QCOMPARE(messages[0].buttons, platform::Buttons::OkCancel);
    QCOMPARE(messages[0].icon, platform::Icon::Exclamation);
    QVERIFY(messages[0].asksAction);
}

// A size of zero or less matches any file, while a positive size must be exact: 12344 misses the
// file of 12345 bytes. Names match regardless of case.
void TestSceneryPaths::folderHasBgl_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("found");
    QTest::newRow("other case, any size") << "abc.bgl" << 0 << true;
    QTest::newRow("negative size is any") << "ABC.bgl" << -1 << true;
    QTest::newRow("exact size") << "abc.bgl" << 12345 << true;
    QTest::newRow("other size") << "abc.bgl" << 12344 << false;
    QTest::newRow("other name") << "abd.bgl" << 0 << false;
    QTest::newRow("not a bgl") << "abc.txt" << 0 << false;
}

void TestSceneryPaths::folderHasBgl()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, found);
    TestSandbox box;
    makeScenery(box, "C:\\FS2000\\Addon\\Oslo", "ABC.BGL", 12345);
    // This file really exists, so the abc.txt row fails on its extension and not on a missing
    // file.
    TestSandbox::writeFile(box.host("C:\\FS2000\\Addon\\Oslo\\scenery\\abc.txt"), "x");
    QCOMPARE(library::FolderHasBgl("Addon\\Oslo", name, size, kBase), found);
    QCOMPARE(library::FolderHasBgl("C:\\FS2000\\Addon\\Oslo\\scenery", name, size, kBase), found);
    // An empty folder is false even for the rows that find the file elsewhere.
    QVERIFY(!library::FolderHasBgl(QString(), name, size, kBase));
}

void TestSceneryPaths::checkPathEntry()
{
    TestSandbox box(QStringLiteral("ACDE"));
    labelDrive(box, 'E', "SCENERYCD");
    makeScenery(box, "C:\\FS2000\\Addon\\Oslo");
    makeScenery(box, "E:\\Oslo");

    QString txtPath = QStringLiteral("C:\\FS2000\\Addon\\Oslo\\scenery\\");
    QVERIFY(library::CheckPathEntry(txtPath, kBase));
    QCOMPARE(txtPath, QString("Addon\\Oslo"));

    txtPath = QStringLiteral("[SCENERYCD]\\Oslo");
    QVERIFY(library::CheckPathEntry(txtPath, kBase));
    // The disc is looked up to check for scenery, but the label stays in the text, so the entry
    // does not depend on the drive letter.
    QCOMPARE(txtPath, QString("[SCENERYCD]\\Oslo"));
    QVERIFY(box.prompts().records().isEmpty());

    txtPath = QStringLiteral("\\\\server\\scenery");
    QVERIFY(!library::CheckPathEntry(txtPath, kBase));
    QCOMPARE(box.prompts().messages().value(0).text,
             QString("Torvex do not currently support a network scenery path."));
    QCOMPARE(box.prompts().messages().value(0).caption, QString("Network scenery path"));

    // Clearing the records makes index 0 refer to the next message again.
    box.prompts().clear();
    txtPath = QStringLiteral("[MISSING]\\Oslo");
    box.prompts().answer(platform::Answer::Cancel);
    QVERIFY(!library::CheckPathEntry(txtPath, kBase));
    // Cancelling the disc prompt ends the check, with no second message about missing scenery.
    QCOMPARE(box.prompts().messages().size(), 1);
    QCOMPARE(box.prompts().messages()[0].caption, QString("Insert CD"));

    box.prompts().clear();
    txtPath = QStringLiteral("D:\\Empty");
    QVERIFY(!library::CheckPathEntry(txtPath, kBase));
    QCOMPARE(box.prompts().messageTexts(), QStringList{"No scenery found in the selected directory!"});
    QCOMPARE(txtPath, QString("D:\\Empty"));
}

void TestSceneryPaths::browseForFolder()
{
    TestSandbox box;
    box.prompts().answerText("D:\\Scenery\\Oslo");
    QCOMPARE(library::BrowseForFolder(), QString("D:\\Scenery\\Oslo\\"));
    box.prompts().answerText("D:\\");
    QCOMPARE(library::BrowseForFolder(), QString("D:\\"));
    // No text is queued for this third call, which counts as a cancel, yet the dialog is still
    // recorded, hence three records below.
    QCOMPARE(library::BrowseForFolder(), QString()); // cancelled
    QCOMPARE(box.prompts().records().size(), 3);
    QCOMPARE(box.prompts().records()[0].kind, platform::ScriptedPrompts::Kind::ChooseFolder);
    QCOMPARE(box.prompts().records()[0].folder.title, QString("Select Scenery Directory"));
}

// Supplies a main without a GUI application. The moc include after it is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSceneryPaths)
#include "test_scenerypaths.moc"
