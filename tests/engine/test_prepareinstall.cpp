/*
 * Checks how the texts typed on the wizard page become install settings, and how the work folder
 * below the temp folder is filled before the script runs. A full run takes one path: fillPages
 * puts the texts in host.pages, PrepareInstallation reads them, and the results are read back from
 * host.values, the event log and the sandbox's folders. The sandbox maps Windows paths to real
 * ones, so it is built before the files and the run that need it. The two path functions are also
 * tested alone, without a host.
 */
#include "installer/engine/prepareinstall.h"

#include "common/fileprobe.h"
#include "installer/engine/progressmath.h"
#include "tests/engine/recordinghost.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::NormaliseScenFolder;
using installer::PrepareInstallation;
using installer::UniqueScenFolder;

namespace {

// Kept without a trailing backslash. fillPages adds one to the typed text, so comparing SimFolder
// with this value shows that the run strips it.
const QString kSim = QStringLiteral("C:\\FS2002");

QString overall(float value)
{
    // Nine significant digits tell any two floats apart, and 'g' drops trailing zeros, so 10.0f
    // becomes "overall 10".
    return QStringLiteral("overall ") + QString::number(value, 'g', 9);
}

// A host on page F8 for a SIF text file in C:\Inst, the simulator in C:\FS2002\.
void fillPages(RecordingHost &host, const QString &scenFolder = QStringLiteral("C:\\Scenery\\Oslo"))
{
    host.values.WizardState = 8;
    host.pages.sifPath = QStringLiteral("C:\\Inst\\oslo.sif");
    host.pages.simFolderText = kSim + QLatin1Char('\\');
    host.pages.scenFolderText = scenFolder;
    host.pages.sceneryName = QStringLiteral("Oslo");
}

QString workFolder()
{
    // The name is joined without a separator, so the temp folder's path has to end in a backslash.
    return common::GetTempFolder() + QStringLiteral("Torvex_Temp");
}

} // namespace

// QtTest runs the slots in the order declared, and a slot ending in _data supplies the rows for
// its namesake. A test that touches the disk builds its own sandbox, so the order carries no
// meaning.
class TestPrepareInstall : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void normalise_data();
    void normalise();
    void uniqueFolder_data();
    void uniqueFolder();
    void uniqueFolderYieldsBetweenTries();
    void relativeFolderBelowSimulator();
    void takenFolderGetsNextNumber();
    void noRequiredFiles();
    void locatedFilesCopied();
    void fromPackageKeepsPayload();
    void sifInsideWorkFolderKeepsIt();
    void cancelDuringCopy();
};

void TestPrepareInstall::normalise_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative with both backslashes") << "\\Scenery\\Oslo\\"
                                                    << "C:\\FS2002\\Scenery\\Oslo";
    QTest::newRow("relative bare") << "Scenery\\Oslo"
                                   << "C:\\FS2002\\Scenery\\Oslo";
    // A path with a drive letter is not placed below the simulator folder; it just loses its
    // trailing backslash.
    QTest::newRow("absolute") << "D:\\Addon\\Oslo\\"
                              << "D:\\Addon\\Oslo";
    QTest::newRow("absolute, no trailing") << "D:\\Addon\\Oslo"
                                           << "D:\\Addon\\Oslo";
    // One backslash each side, no more.
    QTest::newRow("two trailing") << "D:\\Oslo\\\\"
                                  << "D:\\Oslo\\";
    // One leading backslash goes, which leaves "\Oslo", and joining adds the separator again. The
    // doubled backslash therefore stays in the middle, and a name that starts with two backslashes
    // counts as relative, not as a network path.
    QTest::newRow("two leading") << "\\\\Oslo"
                                 << "C:\\FS2002\\\\Oslo";
}

void TestPrepareInstall::normalise()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseScenFolder(typed, kSim), expected);
}

// The candidates are the name itself, then the name with _1, _2 and so on; the first one not in
// use is the answer.
void TestPrepareInstall::uniqueFolder_data()
{
    QTest::addColumn<QStringList>("existing"); // Windows paths; a trailing "\" makes a folder
    QTest::addColumn<QString>("expected");
    QTest::newRow("free") << QStringList() << "C:\\Scenery\\Oslo";
    QTest::newRow("folder taken") << QStringList({"C:\\Scenery\\Oslo\\"}) << "C:\\Scenery\\Oslo_1";
    QTest::newRow("Oslo and Oslo_1 taken")
        << QStringList({"C:\\Scenery\\Oslo\\", "C:\\Scenery\\Oslo_1\\"}) << "C:\\Scenery\\Oslo_2";
    // A plain file blocks the name just as a folder does.
    QTest::newRow("a file of that name") << QStringList({"C:\\Scenery\\Oslo"}) << "C:\\Scenery\\Oslo_1";
    // Names are compared without regard to case, also when the host's file system tells cases
    // apart. The result keeps the caller's spelling, here "Oslo" and not "OSLO".
    QTest::newRow("other case") << QStringList({"C:\\scenery\\OSLO\\", "C:\\scenery\\oslo_1"}) << "C:\\Scenery\\Oslo_2";
    // The lowest free number wins, not the highest plus one: Oslo_2 exists, yet Oslo_1 is
    // returned.
    QTest::newRow("gap kept") << QStringList({"C:\\Scenery\\Oslo\\", "C:\\Scenery\\Oslo_2\\"}) << "C:\\Scenery\\Oslo_1";
}

