/*
 * Kills a helper process while it saves in a loop, fifty times over, and checks that scenery.cfg
 * is not left half written. The two contents the helper alternates between are first produced here
 * through the library class, and after each kill the file must equal one of them byte for byte.
 * Each round starts from the file the kill before it left behind.
 */
#include "libraryfixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>

using namespace libraryfixture;

class TestSceneryKill : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void killDuringSaveLeavesOldOrNew();
};

// A save killed at any moment leaves scenery.cfg whole: the old content or the new one.
void TestSceneryKill::killDuringSaveLeavesOldOrNew()
{
    const QString helper = TestSandbox::binFolder() + QStringLiteral("/library_saveloop");
    if (!QFileInfo::exists(helper))
        QSKIP("library_saveloop not built");
    TestSandbox box;
    const QString cfg = QStringLiteral("C:\\FS\\scenery.cfg");
    // A large library makes each save take longer, so more kills fall inside one.
    QStringList lines;
    for (int n = 1; n <= 5000; ++n)
        lines << area(n, QStringLiteral("Area %1 \xE9").arg(n), QStringLiteral("Addon\\A%1").arg(n), n);
    QVERIFY(box.writeWin(cfg, crlf(lines)));
    makeScenery(box, QStringLiteral("C:\\FS\\Addon\\Extra"));

    // The two contents the helper writes in turn.
    library::SceneryLibrary library;
    library.LoadSceneryCFG(cfg);
    library.SaveSceneryCFG();
    const QByteArray without = box.readWin(cfg);
    library.LoadSceneryCFG(cfg);
    library.AddSceneryArea(QStringLiteral("Extra|Addon\\Extra||TRUE"), true);
    // Goes to another file, so scenery.cfg still holds the content without the extra area when the
    // first round starts.
    library.SaveSceneryCFG(false, QStringLiteral("C:\\FS\\with.cfg"));
    const QByteArray with = box.readWin(QStringLiteral("C:\\FS\\with.cfg"));
    QVERIFY(with != without && !without.isEmpty());

    // The fixed seed repeats the same series of delays, from 20 to 399 ms, in each run.
    QRandomGenerator random(20240601);
    int sawWith = 0;
    for (int round = 0; round < 50; ++round) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(helper, {cfg});
        QVERIFY(process.waitForStarted());
        QTest::qSleep(static_cast<int>(random.bounded(20, 400)));
        QVERIFY2(process.state() == QProcess::Running, "the helper stopped on its own");
        ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
        // SIGKILL cannot be caught, so the helper gets no chance to clean up. The file is read
        // only once the process is gone.
        QVERIFY(process.waitForFinished());

        const QByteArray now = box.readWin(cfg);
        QVERIFY2(now == without || now == with,
                 qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(now.size())));
        sawWith += now == with;
        library::SceneryLibrary check;
        check.LoadSceneryCFG(cfg);
        QVERIFY(check.rowCount() == 5000 || check.rowCount() == 5001);
    }
    QVERIFY(box.prompts().records().isEmpty());
    // Only reported and not checked, because which content a kill finds depends on timing.
    qInfo("%d of 50 kills found the new content", sawWith);
}

QTEST_GUILESS_MAIN(TestSceneryKill)
#include "test_scenerykill.moc"
