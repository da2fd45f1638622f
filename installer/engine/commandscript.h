#pragma once

#include <QList>
#include <QString>

namespace installer {

class InstallHost;

// One entry of the command list: the keyword in upper case and the two arguments as written
// (trimmed of blanks, placeholders not yet resolved; destination "" when the line has none).
struct ScriptCommand {
    QString keyword;
    QString source;
    QString destination;
    bool operator==(const ScriptCommand &other) const
    {
        return keyword == other.keyword && source == other.source && destination == other.destination;
    }
};
using CommandList = QList<ScriptCommand>;

// Appends the command a script line holds; a line that begins with no keyword is ignored.
// True when an entry was appended.
bool ParseCommandLine(const QString &line, CommandList &commands);

// Where the current bar stands when a command starts: command number of count.
struct CommandPosition {
    qint64 number = 0;
    qint64 count = 0;
};

// Resolves both arguments when the command runs, then carries it out. False when the person
// confirmed Cancel during it.
bool ExecuteCommand(const ScriptCommand &command, InstallHost &host, CommandPosition position = {});

} // namespace installer
