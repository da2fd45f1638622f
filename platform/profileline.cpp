#include "platform/profileline.h"

namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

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
    if (value.size() >= 2 && value.front() == QLatin1Char('"') && value.back() == QLatin1Char('"'))
        value = value.mid(1, value.size() - 2);
    return value;
}

QString storedProfileValue(const QString &value)
{
    if (cleanProfileValue(trimProfileBlanks(value)) == value)
        return value;
    return QLatin1Char('"') + value + QLatin1Char('"');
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
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) {
        result.kind = ProfileLine::Other;
        return result;
    }
    result.kind = ProfileLine::Key;
    result.name = trimProfileBlanks(text.left(equals));
    result.value = trimProfileBlanks(text.mid(equals + 1));
    return result;
}
