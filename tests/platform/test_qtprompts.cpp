/*
 * Drives the real Qt dialogs behind QtPrompts and checks what they show and what they return. The
 * prompt calls block until their dialog closes, so a test first hands whenModal() a check and then
 * makes the call; the check runs inside the dialog's own event loop, inspects the widget and
 * closes it. The path tests use a TestSandbox with drive folders to see Windows paths turned into
 * local ones for the dialog and back again for the caller. The last test looks at which window
 * owns a dialog.
 */
#include "platform/gui/qtprompts.h"
#include "tests/support/testsandbox.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <functional>

using namespace platform;

namespace {

// Runs check on the modal dialog once it is up; the check closes it.
void whenModal(std::function<void(QWidget *)> check)
{
    // The timer fires only once an event loop runs, which is the one the blocking prompt call
    // starts, so whenModal() must come before that call. The check is captured by value because
    // this function has returned by then.
    QTimer::singleShot(0, [check] {
        QWidget *dialog = nullptr;
        // Waits up to 200 times 10 ms, about two seconds, for the dialog to come up. qWait() keeps
        // events running meanwhile, so the dialog can still appear.
        for (int i = 0; i < 200 && !dialog; ++i) {
            dialog = QApplication::activeModalWidget();
            if (!dialog)
                QTest::qWait(10);
        }
        QVERIFY(dialog);
        check(dialog);
    });
}

} // namespace

class TestQtPrompts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filters_data();
    void filters();
    void messageBox();
    void messageEscape();
    void inputBox();
    void openFileMapsPaths();
    void chooseFolderMapsPaths();
    void promptsBelongToTheModalDialog();
};

