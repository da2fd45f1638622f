/*
 * Checks the file commands that an install script uses, run on real files below a sandbox that
 * maps Windows drives to host folders. Each test builds a small tree, calls one or more commands
 * with Windows paths, and compares the tree afterwards. The commands return nothing, so what they
 * did is seen only in the files and in the prompts that the sandbox records. Most bad input is
 * passed over quietly; a failed start in ShellAndWait is the case that shows a message.
 */
#include "installer/engine/divcommands.h"

#include "tests/support/foldertree.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

namespace {

// The place below the sandbox's home folder where the desktop trash keeps deleted items. Finding
// an item here shows that it was moved and not erased.
QString trashFiles(const TestSandbox &sandbox)
{
    return sandbox.root() + QStringLiteral("/home/.local/share/Trash/files");
}

} // namespace

class TestDivCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deleteFolderGoesToTrash();
    void deletePatternKeepsSubFolders();
    void deleteNothingThere_data();
    void deleteNothingThere();
    void copyIntoMissingFolderDoesNothing();
    void copyReplacesWithoutAsking();
    void copyFolderTreeAndPattern();
    void move();
    void makeFolderTree_data();
    void makeFolderTree();
    void makeFolderTreeUsesExistingCase();
    void runProgram_data();
    void runProgram();
    void shellAndWaitReportsFailedStart();
    void shellAndWaitYieldsBeforeWaiting();
};

void TestDivCommands::deleteFolderGoesToTrash()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Scenery\\Oslo\\scenery\\oslo.bgl"), "bgl"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Scenery\\Oslo\\readme.txt"), "txt"));
    // The path differs from the disk in case and ends with a backslash. It still names the folder
    // Oslo itself, which goes to the trash under its name on disk.
    installer::ShellDelete(QStringLiteral("c:\\scenery\\OSLO\\"));
    QVERIFY(!QFileInfo::exists(sandbox.host(QStringLiteral("C:\\Scenery\\Oslo"))));
    QVERIFY(QFileInfo::exists(sandbox.host(QStringLiteral("C:\\Scenery"))));
    QCOMPARE(treeOf(trashFiles(sandbox)),
             QStringList({"Oslo", "Oslo/readme.txt", "Oslo/scenery", "Oslo/scenery/oslo.bgl"}));
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestDivCommands::deletePatternKeepsSubFolders()
{
    TestSandbox sandbox;
    for (const char *name : {"a.bgl", "B.BGL", "c.txt", "sub.bgl\\d.bgl"})
        QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Oslo\\") + QLatin1String(name), "x"));
    // The pattern ignores case, so B.BGL goes as well. The folder sub.bgl also fits the pattern,
    // but a pattern deletes files only and does not descend.
    installer::ShellDelete(QStringLiteral("C:\\Oslo\\*.bgl"));
    QCOMPARE(treeOf(sandbox.host(QStringLiteral("C:\\Oslo"))), QStringList({"c.txt", "sub.bgl", "sub.bgl/d.bgl"}));
    QCOMPARE(treeOf(trashFiles(sandbox)), QStringList({"B.BGL", "a.bgl"}));
}

void TestDivCommands::deleteNothingThere_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << "C:\\Oslo\\none.bgl";
    QTest::newRow("missing folder") << "C:\\none\\";
    QTest::newRow("pattern without match") << "C:\\Oslo\\*.none";
    // A drive on its own must not be deleted. If it were, the comparison below would find the file
    // a.bgl gone.
    QTest::newRow("drive root") << "C:\\";
    QTest::newRow("drive") << "C:";
    QTest::newRow("unmapped drive") << "Q:\\Oslo";
}

void TestDivCommands::deleteNothingThere()
{
    QFETCH(QString, path);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\Oslo\\a.bgl"), "x"));
    // The snapshot is taken after the set-up, so any difference later comes from the command.
    const QStringList before = treeOf(sandbox.driveRoot('C'));
    installer::ShellDelete(path);
    QCOMPARE(treeOf(sandbox.driveRoot('C')), before);
    QVERIFY(treeOf(trashFiles(sandbox)).isEmpty());
}

void TestDivCommands::copyIntoMissingFolderDoesNothing()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\a.txt"), "new"));
    // The snapshot covers the whole sandbox, both drives included, so a destination folder created
    // by mistake would show up too.
    const QStringList before = treeOf(sandbox.root());
    // Three cases do nothing: a copy into a missing folder, a copy of a missing file, and a move
    // into a missing folder. The move must also leave its source in place.
    installer::ShellCopy(QStringLiteral("C:\\src\\a.txt"), QStringLiteral("C:\\nothere"));
    installer::ShellCopy(QStringLiteral("C:\\src\\none.txt"), QStringLiteral("C:\\src"));
    installer::ShellMove(QStringLiteral("C:\\src\\a.txt"), QStringLiteral("D:\\nothere"));
    QCOMPARE(treeOf(sandbox.root()), before);
}

