/*
 * Checks reading and writing of INI-style profile files, from the bytes on disk to the value a
 * caller gets. Tests that touch files build their own sandbox, which maps Windows paths to host
 * files, put bytes there, call ReadIni or WriteIni, and compare values or the exact bytes left
 * behind. Reads go through an index that is kept until the file's size, time or inode changes, so
 * several tests depend on the order of writing, setting times and reading. The last test skips
 * files and checks that a stored value survives one line's round trip.
 */
#include "common/profile.h"
#include "platform/profileline.h"

#include "tests/support/filekinds.h"
#include "tests/support/testsandbox.h"

#include <QtTest>

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
const QString kFile = QStringLiteral("C:\\test.ini");

// Bytes of a literal that holds NULs.
template <std::size_t N>
QByteArray withNuls(const char (&text)[N])
{
    // N counts the NUL that ends the literal, so it is left out. The length has to be given
    // because a QByteArray built from a plain char pointer would stop at the first NUL inside the
    // data.
    return QByteArray(text, N - 1);
}
} // namespace

class TestProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readRules_data();
    void readRules();
    void limits_data();
    void limits();
    void missingFile();
    void sectionsInFileOrder();
    void hostileContent();
    void indexReusedUntilFileChanges();
    void write_data();
    void write();
    void writeLeavesUtf16Alone_data();
    void writeLeavesUtf16Alone();
    void writeCreatesFile();
    void writeIntoMissingFolderDoesNothing();
    void writeIsSeenByNextRead();
    void otherKindOfFile_data();
    void otherKindOfFile();
    void realSceneryFiles();
    void storedValueReadsBack_data();
    void storedValueReadsBack();
};

