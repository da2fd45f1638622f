/*
 * Turns the argument list into one CliCommand without touching files. A table gives each command
 * its number of positionals and its permitted options; parseCommandLine checks the arguments
 * against it and then hands the positionals out to the fields. Errors come back as a command of
 * kind Usage with a message, so the caller needs no second error channel.
 */
#include "library/app/clioptions.h"

#include <QMap>

namespace library::app {

namespace {
using Kind = CliCommand::Kind;

// What one command accepts; positionals counts CFG too, so --find has 3.
struct Grammar {
    Kind kind;
    int positionals;    // SADATA / BGL SIZE come before CFG
    QStringList flags;  // options without a value
    QStringList valued; // options taking a value
};

// Built on the first call, so it does not depend on the initialisation order of other statics.
const QMap<QString, Grammar> &commands()
{
    static const QMap<QString, Grammar> table{
        {QStringLiteral("--list"), {Kind::List, 1, {}, {QStringLiteral("--fs")}}},
        {QStringLiteral("--rewrite"),
         {Kind::Rewrite, 1, {QStringLiteral("--backup")}, {QStringLiteral("--fs"), QStringLiteral("--save-as")}}},
        {QStringLiteral("--add"), {Kind::Add, 2, {}, {QStringLiteral("--fs")}}},
        {QStringLiteral("--find"), {Kind::Find, 3, {QStringLiteral("--delete")}, {QStringLiteral("--fs")}}},
    };
    return table;
}

// Starts from a fresh command, so nothing parsed before the error reaches the caller.
CliCommand usage(const QString &error)
{
    CliCommand c;
    c.kind = Kind::Usage;
    c.error = error;
    return c;
}
} // namespace

// No arguments give the default: kind Window with an empty file.
CliCommand parseCommandLine(const QStringList &arguments)
{
    CliCommand c;
    if (arguments.isEmpty())
        return c;
    const QString first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        c.kind = Kind::Help;
        return arguments.size() == 1 ? c : usage(QStringLiteral("--help takes no arguments"));
    }
    if (first == QLatin1String("--version")) {
        c.kind = Kind::Version;
        return arguments.size() == 1 ? c : usage(QStringLiteral("--version takes no arguments"));
    }
    // A single word without a leading dash is the file for the window. With more arguments after
    // it, it is taken for a mistyped command.
    if (!commands().contains(first)) {
        if (first.startsWith(QLatin1Char('-')) || arguments.size() > 1)
            return usage(QStringLiteral("unknown command: %1").arg(first));
        c.file = first;
        return c;
    }

    const Grammar &grammar = commands()[first];
    c.kind = grammar.kind;
    QStringList positionals;
    QStringList seen;
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        // Options may stand before, between or after positionals. Only a double dash marks one, so
        // "-5" is a positional, and after a bare "--" even "--x" is.
        if (optionsEnded || !arg.startsWith(QLatin1String("--"))) {
            positionals << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        if (seen.contains(arg))
            return usage(QStringLiteral("%1 given twice").arg(arg));
        seen << arg;
        if (grammar.flags.contains(arg)) {
            // Every flag other than --backup lands in remove, so a new flag in the table needs its
            // own branch here.
            if (arg == QLatin1String("--backup"))
                c.backup = true;
            else
                c.remove = true;
        } else if (grammar.valued.contains(arg)) {
            if (i + 1 >= arguments.size())
                return usage(QStringLiteral("%1 needs a value").arg(arg));
            // The next argument is taken whatever it looks like: "--fs --delete" sets fs to
            // "--delete". Advancing i keeps it from being parsed again.
            const QString value = arguments.at(++i);
            (arg == QLatin1String("--fs") ? c.fs : c.saveAs) = value;
        } else {
            return usage(QStringLiteral("%1 does not go with %2").arg(arg, first));
        }
    }
    // This check makes the fixed indexes below valid. For "--find a.bgl 1200 scenery.cfg" there
    // are 3: bgl is item 0, size item 1 and cfg the last.
    if (positionals.size() != grammar.positionals)
        return usage(QStringLiteral("%1 takes %2 argument(s)").arg(first).arg(grammar.positionals));
    for (const QString &value : positionals) {
        if (value.isEmpty())
            return usage(QStringLiteral("an empty argument for %1").arg(first));
    }
    c.cfg = positionals.last();
    if (c.kind == Kind::Add)
        c.saData = positionals.at(0);
    if (c.kind == Kind::Find) {
        c.bgl = positionals.at(0);
        bool ok = false;
        // Text such as "12k", or a number too large for an int, clears ok and is refused.
        c.size = positionals.at(1).toInt(&ok);
        if (!ok)
            return usage(QStringLiteral("SIZE must be a whole number of bytes: %1").arg(positionals.at(1)));
    }
    return c;
}

// Written by hand, not derived from the table; a change to commands() must be repeated here.
QString usageText()
{
    return QStringLiteral(
        "Usage: ombrix [FILE]\n"
        "       ombrix --list CFG [--fs DIR]\n"
        "       ombrix --rewrite CFG [--fs DIR] [--backup] [--save-as OUT]\n"
        "       ombrix --add SADATA CFG [--fs DIR]\n"
        "       ombrix --find BGL SIZE CFG [--fs DIR] [--delete]\n"
        "       ombrix --help | --version\n"
        "\n"
        "Without a command, opens the library manager window on FILE (a scenery.cfg, or the\n"
        "simulator's main folder holding one).\n"
        "\n"
        "  --list     print the areas from the top: layer, Active, title, Local, Remote (tab-separated)\n"
        "  --rewrite  load CFG and write it anew (--backup keeps Scenery.cfg.bak; --save-as writes OUT)\n"
        "  --add      add the area SADATA (18 fields joined by \"|\") and save with a backup\n"
        "  --find     print the folder of the highest area holding BGL of SIZE bytes (0: any size);\n"
        "             --delete removes that area and saves with a backup\n"
        "  --fs DIR   the simulator's main folder (default: the folder of CFG)\n"
        "\n"
        "Paths are local paths; they are reached through the drive map (TORVEX_DRIVES, the Wine\n"
        "prefix). Exit status: 0 done, 1 loading or saving failed, 2 wrong usage.\n");
}

} // namespace library::app
