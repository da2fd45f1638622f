/*
 * Checks how adding one area to a loaded library reads its bar-separated record, picks a layer and
 * stores the row. Each test loads a few numbered areas into a fresh library inside a sandbox,
 * calls AddSceneryArea and reads the list back. Passing true adds silently; leaving it out sends
 * the record through the editor host first, and the editor's answer is what gets stored. The list
 * runs from the highest layer down, so with n rows after the add, layer k stands at index n - k.
 */
#include "libraryfixture.h"

#include <QTest>

using namespace libraryfixture;

// Qt Test runs each private slot as one test and takes its rows from the slot of the same name
// ending in _data. Nothing carries over between tests, because each builds its own sandbox and
// library.
class TestSceneryAdd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void placementRenumbersOnSave();
    void layerRequests_data();
    void layerRequests();
    void saDataFields();
    void noSceneryFoundStillAdds();
    void duplicatesAreAdded();
    void editorOpensInAddInstall();
    void editorCancelledAddsNothing();
};

// The rows add to five areas, so the layers that fit are 1 to 6. Zero, empty text, other text and
// 9, which is too high, all end on top, and -3 ends at the bottom. A half goes to the even
// neighbour, so 2.5 becomes 2 at index 6 - 2 = 4.
void TestSceneryAdd::placement_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("column");
    QTest::newRow("3 of five") << "3" << 3 << "3";
    QTest::newRow("0 on top") << "0" << 0 << "6";
    QTest::newRow("empty on top") << "" << 0 << "6";
    QTest::newRow("text on top") << "abc" << 0 << "6";
    QTest::newRow("too high on top") << "9" << 0 << "6";
    QTest::newRow("1 at the bottom") << "1" << 5 << "1";
    QTest::newRow("6 on top") << "6" << 0 << "6";
    QTest::newRow("2.5 to even") << "2.5" << 4 << "2";
    QTest::newRow("negative at the bottom") << "-3" << 5 << "1";
}

void TestSceneryAdd::placement()
{
    QFETCH(QString, layer);
    QFETCH(int, index);
    QFETCH(QString, column);
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 5);
    makeScenery(box, "C:\\FS\\Addon\\New");
    // The fields are title, local folder, remote folder, active and layer, so the text under test
    // is the fifth.
    library.AddSceneryArea("New|Addon\\New||true|" + layer, true);
    QCOMPARE(library.rowCount(), 6);
    QCOMPARE(library.scenLst()[index].text(), QString("New"));
    QCOMPARE(library.scenLst()[index].columns[library::ColLayer], column);
    QCOMPARE(library.scenLst()[index].picture, library::kActivePicture);
    QCOMPARE(library.currentRow(), -1); // a silent add selects nothing
    QVERIFY(box.prompts().records().isEmpty());
}

// The new area takes layer 3, and the old A3, A4 and A5 move up to 4, 5 and 6. A second library
// reads the saved file, so the order is proved from the file and not from the first library's
// memory.
void TestSceneryAdd::placementRenumbersOnSave()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 5);
    library.AddSceneryArea(QStringLiteral("New|||TRUE|3"), true);
    library.SaveSceneryCFG();
    library::SceneryLibrary again;
    again.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(titles(again), (QStringList{"A5", "A4", "A3", "New", "A2", "A1"}));
    QVERIFY(box.readWin("C:\\FS\\scenery.cfg").contains("[Area.003]\r\nTitle=New\r\nActive=TRUE\r\nLayer=3\r\n"));
}

// A request is a letter, a fallback layer, a file name and an optional size. L takes the layer of
// the lowest area that holds the file, pushing that area up; H takes the layer above the highest
// one. With holders at 4 and 1, L gives 1 and H gives 4 + 1 = 5. With no match the fallback is
// used.
void TestSceneryAdd::layerRequests_data()
{
    // clang-format off
    QTest::addColumn<QString>("request");
    QTest::addColumn<QList<int>>("holders");  // layers of the areas whose folder holds abc.bgl
    QTest::addColumn<int>("layer");
    QTest::newRow("L below the lowest holder") << "L2:abc.bgl:12345" << QList<int>{4} << 4;
    QTest::newRow("L lowest of two") << "l2:abc.bgl:12345" << QList<int>{4, 1} << 1;
    QTest::newRow("L held by none") << "L2:abc.bgl:12345" << QList<int>{} << 2;
    QTest::newRow("L no size is any size") << "L2:abc.bgl" << QList<int>{3} << 3;
    QTest::newRow("L other size") << "L2:abc.bgl:999" << QList<int>{3} << 2;
    QTest::newRow("H above the highest") << "H2:abc.bgl:12345" << QList<int>{4, 1} << 5;
    QTest::newRow("H held by none") << "h2:abc.bgl:12345" << QList<int>{} << 2;
    // The top area holds the file, so the new one goes to 5 + 1 = 6, a layer that exists only
    // after the add. The name matches in capitals too.
    QTest::newRow("H above the top") << "H1:ABC.BGL" << QList<int>{5} << 6;
    // 2^32 + 12345 would read as 0 (any size) if it were cut to 32 bits.
    QTest::newRow("L size beyond 32 bits") << "L2:abc.bgl:4294979641" << QList<int>{3} << 2;
    QTest::newRow("H size beyond 32 bits") << "H2:abc.bgl:99999999999" << QList<int>{3} << 2;
    // This negative size needs more than 32 bits and matches nothing, yet -5 in the next row
    // counts as no size given.
    QTest::newRow("H size far below 32 bits") << "H2:abc.bgl:-99999999999" << QList<int>{3} << 2;
    QTest::newRow("L negative size is any size") << "L2:abc.bgl:-5" << QList<int>{3} << 3;
    // clang-format on
}

