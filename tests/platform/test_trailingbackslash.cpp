/*
 * Table-driven checks of four helpers that add or remove backslashes at the end of a path. Each
 * data row holds one input and the results of two related helpers, so the row shows where the pair
 * differ. The strings are C++ literals, so every backslash of the path is written twice.
 */
#include "platform/trailingbackslash.h"

#include <QtTest>

class TestTrailingBackslash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void adding_data();
    void adding();
    void removing_data();
    void removing();
};

void TestTrailingBackslash::adding_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("unlessEmpty");
    // The one row where the two adding helpers part: empty text becomes a lone backslash with the
    // first and stays empty with the second.
    QTest::newRow("empty") << "" << "\\" << "";
    QTest::newRow("folder") << "C:\\Scenery" << "C:\\Scenery\\" << "C:\\Scenery\\";
    QTest::newRow("has one") << "C:\\Scenery\\" << "C:\\Scenery\\" << "C:\\Scenery\\";
    // Text that already ends in a backslash is returned as it is; two at the end are not reduced
    // to one.
    QTest::newRow("has two") << "C:\\a\\\\" << "C:\\a\\\\" << "C:\\a\\\\";
    QTest::newRow("drive") << "C:" << "C:\\" << "C:\\";
    QTest::newRow("forward slash is not one") << "C:/a/" << "C:/a/\\" << "C:/a/\\";
    QTest::newRow("only a backslash") << "\\" << "\\" << "\\";
    // clang-format on
}

void TestTrailingBackslash::adding()
{
    QFETCH(QString, text);
    QFETCH(QString, with);
    QFETCH(QString, unlessEmpty);
    QCOMPARE(platform::withTrailingBackslash(text), with);
    QCOMPARE(platform::withTrailingBackslashUnlessEmpty(text), unlessEmpty);
}

void TestTrailingBackslash::removing_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("withoutOne");
    QTest::addColumn<QString>("withoutAny");
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("none") << "C:\\Scenery" << "C:\\Scenery" << "C:\\Scenery";
    QTest::newRow("one") << "C:\\Scenery\\" << "C:\\Scenery" << "C:\\Scenery";
    // Three backslashes at the end: the first helper takes one and leaves two, the second takes
    // all three.
    QTest::newRow("three") << "Software\\Key\\\\\\" << "Software\\Key\\\\" << "Software\\Key";
    QTest::newRow("drive root") << "C:\\" << "C:" << "C:";
    // Removing all of them may leave nothing: two backslashes become one with the first helper and
    // empty text with the second.
    QTest::newRow("only backslashes") << "\\\\" << "\\" << "";
    QTest::newRow("inner kept") << "a\\\\b" << "a\\\\b" << "a\\\\b";
    QTest::newRow("forward slash kept") << "C:\\a/" << "C:\\a/" << "C:\\a/";
    // clang-format on
}

void TestTrailingBackslash::removing()
{
    QFETCH(QString, text);
    QFETCH(QString, withoutOne);
    QFETCH(QString, withoutAny);
    QCOMPARE(platform::withoutTrailingBackslash(text), withoutOne);
    QCOMPARE(platform::withoutTrailingBackslashes(text), withoutAny);
}

QTEST_GUILESS_MAIN(TestTrailingBackslash)
#include "test_trailingbackslash.moc"