// Each row asks for one key of one small file. The default "<default>" appears in no file, so a
// key that is missing can be told from one whose value is empty.
void TestProfile::readRules_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray sif = "[GENERAL]\r\nFILETYPE=Scenery Install File\r\ntitle=Oslo\r\n";
    QTest::newRow("section case") << sif << "general" << "title" << "Oslo";
    QTest::newRow("key case") << sif << "General" << "filetype" << "Scenery Install File";
    QTest::newRow("missing key") << sif << "general" << "author" << "<default>";
    QTest::newRow("missing section") << sif << "RequiredFiles" << "File.1" << "<default>";
    QTest::newRow("blanks dropped")
        << QByteArray("  [ General ] \r\n \t title \t=  \t My Scenery \t \r\n") << "general"
        << "TITLE" << "My Scenery";
    QTest::newRow("empty value is not the default")
        << QByteArray("[a]\r\nk=\r\n") << "a" << "k" << "";
    QTest::newRow("blank value is empty") << QByteArray("[a]\r\nk=  \t\r\n") << "a" << "k" << "";
    QTest::newRow("equals in value") << QByteArray("[a]\r\nk=x=y\r\n") << "a" << "k" << "x=y";
    QTest::newRow("cut at NUL") << withNuls("[a]\r\nk=abc\0def\r\n") << "a" << "k" << "abc";
    QTest::newRow("comment skipped")
        << QByteArray("[a]\r\n;k=hidden\r\nk=shown\r\n") << "a" << "k" << "shown";
    QTest::newRow("indented comment")
        << QByteArray("[a]\r\n   ;k=hidden\r\n") << "a" << "k" << "<default>";
    QTest::newRow("comment opens no section")
        << QByteArray("[a]\r\n;[b]\r\nk=1\r\n") << "b" << "k" << "<default>";
    QTest::newRow("key after commented header stays in section")
        << QByteArray("[a]\r\n;[b]\r\nk=1\r\n") << "a" << "k" << "1";
    // Sections [a] and [A] have the same name, since case does not count, and only the first is
    // read. So k is 1, and j, which stands only in the second, gives the default.
    const QByteArray twice = "[a]\r\nk=1\r\n[b]\r\nk=2\r\n[A]\r\nk=3\r\nj=4\r\n";
    QTest::newRow("first section wins") << twice << "a" << "k" << "1";
    QTest::newRow("repeated section is not read") << twice << "a" << "j" << "<default>";
    QTest::newRow("first key wins") << QByteArray("[a]\r\nk=1\r\nK=2\r\n") << "a" << "k" << "1";
    QTest::newRow("line without equals is a key with an empty value")
        << QByteArray("[a]\r\njunk\r\nk=1\r\n") << "a" << "junk" << "";
    QTest::newRow("key alone before key with value")
        << QByteArray("[a]\r\n Title \r\nTitle=Shown\r\n") << "a" << "title" << "";
    QTest::newRow("key alone does not hide later keys")
        << QByteArray("[a]\r\njunk\r\nk=1\r\n") << "a" << "k" << "1";
    QTest::newRow("unclosed header opens no section")
        << QByteArray("[a]\r\n[b\r\nk=1\r\n") << "b" << "k" << "<default>";
    QTest::newRow("header name trimmed inside brackets")
        << QByteArray("[ Area.003 ]\r\nk=1\r\n") << "area.003" << "k" << "1";
    // The name ends at the first closing bracket and the rest of the line is ignored, which is
    // also what allows a comment after a header.
    QTest::newRow("header name ends at the first bracket")
        << QByteArray("[a]b]\r\nk=1\r\n") << "a" << "k" << "1";
    // With the signature the bytes C3 A9 are decoded as UTF-8 and give one é. Without it, the file
    // is read in the code page, where é is the single byte E9, as in the last row.
    QTest::newRow("UTF-8 signature skipped")
        << QByteArray("\xEF\xBB\xBF[a]\r\nk=\xC3\xA9t\xC3\xA9\r\n") << "a" << "k" << QString::fromUtf8("été");
    // The length of 22 bytes is passed because every second byte is NUL: 2 for the signature and 2
    // for each of the 10 characters.
    QTest::newRow("UTF-16 signature")
        << QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0", 22) << "a" << "k"
        << QString::fromUtf8("é");
    QTest::newRow("key before any section")
        << QByteArray("k=1\r\n[a]\r\n") << "a" << "k" << "<default>";
    QTest::newRow("LF line ends") << QByteArray("[a]\nk=1\nj=2\n") << "a" << "j" << "2";
    QTest::newRow("CR line ends") << QByteArray("[a]\rk=1\rj=2") << "a" << "j" << "2";
    QTest::newRow("mixed line ends") << QByteArray("[a]\r\nk=1\rj=2\nl=3") << "a" << "l" << "3";
    QTest::newRow("no final line end") << QByteArray("[a]\r\nk=1") << "a" << "k" << "1";
    QTest::newRow("header with comment after")
        << QByteArray("[Area.001] ; oslo\r\nTitle=Oslo\r\n") << "area.001" << "title" << "Oslo";
    QTest::newRow("quotes stripped")
        << QByteArray("[a]\r\nk=\"  two  \"\r\n") << "a" << "k" << "  two  ";
    QTest::newRow("empty quotes") << QByteArray("[a]\r\nk=\"\"\r\n") << "a" << "k" << "";
    QTest::newRow("lone quote kept") << QByteArray("[a]\r\nk=\"x\r\n") << "a" << "k" << "\"x";
    // The value begins with a quote but ends with the letter b, so there is no matching pair
    // around it and nothing is stripped.
    QTest::newRow("inner quotes kept")
        << QByteArray("[a]\r\nk=\"a\" and \"b\r\n") << "a" << "k" << "\"a\" and \"b";
    QTest::newRow("single quotes stripped") << QByteArray("[a]\r\nk='x'\r\n") << "a" << "k" << "x";
    QTest::newRow("SIF readme in single quotes")
        << QByteArray("[General]\r\nReadme='readme.txt'\r\n") << "general" << "readme" << "readme.txt";
    QTest::newRow("single quotes keep blanks") << QByteArray("[a]\r\nk=' x '\r\n") << "a" << "k" << " x ";
    // Just the outer pair goes, so ''x'' gives 'x'. The writer relies on this when it wraps a
    // value that has quotes of its own.
    QTest::newRow("one pair only") << QByteArray("[a]\r\nk=''x''\r\n") << "a" << "k" << "'x'";
    QTest::newRow("mixed quotes kept") << QByteArray("[a]\r\nk='x\"\r\n") << "a" << "k" << "'x\"";
    // A lone quote is both the first and the last character, so the pair test needs at least two
    // characters or it would strip a quote that has no partner.
    QTest::newRow("lone single quote kept") << QByteArray("[a]\r\nk='\r\n") << "a" << "k" << "'";
    // Byte 80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row
    // tells the two decodings apart.
    QTest::newRow("code page") << QByteArray("[a]\r\nk=\xe9t\xe9 \x80\r\n") << "a" << "k"
                               << QString::fromUtf8("été €");
    // clang-format on
}

