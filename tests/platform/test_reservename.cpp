/*
 * Checks that reserveFile and reserveFolder claim a name by creating it, and that they tell a name
 * they got from one already held and from a failure. The first tests run in one thread and compare
 * the disk with the answer. The last one lets many threads compete for the same names and counts
 * the winners, which a check for existence followed by a separate creation could not pass
 * reliably.
 */
#include "platform/reservename.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

using platform::Reservation;
using platform::reserveFile;
using platform::reserveFolder;

Q_DECLARE_METATYPE(Reservation)

class TestReserveName : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takenBy_data();
    void takenBy();
    void newNames();
    void failureHasAReason();
    void oneWinnerAmongMany();
};

void TestReserveName::takenBy_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("file") << "file";
    QTest::newRow("folder") << "folder";
    QTest::newRow("link") << "link";
    QTest::newRow("dangling link") << "dangling";
}

// Whatever holds a name, neither kind of reservation gets it, and nothing behind it changes.
void TestReserveName::takenBy()
{
    QFETCH(QString, what);
    TestSandbox box;
    const QString name = box.root() + "/setup.sif";
    const QString target = box.root() + "/target.txt";
    TestSandbox::writeFile(target, "t");
    // The link row points at a real file and the dangling row at a path that is never made, so the
    // checks at the end show whether a reservation went through either link.
    if (what == "file")
        TestSandbox::writeFile(name, "x");
    else if (what == "folder")
        QVERIFY(QDir().mkdir(name));
    else
        QVERIFY(QFile::link(what == "link" ? target : box.root() + "/gone", name));
    QCOMPARE(reserveFile(name), Reservation::Taken);
    QCOMPARE(reserveFolder(name), Reservation::Taken);
    QCOMPARE(TestSandbox::readFile(target), QByteArray("t"));
    QVERIFY(!QFileInfo::exists(box.root() + "/gone"));
}

void TestReserveName::newNames()
{
    TestSandbox box;
    QCOMPARE(reserveFolder(box.root() + "/Torvex_Auto"), Reservation::Reserved);
    QVERIFY(QFileInfo(box.root() + "/Torvex_Auto").isDir());
    // The folder made by the first call is itself the reservation, so a second call finds it and
    // is turned away.
    QCOMPARE(reserveFolder(box.root() + "/Torvex_Auto"), Reservation::Taken);
    QCOMPARE(reserveFile(box.root() + "/setup.cab"), Reservation::Reserved);
    QCOMPARE(QFileInfo(box.root() + "/setup.cab").size(), 0);
    QCOMPARE(reserveFile(box.root() + "/setup.cab"), Reservation::Taken);
}

void TestReserveName::failureHasAReason()
{
    TestSandbox box;
    QString error;
    QCOMPARE(reserveFile(box.root() + "/no/such/folder/x", &error), Reservation::Failed);
    // This is the system's own untranslated text for ENOENT, so the comparison depends on the
    // language of the messages.
    QCOMPARE(error, QStringLiteral("No such file or directory"));
    // Emptied so that the text of the first failure cannot satisfy the next check.
    error.clear();
    QCOMPARE(reserveFolder(QString(), &error), Reservation::Failed);
    QVERIFY(!error.isEmpty());
}

// Many takers at once: each name goes to exactly one of them.
void TestReserveName::oneWinnerAmongMany()
{
    TestSandbox box;
    constexpr int kTakers = 16;
    constexpr int kNames = 20;
    std::atomic<int> folders[kNames] = {};
    std::atomic<int> files[kNames] = {};
    std::vector<std::thread> takers;
    const QString root = box.root();
    for (int t = 0; t < kTakers; ++t) {
        // Each thread has its own copy of root, but the counters are shared by reference and
        // therefore have to be atomic.
        takers.emplace_back([&, root] {
            for (int n = 0; n < kNames; ++n) {
                if (reserveFolder(root + QStringLiteral("/Torvex_Auto%1").arg(n)) == Reservation::Reserved)
                    ++folders[n];
                if (reserveFile(root + QStringLiteral("/setup%1.sif").arg(n)) == Reservation::Reserved)
                    ++files[n];
            }
        });
    }
    // Join before any QCOMPARE: a failed one returns from the function, and destroying a thread
    // that is still joinable ends the process.
    for (std::thread &taker : takers)
        taker.join();
    for (int n = 0; n < kNames; ++n) {
        // 0 would mean that every taker was turned away, 2 or more that several got the same name.
        QCOMPARE(folders[n].load(), 1);
        QCOMPARE(files[n].load(), 1);
    }
}

QTEST_GUILESS_MAIN(TestReserveName)
#include "test_reservename.moc"
