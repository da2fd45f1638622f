/*
 * Drives the folder chooser's controller without a window, against real folders in a sandbox. Each
 * test makes its folders first, builds the controller on a start path, then compares drive,
 * folder, path text and the flattened row list after each action. describe() turns rows into text
 * so that one comparison covers order, depth, path and open state. Signal spies are made after the
 * constructor, so they count only what the tested action emits.
 */
#include "installer/wizard/dialogs/choosefoldercontroller.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::wizard::ChooseFolderController;
using installer::wizard::FolderRow;

namespace {

// The rows as "depth name path open|closed" lines, for comparing whole lists.
QStringList describe(const QList<FolderRow> &rows)
{
    QStringList out;
    for (const FolderRow &row : rows)
        out << QStringLiteral("%1 %2 %3 %4").arg(row.depth).arg(row.name, row.path, row.open ? "open" : "closed");
    return out;
}

// Takes Windows paths, so the sandbox must exist before the call. A failing QVERIFY returns from
// this helper only; the failure is recorded and the calling test goes on.
void makeFolders(const TestSandbox &box, const QStringList &windowsFolders)
{
    for (const QString &folder : windowsFolders)
        QVERIFY(QDir().mkpath(box.host(folder)));
}

} // namespace

class TestChooseFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startsAtTheSimulatorFolder();
    void missingStartFolderOpensItsParent_data();
    void missingStartFolderOpensItsParent();
    void openingAFolderFillsThePath();
    void otherDrive();
    void driveNotAvailable();
    void driveTextCarriesTheLabel();
    void typedPathIsTheResult();
};

void TestChooseFolder::startsAtTheSimulatorFolder()
{
    TestSandbox box;
    makeFolders(box, {"C:\\FS2002\\Scenery", "C:\\FS2002\\addon scenery", "C:\\FS2002\\Aircraft", "C:\\Other"});
    // A plain file beside the folders, to show that the rows leave files out.
    QVERIFY(TestSandbox::writeFile(box.host("C:\\FS2002\\fs2002.exe"), "MZ"));
    // The trailing backslash must be gone from folder() and txtPath() below.
    ChooseFolderController chooser("C:\\FS2002\\");
    QCOMPARE(ChooseFolderController::caption(), QStringLiteral("Choose Folder"));
    QCOMPARE(chooser.drive(), QStringLiteral("C:"));
    QCOMPARE(chooser.folder(), QStringLiteral("C:\\FS2002"));
    QCOMPARE(chooser.txtPath(), QStringLiteral("C:\\FS2002"));
    // Folders only, sorted without regard to case.
    QCOMPARE(describe(chooser.folderRows()),
             (QStringList{"0 C:\\ C:\\ open", "1 FS2002 C:\\FS2002 open",
                          "2 addon scenery C:\\FS2002\\addon scenery closed", "2 Aircraft C:\\FS2002\\Aircraft closed",
                          "2 Scenery C:\\FS2002\\Scenery closed"}));
    // Row 0 is the root and row 1 the open folder. C:\Other has no row, because the list holds the
    // chain down to the open folder and that folder's children, not the siblings along the way.
    QCOMPARE(chooser.currentRow(), 1);
    QVERIFY(chooser.drives().contains("C:"));
    QVERIFY(chooser.drives().contains("D:"));
}

void TestChooseFolder::missingStartFolderOpensItsParent_data()
{
    QTest::addColumn<QString>("simFolder");
    QTest::addColumn<QString>("folder");
    // Only C:\FS2002 exists, so one step up from Gone is enough.
    QTest::newRow("missing leaf") << "C:\\FS2002\\Gone\\"
                                  << "C:\\FS2002";
    // None of x, y and z exists, so the search climbs to the root of the drive.
    QTest::newRow("missing tree") << "C:\\x\\y\\z"
                                  << "C:\\";
    QTest::newRow("drive only") << "D:"
                                << "D:\\";
    // The sandbox maps C: and D: only. With no usable drive in the path, the chooser falls back to
    // the root of C:, as it does for the relative name in the next row.
    QTest::newRow("unmapped drive") << "Q:\\FS2002\\"
                                    << "C:\\";
    QTest::newRow("no drive") << "FS2002"
                              << "C:\\";
}

void TestChooseFolder::missingStartFolderOpensItsParent()
{
    QFETCH(QString, simFolder);
    QFETCH(QString, folder);
    TestSandbox box;
    makeFolders(box, {"C:\\FS2002"});
    ChooseFolderController chooser(simFolder);
    QCOMPARE(chooser.folder(), folder);
    QCOMPARE(chooser.txtPath(), folder);
    // The first two characters are the drive: "C:\FS2002" gives "C:".
    QCOMPARE(chooser.drive(), folder.left(2));
}

