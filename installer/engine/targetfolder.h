#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

namespace installer {

// A file descriptor closed with the object.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept : m_fd(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

// The folder an archive is unpacked into. Everything is created below it through descriptors:
// no link (already there or swapped in) is ever followed out of it. Names are looked up without
// regard to case among what exists, as Windows does, an exact match first.
class TargetFolder {
public:
    explicit TargetFolder(const QString &hostRoot);
    bool isOpen() const { return m_root.isValid(); }

    // The folder below the root named by the components, created where missing; invalid when a
    // component is a file or a link, or cannot be created.
    UniqueFd folder(const QStringList &components);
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

    UniqueFd m_root;
    QHash<QString, std::shared_ptr<Listing>> m_listings;   // by the folder's components, joined
    // Folders opened before, by the same key; a few dozen at most stay open.
    QHash<QString, std::shared_ptr<UniqueFd>> m_opened;
};

// A member's file written beside its final name under a reserved temporary name, put in place
// by one rename only when whole (the rename replaces a link, never writes through it); removed
// with the object otherwise.
class MemberFile {
public:
    MemberFile(int folderFd, const QString &finalName);
    ~MemberFile();
    MemberFile(const MemberFile &) = delete;
    MemberFile &operator=(const MemberFile &) = delete;

    bool isOpen() const { return m_fd.isValid(); }
    bool write(const char *data, qint64 size);
    qint64 written() const { return m_written; }
    bool commit();

private:
    int m_folder;
    QByteArray m_final;
    QByteArray m_temp;
    UniqueFd m_fd;
    qint64 m_written = 0;
    bool m_committed = false;
};

} // namespace installer
