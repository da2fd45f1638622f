#include "platform/fullwrite.h"

#include <unistd.h>

namespace platform {

bool writeFully(QIODevice &device, const char *data, qint64 size)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    bool cutShort = false;
    while (size > 0) {
        const qint64 written = device.write(data, size);
        if (written <= 0) {
            // A buffered file keeps the part a short flush left, and flushing it again gives the reason.
            if (file)
                file->flush();
            return false;
        }
        cutShort = cutShort || written < size;
        data += written;
        size -= written;
    }
    // After a short write a buffered file may hold the rest, whose failure would surface later
    // and without a reason: it goes to the disk now.
    return !cutShort || !file || flushFully(*file);
}

bool flushFully(QFileDevice &file)
{
    if (file.flush())
        return true;
    file.flush();
    return false;
}

bool syncToDisk(QFileDevice &file)
{
    return ::fsync(file.handle()) == 0;
}

} // namespace platform