void TestSceneryAdd::layerRequests()
{
    QFETCH(QString, request);
    QFETCH(QList<int>, holders);
    QFETCH(int, layer);
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 5);
    // The files must be on disc before the add, which looks for them there to find the holders.
    for (int holder : holders)
        makeScenery(box, QStringLiteral("C:\\FS\\Addon\\A%1").arg(holder), "abc.bgl", 12345);
    library.AddSceneryArea("New|||TRUE|" + request, true);
    // There are six rows after the add, so layer 4 is index 2.
    const int index = library.rowCount() - layer;
    QCOMPARE(library.scenLst()[index].text(), QString("New"));
    QCOMPARE(library.scenLst()[index].columns[library::ColLayer], QString::number(layer));
}

// Sends a full record and a short one through the same call. The string is used up: the eighteen
// fields that are read are removed, and what follows them stays for the caller.
void TestSceneryAdd::saDataFields()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 1);
    makeScenery(box, "C:\\FS\\Addon\\Oslo");
    makeScenery(box, "D:\\Cache\\Oslo");

    // Blanks around the title and the exclude text must go, the local path must lose both the base
    // folder and the closing scenery folder, and the lower-case true must come out in capitals.
    QStringList fields{" Oslo ", "C:\\FS\\Addon\\Oslo\\scenery", "D:\\Cache\\Oslo", "true", "1", "1", " ex "};
    for (int k = 0; k < 10; ++k)
        fields << QStringLiteral("f%1").arg(k);
    fields << "false"
           << "left over";
    QString saData = fields.join('|');
    library.AddSceneryArea(saData, true);
    QCOMPARE(saData, QString("left over"));
    // Layer 1 of two areas is the last row, index 2 - 1 = 1.
    const library::AreaRow &row = library.scenLst()[1];
    QCOMPARE(row.text(), QString("Oslo"));
    QCOMPARE(row.columns[library::ColLocal], QString("Addon\\Oslo"));
    QCOMPARE(row.columns[library::ColRemote], QString("D:\\Cache\\Oslo"));
    QCOMPARE(row.columns[library::ColActive], QString("TRUE"));
    QCOMPARE(row.columns[library::ColTextureId], QString("1"));
    QCOMPARE(row.columns[library::ColExclude], QString("ex"));
    QCOMPARE(row.columns[library::ColFlatten0 + 9], QString("f9"));
    QCOMPARE(row.columns[library::ColRequired], QString("FALSE"));
    QCOMPARE(library.WorkRecord()[library::kModeSlot], QString());

    // Fewer fields read as empty; a "|" in the title shifts the rest.
    saData = QStringLiteral("Fjord|Part|Addon\\Oslo|TRUE");
    // The text after the bar is taken as the local folder and the real folder as the remote one.
    // No layer field is left, so the area goes on top at index 0.
    library.AddSceneryArea(saData, true);
    QCOMPARE(saData, QString());
    const library::AreaRow &shifted = library.scenLst()[0];
    QCOMPARE(shifted.text(), QString("Fjord"));
    QCOMPARE(shifted.columns[library::ColLocal], QString()); // "Part" holds no scenery
    QCOMPARE(shifted.columns[library::ColRemote], QString("Addon\\Oslo"));
    QCOMPARE(shifted.columns[library::ColActive], QString("TRUE"));
    QCOMPARE(shifted.picture, library::kActivePicture);
    QCOMPARE(shifted.columns[library::ColRequired], QString());
}

