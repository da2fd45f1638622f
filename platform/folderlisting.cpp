/*
 * Answers name lookups from two in-memory indexes filled by one read of the folder; an entry made
 * later is known only once it is passed to add.
 */
#include "platform/folderlisting.h"

#include <QDirIterator>

namespace platform {

QString windowsNameKey(const QString &name)
{
    return name.toCaseFolded();
}

FolderListing::FolderListing(const QString &hostFolder) : m_folder(hostFolder)
{
    QDirIterator entries(hostFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        add(entries.fileName());
    }
}

QString FolderListing::hostPath(const QString &name) const
{
    const QString spelling = m_exact.contains(name) ? name : m_byKey.value(windowsNameKey(name), name);
    return m_folder + QLatin1Char('/') + spelling;
}

void FolderListing::add(const QString &spelling)
{
    m_exact.insert(spelling);
    const QString key = windowsNameKey(spelling);
    // The first spelling keeps the key: with Readme and README both present, a lookup of readme
    // yields whichever the iterator gave first.
    if (!m_byKey.contains(key))
        m_byKey.insert(key, spelling);
}

} // namespace platform
