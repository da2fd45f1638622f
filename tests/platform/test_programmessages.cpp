/*
 * Starts the built programs as separate processes and checks their exit code, their output and the
 * files around them. Each test prepares a sandbox and an environment, hands both to run, and
 * compares the Run it gets back. The environment is passed to the child alone, so the test process
 * keeps its own.
 */
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

// What the programs print on standard error on a normal run: only what concerns the person
// (the malformed entries of the drive map, once), no Qt warnings; and what a listing run creates.
class TestProgramMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void malformedDrivesNamedOnce_data();
    void malformedDrivesNamedOnce();
    void listingInAWinePrefixCreatesNothing();
};

namespace {

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Waits without a time limit; QProcess buffers both channels meanwhile, so they can be read in one
// go after the end.
Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(TestSandbox::binFolder() + '/' + program, arguments);
    process.waitForFinished(-1);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

const QByteArray kCfg = "[General]\r\nTitle=FS\r\n\r\n[Area.001]\r\nTitle=Base\r\nLocal=Scenery\\Base\r\n"
                        "Layer=1\r\nActive=TRUE\r\n";

} // namespace

void TestProgramMessages::malformedDrivesNamedOnce_data()
{
    // clang-format off
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");   // "%1": the drive C: folder
    QTest::newRow("ombrix --list") << "ombrix" << QStringList({"--list", "%1/scenery.cfg"});
    QTest::newRow("zelvane --list") << "zelvane" << QStringList({"--list", "%1/p.sif"});
    // clang-format on
}

void TestProgramMessages::malformedDrivesNamedOnce()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    TestSandbox box;
    const QString c = box.driveRoot('C');
    QVERIFY(TestSandbox::writeFile(c + "/scenery.cfg", kCfg));
    QVERIFY(TestSandbox::writeFile(c + "/p.sif", "SIF    1        19"
                                                 "1|a|x "));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Five entries: the first is good, "bad" has no "=", "X=/x" lacks the colon, the empty one
    // between two semicolons is passed over without a word, and "D:=relative" is not an absolute
    // path. That leaves three to complain about.
    env.insert("TORVEX_DRIVES", "C:=" + c + ";bad;X=/x;;D:=relative");
    arguments.replaceInStrings("%1", c);
    const Run result = run(program, arguments, env);
    QCOMPARE(result.code, 0);
    const QList<QByteArray> lines = result.err.trimmed().split('\n');
    // Exactly three lines: a repeated complaint or a Qt warning would add a fourth. The trimming
    // matters, since the final line break would otherwise yield an empty last piece.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(program.toUtf8() + ": TORVEX_DRIVES: \"bad\" skipped"), result.err);
    QVERIFY2(lines.at(1).startsWith(program.toUtf8() + ": TORVEX_DRIVES: \"X=/x\" skipped"), result.err);
    QVERIFY2(lines.at(2).startsWith(program.toUtf8() + ": TORVEX_DRIVES: \"D:=relative\" skipped"), result.err);
}

// The fault: every run made users/<user>/AppData/Local/Temp wherever C: pointed, and said nothing.
void TestProgramMessages::listingInAWinePrefixCreatesNothing()
{
    TestSandbox box;
    const QString prefix = box.root() + "/prefix";
    QVERIFY(QDir().mkpath(prefix + "/dosdevices"));
    QVERIFY(TestSandbox::writeFile(prefix + "/drive_c/FS2002/scenery.cfg", kCfg));
    // The link is relative to dosdevices, where it lies, and so leads to prefix/drive_c.
    QVERIFY(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("TORVEX_DRIVES");
    env.insert("WINEPREFIX", prefix);
    // Taken after the last preparation and before the run, so any difference later comes from the
    // program.
    const QStringList before = treeOf(prefix);
    const Run result = run("ombrix", {"--list", prefix + "/drive_c/FS2002/scenery.cfg"}, env);
    QCOMPARE(result.code, 0);
    // The last column is empty, hence the tab before the line break.
    QCOMPARE(result.out, QByteArray("1\tTRUE\tBase\tScenery\\Base\t\n"));
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(treeOf(prefix), before);
}

QTEST_GUILESS_MAIN(TestProgramMessages)
#include "test_programmessages.moc"
