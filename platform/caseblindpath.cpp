#include "platform/caseblindpath.h"

#include "platform/folderlisting.h"
#include "platform/hostpath.h"

#include <QFile>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {

namespace {

bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

// The exact spelling costs one stat; only a name that is not there lists the folder, unsorted and
// only up to the first match, so creating many files in one folder stays cheap. ASCII names are
// compared as bytes (folding ASCII is all windowsNameKey does to them); only names beyond ASCII
// are decoded.
QString existingSpelling(const QString &hostFolder, const QString &name)
{
    const QByteArray exact = QFile::encodeName(joinHost(hostFolder, name));
    struct stat st {};
    if (::lstat(exact.constData(), &st) == 0)
        return name;
    const QByteArray wanted = QFile::encodeName(name);
    const bool wantedAscii = isAscii(wanted);
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(QFile::encodeName(hostFolder).constData()), ::closedir);
    if (!dir)
        return {};
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArray entryName = QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name));
        if (wantedAscii && isAscii(entryName)) {
            if (entryName.size() == wanted.size()
                && qstrnicmp(entryName.constData(), wanted.constData(), wanted.size()) == 0)
                return QFile::decodeName(entryName);
            continue;
        }
        const QString decoded = QFile::decodeName(entryName);
        if (windowsNameKey(decoded) == windowsNameKey(name))
            return decoded;
    }
    return {};
}

QString resolveCaseBlind(const QString &base, const QStringList &components)
{
    QStringList resolved;
    int missingFrom = -1; // index in resolved from which nothing exists any more
    for (const QString &component : components) {
        if (component.isEmpty() || component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            if (!resolved.isEmpty())
                resolved.removeLast();
            if (missingFrom >= resolved.size())
                missingFrom = -1;
            continue;
        }
        if (missingFrom < 0) {
            const QString folder = resolved.isEmpty() ? base : joinHost(base, resolved.join(QLatin1Char('/')));
            const QString spelling = existingSpelling(folder, component);
            if (!spelling.isEmpty()) {
                resolved.append(spelling);
                continue;
            }
            missingFrom = resolved.size();
        }
        resolved.append(component);
    }
    return resolved.isEmpty() ? base : joinHost(base, resolved.join(QLatin1Char('/')));
}

} // namespace platform
