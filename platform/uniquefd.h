#pragma once

#include <QString>

namespace platform {

// A file descriptor, closed with the object.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept : m_fd(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);
    // Closes the descriptor now; false when the system reports that what was written failed.
    bool close();

private:
    int m_fd = -1;
};

// A second descriptor of the same open file, closed when a program is started; invalid when the
// system gives none.
UniqueFd duplicateFd(int fd);
// A path that opens the very file a descriptor has open, even when its name now leads to another
// or to nothing; "" when the system gives none.
QString reopenPathOf(int fd);

} // namespace platform
