/*
 * Sets up the folders that the later install phases work with. PrepareInstallation takes the page
 * values, settles on a scenery folder name that is still free, and then readies the payload folder
 * in one of three ways, depending on where the SIF came from. The chosen paths are left in the
 * shared InstallerState. Each longer loop yields to the host, and a refused yield ends the
 * preparation.
 */
#include "installer/engine/prepareinstall.h"

#include "common/cleantempfolder.h"
#include "common/fileprobe.h"
#include "common/pathtext.h"
#include "installer/engine/divcommands.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/progressmath.h"
#include "platform/trailingbackslash.h"

namespace installer {

namespace {

// Copies the located files into the payload folder, showing each.
bool copyLocatedFiles(InstallHost &host, const QStringList &files, const QString &payload)
{
    const qint64 n = files.size();
    // With the range one above the number of files the bar never fills: three files give 1, 2 and
    // 3 of 4.
    host.setCurrentRange(n + 1);
    for (qint64 i = 1; i <= n; ++i) {
        const QString &file = files.at(i - 1);
        host.setCurrentOperation(QStringLiteral("Copy ") + file);
        host.setOverallValue(PrepareOverall(i, n));
        host.setCurrentValue(i);
        if (!host.yield())
            return false;
        ShellCopy(file, payload);
    }
    return true;
}

} // namespace

// With the simulator in C:\FS, "\Scenery\Oslo\" becomes "Scenery\Oslo" and then
// "C:\FS\Scenery\Oslo", while "D:\Oslo\" becomes "D:\Oslo".
QString NormaliseScenFolder(const QString &typed, const QString &simFolder)
{
    QString folder = platform::withoutTrailingBackslash(typed);
    if (folder.startsWith(QLatin1Char('\\')))
        folder.remove(0, 1);
    if (!folder.contains(QLatin1Char(':')))
        folder = simFolder + QLatin1Char('\\') + folder;
    return folder;
}

QString UniqueScenFolder(const QString &folder, const std::function<bool()> &yield)
{
    if (!common::FileExists(folder, false))
        return folder;
    // If Oslo and Oslo_1 exist, the result is Oslo_2. The name is only chosen here; the folder is
    // not created.
    for (qint64 n = 1;; ++n) {
        if (!yield())
            return QString();
        const QString candidate = folder + QLatin1Char('_') + QString::number(n);
        if (!common::FileExists(candidate, false))
            return candidate;
    }
}

bool PrepareInstallation(InstallHost &host)
{
    InstallerState &state = host.state();
    // A copy, so window events handled during a yield cannot change the values halfway through.
    const InstallInputs inputs = host.inputs();
    host.setPhaseRunning(PhaseRow::P1Prepare);
    host.setCurrentOperation(QStringLiteral("Prepare Installation"));

    state.SifFile = inputs.sifPath;
    // Must be set before the next statement, which places a scenery folder without a drive below
    // it.
    state.SimFolder = platform::withoutTrailingBackslash(inputs.simFolderText);
    const QString folder = UniqueScenFolder(NormaliseScenFolder(inputs.scenFolderText, state.SimFolder),
                                            [&host] { return host.yield(); });
    // An empty name means Cancel was confirmed, and ScenFolder then keeps its old value.
    if (folder.isEmpty())
        return false;
    state.ScenFolder = folder;

    const QString workFolder = common::GetTempFolder() + QStringLiteral("Torvex_Temp");
    // A package has already set its payload folder, so nothing is emptied or copied here.
    if (state.FromPackage) {
        state.PayloadFolder = platform::withoutTrailingBackslash(state.PayloadFolder);
    } else if (common::SameFolder(common::FolderOf(state.SifFile), workFolder)) {
        // The SIF text file is the one unpacked from a package earlier (Back to the file page and
        // Next again): emptying the work folder would delete the SIF and its payload.
        state.PayloadFolder = workFolder;
        if (!copyLocatedFiles(host, inputs.addedFiles, workFolder))
            return false;
    } else {
        state.PayloadFolder = workFolder;
        // Cleaning comes first, so that files of an earlier run do not mix with the ones copied
        // next.
        common::CleanTempFolder(workFolder);
        MakeFolderTree(workFolder);
        if (!copyLocatedFiles(host, inputs.addedFiles, workFolder))
            return false;
    }

    host.setCurrentOperation(QString());
    host.setCurrentValue(0);
    host.setPhaseDone(PhaseRow::P1Prepare);
    return true;
}

} // namespace installer
