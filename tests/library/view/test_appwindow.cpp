/*
 * Exercises the window controller without widgets: open, save, save as, close and the folder
 * prompts run against sandboxed drives and scripted answers. Before every test, init() builds a
 * fresh sandbox, library and controller and writes a file of three areas. The tests change rows
 * directly on the library, then check the controller's modified state, the recorded prompts and
 * the bytes on disk. An answer has to be scripted before the call that asks for it.
 */
#include "library/app/librarywindowcontroller.h"
#include "library/scenerycfglock.h"
#include "platform/settings.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/testsandbox.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstdio>

using namespace libraryfixture;
using platform::Answer;
using Kind = platform::ScriptedPrompts::Kind;

namespace {
const QString kCfg = QStringLiteral("C:\\FS\\scenery.cfg");
} // namespace

class TestAppWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestSandbox> m_box;
    // The library and the controller work on the same object: a row changed through m_library
    // shows up in m_window->isModified().
    std::unique_ptr<library::SceneryLibrary> m_library;
    std::unique_ptr<library::app::LibraryWindowController> m_window;

    platform::ScriptedPrompts &prompts() { return m_box->prompts(); }
    void writeThree()
    {
        // The areas get layers 1 to 3 in file order. The library lists the highest layer first, so
        // they load as A3, A2, A1.
        QStringList lines;
        for (int n = 1; n <= 3; ++n)
            lines << area(n, QStringLiteral("A%1").arg(n), QStringLiteral("Addon\\A%1").arg(n), n);
        QVERIFY(m_box->writeWin(kCfg, crlf(lines)));
    }

