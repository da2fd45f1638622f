/*
 * Turns the path arguments of a script into real paths. ResolveScriptPath tries the three fixed
 * placeholders first and passes everything else to ResolveLibraryReference, which asks the scenery
 * library for the folder. The order matters, because a placeholder also starts with "<" and would
 * otherwise be looked up as a BGL name.
 */
#include "installer/engine/scriptpaths.h"

#include "common/numbers.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/scripttext.h"
#include "library/scenerylibrary.h"
#include "platform/trailingbackslash.h"

namespace installer {

namespace {
// The three placeholders are all this long, brackets included; one of another length would need
// its own cut.
constexpr qsizetype kPlaceholderLength = 10;
}

QString ResolveScriptPath(const QString &argument, const ScriptFolders &folders, library::SceneryLibrary &library)
{
    // The rest keeps its leading backslash, so "<scenpath>\Texture" becomes the scenery folder
    // followed by "\Texture".
    const QString rest = argument.mid(kPlaceholderLength);
    if (StartsWithWord(argument, u"<scenpath>"))
        return folders.scenery + rest;
    if (StartsWithWord(argument, u"<filepath>"))
        return folders.payload + rest;
    if (StartsWithWord(argument, u"<fs2kpath>"))
        return folders.simulator + rest;
    return ResolveLibraryReference(argument, library);
}

QString ResolveScriptPath(const QString &path, InstallHost &host)
{
    const InstallerState &state = host.state();
    return ResolveScriptPath(path, ScriptFolders{state.ScenFolder, state.PayloadFolder, state.SimFolder},
                             host.library());
}

// For "<apron.bgl|1200>\tex\" the name is apron.bgl, the size 1200 and the tail "tex\", which
// gives the area's folder plus "\tex". Text before the "<" is ignored.
QString ResolveLibraryReference(const QString &argument, library::SceneryLibrary &library)
{
    const qsizetype open = argument.indexOf(QLatin1Char('<'));
    if (open < 0)
        return platform::withoutTrailingBackslash(argument);
    // Only a ">" after the "<" closes it; without one the reference names nothing.
    const qsizetype close = argument.indexOf(QLatin1Char('>'), open + 1);
    if (close < 0)
        return QString();
    // The first character after ">" is the "\" between the reference and the tail.
    const QString tail = argument.mid(close + 2);

    QString inner = TrimBlanks(QStringView(argument).mid(open + 1, close - open - 1));
    const qsizetype bar = inner.indexOf(QLatin1Char('|'));
    const QString name = TrimBlanks(QStringView(inner).left(bar < 0 ? inner.size() : bar));
    // Without a bar the size passed to the library is 0.
    const qint32 size = bar < 0 ? 0 : common::LeadingWhole32(inner.mid(bar + 1));

    const QString folder = platform::withoutTrailingBackslash(library.GetSceneryPath(name, size));
    if (folder.isEmpty() || tail.isEmpty())
        return folder;
    return folder + QLatin1Char('\\') + platform::withoutTrailingBackslash(tail);
}

} // namespace installer
