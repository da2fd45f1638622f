#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>

// Writing that fails with the system's reason. A write that stops short (a disk that fills up)
// reports no reason of its own ("Unknown error"): going on with the rest, or flushing again, makes
// the system name it ("No space left on device"), and that becomes the device's errorString().

namespace platform {

// All size bytes, or false.
bool writeFully(QIODevice &device, const char *data, qint64 size);
inline bool writeFully(QIODevice &device, const QByteArray &bytes)
{
    return writeFully(device, bytes.constData(), bytes.size());
}

// Everything buffered, or false.
bool flushFully(QFileDevice &file);

// What an open file holds, on the disk itself (fsync), or false.
bool syncToDisk(QFileDevice &file);

} // namespace platform