private Q_SLOTS:
    void init()
    {
        m_box = std::make_unique<TestSandbox>();
        m_library = std::make_unique<library::SceneryLibrary>();
        m_window = std::make_unique<library::app::LibraryWindowController>(*m_library);
        writeThree();
    }
    void cleanup()
    {
        // The controller goes before the library it works on, and the sandbox goes last. Without
        // these resets, the next init() would replace the sandbox while the old library and
        // controller still exist.
        m_window.reset();
        m_library.reset();
        m_box.reset();
    }

    void openShowsTheFileUnchanged()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Ombrix"));
        QVERIFY(m_window->open(kCfg));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("C:\\FS\\scenery.cfg - Ombrix"));
        QVERIFY(!m_window->isModified());
        QCOMPARE(titles(*m_library), (QStringList{"A3", "A2", "A1"}));
        m_library->toggleActive(0);
        QVERIFY(m_window->isModified());
    }

    // A library that cannot be read is not left open, so no save can replace the file.
    void unreadableLibraryIsNotOpened()
    {
        QVERIFY(!m_window->open(QStringLiteral("C:\\FS\\missing.cfg")));
        QVERIFY(!m_window->isOpen());
        QCOMPARE(prompts().messages().value(0).caption, QStringLiteral("Error in LoadSceneryCFG"));
        QVERIFY(!m_window->save());
        QVERIFY(!QFile::exists(m_box->host(QStringLiteral("C:\\FS\\missing.cfg"))));
    }

    void saveKeepsEditingWithBackup()
    {
        QVERIFY(m_window->open(kCfg));
        const QByteArray old = m_box->readWin(kCfg);
        // Swaps rows 0 and 1, so A2 ends up on top. The top one of three rows is written as
        // Area.003, which is what the last check looks for.
        m_library->moveRowDown(0);
        QVERIFY(m_window->isModified());
        QVERIFY(m_window->save());
        QVERIFY(m_window->isOpen());
        QVERIFY(!m_window->isModified());
        // The backup holds the bytes from before this save, not the new contents.
        QCOMPARE(m_box->readWin(QStringLiteral("C:\\FS\\Scenery.cfg.bak")), old);
        QCOMPARE(titles(*m_library), (QStringList{"A2", "A3", "A1"}));
        QVERIFY(m_box->readWin(kCfg).contains("[Area.003]\r\nTitle=A2\r\n"));
    }

    // Three ways in which the file can stop being the one that was loaded. The second leaves every
    // byte equal, so comparing contents alone would not notice it.
    void changedOnDiskRefusesSave_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("rewritten in place") << "rewrite";
        QTest::newRow("replaced by the same bytes") << "replace";
        QTest::newRow("removed") << "remove";
    }

    // Another program's change since the load is not overwritten; nothing is lost here either.
    void changedOnDiskRefusesSave()
    {
        QFETCH(QString, change);
        QVERIFY(m_window->open(kCfg));
        const QString host = m_box->host(kCfg);
        const QByteArray theirs = crlf(area(1, "Theirs", "t", 1));
        if (change == QLatin1String("rewrite")) {
            QFile file(host);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(theirs);
        } else if (change == QLatin1String("replace")) {
            const QByteArray same = m_box->readWin(kCfg);
            QVERIFY(TestSandbox::writeFile(host + QStringLiteral(".new"), same));
            // rename() replaces an existing target, so the path now names a different file with
            // equal contents.
            QVERIFY(::rename(QFile::encodeName(host + QStringLiteral(".new")).constData(),
                             QFile::encodeName(host).constData())
                    == 0);
        } else {
            QVERIFY(QFile::remove(host));
        }
        // What the other program left on disk, or an empty array when the file is gone. The
        // refused save has to leave exactly this.
        const QByteArray before = QFile::exists(host) ? m_box->readWin(kCfg) : QByteArray();
        m_library->moveRowDown(0);
        QVERIFY(!m_window->save());
        const auto messages = prompts().messages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].text.startsWith(QStringLiteral("The scenery library C:\\FS\\scenery.cfg was changed by "
                                                            "another program")),
                 qPrintable(messages[0].text));
        QCOMPARE(messages[0].caption, QStringLiteral("Ombrix"));
        QVERIFY(m_window->isOpen());
        QVERIFY(m_window->isModified());
        QCOMPARE(titles(*m_library), (QStringList{"A2", "A3", "A1"}));
        QCOMPARE(QFile::exists(host) ? m_box->readWin(kCfg) : QByteArray(), before);
        QVERIFY(!QFile::exists(m_box->host(QStringLiteral("C:\\FS\\Scenery.cfg.bak"))));
    }

    // A save that meets a lock fails with a message and keeps both the file and the unsaved edit,
    // so the same edit can be saved once the lock is gone.
    void saveWaitsForNoOtherProgram()
    {
        QVERIFY(m_window->open(kCfg));
        m_library->moveRowDown(0);
        const QByteArray old = m_box->readWin(kCfg);
        {
            // Plays the other program. The lock lasts until the end of this block, which is why
            // the second save() below succeeds.
            const library::SceneryCfgLock other(kCfg, 0);
            QVERIFY(other.isLocked());
            QVERIFY(!m_window->save());
            QVERIFY2(prompts().messages().value(0).text.contains(QStringLiteral("is being changed by another program")),
                     qPrintable(prompts().messages().value(0).text));
            QCOMPARE(m_box->readWin(kCfg), old);
            QVERIFY(m_window->isModified());
        }
        QVERIFY(m_window->save());
        QVERIFY(m_box->readWin(kCfg).contains("[Area.003]\r\nTitle=A2\r\n"));
    }

    void saveAsMovesToTheNewFile()
    {
        QVERIFY(m_window->open(kCfg));
        const QByteArray old = m_box->readWin(kCfg);
        // An empty answer plays a dismissed file dialog, so saveAs() fails. That dialog is
        // recorded too, which makes the successful one record 1 and not record 0.
        prompts().answerText(QString());
        QVERIFY(!m_window->saveAs());
        prompts().answerText(QStringLiteral("D:\\other.cfg"));
        QVERIFY(m_window->saveAs());
        QCOMPARE(prompts().records().at(1).kind, Kind::SaveFile);
        QCOMPARE(prompts().records().at(1).file.title, QStringLiteral("Save Scenery Library As"));
        QCOMPARE(m_window->fileName(), QStringLiteral("D:\\other.cfg"));
        // Its relative folders still lie in the simulator's folder.
        QCOMPARE(m_library->BaseFolder(), QStringLiteral("C:\\FS\\"));
        QCOMPARE(m_box->readWin(kCfg), old);
        // No file lay at the new path before, so there was nothing to back up.
        QVERIFY(!QFile::exists(m_box->host(QStringLiteral("D:\\Scenery.cfg.bak"))));
        QCOMPARE(titles(*m_library), (QStringList{"A3", "A2", "A1"}));
    }

    // Each row gives the answer, whether close() goes through and whether the file is rewritten.
    // The answer is stored as an int, a type that QTest knows without further declaration, and is
    // cast back in the test.
    void unsavedChangesAsk_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("written");
        QTest::newRow("cancel") << int(Answer::Cancel) << false << false;
        QTest::newRow("no") << int(Answer::No) << true << false;
        QTest::newRow("yes") << int(Answer::Yes) << true << true;
    }

    void unsavedChangesAsk()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, written);
        QVERIFY(m_window->open(kCfg));
        const QByteArray old = m_box->readWin(kCfg);
        m_library->removeRow(0);
        prompts().answer(Answer(answer));
        QCOMPARE(m_window->close(), closes);
        QCOMPARE(m_window->isOpen(), !closes);
        QCOMPARE(m_box->readWin(kCfg) != old, written);
        const platform::MessageRequest asked = prompts().messages().value(0);
        QCOMPARE(asked.buttons, platform::Buttons::YesNoCancel);
        QVERIFY(asked.text.contains(kCfg));
        // Nothing unsaved: no question.
        prompts().clear();
        QVERIFY(m_window->confirmQuit());
        // After Cancel the library is still open with its removed row, so confirmQuit() asks once.
        // After No or Yes it is closed and there is nothing to ask about.
        QCOMPARE(prompts().records().size(), closes ? 0 : 1);
    }

    // A folder stands for the scenery.cfg inside it, and naming that file directly opens the same
    // library. A host path that belongs to no drive is refused.
    void folderOnCommandLineOpensItsLibrary()
    {
        makeScenery(*m_box, QStringLiteral("C:\\FS\\Addon\\A2"), QStringLiteral("a2.bgl"));
        QVERIFY(m_window->openHostPath(m_box->host(QStringLiteral("C:\\FS"))));
        QCOMPARE(m_window->fileName(), kCfg);
        QCOMPARE(m_library->BaseFolder(), QStringLiteral("C:\\FS\\"));
        QVERIFY(m_window->openHostPath(m_box->host(kCfg)));
        QCOMPARE(m_library->GetSceneryPath(QStringLiteral("a2.bgl"), 0), QStringLiteral("C:\\FS\\Addon\\A2\\"));
        QVERIFY(!m_window->openHostPath(QStringLiteral("/not/on/any/drive")));
    }

    void simulatorFolderIsProposed()
    {
        // Two simulator folders are on record, but only C:\FS exists in the sandbox. The proposal
        // leaves out the other one and gives the remaining folder a trailing backslash.
        platform::SettingsStore(QStringLiteral("Torvex"))
            .setValue(QStringLiteral("FS2002 Path"), QStringLiteral("C:\\FS"));
        platform::SettingsStore(QStringLiteral("Torvex"))
            .setValue(QStringLiteral("FS2000 Path"), QStringLiteral("C:\\Gone\\"));
        QCOMPARE(library::app::LibraryWindowController::knownSimulatorFolders(),
                 QStringList{QStringLiteral("C:\\FS\\")});
        prompts().answerText(QStringLiteral("C:\\FS"));
        QVERIFY(m_window->openSimulator());
        QCOMPARE(prompts().records().value(0).folder.initialFolder, QStringLiteral("C:\\FS\\"));
        QCOMPARE(m_window->fileName(), kCfg);
        QCOMPARE(m_library->BaseFolder(), QStringLiteral("C:\\FS\\"));

        prompts().answerText(QStringLiteral("D:\\lib.cfg"));
        m_box->writeWin(QStringLiteral("D:\\lib.cfg"), crlf(area(1, QStringLiteral("Solo"), QStringLiteral("x"), 1)));
        // The second library replaces the first in the same object, so Solo is the only title
        // left. The first had no unsaved change, so no question comes between the folder dialog,
        // record 0, and this file dialog, record 1.
        QVERIFY(m_window->openWithDialog());
        QCOMPARE(prompts().records().value(1).kind, Kind::OpenFile);
        QCOMPARE(titles(*m_library), QStringList{QStringLiteral("Solo")});
    }
};

// This main creates a QCoreApplication and no QApplication, so a test added here cannot create
// widgets.
QTEST_GUILESS_MAIN(TestAppWindow)
#include "test_appwindow.moc"
