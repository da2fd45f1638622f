#pragma once

#include "platform/uniquefd.h"

#include <QByteArray>
#include <QString>

namespace platform {

// A file written in an open folder beside its final name under a reserved temporary name, put in
// place by one rename only when whole (the rename replaces a link, never writes through it);
// removed with the object otherwise.
class StagedFileAt {
public:
    StagedFileAt(int folderFd, const QString &finalName);
    ~StagedFileAt();
    StagedFileAt(const StagedFileAt &) = delete;
    StagedFileAt &operator=(const StagedFileAt &) = delete;

    bool isOpen() const { return m_fd.isValid(); }
    bool write(const char *data, qint64 size);
    qint64 written() const { return m_written; }
    bool commit();

private:
    int m_folder;
    QByteArray m_final;
    QByteArray m_temp;
    UniqueFd m_fd;
    qint64 m_written = 0;
    bool m_committed = false;
};

} // namespace platform
