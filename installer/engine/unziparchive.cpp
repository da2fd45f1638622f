#include "installer/engine/unziparchive.h"

#include "common/fileprobe.h"
#include "installer/engine/installerstate.h"
#include "installer/engine/installhost.h"
#include "installer/engine/membername.h"
#include "installer/engine/targetfolder.h"
#include "installer/engine/unzipworkers.h"
#include "installer/engine/zippassword.h"
#include "installer/engine/zipreader.h"
#include "platform/drivemap.h"

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace installer {

namespace {

// Members handed out ahead of the one whose step comes next, per worker.
constexpr int kAheadPerWorker = 4;

// Members are taken in archive order. Plain ones are inflated on worker threads a few members
// ahead; encrypted ones (they may ask for the password) on this thread once those before them are
// done. Each member is put in place, stepped and followed by a yield here, in order.
class Extraction {
public:
    Extraction(ZipReader &zip, TargetFolder &target, InstallHost &host, qint64 range, qint64 value)
        : m_zip(zip), m_target(target), m_host(host), m_passwords(host.state()), m_range(range), m_value(value)
    {
        const int threads = UnzipWorkers::suitableThreads();
        const QString reopen = m_zip.reopenPath();
        if (threads > 0 && !reopen.isEmpty() && m_zip.count() > 1) {
            m_workers = std::make_unique<UnzipWorkers>(reopen, threads);
            m_ahead = size_t(threads * kAheadPerWorker);
        }
    }

    ~Extraction()
    {
        // Jobs still out (after a Cancel) are stopped before their files are removed.
        if (m_workers)
            m_workers->stop();
    }

    bool run()
    {
        const qint64 count = m_zip.count();
        for (qint64 index = 0; index < count; ++index) {
            auto job = std::make_unique<MemberJob>();
            job->index = index;
            const std::optional<ZipReader::Entry> entry = m_zip.entry(index);
            const bool ready = entry && prepare(*entry, *job);
            if (ready && (entry->encrypted || !m_workers)) {
                // Its password prompt, if any, comes after the steps of the members before it.
                if (!completeAll())
                    return false;
                job->ok = extractHere(*job, entry->encrypted);
                if (!job->ok && m_cancelled)
                    return false;
                job->done = true;
            } else if (ready) {
                // Created here: file creation does not scale across threads on a journalling
                // file system, inflating and writing the data does.
                job->file = std::make_unique<platform::StagedFileAt>(job->folder.get(), job->spelling);
                m_workers->submit(*job);
            } else {
                job->done = true;
            }
            m_pending.push_back(std::move(job));
            while (m_pending.size() > m_ahead) {
                if (!completeFirst())
                    return false;
            }
        }
        return completeAll();
    }

private:
    // The member's folder (created) and the spelling of its file; false for a member that is
    // skipped (unsafe name, no folder) or only a folder.
    bool prepare(const ZipReader::Entry &entry, MemberJob &job)
    {
        const std::optional<MemberPath> path = SafeMemberPath(entry.name);
        if (!path)
            return false;
        QStringList folders = path->components;
        const QString name = path->isFolder ? QString() : folders.takeLast();
        job.folder = m_target.folder(path->isFolder ? path->components : folders);
        if (!job.folder.isValid() || path->isFolder)
            return false;
        job.spelling = m_target.spelling(folders, job.folder.get(), name);
        // Reserved now: a later member differing only in case is the same file.
        m_target.added(folders, job.spelling);
        return true;
    }

    // Writes a member on this thread, yielding as a long one goes; false when skipped or
    // cancelled (m_cancelled).
    bool extractHere(MemberJob &job, bool encrypted)
    {
        ZipReader::Member member;
        if (!OpenWithPassword(m_zip, job.index, encrypted, m_passwords, member))
            return false;
        job.file = std::make_unique<platform::StagedFileAt>(job.folder.get(), job.spelling);
        if (!job.file->isOpen())
            return false;
        qint64 next = UnzipWorkers::kReportEvery;
        const WriteOutcome outcome = WriteMember(member, *job.file, m_buffer, [&](qint64 written) {
            while (written >= next) {
                next += UnzipWorkers::kReportEvery;
                if (!m_host.yield()) {
                    m_cancelled = true;
                    return false;
                }
            }
            return true;
        });
        job.written = job.file->written();
        return outcome == WriteOutcome::Written;
    }

    // Waits for the first pending member (yielding as a long one goes), puts it in place and
    // steps the bar. False when the person confirmed Cancel.
    bool completeFirst()
    {
        MemberJob &job = *m_pending.front();
        if (!job.done) {
            qint64 next = UnzipWorkers::kReportEvery;
            qint64 written = 0;
            for (;;) {
                const bool done = m_workers->waitFor(job, next, written);
                while (written >= next) {
                    next += UnzipWorkers::kReportEvery;
                    if (!m_host.yield())
                        return false;
                }
                if (done)
                    break;
            }
        }
        qint64 written = 0;
        if (job.ok && job.file && job.file->commit())
            written = job.file->written();
        m_pending.pop_front();
        // Every member is followed by a step (0 for a folder or a skipped one) and a yield.
        m_value = qMin(m_value + ProgressUnits(double(written)), m_range);
        m_host.setCurrentValue(m_value);
        return m_host.yield();
    }

    bool completeAll()
    {
        while (!m_pending.empty()) {
            if (!completeFirst())
                return false;
        }
        return true;
    }

    ZipReader &m_zip;
    TargetFolder &m_target;
    InstallHost &m_host;
    PasswordSource m_passwords;
    const qint64 m_range;
    qint64 m_value;
    std::unique_ptr<UnzipWorkers> m_workers;
    size_t m_ahead = 0;
    std::deque<std::unique_ptr<MemberJob>> m_pending;
    std::vector<char> m_buffer;
    bool m_cancelled = false;
};

} // namespace

qint64 ProgressUnits(double bytes)
{
    return qint64(std::nearbyint(bytes / 10000.0));
}

bool UnzipArchive(const QString &archive, const QString &folder, InstallHost &host, CommandPosition position)
{
    if (!common::FileExists(archive, true) || !common::FileExists(folder, false))
        return true;
    ZipReader zip(platform::toHost(archive));

    // Listing pass: the total of the uncompressed sizes sets the range. A total past what a
    // 16-bit bar holds keeps its true value: the host's range is wide.
    double total = 0;
    for (qint64 index = 0; index < zip.count(); ++index) {
        if (const std::optional<ZipReader::Entry> entry = zip.entry(index))
            total += double(entry->size);
    }
    const qint64 range = ProgressUnits(total);
    host.setCurrentRange(range);

    bool goOn = true;
    TargetFolder target(platform::toHost(folder));
    if (zip.isOpen() && target.isOpen())
        goOn = Extraction(zip, target, host, range, position.number).run();
    if (goOn)
        host.setCurrentRange(position.count + 1);
    return goOn;
}

} // namespace installer
