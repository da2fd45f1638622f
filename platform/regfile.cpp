/*
 * Turns Wine's registry text into nested hash tables and looks values up in them. parse() walks
 * the lines, keeps the current key section, and passes what follows each "name=" to parseData(),
 * which picks the decoder by the prefix of the data. A malformed line is dropped without ending
 * the parse. Names are case-folded both when stored and when looked up, and the two must stay
 * alike.
 */
#include "platform/regfile.h"

#include "platform/regularfile.h"

#include <QList>

namespace platform {

namespace {

// A prefix's hives run to tens of megabytes; far beyond that is no hive of ours.
constexpr qint64 kMaxRegFileBytes = 512 * 1024 * 1024;

// Gives -1 for a character that is no hex digit; unescape() tests for that before it uses the
// value.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads Wine's escaped text from pos up to the unescaped delimiter; pos ends after it.
// Escapes: \\ \" \] \a \b \e \f \n \r \t \v, \x with 1-4 hex digits (UTF-16), \ with 1-3 octal.
QString unescape(const QByteArray &line, qsizetype &pos, char delimiter, bool *closed)
{
    QString out;
    *closed = false;
    const qsizetype n = line.size();
    while (pos < n) {
        const char c = line.at(pos++);
        // Tested before escapes are handled. An escaped delimiter is consumed together with its
        // backslash further down and so never ends the text here.
        if (c == delimiter) {
            *closed = true;
            return out;
        }
        // A backslash that is the last byte of the line has nothing to escape and is kept as it
        // is.
        if (c != '\\' || pos >= n) {
            // Each byte becomes the character of the same number (0xE9 gives U+00E9). The cast
            // keeps bytes above 0x7F from being negative where char is signed.
            out.append(QChar(static_cast<uchar>(c)));
            continue;
        }
        const char e = line.at(pos++);
        switch (e) {
        case 'a':
            out.append(QChar(0x07));
            break;
        case 'b':
            out.append(QChar(0x08));
            break;
        case 'e':
            out.append(QChar(0x1b));
            break;
        case 'f':
            out.append(QChar(0x0c));
            break;
        case 'n':
            out.append(QChar(0x0a));
            break;
        case 'r':
            out.append(QChar(0x0d));
            break;
        case 't':
            out.append(QChar(0x09));
            break;
        case 'v':
            out.append(QChar(0x0b));
            break;
        // Takes digits greedily but stops at four: "\x41" gives 4 * 16 + 1 = 65, "A", and
        // "\x00e9f" gives U+00E9 followed by a plain "f". Without any digit the "x" itself is
        // kept.
        case 'x': {
            uint code = 0;
            int digits = 0;
            while (digits < 4 && pos < n && hexDigit(line.at(pos)) >= 0) {
                code = code * 16 + static_cast<uint>(hexDigit(line.at(pos++)));
                ++digits;
            }
            out.append(digits ? QChar(static_cast<char16_t>(code)) : QChar(u'x'));
            break;
        }
        default:
            // Up to three octal digits, the first one already in e: "\101" gives (1 * 8 + 0) * 8 +
            // 1 = 65, "A", and "\0" gives a NUL.
            if (e >= '0' && e <= '7') {
                uint code = static_cast<uint>(e - '0');
                for (int digits = 1; digits < 3 && pos < n && line.at(pos) >= '0' && line.at(pos) <= '7'; ++digits)
                    code = code * 8 + static_cast<uint>(line.at(pos++) - '0');
                out.append(QChar(static_cast<char16_t>(code)));
            } else {
                // Escaped backslashes, quotes and brackets end here, and so does an unknown
                // escape: the backslash goes, the character stays.
                out.append(QChar(static_cast<uchar>(e)));
            }
        }
    }
    // The line ended without the delimiter. closed is still false, and callers discard the text on
    // that account.
    return out;
}

// Reads comma-separated hex bytes. Empty parts and parts that are no number below 256 are left
// out: "ff,,100,0" gives the two bytes FF and 00, since hex 100 is 256.
QByteArray hexBytes(const QByteArray &text)
{
    QByteArray bytes;
    for (const QByteArray &part : text.split(',')) {
        const QByteArray t = part.trimmed();
        if (t.isEmpty())
            continue;
        bool ok = false;
        const uint b = t.toUInt(&ok, 16);
        if (ok && b < 256)
            bytes.append(static_cast<char>(b));
    }
    return bytes;
}

// A string up to its first NUL, as a C reader of the value's buffer sees it.
QString upToNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString utf16Text(const QByteArray &bytes)
{
    QString text;
    // Pairs are little-endian: 41 00 gives 0x41 | 0x00 << 8, "A". The condition on i + 1 leaves
    // out an odd last byte.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(
            QChar(static_cast<char16_t>(static_cast<uchar>(bytes.at(i)) | static_cast<uchar>(bytes.at(i + 1)) << 8)));
    return upToNul(text);
}

// Decodes what follows the "=", starting at pos. rest serves to recognise the form and measure
// offsets; unescape() works on the whole line, so its positions are offsets from pos.
std::optional<RegValue> parseData(const QByteArray &line, qsizetype pos)
{
    RegValue value;
    const QByteArray rest = line.mid(pos);
    bool closed = false;
    if (rest.startsWith('"')) {
        qsizetype p = pos + 1;
        value.type = 1;
        value.text = unescape(line, p, '"', &closed);
    } else if (rest.startsWith("str(")) {
        const qsizetype close = rest.indexOf("):\"");
        if (close < 0)
            return std::nullopt;
        // For str(7):"a\0b\0" the marker is found at 5, so the type is the one character from 4,
        // and the text starts at 5 + 3 = 8. The cut at the first NUL then leaves "a".
        value.type = rest.mid(4, close - 4).toInt();
        qsizetype p = pos + close + 3;
        value.text = upToNul(unescape(line, p, '"', &closed));
    } else if (rest.startsWith("dword:")) {
        // The digits are hexadecimal but the text is decimal: dword:0000000a gives "10". A number
        // over 32 bits drops the value.
        bool ok = false;
        const uint dword = rest.mid(6).trimmed().toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        value.type = 4;
        value.text = QString::number(dword);
        return value;
    } else if (rest.startsWith("hex")) {
        const qsizetype colon = rest.indexOf(':');
        if (colon < 0)
            return std::nullopt;
        // Plain "hex:" is binary. The number in "hex(7):" replaces this type and is read as
        // hexadecimal, unlike the decimal one in "str(7):".
        value.type = 3;
        if (rest.startsWith("hex(")) {
            bool ok = false;
            value.type = rest.mid(4, rest.indexOf(')') - 4).toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
        }
        value.data = hexBytes(rest.mid(colon + 1));
        // Only the string types get a text from their bytes. The others keep a null text, which
        // tells a reader that there is no string to return.
        if (value.type == 1 || value.type == 2 || value.type == 7)
            value.text = utf16Text(value.data);
        return value;
    } else {
        return std::nullopt;
    }
    // Only the two quoted forms get here; an unfinished string is rejected rather than kept in
    // part.
    if (!closed)
        return std::nullopt;
    return value;
}

} // namespace

