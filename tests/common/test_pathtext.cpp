/*
 * Checks path handling that works purely on text, with the backslash as the one separator; a
 * forward slash is an ordinary character. Nothing here touches a disk, so the paths need not
 * exist. Each data table is joined by name to the slot that runs its rows. Most of the rules turn
 * on the trailing backslash: at most one is dropped, so doubled ones show through in the results.
 */
#include "common/pathtext.h"

#include <QtTest>

class TestPathText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileNameOf_data();
    void fileNameOf();
    void folderOf_data();
    void folderOf();
    void nextToken_data();
    void nextToken();
    void folderLevels_data();
    void folderLevels();
    void sameFolder_data();
    void sameFolder();
};

void TestPathText::fileNameOf_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << "C:\\a\\b.txt" << "b.txt";
    QTest::newRow("folder with backslash") << "C:\\a\\b\\" << "b";
    QTest::newRow("one level") << "C:\\a\\" << "a";
    QTest::newRow("bare name") << "name" << "name";
    QTest::newRow("drive root") << "C:\\" << "C:";
    QTest::newRow("only one backslash dropped") << "C:\\a\\\\" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("slash is no separator") << "C:/a/b.txt" << "C:/a/b.txt";
    // clang-format on
}

void TestPathText::fileNameOf()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(common::FileNameOf(path), expected);
}

void TestPathText::folderOf_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file") << "C:\\x\\y.sif" << "C:\\x\\";
    // The result runs up to and including the last backslash, so a path that already ends in one
    // comes back whole, and a path without one gives an empty text.
    QTest::newRow("folder unchanged") << "C:\\a\\" << "C:\\a\\";
    QTest::newRow("root file") << "C:\\y.sif" << "C:\\";
    QTest::newRow("no backslash") << "y.sif" << "";
    QTest::newRow("empty") << "" << "";
    // clang-format on
}

void TestPathText::folderOf()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(common::FolderOf(path), expected);
}

void TestPathText::nextToken_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("rest");
    QTest::newRow("first") << "a|b|c" << "|" << "a" << "b|c";
    QTest::newRow("no separator") << "abc" << "|" << "abc" << "";
    // "abc|" and "abc" both leave an empty rest, so a caller that loops until the text is empty
    // cannot see a final empty field.
    QTest::newRow("separator last") << "abc|" << "|" << "abc" << "";
    QTest::newRow("separator first") << "|abc" << "|" << "" << "abc";
    QTest::newRow("empty fields") << "||" << "|" << "" << "|";
    QTest::newRow("empty text") << "" << "|" << "" << "";
    // The cut is one character past the start of the separator, whatever its length: "a<>b" gives
    // "a" and leaves ">b".
    QTest::newRow("long separator drops one char") << "a<>b" << "<>" << "a" << ">b";
    QTest::newRow("empty separator") << "abc" << "" << "abc" << "";
    // clang-format on
}

void TestPathText::nextToken()
{
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QString, token);
    QFETCH(QString, rest);
    // The call shortens text in place, so the rest can be compared only after it. QFETCH made a
    // local copy, which leaves the row itself unchanged.
    QCOMPARE(common::NextToken(text, separator), token);
    QCOMPARE(text, rest);
}

void TestPathText::folderLevels_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("levels");
    QTest::newRow("two levels") << "C:\\a\\b" << QStringList{"C:\\a", "C:\\a\\b"};
    QTest::newRow("trailing backslash") << "C:\\a\\b\\" << QStringList{"C:\\a", "C:\\a\\b"};
    // The drive by itself is not a level, so a path that names just a drive gives an empty list.
    QTest::newRow("drive root") << "C:\\" << QStringList{};
    QTest::newRow("drive") << "C:" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks kept") << "D:\\My Scenery\\Oslo" << QStringList{"D:\\My Scenery", "D:\\My Scenery\\Oslo"};
    QTest::newRow("doubled backslash") << "C:\\a\\\\b" << QStringList{"C:\\a", "C:\\a\\", "C:\\a\\\\b"};
    QTest::newRow("slash is no separator") << "C:\\a/b" << QStringList{"C:\\a/b"};
}

void TestPathText::folderLevels()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, levels);
    QCOMPARE(common::FolderLevels(folder), levels);
}

void TestPathText::sameFolder_data()
{
    // clang-format off
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << "C:\\Temp\\Torvex_Temp" << "C:\\Temp\\Torvex_Temp" << true;
    QTest::newRow("letter case") << "c:\\temp\\torvex_temp\\" << "C:\\Temp\\Torvex_Temp\\" << true;
    QTest::newRow("one trailing backslash") << "C:\\Temp\\" << "C:\\Temp" << true;
    QTest::newRow("two trailing backslashes") << "C:\\Temp\\\\" << "C:\\Temp" << false;
    QTest::newRow("other folder") << "C:\\Temp\\A" << "C:\\Temp\\B" << false;
    QTest::newRow("inside") << "C:\\Temp\\A" << "C:\\Temp" << false;
    QTest::newRow("both empty") << "" << "" << true;
    // Dropping the one trailing backslash from "\" leaves an empty text, which equals the other
    // side.
    QTest::newRow("empty and root backslash") << "" << "\\" << true;
    // clang-format on
}

void TestPathText::sameFolder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(common::SameFolder(a, b), same);
    // The answer must not depend on the order of the arguments, so each row is also run with the
    // two swapped.
    QCOMPARE(common::SameFolder(b, a), same);
}

QTEST_GUILESS_MAIN(TestPathText)
#include "test_pathtext.moc"
