/*
 * Checks that a cancel request stops package work between blocks, first in the event pump, then in
 * block copying, then in a whole extraction. One CancelFlag ties the steps together: a callback
 * that runs once per block raises it, and the copying code that was given the same flag notices
 * and gives up. The extraction test raises it from inside the progress object and then looks at
 * what is left on disk.
 */
#include "package/blockcopy.h"
#include "package/packagereader.h"
#include "platform/events.h"
#include "tests/package/packagefixture.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QBuffer>
#include <QtTest>

namespace {

const QString kPackage = QStringLiteral("C:\\p.sif");
const QString kFolder = QStringLiteral("C:\\out");

// Confirms Cancel when the bar reaches the given block.
class CancellingProgress : public RecordingProgress {
public:
    // Keeps a reference to the flag, so the flag must outlive this object and be the same one that
    // is handed to ExtractPackage.
    CancellingProgress(platform::CancelFlag &flag, int atBlock) : m_flag(flag), m_atBlock(atBlock) {}
    void setValue(qint64 value) override
    {
        // Recorded first, so that the count already includes the current block: with atBlock 1 the
        // flag goes up on the very first value.
        RecordingProgress::setValue(value);
        if (values.size() == m_atBlock)
            m_flag.request();
    }

private:
    platform::CancelFlag &m_flag;
    int m_atBlock;
};

} // namespace

class TestPackageCancel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pumpEventsTellsWhetherToGoOn();
    void copyBlocksStopsAtTheNextBlock();
    void extractionStopsAndRemovesThePartialFile_data();
    void extractionStopsAndRemovesThePartialFile();
};

void TestPackageCancel::pumpEventsTellsWhetherToGoOn()
{
    platform::CancelFlag flag;
    QVERIFY(platform::pumpEvents());
    QVERIFY(platform::pumpEvents(&flag));
    flag.request();
    QVERIFY(!platform::pumpEvents(&flag));
    // A raised flag matters only to calls that are given it; without one the pump still answers
    // true.
    QVERIFY(platform::pumpEvents());
    flag.reset();
    QVERIFY(platform::pumpEvents(&flag));
}

void TestPackageCancel::copyBlocksStopsAtTheNextBlock()
{
    QByteArray source = patternBytes(100 * package::kPackageBlockSize);
    QBuffer in(&source);
    QByteArray target;
    QBuffer out(&target);
    QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
    platform::CancelFlag flag;
    int blocks = 0;
    const package::CopyResult result = package::CopyBlocks(
        in, out, source.size(),
        [&] {
            // Raised during the third of 100 possible calls; the count below proves that no fourth
            // one follows.
            if (++blocks == 3)
                flag.request();
        },
        &flag);
    QCOMPARE(result, package::CopyResult::Cancelled);
    QCOMPARE(blocks, 3);
    QVERIFY(target.size() < source.size());
}

void TestPackageCancel::extractionStopsAndRemovesThePartialFile_data()
{
    QTest::addColumn<int>("atBlock");
    QTest::addColumn<QStringList>("left");
    // The first entry has 2 blocks, the second 300.
    QTest::newRow("in the first entry") << 1 << QStringList();
    // Value 150 belongs to block 148 of LONG.BGL, after the 2 blocks of A.TXT. A.TXT is complete
    // by then and stays, while LAST.TXT is not reached.
    QTest::newRow("in the long second entry") << 150 << QStringList({"A.TXT"});
}

void TestPackageCancel::extractionStopsAndRemovesThePartialFile()
{
    QFETCH(int, atBlock);
    QFETCH(QStringList, left);
    TestSandbox sandbox;
    const RawPackage package({rawEntry("A.TXT", patternBytes(2 * package::kPackageBlockSize, 1)),
                              rawEntry("LONG.BGL", patternBytes(300 * package::kPackageBlockSize, 2)),
                              rawEntry("LAST.TXT", "last")});
    QVERIFY(sandbox.writeWin(kPackage, package.bytes()));
    QDir().mkpath(sandbox.host(kFolder));
    package::PackageIndex index;
    QVERIFY(package::ReadPackageIndex(kPackage, index));

    platform::CancelFlag flag;
    CancellingProgress progress(flag, atBlock);
    QString folder = kFolder;
    QVERIFY(!package::ExtractPackage(kPackage, index, folder, package::PackageReader::Installer, &progress, &flag));
    QCOMPARE(treeOf(sandbox.host(kFolder)), left);
    // Stopped by the person: no "corrupted" message; the window was closed all the same.
    QVERIFY(sandbox.prompts().records().isEmpty());
    QCOMPARE(progress.ends, 1);
    // No value came after the one that raised the flag, so the extraction did not report another
    // block.
    QCOMPARE(progress.values.size(), atBlock);
}

QTEST_GUILESS_MAIN(TestPackageCancel)
#include "test_packagecancel.moc"
