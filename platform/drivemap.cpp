/*
 * Translates between drive-letter paths and host paths through the table m_roots. toHost picks a
 * root and leaves the remaining components to resolveCaseBlind; toWindows picks the longest root
 * that contains the path. For a path without a drive, toHost first calls toWindows on the current
 * folder to learn which drive it is on. The volume queries also start from hostRoot, so an
 * unmapped drive reaches them as an empty folder.
 */
#include "platform/drivemap.h"

#include "platform/caseblindpath.h"
#include "platform/diskinfo.h"
#include "platform/hostpath.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

void DriveMap::setDrive(QChar letter, const QString &hostRoot)
{
    // A letter set twice keeps the later folder. Lookups rely on the key being upper case.
    m_roots.insert(letter.toUpper(), cleanHostFolder(hostRoot));
}

QString DriveMap::toHost(const QString &windowsPath) const
{
    QString path = windowsPath;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (path.startsWith(QLatin1String("\\\\")))
        return {}; // network shares have no host form here
    QString base;
    QString rest;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':')) {
        base = hostRoot(path.left(2));
        if (base.isEmpty())
            return {};
        rest = path.mid(2);
    } else if (path.startsWith(QLatin1Char('\\'))) {
        // Root of the current folder's drive.
        const QString here = toWindows(QDir::currentPath());
        if (here.isEmpty())
            return {};
        base = hostRoot(here);
        rest = path;
    } else {
        // Relative to the current folder, through its Windows form so ".." stops at its drive.
        const QString here = toWindows(QDir::currentPath());
        // Recurses just once, since here begins with a drive letter: with C:\games as the current
        // folder, a.txt becomes C:\games\a.txt and takes the first branch.
        if (!here.isEmpty())
            return toHost(here + QLatin1Char('\\') + path);
        // No drive holds the current folder, so the path is resolved from the host's root instead
        // of failing.
        base = QStringLiteral("/");
        rest = QDir::currentPath().replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\') + path;
    }
    return resolveCaseBlind(base, rest.split(QLatin1Char('\\')));
}

QString DriveMap::toWindows(const QString &hostPath) const
{
    if (hostPath.isEmpty())
        return {};
    // Made absolute and freed of ".." before the comparison, which works on text alone.
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(hostPath));
    const auto match = [this](const QString &candidate) -> QString {
        QChar best;
        qsizetype bestLength = -1;
        for (auto it = m_roots.cbegin(); it != m_roots.cend(); ++it) {
            const QString &root = it.value();
            // The slash after the root keeps /ab from counting as inside /a. The root "/" already
            // ends in one and needs its own case.
            const bool inside = candidate == root
                                || (root == QLatin1String("/") ? candidate.startsWith(QLatin1Char('/'))
                                                               : candidate.startsWith(root + QLatin1Char('/')));
            // With C: on /a and D: on /a/b, the path /a/b/x.txt gives D:\x.txt, because length 4
            // beats 2. When two letters share a root, the strict comparison keeps the first in
            // letter order.
            if (inside && root.size() > bestLength) {
                best = it.key();
                bestLength = root.size();
            }
        }
        if (bestLength < 0)
            return {};
        QString rest = candidate.mid(bestLength);
        // A slash is left over for roots such as /a, but not for "/", whose length already covers
        // it.
        if (rest.startsWith(QLatin1Char('/')))
            rest.remove(0, 1);
        rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return QString(best) + QStringLiteral(":\\") + rest;
    };
    QString windows = match(path);
    if (windows.isEmpty()) {
        // The path may reach a drive root through a symbolic link.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // canonicalFilePath is empty for a path that does not exist, so this second try can help
        // only with existing ones.
        if (!canonical.isEmpty() && canonical != path)
            windows = match(canonical);
    }
    return windows;
}

QString argumentToWindows(const QString &hostPath)
{
    return toWindows(QFileInfo(hostPath).absoluteFilePath());
}

QStringList DriveMap::drives() const
{
    QStringList list;
    for (auto it = m_roots.cbegin(); it != m_roots.cend(); ++it)
        list.append(QString(it.key()) + QLatin1Char(':'));
    return list;
}

QString DriveMap::hostRoot(const QString &drive) const
{
    const auto letter = driveLetterOf(drive);
    return letter ? m_roots.value(*letter) : QString();
}

QString DriveMap::volumeLabel(const QString &drive, bool *ok) const
{
    const QString root = hostRoot(drive);
    const QFileInfo info(root);
    const bool readable = !root.isEmpty() && info.isDir() && info.isReadable();
    if (ok)
        *ok = readable;
    if (!readable)
        return {};
    // A label file that could be read settles the answer, even if its text trims to nothing; the
    // file system is asked only when the read gives no value.
    if (const auto label = readRegularFile(joinHost(root, QStringLiteral(".windows-label")), 4096))
        return QString::fromUtf8(*label).trimmed();
    return fileSystemLabel(root);
}

double DriveMap::freeBytes(const QString &drive) const
{
    return freeBytesOf(hostRoot(drive)).value_or(0);
}

QString DriveMap::tempFolder() const
{
    return makeTempFolder(m_temp) ? m_temp.windows : QString();
}

} // namespace platform
