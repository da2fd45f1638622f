/*
 * Drives the scenery list as its window would: select a row, call the handler of a button or mouse
 * event, then compare titles, columns and the selected row. The add and edit handlers send a
 * request to the scripted editor and put its answer in the list, while delete asks through the
 * sandbox's prompts. Those answers must be queued before the handler is called, because it uses
 * them up during the call. Row 0 is the highest layer, so layer k of n areas is row n - k.
 */
#include "libraryfixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace libraryfixture;

class TestSceneryList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addButton();
    void editButton();
    void editToTheBottom();
    void deleteButton();
    void moves();
    void doubleClickToggles();
    void closeKeepsGeneralValues();
};

// Add works only on a loaded library, so the first click opens no editor. With four areas loaded,
// the editor is offered layer 4 + 1 = 5, a place on top.
void TestSceneryList::addButton()
{
    TestSandbox box;
    library::SceneryLibrary library;
    ScriptedEditor editor;
    library.setEditorHost(&editor);
    library.cmdAddClick();
    QVERIFY(editor.requests.isEmpty()); // nothing loaded

    loadNumbered(box, library, 4);
    editor.results << workRecord("add", {{library::ColTitle, "Added"},
                                         {library::ColLocal, "D:\\x"},
                                         {library::ColActive, "TRUE"},
                                         {library::ColLayer, "5"}});
    library.cmdAddClick();
    // If the editor was never opened, value(0) gives a default request, so the test fails on a
    // comparison instead of reading past the end of the list.
    const library::AreaEditorRequest &request = editor.requests.value(0);
    QCOMPARE(request.mode, QString("add"));
    QCOMPARE(request.caption, QString("Add Scenery Area"));
    QCOMPARE(request.layer, QString("5"));
    QVERIFY(request.active);
    QVERIFY(!request.cacheScenery);
    QVERIFY(request.pathEnabled);
    QVERIFY(request.title.isEmpty() && request.path.isEmpty() && request.flattens.isEmpty());
    QCOMPARE(titles(library).first(), QString("Added"));
    QCOMPARE(library.scenLst()[0].picture, library::kActivePicture);
    // Layer 5 of five is row 0, and the added area becomes the selected one.
    QCOMPARE(library.currentRow(), 0);
}

// Edits an area that has both folders set and moves it to the top through its layer.
void TestSceneryList::editButton()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg",
                         crlf({"[Area.001]", "Title=Low", "Layer=1", "Local=a", "", "[Area.002]", "Title=Both",
                               "Layer=2", "Local=L", "Remote=R", "Active=True", "Texture_ID=2", "Flatten.1=f1",
                               "Required=TRUE", "", "[Area.003]", "Title=Top", "Layer=3", "Local=c"})));
    library::SceneryLibrary library;
    ScriptedEditor editor;
    library.setEditorHost(&editor);
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    library.cmdEditClick();
    QVERIFY(editor.requests.isEmpty()); // nothing selected

    // Sorted by layer the three areas are Top, Both and Low, so row 1 is Both.
    library.setCurrentRow(1);
    // The answer names no local folder. It replaces the whole row, so the old L must be gone
    // afterwards.
    editor.results << workRecord("edit", {{library::ColTitle, "Both"},
                                          {library::ColRemote, "R"},
                                          {library::ColActive, "TRUE"},
                                          {library::ColLayer, "3"},
                                          {library::ColFlatten0, "f1"},
                                          {library::ColRequired, "TRUE"}});
    library.cmdEditClick();
    const library::AreaEditorRequest &request = editor.requests.value(0);
    QCOMPARE(request.mode, QString("edit"));
    QCOMPARE(request.caption, QString("Edit Scenery Area"));
    QCOMPARE(request.path, QString("R")); // the remote folder wins
    QVERIFY(request.cacheScenery);
    QVERIFY(request.pathEnabled);
    QCOMPARE(request.layer, QString("2"));
    // A Texture_ID of 2 leaves the default texture unticked.
    QVERIFY(!request.defaultTexture);
    QCOMPARE(request.flattens, QStringList{"f1"});
    QVERIFY(request.flattenTicked);
    QVERIFY(request.required);
    QCOMPARE(request.areaCount, 3);

    // The edited area ends at exactly the layer typed; the others close up.
    QCOMPARE(titles(library), (QStringList{"Both", "Top", "Low"}));
    // Layer 3 of three is row 3 - 3 = 0, and the selection follows the area there.
    QCOMPARE(library.currentRow(), 0);
    QCOMPARE(library.scenLst()[0].columns[library::ColLocal], QString());
    QCOMPARE(library.scenLst()[0].columns[library::ColFlatten0], QString("f1"));
    QCOMPARE(library.scenLst()[0].columns[library::ColFlatten0 + 1], QString());
}

// The same move downwards: A4 leaves row 0 for layer 1, which is row 4 - 1 = 3, and the other
// three rise by one row.
void TestSceneryList::editToTheBottom()
{
    TestSandbox box;
    library::SceneryLibrary library;
    ScriptedEditor editor;
    library.setEditorHost(&editor);
    loadNumbered(box, library, 4);
    library.setCurrentRow(0);
    // Two answers are queued. The second, an empty record, stands for a cancelled editor and must
    // leave the list as it is.
    editor.results << workRecord("edit", {{library::ColTitle, "A4"}, {library::ColLayer, "1"}})
                   << library::WorkRecordSlots{};
    library.cmdEditClick();
    QCOMPARE(titles(library), (QStringList{"A3", "A2", "A1", "A4"}));
    QCOMPARE(library.currentRow(), 3);
    library.cmdEditClick(); // cancelled
    QCOMPARE(titles(library), (QStringList{"A3", "A2", "A1", "A4"}));
}

