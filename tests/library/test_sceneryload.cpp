/*
 * Tests how LoadSceneryCFG turns the bytes of a scenery.cfg into general values, area rows and
 * separate cache rows, and how it meets files it cannot use. Typically a test writes a file into
 * the sandbox, loads it and compares what the library holds; several save and load again to show
 * that it survives. A failed load gives one message. Missing, unreadable and oversized files leave
 * an empty library that counts as loaded, while UTF-16 files leave it unloaded, so that a later
 * save refuses to write.
 */
#include "libraryfixture.h"

#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/profileline.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

using namespace libraryfixture;

// A new header form or general value to cover is one more row in the matching _data slot; the slot
// of the same name without that ending runs once for each row.
class TestSceneryLoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void general_data();
    void general();
    void layersSortDescending();
    void layersBeyond999KeepNumericOrder();
    void textLayersSortWithoutRegardToCase();
    void headers();
    void headerForms_data();
    void headerForms();
    void cacheHeaderForms_data();
    void cacheHeaderForms();
    void notAHeader_data();
    void notAHeader();
    void duplicateSectionsReadTheFirst();
    void cacheSectionsAreHidden();
    void valuesAreCutLikeReadIni();
    void baseFolder_data();
    void baseFolder();
    void missingFileIsLoadedAndEmpty();
    void failedLoadKeepsEarlierCacheSections();
    void unreadableFile();
    void hugeFileIsUnreadable();
    void binaryFile();
    void tenThousandAreasWithDuplicateNames();
    void lfLineEnds();
    void utf16Refused_data();
    void utf16Refused();
    void asciiIncompatibleCodePageRefused();
    void utf8SignatureSkipped();
};

// Without a value the cache size is 50, cleaning is on and the title is empty. The last character
// of Cache_Size is dropped as the unit, so 120M gives 120 but a bare 120 gives 12. True turns
// cleaning on, 1 turns it off, and an empty value falls back to the default.
void TestSceneryLoad::general_data()
{
    QTest::addColumn<QStringList>("general");
    QTest::addColumn<QString>("cacheSize");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<QString>("title");

    QTest::newRow("no general section") << QStringList() << "50" << true << "";
    QTest::newRow("120M") << QStringList{"Cache_Size=120M"} << "120" << true << "";
    QTest::newRow("120 without M") << QStringList{"cache_size=120"} << "12" << true << "";
    QTest::newRow("True ticks") << QStringList{"Clean_on_Exit=True"} << "50" << true << "";
    QTest::newRow("1 unticks") << QStringList{"Clean_on_Exit=1"} << "50" << false << "";
    QTest::newRow("empty value defaults") << QStringList{"Clean_on_Exit=", "Cache_Size="} << "50" << true << "";
    QTest::newRow("title and blanks") << QStringList{"  Title =  My World  ", "Description=Desc"} << "50" << true
                                      << "My World";
}

void TestSceneryLoad::general()
{
    QFETCH(QStringList, general);
    QFETCH(QString, cacheSize);
    QFETCH(bool, clean);
    QFETCH(QString, title);
    TestSandbox box;
    QStringList lines;
    // An empty list leaves out the header as well, so the first row tests a file with no such
    // section at all.
    if (!general.isEmpty())
        lines << "[General]" << general << "";
    lines << area(1, "World", "Scenery\\World", 1);
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(lines)));

    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(library.txtCacheSize(), cacheSize);
    QCOMPARE(library.chkEmtyCache(), clean);
    QCOMPARE(library.txtTitle(), title);
    QCOMPARE(library.rowCount(), 1);
    QVERIFY(box.prompts().records().isEmpty());
}

// Numeric layers are filled up to three digits and sorted from high to low: 123, 010, 002, 001. An
// area without a Layer key keeps an empty one and goes last.
void TestSceneryLoad::layersSortDescending()
{
    TestSandbox box;
    QStringList lines = area(1, "Two", "a", 2) + area(2, "Ten", "b", 10) + area(3, "One", "c", 1);
    lines << "[Area.004]"
          << "Title=NoLayer"
          << "Local=d"
          << ""
          << "[Area.005]"
          << "Title=Hundred"
          << "Layer=123";
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(lines)));

    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(titles(library), (QStringList{"Hundred", "Ten", "Two", "One", "NoLayer"}));
    QStringList layers;
    for (const library::AreaRow &row : library.scenLst())
        layers << row.columns[library::ColLayer];
    QCOMPARE(layers, (QStringList{"123", "010", "002", "001", ""}));
    QCOMPARE(library.scenLst()[0].picture, library::kInactivePicture); // no Active key
    QCOMPARE(library.scenLst()[1].picture, library::kActivePicture);
}

