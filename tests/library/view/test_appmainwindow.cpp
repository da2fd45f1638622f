/*
 * Runs the real library window on a sandboxed scenery file: it opens the file, switches one area,
 * and closes twice with scripted answers. Each step needs the state that the one before it left
 * behind.
 */
#include "library/app/librarywindow.h"
#include "library/view/ombrix.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/testsandbox.h"

#include <QAction>
#include <QtTest>

using namespace libraryfixture;
using platform::Answer;

// The window binds the controller: its title, its actions, and the close box.
class TestAppMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowFollowsTheLibrary()
    {
        TestSandbox box;
        box.writeWin(QStringLiteral("C:\\FS\\scenery.cfg"),
                     crlf(area(1, QStringLiteral("One"), QStringLiteral("x"), 1)));
        library::app::LibraryWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *save = window.findChild<QAction *>(QStringLiteral("actionSave"));
        QVERIFY(save && !save->isEnabled());
        QCOMPARE(window.windowTitle(), QStringLiteral("Ombrix[*]")); // [*] shows the modified mark

        QVERIFY(window.controller().openHostPath(box.host(QStringLiteral("C:\\FS\\scenery.cfg"))));
        QCOMPARE(window.windowTitle(), QStringLiteral("C:\\FS\\scenery.cfg - Ombrix[*]"));
        QVERIFY(save->isEnabled());
        QVERIFY(!window.isWindowModified());

        // The single area is active in the file; this makes it inactive in memory only, which is
        // enough to mark the window as modified.
        window.component().library().toggleActive(0);
        QVERIFY(window.isWindowModified());
        // The answer has to be set before close(), because the question comes up inside that call.
        box.prompts().answer(Answer::Cancel);
        window.close();
        QVERIFY(window.isVisible());
        box.prompts().answer(Answer::No);
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(box.prompts().messages().size(), 2);
        // The file still has the value it was loaded with, so No dropped the change.
        QVERIFY(box.readWin(QStringLiteral("C:\\FS\\scenery.cfg")).contains("Active=TRUE"));
    }
};

QTEST_MAIN(TestAppMainWindow)
#include "test_appmainwindow.moc"
