#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace platform {

// Outside files are read only when they are regular files (links followed): a FIFO would block
// for ever and a device such as /dev/zero never ends, yet both look like files to a plain open.

// Opens a host path for reading in `file` (already closed); false, with the reason in error,
// when it cannot be opened or is no regular file. Never blocks on a FIFO.
bool openRegularFile(QFile &file, const QString &hostPath, QString *error = nullptr,
                     QIODevice::OpenMode extraMode = QIODevice::NotOpen);

// The whole of a regular file of at most maxBytes; nothing (with the reason in error) otherwise.
std::optional<QByteArray> readRegularFile(const QString &hostPath, qint64 maxBytes, QString *error = nullptr);

} // namespace platform
