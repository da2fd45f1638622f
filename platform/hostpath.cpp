/*
 * Works on path text alone, apart from the current directory that relative paths are resolved
 * against; no path is checked for existence.
 */
#include "platform/hostpath.h"

#include <QDir>

namespace platform {

QString cleanHostFolder(const QString &hostFolder)
{
    QString root = QDir::cleanPath(QDir::current().absoluteFilePath(hostFolder));
    if (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    return root;
}

QString joinHost(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

std::optional<QChar> driveLetterOf(const QString &text)
{
    if (text.isEmpty() || text.at(0).unicode() > 127 || !text.at(0).isLetter())
        return std::nullopt;
    // A lone letter passes, and so does anything after a colon: "c:foo" gives C, "cd" nothing.
    if (text.size() > 1 && text.at(1) != QLatin1Char(':'))
        return std::nullopt;
    return text.at(0).toUpper();
}

} // namespace platform
