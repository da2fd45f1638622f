#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP into `received`, delivered by the event loop and by every
// pumpEvents, so that a program asked to end (a logout, Ctrl+C, a closed terminal) cleans up as
// when its window is closed. Only the first signal of each kind is caught: a second one ends the
// program at once, as it would without this, should the program hang. One object at a time
// catches them; the old handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when another object catches them already, or the pipe could not be made.
    bool isCatching() const { return m_notifier != nullptr; }

    // Ends the process at once, with the status of one the signal ended (128 + its number), once
    // the program has cleaned up; what is written to the standard streams goes out first.
    [[noreturn]] static void endProcess(int signalNumber);

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readPending();

    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    struct sigaction m_previous[3] = {};
};

} // namespace platform