void TestProfile::readRules()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kFile, content));
    QCOMPARE(common::ReadIni(kFile, section, key, QStringLiteral("<default>")), expected);
}

// The limits count the characters kept: a title of 250 is cut to 199 under the installer limit and
// stays whole under the compiler limit, which cuts at 259.
void TestProfile::limits_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("expected");
    QTest::newRow("installer 250") << 250 << common::kReadIniLimit << 199;
    QTest::newRow("installer 199") << 199 << common::kReadIniLimit << 199;
    QTest::newRow("compiler 250") << 250 << common::kCompilerReadIniLimit << 250;
    QTest::newRow("compiler 300") << 300 << common::kCompilerReadIniLimit << 259;
}

void TestProfile::limits()
{
    QFETCH(int, length);
    QFETCH(int, limit);
    QFETCH(int, expected);
    TestSandbox sandbox;
    QByteArray title;
    // The letters run from a to z and repeat, so the comparison shows that the start of the title
    // is kept, which a run of one letter could not show.
    for (int i = 0; i < length; ++i)
        title += char('a' + i % 26);
    QVERIFY(sandbox.writeWin(kFile, "[general]\r\ntitle=" + title + "\r\n"));
    const QString value = common::ReadIni(kFile, QStringLiteral("general"), QStringLiteral("title"), {}, limit);
    QCOMPARE(value, QString::fromLatin1(title.left(expected)));
    // The default passes through the same buffer.
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("general"), QStringLiteral("none"), QString::fromLatin1(title),
                             limit)
                 .size(),
             expected);
}

void TestProfile::missingFile()
{
    TestSandbox sandbox;
    QCOMPARE(common::ReadIni(QStringLiteral("C:\\none.sif"), QStringLiteral("general"), QStringLiteral("fsversion"),
                             QStringLiteral("1")),
             QStringLiteral("1"));
    // No folder stands for drive Q: in the sandbox. A path that cannot be mapped acts like a
    // missing file and gives the default.
    QCOMPARE(common::ReadIni(QStringLiteral("Q:\\unmapped.sif"), QStringLiteral("general"), QStringLiteral("filetype"),
                             QString()),
             QString());
    // forFile gives an index to look at even when there is no file, and exists() is what tells a
    // missing file from an empty one.
    QVERIFY(!common::ProfileIndex::forFile(QStringLiteral("C:\\none.sif"))->exists());
    // A folder is not a profile file.
    QDir().mkpath(sandbox.host(QStringLiteral("C:\\folder.ini")));
    QVERIFY(!common::ProfileIndex::forFile(QStringLiteral("C:\\folder.ini"))->exists());
}

void TestProfile::sectionsInFileOrder()
{
    // parse works on text alone, so no sandbox is needed. The second [area.002] adds neither a
    // section nor an entry: the first keeps its place, its spelling and its title "b".
    const common::ProfileIndex index = common::ProfileIndex::parse(
        QStringLiteral("[Area.002]\nTitle=b\n[GENERAL]\n[area.002]\nTitle=x\n[Cache.001]\n"));
    QStringList names;
    for (const common::ProfileIndex::Section &s : index.sections())
        names << s.name;
    QCOMPARE(names, QStringList({"Area.002", "GENERAL", "Cache.001"}));
    // section() gives a pointer that may be null, so it is checked before the next line follows
    // it.
    QVERIFY(index.section(QStringLiteral("AREA.002")));
    QCOMPARE(index.section(QStringLiteral("AREA.002"))->entries.size(), 1);
    QCOMPARE(index.value(QStringLiteral("area.002"), QStringLiteral("title")), QStringLiteral("b"));
}

