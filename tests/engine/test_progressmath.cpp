#include "installer/engine/progressmath.h"

#include <QtTest>

#include <cstring>
#include <limits>

namespace {

// Floats compared bit for bit: the bars are fed single-precision values, not near ones.
quint32 bits(float value)
{
    quint32 b = 0;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

} // namespace

class TestProgressMath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prepareOverall_data();
    void prepareOverall();
    void commandOverall_data();
    void commandOverall();
    void unzipUnits_data();
    void unzipUnits();
    void unzipAdvance_data();
    void unzipAdvance();
    void integrityBar_data();
    void integrityBar();
};

void TestProgressMath::prepareOverall_data()
{
    QTest::addColumn<qint64>("i");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<float>("expected");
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
    QCOMPARE(bits(installer::PrepareOverall(i, n)), bits(expected));
}

void TestProgressMath::commandOverall_data()
{
    QTest::addColumn<qint64>("i");
    QTest::addColumn<qint64>("c");
    QTest::addColumn<float>("expected");
    QTest::newRow("1 of 1") << qint64(1) << qint64(1) << 65.0f;
    QTest::newRow("1 of 4") << qint64(1) << qint64(4) << 44.0f;
    QTest::newRow("4 of 4") << qint64(4) << qint64(4) << 86.0f;
    QTest::newRow("1 of 2") << qint64(1) << qint64(2) << 53.3333359f;
    QTest::newRow("2 of 2") << qint64(2) << qint64(2) << 76.6666718f;
    // Never 100 during the run.
    QTest::newRow("1000 of 1000") << qint64(1000) << qint64(1000) << 99.930069f;
}

void TestProgressMath::commandOverall()
{
    QFETCH(qint64, i);
    QFETCH(qint64, c);
    QFETCH(float, expected);
    QCOMPARE(bits(installer::CommandOverall(i, c)), bits(expected));
}

void TestProgressMath::unzipUnits_data()
{
    QTest::addColumn<double>("bytes");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("none") << 0.0 << qint64(0);
    QTest::newRow("below a half") << 4999.0 << qint64(0);
    QTest::newRow("a half goes to 0") << 5000.0 << qint64(0);
    QTest::newRow("above a half") << 5001.0 << qint64(1);
    QTest::newRow("1.5 goes to 2") << 15000.0 << qint64(2);
    QTest::newRow("2.5 goes to 2") << 25000.0 << qint64(2);
    QTest::newRow("3.5 goes to 4") << 35000.0 << qint64(4);
    QTest::newRow("200 MB") << 209715200.0 << qint64(20972);
    // Beyond 16 bits the range simply grows.
    QTest::newRow("2 GB") << 2147483648.0 << qint64(214748);
    // Single precision: 10^15 bytes is not exactly 10^11 units.
    QTest::newRow("single precision") << 1.0e15 << qint64(99999997952);
    QTest::newRow("beyond any bar") << 1.0e300 << qint64(9000000202358128640);
    QTest::newRow("negative") << -20000.0 << qint64(0);
}

void TestProgressMath::unzipUnits()
{
    QFETCH(double, bytes);
    QFETCH(qint64, expected);
    QCOMPARE(installer::UnzipUnits(bytes), expected);
}

void TestProgressMath::unzipAdvance_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<qint64>("range");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("inside") << qint64(0) << qint64(3) << qint64(10) << qint64(3);
    QTest::newRow("to the end") << qint64(7) << qint64(3) << qint64(10) << qint64(10);
    QTest::newRow("past the end") << qint64(8) << qint64(3) << qint64(10) << qint64(10);
    QTest::newRow("at the end") << qint64(10) << qint64(1) << qint64(10) << qint64(10);
    QTest::newRow("no units") << qint64(4) << qint64(0) << qint64(10) << qint64(4);
    QTest::newRow("empty range") << qint64(0) << qint64(1) << qint64(0) << qint64(0);
    QTest::newRow("huge step") << qint64(5) << std::numeric_limits<qint64>::max() << qint64(10) << qint64(10);
}

void TestProgressMath::unzipAdvance()
{
    QFETCH(qint64, value);
    QFETCH(qint64, step);
    QFETCH(qint64, range);
    QFETCH(qint64, expected);
    QCOMPARE(installer::UnzipAdvance(value, step, range), expected);
}

void TestProgressMath::integrityBar_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<bool>("moves");
    QTest::newRow("below") << qint64(9) << qint64(10) << true;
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
