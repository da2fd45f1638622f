/*
 * Adds or strips backslashes at the end of a text by looking at its characters alone, never at the
 * disk.
 */
#include "platform/trailingbackslash.h"

namespace platform {

QString withTrailingBackslash(const QString &text)
{
    return text.endsWith(QLatin1Char('\\')) ? text : text + QLatin1Char('\\');
}

QString withTrailingBackslashUnlessEmpty(const QString &text)
{
    return text.isEmpty() ? text : withTrailingBackslash(text);
}

QString withoutTrailingBackslash(const QString &text)
{
    return text.endsWith(QLatin1Char('\\')) ? text.chopped(1) : text;
}

QString withoutTrailingBackslashes(const QString &text)
{
    // "C:" with two backslashes goes from 4 down to 2; backslashes alone give "".
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char('\\'))
        --end;
    return text.left(end);
}

} // namespace platform