void TestDivCommands::copyReplacesWithoutAsking()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\a.txt"), "new"));
    QVERIFY(sandbox.writeWin(QStringLiteral("D:\\dst\\a.txt"), "old"));
    installer::ShellCopy(QStringLiteral("C:\\src\\a.txt"), QStringLiteral("D:\\dst"));
    // The old content is replaced, the source stays, and no question was asked.
    QCOMPARE(sandbox.readWin(QStringLiteral("D:\\dst\\a.txt")), QByteArray("new"));
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\src\\a.txt")), QByteArray("new"));
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestDivCommands::copyFolderTreeAndPattern()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\a.txt"), "a"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\b.bgl"), "b"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\sub\\c.txt"), "c"));
    // Both destination folders are made first, because a copy into a missing folder does nothing.
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("D:\\tree"))));
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("D:\\texts"))));
    // One trailing backslash of the source names the folder itself.
    installer::ShellCopy(QStringLiteral("C:\\src\\"), QStringLiteral("D:\\tree"));
    QCOMPARE(treeOf(sandbox.host(QStringLiteral("D:\\tree"))),
             QStringList({"src", "src/a.txt", "src/b.bgl", "src/sub", "src/sub/c.txt"}));
    // A pattern takes the matching files of one folder only: a.txt is copied, and sub\c.txt is
    // not. The case of the extension does not matter, nor does the destination's trailing
    // backslash.
    installer::ShellCopy(QStringLiteral("C:\\src\\*.TXT"), QStringLiteral("D:\\texts\\"));
    QCOMPARE(treeOf(sandbox.host(QStringLiteral("D:\\texts"))), QStringList({"a.txt"}));
}

void TestDivCommands::move()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\a.txt"), "a"));
    QVERIFY(sandbox.writeWin(QStringLiteral("C:\\src\\sub\\b.txt"), "b"));
    QVERIFY(sandbox.writeWin(QStringLiteral("D:\\dst\\a.txt"), "old"));
    // Source and destination lie on different drives and a file of that name exists already. The
    // move replaces it and then leaves no source behind.
    installer::ShellMove(QStringLiteral("C:\\src\\a.txt"), QStringLiteral("D:\\dst"));
    QCOMPARE(sandbox.readWin(QStringLiteral("D:\\dst\\a.txt")), QByteArray("a"));
    QVERIFY(!QFileInfo::exists(sandbox.host(QStringLiteral("C:\\src\\a.txt"))));
    installer::ShellMove(QStringLiteral("C:\\src\\sub\\"), QStringLiteral("D:\\dst"));
    QCOMPARE(sandbox.readWin(QStringLiteral("D:\\dst\\sub\\b.txt")), QByteArray("b"));
    // Only the contents were moved away; the emptied parent folder stays.
    QCOMPARE(treeOf(sandbox.host(QStringLiteral("C:\\src"))), QStringList());
    // A whole drive is never moved.
    installer::ShellMove(QStringLiteral("C:\\"), QStringLiteral("D:\\dst"));
    QVERIFY(QFileInfo::exists(sandbox.host(QStringLiteral("C:\\src"))));
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestDivCommands::makeFolderTree_data()
{
    // clang-format off
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("created");
    QTest::newRow("four missing levels")
        << "C:\\base\\a\\b\\c\\d" << QStringList({"base/a", "base/a/b", "base/a/b/c", "base/a/b/c/d"});
    QTest::newRow("with backslash") << "C:\\base\\a\\" << QStringList({"base/a"});
    QTest::newRow("existing") << "C:\\base" << QStringList();
    QTest::newRow("drive root") << "C:\\" << QStringList();
    // One bad component rejects the whole path. Nothing is created, not even C:\base\a, which
    // would be valid by itself.
    QTest::newRow("invalid component") << "C:\\base\\a\\bad:name\\x" << QStringList();
    QTest::newRow("unmapped drive") << "Q:\\base\\a" << QStringList();
    // clang-format on
}

void TestDivCommands::makeFolderTree()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, created);
    TestSandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\base"))));
    installer::MakeFolderTree(folder);
    QStringList expected = created;
    // The base folder is there before the call, so it belongs to every expected tree. The list is
    // then sorted to match the order that treeOf gives.
    expected << QStringLiteral("base");
    expected.sort();
    QCOMPARE(treeOf(sandbox.driveRoot('C')), expected);
}

