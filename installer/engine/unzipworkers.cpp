/*
 * Inflates archive members on a small pool of threads while the caller's thread keeps their order.
 * submit() queues a pointer to a job, work() takes jobs first in, first out and writes each
 * through WriteMember(), and waitFor() lets the caller follow one job's byte count until finish()
 * marks it done. One mutex guards the queue and the jobs' progress. The caller owns the jobs and
 * must keep them alive until they are done or stop() has returned.
 */
#include "installer/engine/unzipworkers.h"

#include <QtGlobal>

#include <algorithm>

namespace installer {

namespace {
constexpr qint64 kBlockSize = 256 * 1024;
constexpr int kMostThreads = 4;
} // namespace

WriteOutcome WriteMember(ZipReader::Member &member, platform::StagedFileAt &file, std::vector<char> &buffer,
                         const std::function<bool(qint64)> &afterBlock)
{
    if (buffer.size() < size_t(kBlockSize))
        buffer.resize(size_t(kBlockSize));
    for (;;) {
        const qint64 got = member.read(buffer.data(), kBlockSize);
        if (got < 0)
            return WriteOutcome::Failed; // damaged (or a wrong password after all)
        if (got == 0)
            return WriteOutcome::Written;
        if (!file.write(buffer.data(), got))
            return WriteOutcome::Failed;
        if (afterBlock && !afterBlock(file.written()))
            return WriteOutcome::Stopped;
    }
}

int UnzipWorkers::suitableThreads()
{
    bool set = false;
    const int wanted = qEnvironmentVariableIntValue("TORVEX_UNZIP_THREADS", &set);
    // A value that is not a number leaves set false and falls through to the core count; 0 turns
    // the threads off, and 100 is cut to 64.
    if (set)
        return std::clamp(wanted, 0, 64);
    const int cores = int(std::thread::hardware_concurrency());
    return cores < 2 ? 0 : std::min(cores, kMostThreads);
}

UnzipWorkers::UnzipWorkers(const QString &reopenPath, int threads) : m_path(reopenPath)
{
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { work(); });
}

UnzipWorkers::~UnzipWorkers()
{
    stop();
}

void UnzipWorkers::submit(MemberJob &job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(&job);
    }
    m_queued.notify_one();
}

bool UnzipWorkers::waitFor(const MemberJob &job, qint64 bytes, qint64 &written)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_progress.wait(lock, [&] { return job.done || job.written >= bytes; });
    written = job.written;
    return job.done;
}

void UnzipWorkers::stop()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // Queued jobs are marked done with ok still false, so a thread blocked in waitFor() on one
        // wakes instead of waiting for good.
        for (MemberJob *job : m_queue)
            job->done = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    m_progress.notify_all();
    for (std::thread &thread : m_threads) {
        if (thread.joinable())
            thread.join();
    }
    m_threads.clear();
}

void UnzipWorkers::finish(MemberJob &job, bool ok)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Both change under one lock, so whoever sees done through waitFor() also sees the final
        // ok.
        job.ok = ok;
        job.done = true;
    }
    m_progress.notify_all();
}

void UnzipWorkers::work()
{
    // One reader per thread, as a libzip archive handle must not be used by several threads at
    // once. It outlives each member opened below.
    ZipReader zip(m_path);
    std::vector<char> buffer;
    for (;;) {
        MemberJob *job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            job = m_queue.front();
            m_queue.pop_front();
        }
        ZipReader::Member member;
        if (zip.openMember(job->index, nullptr, member) != ZipReader::OpenResult::Opened) {
            finish(*job, false);
            continue;
        }
        if (!job->file)
            job->file = std::make_unique<platform::StagedFileAt>(job->folder.get(), job->spelling);
        if (!job->file->isOpen()) {
            finish(*job, false);
            continue;
        }
        qint64 reported = 0;
        const WriteOutcome outcome = WriteMember(member, *job->file, buffer, [&](qint64 written) {
            if (m_stopping)
                return false;
            // With full 256 KiB blocks this holds at every 32nd block, which keeps locking and
            // wake-ups rare.
            if (written - reported >= kReportEvery) {
                reported = written;
                {
                    const std::lock_guard<std::mutex> lock(m_mutex);
                    job->written = written;
                }
                m_progress.notify_all();
            }
            return true;
        });
        {
            // Adds the tail past the last report before finish(): a 10 MiB member has reported 8
            // MiB, and its waiter must still read 10.
            const std::lock_guard<std::mutex> lock(m_mutex);
            job->written = job->file->written();
        }
        finish(*job, outcome == WriteOutcome::Written);
    }
}

} // namespace installer
