#include "compiler/installpicture.h"
#include "compiler/joinfiles.h"
#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

// The compiler's own reads of an author's files (the install picture, the stub and the package
// joined into a program) take regular files only: before, a FIFO blocked for ever and
// /dev/zero was copied until the disc was full.
class TestInputKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installPicture_data();
    void installPicture();
    void joinFiles_data();
    void joinFiles();
};

void TestInputKinds::installPicture_data()
{
    addOtherKindRows();
}

void TestInputKinds::installPicture()
{
    QFETCH(OtherKind, kind);
    TestSandbox sandbox;
    QVERIFY(makeOtherKind(kind, sandbox.host(QStringLiteral("C:\\side.bmp"))));
    QVERIFY(!compiler::LoadInstallPicture(QStringLiteral("C:\\side.bmp")));
    QCOMPARE(sandbox.prompts().messages().size(), 1);
    QCOMPARE(sandbox.prompts().messages().at(0).caption, QStringLiteral("Error reading file"));
    QVERIFY(sandbox.prompts().messages().at(0).text.contains(QStringLiteral("not a regular file")));
}

void TestInputKinds::joinFiles_data()
{
    addOtherKindRows();
}

void TestInputKinds::joinFiles()
{
    QFETCH(OtherKind, kind);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\setup.ex_"), "stub"));
    QVERIFY(makeOtherKind(kind, sandbox.host(QStringLiteral("C:\\p.sif"))));
    QString error;
    QVERIFY(!compiler::JoinFiles(QStringLiteral("C:\\setup.ex_"), QStringLiteral("C:\\p.sif"),
                                 QStringLiteral("D:\\p.exe"), QByteArray("tail"), &error));
    QVERIFY2(error.contains(QStringLiteral("C:\\p.sif")) && error.contains(QStringLiteral("not a regular file")),
             qPrintable(error));
    QVERIFY(QDir(sandbox.driveRoot('D')).isEmpty());
}

QTEST_GUILESS_MAIN(TestInputKinds)
#include "test_inputkinds.moc"
