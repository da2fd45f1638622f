#include "library/sceneryfolder.h"

#include "platform/drivemap.h"

#include <QDirIterator>
#include <QFileInfo>

namespace library {

namespace {

const QLatin1String kBglSuffix(".bgl");

// Calls f for each *.bgl in the folder until it returns true; false when none did. A folder on
// a drive that is not mapped is not listed at all (an empty host path would be the current
// folder). The suffix is tested by hand: a name filter costs a pattern match per entry, and
// libraries list thousands of these folders.
template <typename F>
bool anyBgl(const QString &sceneryFolder, QDir::Filters extra, F &&f)
{
    const QString host = platform::toHost(sceneryFolder);
    if (host.isEmpty())
        return false;
    QDirIterator it(host, QDir::Files | QDir::NoDotAndDotDot | extra);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().endsWith(kBglSuffix, Qt::CaseInsensitive) && f(it))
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

} // namespace library
