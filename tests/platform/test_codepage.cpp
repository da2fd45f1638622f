/*
 * Checks the conversion between QString and single-byte text in platform/codepage. The page in use
 * is state shared by the whole process: it is taken from the environment at first use and changed
 * later with setCodePage(). The tests therefore start by settling it, and cleanup() puts
 * Windows-1252 back after each one.
 */
#include "platform/codepage.h"

#include <QtTest>

class TestCodePage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyByteRoundTrips();
    void knownCharacters_data();
    void knownCharacters();
    void unmappableBecomesQuestionMark();
    void otherPages();
    void cleanup();
};

// The page named by TORVEX_CODEPAGE is the one used from the first call on.
void TestCodePage::initTestCase()
{
    // Must come before the first call into the code page functions, so it belongs in
    // initTestCase(), which Qt Test runs ahead of the other tests.
    qputenv("TORVEX_CODEPAGE", "ISO-8859-2");
    QCOMPARE(platform::codePageName(), QStringLiteral("ISO-8859-2"));
    // 0xA3 is the pound sign in Windows-1252, so this result proves the named page is in use.
    QCOMPARE(platform::fromAnsi(QByteArray("\xA3")), QStringLiteral("\u0141")); // Ł
    qunsetenv("TORVEX_CODEPAGE");
    QVERIFY(platform::setCodePage(QStringLiteral("WINDOWS-1252")));
}

// Qt Test calls this after every test function, also after a failed one, so a page set there does
// not reach the next.
void TestCodePage::cleanup()
{
    QVERIFY(platform::setCodePage(QStringLiteral("WINDOWS-1252")));
}

void TestCodePage::everyByteRoundTrips()
{
    for (const char *page : {"WINDOWS-1252", "CP1251", "CP437"}) {
        QVERIFY(platform::setCodePage(QString::fromLatin1(page)));
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(static_cast<char>(b));
        // The array starts with a zero byte, so the conversion must go by length and not stop at a
        // terminator.
        const QString text = platform::fromAnsi(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(platform::toAnsi(text), all);
        QVERIFY(platform::isAnsiEncodable(text));
        // One character per byte and no two bytes alike.
        QSet<QChar> seen(text.cbegin(), text.cend());
        QCOMPARE(seen.size(), 256);
    }
}

void TestCodePage::knownCharacters_data()
{
    // clang-format off
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("O slash") << QStringLiteral("\u00D8") << QByteArray("\xD8");
    QTest::newRow("e acute") << QStringLiteral("\u00E9") << QByteArray("\xE9");
    QTest::newRow("euro") << QStringLiteral("\u20AC") << QByteArray("\x80");
    QTest::newRow("left quote") << QStringLiteral("\u2018") << QByteArray("\x91");
    // Windows-1252 assigns nothing to 0x81 and 0x9D; they map to the control characters of the
    // same number, so no byte is lost.
    QTest::newRow("undefined 0x81") << QStringLiteral("\u0081") << QByteArray("\x81");
    QTest::newRow("undefined 0x9D") << QStringLiteral("\u009D") << QByteArray("\x9D");
    // The literal is split because "c" is a hex digit and would otherwise be read as part of \xFC.
    QTest::newRow("title") << QStringLiteral("Øresund Brücke") << QByteArray("\xD8resund Br\xFC" "cke");
    // clang-format on
}

void TestCodePage::knownCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(platform::toAnsi(text), bytes);
    QCOMPARE(platform::fromAnsi(bytes), text);
    QCOMPARE(platform::fromAnsi(bytes.constData(), bytes.size()), text);
}

void TestCodePage::unmappableBecomesQuestionMark()
{
    // The emoji is a surrogate pair, two QChars, but must give a single question mark: six QChars
    // become five bytes.
    const QString text = QStringLiteral("a\u0416b\U0001F600c"); // Cyrillic Zhe, an emoji
    QCOMPARE(platform::toAnsi(text), QByteArray("a?b?c"));
    QVERIFY(!platform::isAnsiEncodable(text));
    QVERIFY(platform::isAnsiEncodable(QStringLiteral("Caf\u00E9")));
}

void TestCodePage::otherPages()
{
    QVERIFY(platform::setCodePage(QStringLiteral("CP1251")));
    QCOMPARE(platform::codePageName(), QStringLiteral("CP1251"));
    // The same letter gave a question mark under Windows-1252, so the conversion follows the new
    // page at once.
    QCOMPARE(platform::toAnsi(QStringLiteral("\u0416")), QByteArray("\xC6"));
    // Not single-byte, or unknown: refused, and the page stays.
    QVERIFY(!platform::setCodePage(QStringLiteral("UTF-8")));
    QVERIFY(!platform::setCodePage(QStringLiteral("UTF-16")));
    QVERIFY(!platform::setCodePage(QStringLiteral("no-such-page")));
    QCOMPARE(platform::codePageName(), QStringLiteral("CP1251"));
}

QTEST_GUILESS_MAIN(TestCodePage)
#include "test_codepage.moc"
