/*
 * Tests the step that compares an installed scenery folder with the RequiredDiskSpace and
 * FileNumberCheck values of its SIF file. A test lays out files in its own TestSandbox, writes the
 * SIF, fills a RecordingHost and then calls CheckFileIntegrity once. The outcome is read from the
 * return value, from host.values.LibraryChanged, from the prompts caught by the sandbox and from
 * the events and yields recorded by the host. The files must be on disk before the call, because
 * the step counts what it finds there.
 */
#include "installer/engine/integritycheck.h"

#include "tests/engine/recordinghost.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <sys/stat.h>

using installer::CheckFileIntegrity;
using libraryfixture::crlf;

namespace {

const QString kSif = QStringLiteral("C:\\Inst\\oslo.sif");
const QString kScen = QStringLiteral("C:\\Scenery\\Oslo");

// Ten files of 1000 bytes in the scenery folder and three nested folders.
void makeTenFiles(const TestSandbox &sandbox)
{
    // The sum of 10 files and 10000 bytes is what the SIF values in the tests are set against.
    // texture\deeper holds no file of its own, so j.bmp is reached only if the walk goes on
    // through a folder without files.
    const QStringList names = {"a.txt",
                               "b.txt",
                               "scenery\\c.bgl",
                               "scenery\\d.bgl",
                               "scenery\\e.bgl",
                               "scenery\\deep\\f.bgl",
                               "scenery\\deep\\g.bgl",
                               "texture\\h.bmp",
                               "texture\\i.bmp",
                               "texture\\deeper\\still\\j.bmp"};
    for (const QString &name : names)
        sandbox.writeWin(kScen + QLatin1Char('\\') + name, QByteArray(1000, 'x'));
}

// The SIF has a single section, so the extra keys land in [General]. An empty list leaves out both
// keys.
void writeSif(const TestSandbox &sandbox, const QStringList &generalKeys)
{
    sandbox.writeWin(kSif,
                     crlf(QStringList({"[General]", "filetype=Scenery Install File", "title=Oslo"}) + generalKeys));
}

// LibraryChanged starts as true so that a test can tell a cleared flag from an untouched one. The
// page's name differs from the SIF title "Oslo", so the caption checked in verdict() shows which
// of the two is used.
void fillHost(RecordingHost &host)
{
    host.values.SifFile = kSif;
    host.values.ScenFolder = kScen;
    host.values.LibraryChanged = true;
    host.pages.sceneryName = QStringLiteral("Oslo Airport");
}

// Both texts are compared letter for letter with the prompt, so their wording must stay in step
// with the engine's. This one belongs to a wrong size, the next to a wrong count.
const QString kTextA = QStringLiteral("The size of the installed files are different from the value in the SIF file.");
const QString kTextB = QStringLiteral(
    "The number of the installed files are different from the value in the SIF file.");

} // namespace

// QtTest calls the private slots one after another. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row.
class TestIntegrityCheck : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void verdict_data();
    void verdict();
    void skippedWithoutBothKeys_data();
    void skippedWithoutBothKeys();
    void barStopsBelowMaximum();
    void oddEntriesCounted();
    void linksToFoldersNotEntered();
    void filesOutsideNotCounted();
    void missingFolderCountsNothing();
    void cancelDuringCount();
};

void TestIntegrityCheck::verdict_data()
{
    // The numbers are kept as text so that rows can hold values such as "10 files". Column names
    // and types must match the QFETCH calls in verdict().
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reason"); // "" passes
    QTest::newRow("both right") << "10000"
                                << "10"
                                << "";
    QTest::newRow("size one more") << "10001"
                                   << "10" << kTextA;
    QTest::newRow("count one more") << "10000"
                                    << "11" << kTextB;
    // Both values are wrong, 9000 against 10000 and 9 against 10, but only the size is reported.
    QTest::newRow("both differ: size wins") << "9000"
                                            << "9" << kTextA;
    // The leading number counts: "10000 bytes" is taken as 10000 and "10 files" as 10.
    QTest::newRow("numbers with text after them") << "10000 bytes"
                                                  << "10 files"
                                                  << "";
    // 10.4 becomes 10, which equals the ten files found.
    QTest::newRow("fraction in the count rounds") << "10000"
                                                  << "10.4"
                                                  << "";
    // The size is not rounded, so 10000.5 against 10000 is a mismatch although the count agrees.
    QTest::newRow("fraction in the size is exact") << "10000.5"
                                                   << "10" << kTextA;
}

