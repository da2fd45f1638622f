/*
 * Drives the compiler's main window as a user would, with clicks and keys, and compares what the
 * widgets show with what the controller reports. Each test makes a sandbox first, then the
 * controller, then the window on that controller, so they are destroyed in the opposite order.
 * Dialogs are answered by replies queued in the sandbox before the action that asks for them, and
 * the questions asked are read back afterwards. Widgets are found by object name, so those names
 * are part of what is tested.
 */
#include "compiler/compilercontroller.h"
#include "compiler/view/helpfrm.h"
#include "compiler/view/mainfrm.h"
#include "tests/compiler/compilerfixture.h"
#include "tests/support/namedchild.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using namespace compilerfixture;

namespace {

// The trailing backslash is needed: tests append a bare file name, giving for example
// D:\zelvane\setup.ex_.
const QString kProgram = QStringLiteral("D:\\zelvane\\");
const QString kSif = QStringLiteral("C:\\work\\scen.sif");

} // namespace

class TestMainFrm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void captionsAndStartState();
    void chooseAndLocateByDoubleClick();
    void checkBoxesFollowController();
    void promptsReachScriptedAnswers();
    void helpWindow_data();
    void helpWindow();
    void exitButtonAndCloseBox();
    void controlsInertWhileCompiling();
};

// The sandbox is left empty here, so the check boxes show their state without a stub file. Button
// texts are compared with their ampersands, which pins the keyboard shortcuts as well as the
// words.
void TestMainFrm::captionsAndStartState()
{
    TestSandbox sandbox;
    compiler::CompilerController c(kProgram);
    compiler::view::mainFrm window(c);
    c.start();
    QCOMPARE(window.objectName(), QStringLiteral("mainFrm"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Zelvane v2.0"));
    QCOMPARE(namedChild<QLabel>(window, "Label1")->text(), QStringLiteral("Select SIF file:"));
    QCOMPARE(namedChild<QLabel>(window, "Label2")->text(), QStringLiteral("Locate files required by the SIF-file:"));
    QVERIFY(namedChild<QLineEdit>(window, "sifTxt")->isReadOnly());
    QCOMPARE(namedChild<QPushButton>(window, "findSIFCmd")->text(), QStringLiteral("..."));
    QCOMPARE(namedChild<QPushButton>(window, "locateCmd")->text(), QStringLiteral("&Locate"));
    QCOMPARE(namedChild<QPushButton>(window, "helpCmd")->text(), QStringLiteral("&Help"));
    QCOMPARE(namedChild<QPushButton>(window, "Command1")->text(), QStringLiteral("&Compile"));
    // promptsReachScriptedAnswers depends on this: Enter pressed in the list has to reach this
    // button.
    QVERIFY(namedChild<QPushButton>(window, "Command1")->isDefault());
    QCOMPARE(namedChild<QPushButton>(window, "Command3")->text(), QStringLiteral("E&xit"));
    auto *list = namedChild<QTreeWidget>(window, "SIFLst");
    QCOMPARE(list->headerItem()->text(0), QStringLiteral("FilePath"));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("others"));
    auto *exe = namedChild<QCheckBox>(window, "exeChk");
    auto *include = namedChild<QCheckBox>(window, "includeChk");
    QCOMPARE(exe->text(), QStringLiteral("Compile to single EXE setup file"));
    QCOMPARE(include->text(), QStringLiteral("Include Torvex Setup files (Extra 2.8 MB)"));
    QVERIFY(!exe->isEnabled()); // no setup.ex_
    // This box depends on the other one being ticked, not just on the stub file, as
    // checkBoxesFollowController shows.
    QVERIFY(!include->isEnabled());
}

void TestMainFrm::chooseAndLocateByDoubleClick()
{
    TestSandbox sandbox;
    // The two file entries become the two list rows in this order: the readme is row 0 and the
    // picture row 1.
    QVERIFY(
        sandbox.writeWin(kSif, sifText({QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file"),
                                        QStringLiteral("readme=readme.txt"), QStringLiteral("installpicture=s.bmp")})));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\s.bmp"), "BM"));
    compiler::CompilerController c(kProgram);
    compiler::view::mainFrm window(c);
    window.show();
    // The click position is later taken from the row's rectangle, so the window must be on screen
    // and laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    c.start();
    // The reply must be queued before the click, because the dialog is asked for and answered
    // before click() returns.
    sandbox.prompts().answerText(kSif);
    namedChild<QPushButton>(window, "findSIFCmd")->click();
    QCOMPARE(namedChild<QLineEdit>(window, "sifTxt")->text(), kSif);
    auto *list = namedChild<QTreeWidget>(window, "SIFLst");
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("S.BMP"));
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("picture"));
    // The key changes when an icon's contents change, so the test can tell that the row got
    // another icon without knowing which picture it is.
    const qint64 before = list->topLevelItem(1)->icon(0).cacheKey();

    // "&Locate" with no row selected does nothing.
    namedChild<QPushButton>(window, "locateCmd")->click();
    // The one record is the earlier choice of the SIF file.
    QCOMPARE(sandbox.prompts().records().size(), 1);

    sandbox.prompts().answerText(QStringLiteral("C:\\work\\s.bmp"));
    // This pointer serves only to find the rectangle. After the double-click the row is fetched
    // again by index, so the checks hold even if the list is refilled.
    QTreeWidgetItem *row = list->topLevelItem(1);
    const QRect rect = list->visualItemRect(row);
    // A double-click arrives as a press and release, then the double-click event.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    // Going from one record to two shows that the whole click sequence asked just once; a single
    // click that also opened the dialog would make it more.
    QCOMPARE(sandbox.prompts().records().size(), 2);
    QCOMPARE(sandbox.prompts().records().at(1).file.title, QStringLiteral("Find required file"));
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("C:\\work\\s.bmp"));
    QVERIFY(list->topLevelItem(1)->icon(0).cacheKey() != before);
    // The keyboard goes on from the located row.
    QCOMPARE(list->currentItem(), list->topLevelItem(1));
    // Up from row 1 must land on row 0. If locating a file lost the current row, the key would
    // start from elsewhere. The selection it leaves is also what the next press of the button
    // works on.
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(list->selectedItems(), QList<QTreeWidgetItem *>{list->topLevelItem(0)});

    // The other row by "&Locate".
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\readme.txt"));
    // This readme was not written to the sandbox, so the row takes the path the dialog returned
    // even though no such file is there.
    namedChild<QPushButton>(window, "locateCmd")->click();
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("C:\\work\\readme.txt"));
}

