/*
 * Carries out the delete part of a SIF on a freshly loaded scenery library. ApplyDeleteSections
 * walks the numbered sections and hands each to deleteFiles, which removes single files from an
 * area's folder, or to deleteAreas, which takes areas out of the library and for ALL also deletes
 * the first one's folder. The library finds an area by the name and size of a BGL file. Both
 * helpers report a confirmed Cancel through the shared goOn flag, and what was deleted by then
 * stays deleted.
 */
#include "installer/engine/librarydelete.h"

#include "common/fileprobe.h"
#include "common/numbers.h"
#include "common/pathtext.h"
#include "common/profile.h"
#include "installer/engine/divcommands.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "library/scenerylibrary.h"
#include "platform/drivemap.h"
#include "platform/fileops.h"
#include "platform/prompts.h"

#include <QFile>
#include <QFileInfo>

namespace installer {

namespace {

// "name|size": the name as written, the size its leading number.
struct BglPair {
    QString name;
    qint32 size = 0;
};

// Works on its own copy of the text, because NextToken has to cut the name and the bar off before
// the size is read: "apron.bgl|20480" gives apron.bgl and 20480.
BglPair splitPair(QString text)
{
    BglPair pair;
    pair.name = common::NextToken(text, QStringLiteral("|"));
    pair.size = common::LeadingWhole32(text);
    return pair;
}

// Read-only, hidden and system cleared, as the archive-only attribute does.
void makeDeletable(const QString &host)
{
    const QFileInfo info(host);
    // isFile() follows links, so without the second test the permissions of a link's target would
    // be changed.
    if (info.isFile() && !info.isSymLink())
        QFile::setPermissions(host, info.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// The folder of a library area must never take the simulator with it: the simulator folder and
// the folders holding it are left alone.
bool holdsSimulator(const QString &folder, const QString &simFolder)
{
    const QString f = QFileInfo(platform::toHost(folder)).canonicalFilePath();
    const QString s = QFileInfo(platform::toHost(simFolder)).canonicalFilePath();
    if (f.isEmpty() || s.isEmpty())
        return false;
    // The added slash makes whole folder names match: /d/FS holds /d/FS/Sim but not /d/FS2.
    return s == f || s.startsWith(f + QLatin1Char('/'));
}

void deleteFiles(InstallHost &host, const QString &section, const BglPair &bgl, bool &goOn)
{
    const QString folder = host.library().GetSceneryPath(bgl.name, bgl.size);
    if (folder.isEmpty())
        return;
    const QString &sif = host.state().SifFile;
    // The keys File.1, File.2 and so on are read up to the first missing or empty one, so a gap in
    // the numbers ends the list.
    for (int k = 1;; ++k) {
        const QString file = common::ReadIni(sif, section, QStringLiteral("File.") + QString::number(k), QString());
        if (file.isEmpty())
            return;
        DeleteListedFile(folder + file);
        if (!host.yield()) {
            goOn = false;
            return;
        }
    }
}

void deleteAreas(InstallHost &host, const BglPair &bgl, bool all, bool &goOn)
{
    InstallerState &state = host.state();
    library::SceneryLibrary &library = host.library();
    state.LibraryChanged = true;
    // The message needs the title, which must be read while the area is still in the library.
    const QString title = library.GetSceneryName(bgl.name, bgl.size);
    QString first = library.GetSceneryPath(bgl.name, bgl.size, true);
    // The loop can end only if a call with true takes the area it reports out of the library. Just
    // the first folder is remembered for deletion.
    while (!library.GetSceneryPath(bgl.name, bgl.size, true).isEmpty()) {
        if (!host.yield()) {
            goOn = false;
            return;
        }
    }
    if (!host.yield()) {
        goOn = false;
        return;
    }
    if (!all || first.isEmpty())
        return;
    platform::showMessage(QStringLiteral("The installation of ") + host.inputs().sceneryName
                              + QStringLiteral(" scenery requires\r\nthe exsisting ") + title
                              + QStringLiteral(" scenery to be deleted."),
                          QStringLiteral("Delete ") + title, platform::Icon::Information);
    // Library paths end with a backslash, which is dropped so that the folder itself is named.
    first.chop(1);
    if (!holdsSimulator(first, state.SimFolder))
        ShellDelete(first);
}

} // namespace

void DeleteListedFile(const QString &path)
{
    const QString host = platform::toHost(path);
    if (host.isEmpty())
        return;
    const QString name = common::FileNameOf(path);
    if (!platform::hasWildcard(name))
        makeDeletable(host);
    // This comes before the general pattern case: "old*" goes to ShellDelete as a whole, while
    // "old*.bgl" is matched and removed file by file below.
    if (path.endsWith(QLatin1Char('*'))) {
        ShellDelete(path);
        return;
    }
    if (!platform::hasWildcard(name)) {
        const QFileInfo info(host);
        // A real folder is left alone, but a link to a folder is removed as a link.
        if (!info.isDir() || info.isSymLink())
            QFile::remove(host);
        return;
    }
    const QString folder = platform::toHost(common::FolderOf(path));
    if (folder.isEmpty())
        return;
    for (const QString &match : platform::matchingFiles(folder, name))
        QFile::remove(folder + QLatin1Char('/') + match);
}

bool ApplyDeleteSections(InstallHost &host)
{
    InstallerState &state = host.state();
    state.LibraryChanged = false;
    // The library must be loaded before the sections run, since they look up their areas in it.
    host.library().LoadSceneryCFG(state.SimFolder + QStringLiteral("\\Scenery.cfg"), state.SimFolder);

    bool goOn = true;
    // The first section without a Type ends the run. A section with an unknown Type does nothing,
    // and the next number is still tried.
    for (int n = 1; goOn; ++n) {
        const QString section = QStringLiteral("Delete.") + QString::number(n);
        const QString type = common::ReadIni(state.SifFile, section, QStringLiteral("Type"), QString()).toUpper();
        if (type.isEmpty())
            break;
        const BglPair bgl = splitPair(common::ReadIni(state.SifFile, section, QStringLiteral("Area"), QString()));
        if (type == QLatin1String("FILE"))
            deleteFiles(host, section, bgl, goOn);
        else if (type == QLatin1String("AREA") || type == QLatin1String("ALL"))
            deleteAreas(host, bgl, type == QLatin1String("ALL"), goOn);
        // goOn is tested first, so the host is not asked again once Cancel was confirmed.
        if (goOn && !host.yield())
            goOn = false;
    }
    return goOn;
}

} // namespace installer