void TestProfile::hostileContent()
{
    TestSandbox sandbox;
    // Random bytes, with NULs, lone CRs and brackets; then very long lines before a real key.
    QByteArray noise(1 << 20, '\0');
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (char &c : noise)
        c = char(random.bounded(256));
    QVERIFY(sandbox.writeWin(kFile, noise));
    // The value is of no interest, since noise may contain anything. What counts is that the read
    // comes back and the index still reports the file as present.
    common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("b"), {});
    QVERIFY(common::ProfileIndex::forFile(kFile)->exists());

    const QByteArray longLine(100000, 'x');
    // In order: a header that is never closed, the real section, a long line without an equals
    // sign, a key and value that are both long, and last the key that must still be found.
    const QByteArray content = "[" + longLine + "\r\n[a]\r\n" + longLine + "\r\nk" + longLine + "=" + longLine
                               + "\r\nkey=found\r\n";
    QVERIFY(sandbox.writeWin(kFile, content));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("key"), {}), QStringLiteral("found"));
    // The key of 100001 characters is matched in full, while its value is cut to the limit. The
    // limit applies to what is returned and not to names.
    QCOMPARE(
        common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k") + QString(100000, QLatin1Char('x')), {}).size(),
        common::kReadIniLimit);
}

namespace {
struct timespec mtimeOf(const QString &host)
{
    // The struct starts as zeros, so if stat fails the caller gets a zero time and not leftover
    // memory.
    struct stat st {};
    ::stat(QFile::encodeName(host).constData(), &st);
    return st.st_mtim;
}
bool setMtime(const QString &host, struct timespec when)
{
    // utimensat takes the access time first and the modification time second. Both get the same
    // value, with nanoseconds kept.
    const struct timespec times[2] = {when, when};
    return ::utimensat(AT_FDCWD, QFile::encodeName(host).constData(), times, 0) == 0;
}
// The file is closed when f goes out of scope, and writing gives it a new modification time.
// Callers therefore set the time after this returns, never before.
bool overwriteInPlace(const QString &host, const QByteArray &bytes)
{
    QFile f(host); // same inode: truncate and write
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}
} // namespace

// One file goes through a chain of changes, and each step alters just one of the things the index
// compares. The steps build on each other's times and sizes, so they cannot be reordered.
void TestProfile::indexReusedUntilFileChanges()
{
    TestSandbox sandbox;
    const QString host = sandbox.host(kFile);
    QVERIFY(sandbox.writeWin(kFile, "[a]\r\nk=one\r\n"));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QStringLiteral("one"));

    // Same size, same time, same inode: the index answers without reading the file again.
    const struct timespec before = mtimeOf(host);
    // "two" is as long as "one", so the file stays at 12 bytes, and the next line puts the old
    // time back. The stale "one" is the expected answer and proves that the file was not read
    // again.
    QVERIFY(overwriteInPlace(host, "[a]\r\nk=two\r\n"));
    QVERIFY(setMtime(host, before));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QStringLiteral("one"));

    // Only the nanoseconds change: read again.
    struct timespec later = before;
    // The modulo keeps the field within 0 to 999999999. A value of 999999999 wraps to 0, which
    // still differs from the time before.
    later.tv_nsec = (before.tv_nsec + 1) % 1000000000;
    QVERIFY(setMtime(host, later));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QStringLiteral("two"));

    // Same time but another size.
    QVERIFY(overwriteInPlace(host, "[a]\r\nk=three\r\n"));
    QVERIFY(setMtime(host, later));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QStringLiteral("three"));

    // Replaced by another file of the same size and time: the inode tells.
    const QString other = host + QStringLiteral(".new");
    // The new file is made while the old one still exists, so the two must have different inodes.
    // If the old one were removed first, the file system could hand out the same number again.
    // "FOUR!" has the five letters of "three", which keeps the size equal.
    QVERIFY(TestSandbox::writeFile(other, "[a]\r\nk=FOUR!\r\n"));
    QVERIFY(setMtime(other, later));
    // QFile::rename does not replace an existing file, so the old one has to go first. The renamed
    // file keeps its inode and its time.
    QVERIFY(QFile::remove(host) && QFile::rename(other, host));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QStringLiteral("FOUR!"));

    // Removed: missing again.
    QVERIFY(QFile::remove(host));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("gone")),
             QStringLiteral("gone"));
}