void TestPrepareInstall::uniqueFolder()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, expected);
    TestSandbox sandbox;
    for (const QString &path : existing) {
        if (path.endsWith(QLatin1Char('\\')))
            QVERIFY(QDir().mkpath(sandbox.host(path)));
        else
            QVERIFY(sandbox.writeWin(path, "x"));
    }
    QCOMPARE(UniqueScenFolder(QStringLiteral("C:\\Scenery\\Oslo"), [] { return true; }), expected);
}

void TestPrepareInstall::uniqueFolderYieldsBetweenTries()
{
    TestSandbox sandbox;
    for (const char *name : {"Oslo", "Oslo_1", "Oslo_2"})
        QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\Scenery\\") + QLatin1String(name))));
    int yields = 0;
    // The callback returns true to go on, and ++yields > 0 does so while it counts.
    QCOMPARE(UniqueScenFolder(QStringLiteral("C:\\Scenery\\Oslo"), [&yields] { return ++yields > 0; }),
             QStringLiteral("C:\\Scenery\\Oslo_3"));
    // Three taken names make three yields; the free name Oslo_3 is found without a further one.
    QCOMPARE(yields, 3);
    // Cancel while looking: no name at all.
    QCOMPARE(UniqueScenFolder(QStringLiteral("C:\\Scenery\\Oslo"), [] { return false; }), QString());
}

void TestPrepareInstall::relativeFolderBelowSimulator()
{
    TestSandbox sandbox;
    RecordingHost host;
    fillPages(host, QStringLiteral("\\Scenery\\Oslo\\"));
    // The typed text is first placed below the simulator folder and then made unique. With
    // C:\FS2002\Scenery\Oslo taken, the result has to be Oslo_1 in that same folder.
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\FS2002\\Scenery\\Oslo"))));
    QVERIFY(PrepareInstallation(host));
    QCOMPARE(host.values.SimFolder, kSim);
    QCOMPARE(host.values.SifFile, QStringLiteral("C:\\Inst\\oslo.sif"));
    QCOMPARE(host.values.ScenFolder, QStringLiteral("C:\\FS2002\\Scenery\\Oslo_1"));
    // The folder is left to the script to create.
    QVERIFY(!common::FileExists(host.values.ScenFolder, false));
}

void TestPrepareInstall::takenFolderGetsNextNumber()
{
    TestSandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\Scenery\\Oslo"))));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\Scenery\\Oslo_1"))));
    RecordingHost host;
    // The trailing backslash has to go before a number is added; otherwise the result would be
    // "Oslo\_2", a folder inside the taken one.
    fillPages(host, QStringLiteral("C:\\Scenery\\Oslo\\"));
    QVERIFY(PrepareInstallation(host));
    QCOMPARE(host.values.ScenFolder, QStringLiteral("C:\\Scenery\\Oslo_2"));
}

void TestPrepareInstall::noRequiredFiles()
{
    TestSandbox sandbox;
    // An earlier run's leftovers go.
    QVERIFY(sandbox.writeWin(workFolder() + QStringLiteral("\\old\\left.zip"), "x"));
    RecordingHost host;
    fillPages(host);
    QVERIFY(PrepareInstallation(host));
    // The payload folder is set even when there is nothing to copy, and the folder exists but is
    // empty after the run.
    QCOMPARE(host.values.PayloadFolder, workFolder());
    QVERIFY(QFileInfo(sandbox.host(workFolder())).isDir());
    QCOMPARE(treeOf(sandbox.host(workFolder())), QStringList());
    // The range is the number of files plus one, so 1 here. At the end the label is cleared and
    // the bar set back to 0 before P1 is marked done.
    QCOMPARE(host.events, QStringList({"bold P1", "op Prepare Installation", "range 1", "op ", "value 0", "done P1"}));
    QCOMPARE(host.values.WizardState, qint16(8));
}

