/*
 * Checks how an area section of a SIF becomes one line of text with its fields joined by bars.
 * ReadAreaKeys takes the values of section [Area.n] as text, MakeAreaEntry combines them with a
 * folder given separately, and BuildSAData joins the result. Two tests start from a file on the
 * sandbox's C: drive; the other three fill AreaKeys by hand and enter at MakeAreaEntry.
 */
#include "installer/engine/areasections.h"

#include "tests/library/libraryfixture.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::AreaEntry;
using installer::AreaKeys;
using installer::BuildSAData;
using installer::MakeAreaEntry;
using installer::ReadAreaKeys;

class TestAreaSections : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsEveryKey();
    void missingSectionReadsEmpty();
    void localOrRemote_data();
    void localOrRemote();
    void saDataTrimsFields();
    void barInValueShiftsFields();
};

void TestAreaSections::readsEveryKey()
{
    TestSandbox sandbox;
    // The key names come in differing case (path, LAYER, Texture_ID), so the lookup has to ignore
    // case.
    QStringList lines = {"[Area.2]",
                         "Title=Oslo Airport",
                         "path=<scenpath>\\Airport",
                         "RemotePath=false",
                         "LAYER=L1:oslo.bgl:12",
                         "Texture_ID=2",
                         "Exclude=N60 E10 N59 E11",
                         "Required=TRUE"};
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("Flatten.%1=f%1").arg(i);
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\oslo.sif"), libraryfixture::crlf(lines)));
    const AreaKeys keys = ReadAreaKeys(QStringLiteral("C:\\oslo.sif"), 2);
    QCOMPARE(keys.title, QStringLiteral("Oslo Airport"));
    // The placeholder comes back unexpanded: reading does not resolve paths.
    QCOMPARE(keys.path, QStringLiteral("<scenpath>\\Airport"));
    QCOMPARE(keys.remotePath, QStringLiteral("false"));
    QCOMPARE(keys.layer, QStringLiteral("L1:oslo.bgl:12"));
    QCOMPARE(keys.textureId, QStringLiteral("2"));
    QCOMPARE(keys.exclude, QStringLiteral("N60 E10 N59 E11"));
    for (int i = 0; i < 10; ++i)
        QCOMPARE(keys.flatten[i], QStringLiteral("f%1").arg(i));
    QCOMPARE(keys.required, QStringLiteral("TRUE"));
}

void TestAreaSections::missingSectionReadsEmpty()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\oslo.sif"), "[Area.1]\r\nTitle=A\r\n"));
    const AreaKeys keys = ReadAreaKeys(QStringLiteral("C:\\oslo.sif"), 3);
    QVERIFY(keys.title.isEmpty());
    // Without keys or folder the line still has all 18 fields, so 17 bars. True is the one value
    // that comes from no key.
    QCOMPARE(BuildSAData(MakeAreaEntry(keys, QString())), QStringLiteral("|||True||||||||||||||"));
}

void TestAreaSections::localOrRemote_data()
{
    QTest::addColumn<QString>("remotePath");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::newRow("missing") << ""
                             << "C:\\Scenery\\Oslo"
                             << "";
    QTest::newRow("true") << "true"
                          << ""
                          << "C:\\Scenery\\Oslo";
    // The value is trimmed and compared without regard to case. Only the word true selects the
    // remote field; yes and 1 below count as local.
    QTest::newRow("TRUE with blanks") << " TRUE "
                                      << ""
                                      << "C:\\Scenery\\Oslo";
    QTest::newRow("false") << "FALSE"
                           << "C:\\Scenery\\Oslo"
                           << "";
    QTest::newRow("yes is not true") << "yes"
                                     << "C:\\Scenery\\Oslo"
                                     << "";
    QTest::newRow("1 is not true") << "1"
                                   << "C:\\Scenery\\Oslo"
                                   << "";
}

void TestAreaSections::localOrRemote()
{
    QFETCH(QString, remotePath);
    QFETCH(QString, local);
    QFETCH(QString, remote);
    AreaKeys keys;
    keys.title = QStringLiteral("Oslo");
    keys.remotePath = remotePath;
    const AreaEntry entry = MakeAreaEntry(keys, QStringLiteral("C:\\Scenery\\Oslo"));
    QCOMPARE(entry.title, QStringLiteral("Oslo"));
    QCOMPARE(entry.fields[0], local);
    QCOMPARE(entry.fields[1], remote);
    // The third field is True in every row, whichever of the two folder fields is filled.
    QCOMPARE(entry.fields[2], QStringLiteral("True"));
}

void TestAreaSections::saDataTrimsFields()
{
    AreaKeys keys;
    keys.title = QStringLiteral(" Oslo ");
    keys.layer = QStringLiteral(" 12 ");
    keys.textureId = QStringLiteral("\t3");
    keys.exclude = QStringLiteral("x");
    // Only the last of the ten values is set, so a skipped or extra flatten field would move f9 in
    // the expected line.
    for (int i = 0; i < 10; ++i)
        keys.flatten[i] = i == 9 ? QStringLiteral(" f9 ") : QString();
    keys.required = QStringLiteral("true ");
    // The title goes as it is; every field is trimmed.
    QCOMPARE(BuildSAData(MakeAreaEntry(keys, QStringLiteral(" C:\\Scenery\\Oslo "))),
             QStringLiteral(" Oslo |C:\\Scenery\\Oslo||True|12|3|x||||||||||f9|true"));
    // An empty folder leaves its field empty instead of dropping it, so the count of bars stays
    // 17.
    QCOMPARE(BuildSAData(MakeAreaEntry(keys, QString())).count(QLatin1Char('|')), 17);
}

void TestAreaSections::barInValueShiftsFields()
{
    AreaKeys keys;
    keys.title = QStringLiteral("Oslo|Gardermoen");
    keys.layer = QStringLiteral("3");
    const QString saData = BuildSAData(MakeAreaEntry(keys, QStringLiteral("C:\\Oslo")));
    // Bars inside a value are not escaped. The title's own bar gives 19 parts instead of 18, and
    // the folder moves from part 1 to part 2, counted from 0.
    QCOMPARE(saData, QStringLiteral("Oslo|Gardermoen|C:\\Oslo||True|3|||||||||||||"));
    QCOMPARE(saData.split(QLatin1Char('|')).size(), 19);
}

QTEST_GUILESS_MAIN(TestAreaSections)
#include "test_areasections.moc"
