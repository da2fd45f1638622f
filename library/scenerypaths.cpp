/*
 * Turns the path text of a scenery area into a folder on disk and tells whether scenery is in it.
 * AreaBaseFolder is the common step: CheckScenPath and FolderHasBgl both append "scenery" to its
 * result and look into that subfolder. For the editor, CheckPathEntry runs the network test, the
 * disc request and CheckScenPath in that order and stops at the first refusal. For a search,
 * ResolveCDPath has to run first, because FolderHasBgl does not resolve a bracketed disc label.
 */
#include "library/scenerypaths.h"

#include "library/scenerydisc.h"
#include "library/sceneryfolder.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

namespace library {

namespace {

// Stands in for an empty path: a folder that never exists, so that an empty path never counts as
// the simulator's own scenery folder.
const QString kNoFolder = QStringLiteral("Velkor");
// CheckScenPath cuts this text off by length: 6 characters are "\*.bgl", 14 are the 13 here and
// the backslash before them. A change here must change both counts.
const QString kBglPattern = QStringLiteral("scenery\\*.bgl");

bool isNetworkPath(const QString &path)
{
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

} // namespace

QString AreaBaseFolder(const QString &path, const QString &baseFolder)
{
    // With baseFolder "C:\Sim\", "Addon\X\Scenery\" becomes "C:\Sim\Addon\X\". The final backslash
    // goes first, or the last component would be empty and not match.
    QString result = platform::withoutTrailingBackslash(path.contains(QLatin1Char(':')) ? path : baseFolder + path);
    // Only a last component that is exactly "scenery" is the scenery subfolder: "Addon Scenery"
    // is a folder of its own.
    const qsizetype slash = result.lastIndexOf(QLatin1Char('\\'));
    if (slash >= 0 && QStringView(result).mid(slash + 1).compare(QLatin1String("scenery"), Qt::CaseInsensitive) == 0)
        result.truncate(slash);
    return result + QLatin1Char('\\');
}

bool CheckScenPath(QString &path, bool Stille, const QString &baseFolder, const QString &pathBoxText)
{
    const QString orig = Stille ? path : pathBoxText;
    const QString head = AreaBaseFolder(path.isEmpty() ? kNoFolder : path, baseFolder);
    const QString pattern = head + kBglPattern;
    if (!sceneryFolderHasVisibleBgl(head + QStringLiteral("scenery"))) {
        if (!Stille)
            platform::showMessage(QStringLiteral("No scenery found in the selected directory!"),
                                  QStringLiteral("No scenery found"), platform::Icon::Exclamation);
        return false;
    }
    // The exact word "scenery" names the simulator's own scenery folder; anything else is reduced
    // to the folder holding the scenery subfolder.
    QString folder = orig.toLower() == QLatin1String("scenery") ? pattern.chopped(6) : pattern.chopped(14);
    // Inside "C:\Sim\", "C:\Sim\Addon\X" becomes "Addon\X" and the simulator's own folder becomes
    // "scenery". A folder elsewhere keeps its full path.
    if (folder.toLower().startsWith(baseFolder.toLower()))
        folder.remove(0, baseFolder.size());
    path = folder;
    return true;
}

QString ResolveCDPath(const QString &path)
{
    // No message here: the empty result makes GetSceneryLayer pass over the area.
    if (isNetworkPath(path))
        return QString();
    if (!path.startsWith(QLatin1Char('[')))
        return path;
    const DiscPath disc = splitDiscPath(path);
    const QString drive = askForDisc(disc.label);
    if (drive.isEmpty())
        return QString();
    const QString rest = disc.rest.startsWith(QLatin1Char('\\')) ? disc.rest : QLatin1Char('\\') + disc.rest;
    return drive + rest;
}

bool FolderHasBgl(const QString &folder, const QString &bglName, qint32 bglSize, const QString &baseFolder)
{
    const QString head = AreaBaseFolder(folder.isEmpty() ? kNoFolder : folder, baseFolder);
    return sceneryFolderHoldsBgl(head + QStringLiteral("scenery"), bglName, bglSize);
}

bool CheckPathEntry(QString &txtPath, const QString &baseFolder)
{
    QString p = txtPath;
    if (isNetworkPath(p)) {
        platform::showMessage(QStringLiteral("Torvex do not currently support a network scenery path."),
                              QStringLiteral("Network scenery path"), platform::Icon::Exclamation);
        return false;
    }
    if (p.startsWith(QLatin1Char('['))) {
        const DiscPath disc = splitDiscPath(txtPath);
        const QString drive = askForDisc(disc.label);
        if (drive.isEmpty())
            return false;
        p = drive + disc.rest;
    }
    if (!CheckScenPath(p, false, baseFolder, txtPath))
        return false;
    // A disc path keeps its label, since the disc may be in another drive next time.
    if (!txtPath.startsWith(QLatin1Char('[')))
        txtPath = p;
    return true;
}

QString BrowseForFolder()
{
    platform::FolderRequest request;
    request.title = QStringLiteral("Select Scenery Directory");
    // Cut before the final backslash is added, so the result can reach 260 characters.
    const QString folder = platform::prompts().chooseFolder(request).left(259);
    if (folder.isEmpty())
        return QString();
    return platform::withTrailingBackslash(folder);
}

} // namespace library
