#include "common/fullwrite.h"

namespace {

// A buffered file keeps the part a short flush left, and flushing it again gives the reason.
void nameTheReason(QIODevice &device)
{
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->flush();
}

} // namespace

bool WriteFully(QIODevice &device, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        if (written <= 0) {
            nameTheReason(device);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool FlushFully(QFileDevice &file)
{
    if (file.flush())
        return true;
    file.flush();
    return false;
}