// Each row gives a file before and after one write, byte for byte, so that a write which disturbs
// comments, blank lines or line ends shows up.
void TestProfile::write_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    const QByteArray odd = "; top comment\n[General]\n  Title = Old  \nother = 1\n\n"
                           "; about other\n[Other]\nx=y\n[general]\ntitle=second\n";
    // The replaced line is written anew as key=value, which drops its indent and the blanks around
    // the value. The spelling comes from the file: the row asks for "title" and gets "Title=New".
    QTest::newRow("replace first key of first section, LF kept")
        << odd << "GENERAL" << "title" << "New"
        << QByteArray("; top comment\n[General]\nTitle=New\nother = 1\n\n"
                      "; about other\n[Other]\nx=y\n[general]\ntitle=second\n");
    // The new key follows "other = 1" and not the blank line, so the comment about the next
    // section stays next to that section.
    QTest::newRow("add key after the section's last key")
        << odd << "general" << "added" << "v"
        << QByteArray("; top comment\n[General]\n  Title = Old  \nother = 1\nadded=v\n\n"
                      "; about other\n[Other]\nx=y\n[general]\ntitle=second\n");
    QTest::newRow("add key to a section followed by its twin")
        << odd << "other" << "z" << "1"
        << QByteArray("; top comment\n[General]\n  Title = Old  \nother = 1\n\n"
                      "; about other\n[Other]\nx=y\nz=1\n[general]\ntitle=second\n");
    QTest::newRow("add section at the end")
        << odd << "New" << "k" << "v" << QByteArray(odd + "[New]\nk=v\n");
    // The section holds no key, so the new line goes directly under the header, ahead of the
    // comment.
    QTest::newRow("commented key is not replaced")
        << QByteArray("[a]\r\n;k=old\r\n") << "a" << "k" << "new"
        << QByteArray("[a]\r\nk=new\r\n;k=old\r\n");
    // A line end is first added to "k=1"; without it the two keys would run together as "k=1j=2".
    // Replacing the last line, as in the next row, adds none.
    QTest::newRow("file without final line end")
        << QByteArray("[a]\r\nk=1") << "a" << "j" << "2" << QByteArray("[a]\r\nk=1\r\nj=2\r\n");
    QTest::newRow("replace on the last line without line end")
        << QByteArray("[a]\r\nk=1") << "a" << "K" << "2" << QByteArray("[a]\r\nk=2");
    // New lines use the line end found in the file, here a lone CR. A file without any, such as
    // the empty one below, gets CR LF.
    QTest::newRow("section after text without line end")
        << QByteArray("[a]\rk=1") << "b" << "j" << "2" << QByteArray("[a]\rk=1\r[b]\rj=2\r");
    QTest::newRow("empty section header only")
        << QByteArray("[a]\r\n\r\n[b]\r\n") << "a" << "k" << "v"
        << QByteArray("[a]\r\nk=v\r\n\r\n[b]\r\n");
    // The NUL in [a] would end that value for the reader, yet the writer must carry it and the
    // bytes after it through unchanged. The é is stored as the code page byte E9.
    QTest::newRow("other bytes untouched")
        << withNuls("[a]\r\nk=\xe9\0x\r\n[b]\r\nk=1\r\n") << "b" << "k" << QString::fromUtf8("é")
        << withNuls("[a]\r\nk=\xe9\0x\r\n[b]\r\nk=\xe9\r\n");
    QTest::newRow("empty file") << QByteArray() << "a" << "k" << "v" << QByteArray("[a]\r\nk=v\r\n");
    // The reader skips a UTF-8 signature and reads the text as UTF-8: so must the writer.
    QTest::newRow("UTF-8 signature, key added to the first section")
        << QByteArray("\xEF\xBB\xBF[General]\r\ntitle=x\r\n") << "general" << "author" << QString::fromUtf8("Åse")
        << QByteArray("\xEF\xBB\xBF[General]\r\ntitle=x\r\nauthor=\xC3\x85se\r\n");
    // ü must be written as the UTF-8 bytes C3 BC. The code page byte FC would not be valid UTF-8
    // when the file is next read.
    QTest::newRow("UTF-8 signature, key replaced")
        << QByteArray("\xEF\xBB\xBF[a]\r\nk=\xC3\xA9\r\n") << "a" << "K" << QString::fromUtf8("ü")
        << QByteArray("\xEF\xBB\xBF[a]\r\nk=\xC3\xBC\r\n");
    // clang-format on
}

void TestProfile::writeLeavesUtf16Alone_data()
{
    QTest::addColumn<QByteArray>("before");
    // The digit 1 is written as \x31 because "\01" would be read as a single octal escape, which
    // would lose a byte and make the length of 18 wrong.
    QTest::newRow("little-endian") << QByteArray("\xFF\xFE[\0a\0]\0\r\0\n\0k\0=\0\x31\0", 18);
    QTest::newRow("big-endian") << QByteArray("\xFE\xFF\0[\0a\0]\0\r\0\n\0k\0=\0\x31", 18);
    // Two bytes with no text after them still mark the file as UTF-16, so it must not be treated
    // like the empty file, which does get a new section.
    QTest::newRow("signature alone") << QByteArray("\xFE\xFF");
}

