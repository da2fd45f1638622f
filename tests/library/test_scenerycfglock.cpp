/*
 * Tests the lock that keeps two programs from changing one scenery.cfg at once. Each test takes
 * the lock by constructing a SceneryCfgLock and reads the outcome from isLocked() and, where the
 * reason matters, errorString(). The lock is held on a separate file beside the library and ends
 * with unlock() or with the object. With 0 as the second argument a refused lock comes back
 * instead of waiting for the holder, which here could never let go because both live in one
 * thread.
 */
#include "library/scenerycfglock.h"
#include "tests/support/testsandbox.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using library::SceneryCfgLock;

namespace {
const QString kCfg = QStringLiteral("C:\\FS\\scenery.cfg");
} // namespace

class TestSceneryCfgLock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondHolderWaitsForTheFirst();
    void oneLockWhateverTheLetterCase();
    void movedLockKeepsHolding();
    void lockFileIsHiddenBesideTheLibrary();
    void plantedLinkIsNotFollowed();
    void fifoDoesNotHang();
    void unmappedDriveIsRefused();
};

// Covers both ways of releasing: unlock() lets a third object in while the first still exists, and
// the end of the block frees the third for the last one.
void TestSceneryCfgLock::secondHolderWaitsForTheFirst()
{
    TestSandbox box;
    QVERIFY(box.writeWin(kCfg, "[GENERAL]\r\n"));
    {
        library::SceneryCfgLock first(kCfg, 0);
        QVERIFY2(first.isLocked(), qPrintable(first.errorString()));
        QVERIFY(first.errorString().isEmpty());
        // flock locks belong to the open file, so a second one in this process is another holder.
        library::SceneryCfgLock second(kCfg, 0);
        QVERIFY(!second.isLocked());
        QVERIFY2(second.errorString().contains(QStringLiteral("is being changed by another program")),
                 qPrintable(second.errorString()));
        first.unlock();
        library::SceneryCfgLock third(kCfg, 0);
        QVERIFY(third.isLocked());
    }
    library::SceneryCfgLock after(kCfg, 0);
    QVERIFY(after.isLocked());
}

// The file on disc and the two paths are spelled in three ways. All must lead to one lock file, or
// two programs could each hold a lock on the same library.
void TestSceneryCfgLock::oneLockWhateverTheLetterCase()
{
    TestSandbox box;
    QVERIFY(box.writeWin(QStringLiteral("C:\\FS\\Scenery.CFG"), "[GENERAL]\r\n"));
    library::SceneryCfgLock first(QStringLiteral("C:\\fs\\SCENERY.cfg"), 0);
    QVERIFY(first.isLocked());
    library::SceneryCfgLock second(kCfg, 0);
    QVERIFY(!second.isLocked());
}

void TestSceneryCfgLock::movedLockKeepsHolding()
{
    TestSandbox box;
    QVERIFY(box.writeWin(kCfg, "[GENERAL]\r\n"));
    // It starts on a drive the sandbox does not map, so the lock it holds later can only come from
    // the move.
    library::SceneryCfgLock moved(QStringLiteral("Q:\\none.cfg"), 0); // not locked
    {
        library::SceneryCfgLock first(kCfg, 0);
        QVERIFY(first.isLocked());
        QVERIFY(!moved.isLocked());
        // The destructor of the emptied object runs at the end of this block and must not release
        // what was handed over.
        moved = std::move(first);
    }
    QVERIFY(moved.isLocked());
    QVERIFY(!library::SceneryCfgLock(kCfg, 0).isLocked());
}

void TestSceneryCfgLock::lockFileIsHiddenBesideTheLibrary()
{
    TestSandbox box;
    QVERIFY(box.writeWin(kCfg, "[GENERAL]\r\n"));
    // The leading dot hides the file in Unix folder listings.
    const QString expected = QFileInfo(box.host(kCfg)).absolutePath() + QStringLiteral("/.scenery.cfg.lock");
    QCOMPARE(library::SceneryCfgLock::lockFileFor(QStringLiteral("C:\\FS\\Scenery.cfg")), expected);
    {
        library::SceneryCfgLock lock(kCfg, 0);
        QVERIFY(lock.isLocked());
        QVERIFY(QFileInfo(expected).isFile());
    }
    // The library itself is not touched.
    QCOMPARE(box.readWin(kCfg), QByteArray("[GENERAL]\r\n"));
}

void TestSceneryCfgLock::plantedLinkIsNotFollowed()
{
    TestSandbox box;
    QVERIFY(box.writeWin(kCfg, "[GENERAL]\r\n"));
    const QString target = box.root() + QStringLiteral("/elsewhere");
    // The link points to a file that does not exist. Creating the lock file through it would make
    // that target, which the last check rules out.
    QVERIFY(QFile::link(target, library::SceneryCfgLock::lockFileFor(kCfg)));
    library::SceneryCfgLock lock(kCfg, 0);
    QVERIFY(!lock.isLocked());
    QVERIFY2(lock.errorString().contains(QStringLiteral("cannot be locked")), qPrintable(lock.errorString()));
    QVERIFY(!QFileInfo::exists(target));
}

void TestSceneryCfgLock::fifoDoesNotHang()
{
    TestSandbox box;
    QVERIFY(box.writeWin(kCfg, "[GENERAL]\r\n"));
    // Opening a FIFO normally blocks until the other end is opened, so the lock has to refuse it
    // without waiting.
    QCOMPARE(::mkfifo(QFile::encodeName(library::SceneryCfgLock::lockFileFor(kCfg)).constData(), 0600), 0);
    library::SceneryCfgLock lock(kCfg, 0);
    QVERIFY(!lock.isLocked());
    QVERIFY2(lock.errorString().contains(QStringLiteral("not a regular file")), qPrintable(lock.errorString()));
}

void TestSceneryCfgLock::unmappedDriveIsRefused()
{
    TestSandbox box;
    library::SceneryCfgLock lock(QStringLiteral("Q:\\FS\\scenery.cfg"), 0);
    QVERIFY(!lock.isLocked());
    QVERIFY2(lock.errorString().contains(QStringLiteral("lies on no drive")), qPrintable(lock.errorString()));
}

QTEST_GUILESS_MAIN(TestSceneryCfgLock)
#include "test_scenerycfglock.moc"
