/*
 * Checks the path from a line of a SIF's command section to a usable Windows path.
 * ParseCommandLine turns a line into a keyword, a source and a destination and appends them to a
 * list. ResolveScriptPath then replaces a placeholder at the start of an argument, and leaves
 * other text holding an opening bracket to ResolveLibraryReference, which looks up a file in the
 * loaded scenery library. The rows record exact results for odd input too, so a change in trimming
 * or splitting shows up here.
 */
#include "installer/engine/commandscript.h"
#include "installer/engine/scriptpaths.h"

#include "library/scenerylibrary.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

using installer::CommandList;
using installer::ScriptCommand;

class TestCommandScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void parseAppendsToTheList();
    void resolve_data();
    void resolve();
    void libraryReference_data();
    void libraryReference();
};

void TestCommandScript::parse_data()
{
    // clang-format off
    QTest::addColumn<QString>("line");
    // False means that the line holds no command; the three columns after it are then left unread.
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");

    QTest::newRow("md") << "MD <scenpath>" << true << "MD" << "<scenpath>" << "";
    QTest::newRow("md sub-folder") << "MD <scenpath>\\texture" << true << "MD" << "<scenpath>\\texture" << "";
    QTest::newRow("unzip") << "UNZIP <filepath>\\data.zip:<scenpath>" << true << "UNZIP" << "<filepath>\\data.zip"
                           << "<scenpath>";
    QTest::newRow("lower case, mixed placeholders")
        << "copy <FilePath>\\a.bgl:<ScenPath>\\scenery" << true << "COPY" << "<FilePath>\\a.bgl"
        << "<ScenPath>\\scenery";
    // A drive letter gets no special treatment. The split comes at the first colon, which leaves C
    // as the source and the rest as the destination.
    QTest::newRow("drive letter split at its colon")
        << "COPY C:\\data\\a.bgl" << true << "COPY" << "C" << "\\data\\a.bgl";
    QTest::newRow("only the first colon splits")
        << "COPY <filepath>\\a:<scenpath>:x" << true << "COPY" << "<filepath>\\a" << "<scenpath>:x";
    // A keyword is matched as a prefix and the one character after it is dropped unseen. Here DEL
    // matches, the next E is dropped, and TE with the path remains as the source.
    QTest::newRow("DELETE is DEL with TE") << "DELETE <scenpath>\\a.bgl" << true << "DEL" << "TE <scenpath>\\a.bgl"
                                           << "";
    // DEL is a prefix of DELTREE, so the longer keyword has to be tried first. Otherwise this line
    // would become DEL with the source REE and the path.
    QTest::newRow("deltree before del") << "DELTREE <scenpath>\\old" << true << "DELTREE" << "<scenpath>\\old" << "";
    QTest::newRow("any separator is skipped") << "RD_<scenpath>" << true << "RD" << "<scenpath>" << "";
    // The first blank is dropped as the separator; the second goes when the argument is trimmed.
    QTest::newRow("only one separator is skipped") << "RUN  x.exe" << true << "RUN" << "x.exe" << "";
    // The a is taken for the separator, which leaves :b, so the source is empty and the
    // destination is b.
    QTest::newRow("prefix without separator eats a character")
        << "MOVEa:b" << true << "MOVE" << "" << "b";
    // Trimming removes blanks only. A tab at either end stays, along with any blank that it
    // shields.
    QTest::newRow("blanks trimmed, tabs kept") << "MD   \tx \t  " << true << "MD" << "\tx \t" << "";
    QTest::newRow("keyword alone") << "MD" << true << "MD" << "" << "";
    QTest::newRow("keyword and separator alone") << "RD " << true << "RD" << "" << "";
    QTest::newRow("blank line") << "" << false << "" << "" << "";
    QTest::newRow("remark") << "; MD <scenpath>" << false << "" << "" << "";
    // The line is not trimmed before the keyword is matched, so an indented command is refused.
    QTest::newRow("leading blank") << " MD <scenpath>" << false << "" << "" << "";
    QTest::newRow("key of another section") << "title=Oslo" << false << "" << "" << "";
    // MD matches, the a is dropped as the separator and te=1 is left. Such a line counts as a
    // command, unlike title=Oslo above, which begins with no keyword.
    QTest::newRow("key line that begins with a keyword") << "Mdate=1" << true << "MD" << "te=1" << "";
    // The second character is U+00D0, which looks like a D but is a different letter.
    QTest::newRow("non-ASCII letter is no keyword") << QString::fromUtf8("M\xc3\x90 x") << false << "" << "" << "";
    // clang-format on
}

