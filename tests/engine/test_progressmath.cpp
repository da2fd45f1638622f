/*
 * Checks the progress arithmetic that needs no host or files: the overall value during
 * preparation, and the rule for when the integrity bar still moves. Both run from data tables.
 */
#include "installer/engine/progressmath.h"

#include <QtTest>

#include <cstring>

namespace {

// Floats compared bit for bit: the bars are fed single-precision values, not near ones.
quint32 bits(float value)
{
    quint32 b = 0;
    // Copying the bytes gives the bit pattern without reading a float through a pointer of another
    // type, which C++ does not allow.
    std::memcpy(&b, &value, sizeof b);
    return b;
}

} // namespace

class TestProgressMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prepareOverall_data();
    void prepareOverall();
    void integrityBar_data();
    void integrityBar();
};

void TestProgressMath::prepareOverall_data()
{
    QTest::addColumn<qint64>("i");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<float>("expected");
    // The value is i / (n + 1) * 30, so 1 of 2 gives 10 and even the last file stays below 30.
    QTest::newRow("1 of 1") << qint64(1) << qint64(1) << 15.0f;
    QTest::newRow("1 of 2") << qint64(1) << qint64(2) << 10.0f;
    QTest::newRow("2 of 2") << qint64(2) << qint64(2) << 20.0f;
    QTest::newRow("1 of 6") << qint64(1) << qint64(6) << 4.28571428f;
    QTest::newRow("5 of 6") << qint64(5) << qint64(6) << 21.4285714f;
    QTest::newRow("2 of 99") << qint64(2) << qint64(99) << 0.6f;
}

void TestProgressMath::prepareOverall()
{
    QFETCH(qint64, i);
    QFETCH(qint64, n);
    QFETCH(float, expected);
    // QCOMPARE on floats accepts near values; on the bit patterns it does not.
    QCOMPARE(bits(installer::PrepareOverall(i, n)), bits(expected));
}

void TestProgressMath::integrityBar_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<bool>("moves");
    QTest::newRow("below") << qint64(9) << qint64(10) << true;
    // The count must be strictly below the maximum: 9 of 10 moves the bar, 10 of 10 no longer
    // does.
    QTest::newRow("at the maximum") << qint64(10) << qint64(10) << false;
    QTest::newRow("beyond") << qint64(11) << qint64(10) << false;
}

void TestProgressMath::integrityBar()
{
    QFETCH(qint64, count);
    QFETCH(qint64, maximum);
    QFETCH(bool, moves);
    QCOMPARE(installer::IntegrityMovesBar(count, maximum), moves);
}

QTEST_GUILESS_MAIN(TestProgressMath)
#include "test_progressmath.moc"
