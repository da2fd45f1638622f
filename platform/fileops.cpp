#include "platform/fileops.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace platform {

namespace {

// Plain glob of "*" and "?" over the whole text, without regard to case.
bool globMatch(QStringView text, QStringView pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starP = p++;
            starT = t;
        } else if (p < pattern.size()
                   && (pattern.at(p) == QLatin1Char('?')
                       || pattern.at(p).toCaseFolded() == text.at(t).toCaseFolded())) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

struct Source {
    QString folder;   // the folder holding the items
    QString pattern;  // a wildcard pattern, or ""
    QString item;     // a single file or folder, or ""
};

// Splits "folder/pattern" from a single item; nothing when the source does not exist.
std::optional<Source> parseSource(const QString &hostSource)
{
    QString path = hostSource;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (hasWildcard(name)) {
        if (!info.dir().exists())
            return std::nullopt;
        return Source{info.absolutePath(), name, QString()};
    }
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    return Source{info.absolutePath(), QString(), info.absoluteFilePath()};
}

QStringList itemsOf(const Source &source)
{
    if (source.pattern.isEmpty())
        return {source.item};
    QStringList items;
    for (const QString &name : matchingFiles(source.folder, source.pattern))
        items.append(source.folder + QLatin1Char('/') + name);
    return items;
}

bool copyFileReplacing(const QString &from, const QString &to)
{
    if (QFileInfo(to).isDir() && !QFileInfo(to).isSymLink())
        return false;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        QFile::remove(to);
    return QFile::copy(from, to);
}

// Copies a file or a folder tree to the path "to", merging into existing folders.
bool copyEntry(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (!info.isDir() || info.isSymLink())
        return copyFileReplacing(from, to);
    bool ok = QDir().mkpath(to);
    const QStringList entries = QDir(from).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries)
        ok = copyEntry(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name) && ok;
    return ok;
}

bool isInside(const QString &path, const QString &folder)
{
    const QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    return p == f || p.startsWith(f + QLatin1Char('/'));
}

// Moves a file or folder tree to "to": a rename where possible, else a merge that copies and
// removes what it copied (other file systems, or a destination that exists already).
bool moveEntry(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    const QFileInfo target(to);
    if (!target.exists() && !target.isSymLink() && QFile::rename(from, to))
        return true;
    if (!info.isDir() || info.isSymLink()) {
        if (target.exists() && !target.isDir()) {
            if (QFile::remove(to) && QFile::rename(from, to))
                return true;
        }
        return copyFileReplacing(from, to) && QFile::remove(from);
    }
    bool ok = QDir().mkpath(to);
    const QStringList entries = QDir(from).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries)
        ok = moveEntry(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name) && ok;
    return QDir().rmdir(from) && ok;
}

template <typename Operation>
bool transfer(const QString &hostSource, const QString &hostDestinationFolder, Operation op)
{
    const auto source = parseSource(hostSource);
    const QFileInfo destination(hostDestinationFolder);
    if (!source || !destination.isDir())
        return false;
    const QString destFolder = destination.absoluteFilePath();
    bool ok = true;
    for (const QString &item : itemsOf(*source)) {
        const QString target = destFolder + QLatin1Char('/') + QFileInfo(item).fileName();
        if (QFileInfo(item).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
            continue; // already where it should go
        if (QFileInfo(item).isDir() && isInside(destFolder, item)) {
            ok = false; // a folder into itself would never end
            continue;
        }
        ok = op(item, target) && ok;
    }
    return ok;
}

} // namespace

bool hasWildcard(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

bool matchesWildcard(const QString &name, const QString &pattern)
{
    if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*"))
        return true;
    if (globMatch(name, pattern))
        return true;
    const bool nameHasDot = name.contains(QLatin1Char('.'));
    // "README" matches "READ?E.*" and "README.": the name without an extension.
    if (!nameHasDot) {
        if (pattern.endsWith(QLatin1String(".*")))
            return globMatch(name, QStringView(pattern).chopped(2));
        if (pattern.endsWith(QLatin1Char('.')))
            return globMatch(name, QStringView(pattern).chopped(1));
    }
    // A "?" may also stand for nothing at the end of the base name or extension ("a?.b?" matches
    // "a.b"): retry with trailing question marks before a dot or at the end dropped.
    if (pattern.contains(QLatin1Char('?'))) {
        QString relaxed = pattern;
        relaxed.replace(QRegularExpression(QStringLiteral("\\?+(?=\\.|$)")), QString());
        if (relaxed != pattern && !relaxed.isEmpty())
            return matchesWildcard(name, relaxed);
    }
    return false;
}

QStringList matchingFiles(const QString &hostFolder, const QString &pattern)
{
    QStringList names;
    const QStringList files = QDir(hostFolder).entryList(
        QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : files) {
        if (matchesWildcard(name, pattern))
            names.append(name);
    }
    return names;
}

bool trashItems(const QString &hostSource)
{
    const auto source = parseSource(hostSource);
    if (!source)
        return false;
    bool ok = true;
    for (const QString &item : itemsOf(*source))
        ok = QFile::moveToTrash(item) && ok;
    return ok;
}

bool copyItems(const QString &hostSource, const QString &hostDestinationFolder)
{
    return transfer(hostSource, hostDestinationFolder, copyEntry);
}

bool moveItems(const QString &hostSource, const QString &hostDestinationFolder)
{
    return transfer(hostSource, hostDestinationFolder, moveEntry);
}

bool removeTree(const QString &hostPath)
{
    const QFileInfo info(hostPath);
    if (info.isDir() && !info.isSymLink())
        return QDir(hostPath).removeRecursively();
    if (info.exists() || info.isSymLink())
        return QFile::remove(hostPath);
    return true;
}

} // namespace platform
