/*
 * Drives EditorController with no window: a test opens a request, works the controller through its
 * setters, and checks accept(), requestClose(), result() and the prompts that were shown. Prompts
 * go to the scripted ones inside the sandbox, which is built anew around each test, so neither
 * queued answers nor recorded messages carry over. An answer has to be queued before the call that
 * asks for it. The folders the path check looks at exist only in that sandbox.
 */
#include "library/editorcontroller.h"
#include "libraryfixture.h"
#include "tests/support/testsandbox.h"

#include <QSignalSpy>
#include <QtTest>

using platform::Answer;

namespace {
// A path below this folder is shortened by a successful path check: C:\FS2000\Addon\Oslo becomes
// Addon\Oslo.
const QString kBase = QStringLiteral("C:\\FS2000\\");

// Builds a request whose title and path pass the checks of accept(), because the path names the
// folder init() fills with a BGL. Mode, area count and layer are then all that decide the outcome;
// tests that need another fault change the returned copy before open().
library::AreaEditorRequest request(const QString &mode, int areaCount, const QString &layer)
{
    library::AreaEditorRequest r;
    r.mode = mode;
    // Every mode but "edit" gets the Add caption, "addInstall" included.
    r.caption = mode == QLatin1String("edit") ? QStringLiteral("Edit Scenery Area")
                                              : QStringLiteral("Add Scenery Area");
    r.title = QStringLiteral("Oslo");
    r.path = QStringLiteral("C:\\FS2000\\Addon\\Oslo");
    r.active = true;
    // The layer is text, so a test can pass what a person might type, such as "abc" or nothing.
    r.layer = layer;
    // Sets the upper limit of the layer: with 4 areas "edit" allows 1 to 4, while the add modes
    // allow 1 to 5 because the new area counts too.
    r.areaCount = areaCount;
    r.baseFolder = kBase;
    return r;
}
} // namespace

// QtTest runs the private slots as tests, feeding a slot from the one of the same name ending in
// _data. init() and cleanup() run around each test and around each data row.
class TestEditorController : public QObject {
    Q_OBJECT

private:
    // Null outside a test; prompts() dereferences it, so it may be used only between init() and
    // cleanup().
    std::unique_ptr<TestSandbox> m_sandbox;
    platform::ScriptedPrompts &prompts() { return m_sandbox->prompts(); }

private Q_SLOTS:
    void init()
    {
        m_sandbox = std::make_unique<TestSandbox>();
        // One folder with a BGL and one whose scenery subfolder holds no BGL: the second is
        // refused for what it contains, not because the folder is absent.
        QVERIFY(m_sandbox->writeWin(QStringLiteral("C:\\FS2000\\Addon\\Oslo\\scenery\\oslo.bgl"), "BGL"));
        QVERIFY(m_sandbox->writeWin(QStringLiteral("D:\\Empty\\scenery\\readme.txt"), "no scenery"));
    }
    // Destroys the old sandbox before the next init(). Without this the assignment there would
    // construct the new one while the old one still lived.
    void cleanup() { m_sandbox.reset(); }

