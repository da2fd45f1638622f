#include "installer/engine/zipreader.h"

#include "platform/regularfile.h"

#include <QFile>

#include <zip.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace installer {

ZipReader::ZipReader(const QString &hostPath)
{
    QFile file;
    if (!platform::openRegularFile(file, hostPath))
        return;
    const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return;
    int error = 0;
    m_zip = zip_fdopen(fd, ZIP_RDONLY, &error);
    if (!m_zip)
        ::close(fd);   // zip_fdopen takes the descriptor only when it succeeds
}

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

qint64 ZipReader::count() const
{
    return m_zip ? qint64(zip_get_num_entries(m_zip, 0)) : 0;
}

std::optional<ZipReader::Entry> ZipReader::entry(qint64 index) const
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (!m_zip || zip_stat_index(m_zip, zip_uint64_t(index), ZIP_FL_ENC_GUESS, &st) != 0) {
        if (m_zip)
            zip_error_clear(m_zip);
        return std::nullopt;
    }
    Entry result;
    if (st.valid & ZIP_STAT_NAME)
        result.name = QString::fromUtf8(st.name);
    if (st.valid & ZIP_STAT_SIZE)
        result.size = st.size;
    result.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
    return result;
}

ZipReader::OpenResult ZipReader::openMember(qint64 index, const QByteArray *password, Member &member)
{
    member = Member();
    if (!m_zip)
        return OpenResult::Failed;
    zip_file *file = password ? zip_fopen_index_encrypted(m_zip, zip_uint64_t(index), 0, password->constData())
                              : zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    if (file) {
        member = Member(file);
        return OpenResult::Opened;
    }
    const int code = zip_error_code_zip(zip_get_error(m_zip));
    zip_error_clear(m_zip);
    if (code == ZIP_ER_NOPASSWD)
        return OpenResult::NeedsPassword;
    if (code == ZIP_ER_WRONGPASSWD)
        return OpenResult::WrongPassword;
    return OpenResult::Failed;
}

ZipReader::Member::~Member()
{
    if (m_file)
        zip_fclose(m_file);
}

ZipReader::Member::Member(Member &&other) noexcept : m_file(other.m_file)
{
    other.m_file = nullptr;
}

ZipReader::Member &ZipReader::Member::operator=(Member &&other) noexcept
{
    if (this != &other) {
        if (m_file)
            zip_fclose(m_file);
        m_file = other.m_file;
        other.m_file = nullptr;
    }
    return *this;
}

qint64 ZipReader::Member::read(char *buffer, qint64 size)
{
    if (!m_file)
        return -1;
    const zip_int64_t got = zip_fread(m_file, buffer, zip_uint64_t(size));
    return got < 0 ? -1 : qint64(got);
}

void WipeSecret(QByteArray &secret)
{
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), size_t(secret.size()));
    secret.clear();
}

} // namespace installer
