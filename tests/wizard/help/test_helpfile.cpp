/*
 * Checks the help reader and the viewer's navigation, both on the shipped help file and on small
 * texts made here. The shipped file is held to the context numbers the wizard uses, to links that
 * stay inside it, and to a matching copy beside the program. Parsing rules, refused files and the
 * back history are tested on made-up input, so they do not depend on the shipped wording. Tests on
 * shipped files need TORVEX_SOURCE, and the copy test needs TORVEX_BIN as well.
 */
#include "installer/wizard/help/helpfile.h"
#include "installer/wizard/help/helpviewer.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <sys/stat.h>

using installer::wizard::HelpFile;
using installer::wizard::HelpViewer;

namespace {

// Holds the cases the tests need: a contents topic with number 0, an escaped ampersand in a title,
// and number 7 twice, to see which section wins.
const char *const twoTopics = "<html><body>\n"
                              "<section data-context=\"0\"><h1>Contents</h1><a href=\"#7\">seven</a></section>\n"
                              "<section data-context=\"7\"><h1>Seven &amp; more</h1><p>Body of seven.</p></section>\n"
                              "<section data-context=\"7\"><h1>Seven again</h1></section>\n"
                              "</body></html>\n";

QString shippedHelp()
{
    return TestSandbox::sourceFolder() + "/data/torvex.hlp";
}

} // namespace

class TestHelpFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedFileHasEveryTopic_data();
    void shippedFileHasEveryTopic();
    void shippedLinksLeadToTopics();
    void shippedBesideTheProgram();
    void topicsByContextNumber();
    void unreadableFiles_data();
    void unreadableFiles();
    void viewerFollowsLinksAndGoesBack();
};

void TestHelpFile::shippedFileHasEveryTopic_data()
{
    // The context numbers the wizard's pages ask for, the SIF link, and the contents.
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("title");
    QTest::newRow("contents") << 0 << "Contents";
    QTest::newRow("what is a SIF") << 1003 << "What is a SIF file?";
    QTest::newRow("F1") << 1018 << "Welcome";
    QTest::newRow("F2") << 1021 << "Select Scenery Install File";
    QTest::newRow("F3") << 1022 << "License Agreement";
    QTest::newRow("F31") << 1023 << "Important Notes";
    QTest::newRow("F4") << 1024 << "Locate required files";
    QTest::newRow("F5") << 1025 << "Find the Flight Simulator main folder";
    QTest::newRow("F6") << 1026 << "Advanced installation";
    QTest::newRow("F7") << 1027 << "Ready to install";
    QTest::newRow("F8") << 1028 << "Installing";
    QTest::newRow("F9") << 1019 << "Scenery Library Manager";
    QTest::newRow("F10") << 1020 << "Scenery successfully installed";
}

void TestHelpFile::shippedFileHasEveryTopic()
{
    QFETCH(int, context);
    QFETCH(QString, title);
    HelpFile file;
    QVERIFY(file.load(shippedHelp()));
    QVERIFY(file.contains(context));
    // topic() answers an unknown number with the contents, so the returned number has to be
    // compared as well.
    QCOMPARE(file.topic(context).context, context);
    QCOMPARE(file.topic(context).title, title);
    // Real help, not a heading alone.
    QVERIFY2(file.topic(context).html.size() > 300, qPrintable(file.topic(context).html));
}