RegFile RegFile::load(const QString &path)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxRegFileBytes);
    // A file that is missing, unreadable or too large gives an empty RegFile, just as a wrong
    // first line does, so lookups simply find nothing.
    return bytes ? parse(*bytes) : RegFile();
}

RegFile RegFile::parse(const QByteArray &text)
{
    RegFile reg;
    if (!text.startsWith("WINE REGISTRY Version 2"))
        return reg;
    // Points into m_keys, whose entries may move when a key is added. It stays usable because keys
    // are added only at a "[" line, where it is set anew.
    QHash<QString, RegValue> *current = nullptr;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            qsizetype pos = 1;
            bool closed = false;
            const QString key = unescape(line, pos, ']', &closed);
            // A key that appears twice goes on filling the same section, and one without values
            // still exists for hasKey(). After an unclosed key the pointer is null, so the lines
            // below it are skipped instead of landing in the previous key.
            current = closed ? &reg.m_keys[key.toCaseFolded()] : nullptr;
            continue;
        }
        if (!current)
            continue;
        // Long hex data goes on over lines ending in "\", the next one indented.
        while (line.endsWith('\\') && i + 1 < lines.size()) {
            // "hex:01,\" followed by an indented "02" becomes "hex:01,02". The joined line is
            // tested again, so any number of lines can follow.
            line.chop(1);
            QByteArray next = lines.at(++i);
            if (next.endsWith('\r'))
                next.chop(1);
            line += next.trimmed();
        }
        QString name;
        qsizetype pos = 0;
        if (line.startsWith("@=")) {
            pos = 2;
        } else if (line.startsWith('"')) {
            pos = 1;
            bool closed = false;
            name = unescape(line, pos, '"', &closed);
            // The "=" must come directly after the closing quote, or the line is dropped.
            if (!closed || pos >= line.size() || line.at(pos) != '=')
                continue;
            ++pos;
        } else {
            continue;
        }
        // When a name is repeated within a key, the last readable value wins.
        if (auto value = parseData(line, pos))
            current->insert(name.toCaseFolded(), *value);
    }
    return reg;
}

// Nothing is returned when either the key or the value is absent; a binary value is found, but
// with a null text.
std::optional<RegValue> RegFile::value(const QString &keyPath, const QString &valueName) const
{
    const auto key = m_keys.constFind(keyPath.toCaseFolded());
    if (key == m_keys.cend())
        return std::nullopt;
    const auto value = key->constFind(valueName.toCaseFolded());
    if (value == key->cend())
        return std::nullopt;
    return *value;
}

bool RegFile::hasKey(const QString &keyPath) const
{
    return m_keys.contains(keyPath.toCaseFolded());
}

} // namespace platform
