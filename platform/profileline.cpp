#include "platform/profileline.h"

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

QStringView trimProfileBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QStringView cleanProfileValue(QStringView value)
{
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value = value.left(nul);
    // One pair of the same quote, double or single, as Windows' profile routine drops them.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

QString withoutLineBreaks(const QString &text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QString storedProfileValue(const QString &value)
{
    // What a reader can get back at all: the text before a NUL, on one line.
    const QString text = withoutLineBreaks(value.left(value.indexOf(QChar(0))));
    if (cleanProfileValue(trimProfileBlanks(text)) == text)
        return text;
    return QLatin1Char('"') + text + QLatin1Char('"');
}

ProfileLine classifyProfileLine(QStringView line)
{
    const QStringView text = trimProfileBlanks(line);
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
        result.name = trimProfileBlanks(text.mid(1, close - 1));
        return result;
    }
    // A line without "=" is a key with an empty value, as Windows reads it.
    result.kind = ProfileLine::Key;
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        result.name = text;
        return result;
    }
    result.name = trimProfileBlanks(text.left(equals));
    result.value = trimProfileBlanks(text.mid(equals + 1));
    return result;
}

} // namespace platform
