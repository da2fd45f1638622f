/*
 * Checks how text is read as a number and how a double is rounded into the int16 and int32 ranges.
 * Qt Test runs each private slot, and a slot with a twin ending in _data runs once for each row
 * the twin adds. The slots share no state, so rows stand alone, but a row's values must follow the
 * order and types of its columns. The functions under test differ mainly in how they fail: with an
 * empty optional, with zero, or with the nearest limit.
 */
#include "common/numbers.h"

#include <QtTest>

#include <cmath>

using OptInt = std::optional<int>;
// Registers the type with Qt's meta-type system, which addColumn and QFETCH need in order to carry
// an optional through the row table.
Q_DECLARE_METATYPE(OptInt)

class TestNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leadingNumber_data();
    void leadingNumber();
    void leadingNumberOutOfRange();
    void rounding_data();
    void rounding();
    void wholeNumber16_data();
    void wholeNumber16();
    void leadingWhole_data();
    void leadingWhole();
};

void TestNumbers::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("digits") << "12" << 12.0;
    QTest::newRow("text after") << "12abc" << 12.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("fraction") << "7.5" << 7.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "12." << 12.0;
    QTest::newRow("only point") << "." << 0.0;
    QTest::newRow("blanks before") << " \t 42 MB" << 42.0;
    QTest::newRow("minus") << "-3" << -3.0;
    QTest::newRow("plus") << "+3" << 3.0;
    QTest::newRow("sign alone") << "-x" << 0.0;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    QTest::newRow("exponent lower, sign") << "25e-1x" << 2.5;
    // An exponent counts only once it has a digit; otherwise the number ends before the "e", so
    // "2e" and "2e+" both give 2 instead of failing.
    QTest::newRow("exponent without digits") << "2e" << 2.0;
    QTest::newRow("exponent sign without digits") << "2e+" << 2.0;
    QTest::newRow("second point") << "1.2.3" << 1.2;
    QTest::newRow("pair") << "oslo.bgl|2048" << 0.0;
    QTest::newRow("size of pair") << "2048|x" << 2048.0;
    QTest::newRow("comma is text") << "1,5" << 1.0;
}

void TestNumbers::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QCOMPARE(common::LeadingNumber(text), expected);
}

void TestNumbers::leadingNumberOutOfRange()
{
    // A double ends near 1.8e308, so 1e999 becomes infinity, while 1e-999 is too small and becomes
    // zero.
    QVERIFY(std::isinf(common::LeadingNumber(QStringLiteral("1e999"))));
    QVERIFY(common::LeadingNumber(QStringLiteral("-1e999")) < 0);
    QCOMPARE(common::LeadingNumber(QStringLiteral("1e-999")), 0.0);
    QCOMPARE(common::LeadingNumber(QString(400, QLatin1Char('9'))) > 1e300, true);
}

void TestNumbers::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<OptInt>("int16");
    QTest::addColumn<OptInt>("int32");
    QTest::newRow("half down to even") << 2.5 << OptInt(2) << OptInt(2);
    QTest::newRow("half up to even") << 3.5 << OptInt(4) << OptInt(4);
    QTest::newRow("7.5") << 7.5 << OptInt(8) << OptInt(8);
    QTest::newRow("negative half") << -2.5 << OptInt(-2) << OptInt(-2);
    QTest::newRow("below half") << 1.49 << OptInt(1) << OptInt(1);
    QTest::newRow("int16 max") << 32767.0 << OptInt(32767) << OptInt(32767);
    QTest::newRow("int16 min") << -32768.0 << OptInt(-32768) << OptInt(-32768);
    // The range is tested after rounding: 32767.5 rounds to the even 32768, which no longer fits
    // int16 but does fit int32.
    QTest::newRow("rounds past int16") << 32767.5 << OptInt() << OptInt(32768);
    QTest::newRow("int16 overflow") << 40000.0 << OptInt() << OptInt(40000);
    QTest::newRow("int32 max") << 2147483647.0 << OptInt() << OptInt(2147483647);
    QTest::newRow("int32 overflow") << 2147483648.0 << OptInt() << OptInt();
    QTest::newRow("infinite") << HUGE_VAL << OptInt() << OptInt();
    QTest::newRow("nan") << std::nan("") << OptInt() << OptInt();
}

void TestNumbers::rounding()
{
    QFETCH(double, value);
    QFETCH(OptInt, int16);
    QFETCH(OptInt, int32);
    const auto r16 = common::RoundToInt16(value);
    const auto r32 = common::RoundToInt32(value);
    // Presence is compared first. A failed QCOMPARE leaves the function, so the dereferences below
    // are reached only when the result holds a value.
    QCOMPARE(r16.has_value(), int16.has_value());
    QCOMPARE(r32.has_value(), int32.has_value());
    if (int16)
        QCOMPARE(int(*r16), *int16);
    if (int32)
        QCOMPARE(int(*r32), *int32);
}

void TestNumbers::wholeNumber16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<OptInt>("expected");
    QTest::newRow("9") << "9" << OptInt(9);
    QTest::newRow("blanks around") << " 2 " << OptInt(2);
    QTest::newRow("tab") << "\t1" << OptInt(1);
    QTest::newRow("fraction rounds") << "1.6" << OptInt(2);
    QTest::newRow("half to even") << "2.5" << OptInt(2);
    // Here the whole text must be one number, apart from blanks around it. "3x" gives no value,
    // whereas leadingWhole_data takes 12 from "12 files".
    QTest::newRow("text after") << "3x" << OptInt();
    QTest::newRow("text") << "x" << OptInt();
    QTest::newRow("empty") << "" << OptInt();
    QTest::newRow("blanks only") << "   " << OptInt();
    QTest::newRow("out of range") << "40000" << OptInt();
    QTest::newRow("negative") << "-1" << OptInt(-1);
    QTest::newRow("exponent") << "9e0" << OptInt(9);
    QTest::newRow("two numbers") << "1 2" << OptInt();
}

void TestNumbers::wholeNumber16()
{
    QFETCH(QString, text);
    QFETCH(OptInt, expected);
    const auto result = common::WholeNumber16(text);
    QCOMPARE(result.has_value(), expected.has_value());
    if (expected)
        QCOMPARE(int(*result), *expected);
}

void TestNumbers::leadingWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("whole32");
    QTest::addColumn<int>("clamped16");
    QTest::newRow("plain") << "12" << 12 << 12;
    QTest::newRow("text after") << "12 files" << 12 << 12;
    QTest::newRow("no number") << "many" << 0 << 0;
    QTest::newRow("half to even") << "2.5" << 2 << 2;
    // 3000000000 is above the int32 maximum of 2147483647, so the 32-bit reading falls back to 0,
    // while the 16-bit one clamps to 32767. A zero from the 32-bit reading can therefore mean
    // zero, no number or too large.
    QTest::newRow("big") << "3000000000" << 0 << 32767;
    QTest::newRow("int16 range") << "40000" << 40000 << 32767;
    QTest::newRow("negative") << "-40000" << -40000 << -32768;
    QTest::newRow("infinite") << "1e999" << 0 << 32767;
}

void TestNumbers::leadingWhole()
{
    QFETCH(QString, text);
    QFETCH(int, whole32);
    QFETCH(int, clamped16);
    QCOMPARE(int(common::LeadingWhole32(text)), whole32);
    QCOMPARE(int(common::LeadingWhole16Clamped(text)), clamped16);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