// As text, "999" sorts above "1000": a rewrite would reshuffle every big library.
void TestSceneryLoad::layersBeyond999KeepNumericOrder()
{
    TestSandbox box;
    QStringList lines;
    // The file order is mixed and each title equals its layer, so the titles show the sort
    // directly.
    for (int layer : {998, 1000, 5, 999, 1001, 10000})
        lines << area(layer, QString::number(layer), "x", layer);
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(lines)));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(titles(library), (QStringList{"10000", "1001", "1000", "999", "998", "5"}));
}

// Layers that are not whole numbers sort as text without regard to case, equal ones in file order.
void TestSceneryLoad::textLayersSortWithoutRegardToCase()
{
    TestSandbox box;
    QStringList lines;
    int n = 0;
    // Without regard to case these are a, b, é, a and éx. From high to low that gives éx, é, b and
    // then the two equal ones, where t1 stays before t4.
    for (const QString &layer : {QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("\u00e9"),
                                 QStringLiteral("A"), QStringLiteral("\u00c9x")}) {
        ++n;
        lines << QStringLiteral("[Area.%1]").arg(n) << QStringLiteral("Title=t%1").arg(n)
              << QStringLiteral("Layer=") + layer << QString();
    }
    // The accented letters must reach the file as bytes of the code page, because the load decodes
    // them from it.
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", platform::toAnsi(lines.join(QStringLiteral("\r\n")))));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(titles(library), (QStringList{"t5", "t3", "t2", "t1", "t4"}));
}

