#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// The names in one host folder, looked up as the drive map looks up a path component: the exact
// name first, else an existing name equal without regard to case, else the name as given. One
// listing serves a whole extraction instead of one listing per new file.
class FolderNames {
public:
    explicit FolderNames(const QString &hostFolder);

    // The host path for name inside the folder.
    QString hostPath(const QString &name) const;
    // Records a file created under the spelling of hostPath(name).
    void add(const QString &spelling);

private:
    QString m_folder;
    QSet<QString> m_exact;
    QHash<QString, QString> m_folded;   // case-folded name -> first existing spelling
};