void TestPrepareInstall::locatedFilesCopied()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Downloads\\oslo.zip"), "zip"));
    QVERIFY(sandbox.writeWin(QStringLiteral("D:\\cd\\Textures.ZIP"), "textures"));
    RecordingHost host;
    fillPages(host);
    // Files from different drives land side by side in the work folder, under their own names and
    // in their own case.
    host.pages.addedFiles = QStringList({"C:\\Downloads\\oslo.zip", "D:\\cd\\Textures.ZIP"});
    QVERIFY(PrepareInstallation(host));
    QCOMPARE(treeOf(sandbox.host(workFolder())), QStringList({"Textures.ZIP", "oslo.zip"}));
    QCOMPARE(sandbox.readWin(workFolder() + QStringLiteral("\\oslo.zip")), QByteArray("zip"));
    // Two files give range 3. For each file the label comes first, then the overall value, then
    // the bar: i / (n + 1) * 30 gives 10 after the first file and 20 after the second.
    const QStringList expected = {"bold P1",
                                  "op Prepare Installation",
                                  "range 3",
                                  "op Copy C:\\Downloads\\oslo.zip",
                                  overall(installer::PrepareOverall(1, 2)),
                                  "value 1",
                                  "op Copy D:\\cd\\Textures.ZIP",
                                  overall(installer::PrepareOverall(2, 2)),
                                  "value 2",
                                  "op ",
                                  "value 0",
                                  "done P1"};
    QCOMPARE(host.events, expected);
    // One yield for each file. They are missing from the log above because recordYields was not
    // switched on.
    QCOMPARE(host.yields, 2);
}

void TestPrepareInstall::fromPackageKeepsPayload()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(workFolder() + QStringLiteral("\\oslo.sif"), "sif"));
    QVERIFY(sandbox.writeWin(workFolder() + QStringLiteral("\\oslo.zip"), "zip"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Downloads\\other.zip"), "zip"));
    RecordingHost host;
    fillPages(host);
    // With FromPackage set, the payload folder already holds the unpacked package. The run must
    // neither empty it nor copy the added files into it, so other.zip does not appear there.
    host.values.FromPackage = true;
    // The trailing backslash is there to be dropped; PayloadFolder is compared without it below.
    host.values.PayloadFolder = workFolder() + QLatin1Char('\\');
    host.pages.sifPath = workFolder() + QStringLiteral("\\oslo.sif");
    host.pages.addedFiles = QStringList({"C:\\Downloads\\other.zip"});
    QVERIFY(PrepareInstallation(host));
    QCOMPARE(host.values.PayloadFolder, workFolder());
    QCOMPARE(treeOf(sandbox.host(workFolder())), QStringList({"oslo.sif", "oslo.zip"}));
    QVERIFY(host.eventsStartingWith({"op Copy", "range"}).isEmpty());
}

void TestPrepareInstall::sifInsideWorkFolderKeepsIt()
{
    // Back to the file page after a package was opened, and Next on the unpacked SIF text file:
    // the work folder holds that SIF and its payload, and must survive the run.
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(workFolder() + QStringLiteral("\\oslo.sif"), "sif"));
    QVERIFY(sandbox.writeWin(workFolder() + QStringLiteral("\\oslo.zip"), "zip"));
    RecordingHost host;
    fillPages(host);
    // The folder is spelt in capitals, so the test for "inside the work folder" has to ignore
    // case. A comparison that heeds case would clear the folder and lose the SIF.
    host.pages.sifPath = workFolder().toUpper() + QStringLiteral("\\oslo.sif");
    // This file already lies where a copy of it would go. Its content is read at the end to show
    // that it was not emptied by being copied onto itself.
    host.pages.addedFiles = QStringList({workFolder() + QStringLiteral("\\oslo.zip")});
    QVERIFY(PrepareInstallation(host));
    QCOMPARE(host.values.PayloadFolder, workFolder());
    QCOMPARE(treeOf(sandbox.host(workFolder())), QStringList({"oslo.sif", "oslo.zip"}));
    QCOMPARE(sandbox.readWin(workFolder() + QStringLiteral("\\oslo.zip")), QByteArray("zip"));
}

void TestPrepareInstall::cancelDuringCopy()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Downloads\\a.zip"), "a"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Downloads\\b.zip"), "b"));
    RecordingHost host;
    fillPages(host);
    host.pages.addedFiles = QStringList({"C:\\Downloads\\a.zip", "C:\\Downloads\\b.zip"});
    // The second yield belongs to b.zip. By then a.zip has been copied, and it stays: a Cancel
    // stops the work but does not undo it.
    host.cancelAtYield = 2;
    QVERIFY(!PrepareInstallation(host));
    QCOMPARE(treeOf(sandbox.host(workFolder())), QStringList({"a.zip"}));
    QVERIFY(host.eventsStartingWith({"done"}).isEmpty());
}

// Runs with a QCoreApplication and no GUI. The moc file has to be included here because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPrepareInstall)
#include "test_prepareinstall.moc"