void TestIntegrityCheck::verdict()
{
    QFETCH(QString, space);
    QFETCH(QString, number);
    QFETCH(QString, reason);
    TestSandbox sandbox;
    makeTenFiles(sandbox);
    writeSif(sandbox, {"RequiredDiskSpace=" + space, "FileNumberCheck=" + number});
    RecordingHost host;
    fillHost(host);
    // An empty reason stands for a pass, so one expression gives both expectations: a pass returns
    // true and leaves LibraryChanged set, a mismatch returns false and clears it.
    QCOMPARE(CheckFileIntegrity(host), reason.isEmpty());
    QCOMPARE(host.values.LibraryChanged, reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY(sandbox.prompts().records().isEmpty());
    } else {
        const QList<platform::MessageRequest> messages = sandbox.prompts().messages();
        // QCOMPARE leaves the test function when it fails, so messages[0] is not read from an
        // empty list.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reason + QStringLiteral("\r\nThe scenery was not successfully installed."));
        QCOMPARE(messages[0].caption, QStringLiteral("Error installing Oslo Airport"));
        QCOMPARE(messages[0].icon, platform::Icon::Critical);
        QCOMPARE(messages[0].buttons, platform::Buttons::Ok);
    }
    // The row is ticked after a failure too.
    const QStringList rows = host.eventsStartingWith({"bold", "done", "op", "repaint"});
    // The operation text is set, then emptied, before the row is marked done; the order is the
    // same for a pass and a mismatch.
    QCOMPARE(rows, QStringList({"bold P4", "op Control file integrity", "op ", "done P4", "repaint"}));
    // One yield per file, in the failing rows too: the count runs to the end before the verdict.
    QCOMPARE(host.yields, 10);
}

void TestIntegrityCheck::skippedWithoutBothKeys_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("neither") << QStringList();
    // A size of 5 would be a mismatch against 10000 bytes, so a pass here means the comparison was
    // left out.
    QTest::newRow("only the size") << QStringList({"RequiredDiskSpace=5"});
    QTest::newRow("only the count") << QStringList({"FileNumberCheck=5"});
    // A count of 0 is treated like a missing key, and the wrong size beside it raises no error.
    QTest::newRow("count 0") << QStringList({"RequiredDiskSpace=5", "FileNumberCheck=0"});
    QTest::newRow("size not a number") << QStringList({"RequiredDiskSpace=lots", "FileNumberCheck=5"});
}

void TestIntegrityCheck::skippedWithoutBothKeys()
{
    QFETCH(QStringList, keys);
    TestSandbox sandbox;
    makeTenFiles(sandbox);
    writeSif(sandbox, keys);
    RecordingHost host;
    fillHost(host);
    QVERIFY(CheckFileIntegrity(host));
    // The whole event list is compared, so a progress bar event would fail the test. Together with
    // zero yields this shows that no file was counted.
    QCOMPARE(host.events, QStringList({"bold P4", "op Control file integrity", "op ", "done P4", "repaint"}));
    QCOMPARE(host.yields, 0);
    QVERIFY(host.values.LibraryChanged);
}

void TestIntegrityCheck::barStopsBelowMaximum()
{
    TestSandbox sandbox;
    makeTenFiles(sandbox);
    writeSif(sandbox, {"RequiredDiskSpace=10000", "FileNumberCheck=10"});
    RecordingHost host;
    fillHost(host);
    QVERIFY(CheckFileIntegrity(host));
    // The bar goes to 0 before its range is set. The tenth file produces no "value 10", so the
    // last position stays one below the maximum.
    QCOMPARE(host.eventsStartingWith({"value", "range"}),
             QStringList({"value 0", "range 10", "value 1", "value 2", "value 3", "value 4", "value 5", "value 6",
                          "value 7", "value 8", "value 9"}));
}