// A record whose folders hold no scenery costs one message but not the area: it is added at layer
// 1 with both paths blank.
void TestSceneryAdd::noSceneryFoundStillAdds()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 2);
    library.AddSceneryArea(QStringLiteral("Lost|D:\\Nothing|D:\\Neither|TRUE|1"), true);
    const auto messages = box.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QString("Could not find any scenery in current SIF file path!."));
    QCOMPARE(messages[0].caption, QString("Lost"));
    QCOMPARE(messages[0].icon, platform::Icon::Critical);
    QCOMPARE(library.rowCount(), 3);
    QCOMPARE(library.scenLst()[2].text(), QString("Lost"));
    QCOMPARE(library.scenLst()[2].columns[library::ColLocal], QString());
    QCOMPARE(library.scenLst()[2].columns[library::ColRemote], QString());
}

// An area with the title and folder of an existing one is neither merged nor refused. Without a
// layer field it lands above the old A2.
void TestSceneryAdd::duplicatesAreAdded()
{
    TestSandbox box;
    library::SceneryLibrary library;
    loadNumbered(box, library, 2);
    makeScenery(box, "C:\\FS\\Addon\\A2");
    library.AddSceneryArea(QStringLiteral("A2|Addon\\A2||TRUE"), true);
    QCOMPARE(titles(library), (QStringList{"A2", "A2", "A1"}));
}

void TestSceneryAdd::editorOpensInAddInstall()
{
    TestSandbox box;
    library::SceneryLibrary library;
    ScriptedEditor editor;
    library.setEditorHost(&editor);
    loadNumbered(box, library, 4);
    makeScenery(box, "D:\\Cache\\Oslo");

    // The scripted answer differs from the record in title, active flag and layer, so the checks
    // can tell which of the two filled the list.
    editor.results << workRecord("addInstall", {{library::ColTitle, "Oslo edited"},
                                                {library::ColRemote, "D:\\Cache\\Oslo"},
                                                {library::ColActive, "FALSE"},
                                                {library::ColLayer, "2"}});
    // Seven empty flatten fields stand between f2 and the required flag, which is read without its
    // blanks.
    library.AddSceneryArea(QStringLiteral("Oslo||D:\\Cache\\Oslo|TRUE|3|1|ex|f0||f2|||||||| true "));

    QCOMPARE(editor.requests.size(), 1);
    const library::AreaEditorRequest &request = editor.requests[0];
    QCOMPARE(request.mode, QString("addInstall"));
    QCOMPARE(request.caption, QString("Add Scenery Area"));
    QCOMPARE(request.title, QString("Oslo"));
    QCOMPARE(request.path, QString("D:\\Cache\\Oslo"));
    QVERIFY(request.cacheScenery);
    QVERIFY(!request.pathEnabled);
    QVERIFY(request.active);
    QVERIFY(request.required);
    QCOMPARE(request.layer, QString("3"));
    QVERIFY(request.defaultTexture);
    QVERIFY(request.excludeTicked);
    QCOMPARE(request.exclude, QString("ex"));
    // The empty field between them is dropped, so the editor gets a list without gaps.
    QCOMPARE(request.flattens, (QStringList{"f0", "f2"}));
    QVERIFY(request.flattenTicked);
    QCOMPARE(request.areaCount, 4);
    QCOMPARE(library.EditorAreaCount(), qint16(4));
    QCOMPARE(request.baseFolder, QString("C:\\FS\\"));

    // The editor's result is what goes into the list, selected, at the layer it names.
    QCOMPARE(library.rowCount(), 5);
    // The editor answered layer 2, not the 3 it was offered, so the row is 5 - 2 = 3.
    QCOMPARE(library.scenLst()[3].text(), QString("Oslo edited"));
    QCOMPARE(library.scenLst()[3].columns[library::ColLayer], QString("2"));
    QCOMPARE(library.scenLst()[3].picture, library::kInactivePicture);
    QCOMPARE(library.currentRow(), 3);
}

// The scripted editor has no answer queued, which acts as a cancel. The search for scenery runs
// before the editor opens, so its message appears even when nothing is added.
void TestSceneryAdd::editorCancelledAddsNothing()
{
    TestSandbox box;
    library::SceneryLibrary library;
    ScriptedEditor editor;
    library.setEditorHost(&editor);
    loadNumbered(box, library, 2);
    library.AddSceneryArea(QStringLiteral("Nowhere|D:\\None||TRUE"));
    // The message first, then the editor with an empty path.
    QCOMPARE(box.prompts().messageTexts(), QStringList{"Could not find any scenery in current SIF file path!."});
    QCOMPARE(editor.requests.size(), 1);
    QCOMPARE(editor.requests[0].path, QString());
    QCOMPARE(library.rowCount(), 2);

    // No editor at all counts as a cancel.
    library.setEditorHost(nullptr);
    library.AddSceneryArea(QStringLiteral("Nowhere|D:\\None||TRUE"));
    QCOMPARE(library.rowCount(), 2);
}

// These tests need no window system and run under a QCoreApplication. The include below brings in
// the meta-object code, which a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(TestSceneryAdd)
#include "test_sceneryadd.moc"
