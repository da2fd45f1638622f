/*
 * Turns the arguments into one SilentOptions value. The first argument decides the form: anything
 * but an option makes a path for the window, help and version stand alone, and the rest is read as
 * options of a silent run. Errors return at once through usage, and Kind::Silent is set last,
 * after the checks across options, so kind tells a caller which other fields count.
 */
#include "installer/wizard/silentoptions.h"

namespace installer::wizard {

namespace {

using Kind = SilentOptions::Kind;

SilentOptions usage(const QString &error)
{
    // A fresh value, so nothing from the options parsed before the error reaches the caller.
    SilentOptions o;
    o.kind = Kind::Usage;
    o.error = error;
    return o;
}

bool isOption(const QString &arg)
{
    // Anything starting with two dashes counts, known or not, so a mistyped --slient is reported
    // as unknown and not opened as a path. A single dash counts only in -h: a first argument -x is
    // a window path.
    return arg.startsWith(QLatin1String("--")) || arg == QLatin1String("-h");
}

} // namespace

SilentOptions ParseTorvexArguments(const QStringList &arguments)
{
    SilentOptions o;
    if (arguments.isEmpty())
        return o;
    // The window takes its whole command line as one path, blanks and all; only a first argument
    // that is an option makes it a command line of options.
    if (!isOption(arguments.first())) {
        // The pieces are joined by one blank each: My and Scenery.sif become "My Scenery.sif".
        o.windowPath = arguments.join(QLatin1Char(' '));
        return o;
    }
    const QString first = arguments.first();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        o.kind = Kind::Help;
        // Recognised only in first place; "--silent a.sif --help" is refused as an unknown option
        // by the loop below.
        return arguments.size() == 1 ? o : usage(QStringLiteral("--help takes no arguments."));
    }
    if (first == QLatin1String("--version")) {
        o.kind = Kind::Version;
        return arguments.size() == 1 ? o : usage(QStringLiteral("--version takes no arguments."));
    }

    bool silent = false;
    QStringList seen;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString arg = arguments.at(i);
        if (!isOption(arg))
            return usage(QStringLiteral("unexpected argument '%1'.").arg(arg));
        const bool valued = arg == QLatin1String("--silent") || arg == QLatin1String("--sim")
                            || arg == QLatin1String("--target") || arg == QLatin1String("--locate");
        const bool flag = arg == QLatin1String("--fs2000") || arg == QLatin1String("--fs2002");
        if (!valued && !flag)
            return usage(QStringLiteral("unknown option '%1'.").arg(arg));
        // --locate may come once for each required file; the other options may be given once.
        if (arg != QLatin1String("--locate")) {
            if (seen.contains(arg))
                return usage(QStringLiteral("%1 given twice.").arg(arg));
            seen << arg;
        }
        // Both flags can be set at this point; the pair is refused after the loop, whatever the
        // order.
        if (flag) {
            (arg == QLatin1String("--fs2000") ? o.fs2000 : o.fs2002) = true;
            continue;
        }
        if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
            return usage(QStringLiteral("%1 needs a value.").arg(arg));
        // Steps over the value, which is taken as it stands even if it looks like an option: in
        // "--silent --sim X" the SIF is "--sim", and X is then refused as unexpected.
        const QString value = arguments.at(++i);
        if (arg == QLatin1String("--silent")) {
            silent = true;
            o.sif = value;
        } else if (arg == QLatin1String("--sim")) {
            o.sim = value;
        } else if (arg == QLatin1String("--target")) {
            o.target = value;
        } else {
            // The first equals sign divides, so a path may hold more of them: "a.zip=/tmp/x=1"
            // gives a.zip and /tmp/x=1. No sign (-1), an empty name (0) and an empty path (last
            // position) are refused.
            const int equals = value.indexOf(QLatin1Char('='));
            if (equals <= 0 || equals == value.size() - 1)
                return usage(QStringLiteral("--locate wants NAME=PATH, not '%1'.").arg(value));
            o.locate.append({value.left(equals), value.mid(equals + 1)});
        }
    }
    // Checked after the loop, so --silent may stand anywhere among the options.
    if (!silent)
        return usage(QStringLiteral("the options go with --silent SIF."));
    if (o.fs2000 && o.fs2002)
        return usage(QStringLiteral("give --fs2000 or --fs2002, not both."));
    o.kind = Kind::Silent;
    return o;
}

QString TorvexUsageText()
{
    return QStringLiteral(
        "Usage: torvex [SIF]\n"
        "       torvex --silent SIF [--fs2000 | --fs2002] [--sim DIR] [--target DIR] [--locate NAME=PATH]...\n"
        "\n"
        "Torvex installs add-on scenery into Flight Simulator 2000 or 2002 from a SIF text file or SIF\n"
        "package. Without options the wizard window opens, with the SIF when one is named (the whole\n"
        "command line is taken as its path).\n"
        "\n"
        "Options:\n"
        "  --silent SIF        Install SIF unattended: every page is passed with Next, the licence is taken\n"
        "                      as accepted, questions get their default answer.\n"
        "  --fs2000, --fs2002  The simulator version, where the SIF leaves a choice.\n"
        "  --sim DIR           The simulator's main folder (default: the folder the wizard proposes).\n"
        "  --target DIR        The scenery folder, as advanced installation sets it (only where the SIF\n"
        "                      allows advanced installation).\n"
        "  --locate NAME=PATH  The required file NAME lies at PATH (may be given more than once).\n"
        "  -h, --help          Show this help.\n"
        "  --version           Show the version.\n"
        "\n"
        "All paths are host paths; they are mapped through the drive map (TORVEX_DRIVES or the Wine prefix).\n"
        "Messages go to standard error as \"Caption: text\", the phases and current operations to standard\n"
        "output. Exit status: 0 installed, 1 refused or failed, 2 wrong usage.\n");
}

QString TorvexVersionText()
{
    // TORVEX_VERSION has to be defined as a quoted string literal, since QStringLiteral accepts
    // nothing else.
    return QStringLiteral("torvex 2.0 (Torvex %1)\n").arg(QStringLiteral(TORVEX_VERSION));
}

} // namespace installer::wizard
