/*
 * Guards one scenery library against losing unsaved edits while it is opened, saved and closed.
 * The library's row signals set m_modified, and confirmDiscard turns that flag into a question
 * before another library is loaded or the window goes. m_busy is set around the controller's own
 * loads and writes, so that their signals are not taken for edits. Both save paths meet in
 * write(), and stateChanged tells the window to refresh.
 */
#include "library/app/librarywindowcontroller.h"

#include "common/simulatorfolder.h"
#include "library/scenerycfglock.h"
#include "library/scenerylibrary.h"
#include "platform/appnames.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/trailingbackslash.h"

#include <QFileInfo>

namespace library::app {

namespace {
const QString kCfgName = QStringLiteral("scenery.cfg");
const QString kCfgFilter = QStringLiteral(
    "Scenery library (scenery.cfg)|scenery.cfg|Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*");
const QString kCaption = platform::kComponentName;
// A person waits this long at most for another program's change to the library to finish.
constexpr int kSaveLockWaitMs = 2000;
} // namespace

LibraryWindowController::LibraryWindowController(library::SceneryLibrary &library, QObject *parent)
    : QObject(parent), m_library(library)
{
    // An edit is recognised by the library's signals alone. Those arriving during the controller's
    // own work, or while no library is loaded, leave the flag as it is.
    const auto changed = [this] {
        if (!m_busy && m_library.isLoaded())
            setModified(true);
    };
    connect(&m_library, &library::SceneryLibrary::rowInserted, this, changed);
    connect(&m_library, &library::SceneryLibrary::rowRemoved, this, changed);
    connect(&m_library, &library::SceneryLibrary::rowChanged, this, changed);
    connect(&m_library, &library::SceneryLibrary::generalChanged, this, changed);
}

bool LibraryWindowController::isOpen() const
{
    return m_library.isLoaded();
}

QString LibraryWindowController::fileName() const
{
    return m_library.CfgPath();
}

QString LibraryWindowController::windowTitle() const
{
    return isOpen() ? QStringLiteral("%1 - Ombrix").arg(fileName()) : kCaption;
}

// Signals just on a real change of the flag, so a run of edits refreshes the window once, at the
// first of them.
void LibraryWindowController::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    Q_EMIT stateChanged();
}

bool LibraryWindowController::open(const QString &cfgPath, const QString &simFolder)
{
    if (!confirmDiscard())
        return false;
    m_busy = true;
    m_simFolder = simFolder;
    const bool failed = !m_library.LoadSceneryCFG(cfgPath, simFolder);
    // A library that cannot be read is not offered for editing: saving it would replace the file.
    if (failed)
        m_library.CloseSceneryCFG();
    m_busy = false;
    // The flag is set directly and the signal sent in every case: setModified would stay silent if
    // the flag was already false, although file name and open state may have changed.
    m_modified = false;
    Q_EMIT stateChanged();
    return !failed;
}

bool LibraryWindowController::openHostPath(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    const QString windows = platform::argumentToWindows(hostPath);
    if (windows.isEmpty()) {
        platform::showMessage(QStringLiteral("%1 lies on no drive of the drive map.").arg(hostPath), kCaption,
                              platform::Icon::Exclamation);
        return false;
    }
    if (info.isDir()) {
        const QString folder = platform::withTrailingBackslash(windows);
        return open(folder + kCfgName, folder);
    }
    return open(windows);
}

bool LibraryWindowController::openWithDialog()
{
    // Asked before the dialog appears. Both answers that go on, a successful save and a discard,
    // leave m_modified false, so the same check inside open() passes without asking again.
    if (!confirmDiscard())
        return false;
    platform::FileRequest request;
    request.title = QStringLiteral("Open Scenery Library");
    request.filter = kCfgFilter;
    request.initialName = kCfgName;
    const QStringList known = knownSimulatorFolders();
    // Starts at the open library's base folder, else at the first known simulator; value(0) gives
    // an empty string when none is known.
    request.initialFolder = isOpen() ? m_library.BaseFolder() : known.value(0);
    const QString file = platform::prompts().openFile(request);
    return !file.isEmpty() && open(file);
}

bool LibraryWindowController::openSimulator()
{
    if (!confirmDiscard())
        return false;
    platform::FolderRequest request;
    request.title = QStringLiteral("Select the simulator's main folder");
    request.initialFolder = knownSimulatorFolders().value(0);
    // A cancelled dialog must stay empty here: with a backslash added it would pass the test below
    // and "\scenery.cfg" would be opened.
    const QString folder = platform::withTrailingBackslashUnlessEmpty(platform::prompts().chooseFolder(request));
    return !folder.isEmpty() && open(folder + kCfgName, folder);
}

