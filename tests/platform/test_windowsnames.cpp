/*
 * Table-driven check of which names isValidWindowsName accepts as a single file or folder name.
 * The rows come in two groups, accepted names first, and many of the refused ones have a near
 * neighbour among the accepted, such as COM1 and COM10.
 */
#include "platform/windowsnames.h"

#include <QtTest>

class TestWindowsNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void names_data();
    void names();
};

void TestWindowsNames::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Scenery" << true;
    QTest::newRow("blank inside") << "My Scenery" << true;
    QTest::newRow("extension") << "scenery.cfg" << true;
    // A dot is refused at the end of a name, not at its start.
    QTest::newRow("leading dot") << ".hidden" << true;
    QTest::newRow("non-ASCII") << QStringLiteral("\u00D8resund") << true;
    QTest::newRow("device-like longer") << "CONSOLE" << true;
    QTest::newRow("COM0 is not a device") << "COM0" << true;
    QTest::newRow("COM10 is not a device") << "COM10" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("colon") << "My:Scenery" << false;
    // One row for each character, placed between two letters, as in "a<b", so that its position at
    // an end can't be the reason for the refusal. The row name carries the character to tell
    // failures apart.
    for (const char c : {'<', '>', '"', '/', '\\', '|', '?', '*'})
        QTest::addRow("char %c", c) << QStringLiteral("a%1b").arg(QLatin1Char(c)) << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("control 0x1F") << QStringLiteral("a\u001Fb") << false;
    QTest::newRow("trailing dot") << "name." << false;
    QTest::newRow("trailing blank") << "name " << false;
    QTest::newRow("only dots") << ".." << false;
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("con lower") << "con" << false;
    QTest::newRow("PRN ext") << "prn.txt" << false;
    QTest::newRow("AUX") << "Aux" << false;
    // The device name counts up to the first dot: NUL.tar.gz is refused for its NUL, though
    // cutting only the last extension would leave NUL.tar.
    QTest::newRow("NUL double ext") << "NUL.tar.gz" << false;
    QTest::newRow("COM1") << "COM1" << false;
    QTest::newRow("com9 ext") << "com9.log" << false;
    QTest::newRow("LPT1") << "lpt1" << false;
    QTest::newRow("LPT9 ext") << "LPT9.dat" << false;
}

void TestWindowsNames::names()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(platform::isValidWindowsName(name), valid);
}

QTEST_GUILESS_MAIN(TestWindowsNames)
#include "test_windowsnames.moc"
