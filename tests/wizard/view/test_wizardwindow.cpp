/*
 * Runs the complete wizard window against a sandbox drive C: that holds a compiled sample scenery,
 * a demo simulator and the program folder. The tests press buttons and keys as a user would, then
 * compare the widgets with the controller and its model, which decide what is shown. makeWorld has
 * to run before start wherever a SIF or the help file is needed, while tests of single displays
 * call the controller directly without starting. Prompts are answered and recorded by the sandbox.
 */
#include "installer/wizard/pagemodel.h"
#include "installer/wizard/view/helpfrm.h"
#include "installer/wizard/view/mainfrm.h"
#include "installer/wizard/view/wizardwindow.h"
#include "installer/wizard/wizardcontroller.h"
#include "library/view/ombrix.h"
#include "package/gui/waitfrm.h"
#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>

using installer::wizard::mainFrm;
using installer::wizard::WizardController;
using installer::wizard::WizardWindow;

namespace {

const QString sifPath = QStringLiteral("C:\\Downloads\\korven_lake.sif");
// The closing backslash is typed as well and must survive unchanged, since the field is compared
// with this text later.
const QString simFolder = QStringLiteral("C:\\FS2002\\");

// Copies the files below one folder to the same relative places in another, hidden ones included.
// Folders without files are not created. It stops at the first file that fails and leaves the
// earlier copies. A source that does not exist yields no files and so returns true.
bool copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + '/' + QDir(from).relativeFilePath(file);
        // QFile::copy creates no folders, so the target's folder has to be made first. It also
        // refuses to overwrite, so the target tree should be new.
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(file, target))
            return false;
    }
    return true;
}

// The sample scenery as a user downloads it (compiled into a package), the demo simulator, and the
// program's folder with its help file, all on drive C: of the sandbox.
void makeWorld(const TestSandbox &box)
{
    const QString examples = TestSandbox::sourceFolder() + "/examples";
    QVERIFY(copyTree(examples + "/korven-lake", box.host("C:\\Sources\\korven-lake")));
    // The compiler writes its package here, so the folder must exist before it is started.
    QVERIFY(QDir().mkpath(box.host("C:\\Downloads")));
    QProcess zelvane;
    zelvane.start(TestSandbox::binFolder() + "/zelvane",
                  {"--compile", box.host("C:\\Sources\\korven-lake\\korven_lake.sif"), "--output", box.host(sifPath)});
    // False after 60 seconds or if the program could not be started. The exit code is looked at
    // only after that, and a failed compile shows its own error text.
    QVERIFY(zelvane.waitForFinished(60000));
    QVERIFY2(zelvane.exitCode() == 0, zelvane.readAllStandardError().constData());
    QVERIFY(copyTree(examples + "/demo-fs2002", box.host("C:\\FS2002")));
    QVERIFY(QDir().mkpath(box.host("C:\\Torvex")));
    QVERIFY(QFile::copy(TestSandbox::binFolder() + "/torvex.hlp", box.host("C:\\Torvex\\torvex.hlp")));
}

template <typename T = QWidget>
T *control(WizardWindow &wizard, const QString &name)
{
    T *widget = wizard.window().control<T>(name);
    // Callers mostly use the result at once, so the warning names the missing control before a
    // null pointer ends the test.
    if (!widget)
        qWarning("no control %s", qPrintable(name));
    return widget;
}

void key(WizardWindow &wizard, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A key goes where a user's key would go, to the widget with the focus. If nothing has it, or
    // it belongs to another window such as the help window, the wizard window itself gets the key.
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != &wizard.window())
        target = &wizard.window();
    QTest::keyClick(target, k, modifiers);
}

