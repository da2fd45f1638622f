#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// A Windows command line taken apart as CreateProcess does.
struct CommandLine {
    QString program;   // Windows path of the program
    QString arguments; // the rest of the line, as it stands
};

// A quoted first token is the program; otherwise the shortest prefix ending at a blank for which
// exists() holds (also with ".exe" added), else the first token.
CommandLine splitCommandLine(const QString &commandLine, const std::function<bool(const QString &)> &exists);

// The argument rules of the Microsoft C runtime: blanks separate, quotes group, 2n backslashes
// before a quote give n and the quote toggles, 2n+1 give n and a literal quote, "" inside quotes
// gives a quote.
QStringList splitArguments(const QString &text);

} // namespace platform