void TestCommandScript::parse()
{
    QFETCH(QString, line);
    QFETCH(bool, taken);
    CommandList commands;
    QCOMPARE(installer::ParseCommandLine(line, commands), taken);
    if (!taken) {
        // A refused line must not leave a half-filled command in the list.
        QVERIFY(commands.isEmpty());
        return;
    }
    QFETCH(QString, keyword);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.first().keyword, keyword);
    QCOMPARE(commands.first().source, source);
    QCOMPARE(commands.first().destination, destination);
}

void TestCommandScript::parseAppendsToTheList()
{
    CommandList commands;
    QVERIFY(installer::ParseCommandLine(QStringLiteral("MD <scenpath>"), commands));
    QVERIFY(!installer::ParseCommandLine(QStringLiteral("[Area.1]"), commands));
    QVERIFY(installer::ParseCommandLine(QStringLiteral("unzip a:b"), commands));
    // The refused line between the two leaves no gap, the order is kept, and unzip is stored in
    // capitals.
    QCOMPARE(commands, CommandList({ScriptCommand{"MD", "<scenpath>", ""}, ScriptCommand{"UNZIP", "a", "b"}}));
}

void TestCommandScript::resolve_data()
{
    // clang-format off
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("scenpath") << "<scenpath>\\texture" << "C:\\FS\\Scenery\\Oslo\\texture";
    QTest::newRow("scenpath alone") << "<scenpath>" << "C:\\FS\\Scenery\\Oslo";
    QTest::newRow("mixed case") << "<ScenPath>\\a" << "C:\\FS\\Scenery\\Oslo\\a";
    QTest::newRow("filepath") << "<FILEPATH>\\data.zip" << "T:\\Torvex_Temp\\data.zip";
    QTest::newRow("fs2kpath") << "<fs2kpath>\\scenery.cfg" << "C:\\FS\\scenery.cfg";
    // Text after a placeholder is left alone, unlike a plain path, which loses one trailing
    // backslash.
    QTest::newRow("rest kept as written, trailing backslash too") << "<scenpath>\\a\\" << "C:\\FS\\Scenery\\Oslo\\a\\";
    QTest::newRow("placeholder only at the start") << "x<scenpath>" << "";
    // The tenth character is a blank where the closing bracket belongs, so no placeholder is
    // recognised. The text is then treated as a library reference, and that resolves to nothing.
    QTest::newRow("placeholder is exactly ten characters") << "<scenpath \\a" << "";
    QTest::newRow("too short for a placeholder") << "<scen" << "";
    // Only one of the two trailing backslashes goes.
    QTest::newRow("plain path, one backslash removed") << "C:\\data\\\\" << "C:\\data\\";
    QTest::newRow("plain path") << "D:\\a.zip" << "D:\\a.zip";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestCommandScript::resolve()
{
    QFETCH(QString, argument);
    QFETCH(QString, resolved);
    TestSandbox sandbox;
    // No library is loaded, so anything that falls through to the reference lookup gives an empty
    // result.
    library::SceneryLibrary library;
    // The order matters: the folders for <scenpath>, <filepath> and <fs2kpath>.
    const installer::ScriptFolders folders{"C:\\FS\\Scenery\\Oslo", "T:\\Torvex_Temp", "C:\\FS"};
    QCOMPARE(installer::ResolveScriptPath(argument, folders, library), resolved);
}

void TestCommandScript::libraryReference_data()
{
    // clang-format off
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("with a tail") << "<existing.bgl|12345>\\texture\\*.bmp" << "C:\\FS\\Addon\\Bergen\\texture\\*.bmp";
    QTest::newRow("name in another case, blanks inside") << "< EXISTING.BGL | 12345 >\\texture"
                                                         << "C:\\FS\\Addon\\Bergen\\texture";
    QTest::newRow("no tail") << "<existing.bgl|12345>" << "C:\\FS\\Addon\\Bergen";
    // The first character after the closing bracket is dropped and nothing remains, so no
    // backslash is added to the folder.
    QTest::newRow("one character after the reference") << "<existing.bgl|12345>\\" << "C:\\FS\\Addon\\Bergen";
    // The x is dropped like the expected backslash would be, and the remaining texture is joined
    // to the folder with a new one.
    QTest::newRow("tail without its backslash loses a letter") << "<existing.bgl|12345>xtexture"
                                                               << "C:\\FS\\Addon\\Bergen\\texture";
    QTest::newRow("tail's trailing backslash removed") << "<existing.bgl|12345>\\texture\\"
                                                       << "C:\\FS\\Addon\\Bergen\\texture";
    QTest::newRow("text before the reference dropped") << "junk<existing.bgl|12345>\\a" << "C:\\FS\\Addon\\Bergen\\a";
    // The size is rounded to a whole number before the comparison: 12344.5001 becomes 12345.
    QTest::newRow("size with a fraction rounds") << "<existing.bgl|12344.5001>" << "C:\\FS\\Addon\\Bergen";
    QTest::newRow("size followed by text") << "<existing.bgl|12345 bytes>" << "C:\\FS\\Addon\\Bergen";
    QTest::newRow("other size") << "<existing.bgl|12346>\\texture" << "";
    // A reference without a size matches by name alone.
    QTest::newRow("no size: any size") << "<existing.bgl>\\texture" << "C:\\FS\\Addon\\Bergen\\texture";
    QTest::newRow("no such file") << "<missing.bgl|12345>\\texture" << "";
    QTest::newRow("no closing bracket") << "<existing.bgl|12345\\texture" << "";
    // The closing bracket is searched for after the opening one, so the earlier one does not end
    // the reference.
    QTest::newRow("closing bracket only before") << "a>b<existing.bgl|12345" << "";
    QTest::newRow("no reference: trailing backslash removed") << "C:\\a\\" << "C:\\a";
    // clang-format on
}

void TestCommandScript::libraryReference()
{
    QFETCH(QString, argument);
    QFETCH(QString, resolved);
    TestSandbox sandbox;
    // The file is exactly 12345 bytes long, the size the rows ask for. It lies in the scenery
    // sub-folder, while the lookup returns the area's folder above it.
    QVERIFY(sandbox.writeWin("C:\\FS\\Addon\\Bergen\\scenery\\existing.bgl", QByteArray(12345, 'b')));
    // Local is relative here and is taken from the simulator's folder, which gives
    // C:\FS\Addon\Bergen.
    QVERIFY(sandbox.writeWin("C:\\FS\\scenery.cfg", "[Area.001]\r\nTitle=Bergen\r\nLocal=Addon\\Bergen\r\n"
                                                    "Layer=1\r\nActive=TRUE\r\n"));
    library::SceneryLibrary library;
    QVERIFY(library.LoadSceneryCFG("C:\\FS\\scenery.cfg"));
    QCOMPARE(installer::ResolveLibraryReference(argument, library), resolved);
    // The placeholders come first; anything else holding "<" is a reference.
    const installer::ScriptFolders folders{"C:\\S", "C:\\P", "C:\\F"};
    // None of these folders appears in an expected path, so a placeholder replaced by mistake
    // would fail the comparison.
    QCOMPARE(installer::ResolveScriptPath(argument, folders, library), resolved);
}

QTEST_GUILESS_MAIN(TestCommandScript)
#include "test_commandscript.moc"
