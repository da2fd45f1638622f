/*
 * Runs the [processfiles] script of a SIF text file against a sandbox and compares the folder tree
 * and the event log it leaves. A World holds the sandbox and the host with their folders already
 * set; a test writes payload and script into it, calls ProcessFiles, and then reads both results.
 * The log shows two passes: the commands are read and counted first, and then they run one by one,
 * with a yield at which a Cancel can stop them. Progress for the script takes up the overall bar
 * from 30 upwards.
 */
#include "installer/engine/processfiles.h"

#include "tests/engine/recordinghost.h"
#include "tests/engine/zipfixture.h"
#include "tests/support/filekinds.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

namespace {

const QString kSif = QStringLiteral("C:\\Payload\\oslo.sif");

// A SIF text file of these lines (CR LF), with a [general] section before the script.
QByteArray sifText(const QStringList &lines, const QByteArray &end = "\r\n")
{
    // Every line gets the line end, the last one too; a test that needs a file without it has to
    // cut it off. Text goes through Latin-1, so lines must keep to that character set.
    QByteArray text = "[general]" + end + "title=Oslo" + end;
    for (const QString &line : lines)
        text += line.toLatin1() + end;
    return text;
}

// The sandbox is declared before the host, so it is built first and destroyed last.
struct World {
    TestSandbox sandbox;
    RecordingHost host;

    World()
    {
        host.values.ScenFolder = QStringLiteral("C:\\FS\\Scenery\\Oslo");
        host.values.PayloadFolder = QStringLiteral("C:\\Payload");
        host.values.SimFolder = QStringLiteral("C:\\FS");
        host.pages.sifPath = kSif;
        // The parent of the scenery folder is made, but not the folder itself. A script has to
        // create it with MD, which lets a test tell from its existence whether a command ran.
        QDir().mkpath(sandbox.host(QStringLiteral("C:\\FS\\Scenery")));
        QDir().mkpath(sandbox.host(QStringLiteral("C:\\Payload")));
    }
    bool script(const QStringList &lines, const QByteArray &end = "\r\n")
    {
        return sandbox.writeWin(kSif, sifText(lines, end));
    }
    QString scenery() const { return sandbox.host(host.values.ScenFolder); }
};

// The texts of the current-operation label, in order.
QStringList operations(const RecordingHost &host)
{
    QStringList texts;
    // Cuts off the three characters of "op ". The event that clears the label at the end of a run
    // therefore shows up as an empty text.
    for (const QString &event : host.eventsStartingWith({"op "}))
        texts << event.mid(3);
    return texts;
}

// Three commands; the section header put in front of them is the fourth line.
const QStringList kFourLines = {"MD <scenpath>", "MD <scenpath>\\texture", "UNZIP <filepath>\\data.zip:<scenpath>"};

} // namespace

// A test that runs a script builds its own World, so no files or events carry over from one slot
// or data row to the next.
class TestProcessFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fourLineScript_data();
    void fourLineScript();
    void progressOfTheCommands();
    void lowerCaseKeywordsMixedPlaceholders();
    void driveLetterSplitDoesNothing();
    void deleteReadAsDel();
    void libraryReferenceCopy_data();
    void libraryReferenceCopy();
    void headerMatch_data();
    void headerMatch();
    void laterSectionsAreRead();
    void sifOfOtherKind_data();
    void sifOfOtherKind();
    void nestedArchives();
    void cancelStopsTheScript();
    void scriptProgressInSinglePrecision();
};

void TestProcessFiles::fourLineScript_data()
{
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("lineEnd");
    // The rows combine the end marker, present or absent, with the three kinds of line end. The LF
    // row also writes the marker in capitals, to show that its case does not matter.
    QTest::newRow("with ---eos---") << true << QByteArray("\r\n");
    QTest::newRow("without ---eos---") << false << QByteArray("\r\n");
    QTest::newRow("with ---EOS---, LF") << true << QByteArray("\n");
    QTest::newRow("without, CR, no last line end") << false << QByteArray("\r");
}