void TestSceneryLoad::headers()
{
    TestSandbox box;
    // The lines after the commented header still belong to Area.007. Their Title=Comment does not
    // replace Title=Commented, because the first of two equal keys counts.
    const QByteArray text = crlf({"[AREA.5]", "Title=Upper", "Layer=4", "", "  [Area.006]", "Title=Indented", "Layer=3",
                                  "", "[Area.007] ; note", "Title=Commented", "Layer=2", "", ";[Area.008]",
                                  "Title=Comment", "[Area.009", "Title=Unclosed", "Layer=1"});
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", text));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    // Headers are found as the simulator finds them: blanks before "[" skipped, the name ended by
    // "]"; a commented header and one without "]" open nothing.
    QCOMPARE(titles(library), (QStringList{"Upper", "Indented", "Commented"}));
}

// The rows are variants of one header that must all read as area 1. They hold bytes and not text,
// so the UTF-8 signature reaches the file unchanged.
void TestSceneryLoad::headerForms_data()
{
    QTest::addColumn<QByteArray>("header");

    QTest::newRow("plain") << QByteArray("[Area.001]");
    QTest::newRow("blank before the bracket") << QByteArray("[Area.001 ]");
    QTest::newRow("blank after the bracket") << QByteArray("[ Area.001]");
    QTest::newRow("tab inside") << QByteArray("[\tArea.001\t]");
    QTest::newRow("indented") << QByteArray("  [Area.001]");
    QTest::newRow("indented by a tab") << QByteArray("\t[Area.001]");
    QTest::newRow("comment after") << QByteArray("[Area.001] ;note");
    QTest::newRow("text after") << QByteArray("[Area.001]junk");
    QTest::newRow("second bracket") << QByteArray("[Area.001]]");
    QTest::newRow("lower case") << QByteArray("[area.1]");
    QTest::newRow("UTF-8 signature before") << QByteArray("\xEF\xBB\xBF[Area.001]");
}

// Each form is the area the simulator shows: read with its keys, and kept by a save.
void TestSceneryLoad::headerForms()
{
    QFETCH(QByteArray, header);
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", header + "\r\nTitle=Oslo\r\nLayer=1\r\nLocal=Addon\\Oslo\r\n"));
    library::SceneryLibrary library;
    QVERIFY(library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    QCOMPARE(titles(library), QStringList{"Oslo"});
    QCOMPARE(library.scenLst()[0].columns[library::ColLocal], QString("Addon\\Oslo"));
    // Whatever the header looked like, the save writes it in one form, with three digits, and adds
    // an empty Active key for the one the file lacks.
    QVERIFY(library.SaveSceneryCFG());
    QVERIFY(box.readWin("C:\\FS\\scenery.cfg")
                .contains("[Area.001]\r\nTitle=Oslo\r\nActive=\r\nLayer=1\r\n"
                          "Local=Addon\\Oslo\r\n"));
}

// Cache headers may vary in the same way, and the name is what stands between the brackets without
// its outer blanks. A bare dot with nothing after it still makes a cache section.
void TestSceneryLoad::cacheHeaderForms_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << QByteArray("[Cache.001]") << "Cache.001";
    QTest::newRow("blank inside") << QByteArray("[Cache.001 ]") << "Cache.001";
    QTest::newRow("indented") << QByteArray("   [ Cache.001]") << "Cache.001";
    QTest::newRow("comment after") << QByteArray("[Cache.001] ; c") << "Cache.001";
    QTest::newRow("bare dot") << QByteArray("[Cache.]") << "Cache.";
}

void TestSceneryLoad::cacheHeaderForms()
{
    QFETCH(QByteArray, header);
    QFETCH(QString, name);
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", header + "\r\nTitle=Cached\r\nRemote=D:\\C\r\n"));
    library::SceneryLibrary library;
    QVERIFY(library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    QCOMPARE(library.cacheLst().size(), 1);
    QCOMPARE(library.cacheLst()[0].sectionName(), name);
    QCOMPARE(library.cacheLst()[0].columns[library::ColCacheTitle], QString("Cached"));
}

// The first three lines open no section at all. The last is a proper section, but its name only
// resembles that of an area.
void TestSceneryLoad::notAHeader_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("no closing bracket") << QByteArray("[Area.004");
    QTest::newRow("cache without bracket") << QByteArray("[Cache.");
    QTest::newRow("commented") << QByteArray(";[Area.004]");
    QTest::newRow("other name") << QByteArray("[Areas.004]");
}

// No area or cache section comes from these lines; what they hold is kept all the same.
void TestSceneryLoad::notAHeader()
{
    QFETCH(QByteArray, line);
    TestSandbox box;
    QVERIFY(
        box.writeWin("C:\\FS\\scenery.cfg", "[Area.001]\r\nTitle=Real\r\nLayer=1\r\n" + line + "\r\nTitle=Fake\r\n"));
    library::SceneryLibrary library;
    QVERIFY(library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    // Where the line opens no section, Title=Fake falls into Area.001 and loses to the Title
    // before it. After [Areas.004] it belongs to that other section, so the area keeps its title
    // there too.
    QCOMPARE(titles(library), QStringList{"Real"});
    QVERIFY(library.cacheLst().isEmpty());
}

// Both headers make a row, but the keys for each come from the first section of that name. First
// therefore appears twice and Second not at all.
void TestSceneryLoad::duplicateSectionsReadTheFirst()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(area(1, "First", "a", 1) + area(1, "Second", "b", 2))));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(titles(library), (QStringList{"First", "First"}));
}

void TestSceneryLoad::cacheSectionsAreHidden()
{
    TestSandbox box;
    const QStringList lines = QStringList{"[Cache.002]", "Title=Cache two", "Remote=D:\\Cache", "Layer=7", ""}
                              + area(1, "World", "Scenery\\World", 1)
                              + QStringList{"[cache.001]", "Title=One", "Flatten.3=f3"};
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(lines)));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(library.rowCount(), 1);
    QCOMPARE(library.cacheLst().size(), 2);
    const library::CacheRow &first = library.cacheLst()[0];
    QCOMPARE(first.sectionName(), QString("Cache.002"));
    QCOMPARE(first.columns[library::ColCacheTitle], QString("Cache two"));
    QCOMPARE(first.columns[library::ColRemote], QString("D:\\Cache"));
    QCOMPARE(first.columns[library::ColLayer], QString("7")); // no zeros added
    QCOMPARE(library.cacheLst()[1].sectionName(), QString("cache.001"));
    // The number in the key picks the column, so Flatten.3 lands in the fourth one although the
    // three before it are missing.
    QCOMPARE(library.cacheLst()[1].columns[library::ColFlatten0 + 3], QString("f3"));
}