    // A pasted title (or an --add argument) with a line break must not become two lines of
    // scenery.cfg: in the editor each break is a blank.
    void lineBreaksBecomeBlanks()
    {
        library::EditorController c;
        library::AreaEditorRequest r = request(QStringLiteral("addInstall"), 0, QStringLiteral("1"));
        // The pair CR LF counts as one break and gives one blank, not two. The lone LF and lone CR
        // below give one blank each.
        r.title = QStringLiteral("Evil\r\n[Area.077]");
        r.exclude = QStringLiteral("e\nx");
        r.excludeTicked = true;
        r.flattens = QStringList{QStringLiteral("f\r0")};
        r.flattenTicked = true;
        c.open(r);
        QCOMPARE(c.title(), QStringLiteral("Evil [Area.077]"));
        QCOMPARE(c.excludeText(), QStringLiteral("e x"));
        QCOMPARE(c.flattenList(), QStringList{QStringLiteral("f 0")});

        // Created after open(), so it counts only what the setters emit.
        QSignalSpy changed(&c, &library::EditorController::changed);
        // Text taken over as given emits nothing; only a title the controller had to alter is
        // announced.
        c.setTitle(QStringLiteral("Oslo"));
        QCOMPARE(changed.count(), 0);
        c.setTitle(QStringLiteral("Pasted\nTitle"));
        QCOMPARE(c.title(), QStringLiteral("Pasted Title"));
        QCOMPARE(changed.count(), 1); // the view shows the blank too
        // The list already holds "f 0" from the request, so this entry becomes the second and is
        // looked for in slot ColFlatten0 + 1.
        c.setFlattenText(QStringLiteral("a\r\nb"));
        c.addFlatten();
        // The break at the end turns into a trailing blank that is kept, not trimmed. The plain
        // path is set again before accept() checks the folder.
        c.setPath(QStringLiteral("C:\\FS2000\\Addon\\Oslo\r\n"));
        QCOMPARE(c.path(), QStringLiteral("C:\\FS2000\\Addon\\Oslo "));
        c.setPath(QStringLiteral("C:\\FS2000\\Addon\\Oslo"));
        QVERIFY(c.accept());
        QCOMPARE(c.result()[library::ColTitle], QStringLiteral("Pasted Title"));
        QCOMPARE(c.result()[library::ColFlatten0 + 1], QStringLiteral("a b"));
    }

    void flattenListHoldsTenAtMost()
    {
        library::EditorController c;
        c.open(request(QStringLiteral("add"), 0, QStringLiteral("1")));
        c.setFlattenChecked(true);
        for (int i = 0; i < 10; ++i) {
            // The entry is stored trimmed, "switch 0", although the box keeps the surrounding
            // blanks.
            c.setFlattenText(QStringLiteral("  switch %1  ").arg(i));
            c.addFlatten();
        }
        QCOMPARE(c.flattenList().size(), 10);
        QCOMPARE(c.flattenList().first(), QStringLiteral("switch 0"));
        // The box keeps what was typed and the new entry is selected without being copied back.
        QCOMPARE(c.flattenText(), QStringLiteral("  switch 9  "));
        QCOMPARE(c.flattenRow(), 9);
        QVERIFY(prompts().records().isEmpty());

        // The list is full, so the entry is refused with a message and the ten already there stay.
        c.setFlattenText(QStringLiteral("eleventh"));
        c.addFlatten();
        QCOMPARE(c.flattenList().size(), 10);
        QCOMPARE(prompts().messages().size(), 1);
        const platform::MessageRequest m = prompts().messages().first();
        QCOMPARE(m.text, QStringLiteral("You are allowed a maximum of 10 flatten switches!"));
        QCOMPARE(m.caption, QStringLiteral("Maximum flatten switches"));
        QCOMPARE(m.icon, platform::Icon::Exclamation);
    }

