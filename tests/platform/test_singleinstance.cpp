#include "platform/drivemap.h"
#include "platform/singleinstance.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using platform::SingleInstance;

class TestSingleInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondInstanceRefused();
    void deadOwnerDoesNotBlock();
    void withoutRuntimeFolder();
};

void TestSingleInstance::secondInstanceRefused()
{
    TestSandbox box;
    {
        SingleInstance first("Torvex");
        QVERIFY(first.tryLock());
        QVERIFY(first.tryLock()); // holding it already
        QVERIFY(QFileInfo::exists(box.root() + "/runtime/Torvex.lock"));
        SingleInstance second("Torvex");
        QVERIFY(!second.tryLock());
        SingleInstance other("Zelvane");
        QVERIFY(other.tryLock());
    }
    // Released with its owner.
    SingleInstance later("Torvex");
    QVERIFY(later.tryLock());
}

// A lock left behind by a crashed run names a process that is gone.
void TestSingleInstance::deadOwnerDoesNotBlock()
{
    TestSandbox box;
    QProcess gone;
    gone.start("/bin/true");
    QVERIFY(gone.waitForFinished(-1));
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;
    {
        SingleInstance probe("Torvex");
        QVERIFY(probe.tryLock());
    }
    // The lock file as QLockFile writes it, with the dead process as owner.
    const QString lockPath = box.root() + "/runtime/Torvex.lock";
    const auto lockOf = [](qint64 pid) {
        return QByteArray::number(pid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
               + QSysInfo::machineHostName().toUtf8() + "\n" + QSysInfo::machineUniqueId() + "\n";
    };
    // The same file naming a running process holds, however old it is.
    QVERIFY(TestSandbox::writeFile(lockPath, lockOf(QCoreApplication::applicationPid())));
    QFile aged(lockPath);
    QVERIFY(aged.open(QIODevice::ReadWrite));
    QVERIFY(aged.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
    aged.close();
    QVERIFY(!SingleInstance("Torvex").tryLock());
    QVERIFY(TestSandbox::writeFile(lockPath, lockOf(deadPid)));
    SingleInstance next("Torvex");
    QVERIFY(next.tryLock());
}

// No session runtime folder: the lock lies in our private temporary folder, and nothing is said.
void TestSingleInstance::withoutRuntimeFolder()
{
    TestSandbox box;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    QTest::failOnWarning(QRegularExpression(".*"));
    {
        SingleInstance first("Torvex");
        QVERIFY(first.tryLock());
        QVERIFY(QFileInfo::exists(box.host(platform::DriveMap::current().tempFolder() + "Torvex.lock")));
        QVERIFY(!SingleInstance("Torvex").tryLock());
    }
    qputenv("XDG_RUNTIME_DIR", saved);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_singleinstance.moc"
