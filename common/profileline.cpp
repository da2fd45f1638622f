/*
 * Sorts one line of profile text into blank, comment, section header, key or other. The name and
 * value are views into the caller's text, so that text must outlive the result.
 */
#include "common/profileline.h"

namespace {

// Only space and tab count as blanks; other white space stays part of a name or value.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

ProfileLine classifyProfileLine(QStringView line)
{
    // Trimmed first, so an indented ";" or "[" is still recognised by the front() tests below.
    const QStringView text = trimBlanks(line);
    ProfileLine result;
    if (text.isEmpty())
        return result;
    if (text.front() == QLatin1Char(';')) {
        result.kind = ProfileLine::Comment;
        return result;
    }
    if (text.front() == QLatin1Char('[')) {
        // Text after the "]" is not part of the name; a "[" without "]" opens nothing.
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        if (close < 0) {
            result.kind = ProfileLine::Other;
            return result;
        }
        result.kind = ProfileLine::Header;
        // For "[ Main ] x" the "]" is at 7, so mid(1, 6) takes " Main ", which is trimmed to
        // "Main".
        result.name = trimBlanks(text.mid(1, close - 1));
        return result;
    }
    // The first "=" splits the line: "a=b=c" gives the name "a" and the value "b=c".
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        result.kind = ProfileLine::Other;
        return result;
    }
    result.kind = ProfileLine::Key;
    result.name = trimBlanks(text.left(equals));
    result.value = trimBlanks(text.mid(equals + 1));
    return result;
}
