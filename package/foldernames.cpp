/*
 * Lists a folder once and then answers lookups from memory, so a file created later is known only
 * after add().
 */
#include "package/foldernames.h"

#include <QDir>

FolderNames::FolderNames(const QString &hostFolder) : m_folder(hostFolder)
{
    const QStringList entries = QDir(hostFolder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries)
        add(entry);
}

QString FolderNames::hostPath(const QString &name) const
{
    const QString spelling = m_exact.contains(name) ? name : m_folded.value(name.toCaseFolded(), name);
    return m_folder + QLatin1Char('/') + spelling;
}

void FolderNames::add(const QString &spelling)
{
    m_exact.insert(spelling);
    // The first spelling wins: after add("Readme") and add("README"), "readme" still finds
    // "Readme".
    m_folded.insert(spelling.toCaseFolded(), m_folded.value(spelling.toCaseFolded(), spelling));
}