// A value keeps at most 199 characters, so the title of 250 loses its last 51. Blanks around a
// value are dropped.
void TestSceneryLoad::valuesAreCutLikeReadIni()
{
    TestSandbox box;
    const QString longTitle(250, QLatin1Char('t'));
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf({"[Area.001]", "Title=" + longTitle, "Exclude=  ex  ",
                                                      "Flatten.9=f9", "Required=true", "Layer=1"})));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    const library::AreaRow &row = library.scenLst().value(0);
    QCOMPARE(row.text(), longTitle.left(199));
    QCOMPARE(row.columns[library::ColExclude], QString("ex"));
    QCOMPARE(row.columns[library::ColFlatten0 + 9], QString("f9"));
    // A load keeps the letter case of the file, unlike AddSceneryArea, which turns the flag into
    // capitals.
    QCOMPARE(row.columns[library::ColRequired], QString("true"));
}

// All three rows must give the same folder. A path without a closing backslash gets one, and an
// empty path is replaced by the folder of the file.
void TestSceneryLoad::baseFolder_data()
{
    QTest::addColumn<QString>("fsPath");
    QTest::newRow("without backslash") << "C:\\FS2000";
    QTest::newRow("with backslash") << "C:\\FS2000\\";
    QTest::newRow("from the file") << "";
}

void TestSceneryLoad::baseFolder()
{
    QFETCH(QString, fsPath);
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS2000\\scenery.cfg", crlf(area(1, "A", "a", 1))));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS2000\\scenery.cfg", fsPath);
    QCOMPARE(library.BaseFolder(), QString("C:\\FS2000\\"));
    QCOMPARE(library.CfgPath(), QString("C:\\FS2000\\scenery.cfg"));
}

// A missing file is reported and then treated as a new, empty library with the default general
// values, so areas can be added and saved.
void TestSceneryLoad::missingFileIsLoadedAndEmpty()
{
    TestSandbox box;
    // Only the folder is made here; the file itself comes into being with the save at the end.
    QVERIFY(QDir().mkpath(box.host("C:\\FS")));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    const auto messages = box.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].caption, QString("Error in LoadSceneryCFG"));
    QVERIFY(messages[0].text.startsWith("Number: "));
    QVERIFY(messages[0].text.contains("\r\nDescription: "));
    QCOMPARE(messages[0].icon, platform::Icon::Exclamation);
    QVERIFY(library.isLoaded());
    QCOMPARE(library.txtCacheSize(), QString("50"));
    QVERIFY(library.chkEmtyCache());
    QCOMPARE(library.rowCount(), 0);

    // Areas can be added, and a save writes a new file.
    library.AddSceneryArea(QStringLiteral("New|||TRUE|1"), true);
    library.SaveSceneryCFG();
    QVERIFY(box.readWin("C:\\FS\\scenery.cfg")
                .contains("[Area.001]\r\nTitle=New\r\nActive=TRUE\r\nLayer=1\r\nRemote=\r\n"));
}

// A failed load still empties the area list and takes over the new path, but the cache rows of the
// file loaded before it stay.
void TestSceneryLoad::failedLoadKeepsEarlierCacheSections()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(area(1, "A", "a", 1) + QStringList{"[Cache.001]", "Title=C"})));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    library.LoadSceneryCFG("C:\\FS\\missing.cfg");
    QCOMPARE(library.rowCount(), 0);
    QCOMPARE(library.cacheLst().size(), 1);
    QCOMPARE(library.CfgPath(), QString("C:\\FS\\missing.cfg"));
}

// A file that exists but cannot be read ends as a missing one does: one message, no areas, and a
// library that counts as loaded.
void TestSceneryLoad::unreadableFile()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(area(1, "A", "a", 1))));
    // A folder in the file's place cannot be read, for root too.
    QDir().mkpath(box.host("C:\\FS\\folder.cfg"));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\folder.cfg");
    QCOMPARE(box.prompts().messages().size(), 1);
    QCOMPARE(box.prompts().messages()[0].caption, QString("Error in LoadSceneryCFG"));
    QVERIFY(library.isLoaded());
    QCOMPARE(library.rowCount(), 0);
}