void TestProcessFiles::fourLineScript()
{
    QFETCH(bool, closed);
    QFETCH(QByteArray, lineEnd);
    World world;
    QVERIFY(writeZip(world.sandbox.host("C:\\Payload\\data.zip"),
                     {{"scenery/oslo.bgl", "bgl", false, {}}, {"texture/oslo.bmp", "bmp", false, {}}}));
    QStringList lines = QStringList{"[processfiles]"} + kFourLines;
    if (closed)
        lines << (lineEnd == "\n" ? "---EOS---" : "---eos---");
    QByteArray text = sifText(lines, lineEnd);
    // One byte is enough here because the line end of this row is a lone CR. The last line then
    // ends with the file.
    if (!closed && lineEnd == "\r")
        text.chop(1);
    QVERIFY(world.sandbox.writeWin(kSif, text));

    QVERIFY(installer::ProcessFiles(world.host));
    if (closed) {
        QCOMPARE(treeOf(world.scenery()), QStringList({"scenery", "scenery/oslo.bgl", "texture", "texture/oslo.bmp"}));
        // The reading texts all come before the first command's text, as the script is read whole
        // before it runs. A label shows the last part of the path, so "<scenpath>\texture" becomes
        // "texture", and UNZIP names its source.
        QCOMPARE(operations(world.host),
                 QStringList({"Reading commands: 1", "Reading commands: 2", "Reading commands: 3", "MD <scenpath>",
                              "MD texture", "UNZIP data.zip", ""}));
    } else {
        // The UNZIP line is the file's last: it is never read as a command.
        QCOMPARE(treeOf(world.scenery()), QStringList({"texture"}));
        QCOMPARE(operations(world.host),
                 QStringList({"Reading commands: 1", "Reading commands: 2", "MD <scenpath>", "MD texture", ""}));
    }
    QCOMPARE(world.host.events.first(), QStringLiteral("bold P2"));
    // The run ends in the same way with or without the marker: label cleared, P2 done, repaint.
    QCOMPARE(world.host.events.mid(world.host.events.size() - 3), QStringList({"op ", "done P2", "repaint"}));
}

void TestProcessFiles::progressOfTheCommands()
{
    World world;
    QVERIFY(world.script(QStringList{"[processfiles]"} + kFourLines + QStringList{"---eos---"}));
    // Yields are logged only with this switch on; it lets the order of label, bars and yield be
    // checked.
    world.host.recordYields = true;
    // No data.zip: the UNZIP does nothing and leaves the bar alone.
    QVERIFY(installer::ProcessFiles(world.host));
    const QStringList log = world.host.events;
    const qsizetype start = log.indexOf("range 4");
    // indexOf gives -1 when the event is missing, so this also guards the mid() below.
    QVERIFY(start > 0);
    // Three commands give range 4, and the overall value is i / 4 * 70 + 30: 47.5, 65 and 82.5.
    // The steps are counted whether or not a command found anything to do.
    QCOMPARE(log.mid(start), QStringList({"range 4", "op MD <scenpath>", "overall 47.5", "value 1", "yield",
                                          "op MD texture", "overall 65", "value 2", "yield", "op UNZIP data.zip",
                                          "overall 82.5", "value 3", "yield", "op ", "done P2", "repaint"}));
}

void TestProcessFiles::lowerCaseKeywordsMixedPlaceholders()
{
    World world;
    QVERIFY(world.sandbox.writeWin("C:\\Payload\\oslo.bgl", "bgl"));
    QVERIFY(world.script(
        {"[ProcessFiles]", "md <SCENPATH>\\Scenery", "copy <FilePath>\\oslo.bgl:<ScenPath>\\Scenery", "---eos---"}));
    QVERIFY(installer::ProcessFiles(world.host));
    // Header, keywords and placeholders are matched in any case, but the new folder keeps the case
    // written in the script. The label shows the keyword in capitals.
    QCOMPARE(treeOf(world.scenery()), QStringList({"Scenery", "Scenery/oslo.bgl"}));
    QVERIFY(operations(world.host).contains("COPY oslo.bgl"));
}

void TestProcessFiles::driveLetterSplitDoesNothing()
{
    World world;
    QVERIFY(world.sandbox.writeWin("C:\\data\\a.bgl", "bgl"));
    QDir().mkpath(world.scenery());
    // Source and target are split at the first colon, which here belongs to the drive letter. Both
    // lines thus have the source "C", which does not exist, so nothing is copied.
    QVERIFY(world.script({"[processfiles]", "COPY C:\\data\\a.bgl", "COPY C:\\data\\a.bgl:<scenpath>", "---eos---"}));
    // Taken after the script is written, so a difference can come only from the run itself.
    const QStringList before = treeOf(world.sandbox.root());
    QVERIFY(installer::ProcessFiles(world.host));
    QCOMPARE(treeOf(world.sandbox.root()), before);
    // Skips the two reading texts.
    QCOMPARE(operations(world.host).mid(2, 2), QStringList({"COPY C", "COPY C"}));
}

