/*
 * Drives the scenery area editor through its real controls, found by object name, with mouse and
 * key events and scripted message boxes. openAs() plays the caller: it hands a request to the
 * dialog's controller and waits until the window is exposed. A test then types and clicks, and
 * reads the outcome from the controls, the recorded prompts and the controller's result. Every
 * test gets a new dialog in a new sandbox.
 */
#include "library/view/addfrm.h"
#include "platform/drivemap.h"
#include "tests/library/libraryfixture.h"
#include "tests/support/namedchild.h"
#include "tests/support/testsandbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace libraryfixture;
using platform::Answer;

class TestViewAddFrm : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestSandbox> m_box;
    std::unique_ptr<library::view::addFrm> m_dialog;

    // Looks the control up in the current dialog at each call, so no pointer is left over when a
    // test replaces m_dialog.
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(*m_dialog, name);
    }
    // Buttons are pressed with the mouse; check boxes and options are clicked as the keyboard
    // would (their centre may lie beyond their text).
    void click(const char *name)
    {
        QAbstractButton *button = child<QAbstractButton>(name);
        if (qobject_cast<QPushButton *>(button))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            button->click();
    }
    void type(const char *box, const QString &text)
    {
        // With everything selected, the typed text replaces the old contents. Key events are used
        // instead of setText() so that the box reacts as it does to a user.
        child<QLineEdit>(box)->selectAll();
        QTest::keyClicks(child<QLineEdit>(box), text);
    }
    QStringList flattenItems()
    {
        QStringList items;
        for (int i = 0; i < child<QListWidget>("lstFlatten")->count(); ++i)
            items << child<QListWidget>("lstFlatten")->item(i)->text();
        return items;
    }
    // `areas` is the number of areas already in the library. The layer is preset to one more, the
    // highest allowed: with 2 areas it is 3, which puts a new area on top.
    void openAs(const QString &mode, int areas)
    {
        library::AreaEditorRequest request;
        request.mode = mode;
        request.caption = QStringLiteral("Add Scenery Area");
        request.active = true;
        request.layer = QString::number(areas + 1);
        request.areaCount = areas;
        request.baseFolder = QStringLiteral("C:\\FS\\");
        // In an install the path comes with the request and cannot be edited; in the other modes
        // it can.
        request.pathEnabled = mode != QLatin1String("addInstall");
        m_dialog->controller().open(request);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }

private Q_SLOTS:
    void init()
    {
        // The sandbox comes first because the dialog has its drive list filled as soon as it is
        // constructed.
        m_box = std::make_unique<TestSandbox>();
        m_dialog = std::make_unique<library::view::addFrm>();
    }
    void cleanup()
    {
        m_dialog.reset();
        m_box.reset();
    }

    // Looks at the dialog as constructed, without openAs(), so these are the form's own defaults
    // and not values taken from a request.
    void freshDialogStartsEmptyWithFramesOff()
    {
        QCOMPARE(m_dialog->objectName(), QStringLiteral("addFrm"));
        const QList<QPair<const char *, QString>> captions{{"cmdBrowse", "..."},
                                                           {"optLocal", "Use scenery directly"},
                                                           {"optRemote", "Cache scenery"},
                                                           {"chkActive", "Scenery Active"},
                                                           {"chkTexture", "Default terrain texture"},
                                                           {"chkRequired", "Scenery Required"},
                                                           {"chkExclude", "Exclude"},
                                                           {"chkFlatten", "Flatten"},
                                                           {"cmdAddFlatten", "Add"},
                                                           {"cmdDeleteFlatten", "Delete"},
                                                           {"cmdOK", "OK"},
                                                           {"cmdCancel", "Cancel"}};
        for (const auto &c : captions)
            QCOMPARE(child<QAbstractButton>(c.first)->text(), c.second);
        QStringList labels;
        for (const QLabel *label : m_dialog->findChildren<QLabel *>())
            labels << label->text();
        // The whole list is compared, so an extra label or a changed order fails as well as a
        // changed text.
        QCOMPARE(labels, (QStringList{"Title:", "Layer:", "Path:"}));
        // In these loops the control's name is also the failure message, which tells which of them
        // failed.
        for (const char *box : {"txtTitle", "txtLayer", "txtPath", "txtExclude", "txtFlatten"})
            QVERIFY2(child<QLineEdit>(box)->text().isEmpty(), box);
        for (const char *check :
             {"optLocal", "optRemote", "chkActive", "chkTexture", "chkRequired", "chkExclude", "chkFlatten"})
            QVERIFY2(!child<QAbstractButton>(check)->isChecked(), check);
        for (const char *off : {"txtExclude", "txtFlatten", "lstFlatten", "cmdAddFlatten", "cmdDeleteFlatten"})
            QVERIFY2(!child<QWidget>(off)->isEnabled(), off);
        auto *drives = child<QListWidget>("DRV");
        // isHidden() is used because the dialog itself has not been shown: isVisible() would be
        // false for every control in it.
        QVERIFY(drives && drives->isHidden());
        QCOMPARE(drives->count(), platform::DriveMap::current().drives().size());
        QCOMPARE(drives->item(0)->text(), QStringLiteral("C:"));
    }

    void frameCheckBoxesSwitchTheirControls()
    {
        openAs(QStringLiteral("add"), 0);
        // The colour of a switched-off box, taken before the first click. Later checks compare
        // with it to see that the frames change colour and not only their enabled state.
        const QColor offColour = child<QLineEdit>("txtExclude")->palette().color(QPalette::Base);
        click("chkExclude");
        QVERIFY(child<QLineEdit>("txtExclude")->isEnabled());
        QVERIFY(child<QLineEdit>("txtExclude")->palette().color(QPalette::Base) != offColour);
        click("chkFlatten");
        for (const char *on : {"txtFlatten", "lstFlatten", "cmdAddFlatten", "cmdDeleteFlatten"})
            QVERIFY2(child<QWidget>(on)->isEnabled(), on);

        // The blanks around the word are cut off when it is added, so the list gets "one".
        type("txtFlatten", QStringLiteral(" one "));
        click("cmdAddFlatten");
        type("txtFlatten", QStringLiteral("two"));
        click("cmdAddFlatten");
        QCOMPARE(flattenItems(), (QStringList{"one", "two"}));
        // The switch just added becomes the current row, and its text stays in the box.
        QCOMPARE(child<QListWidget>("lstFlatten")->currentRow(), 1);
        QCOMPARE(child<QLineEdit>("txtFlatten")->text(), QStringLiteral("two"));
        auto *list = child<QListWidget>("lstFlatten");
        // Item views take mouse events on their viewport, and visualItemRect() gives its rectangle
        // in viewport coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(child<QLineEdit>("txtFlatten")->text(), QStringLiteral("one"));
        // Removes the row clicked above, not the one added last, and empties the box along with
        // it.
        click("cmdDeleteFlatten");
        QCOMPARE(flattenItems(), QStringList{"two"});
        QCOMPARE(child<QLineEdit>("txtFlatten")->text(), QString());

        // Unticking keeps the list but greys it out; ticking again brings it back.
        click("chkFlatten");
        QVERIFY(!child<QWidget>("lstFlatten")->isEnabled());
        QCOMPARE(child<QLineEdit>("txtFlatten")->palette().color(QPalette::Base), offColour);
        click("chkFlatten");
        QCOMPARE(flattenItems(), QStringList{"two"});
    }

    // Enter in the flatten box adds the switch (it used to press OK); elsewhere it presses OK.
    // Delete in the flatten list removes the selected switch.
    void keyboardInTheFlattenFrame()
    {
        openAs(QStringLiteral("add"), 0);
        click("chkFlatten");
        auto *box = child<QLineEdit>("txtFlatten");
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("one"));
        // Qt reports the main Return key and the keypad's Enter as different keys, so both are
        // tried.
        QTest::keyClick(box, Qt::Key_Return);
        // Adding left "one" in the box with the cursor at its end, so this one character makes it
        // "one+".
        QTest::keyClicks(box, QStringLiteral("+"));
        QTest::keyClick(box, Qt::Key_Enter);
        // Had either key pressed OK, the missing title would have brought up a message.
        QVERIFY(m_dialog->isVisible());
        QVERIFY(m_box->prompts().records().isEmpty());
        QCOMPARE(flattenItems(), (QStringList{"one", "one+"}));

        auto *list = child<QListWidget>("lstFlatten");
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(flattenItems(), QStringList{"one+"});
        QVERIFY(m_dialog->isVisible());

        auto *title = child<QLineEdit>("txtTitle");
        title->setFocus();
        // Outside the flatten box the same key does press OK, which shows in the complaint about
        // the empty title.
        QTest::keyClick(title, Qt::Key_Return);
        QCOMPARE(m_box->prompts().messageTexts(), QStringList{QStringLiteral("Please enter a Scenery Title")});
    }

    void eleventhFlattenIsRefused()
    {
        openAs(QStringLiteral("add"), 0);
        click("chkFlatten");
        // Eleven attempts: s0 to s9 fill the list, and s10 is refused with a single message.
        for (int i = 0; i < 11; ++i) {
            type("txtFlatten", QStringLiteral("s%1").arg(i));
            click("cmdAddFlatten");
        }
        QCOMPARE(flattenItems().size(), 10);
        QCOMPARE(m_box->prompts().messageTexts(),
                 QStringList{QStringLiteral("You are allowed a maximum of 10 flatten switches!")});
    }

    void okStaysOpenOnRefusalAndClosesWithRecord()
    {
        makeScenery(*m_box, QStringLiteral("C:\\FS\\Addon\\Oslo"));
        openAs(QStringLiteral("add"), 2);
        click("cmdOK");
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_box->prompts().messageTexts(), QStringList{QStringLiteral("Please enter a Scenery Title")});

        type("txtTitle", QStringLiteral("Oslo"));
        type("txtPath", QStringLiteral("C:\\FS\\Addon\\Oslo\\Scenery"));
        // Two areas and the new one make three layers, so 4 is one too many.
        type("txtLayer", QStringLiteral("4"));
        click("cmdOK");
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_box->prompts().messageTexts().last(), QStringLiteral("The Layer must be between 1 and 3."));
        QCOMPARE(child<QLineEdit>("txtPath")->text(), QStringLiteral("Addon\\Oslo"));

        type("txtLayer", QStringLiteral("3"));
        // With this option the path goes into the Remote column and Local stays empty.
        click("optRemote");
        click("chkTexture");
        click("cmdOK");
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        const library::WorkRecordSlots &r = m_dialog->controller().result();
        QCOMPARE(r[library::ColTitle], QStringLiteral("Oslo"));
        QCOMPARE(r[library::ColLocal], QString());
        QCOMPARE(r[library::ColRemote], QStringLiteral("Addon\\Oslo"));
        QCOMPARE(r[library::ColTextureId], QStringLiteral("1"));
        // The mode slot tells a finished record from an abandoned one: it holds the request's mode
        // after OK and is empty after a cancelled install.
        QCOMPARE(r[library::kModeSlot], QStringLiteral("add"));
    }

    void closeBoxAsksOnlyDuringInstall()
    {
        openAs(QStringLiteral("addInstall"), 1);
        m_box->prompts().answer(Answer::No);
        m_dialog->close();
        QVERIFY(m_dialog->isVisible());
        QTest::keyClick(m_dialog.get(), Qt::Key_Escape); // default answer No
        QVERIFY(m_dialog->isVisible());
        m_box->prompts().answer(Answer::Yes);
        click("cmdCancel");
        QVERIFY(!m_dialog->isVisible());
        // One question each for the close box, Escape and the Cancel button.
        QCOMPARE(m_box->prompts().messages().size(), 3);
        QCOMPARE(m_dialog->controller().result()[library::kModeSlot], QString());

        // The edit mode needs a new dialog, but the sandbox stays the same, so the three questions
        // are cleared before the prompts are checked again.
        m_dialog = std::make_unique<library::view::addFrm>();
        m_box->prompts().clear();
        openAs(QStringLiteral("edit"), 1);
        click("cmdCancel");
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(m_box->prompts().records().isEmpty());
    }
};

QTEST_MAIN(TestViewAddFrm)
#include "test_viewaddfrm.moc"