// The default is the second button, No, so pressing Enter deletes nothing. After a deletion the
// selection keeps its row number, or moves to the new last row if that number is gone. Starting at
// row 1 of three, it goes to 1, then 0, then -1 for the empty list.
void TestSceneryList::deleteButton()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 3);
    library.setCurrentRow(1);
    box.prompts().answer(platform::Answer::No);
    library.cmdDeleteClick();
    QCOMPARE(library.rowCount(), 3);
    const platform::MessageRequest question = box.prompts().messages().value(0);
    QCOMPARE(question.text, QString("Are you sure you want to delete A2?"));
    QCOMPARE(question.caption, QString("Delete scenery area"));
    QCOMPARE(question.buttons, platform::Buttons::YesNo);
    QCOMPARE(question.defaultButton, 2);
    QCOMPARE(question.icon, platform::Icon::Exclamation);

    box.prompts().answer(platform::Answer::Yes);
    library.cmdDeleteClick();
    QCOMPARE(titles(library), (QStringList{"A3", "A1"}));
    QCOMPARE(library.currentRow(), 1);
    box.prompts().answer(platform::Answer::Yes);
    library.cmdDeleteClick();
    QCOMPARE(library.currentRow(), 0);
    box.prompts().answer(platform::Answer::Yes);
    library.cmdDeleteClick();
    QCOMPARE(library.rowCount(), 0);
    QCOMPARE(library.currentRow(), -1);
}

void TestSceneryList::moves()
{
    TestSandbox box;
    QStringList lines;
    // Required and Flatten.9 are filled too, and differently for each area, so a move that left
    // some columns behind would show.
    for (int n = 1; n <= 5; ++n)
        lines << area(n, QStringLiteral("A%1").arg(n), QStringLiteral("a%1").arg(n), n)
              << QStringLiteral("Required=R%1").arg(n) << QStringLiteral("Flatten.9=F%1").arg(n);
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(lines)));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    // A copy, since the moves below change the list it comes from.
    const library::AreaRow third = library.scenLst()[2];

    // The top row cannot go up, nor the bottom row down; both calls leave the order as it was.
    library.setCurrentRow(0);
    library.cmdMoveUpClick();
    library.setCurrentRow(4);
    library.cmdMoveDownClick();
    QCOMPARE(titles(library), (QStringList{"A5", "A4", "A3", "A2", "A1"}));

    library.setCurrentRow(2);
    library.cmdMoveUpClick();
    QCOMPARE(titles(library), (QStringList{"A5", "A3", "A4", "A2", "A1"}));
    QCOMPARE(library.currentRow(), 1);
    QCOMPARE(library.scenLst()[1].columns, third.columns); // the layer column too stays as it was
    QCOMPARE(library.scenLst()[1].picture, third.picture);

    // Two steps take A3 from row 1 to row 3. The selection has to move along after the first, or
    // the second click would move another area.
    library.cmdMoveDownClick();
    library.cmdMoveDownClick();
    QCOMPARE(titles(library), (QStringList{"A5", "A4", "A2", "A3", "A1"}));
    QCOMPARE(library.currentRow(), 3);
    QCOMPARE(library.scenLst()[3].columns, third.columns);
}

// A double click toggles the active flag only after a click on an item, and it uses that click up.
// Each toggle therefore needs its own mouse down and item click before it.
void TestSceneryList::doubleClickToggles()
{
    TestSandbox box;
    library::SceneryLibrary library;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(area(1, "A", "a", 1, "False"))));
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    // Set up before the row is selected, so the final count of 2 also shows that selecting a row
    // and the ignored double clicks send no rowChanged.
    QSignalSpy changed(&library, &library::SceneryLibrary::rowChanged);
    library.setCurrentRow(0);

    library.scenLstDblClick(); // no item click before it
    QCOMPARE(library.scenLst()[0].columns[library::ColActive], QString("False"));

    library.scenLstMouseDown();
    library.scenLstItemClick();
    library.scenLstDblClick();
    QCOMPARE(library.scenLst()[0].columns[library::ColActive], QString("TRUE"));
    QCOMPARE(library.scenLst()[0].picture, library::kActivePicture);
    QVERIFY(!library.ItemClicked());

    library.scenLstDblClick(); // needs a fresh click
    QCOMPARE(library.scenLst()[0].columns[library::ColActive], QString("TRUE"));
    library.scenLstMouseDown();
    library.scenLstItemClick();
    library.scenLstDblClick();
    QCOMPARE(library.scenLst()[0].columns[library::ColActive], QString("FALSE"));
    QCOMPARE(library.scenLst()[0].picture, library::kInactivePicture);
    QCOMPARE(changed.count(), 2);
}

// Closing empties the area list but leaves the cache sections, the title and the cache size
// readable. The size 80M is held as 80, without its unit.
void TestSceneryList::closeKeepsGeneralValues()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(QStringList{"[General]", "Title=T", "Cache_Size=80M"}
                                                     + area(1, "A", "a", 1) + QStringList{"[Cache.001]", "Title=C"})));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    library.CloseSceneryCFG();
    QVERIFY(!library.isLoaded());
    QCOMPARE(library.rowCount(), 0);
    QCOMPARE(library.cacheLst().size(), 1);
    QCOMPARE(library.txtCacheSize(), QString("80"));
    QCOMPARE(library.txtTitle(), QString("T"));
    // Added to an unloaded library, an area is lost with the next save (which writes nothing).
    library.AddSceneryArea(QStringLiteral("X|||TRUE"), true);
    library.SaveSceneryCFG();
    QVERIFY(!box.readWin("C:\\FS\\scenery.cfg").contains("Title=X"));
}

QTEST_GUILESS_MAIN(TestSceneryList)
#include "test_scenerylist.moc"
