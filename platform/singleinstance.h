#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace platform {

// One running instance per user: a lock file in the runtime folder.
class SingleInstance {
public:
    explicit SingleInstance(const QString &name);
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;
    // True when this process now holds the lock (or already held it).
    bool tryLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