bool LibraryWindowController::write(bool backup, const QString &saveAs)
{
    // Fetched before the save, because a successful one closes the library that fileName() asks.
    const QString target = saveAs.isEmpty() ? fileName() : saveAs;
    m_busy = true;
    // A save that worked closes the library, so it is read back to go on editing; a failed one
    // keeps it loaded with its changes. Relative area folders still belong to the same simulator
    // folder when the library was saved elsewhere.
    m_simFolder = m_library.BaseFolder();
    // m_busy stays set over both the save and the reload, so the rows read back do not mark the
    // library as modified again.
    const bool written = m_library.SaveSceneryCFG(backup, saveAs);
    if (written) {
        m_library.LoadSceneryCFG(target, m_simFolder);
        m_modified = false;
    }
    m_busy = false;
    Q_EMIT stateChanged();
    return written;
}

bool LibraryWindowController::save()
{
    if (!isOpen())
        return false;
    // Held while the file is compared and written, so that no other program's change slips in
    // between; a change made since the load is never overwritten.
    const library::SceneryCfgLock lock(fileName(), kSaveLockWaitMs);
    if (!lock.isLocked()) {
        platform::showMessage(lock.errorString(), kCaption, platform::Icon::Exclamation);
        return false;
    }
    // Tested after the lock is held; tested before it, the file could still change between the
    // comparison and the write.
    if (m_library.changedOnDisk()) {
        platform::showMessage(
            QStringLiteral("The scenery library %1 was changed by another program after it was opened here, so it "
                           "was not saved: that would undo the other change.\r\nYour changes are still here. Use "
                           "Save As to keep them in another file, or open the library again to see the other "
                           "change.")
                .arg(fileName()),
            kCaption, platform::Icon::Exclamation);
        return false;
    }
    return write(true, QString());
}

bool LibraryWindowController::saveAs()
{
    if (!isOpen())
        return false;
    platform::FileRequest request;
    request.title = QStringLiteral("Save Scenery Library As");
    request.filter = kCfgFilter;
    request.initialName = fileName();
    const QString target = platform::prompts().saveFile(request);
    // An empty target means the dialog was cancelled. It must not reach write(), which takes an
    // empty name for the open file and would overwrite that.
    return !target.isEmpty() && write(false, target);
}

bool LibraryWindowController::close()
{
    if (!confirmDiscard())
        return false;
    m_library.CloseSceneryCFG();
    // Cleared after the library is closed, so that a row signal raised during the closing cannot
    // leave the flag set.
    m_modified = false;
    Q_EMIT stateChanged();
    return true;
}

bool LibraryWindowController::confirmDiscard()
{
    if (!m_modified || !isOpen())
        return true;
    const platform::Answer answer = platform::showMessage(
        QStringLiteral("The scenery library %1 has unsaved changes.\r\nDo you want to save them?").arg(fileName()),
        kCaption, platform::Icon::Exclamation, platform::Buttons::YesNoCancel, 1);
    // A save that fails or is refused returns false, which also stops the open, close or quit that
    // asked, and the edits stay loaded.
    if (answer == platform::Answer::Yes)
        return save();
    if (answer == platform::Answer::No) {
        m_modified = false;
        return true;
    }
    return false;
}

QStringList LibraryWindowController::knownSimulatorFolders()
{
    QStringList folders;
    using common::SimulatorVersion;
    // The order of the versions decides the proposal: the dialogs use the first entry, so an
    // FS2002 folder comes before an FS2000 one.
    for (const SimulatorVersion version : {SimulatorVersion::FS2002, SimulatorVersion::FS2000}) {
        for (const QString &folder : common::SimulatorFolderCandidates(version)) {
            // Windows paths ignore case, so a folder found twice in different spelling is listed
            // once, as first met.
            if (folders.contains(folder, Qt::CaseInsensitive))
                continue;
            // Candidates are Windows paths, while QFileInfo needs the host's path. A folder that
            // has no host path, or holds no scenery.cfg, is left out.
            const QString host = platform::toHost(folder + kCfgName);
            if (!host.isEmpty() && QFileInfo(host).isFile())
                folders << folder;
        }
    }
    return folders;
}

} // namespace library::app