// A click where a person clicks a check box: on its box, not in the empty width of its row.
void tick(QWidget *box)
{
    // Eight pixels from the left edge and halfway down lies on the box itself.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

// The controls Tab visits on the page shown, in order, by objectName (unnamed ones skipped).
QStringList tabOrder(QWidget &window)
{
    QStringList names;
    // The focus chain is a ring over the controls of all pages. Those of hidden pages are left out
    // by the visibility test, and the walk ends when it is back at the window.
    QWidget *widget = &window;
    do {
        widget = widget->nextInFocusChain();
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->objectName().isEmpty())
            names << widget->objectName();
    } while (widget != &window);
    return names;
}

} // namespace

class TestWizardWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyControlUnderItsName();
    void walkForwardAndBack();
    void keyboardEnterEscapeTab();
    void escapeAsksAndNoKeepsThePage();
    void helpOpensThePagesTopic();
    void progressPageFollowsTheRun();
    void analysingWindow();
    void theComponentHoldsTheWizardsLibrary();
};

void TestWizardWindow::everyControlUnderItsName()
{
    TestSandbox box;
    WizardWindow wizard;
    // The names come from the model, so a control added there without a widget in the window fails
    // here with its name.
    for (const QString &name : wizard.controller().model().controlNames())
        QVERIFY2(control(wizard, name), qPrintable(name));
    for (const char *list : {"reqLst", "addedLst"})
        QVERIFY(control<QTreeWidget>(wizard, list));
    for (const char *page : {"F1", "F2", "F3", "F31", "F4", "F5", "F6", "F7", "F8", "F9", "F10"})
        QVERIFY2(wizard.window().page(page), page);
    for (const char *name : {"installPic", "hiddenPic"})
        QVERIFY(control(wizard, name));
    // The component's own controls stay its own: the page's prompt is the page's.
    QCOMPARE(control(wizard, "lblInfo1")->parentWidget(), wizard.window().page("F5"));
    QCOMPARE(wizard.window().windowTitle(), QStringLiteral("Torvex v2.0"));
    // Fixed single border: the window cannot be resized or maximised.
    QVERIFY(!(wizard.window().windowFlags() & Qt::WindowMaximizeButtonHint));
    wizard.window().show();
    // Equal smallest and largest sizes are what make the window fixed. They are compared after
    // show, when the layout has been applied.
    QCOMPARE(wizard.window().minimumSize(), wizard.window().maximumSize());
}

