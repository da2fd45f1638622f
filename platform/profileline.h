#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace platform {

// No profile file the system reads or writes comes near this; a larger one (a disc image picked
// by mistake) counts as unreadable instead of exhausting memory.
constexpr qint64 kMaxProfileBytes = 64 * 1024 * 1024;

// How one line of a profile file reads; shared by the reader and the writer so that both agree
// on which line holds which section and key.
struct ProfileLine {
    // A line that is neither blank, a comment nor a header is a key ("name" alone: empty value);
    // Other is a "[" without its "]".
    enum Kind { Blank, Comment, Header, Key, Other };
    Kind kind = Blank;
    QStringView name;  // Header: the section name; Key: the key name (both without blanks)
    QStringView value; // Key: the value without surrounding blanks
};

ProfileLine classifyProfileLine(QStringView line);

// The line or name without the blanks (spaces, tabs) around it, as the profile rules drop them.
QStringView trimProfileBlanks(QStringView text);

// What a reader gets of a stored value (a Key line's value): the text up to its first NUL, and
// without one pair of surrounding quotes (both double or both single), as Windows' profile
// routine hands it back (so "  a b  " written with quotes keeps its blanks). Not yet cut to a
// reader's limit.
QStringView cleanProfileValue(QStringView value);

// The text on one line: each line break (CR LF, CR or LF) a blank.
QString withoutLineBreaks(const QString &text);

// The text to store for a value so that a reader gets it back unchanged: the value itself, or the
// value in double quotes when reading would drop blanks around it or a pair of quotes around it.
// Only the text before a NUL can be read back; a line break cannot be stored (it would end the
// line and start another), so each (CR LF, CR or LF) becomes a blank.
QString storedProfileValue(const QString &value);

// Calls f(start, contentEnd, nextStart) for each line of data; CR LF, LF and a lone CR all end
// a line.
inline char16_t lineUnit(QChar c)
{
    return c.unicode();
}
inline char16_t lineUnit(char c)
{
    return static_cast<unsigned char>(c);
}

template <typename Char, typename F>
void forEachLine(const Char *data, qsizetype size, F &&f)
{
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && lineUnit(data[end]) != u'\r' && lineUnit(data[end]) != u'\n')
            ++end;
        qsizetype next = end;
        if (next < size) {
            const bool crlf = lineUnit(data[next]) == u'\r' && next + 1 < size && lineUnit(data[next + 1]) == u'\n';
            next += crlf ? 2 : 1;
        }
        f(start, end, next);
        start = next;
    }
}

} // namespace platform
