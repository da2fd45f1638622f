/*
 * Uses the library panel as a user would: it loads a sandboxed file, clicks and types in the
 * visible controls, and compares the list with the library behind it, the saved file and the
 * recorded prompts. init() shows a new panel before every test and keeps its list in m_list. Tests
 * that need rows begin with loadThree(), whose areas come out as Ten, Two, One. An editor dialog
 * blocks the call that opens it, so whenModal() has to be scheduled before that call.
 */
#include "library/view/addfrm.h"
#include "library/view/ombrix.h"
#include "tests/library/libraryfixture.h"
#include "tests/library/view/modal.h"
#include "tests/support/namedchild.h"
#include "tests/support/testsandbox.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>

using namespace libraryfixture;
using platform::Answer;

namespace {
const QString kCfg = QStringLiteral("C:\\FS\\scenery.cfg");

// Texts of one column from the top row down, so a single comparison covers the contents, the
// number and the order of the rows.
QStringList rowTexts(const QTreeWidget *list, int column)
{
    QStringList result;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        result << list->topLevelItem(i)->text(column);
    return result;
}

// QIcon has no comparison of its own, so icons are rendered at one fixed size and compared as
// pixels.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

// Columns of a box's rendering that hold text, from the first to the last (its frame left out).
int inkWidth(QLineEdit *box)
{
    const QImage image = box->grab().toImage();
    // Taken in the middle near the top edge, where the sample has to miss the digits.
    const QRgb background = image.pixel(image.width() / 2, 3);
    int first = -1;
    int last = -1;
    for (int x = 3; x < image.width() - 3; ++x) {
        for (int y = 3; y < image.height() - 3; ++y) {
            // A pixel counts as text when it is more than 60 grey levels darker than the
            // background: on white, 255, that means below 195. Fainter pixels at the edge of a
            // glyph are ignored.
            if (qGray(image.pixel(x, y)) < qGray(background) - 60) {
                if (first < 0)
                    first = x;
                last = x;
                // One dark pixel settles the column, so the rest of it need not be searched.
                break;
            }
        }
    }
    // Both end columns count: text from column 10 to column 14 gives 14 - 10 + 1 = 5. A box
    // without text gives 0.
    return first < 0 ? 0 : last - first + 1;
}
} // namespace

class TestViewPanel : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestSandbox> m_box;
    std::unique_ptr<library::view::Ombrix> m_panel;
    // Owned by the panel, so it is valid only from init() to cleanup(); init() looks it up again
    // for each test.
    QTreeWidget *m_list = nullptr;

    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(*m_panel, name);
    }
    // A point on a row's title (an item's rectangle spans every column, most of them out of view).
    QPoint rowPoint(int index)
    {
        // The point is in viewport coordinates and belongs to the row that is at this index now,
        // so it has to be asked for again after rows have moved.
        const QRect rect = m_list->visualItemRect(m_list->topLevelItem(index));
        return QPoint(rect.left() + 40, rect.center().y());
    }
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    void selectRow(int index) { QTest::mouseClick(m_list->viewport(), Qt::LeftButton, {}, rowPoint(index)); }
    // A double click as the window system delivers it: press, release, press, double click,
    // release.
    void doubleClickAt(const QPoint &viewportPos)
    {
        // The events go to the window and not straight to the viewport, so they pass through the
        // same delivery as real input. The position therefore has to be mapped to window
        // coordinates first. The window handle exists because init() has shown the panel.
        const QPoint inWindow = m_list->viewport()->mapTo(m_panel->window(), viewportPos);
        QTest::mouseDClick(m_panel->window()->windowHandle(), Qt::LeftButton, {}, inWindow);
    }
    // Writes and loads a file with general settings, three areas and one cache section. Two is the
    // unusual area: inactive, required, and with a flatten switch under number 3 only. Ten has
    // layer 10, which tells sorting by number from sorting by text, where "10" would come before
    // "2".
    void loadThree()
    {
        QStringList lines{QStringLiteral("[GENERAL]"), QStringLiteral("Cache_Size=1200M"),
                          QStringLiteral("Clean_on_Exit=FALSE"), QString()};
        lines << area(1, QStringLiteral("One"), QStringLiteral("Addon\\One"), 1)
              << area(2, QStringLiteral("Two"), QStringLiteral("Addon\\Two"), 2, QStringLiteral("False"))
              << area(3, QStringLiteral("Ten"), QStringLiteral("Addon\\Ten"), 10);
        // Both lines go in directly below the section header, so the one inserted last, Flatten.3,
        // stands first in the file.
        lines.insert(lines.indexOf(QStringLiteral("[Area.002]")) + 1, QStringLiteral("Required=TRUE"));
        lines.insert(lines.indexOf(QStringLiteral("[Area.002]")) + 1, QStringLiteral("Flatten.3=f3"));
        lines << QStringLiteral("[Cache.001]") << QStringLiteral("Title=Cached") << QStringLiteral("Local=Cache\\One");
        QVERIFY(m_box->writeWin(kCfg, crlf(lines)));
        m_panel->LoadSceneryCFG(kCfg);
    }

