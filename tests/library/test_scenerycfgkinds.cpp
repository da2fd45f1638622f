#include "libraryfixture.h"

#include "tests/support/filekinds.h"

#include <QTest>

// A scenery.cfg that is no regular file: before, a FIFO hung the load for ever and /dev/zero
// (whose size reads 0) was read until memory ran out.
class TestSceneryCfgKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadRefusesOtherKinds_data();
    void loadRefusesOtherKinds();
};

void TestSceneryCfgKinds::loadRefusesOtherKinds_data()
{
    addOtherKindRows();
}

void TestSceneryCfgKinds::loadRefusesOtherKinds()
{
    QFETCH(OtherKind, kind);
    TestSandbox box;
    QVERIFY(QDir().mkpath(box.host(QStringLiteral("C:\\FS"))));
    QVERIFY(makeOtherKind(kind, box.host(QStringLiteral("C:\\FS\\scenery.cfg"))));
    library::SceneryLibrary library;
    QVERIFY(!library.LoadSceneryCFG(QStringLiteral("C:\\FS\\scenery.cfg")));
    QCOMPARE(box.prompts().messages().size(), 1);
    QCOMPARE(box.prompts().messages()[0].caption, QStringLiteral("Error in LoadSceneryCFG"));
    QVERIFY2(box.prompts().messages()[0].text.contains(QStringLiteral("not a regular file")),
             qPrintable(box.prompts().messages()[0].text));
    QCOMPARE(library.rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestSceneryCfgKinds)
#include "test_scenerycfgkinds.moc"
