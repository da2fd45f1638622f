#include "library/sceneryfolder.h"

#include "platform/drivemap.h"

#include <QDirIterator>
#include <QFileInfo>

namespace {

const QStringList kBglFilter{QStringLiteral("*.bgl")};

QDirIterator bglFiles(const QString &sceneryFolder, QDir::Filters extra)
{
    const QString host = platform::toHost(sceneryFolder);
    // An unmapped drive gives "", which QDirIterator would take as the current folder.
    return QDirIterator(host.isEmpty() ? QStringLiteral("/nonexistent-drive") : host, kBglFilter,
                        QDir::Files | QDir::NoDotAndDotDot | extra);
}

} // namespace

bool sceneryFolderHasVisibleBgl(const QString &sceneryFolder)
{
    QDirIterator it = bglFiles(sceneryFolder, {});
    return it.hasNext();
}

bool sceneryFolderHoldsBgl(const QString &sceneryFolder, const QString &bglName, qint32 bglSize)
{
    QDirIterator it = bglFiles(sceneryFolder, QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().compare(bglName, Qt::CaseInsensitive) != 0)
            continue;
        if (bglSize <= 0 || it.fileInfo().size() == bglSize)
            return true;
    }
    return false;
}