private Q_SLOTS:
    void init()
    {
        m_box = std::make_unique<TestSandbox>();
        m_panel = std::make_unique<library::view::Ombrix>();
        m_panel->resize(1000, 400);
        m_panel->show();
        // The tests send mouse events and ask for visibility, which needs a window that is really
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_list = child<QTreeWidget>("scenLst");
        QVERIFY(m_list);
    }
    void cleanup()
    {
        // The panel goes while its sandbox still exists, in reverse order of creation.
        m_panel.reset();
        m_box.reset();
    }

    void panelShowsItsControls()
    {
        // The library's column constants, such as ColTitle and ColLayer, are used as indexes into
        // this list, so the order counts as much as the text.
        const QStringList captions{"Title",      "Local",      "Remote",     "Active",     "Layer",      "Texture_ID",
                                   "Exclude",    "Flattern.0", "Flattern.1", "Flattern.2", "Flattern.3", "Flattern.4",
                                   "Flattern.5", "Flattern.6", "Flattern.7", "Flattern.8", "Flattern.9", "Required"};
        QStringList shown;
        for (int c = 0; c < m_list->columnCount(); ++c)
            shown << m_list->headerItem()->text(c);
        QCOMPARE(shown, captions);
        QCOMPARE(child<QCheckBox>("chkEmtyCache")->text(), QStringLiteral("Emty cache on exit"));
        // The run of blanks leaves room for the size box, which sits between the words and "Mb".
        QCOMPARE(child<QLabel>("lblInfo1")->text(), QStringLiteral("Cache size:          Mb"));
        auto *size = child<QLineEdit>("txtCacheSize");
        QVERIFY(size->isVisible());
        QVERIFY(size->alignment() & Qt::AlignRight);
        const QList<QPair<const char *, QString>> buttons{{"cmdAdd", "Add"},
                                                          {"cmdEdit", "Edit"},
                                                          {"cmdDelete", "Delete"},
                                                          {"cmdMoveUp", "Move up"},
                                                          {"cmdMoveDown", "Move down"}};
        for (const auto &b : buttons)
            QCOMPARE(child<QPushButton>(b.first)->text(), b.second);
        for (const char *hidden : {"cacheLst", "txtTitle", "txtDescription"}) {
            // The panel is on screen here, so a control that is not visible has been hidden on
            // purpose and is not just waiting for its window. The pointer is tested first because
            // a missing control has to fail, too.
            QWidget *w = child<QWidget>(hidden);
            QVERIFY2(w && !w->isVisible(), hidden);
        }
        const QStringList cacheHeader = library::cacheLstCaptions();
        QCOMPARE(cacheHeader.first(), QStringLiteral("Section"));
        QCOMPARE(cacheHeader.at(7), QStringLiteral("Flatten.0"));
        QCOMPARE(child<QTreeWidget>("cacheLst")->headerItem()->text(18), QStringLiteral("Title"));
    }

    void loadShowsRowsHighestLayerFirst()
    {
        loadThree();
        // Layers are ordered as numbers: 10, then 2, then 1.
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two", "One"}));
        // Loading pads layers to three digits, so 2 becomes "002".
        QCOMPARE(rowTexts(m_list, library::ColLayer), (QStringList{"010", "002", "001"}));
        QCOMPARE(rowTexts(m_list, library::ColRequired), (QStringList{"", "TRUE", ""}));
        QCOMPARE(m_list->topLevelItem(1)->text(library::ColFlatten0 + 3), QStringLiteral("f3"));
        // Rows 0 and 2 are active and row 1 is not, so the first and the last icon have to match
        // and the middle one has to differ.
        const QImage active = iconImage(m_list->topLevelItem(0)->icon(0));
        const QImage inactive = iconImage(m_list->topLevelItem(1)->icon(0));
        QVERIFY(!active.isNull() && !inactive.isNull());
        QVERIFY(active != inactive);
        QCOMPARE(iconImage(m_list->topLevelItem(2)->icon(0)), active);
        QVERIFY(!child<QCheckBox>("chkEmtyCache")->isChecked());
        // Cache sections stay out of the visible list.
        auto *cache = child<QTreeWidget>("cacheLst");
        QCOMPARE(rowTexts(cache, 0), QStringList{QStringLiteral("Cache.001")});
        QCOMPARE(rowTexts(cache, library::ColCacheTitle), QStringList{QStringLiteral("Cached")});
    }

    // A size read from the file is shown whole, even though only three characters can be typed.
    void cacheSizeBoxLimitsTypingOnly()
    {
        loadThree();
        auto *size = child<QLineEdit>("txtCacheSize");
        // The file says 1200M. The unit is cut off for display and put back by the save, which
        // writes 987M below.
        QCOMPARE(size->text(), QStringLiteral("1200"));
        size->selectAll();
        // The typed text replaces the selected 1200 and stops after three characters, so 98765
        // leaves 987.
        QTest::keyClicks(size, QStringLiteral("98765"));
        QCOMPARE(size->text(), QStringLiteral("987"));
        QCOMPARE(m_panel->library().txtCacheSize(), QStringLiteral("987"));
        QTest::mouseClick(child<QCheckBox>("chkEmtyCache"), Qt::LeftButton);
        QVERIFY(m_panel->library().chkEmtyCache());
        m_panel->SaveSceneryCFG();
        const QByteArray saved = m_box->readWin(kCfg);
        QVERIFY(saved.contains("Cache_Size=987M\r\nClean_on_Exit=TRUE\r\n"));
    }

    // "1200" shows whole, not as "200".
    void cacheSizeShowsWhole_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::newRow("four digits") << "1200";
        QTest::newRow("five digits") << "32767";
        QTest::newRow("typed") << "999";
    }

    // Draws the same text in the same font in a box 300 pixels wide and compares the widths of the
    // visible text. A size box that is too narrow would cut off digits and come out smaller.
    void cacheSizeShowsWhole()
    {
        QFETCH(QString, shown);
        auto *size = child<QLineEdit>("txtCacheSize");
        size->setText(shown);
        QLineEdit reference;
        reference.setFont(size->font());
        reference.setAlignment(size->alignment());
        reference.setText(shown);
        reference.resize(300, size->height());
        // Without this check, two boxes that draw nothing would both give 0 and pass as equal.
        QVERIFY(inkWidth(&reference) > 0);
        QCOMPARE(inkWidth(size), inkWidth(&reference));
        // The caption's "Mb" follows the box.
        auto *label = child<QLabel>("lblInfo1");
        // The caption ends in "Mb", so the label's width less the width of these letters is where
        // they begin. The size box has to end before that.
        QVERIFY(size->geometry().right()
                < label->width() - label->fontMetrics().horizontalAdvance(QStringLiteral("Mb")));
    }

    // An insertion while the title column is scrolled out of view keeps the rows' height.
    void rowHeightStaysWhenScrolledSideways()
    {
        loadThree();
        // In this narrower panel the columns do not fit, which makes the list scroll sideways.
        m_panel->resize(500, 400);
        QApplication::processEvents();
        const int height = m_list->visualItemRect(m_list->topLevelItem(0)).height();
        m_list->horizontalScrollBar()->setValue(m_list->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        // The title column's right edge is left of the viewport, so nothing of the column is in
        // view when the row is inserted.
        QVERIFY(m_list->header()->sectionViewportPosition(library::ColTitle)
                    + m_list->header()->sectionSize(library::ColTitle)
                < 0);
        // The fields are title, local path, remote path, active and layer, in the order of the
        // columns; both paths are empty here. With `true` the area goes in without the editor,
        // which would otherwise block this call.
        QString saData = QStringLiteral("New|||TRUE|2");
        m_panel->AddSceneryArea(saData, true);
        QApplication::processEvents();
        QCOMPARE(m_list->topLevelItemCount(), 4);
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            QCOMPARE(m_list->visualItemRect(m_list->topLevelItem(i)).height(), height);
    }

    void doubleClickSwitchesActive()
    {
        loadThree();
        // One point serves for both double clicks, since switching an area does not move its row.
        const QPoint two = rowPoint(1);
        doubleClickAt(two);
        QCOMPARE(m_list->topLevelItem(1)->text(library::ColActive), QStringLiteral("TRUE"));
        QCOMPARE(iconImage(m_list->topLevelItem(1)->icon(0)), iconImage(m_list->topLevelItem(0)->icon(0)));
        doubleClickAt(two);
        QCOMPARE(m_list->topLevelItem(1)->text(library::ColActive), QStringLiteral("FALSE"));
        // The library's own row has to follow as well, not just the text in the list.
        QCOMPARE(m_panel->library().scenLst().at(1).columns[library::ColActive], QStringLiteral("FALSE"));

        // Below the last row: no item was clicked, nothing switches.
        doubleClickAt(rowPoint(2) + QPoint(0, 60));
        QCOMPARE(rowTexts(m_list, library::ColActive), (QStringList{"TRUE", "FALSE", "TRUE"}));
    }

    void deleteAsksFirst()
    {
        loadThree();
        selectRow(1);
        m_box->prompts().answer(Answer::No);
        click("cmdDelete");
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two", "One"}));
        const platform::MessageRequest asked = m_box->prompts().messages().value(0);
        QCOMPARE(asked.text, QStringLiteral("Are you sure you want to delete Two?"));
        QCOMPARE(asked.caption, QStringLiteral("Delete scenery area"));
        QCOMPARE(asked.defaultButton, 2);

        // The refused deletion left row 1 selected, so the second click works on Two again.
        m_box->prompts().answer(Answer::Yes);
        click("cmdDelete");
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "One"}));
        // The view shows the row the library made current.
        QCOMPARE(m_list->indexOfTopLevelItem(m_list->currentItem()), m_panel->library().currentRow());
        // indexOfTopLevelItem() gives -1 for no item, so the comparison above would also pass with
        // no current row on either side. This rules that out.
        QVERIFY(m_panel->library().currentRow() >= 0);
    }

    // The Delete key asks as the button does; a row left current after its selection was
    // cleared (Ctrl+click) is no longer the selected row that Delete and Edit work on.
    void deleteKeyAndClearedSelection()
    {
        loadThree();
        selectRow(2);
        m_box->prompts().answer(Answer::Yes);
        QTest::keyClick(m_list, Qt::Key_Delete);
        QCOMPARE(m_box->prompts().messageTexts(), QStringList{QStringLiteral("Are you sure you want to delete One?")});
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two"}));

        selectRow(0);
        QTest::mouseClick(m_list->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(0));
        QVERIFY(m_list->selectedItems().isEmpty());
        QCOMPARE(m_panel->library().currentRow(), -1);
        // Forgets the question about One, so that the check below covers only the two attempts
        // without a selection.
        m_box->prompts().clear();
        click("cmdDelete");
        QTest::keyClick(m_list, Qt::Key_Delete);
        QVERIFY(m_box->prompts().records().isEmpty());
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two"}));
    }

    void movesKeepEveryColumn()
    {
        loadThree();
        // Two is the row with the most to lose, with its flatten switch and its Required mark, so
        // all of its columns are compared before and after the move.
        QStringList before;
        for (int c = 0; c < library::kAreaColumns; ++c)
            before << m_list->topLevelItem(1)->text(c);
        selectRow(1);
        click("cmdMoveUp");
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Two", "Ten", "One"}));
        QStringList after;
        for (int c = 0; c < library::kAreaColumns; ++c)
            after << m_list->topLevelItem(0)->text(c);
        QCOMPARE(after, before);
        // The moved row stays current, which is why the buttons can be clicked again without
        // selecting it anew.
        QCOMPARE(m_list->currentItem(), m_list->topLevelItem(0));
        click("cmdMoveUp"); // already on top
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Two", "Ten", "One"}));

        selectRow(2);
        click("cmdMoveDown"); // already at the bottom
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Two", "Ten", "One"}));
        // Two goes from row 0 to row 1 and then to row 2 on a single selection.
        selectRow(0);
        click("cmdMoveDown");
        click("cmdMoveDown");
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "One", "Two"}));
        QCOMPARE(m_list->currentItem(), m_list->topLevelItem(2));
        // The layer column is not renumbered by moves; the save writes layers from positions.
        QCOMPARE(m_list->topLevelItem(2)->text(library::ColLayer), QStringLiteral("002"));
    }

    void addButtonOpensEditorAndInsertsRow()
    {
        loadThree();
        makeScenery(*m_box, QStringLiteral("C:\\FS\\Addon\\New"));
        QString caption, layer;
        bool local = false, active = false;
        // Has to be scheduled before the click: cmdAdd does not return until the editor closes,
        // and this function, run from the editor's event loop, is what closes it. The captured
        // locals are still alive then, because the click is still in progress. The dialog's
        // contents are copied into them here and compared afterwards.
        whenModal([&](QWidget *dialog) {
            caption = dialog->windowTitle();
            layer = dialog->findChild<QLineEdit *>(QStringLiteral("txtLayer"))->text();
            local = dialog->findChild<QRadioButton *>(QStringLiteral("optLocal"))->isChecked();
            active = dialog->findChild<QCheckBox *>(QStringLiteral("chkActive"))->isChecked();
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txtTitle")), QStringLiteral("New"));
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("txtPath")),
                             QStringLiteral("C:\\FS\\Addon\\New"));
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtLayer"));
            box->selectAll();
            QTest::keyClicks(box, QStringLiteral("2"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        click("cmdAdd");
        QCOMPARE(caption, QStringLiteral("Add Scenery Area"));
        // With three areas loaded, the editor proposes the next layer, 4; the test types 2 over
        // it.
        QCOMPARE(layer, QStringLiteral("4"));
        QVERIFY(local && active);
        // Layers count from the bottom: One stays at 1, New takes 2, and Two and Ten move up.
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two", "New", "One"}));
        QCOMPARE(m_list->topLevelItem(2)->text(library::ColLocal), QStringLiteral("Addon\\New"));
        // The layer is shown as typed, unlike the padded "002" of a loaded row.
        QCOMPARE(m_list->topLevelItem(2)->text(library::ColLayer), QStringLiteral("2"));
        QCOMPARE(m_list->currentItem(), m_list->topLevelItem(2));
        QVERIFY(m_box->prompts().records().isEmpty());
    }

    void editButtonFillsEditorFromRow()
    {
        loadThree();
        makeScenery(*m_box, QStringLiteral("C:\\FS\\Addon\\Two"));
        selectRow(1);
        QString caption, layer, title, path;
        QStringList flattens;
        // Each flag starts out as the opposite of what is expected, so the test fails if the
        // function below never runs.
        bool required = false, flatten = false, active = true;
        whenModal([&](QWidget *dialog) {
            caption = dialog->windowTitle();
            layer = dialog->findChild<QLineEdit *>(QStringLiteral("txtLayer"))->text();
            title = dialog->findChild<QLineEdit *>(QStringLiteral("txtTitle"))->text();
            path = dialog->findChild<QLineEdit *>(QStringLiteral("txtPath"))->text();
            required = dialog->findChild<QCheckBox *>(QStringLiteral("chkRequired"))->isChecked();
            active = dialog->findChild<QCheckBox *>(QStringLiteral("chkActive"))->isChecked();
            flatten = dialog->findChild<QCheckBox *>(QStringLiteral("chkFlatten"))->isChecked();
            auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lstFlatten"));
            for (int i = 0; i < list->count(); ++i)
                flattens << list->item(i)->text();
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtLayer"));
            box->selectAll();
            // Moves the area from layer 2 to layer 1, so after OK it goes back in below One.
            QTest::keyClicks(box, QStringLiteral("1"));
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
        click("cmdEdit");
        QCOMPARE(caption, QStringLiteral("Edit Scenery Area"));
        QCOMPARE(layer, QStringLiteral("2"));
        QCOMPARE(title, QStringLiteral("Two"));
        QCOMPARE(path, QStringLiteral("Addon\\Two"));
        QVERIFY(required && flatten && !active);
        // The editor lists only the switches that are set and does not keep their numbers, which
        // is why f3 is numbered from 0 again below.
        QCOMPARE(flattens, QStringList{QStringLiteral("f3")});
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "One", "Two"}));
        // The switch that sat under number 3 comes back as Flatten.0.
        QCOMPARE(m_list->topLevelItem(2)->text(library::ColFlatten0), QStringLiteral("f3"));
        QCOMPARE(m_list->topLevelItem(2)->text(library::ColFlatten0 + 3), QString());
    }

    void installAddAsksBeforeGivingUp()
    {
        loadThree();
        int questions = 0;
        bool stayedOpen = false;
        whenModal([&](QWidget *dialog) {
            QVERIFY(!dialog->findChild<QLineEdit *>(QStringLiteral("txtPath"))->isEnabled());
            QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("cmdBrowse"))->isEnabled());
            auto *cancel = dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"));
            // The first question is refused and the editor has to stay open. The second, from the
            // close box, is accepted and lets this function and then AddSceneryArea() finish.
            m_box->prompts().answer(Answer::No);
            QTest::mouseClick(cancel, Qt::LeftButton);
            stayedOpen = dialog->isVisible();
            m_box->prompts().answer(Answer::Yes);
            dialog->close(); // the close box asks as well
            questions = m_box->prompts().messages().size();
        });
        // The folder does not exist in the sandbox, which brings up the first message. Without
        // `true` in the call below, the editor opens and waits for an answer.
        QString saData = QStringLiteral("Fresh|Addon\\Nowhere||true|1");
        m_panel->AddSceneryArea(saData);
        QVERIFY(stayedOpen);
        // The missing scenery is reported before the editor, then the two questions.
        QCOMPARE(m_box->prompts().messages().first().text,
                 QStringLiteral("Could not find any scenery in current SIF file path!."));
        QCOMPARE(questions, 3);
        QCOMPARE(m_box->prompts().messages().at(1).caption, QStringLiteral("Abort Scenery Library update"));
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two", "One"}));
        // The area text is used up even when the update is given up, and the list stays as it was.
        QCOMPARE(saData, QString());
    }

    void publicOperationsDriveTheLibrary()
    {
        loadThree();
        // The file is made with 42, and lookups that pass a number have to match it: 42 finds the
        // area below and 41 finds nothing. Without a number the name alone decides, and upper or
        // lower case makes no difference.
        makeScenery(*m_box, QStringLiteral("C:\\FS\\Addon\\Two"), QStringLiteral("two.bgl"), 42);
        QCOMPARE(m_panel->GetSceneryLayer(QStringLiteral("TWO.BGL")), 2);
        QCOMPARE(m_panel->GetSceneryName(QStringLiteral("two.bgl"), 42), QStringLiteral("Two"));
        QCOMPARE(m_panel->GetSceneryPath(QStringLiteral("two.bgl"), 41), QString());

        // The area text is consumed: what follows the 18th field stays with the caller.
        QString saData = QStringLiteral("Silent|Addon\\Two||TRUE|9|||||||||||||FALSE|rest");
        m_panel->AddSceneryArea(saData, true);
        QCOMPARE(saData, QStringLiteral("rest"));
        // The 9 is taken as a position and not compared with Ten's layer of 10. It lies beyond the
        // rows there are, so the area goes on top.
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Silent", "Ten", "Two", "One"}));

        // Silent and Two share this folder. With `true` the area found is also removed, and since
        // the search meets the upper row first, it is Silent that goes and Two that stays.
        QCOMPARE(m_panel->GetSceneryPath(QStringLiteral("two.bgl"), 42, true), QStringLiteral("C:\\FS\\Addon\\Two\\"));
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two", "One"}));
        const QByteArray old = m_box->readWin(kCfg);
        // With `true` the save also empties the list, so the file has to be loaded again to see
        // what was written.
        m_panel->SaveSceneryCFG(true);
        QCOMPARE(m_list->topLevelItemCount(), 0);
        QCOMPARE(m_box->readWin(QStringLiteral("C:\\FS\\Scenery.cfg.bak")), old);
        m_panel->LoadSceneryCFG(kCfg);
        QCOMPARE(rowTexts(m_list, library::ColTitle), (QStringList{"Ten", "Two", "One"}));
        m_panel->CloseSceneryCFG();
        QCOMPARE(m_list->topLevelItemCount(), 0);
        QVERIFY(!m_panel->library().isLoaded());
    }
};

QTEST_MAIN(TestViewPanel)
#include "test_viewpanel.moc"