void TestProcessFiles::deleteReadAsDel()
{
    World world;
    QVERIFY(world.sandbox.writeWin("C:\\FS\\Scenery\\Oslo\\a.bgl", "bgl"));
    // The keyword is recognised by its first three letters, so the rest of DELETE becomes part of
    // the path. The label still reads "DEL a.bgl", as it takes what follows the last backslash.
    QVERIFY(world.script({"[processfiles]", "DELETE <scenpath>\\a.bgl", "DEL <scenpath>\\missing.bgl", "---eos---"}));
    QVERIFY(installer::ProcessFiles(world.host));
    // A DEL of "TE <scenpath>\a.bgl": nothing of that name, nothing deleted.
    QCOMPARE(operations(world.host).mid(2, 2), QStringList({"DEL a.bgl", "DEL missing.bgl"}));
    QCOMPARE(treeOf(world.scenery()), QStringList({"a.bgl"}));
}

void TestProcessFiles::libraryReferenceCopy_data()
{
    // clang-format off
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("copied");
    // The reference names a file and its size in bytes, and stands for the folder of the scenery
    // area that holds such a file. The wildcard ignores case, so A.BMP is copied as well, and
    // c.txt is not.
    QTest::newRow("existing area")
        << "<existing.bgl|12345>" << QStringList({"texture", "texture/A.BMP", "texture/b.bmp"});
    // The name fits but the size does not, so no area is found. The folder made by MD is all that
    // is left.
    QTest::newRow("no area holds it") << "<existing.bgl|999>" << QStringList({"texture"});
    // clang-format on
}

void TestProcessFiles::libraryReferenceCopy()
{
    QFETCH(QString, reference);
    QFETCH(QStringList, copied);
    World world;
    // The size has to equal the number in the first row's reference.
    QVERIFY(world.sandbox.writeWin("C:\\FS\\Addon\\Bergen\\scenery\\existing.bgl", QByteArray(12345, 'b')));
    for (const char *name : {"A.BMP", "b.bmp", "c.txt"})
        QVERIFY(world.sandbox.writeWin(QStringLiteral("C:\\FS\\Addon\\Bergen\\texture\\") + name, name));
    QVERIFY(world.sandbox.writeWin("C:\\FS\\scenery.cfg", "[Area.001]\r\nTitle=Bergen\r\nLocal=Addon\\Bergen\r\n"
                                                          "Layer=1\r\nActive=TRUE\r\n"));
    // The areas must be in the model before the run, since the reference is looked up there. Local
    // is relative to the simulator folder: Addon\Bergen means C:\FS\Addon\Bergen.
    QVERIFY(world.host.model.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    QVERIFY(world.script({"[processfiles]", "MD <scenpath>\\texture",
                          "COPY " + reference + "\\texture\\*.bmp:<scenpath>\\texture", "---eos---"}));
    QVERIFY(installer::ProcessFiles(world.host));
    QCOMPARE(treeOf(world.scenery()), copied);
}

void TestProcessFiles::headerMatch_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("found");
    // The whole line has to equal the header, apart from case. Nothing is trimmed, so one blank or
    // a comment on the line makes the script go unseen.
    QTest::newRow("as written") << "[processfiles]" << true;
    QTest::newRow("other case") << "[PROCESSFILES]" << true;
    QTest::newRow("blank after") << "[processfiles] " << false;
    QTest::newRow("blank before") << " [processfiles]" << false;
    QTest::newRow("comment after") << "[processfiles] ; script" << false;
    QTest::newRow("other section") << "[processfile]" << false;
}

void TestProcessFiles::headerMatch()
{
    QFETCH(QString, header);
    QFETCH(bool, found);
    World world;
    QVERIFY(world.script({header, "MD <scenpath>", "---eos---"}));
    QVERIFY(installer::ProcessFiles(world.host));
    QCOMPARE(QFileInfo(world.scenery()).isDir(), found);
    // Without commands the bar's range is 1.
    QCOMPARE(world.host.eventsStartingWith({"range"}), QStringList({found ? "range 2" : "range 1"}));
}

