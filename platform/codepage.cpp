/*
 * Converts between 8-bit text and QString through two lookup tables that iconv fills once per code
 * page, so converting a character is a plain array access. All conversions share one current pair
 * of tables, created on first use from the environment variable, the setting or the fallback page,
 * and replaced as a whole by setCodePage. Text decoded under one page and encoded under another
 * may therefore come out as different bytes.
 */
#include "platform/codepage.h"

#include "platform/appnames.h"
#include "platform/settingkeys.h"
#include "platform/settings.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <vector>

namespace platform {

namespace {

// The reverse table has a slot for each of the 65536 UTF-16 units, so any char16_t can index it
// without a range check. Its qint16 elements hold the bytes 0 to 255 as well as -1.
struct CodePageTables {
    QString name;
    std::array<char16_t, 256> toUnicode{};
    std::vector<qint16> fromUnicode = std::vector<qint16>(0x10000, -1); // -1: no byte
};

// Decodes every byte alone; false when iconv does not know the page or it is not single-byte.
bool buildTables(const QString &iconvName, CodePageTables &out)
{
    const QByteArray name = iconvName.toLatin1();
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    CodePageTables tables;
    tables.name = iconvName;
    std::array<bool, 256> mapped{};
    bool singleByte = true;
    for (int b = 0; b < 256 && singleByte; ++b) {
        // Returns the converter to its initial state, so that one byte's result cannot depend on
        // the bytes tried before it.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char in = static_cast<char>(b);
        char outBuf[8];
        char *inPtr = &in;
        char *outPtr = outBuf;
        size_t inLeft = 1;
        size_t outLeft = sizeof outBuf;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        if (r == static_cast<size_t>(-1) && errno == EINVAL) {
            singleByte = false; // a lead byte of a multi-byte page
        } else if (r != static_cast<size_t>(-1) && sizeof outBuf - outLeft == 2) {
            // UTF-16LE puts the low byte first: in Windows-1252 the byte 0x80 arrives as AC 20 and
            // becomes 0x20AC.
            tables.toUnicode[b] = static_cast<char16_t>(static_cast<uchar>(outBuf[0])
                                                        | static_cast<uchar>(outBuf[1]) << 8);
            mapped[b] = true;
        }
    }
    iconv_close(cd);
    if (!singleByte)
        return false;
    // Bytes the page leaves undefined stand for the code point of the same number, so they
    // survive a read and a write unchanged; real mappings win the reverse table.
    for (int b = 0; b < 256; ++b) {
        // Where two bytes decode to the same character, the lower byte is the one kept for
        // encoding.
        if (mapped[b] && tables.fromUnicode[tables.toUnicode[b]] < 0)
            tables.fromUnicode[tables.toUnicode[b]] = static_cast<qint16>(b);
    }
    for (int b = 0; b < 256; ++b) {
        if (!mapped[b]) {
            tables.toUnicode[b] = static_cast<char16_t>(b);
            if (tables.fromUnicode[b] < 0)
                tables.fromUnicode[b] = static_cast<qint16>(b);
        }
    }
    // Reached only with complete tables, so a failed build leaves the caller's tables as they
    // were.
    out = std::move(tables);
    return true;
}

CodePageTables &tables()
{
    // The initializer runs once, so later changes to the variable or the setting have no effect on
    // a running program.
    static CodePageTables current = [] {
        CodePageTables t;
        QString wanted = qEnvironmentVariable("TORVEX_CODEPAGE");
        if (wanted.isEmpty())
            wanted = SettingsStore(kInstallerName).value(kSettingCodePage);
        if (wanted.isEmpty() || !buildTables(wanted, t))
            buildTables(QStringLiteral("WINDOWS-1252"), t);
        return t;
    }();
    return current;
}

} // namespace

QString fromAnsi(const char *data, qsizetype size)
{
    const auto &map = tables().toUnicode;
    QString text(size, Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < size; ++i)
        out[i] = QChar(map[static_cast<uchar>(data[i])]);
    return text;
}

QString fromAnsi(const QByteArray &bytes)
{
    return fromAnsi(bytes.constData(), bytes.size());
}

QByteArray toAnsi(const QString &text)
{
    const auto &map = tables().fromUnicode;
    const QChar *in = text.constData();
    const qsizetype n = text.size();
    // The text's length is an upper bound, since a surrogate pair shrinks to one byte: "a", a pair
    // and "b" are 4 units but give 3 bytes, and the rest is cut off at the end.
    QByteArray bytes(n, Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        // One character outside the page (a surrogate pair too) gives one '?'.
        if (QChar::isHighSurrogate(c) && i + 1 < n && in[i + 1].isLowSurrogate())
            ++i;
        const qint16 b = map[c];
        out[written++] = b < 0 ? '?' : static_cast<char>(b);
    }
    bytes.truncate(written);
    return bytes;
}

// Lets a caller refuse text beforehand, because toAnsi puts "?" for a character without a byte and
// does not report it.
bool isAnsiEncodable(const QString &text)
{
    const auto &map = tables().fromUnicode;
    for (const QChar c : text) {
        if (map[c.unicode()] < 0)
            return false;
    }
    return true;
}

// Bytes the page leaves undefined pass this test, as buildTables maps them to their own number.
bool isAsciiCompatible()
{
    const auto &map = tables().toUnicode;
    for (int b = 0; b < 0x80; ++b) {
        if (map[b] != b)
            return false;
    }
    return true;
}

bool setCodePage(const QString &iconvName)
{
    CodePageTables t;
    if (iconvName.isEmpty() || !buildTables(iconvName, t))
        return false;
    tables() = std::move(t);
    return true;
}

QString codePageName()
{
    return tables().name;
}

} // namespace platform
