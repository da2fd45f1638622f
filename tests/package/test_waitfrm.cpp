/*
 * Checks the package::WaitFrm progress window: its texts, fonts and fixed size, then its use as
 * begin(), setValue() and end(). begin() sets the range and shows the form without blocking, and
 * end() hides it again, so one form can serve several runs.
 */
#include "package/gui/waitfrm.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include <limits>

class TestWaitFrm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadsAsDescribed();
    void showsWithoutBlocking();
    void scalesLargePackages();
};

void TestWaitFrm::loadsAsDescribed()
{
    package::WaitFrm frm;
    QCOMPARE(frm.objectName(), QStringLiteral("waitFrm"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("Extracting SIF file"));
    QVERIFY(!(frm.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(frm.windowFlags() & Qt::WindowMaximizeButtonHint));

    auto *waitLbl = frm.findChild<QLabel *>(QStringLiteral("waitLbl"));
    auto *doneLbl = frm.findChild<QLabel *>(QStringLiteral("doneLbl"));
    auto *progBar = frm.findChild<QProgressBar *>(QStringLiteral("progBar"));
    QVERIFY(waitLbl && doneLbl && progBar);
    QCOMPARE(waitLbl, frm.waitLbl());
    QCOMPARE(waitLbl->text(), QStringLiteral("Please wait..."));
    QCOMPARE(waitLbl->alignment(), Qt::AlignCenter);
    QCOMPARE(waitLbl->font().pointSizeF(), 13.5);
    QVERIFY(doneLbl->text().isEmpty());
    QCOMPARE(doneLbl->alignment(), Qt::AlignCenter);
    QCOMPARE(doneLbl->font().pointSizeF(), 9.75);
    QCOMPARE(progBar->value(), 0);

    frm.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frm));
    const QSize size = frm.size();
    // Equal minimum and maximum sizes mean the user cannot resize the form; they are compared once
    // it is on screen.
    QCOMPARE(frm.minimumSize(), size);
    QCOMPARE(frm.maximumSize(), size);
}

void TestWaitFrm::showsWithoutBlocking()
{
    package::WaitFrm frm;
    frm.begin(50000);
    QVERIFY(frm.isVisible());
    QVERIFY(!frm.isModal());
    QCOMPARE(frm.progBar()->maximum(), 50000);
    QCOMPARE(frm.progBar()->value(), 0);
    frm.setValue(20480);
    QCOMPARE(frm.progBar()->value(), 20480);
    frm.end();
    QVERIFY(!frm.isVisible());

    // Set before begin(), the hidden bar must stay hidden when the form is shown.
    frm.setBarVisible(false);
    frm.begin(10);
    QVERIFY(!frm.progBar()->isVisible());
    frm.end();
}

void TestWaitFrm::scalesLargePackages()
{
    package::WaitFrm frm;
    // QProgressBar counts in int, up to 2147483647, so this length must be scaled. A plain cast
    // would still give a positive maximum, 705032704, but half the length would turn negative; the
    // halfway check catches that.
    const qint64 length = 5'000'000'000;
    frm.begin(length);
    QVERIFY(frm.progBar()->maximum() > 0);
    frm.setValue(length / 2);
    QCOMPARE(frm.progBar()->value(), frm.progBar()->maximum() / 2);
    frm.setValue(length);
    QCOMPARE(frm.progBar()->value(), frm.progBar()->maximum());
    frm.end();
}

QTEST_MAIN(TestWaitFrm)
#include "test_waitfrm.moc"
