#pragma once

#include <QString>
#include <QStringList>

namespace common {

// Text helpers on Windows paths ("\" separators).

// The last component: C:\a\b.txt -> b.txt, C:\a\b\ -> b, name -> name.
QString FileNameOf(const QString &path);
// The text before the first separator (all of it when none); text keeps what follows it.
QString NextToken(QString &text, const QString &separator);
// The folder part ending in "\": C:\x\y.sif -> C:\x\ ; "" when the path holds no "\".
QString FolderOf(const QString &path);
// Each folder level below the drive root (the first three characters), outermost first:
// C:\a\b -> C:\a, C:\a\b ; C:\a\b\ gives the same.
QStringList FolderLevels(const QString &folder);
// Whether two folder paths are the same text, letter case and one trailing "\" aside.
bool SameFolder(const QString &a, const QString &b);

} // namespace common
