#include "library/sceneryfolder.h"

#include "platform/drivemap.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

const QStringList kBglFilter{QStringLiteral("*.bgl")};

// Calls f for each *.bgl in the folder until it returns true; false when none did. A folder on
// a drive that is not mapped is not listed at all (an empty host path would be the current
// folder).
template <typename F>
bool anyBgl(const QString &sceneryFolder, QDir::Filters extra, F &&f)
{
    const QString host = platform::toHost(sceneryFolder);
    if (host.isEmpty())
        return false;
    QDirIterator it(host, kBglFilter, QDir::Files | QDir::NoDotAndDotDot | extra);
    while (it.hasNext()) {
        it.next();
        if (f(it))
            return true;
    }
    return false;
}

} // namespace

bool sceneryFolderHasVisibleBgl(const QString &sceneryFolder)
{
    return anyBgl(sceneryFolder, {}, [](const QDirIterator &) { return true; });
}

bool sceneryFolderHoldsBgl(const QString &sceneryFolder, const QString &bglName, qint32 bglSize)
{
    return anyBgl(sceneryFolder, QDir::Hidden | QDir::System, [&](const QDirIterator &it) {
        return it.fileName().compare(bglName, Qt::CaseInsensitive) == 0
               && (bglSize <= 0 || it.fileInfo().size() == bglSize);
    });
}