void TestChooseFolder::openingAFolderFillsThePath()
{
    TestSandbox box;
    makeFolders(box, {"C:\\FS2002\\Scenery\\World", "C:\\FS2002\\Sound"});
    ChooseFolderController chooser("C:\\FS2002");
    QSignalSpy path(&chooser, &ChooseFolderController::txtPathChanged);
    // Rows are C:\, FS2002, Scenery, Sound, so index 2 is Scenery.
    chooser.openFolder(chooser.folderRows().at(2).path);
    QCOMPARE(chooser.txtPath(), QStringLiteral("C:\\FS2002\\Scenery"));
    QCOMPARE(path.count(), 1);
    // World now ends the list: opening Scenery shows its children at depth 3 and takes its sibling
    // Sound away.
    QCOMPARE(describe(chooser.folderRows()).last(), QStringLiteral("3 World C:\\FS2002\\Scenery\\World closed"));
    // Up to the root through its row.
    chooser.openFolder(chooser.folderRows().at(0).path);
    QCOMPARE(chooser.txtPath(), QStringLiteral("C:\\"));
    QCOMPARE(describe(chooser.folderRows()), (QStringList{"0 C:\\ C:\\ open", "1 FS2002 C:\\FS2002 closed"}));
    // A folder that is not there leaves the list where it is.
    chooser.openFolder("C:\\Nowhere");
    QCOMPARE(chooser.folder(), QStringLiteral("C:\\"));
}

void TestChooseFolder::otherDrive()
{
    TestSandbox box;
    makeFolders(box, {"C:\\FS2002", "D:\\Addons"});
    ChooseFolderController chooser("C:\\FS2002");
    QSignalSpy drive(&chooser, &ChooseFolderController::driveChanged);
    // The new drive opens at its root, and driveChanged comes once, without a prompt.
    chooser.chooseDrive("D:");
    QCOMPARE(chooser.drive(), QStringLiteral("D:"));
    QCOMPARE(chooser.txtPath(), QStringLiteral("D:\\"));
    QCOMPARE(describe(chooser.folderRows()), (QStringList{"0 D:\\ D:\\ open", "1 Addons D:\\Addons closed"}));
    QCOMPARE(drive.count(), 1);
    QVERIFY(box.prompts().records().isEmpty());
}

void TestChooseFolder::driveNotAvailable()
{
    TestSandbox box("CDE");
    makeFolders(box, {"C:\\FS2002"});
    // E: stays in the drive map while its host folder is gone, which is how a mapped drive becomes
    // unavailable here.
    QVERIFY(QDir(box.driveRoot('E')).removeRecursively());
    ChooseFolderController chooser("C:\\FS2002");
    QSignalSpy drive(&chooser, &ChooseFolderController::driveChanged);
    chooser.chooseDrive("E:");
    QCOMPARE(box.prompts().messages().size(), 1);
    const platform::MessageRequest message = box.prompts().messages().first();
    QCOMPARE(message.text, QStringLiteral("Drive not available!"));
    QCOMPARE(message.caption, QStringLiteral("Error"));
    QCOMPARE(message.icon, platform::Icon::Critical);
    // The drive list goes back to the folder list's drive; nothing else moved.
    QCOMPARE(drive.count(), 1);
    // The signal carries the old drive although drive() never changed, so a view already showing
    // E: is told to go back to C:.
    QCOMPARE(drive.first().first().toString(), QStringLiteral("C:"));
    QCOMPARE(chooser.drive(), QStringLiteral("C:"));
    QCOMPARE(chooser.folder(), QStringLiteral("C:\\FS2002"));
    QCOMPARE(chooser.txtPath(), QStringLiteral("C:\\FS2002"));
}

void TestChooseFolder::driveTextCarriesTheLabel()
{
    TestSandbox box;
    // The label comes from this file in the drive's host folder, and its line break must not reach
    // the text. C: has no such file, so only the start of its text is checked.
    QVERIFY(TestSandbox::writeFile(box.driveRoot('D') + "/.windows-label", "SceneryCD\n"));
    ChooseFolderController chooser("C:\\");
    QCOMPARE(chooser.driveText("D:"), QStringLiteral("d: [SceneryCD]"));
    QVERIFY(chooser.driveText("C:").startsWith("c:"));
}

void TestChooseFolder::typedPathIsTheResult()
{
    TestSandbox box;
    ChooseFolderController chooser("C:\\");
    // Typed text is taken as it stands: it need not exist, and it does not move the folder list,
    // which stays at C:\.
    chooser.setTxtPath("D:\\New place\\not there yet");
    QCOMPARE(chooser.result(), QStringLiteral("D:\\New place\\not there yet"));
    QCOMPARE(chooser.folder(), QStringLiteral("C:\\"));
}

// A core application without a GUI is enough for the controller. The moc output is included below
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestChooseFolder)
#include "test_choosefolder.moc"
