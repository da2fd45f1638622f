#pragma once

#include "platform/uniquefd.h"

#include <QString>

namespace library {

// Held by a program while it loads, changes and saves one scenery.cfg, so that two programs at
// once never overwrite each other's change. It is an advisory lock (flock) on the hidden file
// ".<name>.lock" beside the library (the name lower-cased: "Scenery.cfg" and "scenery.cfg" are
// one file to the simulator). The system drops it however the program ends, so a killed run
// leaves nothing that blocks the next one.
class SceneryCfgLock {
public:
    // How long a command waits for another program's change to finish.
    static constexpr int kDefaultWaitMs = 30000;

    // Takes the lock for the library at a Windows path, waiting up to waitMs for another holder
    // (0: only tries). isLocked() tells whether it was had.
    explicit SceneryCfgLock(const QString &cfgWindowsPath, int waitMs = kDefaultWaitMs);
    ~SceneryCfgLock();
    SceneryCfgLock(const SceneryCfgLock &) = delete;
    SceneryCfgLock &operator=(const SceneryCfgLock &) = delete;
    SceneryCfgLock(SceneryCfgLock &&other) noexcept;
    SceneryCfgLock &operator=(SceneryCfgLock &&other) noexcept;

    bool isLocked() const { return m_fd.isValid(); }
    // Why the lock could not be had, a sentence naming the library; "" when locked.
    const QString &errorString() const { return m_error; }
    // Gives the lock up before the object goes.
    void unlock();

    // The host path of the lock file for a library ("" when its drive is not mapped).
    static QString lockFileFor(const QString &cfgWindowsPath);

private:
    platform::UniqueFd m_fd;
    QString m_error;
};

} // namespace library
