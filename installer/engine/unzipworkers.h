#pragma once

#include "installer/engine/targetfolder.h"
#include "installer/engine/zipreader.h"
#include "platform/stagedfileat.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace installer {

enum class WriteOutcome { Written, Failed, Stopped };

// Copies an opened member's data into its file in blocks; afterBlock(bytes written so far) runs
// after each block and stops the copy by returning false.
WriteOutcome WriteMember(ZipReader::Member &member, platform::StagedFileAt &file, std::vector<char> &buffer,
                         const std::function<bool(qint64)> &afterBlock);

// One member handed to a worker: it opens the member with a reader of its own and writes it
// under a temporary name in its folder. Putting it in place, the progress step and every event
// pump stay with the caller's thread, in member order.
struct MemberJob {
    qint64 index = 0;
    platform::UniqueFd folder;
    QString spelling;
    std::unique_ptr<platform::StagedFileAt> file; // set by the worker
    qint64 written = 0;                           // guarded by the workers' mutex
    bool done = false;                            // guarded too
    bool ok = false;
};

// Threads that inflate members side by side, each through its own reader of the same file.
class UnzipWorkers {
public:
    // reopenPath: ZipReader::reopenPath of the caller's reader.
    UnzipWorkers(const QString &reopenPath, int threads);
    ~UnzipWorkers(); // stops every job and joins the threads
    UnzipWorkers(const UnzipWorkers &) = delete;
    UnzipWorkers &operator=(const UnzipWorkers &) = delete;

    void submit(MemberJob &job);
    // Blocks until the job has written at least bytes or is done; returns whether it is done and
    // what it has written.
    bool waitFor(const MemberJob &job, qint64 bytes, qint64 &written);
    // Stops the running jobs at their next block, drops the queued ones and joins the threads.
    void stop();

    // Bytes between two reports of a job's progress (and two event pumps while waiting for it).
    static constexpr qint64 kReportEvery = 8 * 1024 * 1024;
    // How many threads suit this machine (0: extract on the calling thread); TORVEX_UNZIP_THREADS
    // overrides it, for measuring.
    static int suitableThreads();

private:
    void work();
    void finish(MemberJob &job, bool ok);

    QString m_path;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_progress;
    std::deque<MemberJob *> m_queue;
    std::atomic<bool> m_stopping{false};
    std::vector<std::thread> m_threads;
};

} // namespace installer
