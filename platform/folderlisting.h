#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace platform {

// The key under which Windows (and the drive map) takes two names of one folder to be the same:
// equal without regard to case.
QString windowsNameKey(const QString &name);

// The entries of one host folder, read once and looked up by the drive map's rule: the exact name
// first, else an existing name equal without regard to case, else the name as given. For a
// caller creating many files in one folder, where toHost would read the folder again for every
// name that is not there yet.
class FolderListing {
public:
    explicit FolderListing(const QString &hostFolder);

    // The host path for name inside the folder.
    QString hostPath(const QString &name) const;
    // Records an entry created under the spelling of hostPath(name).
    void add(const QString &spelling);

private:
    QString m_folder;
    QSet<QString> m_exact;
    QHash<QString, QString> m_byKey; // windowsNameKey -> first spelling seen
};

} // namespace platform
