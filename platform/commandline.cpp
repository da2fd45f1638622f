/*
 * Separates a raw command line into program and remainder, and breaks such a remainder into single
 * arguments. splitCommandLine leaves quotes and backslashes in the remainder untouched, because
 * splitArguments is the one that interprets them. The file system is consulted only through the
 * caller's exists callback.
 */
#include "platform/commandline.h"

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

} // namespace

CommandLine splitCommandLine(const QString &commandLine, const std::function<bool(const QString &)> &exists)
{
    qsizetype start = 0;
    while (start < commandLine.size() && isBlank(commandLine.at(start)))
        ++start;
    const QString line = commandLine.mid(start);
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1Char('"'), 1);
        if (close < 0)
            return {line.mid(1), QString()};
        return {line.mid(1, close - 1), line.mid(close + 1).trimmed()};
    }
    qsizetype firstBlank = -1;
    // Runs up to and including line.size(), so the whole line is tried as well and firstBlank is
    // set by the end, even for an empty line. For C:\My App\run -x the names tried are C:\My,
    // C:\My.exe, C:\My App\run and C:\My App\run.exe; if the last exists, the arguments are "-x".
    for (qsizetype i = 0; i <= line.size(); ++i) {
        if (i < line.size() && !isBlank(line.at(i)))
            continue;
        if (firstBlank < 0)
            firstBlank = i;
        const QString candidate = line.left(i);
        if (!candidate.isEmpty()) {
            for (const QString &name : {candidate, candidate + QStringLiteral(".exe")}) {
                if (exists(name))
                    return {name, line.mid(i).trimmed()};
            }
        }
    }
    return {line.left(firstBlank), line.mid(firstBlank).trimmed()};
}

QStringList splitArguments(const QString &text)
{
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    bool haveArgument = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            qsizetype slashes = 0;
            while (i < n && text.at(i) == QLatin1Char('\\')) {
                ++slashes;
                ++i;
            }
            // Three backslashes before a quote append 3 / 2 = 1 backslash and, 3 being odd, a
            // literal quote; i rests on that quote, so the loop's own ++i steps past it.
            if (i < n && text.at(i) == QLatin1Char('"')) {
                current.append(QString(slashes / 2, QLatin1Char('\\')));
                if (slashes % 2) {
                    current.append(QLatin1Char('"'));
                } else {
                    inQuotes = !inQuotes;
                }
            } else {
                current.append(QString(slashes, QLatin1Char('\\')));
                // The run ended on an ordinary character or the end of the text; stepping back
                // lets the loop's ++i land on that character instead of skipping it.
                --i;
            }
            haveArgument = true;
        } else if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                current.append(QLatin1Char('"'));
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            // Set even when nothing was appended, so that "" yields an empty argument rather than
            // none.
            haveArgument = true;
        } else if (isBlank(c) && !inQuotes) {
            if (haveArgument)
                arguments.append(current);
            current.clear();
            haveArgument = false;
        } else {
            current.append(c);
            haveArgument = true;
        }
    }
    if (haveArgument)
        arguments.append(current);
    return arguments;
}

} // namespace platform