void TestIntegrityCheck::oddEntriesCounted()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kScen + QStringLiteral("\\.hidden"), QByteArray(7, 'h')));
    QVERIFY(sandbox.writeWin(kScen + QStringLiteral("\\readonly.bgl"), QByteArray(5, 'r')));
    // Without write permission the file must still count with its 5 bytes.
    QFile::setPermissions(sandbox.host(kScen + QStringLiteral("\\readonly.bgl")), QFileDevice::ReadOwner);
    QVERIFY(sandbox.writeWin(kScen + QStringLiteral("\\empty.txt"), QByteArray()));
    // A folder without files adds nothing to either sum.
    QVERIFY(QDir().mkpath(sandbox.host(kScen + QStringLiteral("\\texture\\empty"))));
    QVERIFY(QDir().mkpath(sandbox.host(kScen + QStringLiteral("\\.hiddenfolder"))));
    QVERIFY(sandbox.writeWin(kScen + QStringLiteral("\\.hiddenfolder\\x"), QByteArray(3, 'x')));
    // A FIFO is listed like a file of no bytes, and never opened.
    QCOMPARE(::mkfifo(QFile::encodeName(sandbox.host(kScen) + QStringLiteral("/pipe")).constData(), 0600), 0);
    // The bytes are 7 for .hidden, 5 for readonly.bgl, 0 for empty.txt, 3 for .hiddenfolder\x and
    // 0 for the pipe: 15 in 5 entries.
    writeSif(sandbox, {"RequiredDiskSpace=15", "FileNumberCheck=5"});
    RecordingHost host;
    fillHost(host);
    QVERIFY(CheckFileIntegrity(host));
}

void TestIntegrityCheck::linksToFoldersNotEntered()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kScen + QStringLiteral("\\a.bgl"), QByteArray(10, 'a')));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Elsewhere\\big.bin"), QByteArray(100, 'b')));
    const QString scen = sandbox.host(kScen);
    // A link out of the folder, one round in a circle, and one to a file.
    QVERIFY(QFile::link(sandbox.host(QStringLiteral("C:\\Elsewhere")), scen + QStringLiteral("/out")));
    QVERIFY(QFile::link(scen, scen + QStringLiteral("/loop")));
    QVERIFY(QFile::link(scen + QStringLiteral("/a.bgl"), scen + QStringLiteral("/alias.bgl")));
    QVERIFY(QFile::link(scen + QStringLiteral("/gone"), scen + QStringLiteral("/dangling")));
    // a.bgl and alias.bgl count 10 bytes each, so a link to a file has the size of its target. The
    // two folder links and the dangling one add nothing; entering "out" would add the 100 bytes of
    // big.bin.
    writeSif(sandbox, {"RequiredDiskSpace=20", "FileNumberCheck=2"});
    RecordingHost host;
    fillHost(host);
    QVERIFY(CheckFileIntegrity(host));
}

void TestIntegrityCheck::filesOutsideNotCounted()
{
    TestSandbox sandbox;
    makeTenFiles(sandbox);
    // Oslo_1 starts with the same text as the scenery folder's path, so a count by mere path
    // prefix would take in this file and fail.
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Scenery\\Oslo_1\\other.bgl"), QByteArray(1000, 'o')));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\FS2002\\texture\\put.bmp"), QByteArray(1000, 'p')));
    writeSif(sandbox, {"RequiredDiskSpace=10000", "FileNumberCheck=10"});
    RecordingHost host;
    fillHost(host);
    QVERIFY(CheckFileIntegrity(host));
}

void TestIntegrityCheck::missingFolderCountsNothing()
{
    TestSandbox sandbox;
    writeSif(sandbox, {"RequiredDiskSpace=10000", "FileNumberCheck=10"});
    RecordingHost host;
    fillHost(host);
    // An absent folder gives 0 files and 0 bytes, which are compared like any other result. The
    // size is judged first, hence the size message.
    QVERIFY(!CheckFileIntegrity(host));
    // value(0) yields a default request if no prompt was shown, so the comparison fails instead of
    // reading past the end of the list.
    QCOMPARE(sandbox.prompts().messages().value(0).text,
             kTextA + QStringLiteral("\r\nThe scenery was not successfully installed."));
}

void TestIntegrityCheck::cancelDuringCount()
{
    TestSandbox sandbox;
    makeTenFiles(sandbox);
    writeSif(sandbox, {"RequiredDiskSpace=10000", "FileNumberCheck=10"});
    RecordingHost host;
    fillHost(host);
    // The SIF values are right, so a false result can come only from the cancel at the fourth
    // yield.
    host.cancelAtYield = 4;
    QVERIFY(!CheckFileIntegrity(host));
    QCOMPARE(host.yields, 4);
    QVERIFY(sandbox.prompts().records().isEmpty());
    QVERIFY(host.eventsStartingWith({"done"}).isEmpty());
    // A cancel differs from a mismatch: there is no message, the row is not marked done and the
    // flag keeps its value.
    QVERIFY(host.values.LibraryChanged);
}

// Runs the tests without a GUI application object. The .moc file is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIntegrityCheck)
#include "test_integritycheck.moc"
