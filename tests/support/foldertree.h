#pragma once

#include <QDir>
#include <QDirIterator>
#include <QStringList>

// Every path under a host folder (hidden ones included), relative to it and sorted: a test
// compares two of them to see what an operation created, removed or left alone.
inline QStringList treeOf(const QString &hostFolder)
{
    QStringList paths;
    QDirIterator it(hostFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(hostFolder).relativeFilePath(it.next());
    paths.sort();
    return paths;
}