// A UTF-16 file cannot take a line of the code page; it is left whole rather than made a mix.
void TestProfile::writeLeavesUtf16Alone()
{
    QFETCH(QByteArray, before);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kFile, before));
    // ReadIni understands UTF-16, as a row of readRules_data shows, so a file that can be read is
    // not always one that can be written.
    common::WriteIni(kFile, QStringLiteral("a"), QStringLiteral("j"), QStringLiteral("2"));
    QCOMPARE(sandbox.readWin(kFile), before);
}

void TestProfile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kFile, before));
    common::WriteIni(kFile, section, key, value);
    QCOMPARE(sandbox.readWin(kFile), after);
    // Reading back with the caller's own spelling shows that the reader finds what was written,
    // including values kept in UTF-8 or the code page.
    QCOMPARE(common::ReadIni(kFile, section, key, QStringLiteral("<missing>")), value);
}

void TestProfile::writeCreatesFile()
{
    TestSandbox sandbox;
    common::WriteIni(QStringLiteral("C:\\new.ini"), QStringLiteral("General"), QStringLiteral("Key"),
                     QStringLiteral("Value"));
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\new.ini")), QByteArray("[General]\r\nKey=Value\r\n"));
    // Path, section and key now differ in case. The same file must be changed, with the names
    // inside it left as first written, even where the host's file system tells upper from lower
    // case.
    common::WriteIni(QStringLiteral("c:\\NEW.INI"), QStringLiteral("general"), QStringLiteral("key"),
                     QStringLiteral("Other"));
    QCOMPARE(sandbox.readWin(QStringLiteral("C:\\new.ini")), QByteArray("[General]\r\nKey=Other\r\n"));
    QCOMPARE(QDir(sandbox.driveRoot('C')).entryList(QDir::Files), QStringList({"new.ini"}));
}

void TestProfile::writeIntoMissingFolderDoesNothing()
{
    TestSandbox sandbox;
    // A missing file is created but a missing folder is not. The drive must stay empty, without
    // even a folder left behind.
    common::WriteIni(QStringLiteral("C:\\nothere\\new.ini"), QStringLiteral("a"), QStringLiteral("k"),
                     QStringLiteral("v"));
    common::WriteIni(QStringLiteral("Q:\\new.ini"), QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"));
    QVERIFY(QDir(sandbox.driveRoot('C')).isEmpty());
}

void TestProfile::writeIsSeenByNextRead()
{
    TestSandbox sandbox;
    QVERIFY(sandbox.writeWin(kFile, "[a]\r\nk=1\r\n"));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QStringLiteral("1"));
    // Each value is a single digit, so the file size never changes, and the writes may follow each
    // other very quickly. The next read must still not get an answer from the older index.
    for (int i = 2; i <= 5; ++i) {
        common::WriteIni(kFile, QStringLiteral("a"), QStringLiteral("k"), QString::number(i));
        QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), {}), QString::number(i));
    }
}

void TestProfile::otherKindOfFile_data()
{
    addOtherKindRows();
}

// A FIFO or a device is neither read (the default comes back) nor replaced by a write, which
// before waited for ever to read the FIFO.
void TestProfile::otherKindOfFile()
{
    QFETCH(OtherKind, kind);
    TestSandbox sandbox;
    const QString host = sandbox.host(kFile);
    QVERIFY(makeOtherKind(kind, host));
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
    common::WriteIni(kFile, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("v"));
    const QFileInfo after(host);
    // A link is accepted because isFile() follows it and would be true for a link to a regular
    // file. What must not happen is that a regular file takes the place of the special one.
    QVERIFY(!after.isFile() || after.isSymLink());
    QCOMPARE(common::ReadIni(kFile, QStringLiteral("a"), QStringLiteral("k"), QStringLiteral("none")),
             QStringLiteral("none"));
}