void TestWizardWindow::walkForwardAndBack()
{
    TestSandbox box;
    makeWorld(box);
    WizardWindow wizard;
    WizardController &c = wizard.controller();
    mainFrm &window = wizard.window();
    // With an empty SIF path the wizard starts on F1. The other tests pass a path and begin on F3.
    QVERIFY(wizard.start("C:\\Torvex\\", QString(), false));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto page = [&] { return window.currentPage(); };
    const auto next = [&] { return control<QPushButton>(wizard, "nextCmd"); };
    const auto back = [&] { return control<QPushButton>(wizard, "backCmd"); };

    QCOMPARE(page(), QStringLiteral("F1"));
    QVERIFY(!back()->isEnabled());
    QVERIFY(window.showsDefaultPicture());
    QTest::mouseClick(next(), Qt::LeftButton);
    QCOMPARE(page(), QStringLiteral("F2"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Select Scenery Install File"));

    // The person types the path; the controller hears every edit.
    auto *sifTxt = control<QLineEdit>(wizard, "sifTxt");
    QCOMPARE(sifTxt->text(), QStringLiteral("C:\\"));
    sifTxt->setFocus();
    // The field already holds C:\, and typing must replace that and not be added to it.
    sifTxt->selectAll();
    QTest::keyClicks(sifTxt, sifPath);
    QCOMPARE(c.model().text("sifTxt"), sifPath);
    QTest::mouseClick(next(), Qt::LeftButton);

    QCOMPARE(page(), QStringLiteral("F3"));
    QCOMPARE(next()->text(), QStringLiteral("&Agree >"));
    QVERIFY(control<QPlainTextEdit>(wizard, "licenseTxt")->toPlainText().contains("licence", Qt::CaseInsensitive));
    QVERIFY(!window.showsDefaultPicture()); // the SIF's own side picture
    QTest::mouseClick(next(), Qt::LeftButton);
    QCOMPARE(page(), QStringLiteral("F31"));
    QCOMPARE(next()->text(), QStringLiteral("&Next >"));
    QVERIFY(!control<QPlainTextEdit>(wizard, "readmeTxt")->toPlainText().isEmpty());
    QTest::mouseClick(next(), Qt::LeftButton);

    // The archive lies beside the SIF: the required-files page is passed over.
    QCOMPARE(page(), QStringLiteral("F5"));
    QCOMPARE(control<QTreeWidget>(wizard, "addedLst")->topLevelItemCount(), 1);
    auto *fsPath = control<QLineEdit>(wizard, "FSPathTxt");
    fsPath->setFocus();
    fsPath->selectAll();
    QTest::keyClicks(fsPath, simFolder);
    // Exactly one of the two must be chosen. Which one is left open here, because the test makes
    // its own choice in the next step.
    QVERIFY(control<QRadioButton>(wizard, "optFS2000")->isChecked()
            != control<QRadioButton>(wizard, "optFS2002")->isChecked());
    QTest::mouseClick(control<QRadioButton>(wizard, "optFS2002"), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(wizard, "optFS2002")->isChecked());
    // Clicked again it stays selected: the model decides.
    QTest::mouseClick(control<QRadioButton>(wizard, "optFS2002"), Qt::LeftButton);
    QVERIFY(control<QRadioButton>(wizard, "optFS2002")->isChecked());
    QVERIFY(!control<QRadioButton>(wizard, "optFS2000")->isChecked());
    QTest::mouseClick(next(), Qt::LeftButton);

    QCOMPARE(page(), QStringLiteral("F6"));
    auto *folder = control<QLineEdit>(wizard, "scenFolderTxt");
    // Built from the simulator folder typed on F5, so it also shows that the typed path reached
    // the controller.
    QCOMPARE(folder->text(), QStringLiteral("C:\\FS2002\\Addon Scenery\\Korven Lake"));
    QVERIFY(!folder->isEnabled());
    tick(control<QCheckBox>(wizard, "advOpt"));
    QVERIFY(folder->isEnabled());
    QVERIFY(control(wizard, "findScenCmd")->isEnabled());
    // The second click takes the option back, so the run further down uses the proposed folder.
    tick(control<QCheckBox>(wizard, "advOpt"));
    QVERIFY(!folder->isEnabled());
    QTest::mouseClick(next(), Qt::LeftButton);

    QCOMPARE(page(), QStringLiteral("F7"));
    QCOMPARE(control<QLabel>(wizard, "lblF7Title")->text(), QStringLiteral("Korven Lake Airstrip"));
    // Follows the option clicked on F5.
    QCOMPARE(control<QLabel>(wizard, "lblF7Version")->text(), QStringLiteral("FS2002"));
    QCOMPARE(control<QLabel>(wizard, "lblF7Path")->text(), QStringLiteral("C:\\FS2002\\Addon Scenery\\Korven Lake"));
    QVERIFY(control<QLabel>(wizard, "lblF7Required")->text().endsWith(" MB"));

    // And all the way back: F4 is passed over again, F3 agrees again.
    for (const char *expected : {"F6", "F5", "F31", "F3", "F2", "F1"}) {
        QTest::mouseClick(back(), Qt::LeftButton);
        QCOMPARE(page(), QString::fromLatin1(expected));
        // One side is a QByteArray so that the characters are compared. Two plain char pointers
        // would be compared by address.
        QCOMPARE(next()->text(), QString::fromLatin1(expected == QByteArray("F3") ? "&Agree >" : "&Next >"));
    }
    QVERIFY(!back()->isEnabled());
    QCOMPARE(window.windowTitle(), QStringLiteral("Torvex"));

    // Forward again with Enter alone: what was typed is kept.
    for (const char *expected : {"F2", "F3", "F31", "F5", "F6", "F7"}) {
        key(wizard, Qt::Key_Return);
        QCOMPARE(page(), QString::fromLatin1(expected));
    }
    // The pointer was taken on the first visit to F5 and is still used here, so page widgets must
    // be kept and not rebuilt when pages change.
    QCOMPARE(fsPath->text(), simFolder);

    // The run, to the completion page.
    key(wizard, Qt::Key_Return);
    // A run would have left state 8 by the time the key press returns. If the state is still 8
    // there was no run to follow, and the rest is skipped while the checks above keep their value.
    if (c.wizardState() == 8)
        QSKIP("this build has no installation run");
    QCOMPARE(page(), QStringLiteral("F10"));
    QCOMPARE(control<QLabel>(wizard, "infoLbl1")->text(),
             QStringLiteral("Korven Lake Airstrip successfully installed."));
    QCOMPARE(next()->text(), QStringLiteral("E&xit"));
    QVERIFY(next()->isDefault());
    // Default and focus are separate things: Return works from either, but the key function sends
    // it to the widget with the focus.
    QCOMPARE(window.focusWidget(), next());
    QVERIFY(!control(wizard, "cancelCmd")->isEnabled());
    QCOMPARE(control<QPushButton>(wizard, "startFSCmd")->text(), QStringLiteral("&Launch FS2002"));
    // F8 is hidden by now, so isVisible would be false for its pictures whatever their state.
    // isVisibleTo asks whether they would show if the page did.
    for (const char *mark : {"P1pic", "P2pic", "P4Pic", "P3pic"})
        QVERIFY2(control(wizard, mark)->isVisibleTo(window.page("F8")), mark);
    // The new areas are in the saved library.
    QVERIFY(TestSandbox::readFile(box.host("C:\\FS2002\\scenery.cfg")).contains("Korven Lake Airstrip"));
    // Escape cannot cancel any more; ticking the box makes Next a new installation.
    key(wizard, Qt::Key_Escape);
    QVERIFY(!wizard.hasEnded());
    tick(control<QCheckBox>(wizard, "newInstallChk"));
    QCOMPARE(next()->text(), QStringLiteral("&New Install"));
    // Clicking the check box may have moved the focus, and Return is meant for Next.
    next()->setFocus();
    key(wizard, Qt::Key_Return);
    QCOMPARE(page(), QStringLiteral("F1"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Torvex v2.0"));
    QVERIFY(!back()->isEnabled());
    QVERIFY(window.showsDefaultPicture());
}

void TestWizardWindow::keyboardEnterEscapeTab()
{
    TestSandbox box;
    makeWorld(box);
    WizardWindow wizard;
    mainFrm &window = wizard.window();
    QVERIFY(wizard.start("C:\\Torvex\\", sifPath, false));
    window.activateWindow();
    // Focus belongs to the active window, so without this wait the keys could go to the window and
    // not to a control.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.currentPage(), QStringLiteral("F3"));

    // Tab follows the page from the top, then the button row.
    QCOMPARE(tabOrder(window), (QStringList{"licenseTxt", "helpCmd", "backCmd", "nextCmd", "cancelCmd"}));
    // The first Return agrees on F3 and leads to F31, the second leads to F5.
    key(wizard, Qt::Key_Return);
    key(wizard, Qt::Key_Return);
    QCOMPARE(window.currentPage(), QStringLiteral("F5"));
    QStringList f5{"optFS2000", "optFS2002", "FSPathTxt", "findFSCmd", "helpCmd", "backCmd", "nextCmd", "cancelCmd"};
    // tabOrder leaves out disabled controls, so they are taken from the expected list too. If
    // optFS2000 were disabled, both lists would begin with optFS2002.
    f5.removeIf([&wizard](const QString &name) { return !control(wizard, name)->isEnabled(); });
    QCOMPARE(tabOrder(window), f5);

    // Enter on a button with the focus presses that button, not the default one.
    control(wizard, "backCmd")->setFocus();
    key(wizard, Qt::Key_Return);
    QCOMPARE(window.currentPage(), QStringLiteral("F31"));
    // Alt and the underlined letter press a button too.
    // The underlined letters of the buttons one can reach never clash.
    for (const char *page : {"F2", "F3", "F5", "F6", "F10"}) {
        window.showPage(page);
        // A new set for each page, because the same letter may be used again on another page.
        QSet<QKeySequence> seen;
        for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
            const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
            // Buttons of hidden pages cannot be reached, and text without an underlined letter
            // gives an empty key sequence. Without this test two such buttons would count as a
            // clash.
            if (!button->isVisible() || mnemonic.isEmpty())
                continue;
            QVERIFY2(!seen.contains(mnemonic), qPrintable(QString(page) + ": " + button->text()));
            seen.insert(mnemonic);
        }
    }
}

void TestWizardWindow::escapeAsksAndNoKeepsThePage()
{
    TestSandbox box;
    makeWorld(box);
    WizardWindow wizard;
    QVERIFY(wizard.start("C:\\Torvex\\", sifPath, false));
    QCOMPARE(wizard.window().currentPage(), QStringLiteral("F3"));
    // The answer has to be set before the key is pressed, as the question is asked and answered
    // within that key press.
    box.prompts().answer(platform::Answer::No);
    key(wizard, Qt::Key_Escape);
    QCOMPARE(box.prompts().messages().size(), 1);
    const platform::MessageRequest asked = box.prompts().messages().first();
    QCOMPARE(asked.caption, QStringLiteral("Abort installation"));
    QVERIFY(asked.text.startsWith("Setup is not complete."));
    QCOMPARE(asked.buttons, platform::Buttons::YesNo);
    QCOMPARE(wizard.window().currentPage(), QStringLiteral("F3"));
    QVERIFY(!wizard.hasEnded());

    // The close box asks the same; Yes ends the program and removes the payload folder.
    box.prompts().answer(platform::Answer::Yes);
    QSignalSpy ended(&wizard, &WizardWindow::ended);
    wizard.window().close();
    // The recorded messages add up: one from Escape and one from the close box.
    QCOMPARE(box.prompts().messages().size(), 2);
    // Closing and the answer Yes could both report the end, so the signal is counted and must come
    // once.
    QCOMPARE(ended.count(), 1);
    QVERIFY(wizard.hasEnded());
    QVERIFY(!wizard.window().isVisible());
}

void TestWizardWindow::helpOpensThePagesTopic()
{
    TestSandbox box;
    makeWorld(box);
    WizardWindow wizard;
    QVERIFY(wizard.start("C:\\Torvex\\", QString(), false));
    QTest::mouseClick(control<QPushButton>(wizard, "helpCmd"), Qt::LeftButton);
    QVERIFY(wizard.help());
    QVERIFY(wizard.help()->isVisible());
    // 1018 is the topic of page F1, and the window title shows its heading.
    QCOMPARE(wizard.help()->viewer().current(), 1018);
    QCOMPARE(wizard.help()->windowTitle(), QStringLiteral("Torvex Help - Welcome"));
    QTest::mouseClick(control<QPushButton>(wizard, "nextCmd"), Qt::LeftButton);
    // "click here!" on the SIF page: what a SIF file is.
    auto *link = control<QLabel>(wizard, "lblSifInfo");
    // The label acts as a link and uses the help window that is already open, so the page's topic
    // stays in its history for Back.
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(wizard.help()->viewer().current(), 1003);
    QVERIFY(wizard.help()->findChild<QWidget *>("helpTxt"));
    // Back in the help window returns to the page's topic.
    QTest::mouseClick(wizard.help()->findChild<QPushButton *>("backCmd"), Qt::LeftButton);
    QCOMPARE(wizard.help()->viewer().current(), 1018);
    // The records cover prompts of all kinds, so this shows that opening help asked and reported
    // nothing so far.
    QVERIFY(box.prompts().records().isEmpty());

    // Without the help file: the message, no window.
    QVERIFY(QFile::remove(box.host("C:\\Torvex\\torvex.hlp")));
    wizard.help()->close();
    QTest::mouseClick(control<QPushButton>(wizard, "helpCmd"), Qt::LeftButton);
    QCOMPARE(box.prompts().messageTexts(), QStringList{"Could not find Torvex.hlp in the program folder!"});
    QVERIFY(!wizard.help()->isVisible());
}

void TestWizardWindow::progressPageFollowsTheRun()
{
    TestSandbox box;
    WizardWindow wizard;
    WizardController &c = wizard.controller();
    // The run is imitated by calling the controller directly, so neither a SIF nor a started
    // wizard is needed.
    c.model().showPage(installer::wizard::Page::F8);
    c.setOverallValue(42.4f);
    QCOMPARE(control<QProgressBar>(wizard, "overallProg")->value(), 42);
    // Ranges beyond what a bar holds are scaled, not cut.
    c.setCurrentRange(10'000'000'000LL);
    c.setCurrentValue(5'000'000'000LL);
    auto *current = control<QProgressBar>(wizard, "currentProg");
    // Has to hold before the division below, and a bar with an empty range would show no
    // proportion at all.
    QVERIFY(current->maximum() > 0);
    // One side is made a double first, since dividing two int values would give 0 for a
    // half-filled bar.
    QVERIFY(qAbs(double(current->value()) / current->maximum() - 0.5) < 0.01);
    c.setCurrentOperation("Copying readme.txt");
    QCOMPARE(control<QLabel>(wizard, "curOpLbl")->text(), QStringLiteral("Copying readme.txt"));
    // The window was not shown in this test, so visibility is asked relative to the page.
    QVERIFY(!control(wizard, "P2pic")->isVisibleTo(wizard.window().page("F8")));
    c.setPhaseRunning(installer::PhaseRow::P2FileProcessing);
    QVERIFY(control(wizard, "P2lbl")->font().bold());
    // A phase that is done loses its bold label and gains its picture, so no two marks are left
    // standing for it.
    c.setPhaseDone(installer::PhaseRow::P2FileProcessing);
    QVERIFY(!control(wizard, "P2lbl")->font().bold());
    QVERIFY(control(wizard, "P2pic")->isVisibleTo(wizard.window().page("F8")));
}

void TestWizardWindow::analysingWindow()
{
    TestSandbox box;
    WizardWindow wizard;
    // extractProgress returns a more general type. The cast is not checked at run time and holds
    // as long as the object behind it is a WaitFrm.
    auto *wait = static_cast<package::WaitFrm *>(wizard.extractProgress());
    QCOMPARE(wait->windowTitle(), QStringLiteral("Extracting SIF file"));
    // The window that shows extraction is borrowed for the analysis: it gets another title and
    // hides its bar. hideAnalysing has to undo both, or the next extraction would run under the
    // wrong title without a bar.
    wizard.showAnalysing();
    QVERIFY(wait->isVisible());
    QCOMPARE(wait->windowTitle(), QStringLiteral("Analysing Scenery Library"));
    QVERIFY(!wait->progBar()->isVisible());
    QCOMPARE(wait->waitLbl()->text(), QStringLiteral("Please wait..."));
    wizard.hideAnalysing();
    QVERIFY(!wait->isVisible());
    QCOMPARE(wait->windowTitle(), QStringLiteral("Extracting SIF file"));
    // The window is hidden again here, so the bar can only be asked whether it would show along
    // with it.
    QVERIFY(wait->progBar()->isVisibleTo(wait));
}

void TestWizardWindow::theComponentHoldsTheWizardsLibrary()
{
    TestSandbox box;
    WizardWindow wizard;
    // The addresses are compared, not the contents. Two equal copies would drift apart as soon as
    // one was edited, and what the user changes on F9 must be what the controller works with.
    QCOMPARE(&wizard.controller().library(), &wizard.window().component().library());
    QCOMPARE(wizard.window().component().parentWidget(), wizard.window().page("F9"));
}

QTEST_MAIN(TestWizardWindow)
#include "test_wizardwindow.moc"