void TestHelpFile::shippedLinksLeadToTopics()
{
    HelpFile file;
    QVERIFY(file.load(shippedHelp()));
    // Captures what stands between the quotes, so href="#1003" gives "#1003".
    const QRegularExpression link("href=\"([^\"]*)\"");
    int links = 0;
    for (int context : file.contexts()) {
        for (auto it = link.globalMatch(file.topic(context).html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // A target without the leading # would lead out of the help file.
            QVERIFY2(target.startsWith('#'), qPrintable(target));
            QVERIFY2(file.contains(target.mid(1).toInt()), qPrintable(target));
            ++links;
        }
    }
    // The contents reaches every topic.
    for (int context : file.contexts())
        QVERIFY(context == 0 || file.topic(0).html.contains(QStringLiteral("href=\"#%1\"").arg(context)));
    // The contents alone gives one link for each other topic, so this asks for at least two more
    // from elsewhere. With 13 topics that is 12 links from the contents and 14 in total.
    QVERIFY(links > file.contexts().size());
}

void TestHelpFile::shippedBesideTheProgram()
{
    const QString beside = TestSandbox::binFolder() + "/torvex.hlp";
    // Needed before the comparison, since readFile() gives the same empty bytes for a missing file
    // as for an empty one.
    QVERIFY(QFileInfo(beside).isFile());
    QCOMPARE(TestSandbox::readFile(beside), TestSandbox::readFile(shippedHelp()));
}

void TestHelpFile::topicsByContextNumber()
{
    HelpFile file;
    file.parse(QString::fromUtf8(twoTopics));
    // The repeated 7 is listed once, and the title below shows that its first section is kept.
    QCOMPARE(file.contexts(), (QList<int>{0, 7}));
    QCOMPARE(file.topic(7).title, QStringLiteral("Seven & more"));
    QVERIFY(file.topic(7).html.contains("Body of seven."));
    // An unknown number shows the contents.
    QCOMPARE(file.topic(1234).context, 0);
    QCOMPARE(file.topic(1234).title, QStringLiteral("Contents"));

    // Without a topic 0 there is nothing to fall back on, so an unknown number gives an empty
    // topic.
    HelpFile bare;
    bare.parse("<section data-context=\"5\"><h1>Five</h1></section>");
    QCOMPARE(bare.topic(6).title, QString());
    QVERIFY(bare.topic(6).html.isEmpty());
}

void TestHelpFile::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("fifo") << "fifo";
    QTest::newRow("no topics") << "text";
    QTest::newRow("too large") << "large";
}

void TestHelpFile::unreadableFiles()
{
    QFETCH(QString, kind);
    TestSandbox box;
    const QString path = box.root() + "/torvex.hlp";
    // "missing" matches no branch on purpose, so nothing is made at the path.
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == "text")
        QVERIFY(TestSandbox::writeFile(path, "just words"));
    else if (kind == "large")
        QVERIFY(TestSandbox::writeFile(path, QByteArray(twoTopics) + QByteArray(1024 * 1024, ' ')));
    HelpFile file;
    // For the fifo row this must also return at all: a plain blocking open would wait for a writer
    // that never comes.
    QVERIFY(!file.load(path));
    QVERIFY(file.isEmpty());
}

void TestHelpFile::viewerFollowsLinksAndGoesBack()
{
    TestSandbox box;
    const QString path = box.root() + "/torvex.hlp";
    QVERIFY(TestSandbox::writeFile(path, twoTopics));
    HelpViewer viewer;
    // Made before open(), so the count at the end also shows that opening adds no change of its
    // own.
    QSignalSpy changed(&viewer, &HelpViewer::topicChanged);
    QVERIFY(viewer.open(path));
    viewer.showTopic(7);
    QCOMPARE(viewer.current(), 7);
    QCOMPARE(viewer.caption(), QStringLiteral("Torvex Help - Seven & more"));
    // The first topic shown has nothing before it, so it leaves no step back.
    QVERIFY(!viewer.canGoBack());

    QVERIFY(viewer.followLink(QUrl("#0")));
    QCOMPARE(viewer.current(), 0);
    QVERIFY(viewer.canGoBack());
    // The viewer takes both link forms, "#7" and "topic:7".
    QVERIFY(viewer.followLink(QUrl("topic:7")));
    QCOMPARE(viewer.current(), 7);
    // Addresses outside the file are no topics.
    QVERIFY(!viewer.followLink(QUrl("https://example.org/#7")));
    // The part after # has to be a number. A refused link leaves the current topic alone.
    QVERIFY(!viewer.followLink(QUrl("#seven")));
    QCOMPARE(viewer.current(), 7);

    viewer.goBack();
    QCOMPARE(viewer.current(), 0);
    // The path was 7, 0, 7, so two steps back pass 0 and end on the first 7.
    viewer.goBack();
    QCOMPARE(viewer.current(), 7);
    QVERIFY(!viewer.canGoBack());
    // Five changes: showTopic(7), two links followed and two steps back. The refused links add
    // none.
    QCOMPARE(changed.count(), 5);

    // Showing the topic shown already adds no step back.
    viewer.showTopic(7);
    QVERIFY(!viewer.canGoBack());
}

QTEST_GUILESS_MAIN(TestHelpFile)
#include "test_helpfile.moc"