void TestProfile::realSceneryFiles()
{
    if (TestSandbox::testData().isEmpty())
        QSKIP("no shared test data");
    const QString cfg = QStringLiteral("C:\\FS2002\\scenery.cfg");
    for (const char *name : {"scenery-cfg-tpn-fsx/scenery.cfg", "scenery-cfg-alts5/scenery.cfg"}) {
        const QString path = TestSandbox::testData(QString::fromLatin1(name));
        if (path.isEmpty())
            continue;
        TestSandbox sandbox;
        const QByteArray original = TestSandbox::readFile(path);
        QVERIFY(sandbox.writeWin(cfg, original));

        // Each distinct [Area.NNN] header of the file is one section with a title and a layer.
        QSet<QByteArray> headers;
        for (const QByteArray &line : original.split('\n')) {
            if (line.toLower().startsWith("[area."))
                headers.insert(line.trimmed().toLower());
        }
        const auto index = common::ProfileIndex::forFile(cfg);
        int areas = 0;
        for (const common::ProfileIndex::Section &s : index->sections()) {
            if (!s.name.startsWith(QLatin1String("area."), Qt::CaseInsensitive))
                continue;
            ++areas;
            QVERIFY2(!common::ReadIni(cfg, s.name, QStringLiteral("title"), {}).isEmpty(), qPrintable(s.name));
            QVERIFY2(!common::ReadIni(cfg, s.name, QStringLiteral("LAYER"), {}).isEmpty(), qPrintable(s.name));
        }
        QCOMPARE(areas, headers.size());

        // Changing one value leaves every other byte of a real file as it was.
        const qsizetype area = original.indexOf("[Area.002]");
        // indexOf gives -1 when nothing is found, so both positions are checked before they are
        // used to search or replace.
        QVERIFY(area >= 0);
        const qsizetype active = original.indexOf("Active=TRUE", area);
        QVERIFY(active >= 0);
        QByteArray expected = original;
        // "Active=TRUE" is 11 bytes long and its replacement 12, so the bytes after it move by one
        // but stay the same. The file's spelling "Active" is expected although the write passes
        // "active".
        expected.replace(active, 11, "Active=FALSE");
        common::WriteIni(cfg, QStringLiteral("area.002"), QStringLiteral("active"), QStringLiteral("FALSE"));
        QCOMPARE(sandbox.readWin(cfg), expected);
    }
}

// Each row gives a value, the text stored for it, and what the reader makes of that text. The last
// two columns differ where quotes were added; the first and last differ where line breaks or a NUL
// were lost.
void TestProfile::storedValueReadsBack_data()
{
    // clang-format off
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");

    QTest::newRow("plain") << "Oslo" << "Oslo" << "Oslo";
    QTest::newRow("blanks around") << " Oslo " << "\" Oslo \"" << " Oslo ";
    // The reader strips one pair of quotes, so a value with its own pair is wrapped in another:
    // "Oslo" is stored as ""Oslo"" and comes back as "Oslo".
    QTest::newRow("double quotes around") << "\"Oslo\"" << "\"\"Oslo\"\"" << "\"Oslo\"";
    QTest::newRow("single quotes around") << "'Oslo'" << "\"'Oslo'\"" << "'Oslo'";
    QTest::newRow("one single quote") << "Oslo's" << "Oslo's" << "Oslo's";
    // Written as it is, the break would put [Area.077] on a line of its own, where it would open a
    // new section. As a blank it stays part of the value.
    QTest::newRow("CR LF becomes one blank") << "Evil\r\n[Area.077]" << "Evil [Area.077]" << "Evil [Area.077]";
    QTest::newRow("lone CR and LF") << "a\rb\nc" << "a b c" << "a b c";
    // Line breaks are replaced before quoting is decided: the value becomes "a" and a blank, and
    // that blank at the end then calls for quotes.
    QTest::newRow("line break at the end") << "a\r\n" << "\"a \"" << "a ";
    QTest::newRow("cut at NUL") << QString::fromLatin1("A\0B", 3) << "A" << "A";
    // clang-format on
}

void TestProfile::storedValueReadsBack()
{
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QCOMPARE(platform::storedProfileValue(value), stored);
    const QString text = QStringLiteral("k=") + stored; // the line's views point into it
    const platform::ProfileLine line = platform::classifyProfileLine(text);
    // The kind is checked first, since the line's value has a meaning here only if the line was
    // taken as a key.
    QCOMPARE(line.kind, platform::ProfileLine::Key);
    QCOMPARE(platform::cleanProfileValue(line.value).toString(), read);
}

QTEST_GUILESS_MAIN(TestProfile)
#include "test_profile.moc"
