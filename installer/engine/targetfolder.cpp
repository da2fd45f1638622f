#include "installer/engine/targetfolder.h"

#include "platform/folderlisting.h"

#include <QFile>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace installer {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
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

void UniqueFd::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

TargetFolder::TargetFolder(const QString &hostRoot)
{
    // The root itself is the folder the script named; links below it are never followed.
    m_root.reset(::open(QFile::encodeName(hostRoot).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

TargetFolder::Listing &TargetFolder::listing(const QString &key, int folderFd)
{
    std::shared_ptr<Listing> &slot = m_listings[key];
    if (slot)
        return *slot;
    slot = std::make_shared<Listing>();
    const int fd = ::openat(folderFd, ".", kFolderFlags);
    if (fd < 0)
        return *slot;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return *slot;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name == QLatin1String(".") || name == QLatin1String(".."))
            continue;
        slot->exact.insert(name);
        slot->byKey.insert(platform::windowsNameKey(name), name);
    }
    ::closedir(dir);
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
    Listing &names = *m_listings[keyOf(folderComponents)];
    names.exact.insert(spelling);
    names.byKey.insert(platform::windowsNameKey(spelling), spelling);
}

UniqueFd TargetFolder::folder(const QStringList &components)
{
    if (!m_root.isValid())
        return UniqueFd();
    const QString key = keyOf(components);
    if (const std::shared_ptr<UniqueFd> opened = m_opened.value(key))
        return UniqueFd(::fcntl(opened->get(), F_DUPFD_CLOEXEC, 0));

    UniqueFd current(::fcntl(m_root.get(), F_DUPFD_CLOEXEC, 0));
    QStringList walked;
    for (const QString &component : components) {
        if (!current.isValid())
            return UniqueFd();
        const QString name = spelling(walked, current.get(), component);
        const QByteArray encoded = QFile::encodeName(name);
        int fd = ::openat(current.get(), encoded.constData(), kFolderFlags);
        if (fd < 0 && errno == ENOENT) {
            if (::mkdirat(current.get(), encoded.constData(), 0777) == 0)
                added(walked, name);
            fd = ::openat(current.get(), encoded.constData(), kFolderFlags);
        }
        current.reset(fd);
        walked << name;
    }
    if (!current.isValid())
        return UniqueFd();
    if (m_opened.size() >= kMostOpenFolders)
        m_opened.clear();
    m_opened.insert(key, std::make_shared<UniqueFd>(::fcntl(current.get(), F_DUPFD_CLOEXEC, 0)));
    return current;
}

MemberFile::MemberFile(int folderFd, const QString &finalName)
    : m_folder(folderFd), m_final(QFile::encodeName(finalName))
{
    for (int attempt = 0; attempt < 100 && !m_fd.isValid(); ++attempt) {
        m_temp = ".torvex-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        m_fd.reset(::openat(m_folder, m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0666));
        if (!m_fd.isValid() && errno != EEXIST)
            break;
    }
}

MemberFile::~MemberFile()
{
    m_fd.reset();
    if (!m_committed && !m_temp.isEmpty())
        ::unlinkat(m_folder, m_temp.constData(), 0);
}

bool MemberFile::write(const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(m_fd.get(), data, size_t(size));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += done;
        size -= done;
        m_written += done;
    }
    return true;
}

bool MemberFile::commit()
{
    if (!m_fd.isValid() || ::close(m_fd.release()) != 0)
        return false;
    if (::renameat(m_folder, m_temp.constData(), m_folder, m_final.constData()) != 0)
        return false;
    m_committed = true;
    return true;
}

} // namespace installer