void TestProcessFiles::laterSectionsAreRead()
{
    World world;
    // A new section header does not end the script. "last line" stands at the end because, without
    // an end marker, the last line is dropped; otherwise that would hit the MD for "later".
    QVERIFY(world.script(
        {"[processfiles]", "MD <scenpath>", "[Area.1]", "Mdate=1", "runway=1", "md <scenpath>\\later", "last line"}));
    QVERIFY(installer::ProcessFiles(world.host));
    QCOMPARE(treeOf(world.scenery()), QStringList({"later"}));
    // Two lines are plain MD commands, yet a third is counted, so a line of the [Area.1] section
    // is taken for a command too. It leaves nothing in the scenery folder.
    QCOMPARE(operations(world.host).mid(0, 3),
             QStringList({"Reading commands: 1", "Reading commands: 2", "Reading commands: 3"}));
}

void TestProcessFiles::sifOfOtherKind_data()
{
    addOtherKindRows();
}

void TestProcessFiles::sifOfOtherKind()
{
    QFETCH(OtherKind, kind);
    World world;
    // Puts the other kind at the SIF's own path, where a text file would normally be.
    QVERIFY(makeOtherKind(kind, world.sandbox.host(kSif)));
    // Never blocks: no script, nothing done.
    QVERIFY(installer::ProcessFiles(world.host));
    QCOMPARE(world.host.eventsStartingWith({"range"}), QStringList({"range 1"}));
    QVERIFY(world.host.events.contains("done P2"));
}

void TestProcessFiles::nestedArchives()
{
    World world;
    // Built outside the payload folder, as it is needed just for its bytes, which become a member
    // of outer.zip.
    const QString inner = world.sandbox.root() + "/inner.zip";
    QVERIFY(writeZip(inner, {{"scenery/deep/oslo.bgl", "deep", false, {}}, {"texture/", {}, false, {}}}));
    QVERIFY(writeZip(world.sandbox.host("C:\\Payload\\outer.zip"),
                     {{"data/inner.zip", fileBytes(inner), true, {}}, {"readme.txt", "r", false, {}}}));
    // The order matters: the second UNZIP reads the archive the first one wrote, and DEL may
    // remove it only after that.
    QVERIFY(world.script({"[processfiles]", "MD <scenpath>", "UNZIP <filepath>\\outer.zip:<scenpath>",
                          "UNZIP <scenpath>\\data\\inner.zip:<scenpath>\\data", "DEL <scenpath>\\data\\inner.zip",
                          "---eos---"}));
    QVERIFY(installer::ProcessFiles(world.host));
    QCOMPARE(treeOf(world.scenery()), QStringList({"data", "data/scenery", "data/scenery/deep",
                                                   "data/scenery/deep/oslo.bgl", "data/texture", "readme.txt"}));
    // Each UNZIP gives the bar its own range, then the script's again.
    QCOMPARE(world.host.eventsStartingWith({"range"}),
             QStringList({"range 5", "range 0", "range 5", "range 0", "range 5"}));
}

void TestProcessFiles::cancelStopsTheScript()
{
    World world;
    QVERIFY(world.script({"[processfiles]", "MD <scenpath>", "MD <scenpath>\\a", "MD <scenpath>\\b", "---eos---"}));
    // The label is set before the yield, so the callback sees "MD a" while that folder is still to
    // be made. The empty check covers a yield that comes before the first label.
    world.host.onYield = [&world] {
        const QStringList texts = operations(world.host);
        if (!texts.isEmpty() && texts.last() == QLatin1String("MD a"))
            world.host.values.Cancel.request();
    };
    QVERIFY(!installer::ProcessFiles(world.host));
    // The command whose yield heard the Cancel does not run, nor any after it.
    QCOMPARE(treeOf(world.scenery()), QStringList());
    QVERIFY(!world.host.events.contains("done P2"));
}

void TestProcessFiles::scriptProgressInSinglePrecision()
{
    // 1 / 3 * 70 + 30 in single precision is 53.333336, not double's 53.333333.
    QCOMPARE(installer::ScriptOverallValue(1, 2), 1.0f / 3.0f * 70.0f + 30.0f);
    QVERIFY(double(installer::ScriptOverallValue(1, 2)) != 1.0 / 3.0 * 70.0 + 30.0);
    // 3 / 4 * 70 + 30 has an exact binary value, so no rounding is involved in this case.
    QCOMPARE(installer::ScriptOverallValue(3, 3), 82.5f);
}

QTEST_GUILESS_MAIN(TestProcessFiles)
#include "test_processfiles.moc"