// Follows the chain of conditions: the stub file enables the first box, ticking that enables the
// second, and unticking it disables and clears the second.
void TestMainFrm::checkBoxesFollowController()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), QByteArray(2000000, 'x')));
    compiler::CompilerController c(kProgram);
    compiler::view::mainFrm window(c);
    window.show();
    c.start();
    auto *exe = namedChild<QCheckBox>(window, "exeChk");
    auto *include = namedChild<QCheckBox>(window, "includeChk");
    QVERIFY(exe->isEnabled());
    exe->click();
    QVERIFY(c.exeChecked());
    QVERIFY(include->isEnabled());
    include->click();
    QVERIFY(c.includeChecked());
    // This second click unticks the box. The dependent box must lose its tick too, or a disabled
    // box would keep a choice that the user could no longer change.
    exe->click();
    QVERIFY(!include->isEnabled());
    QVERIFY(!include->isChecked());
}

void TestMainFrm::promptsReachScriptedAnswers()
{
    TestSandbox sandbox;
    QVERIFY(
        sandbox.writeWin(kSif, sifText({QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file"),
                                        QStringLiteral("readme=readme.txt")})));
    compiler::CompilerController c(kProgram);
    compiler::view::mainFrm window(c);
    window.show();
    // Opening the SIF directly on the controller asks nothing, so no reply is queued. The readme
    // stays unlocated, which is what makes the compilation stop with a message.
    QVERIFY(c.openSif(kSif));
    // Enter in the list presses the default button.
    auto *list = namedChild<QTreeWidget>(window, "SIFLst");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    const auto messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).text, QStringLiteral("Some of the required files are not located!"));
    QCOMPARE(messages.at(0).caption, QStringLiteral("Locate required files"));
}

// The values are matched as text in helpWindow. Any value other than the first and third closes
// the window through close().
void TestMainFrm::helpWindow_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("close button") << "closeCmd";
    QTest::newRow("close box") << "close box";
    QTest::newRow("Escape") << "Escape";
}

// The main window must be disabled while help is open and enabled again however help is closed.
// The button's click returns with help still showing, so the test can inspect it.
void TestMainFrm::helpWindow()
{
    QFETCH(QString, closedBy);
    TestSandbox sandbox;
    compiler::CompilerController c(kProgram);
    compiler::view::mainFrm window(c);
    window.show();
    namedChild<QPushButton>(window, "helpCmd")->click();
    QVERIFY(!window.isEnabled());
    compiler::view::helpFrm *help = nullptr;
    // The test has no pointer to the help window, so it looks among the top-level widgets and
    // takes a visible one.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *h = qobject_cast<compiler::view::helpFrm *>(w); h && h->isVisible())
            help = h;
    }
    QVERIFY(help);
    QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
    auto *text = namedChild<QPlainTextEdit>(*help, "Text1");
    QVERIFY(text->isReadOnly());
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("Zelvane v2.0")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("SETUP.EX_")));
    QVERIFY(!text->toPlainText().contains(QStringLiteral("http")));
    auto *close = namedChild<QPushButton>(*help, "closeCmd");
    QCOMPARE(close->text(), QStringLiteral("&Close"));
    // Escape is sent to the text box rather than to the window, so the read-only editor must let
    // the key through.
    if (closedBy == QLatin1String("closeCmd"))
        close->click();
    else if (closedBy == QLatin1String("Escape"))
        QTest::keyClick(text, Qt::Key_Escape);
    else
        help->close();
    // The help object is read after closing, so closing may hide it but must not delete it at
    // once.
    QVERIFY(!help->isVisible());
    QVERIFY(window.isEnabled());
}