    void flattenBlanksSelectionAndDelete()
    {
        library::EditorController c;
        c.open(request(QStringLiteral("add"), 0, QStringLiteral("1")));
        c.setFlattenChecked(true);
        c.setFlattenText(QStringLiteral("   "));
        c.addFlatten();
        QVERIFY(c.flattenList().isEmpty());

        c.deleteFlatten(); // nothing to delete: no effect
        for (const char *text : {"a", "b", "c"}) {
            c.setFlattenText(QString::fromLatin1(text));
            c.addFlatten();
        }
        // Rows count from 0, so this selects "b" and copies it into the box, unlike adding, which
        // leaves the box alone.
        c.clickFlatten(1);
        QCOMPARE(c.flattenText(), QStringLiteral("b"));
        c.deleteFlatten();
        QCOMPARE(c.flattenList(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(c.flattenText(), QString());
        // Nothing is selected after a delete: a second delete removes nothing.
        c.deleteFlatten();
        QCOMPARE(c.flattenList().size(), 2);
    }

    void framesEnableWithTheirCheckBoxes()
    {
        library::EditorController c;
        QVERIFY(!c.excludeEnabled());
        QVERIFY(!c.flattenEnabled());
        library::AreaEditorRequest r = request(QStringLiteral("edit"), 3, QStringLiteral("2"));
        r.excludeTicked = true;
        r.exclude = QStringLiteral("x");
        r.flattenTicked = true;
        r.flattens = QStringList{QStringLiteral("f1")};
        c.open(r);
        QVERIFY(c.excludeEnabled());
        QVERIFY(c.flattenEnabled());
        // Unticking only disables a frame; its contents stay in the controller. What is written in
        // that state is checked in untickedFramesWriteNoSwitches().
        c.setExcludeChecked(false);
        c.setFlattenChecked(false);
        QVERIFY(!c.excludeEnabled());
        QVERIFY(!c.flattenEnabled());
        QCOMPARE(c.excludeText(), QStringLiteral("x"));
        QCOMPARE(c.flattenList(), QStringList{QStringLiteral("f1")});
    }

    void layerRange_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("areas");
        QTest::addColumn<QString>("layer");
        // The upper limit the error message names. 0 can mark acceptance because the limit in the
        // refused rows is never below 1.
        QTest::addColumn<int>("upperNamed"); // 0: accepted

        QTest::newRow("add top") << "add" << 4 << "5" << 0;
        QTest::newRow("add bottom") << "add" << 4 << "1" << 0;
        QTest::newRow("add above top") << "add" << 4 << "6" << 5;
        QTest::newRow("addInstall above top") << "addInstall" << 4 << "6" << 5;
        QTest::newRow("edit top") << "edit" << 4 << "4" << 0;
        QTest::newRow("edit above top") << "edit" << 4 << "5" << 4;
        QTest::newRow("zero") << "add" << 4 << "0" << 5;
        QTest::newRow("text") << "add" << 4 << "abc" << 5;
        QTest::newRow("empty") << "edit" << 4 << "" << 4;
        QTest::newRow("negative") << "add" << 4 << "-1" << 5;
        // A fraction is rounded half to even before the range check: 2.5 becomes 2 and fits 2
        // areas, while 3.5 becomes 4, too high for 3 areas but right for 4.
        QTest::newRow("half to even down") << "edit" << 2 << "2.5" << 0;
        QTest::newRow("half to even up") << "edit" << 3 << "3.5" << 3;
        QTest::newRow("3.5 is 4") << "edit" << 4 << "3.5" << 0;
        // Leading blanks are skipped and reading stops at the first character that is no part of
        // the number, so this counts as 3. Text with no leading number is refused like a value out
        // of range.
        QTest::newRow("leading number") << "add" << 4 << " 3xyz" << 0;
        QTest::newRow("huge") << "add" << 4 << "99999999" << 5;
    }

    // Acceptance moves the mode into the result and leaves the controller without one; refusal
    // keeps the mode and leaves the result empty, so the editor can go on.
    void layerRange()
    {
        QFETCH(QString, mode);
        QFETCH(int, areas);
        QFETCH(QString, layer);
        QFETCH(int, upperNamed);

        library::EditorController c;
        c.open(request(mode, areas, layer));
        const bool accepted = c.accept();
        QCOMPARE(accepted, upperNamed == 0);
        if (accepted) {
            QVERIFY(prompts().records().isEmpty());
            QCOMPARE(c.result()[library::ColLayer], layer); // as typed: the opener places it
            QCOMPARE(c.result()[library::kModeSlot], mode);
            QCOMPARE(c.mode(), QString());
        } else {
            QCOMPARE(prompts().messages().size(), 1);
            const platform::MessageRequest m = prompts().messages().first();
            QCOMPARE(m.text, QStringLiteral("The Layer must be between 1 and %1.").arg(upperNamed));
            QCOMPARE(m.caption, QStringLiteral("Layer error"));
            QCOMPARE(m.icon, platform::Icon::Exclamation);
            QCOMPARE(c.mode(), mode);
            QCOMPARE(c.result()[library::kModeSlot], QString());
        }
    }

    // Starts with three faults at once and mends them one by one. Since accept() stops at the
    // first fault, the single message shown each time reveals the order of the checks.
    void okChecksTitleFirstThenPathThenLayer()
    {
        library::EditorController c;
        // With 2 areas "add" allows layers 1 to 3, so 9 is out of range throughout until it is
        // replaced at the end.
        library::AreaEditorRequest r = request(QStringLiteral("add"), 2, QStringLiteral("9"));
        r.title.clear();
        r.path = QStringLiteral("D:\\Empty");
        c.open(r);
        QVERIFY(!c.accept());
        QCOMPARE(prompts().messageTexts(), QStringList{QStringLiteral("Please enter a Scenery Title")});
        QCOMPARE(prompts().messages().first().caption, QStringLiteral("Enter title"));

        // Emptied before each attempt, so the comparison sees only the message of that attempt.
        prompts().clear();
        c.setTitle(QStringLiteral("   ")); // blanks pass the title check
        QVERIFY(!c.accept());
        QCOMPARE(prompts().messageTexts(), QStringList{QStringLiteral("No scenery found in the selected directory!")});

        prompts().clear();
        c.setPath(QStringLiteral("\\\\server\\share"));
        QVERIFY(!c.accept());
        QCOMPARE(prompts().messageTexts(),
                 QStringList{QStringLiteral("Torvex do not currently support a network scenery path.")});

        prompts().clear();
        // The path check also takes the scenery subfolder itself and cuts that ending off along
        // with the base folder.
        c.setPath(QStringLiteral("C:\\FS2000\\Addon\\Oslo\\scenery\\"));
        QVERIFY(!c.accept());
        QCOMPARE(prompts().messageTexts(), QStringList{QStringLiteral("The Layer must be between 1 and 3.")});
        // The successful path check already normalised the box.
        QCOMPARE(c.path(), QStringLiteral("Addon\\Oslo"));
        QCOMPARE(c.result(), library::WorkRecordSlots{});

        prompts().clear();
        c.setLayer(QStringLiteral("3"));
        QVERIFY(c.accept());
        QVERIFY(prompts().records().isEmpty());
        QCOMPARE(c.result()[library::ColTitle], QStringLiteral("   "));
        QCOMPARE(c.result()[library::ColLocal], QStringLiteral("Addon\\Oslo"));
    }

    // With cacheScenery set the path belongs in ColRemote. The whole record is compared, so a
    // value that also landed in ColLocal, or in any other slot not listed, fails the test.
    void resultSlots()
    {
        library::EditorController c;
        library::AreaEditorRequest r = request(QStringLiteral("edit"), 3, QStringLiteral("2"));
        r.cacheScenery = true;
        r.active = false;
        r.required = true;
        r.defaultTexture = true;
        r.excludeTicked = true;
        // The outer blanks are trimmed in the result, unlike those of a title.
        r.exclude = QStringLiteral("  1 2 3 4  ");
        r.flattenTicked = true;
        r.flattens = QStringList{QStringLiteral("f0"), QStringLiteral("f1")};
        c.open(r);
        QVERIFY(c.useRemote() && !c.useLocal());
        QVERIFY(c.accept());
        const library::WorkRecordSlots want = libraryfixture::workRecord("edit", {{library::ColTitle, "Oslo"},
                                                                                  {library::ColRemote, "Addon\\Oslo"},
                                                                                  {library::ColActive, "FALSE"},
                                                                                  {library::ColLayer, "2"},
                                                                                  {library::ColTextureId, "1"},
                                                                                  {library::ColExclude, "1 2 3 4"},
                                                                                  {library::ColFlatten0, "f0"},
                                                                                  {library::ColFlatten0 + 1, "f1"},
                                                                                  {library::ColRequired, "TRUE"}});
        QCOMPARE(c.result(), want);
    }

    // Two ways to write no switch: a ticked frame holding only blanks, and an unticked frame that
    // still has an entry.
    void untickedFramesWriteNoSwitches()
    {
        library::EditorController c;
        library::AreaEditorRequest r = request(QStringLiteral("add"), 0, QStringLiteral("1"));
        r.excludeTicked = true;
        r.exclude = QStringLiteral("   ");
        r.flattenTicked = true;
        r.flattens = QStringList{QStringLiteral("f0")};
        c.open(r);
        c.setFlattenChecked(false);
        QVERIFY(c.accept());
        QCOMPARE(c.result()[library::ColExclude], QString());
        QCOMPARE(c.result()[library::ColFlatten0], QString());
        // An unset texture flag is written as an empty slot, whereas Required and Active are
        // written as TRUE or FALSE.
        QCOMPARE(c.result()[library::ColTextureId], QString());
        QCOMPARE(c.result()[library::ColRequired], QStringLiteral("FALSE"));
        QCOMPARE(c.result()[library::ColActive], QStringLiteral("TRUE"));
    }

    void closeAsksOnlyWhenInstalling_data()
    {
        QTest::addColumn<QString>("mode");
        // 0 means that no answer is queued; for "addInstall" the scripted prompt then settles the
        // question itself, and the editor is expected to stay open.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("closes");
        QTest::newRow("add") << "add" << 0 << false << true;
        QTest::newRow("edit") << "edit" << 0 << false << true;
        QTest::newRow("addInstall no") << "addInstall" << int(Answer::No) << true << false;
        QTest::newRow("addInstall yes") << "addInstall" << int(Answer::Yes) << true << true;
        QTest::newRow("addInstall default") << "addInstall" << 0 << true << false;
    }

    void closeAsksOnlyWhenInstalling()
    {
        QFETCH(QString, mode);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(bool, closes);
        library::EditorController c;
        c.open(request(mode, 1, QStringLiteral("1")));
        if (answer)
            prompts().answer(Answer(answer));
        QCOMPARE(c.requestClose(), closes);
        // Closing leaves the result empty whether or not it was allowed, which is how a cancel
        // looks to the opener.
        QCOMPARE(c.result()[library::kModeSlot], QString());
        QCOMPARE(prompts().messages().size(), asks ? 1 : 0);
        if (asks) {
            const platform::MessageRequest m = prompts().messages().first();
            QCOMPARE(m.text, QStringLiteral("This update is needed to make the new scenery work with FS2000.\r\n\r\n"
                                            "Do you want to abort Scenery Library update?"));
            QCOMPARE(m.caption, QStringLiteral("Abort Scenery Library update"));
            QCOMPARE(m.buttons, platform::Buttons::YesNo);
            QCOMPARE(m.defaultButton, 2);
            QCOMPARE(m.icon, platform::Icon::Exclamation);
        }
    }

    // The same requestClose() that asks in "addInstall" mode must pass silently once accept() has
    // succeeded.
    void acceptedInstallDoesNotAskAgain()
    {
        library::EditorController c;
        c.open(request(QStringLiteral("addInstall"), 1, QStringLiteral("1")));
        QVERIFY(c.accept());
        QVERIFY(c.requestClose());
        QVERIFY(prompts().records().isEmpty());
    }

    void browseFillsPath()
    {
        library::EditorController c;
        c.open(request(QStringLiteral("add"), 0, QStringLiteral("1")));
        QSignalSpy spy(&c, &library::EditorController::changed);
        // An empty folder answer stands for a cancel: path unchanged, no signal.
        prompts().answerText(QString()); // cancelled
        c.browse();
        QCOMPARE(c.path(), QStringLiteral("C:\\FS2000\\Addon\\Oslo"));
        QCOMPARE(spy.count(), 0);
        prompts().answerText(QStringLiteral("D:\\Sc\\Oslo"));
        c.browse();
        // The picked folder gets a trailing backslash. init() does not create it, so browse() is
        // seen to take it without the scenery check, which accept() makes.
        QCOMPARE(c.path(), QStringLiteral("D:\\Sc\\Oslo\\"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(prompts().records().last().folder.title, QStringLiteral("Select Scenery Directory"));
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestEditorController)
#include "test_editorcontroller.moc"
