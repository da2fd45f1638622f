/*
 * Checks the dialog that appears when a scenery needs another one that was not found. The tests
 * build sandbox, wizard window, controller and dialog in that order, close the dialog by key or
 * close box and then ask the controller's StartNew which way the user chose. Download is the
 * exception, as it leaves the dialog open.
 */
#include "installer/wizard/reqscencontroller.h"
#include "installer/wizard/view/reqscenfrm.h"
#include "installer/wizard/view/wizardwindow.h"
#include "tests/support/testsandbox.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using installer::wizard::ReqScenController;
using installer::wizard::reqScenFrm;
using installer::wizard::WizardWindow;

class TestReqScenFrm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheMissingScenery();
    void keyboard_data();
    void keyboard();
    void closeBoxIsExit();
    void downloadWithoutAddress();
};

void TestReqScenFrm::showsTheMissingScenery()
{
    TestSandbox box;
    WizardWindow host;
    // The controller takes the scenery being installed first and the one it requires second.
    // Swapping them would exchange the two labels checked below.
    ReqScenController controller(host, "Korven Lake Airstrip", "Nordic Mesh", "https://example.org/mesh");
    reqScenFrm dialog(controller);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Could not find required scenery"));
    auto *scenLbl = dialog.findChild<QLabel *>("scenLbl");
    auto *reqScenLbl = dialog.findChild<QLabel *>("reqScenLbl");
    QCOMPARE(scenLbl->text(), QStringLiteral("Korven Lake Airstrip"));
    QCOMPARE(reqScenLbl->text(), QStringLiteral("Nordic Mesh"));
    QVERIFY(scenLbl->font().bold() && reqScenLbl->font().bold());
    QCOMPARE(dialog.findChild<QPushButton *>("downloadCmd")->text(), QStringLiteral("&Download"));
    QCOMPARE(dialog.findChild<QPushButton *>("newCmd")->text(), QStringLiteral("&New Installation"));
    QCOMPARE(dialog.findChild<QPushButton *>("exitCmd")->text(), QStringLiteral("E&xit Torvex"));
    // Being the default button is what lets Return start a new installation in the keyboard test.
    QVERIFY(dialog.findChild<QPushButton *>("newCmd")->isDefault());
    // A fixed dialog: no resizing.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

void TestReqScenFrm::keyboard_data()
{
    QTest::addColumn<int>("keyPressed");
    QTest::addColumn<bool>("startNew");
    QTest::newRow("Enter is New Installation") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape is Exit") << int(Qt::Key_Escape) << false;
}

void TestReqScenFrm::keyboard()
{
    QFETCH(int, keyPressed);
    QFETCH(bool, startNew);
    TestSandbox box;
    WizardWindow host;
    ReqScenController controller(host, "A", "B", QString());
    reqScenFrm dialog(controller);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // The key is sent to the dialog itself, so the result does not depend on which button has the
    // focus.
    QTest::keyClick(&dialog, Qt::Key(keyPressed));
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog.isVisible());
    // The answer is read after the dialog has closed, so it has to outlive the window in the
    // controller.
    QCOMPARE(controller.StartNew(), startNew);
}

void TestReqScenFrm::closeBoxIsExit()
{
    TestSandbox box;
    WizardWindow host;
    ReqScenController controller(host, "A", "B", QString());
    reqScenFrm dialog(controller);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // Closing a visible QDialog rejects it, so this ends like Escape: finished is sent once and
    // StartNew stays false.
    dialog.close();
    QCOMPARE(finished.count(), 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(!controller.StartNew());
}

void TestReqScenFrm::downloadWithoutAddress()
{
    TestSandbox box;
    WizardWindow host;
    // An empty address stands for a SIF that names no download.
    ReqScenController controller(host, "A", "B", QString());
    reqScenFrm dialog(controller);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton *>("downloadCmd"), Qt::LeftButton);
    // The sandbox records the message, so its text and caption can be read after the click.
    // Comparing the full list also shows that it came just once.
    QCOMPARE(box.prompts().messageTexts(), QStringList{"No download-link available in this SIF file!"});
    QCOMPARE(box.prompts().messages().first().caption, QStringLiteral("No download"));
    // The dialog stays.
    QVERIFY(dialog.isVisible());
}

QTEST_MAIN(TestReqScenFrm)
#include "test_reqscenfrm.moc"