// Covers two ways out: closing the window removes the work folder, and the Exit button makes the
// controller ask to quit. The inner block destroys the first window before a second one is put on
// the same controller.
void TestMainFrm::exitButtonAndCloseBox()
{
    TestSandbox sandbox;
    const QString work = hostTemp(QStringLiteral("Torvex_Auto"));
    compiler::CompilerController c(kProgram);
    {
        compiler::view::mainFrm window(c);
        window.show();
        // A work folder from a compilation whose save dialog was cancelled.
        QVERIFY(sandbox.writeWin(kProgram + QStringLiteral("setup.ex_"), setupPackage(2000001)));
        QVERIFY(sandbox.writeWin(kSif,
                                 sifText({QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file"),
                                          QStringLiteral("readme=r.txt")})));
        c.start();
        QVERIFY(c.openSif(kSif));
        // The only reply is used up by locate(0), so the save dialog in compile() finds none left.
        sandbox.prompts().answerText(QStringLiteral("C:\\work\\r.txt"));
        c.locate(0);
        namedChild<QCheckBox>(window, "exeChk")->click();
        c.compile();
        // Without this check the later one would also pass if the folder had never been made.
        QVERIFY(QFileInfo(work).isDir());
        window.close();
        QVERIFY(!QFileInfo::exists(work));
    }
    // Created after the first window is gone, so the count covers the Exit button alone.
    QSignalSpy quit(&c, &compiler::CompilerController::quitRequested);
    compiler::view::mainFrm window(c);
    namedChild<QPushButton>(window, "Command3")->click();
    QCOMPARE(quit.count(), 1);
}

// While a compilation runs, the buttons and the list take no clicks; the window itself stays
// enabled so that its message boxes work.
void TestMainFrm::controlsInertWhileCompiling()
{
    TestSandbox sandbox;
    QVERIFY(
        sandbox.writeWin(kSif, sifText({QStringLiteral("[general]"), QStringLiteral("filetype=scenery install file"),
                                        QStringLiteral("readme=r.txt")})));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\work\\r.txt"), "read me"));
    compiler::CompilerController c(kProgram);
    compiler::view::mainFrm window(c);
    window.show();
    c.start();
    QVERIFY(c.openSif(kSif));
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\r.txt"));
    c.locate(0);

    QStringList enabledDuring;
    // A queued call waits until events are processed, and click() below does not return until the
    // compilation is over. The compilation must therefore process events on its way; otherwise the
    // list is still empty at the comparison and the test fails.
    QMetaObject::invokeMethod(
        &c,
        [&] {
            // Check boxes are not push buttons in Qt's class tree, so this looks at the push
            // buttons and the list only.
            for (QWidget *w : window.findChildren<QWidget *>())
                if (w->isEnabled() && (qobject_cast<QPushButton *>(w) || qobject_cast<QTreeWidget *>(w)))
                    enabledDuring << w->objectName();
            // The event is sent directly so that its answer can be read. A close event starts out
            // accepted, so the window has to refuse it explicitly.
            QCloseEvent close;
            QCoreApplication::sendEvent(&window, &close);
            enabledDuring << (close.isAccepted() ? QStringLiteral("closed") : QString());
        },
        Qt::QueuedConnection);
    sandbox.prompts().answerText(QStringLiteral("C:\\work\\out.sif"));
    namedChild<QPushButton>(window, "Command1")->click();

    // One empty string is the full expected result: no enabled widget was named, and the close was
    // refused. A refused close with one button left enabled would give two entries.
    QCOMPARE(enabledDuring, QStringList{QString()});
    QVERIFY(window.isEnabled());
    QVERIFY(namedChild<QPushButton>(window, "Command1")->isEnabled());
    QVERIFY(namedChild<QPushButton>(window, "findSIFCmd")->isEnabled());
    // The compilation went on to its end in spite of the attempt to close.
    QCOMPARE(sandbox.prompts().messages().last().caption, QStringLiteral("Done"));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestMainFrm)
#include "test_mainfrm.moc"
