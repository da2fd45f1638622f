/*
 * Opens and creates the folders an archive is unpacked into, going down from one root descriptor a
 * component at a time. folder() asks spelling() how a name is already written on disk, opens or
 * makes it, and records new ones through added(). Listings and opened folders are cached under the
 * same case-blind key, so added() has to be told of new names to keep the listings true.
 */
#include "installer/engine/targetfolder.h"

#include "platform/folderfd.h"
#include "platform/folderlisting.h"

#include <QFile>

namespace installer {

namespace {

constexpr qsizetype kMostOpenFolders = 128;

QString keyOf(const QStringList &components)
{
    QStringList keys;
    keys.reserve(components.size());
    for (const QString &c : components)
        keys << platform::windowsNameKey(c);
    return keys.join(QLatin1Char('/'));
}

} // namespace

TargetFolder::TargetFolder(const QString &hostRoot)
    // The root itself is the folder the script named; links below it are never followed.
    : m_root(platform::openFolder(hostRoot))
{}

TargetFolder::Listing &TargetFolder::listing(const QString &key, int folderFd)
{
    std::shared_ptr<Listing> &slot = m_listings[key];
    if (slot)
        return *slot;
    // Stored before the folder is read: if reading fails, the empty listing stays and names are
    // used as given.
    slot = std::make_shared<Listing>();
    QList<QByteArray> names;
    if (!platform::namesInFolder(folderFd, names))
        return *slot;
    for (const QByteArray &encoded : names) {
        const QString name = QFile::decodeName(encoded);
        slot->exact.insert(name);
        slot->byKey.insert(platform::windowsNameKey(name), name);
    }
    return *slot;
}

QString TargetFolder::spelling(const QStringList &folderComponents, int folderFd, const QString &name)
{
    Listing &names = listing(keyOf(folderComponents), folderFd);
    if (names.exact.contains(name))
        return name;
    return names.byKey.value(platform::windowsNameKey(name), name);
}

void TargetFolder::added(const QStringList &folderComponents, const QString &spelling)
{
    // spelling() must have run for this folder before, since it creates the listing that is used
    // here.
    Listing &names = *m_listings[keyOf(folderComponents)];
    names.exact.insert(spelling);
    names.byKey.insert(platform::windowsNameKey(spelling), spelling);
}

platform::UniqueFd TargetFolder::folder(const QStringList &components)
{
    if (!m_root.isValid())
        return platform::UniqueFd();
    const QString key = keyOf(components);
    // The caller gets a duplicate and can close it while the cached descriptor stays open.
    if (const std::shared_ptr<platform::UniqueFd> opened = m_opened.value(key))
        return platform::duplicateFd(opened->get());

    platform::UniqueFd current = platform::duplicateFd(m_root.get());
    QStringList walked;
    for (const QString &component : components) {
        if (!current.isValid())
            return platform::UniqueFd();
        // If "Texture" exists, "TEXTURE" is opened as "Texture" instead of becoming a second
        // folder.
        const QString name = spelling(walked, current.get(), component);
        bool made = false;
        current = platform::openOrMakeFolderAt(current.get(), name, made);
        if (made)
            added(walked, name);
        walked << name;
    }
    if (!current.isValid())
        return platform::UniqueFd();
    // Clearing costs only a new walk later, as descriptors handed out are duplicates of their own.
    if (m_opened.size() >= kMostOpenFolders)
        m_opened.clear();
    m_opened.insert(key, std::make_shared<platform::UniqueFd>(platform::duplicateFd(current.get())));
    return current;
}

} // namespace installer
