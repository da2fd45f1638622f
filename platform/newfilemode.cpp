#include "platform/newfilemode.h"

#include <QFile>

#include <sys/stat.h>

namespace platform {

namespace {

mode_t currentUmask()
{
    // Linux shows the mask without changing it; setting it to read it back would leave other
    // threads (Qt has some) a moment with no mask at all.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.read(4096);
        const qsizetype at = text.indexOf("\nUmask:");
        if (at >= 0) {
            bool ok = false;
            const uint mask = text.mid(at + 7, text.indexOf('\n', at + 1) - at - 7).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask);
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

bool giveNewFileMode(QFileDevice &file)
{
    return file.handle() >= 0 && ::fchmod(file.handle(), 0666 & ~currentUmask()) == 0;
}

} // namespace platform
