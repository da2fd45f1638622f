/*
 * Turns script lines into commands and later carries them out. Parsing stores the arguments with
 * their placeholders untouched; they are resolved only when the command runs, against the host's
 * state at that moment. Execution then hands the paths to the routine for the keyword, and only
 * UNZIP can make it return false.
 */
#include "installer/engine/commandscript.h"

#include "installer/engine/divcommands.h"
#include "installer/engine/installhost.h"
#include "installer/engine/scriptpaths.h"
#include "installer/engine/scripttext.h"
#include "installer/engine/unziparchive.h"

#include <array>

namespace installer {

namespace {
// "DELTREE" before "DEL": the first keyword the line begins with wins.
constexpr std::array<const char16_t *, 8> kKeywords = {u"DELTREE", u"UNZIP", u"COPY", u"MOVE",
                                                       u"DEL",     u"RUN",   u"MD",   u"RD"};
} // namespace

bool ParseCommandLine(const QString &line, CommandList &commands)
{
    for (const char16_t *keyword : kKeywords) {
        // The table is tried in order, so a new keyword that begins with another one must stand
        // before it.
        const QStringView word(keyword);
        if (!StartsWithWord(line, word))
            continue;
        // Exactly one separator follows the keyword, whatever character it is.
        const QStringView arguments = QStringView(line).mid(qMin(line.size(), word.size() + 1));
        // The first colon divides the arguments and later ones stay in the destination: "COPY
        // a:b:c" gives source "a" and destination "b:c". A line no longer than its keyword leaves
        // nothing to divide, because the start is capped at the line's length.
        const qsizetype colon = arguments.indexOf(QLatin1Char(':'));
        // Takes the table's spelling, not the line's, so the exact comparisons in ExecuteCommand
        // match.
        ScriptCommand command{word.toString(), QString(), QString()};
        if (colon < 0) {
            command.source = TrimBlanks(arguments);
        } else {
            command.source = TrimBlanks(arguments.left(colon));
            command.destination = TrimBlanks(arguments.mid(colon + 1));
        }
        commands.append(command);
        return true;
    }
    return false;
}

bool ExecuteCommand(const ScriptCommand &command, InstallHost &host, CommandPosition position)
{
    const QString source = ResolveScriptPath(command.source, host);
    // Resolved for the one-argument commands too, and then not used.
    const QString destination = ResolveScriptPath(command.destination, host);
    const QString &keyword = command.keyword;
    if (keyword == QLatin1String("UNZIP"))
        return UnzipArchive(source, destination, host, position);
    // These operations return no result, so one that does nothing or fails doesn't stop the
    // script: the answer is still true, as it is for an unknown keyword.
    if (keyword == QLatin1String("COPY"))
        ShellCopy(source, destination);
    else if (keyword == QLatin1String("MOVE"))
        ShellMove(source, destination);
    else if (keyword == QLatin1String("MD"))
        MakeFolderTree(source);
    else if (keyword == QLatin1String("DEL") || keyword == QLatin1String("DELTREE") || keyword == QLatin1String("RD"))
        ShellDelete(source);
    else if (keyword == QLatin1String("RUN"))
        RunProgram(source);
    return true;
}

} // namespace installer
