/*
 * Carries a signal from its handler to the event loop as one byte through a socket pair: the
 * handler writes the number, and a notifier on the other end reads it and emits `received`. The
 * write end sits in a process-wide atomic, which also serves as the claim that keeps a second
 * object from catching.
 */
#include "platform/terminationsignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kCaught[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may only write to a descriptor; it finds it here.
std::atomic<int> g_writeFd{-1};

void onSignal(int signalNumber)
{
    // The signal may land between a failed call and its look at errno, which write() could
    // overwrite.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    const int fd = g_writeFd.load();
    if (fd >= 0)
        (void)!::write(fd, &byte, 1);
    errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0)
        return;
    // The claim succeeds only while no descriptor is stored; otherwise m_notifier stays null and
    // the destructor has nothing to undo.
    int expected = -1;
    if (!g_writeFd.compare_exchange_strong(expected, fds[1])) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    m_notifier = new QSocketNotifier(qintptr(m_readFd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action on the first delivery, so a repeat ends the
    // process; SA_RESTART resumes interrupted system calls.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 3; ++i)
        ::sigaction(kCaught[i], &action, &m_previous[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    // The old handlers return before the descriptors close, so no later signal writes to a closed
    // one.
    for (int i = 0; i < 3; ++i)
        ::sigaction(kCaught[i], &m_previous[i], nullptr);
    g_writeFd.store(-1);
    ::close(m_readFd);
    ::close(m_writeFd);
}

void TerminationSignals::endProcess(int signalNumber)
{
    // _exit does not flush stdio buffers. SIGTERM (15) gives status 143.
    std::fflush(nullptr);
    ::_exit(128 + signalNumber);
}

void TerminationSignals::readPending()
{
    // The socket does not block, so the loop ends once it is drained.
    unsigned char byte = 0;
    while (::read(m_readFd, &byte, 1) == 1)
        Q_EMIT received(int(byte));
}

} // namespace platform
