/*
 * Opens the folder chooser and the help window as real widgets and works them by mouse, keys and
 * directly emitted signals. Child widgets are found by object name, so those names are part of
 * what is tested. The chooser sits on a controller that is built first and holds the result, while
 * the drives and message boxes come from the sandbox, which therefore has to exist before either.
 */
#include "installer/wizard/dialogs/choosefoldercontroller.h"
#include "installer/wizard/view/choosefolderfrm.h"
#include "installer/wizard/view/helpfrm.h"
#include "tests/support/testsandbox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

using installer::wizard::ChooseFolderController;
using installer::wizard::chooseFolderFrm;
using installer::wizard::helpFrm;

class TestDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chooseFolderShowsAndFollows();
    void chooseFolderDriveNotAvailable();
    void chooseFolderKeyboard_data();
    void chooseFolderKeyboard();
    void helpWindowShowsTopicsAndLinks();
};

void TestDialogs::chooseFolderShowsAndFollows()
{
    TestSandbox box;
    // The folders must exist before the controller is created, as the first listing is checked
    // without a refresh.
    QVERIFY(QDir().mkpath(box.host("C:\\FS2002\\Scenery")));
    QVERIFY(QDir().mkpath(box.host("C:\\FS2002\\Addon Scenery")));
    ChooseFolderController controller("C:\\FS2002\\");
    chooseFolderFrm dialog(controller);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Folder"));
    auto *path = dialog.findChild<QLineEdit *>("txtPath");
    auto *dir = dialog.findChild<QListWidget *>("DIR");
    auto *drv = dialog.findChild<QComboBox *>("DRV");
    QVERIFY(path && dir && drv);
    QVERIFY(dialog.findChild<QPushButton *>("cmdOK") && dialog.findChild<QPushButton *>("cmdCancel"));
    QCOMPARE(path->text(), QStringLiteral("C:\\FS2002"));
    // The rows are the drive root, the open folder and its two subfolders, so row 1 is the current
    // folder and row 3 is Scenery. Opening Scenery leaves three rows: root, FS2002 and Scenery. An
    // empty drive has its root alone.
    QCOMPARE(dir->count(), 4);
    QCOMPARE(dir->currentRow(), 1);
    QCOMPARE(drv->currentData().toString(), QStringLiteral("C:"));
    QVERIFY(dialog.findChild<QPushButton *>("cmdOK")->isDefault());

    // Opening a folder (double click) shows its path; the list moves into it.
    Q_EMIT dir->itemActivated(dir->item(3));
    QCOMPARE(path->text(), QStringLiteral("C:\\FS2002\\Scenery"));
    QCOMPARE(dir->count(), 3);
    // Another drive.
    drv->setCurrentIndex(drv->findData("D:"));
    // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex, so
    // the test has to send it.
    Q_EMIT drv->activated(drv->currentIndex());
    QCOMPARE(path->text(), QStringLiteral("D:\\"));
    QCOMPARE(dir->count(), 1);
    // Typing goes to the controller; OK hands it over.
    path->clear();
    QTest::keyClicks(path, "D:\\New");
    QCOMPARE(controller.result(), QStringLiteral("D:\\New"));
}

void TestDialogs::chooseFolderDriveNotAvailable()
{
    TestSandbox box("CDE");
    // Drive E is set up and then loses its root folder, so choosing it must fail.
    QVERIFY(QDir(box.driveRoot('E')).removeRecursively());
    ChooseFolderController controller("C:\\");
    chooseFolderFrm dialog(controller);
    dialog.show();
    auto *drv = dialog.findChild<QComboBox *>("DRV");
    drv->setCurrentIndex(drv->findData("E:"));
    Q_EMIT drv->activated(drv->currentIndex());
    QCOMPARE(box.prompts().messageTexts(), QStringList{"Drive not available!"});
    // After the message the box springs back to the last usable drive, and the path is left as it
    // was.
    QCOMPARE(drv->currentData().toString(), QStringLiteral("C:"));
    QCOMPARE(dialog.findChild<QLineEdit *>("txtPath")->text(), QStringLiteral("C:\\"));
}

void TestDialogs::chooseFolderKeyboard_data()
{
    QTest::addColumn<int>("keyPressed");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter is OK") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Escape is Cancel") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

void TestDialogs::chooseFolderKeyboard()
{
    QFETCH(int, keyPressed);
    QFETCH(int, result);
    TestSandbox box;
    ChooseFolderController controller("C:\\");
    chooseFolderFrm dialog(controller);
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.show();
    // The key goes to the text field, which lets Return and Escape through to the dialog.
    QTest::keyClick(dialog.findChild<QLineEdit *>("txtPath"), Qt::Key(keyPressed));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), result);
    // Tab goes down the dialog, then to the buttons.
    QStringList order;
    // The focus chain is a ring that starts and ends at the dialog. The loop has to move on before
    // it tests for the end, or it would stop at once.
    QWidget *widget = &dialog;
    do {
        widget = widget->nextInFocusChain();
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
    } while (widget != &dialog);
    QCOMPARE(order, (QStringList{"txtPath", "DIR", "DRV", "cmdOK", "cmdCancel"}));
}

void TestDialogs::helpWindowShowsTopicsAndLinks()
{
    helpFrm help;
    QVERIFY(help.showHelp(TestSandbox::binFolder() + "/torvex.hlp", 1024));
    QVERIFY(help.isVisible());
    QCOMPARE(help.windowTitle(), QStringLiteral("Torvex Help - Locate required files"));
    auto *text = help.findChild<QTextBrowser *>("helpTxt");
    QVERIFY(text->toPlainText().contains("Find on PC"));
    auto *back = help.findChild<QPushButton *>("backCmd");
    QVERIFY(!back->isEnabled());
    // A link inside the topic.
    Q_EMIT text->anchorClicked(QUrl("#1003"));
    QCOMPARE(help.viewer().current(), 1003);
    QVERIFY(text->toPlainText().startsWith("What is a SIF file?"));
    QVERIFY(back->isEnabled());
    QTest::mouseClick(help.findChild<QPushButton *>("contentsCmd"), Qt::LeftButton);
    QCOMPARE(help.viewer().current(), 0);
    // Contents is a step in the history like a link, so Back returns to 1003 and not to the first
    // topic, 1024.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(help.viewer().current(), 1003);
    // Escape closes it.
    QTest::keyClick(text, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
    // An unknown number opens the contents.
    QVERIFY(help.showHelp(TestSandbox::binFolder() + "/torvex.hlp", 4711));
    QCOMPARE(help.viewer().current(), 0);
    // A missing file is reported by the return value, unlike an unknown topic, for which the call
    // still succeeds.
    QVERIFY(!help.showHelp(TestSandbox::binFolder() + "/no-such.hlp", 1018));
}

// The dialogs are widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
