/*
 * Small text helpers for reading scripts, independent of the system's language settings.
 */
#include "installer/engine/scripttext.h"

namespace installer {

namespace {
// Changes only a to z, so any other letter must match exactly.
char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c;
}
} // namespace

bool StartsWithWord(QStringView text, QStringView word)
{
    if (text.size() < word.size())
        return false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (asciiUpper(text.at(i).unicode()) != asciiUpper(word.at(i).unicode()))
            return false;
    }
    return true;
}

QString TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // The bounds may meet but never cross, so a text of spaces alone gives an empty string.
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace installer