void TestDivCommands::makeFolderTreeUsesExistingCase()
{
    TestSandbox sandbox;
    QVERIFY(QDir().mkpath(sandbox.host(QStringLiteral("C:\\Games"))));
    // Existing folders are matched without regard to case. GAMES leads into Games, and no second
    // folder is made beside it on a host that tells the two apart.
    installer::MakeFolderTree(QStringLiteral("c:\\GAMES\\Oslo\\scenery"));
    QCOMPARE(treeOf(sandbox.driveRoot('C')), QStringList({"Games", "Games/Oslo", "Games/Oslo/scenery"}));
}

void TestDivCommands::runProgram_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("runs");
    QTest::newRow("exe in capitals") << "RUN.EXE" << true;
    QTest::newRow("exe") << "setup.exe" << true;
    // Only names ending in .exe are run, in any case. The row after this one lacks the dot, so it
    // does not count.
    QTest::newRow("batch file") << "run.bat" << false;
    QTest::newRow("no extension") << "runexe" << false;
}

void TestDivCommands::runProgram()
{
    QFETCH(QString, name);
    QFETCH(bool, runs);
    TestSandbox sandbox;
    const QString marker = sandbox.root() + QStringLiteral("/ran");
    const QString program = QStringLiteral("C:\\bin\\") + name;
    // A host script: it does not begin with "MZ", so it runs directly.
    QVERIFY(sandbox.writeWin(program, "#!/bin/sh\necho ran > '" + QFile::encodeName(marker) + "'\n"));
    // The file may be executed in every row, so when run.bat does not run, the reason is its name
    // and not a missing permission.
    QVERIFY(QFile::setPermissions(sandbox.host(program),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    installer::RunProgram(program);
    QCOMPARE(QFileInfo::exists(marker), runs); // waited for: the marker is there on return
    QVERIFY(sandbox.prompts().records().isEmpty());

    // A missing program is quietly passed over.
    installer::RunProgram(QStringLiteral("C:\\bin\\missing.exe"));
    QVERIFY(sandbox.prompts().records().isEmpty());
}

void TestDivCommands::shellAndWaitReportsFailedStart()
{
    TestSandbox sandbox;
    // Called directly, a missing program gives a message. RunProgram passes over the same name
    // without one, as the test above shows.
    installer::ShellAndWait(QStringLiteral("C:\\bin\\missing.exe"));
    const QList<platform::MessageRequest> messages = sandbox.prompts().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, QStringLiteral("ShellAndWait error 2"));
    QCOMPARE(messages[0].caption, QStringLiteral("Error"));
    QCOMPARE(messages[0].icon, platform::Icon::Exclamation);
    QCOMPARE(messages[0].buttons, platform::Buttons::Ok);
}

// The window gets to show the step before the wait blocks it: a pending event runs while the
// program runs. The program waits (at most some seconds) for the file that event creates.
void TestDivCommands::shellAndWaitYieldsBeforeWaiting()
{
    TestSandbox sandbox;
    const QByteArray go = QFile::encodeName(sandbox.root() + QStringLiteral("/go"));
    const QByteArray marker = QFile::encodeName(sandbox.root() + QStringLiteral("/marker"));
    const QString program = QStringLiteral("C:\\bin\\wait.exe");
    // The script looks for the go file up to 200 times at 0.05 seconds each, so about 10 seconds
    // at most. It then writes seen or missed, and so it ends even if the event does not run.
    QVERIFY(sandbox.writeWin(program, "#!/bin/sh\ni=0\nwhile [ ! -e '" + go
                                          + "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                            "if [ -e '"
                                          + go + "' ]; then echo seen; else echo missed; fi > '" + marker + "'\n"));
    QVERIFY(QFile::setPermissions(sandbox.host(program),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // The timer is queued before the call and fires only when events are processed. ShellAndWait
    // therefore has to process them while the program is running.
    QTimer::singleShot(0, [&go] { TestSandbox::writeFile(QFile::decodeName(go), "x"); });
    installer::ShellAndWait(program);
    // The marker would hold missed if the wait had blocked the pending event.
    QCOMPARE(TestSandbox::readFile(QFile::decodeName(marker)), QByteArray("seen\n"));
    QVERIFY(sandbox.prompts().records().isEmpty());
}

// No GUI is needed, since the prompts are recorded, but the zero timer above needs the application
// object and its event handling.
QTEST_GUILESS_MAIN(TestDivCommands)
#include "test_divcommands.moc"
