#pragma once

#include "platform/uniquefd.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace installer {

// The folder an archive is unpacked into. Everything is created below it through descriptors:
// no link (already there or swapped in) is ever followed out of it. Names are looked up without
// regard to case among what exists, as Windows does, an exact match first.
class TargetFolder {
public:
    explicit TargetFolder(const QString &hostRoot);
    bool isOpen() const { return m_root.isValid(); }

    // The folder below the root named by the components, created where missing; invalid when a
    // component is a file or a link, or cannot be created.
    platform::UniqueFd folder(const QStringList &components);
    // The spelling under which name is (or will be) found in the folder reached by components.
    QString spelling(const QStringList &folderComponents, int folderFd, const QString &name);
    // Records a name created in that folder.
    void added(const QStringList &folderComponents, const QString &spelling);

private:
    struct Listing {
        QSet<QString> exact;
        QHash<QString, QString> byKey;
    };
    Listing &listing(const QString &key, int folderFd);

    platform::UniqueFd m_root;
    QHash<QString, std::shared_ptr<Listing>> m_listings; // by the folder's components, joined
    // Folders opened before, by the same key; a few dozen at most stay open.
    QHash<QString, std::shared_ptr<platform::UniqueFd>> m_opened;
};

} // namespace installer