// One byte above the limit is enough for a refusal, although the file begins with a valid area.
// Without a limit a huge file would be read into memory whole.
void TestSceneryLoad::hugeFileIsUnreadable()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(area(1, "A", "a", 1))));
    QFile file(box.host("C:\\FS\\scenery.cfg"));
    QVERIFY(file.resize(platform::kMaxProfileBytes + 1)); // sparse: no disc space taken
    library::SceneryLibrary library;
    QVERIFY(!library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    QCOMPARE(box.prompts().messages().size(), 1);
    QCOMPARE(box.prompts().messages()[0].caption, QString("Error in LoadSceneryCFG"));
    QVERIFY(library.isLoaded());
    QCOMPARE(library.rowCount(), 0);
}

// Random bytes, a zero byte inside a value and very long lines must neither stop the load nor
// raise a message. The fixed seed keeps the bytes the same in each run.
void TestSceneryLoad::binaryFile()
{
    TestSandbox box;
    QByteArray bytes;
    QRandomGenerator random(42);
    for (int i = 0; i < 200000; ++i)
        bytes += char(random.bounded(256));
    // The title contains a zero byte, and the value ends there: Hidden is read and the rest of the
    // line is dropped. The line feed in front closes whatever line the random bytes left open.
    static const char hidden[] = "\n[Area.001]\nTitle=Hidden\0in\nLayer=1\n";
    // The length is passed because a copy without it would stop at the zero byte. The minus one
    // leaves out the zero that closes the literal.
    bytes += QByteArray(hidden, sizeof hidden - 1);
    bytes += QByteArray(100000, 'x') + "\n[Area.002]\nTitle=" + QByteArray(100000, 'y') + "\nLayer=2\n";
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", bytes));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QVERIFY(box.prompts().records().isEmpty());
    // A lower bound, because the random part is not checked for headers of its own.
    QVERIFY(library.rowCount() >= 2);
    // Layer 2 puts the long title on top, cut from 100000 characters to 199.
    QCOMPARE(library.scenLst()[0].text(), QString(199, QLatin1Char('y')));
    QVERIFY(titles(library).contains("Hidden"));

    // What was read is written back as a well-formed file.
    const QStringList before = titles(library);
    library.SaveSceneryCFG(false, "C:\\FS\\rewritten.cfg");
    library::SceneryLibrary again;
    again.LoadSceneryCFG("C:\\FS\\rewritten.cfg");
    QCOMPARE(titles(again), before);
}

// The titles are equal, so only the local folder tells the areas apart. Layer 10000 is on top and
// layer 1 at the bottom. After the reload row 1 must be layer 9999, which would fail if equal
// titles were merged or if layers above 999 sorted as text.
void TestSceneryLoad::tenThousandAreasWithDuplicateNames()
{
    TestSandbox box;
    QStringList lines;
    for (int i = 1; i <= 10000; ++i)
        lines << area(i, QStringLiteral("Same"), QStringLiteral("Addon\\%1").arg(i), i);
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", crlf(lines)));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(library.rowCount(), 10000);
    QCOMPARE(library.scenLst().first().columns[library::ColLocal], QString("Addon\\10000"));
    QCOMPARE(library.scenLst().last().columns[library::ColLocal], QString("Addon\\1"));
    library.SaveSceneryCFG();
    library::SceneryLibrary again;
    again.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(again.rowCount(), 10000);
    QCOMPARE(again.scenLst()[1].columns[library::ColLocal], QString("Addon\\9999"));
}

// Bare line feeds end a line as well. The closing Layer=2 has no line end at all and still has to
// count, or B would not stand above A.
void TestSceneryLoad::lfLineEnds()
{
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg",
                         "[General]\nCache_Size=70M\n[Area.001]\nTitle=A\nLayer=1\n[Area.002]\nTitle=B\nLayer=2"));
    library::SceneryLibrary library;
    library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    QCOMPARE(library.txtCacheSize(), QString("70"));
    QCOMPARE(titles(library), (QStringList{"B", "A"}));
}

