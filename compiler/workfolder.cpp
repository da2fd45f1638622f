#include "compiler/workfolder.h"

#include "common/fileprobe.h"
#include "compiler/compilemessages.h"
#include "platform/drivemap.h"
#include "platform/events.h"
#include "platform/removetree.h"
#include "platform/reservename.h"
#include "platform/trailingbackslash.h"

#include <QDir>
#include <QLockFile>

namespace compiler {

namespace {

const QString kWorkFolderName = QStringLiteral("Torvex_Auto");

enum class Lock { Taken, Held, Failed };

// Held by the compiler that uses the folder, beside it in the temporary folder (inside, it would
// travel into the program with the setup files). A lock left by a program that died is taken over.
Lock lockFolder(const QString &folder, std::unique_ptr<QLockFile> &lock)
{
    const QString host = platform::toHost(folder + QStringLiteral(".lock"));
    if (host.isEmpty())
        return Lock::Failed;
    lock = std::make_unique<QLockFile>(host);
    lock->setStaleLockTime(0); // a long compilation holds it as long as it runs
    if (lock->tryLock(0))
        return Lock::Taken;
    return lock->error() == QLockFile::LockFailedError ? Lock::Held : Lock::Failed;
}

} // namespace

void RemoveWorkFolder(const QString &workFolder)
{
    const QString path = platform::withoutTrailingBackslash(workFolder);
    if (path.isEmpty())
        return;
    const QString host = platform::toHost(path);
    if (host.isEmpty())
        return;
    // Read-only files go too (removing needs no right on the file here); a link in the folder's
    // place, or in it, is never followed.
    platform::removeFolderFiles(host, [] { platform::pumpEvents(); });
    QDir().rmdir(host);
    platform::pumpEvents();
}

WorkFolder::WorkFolder() = default;

WorkFolder::~WorkFolder()
{
    remove();
}

void WorkFolder::markUnpacked()
{
    m_path = platform::withTrailingBackslash(m_path);
}

void WorkFolder::remove()
{
    // Without the reservation the name may be another compiler's by now.
    if (m_lock)
        RemoveWorkFolder(m_path);
    m_lock.reset();
}

bool WorkFolder::prepare()
{
    // Another compilation in this window would otherwise leave the earlier folder behind.
    remove();
    m_path.clear();
    const QString base = common::GetTempFolder() + kWorkFolderName;
    for (int n = 1;; ++n) {
        const QString candidate = n == 1 ? base : base + QString::number(n);
        std::unique_ptr<QLockFile> lock;
        const Lock locked = lockFolder(candidate, lock);
        if (locked == Lock::Held)
            continue; // a running compiler's folder, whatever it holds now
        const QString host = platform::toHost(candidate);
        if (locked == Lock::Taken && !host.isEmpty()) {
            // Only the bare name is cleared away: what an earlier run left there is not ours to keep.
            if (n == 1)
                RemoveWorkFolder(candidate);
            const platform::Reservation made = platform::reserveFolder(host);
            if (made == platform::Reservation::Reserved) {
                m_path = candidate;
                m_lock = std::move(lock);
                return true;
            }
            if (made == platform::Reservation::Taken)
                continue;
        }
        ReportWriteFailure(candidate, QStringLiteral("The work folder could not be created."));
        return false;
    }
}

QString ReserveTempName(const QString &folder, const QString &base, const QString &extension, const QString &taken,
                        QString *error)
{
    for (int n = 0;; ++n) {
        if (n > 0)
            platform::pumpEvents();
        const QString candidate = folder + base + (n > 0 ? QString::number(n) : QString()) + extension;
        if (candidate.compare(taken, Qt::CaseInsensitive) == 0)
            continue;
        // The drive map finds an existing name without regard to case, so SETUP.SIF takes setup.sif.
        const QString host = platform::toHost(candidate);
        if (host.isEmpty()) {
            if (error)
                *error = QStringLiteral("Its drive is not mapped.");
            return QString();
        }
        switch (platform::reserveFile(host, error)) {
        case platform::Reservation::Reserved:
            return candidate;
        case platform::Reservation::Taken:
            break;
        case platform::Reservation::Failed:
            return QString();
        }
    }
}

} // namespace compiler
