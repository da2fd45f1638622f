// Script lines on any bytes: ParseCommandLine, then both arguments through ResolveScriptPath with
// its placeholders and a library that holds one BGL file; each line also as a ZIP member name.

#include "fuzz/fuzzworld.h"

#include "installer/engine/commandscript.h"
#include "installer/engine/membername.h"
#include "installer/engine/scriptpaths.h"
#include "library/scenerylibrary.h"
#include "platform/codepage.h"

#include <QDir>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

// None of these ends in a backslash, because checkResolved expects the folder and the rest of the
// argument simply joined.
const installer::ScriptFolders kFolders{QStringLiteral("C:\\FS\\Scenery\\Oslo"), QStringLiteral("C:\\Payload"),
                                        QStringLiteral("C:\\FS")};
// Where the library's only area lies: its Local value, Addon\Bergen, below the simulator folder
// C:\FS.
const QString kArea = QStringLiteral("C:\\FS\\Addon\\Bergen");

// Builds the library on the first call and returns the same one for every later input, so the
// files are written and loaded only once. The inputs share it, and a lookup that changed it would
// make results depend on their order.
library::SceneryLibrary &loadedLibrary()
{
    static library::SceneryLibrary *loaded = [] {
        const QString drive = fuzz::driveRoot('C');
        fuzz::writeFile(drive + QStringLiteral("/scenery.cfg"),
                        "[Area.001]\r\nTitle=Bergen\r\nLocal=Addon\\Bergen\r\nLayer=1\r\nActive=TRUE\r\n");
        // The area's folder and its file have to exist on the drive for a library reference to
        // find something.
        QDir().mkpath(drive + QStringLiteral("/FS/Addon/Bergen/scenery"));
        fuzz::writeFile(drive + QStringLiteral("/FS/Addon/Bergen/scenery/existing.bgl"), QByteArray(12345, 'b'));
        auto *model = new library::SceneryLibrary;
        fuzz::check(model->LoadSceneryCFG(QStringLiteral("C:\\scenery.cfg"), QStringLiteral("C:\\FS")), "loading");
        return model;
    }();
    return *loaded;
}

// A text shorter than the word is compared whole and fails: "<scen" is five characters against the
// ten of "<scenpath>".
bool startsWithCaseless(const QString &text, const QString &word)
{
    return text.left(word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Works out the expected path from the argument alone. The placeholders are tried first, since
// they contain "<" as a library reference does. A plain path may lose one closing backslash, so
// "C:\X\" may come back as "C:\X".
void checkResolved(const QString &argument, const QString &resolved)
{
    // Each placeholder is ten characters long, so "<scenpath>\a.bgl" leaves "\a.bgl" and must give
    // "C:\FS\Scenery\Oslo\a.bgl". The rest is used only once a placeholder has matched.
    const QString rest = argument.mid(10);
    if (startsWithCaseless(argument, QStringLiteral("<scenpath>")))
        fuzz::check(resolved == kFolders.scenery + rest, "<scenpath> resolves to the scenery folder");
    else if (startsWithCaseless(argument, QStringLiteral("<filepath>")))
        fuzz::check(resolved == kFolders.payload + rest, "<filepath> resolves to the payload folder");
    else if (startsWithCaseless(argument, QStringLiteral("<fs2kpath>")))
        fuzz::check(resolved == kFolders.simulator + rest, "<fs2kpath> resolves to the simulator folder");
    else if (!argument.contains(QLatin1Char('<')))
        fuzz::check(resolved == argument || resolved + QLatin1Char('\\') == argument, "a plain path stays itself");
    else
        fuzz::check(resolved.isEmpty() || resolved.compare(kArea, Qt::CaseInsensitive) == 0
                        || resolved.startsWith(kArea + QLatin1Char('\\'), Qt::CaseInsensitive),
                    "a library reference resolves to the area's folder or to nothing");
}

// A refused name is a valid outcome; only accepted names are held to the rules below.
void checkMemberName(const QString &name)
{
    const std::optional<installer::MemberPath> path = installer::SafeMemberPath(name);
    if (!path)
        return;
    fuzz::check(!path->components.isEmpty(), "a member path has a component");
    for (const QString &component : path->components) {
        // A dot component would lead to the folder itself or to the one above it.
        fuzz::check(component != QLatin1String("..") && component != QLatin1String("."), "no dot component");
        // A separator left inside a component would make it two names, and a colon could name a
        // drive.
        fuzz::check(!component.contains(QLatin1Char('/')) && !component.contains(QLatin1Char('\\'))
                        && !component.contains(QLatin1Char(':')) && !component.isEmpty(),
                    "a component is one name");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    library::SceneryLibrary &model = loadedLibrary();
    const QString text = platform::fromAnsi(reinterpret_cast<const char *>(data), qsizetype(size));
    installer::CommandList commands;
    // Only the line feed splits, so "a\r\nb" gives "a\r" and "b", and the parser also meets lines
    // that end in a carriage return.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        checkMemberName(line);
        // The list grows over all lines of the input, so each line is judged by the change in its
        // length.
        const qsizetype before = commands.size();
        if (!installer::ParseCommandLine(line, commands)) {
            fuzz::check(commands.size() == before, "an ignored line adds nothing");
            continue;
        }
        fuzz::check(commands.size() == before + 1, "a command line adds one entry");
        // This refers into the list and holds only until the next line is parsed and may add to
        // it.
        const installer::ScriptCommand &command = commands.last();
        // The keyword is stored in upper case, while the line may have it in any case.
        fuzz::check(line.left(command.keyword.size()).toUpper() == command.keyword, "the keyword begins the line");
        fuzz::check(!command.source.contains(QLatin1Char(':')), "the first colon splits");
        for (const QString &argument : {command.source, command.destination}) {
            fuzz::check(!argument.startsWith(QLatin1Char(' ')) && !argument.endsWith(QLatin1Char(' ')),
                        "arguments are trimmed");
            checkResolved(argument, installer::ResolveScriptPath(argument, kFolders, model));
        }
    }
    return 0;
}
