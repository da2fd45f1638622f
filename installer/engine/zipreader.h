#pragma once

#include "platform/uniquefd.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

struct zip;
struct zip_file;

namespace installer {

// A ZIP archive opened for reading through libzip, closed with the object. Only a regular file
// is opened (a FIFO or device would hang or never end).
class ZipReader {
public:
    explicit ZipReader(const QString &hostPath);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // A path that opens the very file this reader has open (even if its name now leads to
    // another), so other threads can read it with readers of their own; "" when there is none.
    QString reopenPath() const;
    qint64 count() const;

    struct Entry {
        QString name;     // as stored, decoded (UTF-8 when flagged or valid, else CP437)
        quint64 size = 0; // uncompressed; 0 when the archive does not say
        bool encrypted = false;
    };
    std::optional<Entry> entry(qint64 index) const;

    // One member's data, uncompressed (and decrypted) as it is read; closed with the object.
    // Plain stored and deflated members are inflated here, in large reads, with their size and
    // CRC checked at the end; other methods and encrypted members go through libzip.
    class Member {
    public:
        Member();
        ~Member();
        Member(Member &&other) noexcept;
        Member &operator=(Member &&other) noexcept;
        Member(const Member &) = delete;
        Member &operator=(const Member &) = delete;
        // Bytes read into buffer, 0 at the end, -1 when the data is damaged (or the password
        // was wrong after all: the check byte matches one password in 256).
        qint64 read(char *buffer, qint64 size);

    private:
        friend class ZipReader;
        struct State;
        std::unique_ptr<State> m_state;
    };

    enum class OpenResult { Opened, NeedsPassword, WrongPassword, Failed };
    // Opens a member; password is used only for an encrypted one (nullptr: none known).
    OpenResult openMember(qint64 index, const QByteArray *password, Member &member);

private:
    zip *m_zip = nullptr;
    platform::UniqueFd m_ownFd; // a second descriptor of the file, kept for reopenPath
};

// Overwrites the bytes of a secret before it is let go.
void WipeSecret(QByteArray &secret);

} // namespace installer