// The text is ASCII, so each character becomes one byte and a zero byte: the zero follows in
// little-endian order and leads in big-endian order. The third row has no signature, so it has to
// be recognised by its content alone.
void TestSceneryLoad::utf16Refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[Area.001]\r\nTitle=Oslo\r\nLayer=1\r\n");
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    QByteArray bare;
    for (const QChar c : text) {
        little += char(c.unicode()) + QByteArray(1, '\0');
        big += QByteArray(1, '\0') + char(c.unicode());
        bare += char(c.unicode()) + QByteArray(1, '\0');
    }
    QTest::newRow("little-endian signature") << little;
    QTest::newRow("big-endian signature") << big;
    QTest::newRow("no signature") << bare;
}

// Read as ANSI it would be a library without areas, and a save would rewrite it empty.
void TestSceneryLoad::utf16Refused()
{
    QFETCH(QByteArray, bytes);
    TestSandbox box;
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", bytes));
    library::SceneryLibrary library;
    QVERIFY(!library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    const auto messages = box.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].caption, QString("Error in LoadSceneryCFG"));
    QVERIFY2(messages[0].text.contains("UTF-16"), qPrintable(messages[0].text));
    QCOMPARE(messages[0].icon, platform::Icon::Exclamation);
    // Unlike a missing file, a refused one leaves the library unloaded. The add and the save that
    // follow must then change nothing on disc, not even by making a backup file.
    QVERIFY(!library.isLoaded());
    library.AddSceneryArea(QStringLiteral("New"), true);
    QVERIFY(!library.SaveSceneryCFG(true));
    QCOMPARE(box.readWin("C:\\FS\\scenery.cfg"), bytes);
    QVERIFY(!QFileInfo::exists(box.host("C:\\FS\\Scenery.cfg.bak")));
}

// A code page that gives ASCII characters other bytes would garble the brackets and key names of
// the file, so both the load and the save refuse to work with it.
void TestSceneryLoad::asciiIncompatibleCodePageRefused()
{
    TestSandbox box;
    const QByteArray bytes = crlf(area(1, "Oslo", "a", 1));
    QVERIFY(box.writeWin("C:\\FS\\scenery.cfg", bytes));
    if (!platform::setCodePage(QStringLiteral("EBCDIC-US")))
        QSKIP("iconv does not know EBCDIC-US");
    library::SceneryLibrary library;
    // The results are only stored here. The code page applies to the whole process and a failed
    // QVERIFY leaves the function at once, so it must be set back before the first check or later
    // tests would run with it.
    const bool loaded = library.LoadSceneryCFG("C:\\FS\\scenery.cfg");
    const bool saved = library.SaveSceneryCFG();
    QVERIFY(platform::setCodePage(QStringLiteral("WINDOWS-1252")));
    QVERIFY(!loaded);
    QVERIFY(!saved);
    const auto messages = box.prompts().messages();
    // The load gives the one message; the refused save adds none.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages[0].text.contains("The code page EBCDIC-US does not keep ASCII text"),
             qPrintable(messages[0].text));
    QCOMPARE(box.readWin("C:\\FS\\scenery.cfg"), bytes);
}

// The signature must not hide the [General] header right behind it, or the title Lib would be
// lost. It also marks the text as UTF-8, so the bytes C3 98 are read as Ø and C3 A9 as é.
void TestSceneryLoad::utf8SignatureSkipped()
{
    TestSandbox box;
    QVERIFY(
        box.writeWin("C:\\FS\\scenery.cfg",
                     "\xEF\xBB\xBF[General]\r\nTitle=Lib\r\n[Area.001]\r\nTitle=\xC3\x98sl\xC3\xA9\r\nLayer=1\r\n"));
    library::SceneryLibrary library;
    QVERIFY(library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    QCOMPARE(library.txtTitle(), QString("Lib"));
    QCOMPARE(titles(library), QStringList{QString::fromUtf8("\xC3\x98sl\xC3\xA9")});
    // The save turns each of these letters from two bytes into one: Ø is written as D8 and é as
    // E9.
    QVERIFY(library.SaveSceneryCFG());
    // Written back in the code page, as every library is.
    QVERIFY(box.readWin("C:\\FS\\scenery.cfg").contains("[Area.001]\r\nTitle=\xD8sl\xE9\r\n"));
}

QTEST_GUILESS_MAIN(TestSceneryLoad)
#include "test_sceneryload.moc"