// A Windows filter is a row of description and pattern pairs split by "|". Qt wants the patterns
// in brackets after the description, with blanks for ";" and ";;" between filters. A description
// that already carries its pattern does not get it twice, "*.*" becomes "*" so that names without
// a dot match too, and a description without a pattern is dropped.
void TestQtPrompts::filters_data()
{
    // clang-format off
    QTest::addColumn<QString>("windows");
    QTest::addColumn<QString>("qt");
    QTest::newRow("two") << "SIF files (*.sif)|*.sif|All files (*.*)|*.*"
                         << "SIF files (*.sif);;All files (*)";
    QTest::newRow("several patterns") << "Pictures|*.bmp;*.jpg" << "Pictures (*.bmp *.jpg)";
    QTest::newRow("dangling description") << "Text|*.txt|Odd" << "Text (*.txt)";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestQtPrompts::filters()
{
    QFETCH(QString, windows);
    QFETCH(QString, qt);
    QCOMPARE(qtFilterFromWindows(windows), qt);
}

void TestQtPrompts::messageBox()
{
    QtPrompts prompts;
    MessageRequest request;
    request.text = "Replace the file?";
    request.caption = "Torvex";
    request.icon = Icon::Exclamation;
    request.buttons = Buttons::YesNoCancel;
    // Counts from 1, so 2 stands for No in YesNoCancel. The check then clicks Yes, which shows
    // that the answer follows the click and not the default.
    request.defaultButton = 2;
    whenModal([](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Replace the file?"));
        QCOMPARE(box->windowTitle(), QStringLiteral("Torvex"));
        QCOMPARE(box->icon(), QMessageBox::Warning);
        // Compares the whole set of buttons, so an extra one would fail as well as a missing one.
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(prompts.message(request), Answer::Yes);
}

void TestQtPrompts::messageEscape()
{
    QtPrompts prompts;
    MessageRequest request;
    request.text = "Insert the disc";
    request.buttons = Buttons::RetryCancel;
    // Escape must act as the Cancel button, though no default button is set here.
    whenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    QCOMPARE(prompts.message(request), Answer::Cancel);
    // This set has no Cancel button, so the second round uses Return, which presses the default.
    // Button 3 is Ignore.
    request.buttons = Buttons::AbortRetryIgnore;
    request.defaultButton = 3;
    whenModal([](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
    QCOMPARE(prompts.message(request), Answer::Ignore);
}

void TestQtPrompts::inputBox()
{
    QtPrompts prompts;
    whenModal([](QWidget *w) {
        auto *dialog = qobject_cast<QInputDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->labelText(), QStringLiteral("Password:"));
        QCOMPARE(dialog->textValue(), QStringLiteral("guess"));
        dialog->setTextValue("typed");
        dialog->accept();
    });
    QCOMPARE(prompts.input(InputRequest{"Password:", "Torvex", "guess"}), QStringLiteral("typed"));
    // Cancelling gives an empty text and not the preset "guess", so a caller can't tell it from an
    // empty entry by comparing the text.
    whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    QCOMPARE(prompts.input(InputRequest{"Password:", "Torvex", "guess"}), QString());
}

void TestQtPrompts::openFileMapsPaths()
{
    TestSandbox box;
    // The folder and the file have mixed case on disk, while the request below says
    // "d:\\downloads". The dialog must still find the folder, and the returned path must carry the
    // spelling on disk.
    QVERIFY(TestSandbox::writeFile(box.driveRoot('D') + "/Downloads/Scenery.SIF", "x"));
    QtPrompts prompts;
    whenModal([&box](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->directory().absolutePath(), box.driveRoot('D') + "/Downloads");
        QCOMPARE(dialog->nameFilters().value(0), QStringLiteral("SIF files (*.sif)"));
        dialog->selectFile(box.driveRoot('D') + "/Downloads/Scenery.SIF");
        // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
    const FileRequest request{"Open", "SIF files|*.sif", "", "d:\\downloads"};
    QCOMPARE(prompts.openFile(request), QStringLiteral("D:\\Downloads\\Scenery.SIF"));
    whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    QCOMPARE(prompts.openFile(request), QString());

    // A save dialog opens where its initial Windows path points, whatever the folder says.
    whenModal([&box](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->directory().absolutePath(), box.driveRoot('D') + "/Downloads");
        QCOMPARE(dialog->selectedFiles().value(0), box.driveRoot('D') + "/Downloads/New.sif");
        static_cast<QDialog *>(dialog)->accept();
    });
    // The folder part is matched to "Downloads" on disk, while New.sif does not exist yet and
    // keeps its name as given. The last field, "C:\\", loses against the path in the third.
    const FileRequest save{"Save", "SIF|*.sif", "D:\\DOWNLOADS\\New.sif", "C:\\"};
    QCOMPARE(prompts.saveFile(save), QStringLiteral("D:\\Downloads\\New.sif"));
}

void TestQtPrompts::chooseFolderMapsPaths()
{
    TestSandbox box;
    // Both levels must exist: "C:\\GAMES" is matched to Games without regard to case, and FS2002
    // is the folder picked inside it.
    QDir().mkpath(box.driveRoot('C') + "/Games/FS2002");
    QtPrompts prompts;
    whenModal([&box](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->directory().absolutePath(), box.driveRoot('C') + "/Games");
        dialog->selectFile(box.driveRoot('C') + "/Games/FS2002");
        static_cast<QDialog *>(dialog)->accept();
    });
    QCOMPARE(prompts.chooseFolder(FolderRequest{"Simulator folder", "C:\\GAMES"}), QStringLiteral("C:\\Games\\FS2002"));
}

// A dialog that asks (the area editor) owns its messages and folder chooser, not the main window.
void TestQtPrompts::promptsBelongToTheModalDialog()
{
    TestSandbox box;
    QWidget window;
    window.show();
    QtPrompts prompts(&window);
    MessageRequest request;
    request.text = "Please enter a Scenery Title";

    QWidget *owner = nullptr;
    // owner can be captured by reference because the check runs before message() returns. With no
    // modal dialog open, the parent given to the constructor is the owner.
    whenModal([&owner](QWidget *w) {
        owner = w->parentWidget();
        static_cast<QDialog *>(w)->accept();
    });
    prompts.message(request);
    QCOMPARE(owner, &window);

    // Declared after window, its parent, so it is destroyed first. In the other order the parent
    // would try to delete an object on the stack.
    QDialog editor(&window);
    editor.setModal(true);
    editor.show();
    // This wait runs the event loop, so it has to finish before the next whenModal(); otherwise
    // the timer would fire here and take the editor for the prompt.
    QTRY_COMPARE(QApplication::activeModalWidget(), &editor);
    owner = nullptr;
    whenModal([&owner](QWidget *w) {
        // The editor is modal itself, so the type check makes sure that the widget found is the
        // message box on top of it.
        QVERIFY(qobject_cast<QMessageBox *>(w));
        owner = w->parentWidget();
        static_cast<QDialog *>(w)->accept();
    });
    prompts.message(request);
    QCOMPARE(owner, &editor);

    // Without the reset, the editor left over from the previous round would satisfy the last
    // comparison even if the check never ran.
    owner = nullptr;
    whenModal([&owner](QWidget *w) {
        QVERIFY(qobject_cast<QFileDialog *>(w));
        owner = w->parentWidget();
        static_cast<QDialog *>(w)->reject();
    });
    prompts.chooseFolder(FolderRequest{"Select Scenery Directory", "C:\\"});
    QCOMPARE(owner, &editor);
}

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(TestQtPrompts)
#include "test_qtprompts.moc"
