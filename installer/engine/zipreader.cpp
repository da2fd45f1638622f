/*
 * Reads ZIP members through libzip, doing the inflating itself where it can. openMember() looks at
 * a member's method and encryption and sets up a State: plain stored or deflated data is fetched
 * raw and checked here against the listed size and CRC, anything else is decoded by libzip.
 * Member::read() then passes blocks out until it returns 0 or -1. Reading a Member needs its
 * ZipReader still alive, as the destructor discards the archive under it.
 */
#include "installer/engine/zipreader.h"

#include "platform/regularfile.h"
#include "platform/uniquefd.h"

#include <QFile>

#include <zip.h>
#include <zlib.h>

#include <cstring>
#include <vector>

namespace installer {

ZipReader::ZipReader(const QString &hostPath)
{
    QFile file;
    if (!platform::openRegularFile(file, hostPath))
        return;
    // A duplicate, because file closes its own descriptor when the constructor returns.
    platform::UniqueFd fd = platform::duplicateFd(file.handle());
    if (!fd.isValid())
        return;
    int error = 0;
    m_zip = zip_fdopen(fd.get(), ZIP_RDONLY, &error);
    if (!m_zip)
        return;
    fd.release(); // zip_fdopen takes the descriptor only when it succeeds
    // The first duplicate now belongs to libzip, so reopenPath() gets one of its own. If this one
    // fails the archive still reads, but reopenPath() returns an empty string.
    m_ownFd = platform::duplicateFd(file.handle());
}

ZipReader::~ZipReader()
{
    if (m_zip)
        zip_discard(m_zip);
}

QString ZipReader::reopenPath() const
{
    return m_ownFd.isValid() ? platform::reopenPathOf(m_ownFd.get()) : QString();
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

namespace {
constexpr size_t kInputSize = 256 * 1024;
}

struct ZipReader::Member::State {
    enum class Mode { Decoded, Stored, Deflated };
    zip_file *file = nullptr;
    Mode mode = Mode::Decoded;
    z_stream stream{};
    bool streamReady = false;
    std::vector<unsigned char> input;
    bool inputEnded = false;
    bool ended = false;
    quint64 produced = 0;
    quint32 crc = 0;
    quint64 expectedSize = 0;
    quint32 expectedCrc = 0;

    ~State()
    {
        if (streamReady)
            inflateEnd(&stream);
        if (file)
            zip_fclose(file);
    }

    // At the end of the data: whole and unchanged, or damaged.
    qint64 finish(qint64 got) const { return produced == expectedSize && crc == expectedCrc ? got : -1; }

    // A stored member of 300 000 bytes read in 262 144-byte blocks gives 262 144, then 37 856 with
    // the size and CRC check, then 0 as ended is set. A failed check turns that last block into
    // -1, so a wrong CRC shows only after earlier blocks have been handed out.
    qint64 read(unsigned char *buffer, qint64 size)
    {
        if (mode == Mode::Decoded) {
            const zip_int64_t got = zip_fread(file, buffer, zip_uint64_t(size));
            return got < 0 ? -1 : qint64(got);
        }
        if (ended)
            return 0;
        qint64 got = 0;
        if (mode == Mode::Stored) {
            const zip_int64_t n = zip_fread(file, buffer, zip_uint64_t(size));
            if (n < 0)
                return -1;
            got = qint64(n);
            // Reaching the listed size ends the member, so the check runs with its last block.
            // Data that stops early gives 0 here, and finish() then fails on the size.
            ended = got == 0 || produced + quint64(got) >= expectedSize;
        } else {
            stream.next_out = buffer;
            // zlib counts the output space in a uInt, so a larger request is cut to 1 GiB and the
            // caller gets a shorter read.
            stream.avail_out = uInt(qMin<qint64>(size, 1 << 30));
            const uInt wanted = stream.avail_out;
            while (stream.avail_out > 0) {
                if (stream.avail_in == 0 && !inputEnded) {
                    const zip_int64_t n = zip_fread(file, input.data(), input.size());
                    if (n < 0)
                        return -1;
                    inputEnded = n == 0;
                    stream.next_in = input.data();
                    stream.avail_in = uInt(n);
                }
                const int result = inflate(&stream, Z_NO_FLUSH);
                if (result == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                // Z_BUF_ERROR only says that no progress was possible: it is final once the input
                // has run out, otherwise the next pass refills it.
                if (result == Z_BUF_ERROR && inputEnded && stream.avail_in == 0)
                    return -1; // the data stops before the stream's end
                if (result != Z_OK && result != Z_BUF_ERROR)
                    return -1;
            }
            got = qint64(wanted - stream.avail_out);
        }
        crc = quint32(crc32_z(crc, buffer, size_t(got)));
        produced += quint64(got);
        // A member that inflates past its listed size fails at the block that passes it, without
        // waiting for the stream's end.
        if (produced > expectedSize)
            return -1;
        return ended ? finish(got) : got;
    }
};

// Defined here because the unique_ptr needs the complete State to destroy it.
ZipReader::Member::Member() = default;
ZipReader::Member::~Member() = default;
ZipReader::Member::Member(Member &&other) noexcept = default;
ZipReader::Member &ZipReader::Member::operator=(Member &&other) noexcept = default;

qint64 ZipReader::Member::read(char *buffer, qint64 size)
{
    return m_state ? m_state->read(reinterpret_cast<unsigned char *>(buffer), size) : -1;
}

ZipReader::OpenResult ZipReader::openMember(qint64 index, const QByteArray *password, Member &member)
{
    member = Member();
    if (!m_zip)
        return OpenResult::Failed;
    auto state = std::make_unique<Member::State>();
    zip_stat_t st;
    zip_stat_init(&st);
    const bool known = zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) == 0;
    const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // Raw reading needs the size, the CRC and both methods to be known; a member lacking one of
    // them goes through libzip.
    if (known && (st.valid & needed) == needed && st.encryption_method == ZIP_EM_NONE
        && (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE)) {
        state->mode = st.comp_method == ZIP_CM_STORE ? Member::State::Mode::Stored : Member::State::Mode::Deflated;
        state->expectedSize = st.size;
        state->expectedCrc = st.crc;
        if (state->mode == Member::State::Mode::Deflated) {
            // The negative window size selects raw deflate, as ZIP data carries no zlib header or
            // trailer.
            if (inflateInit2(&state->stream, -MAX_WBITS) != Z_OK)
                return OpenResult::Failed;
            state->streamReady = true;
            state->input.resize(kInputSize);
        }
        state->file = zip_fopen_index(m_zip, zip_uint64_t(index), ZIP_FL_COMPRESSED);
    } else {
        zip_error_clear(m_zip);
        state->file = password ? zip_fopen_index_encrypted(m_zip, zip_uint64_t(index), 0, password->constData())
                               : zip_fopen_index(m_zip, zip_uint64_t(index), 0);
    }
    if (state->file) {
        member.m_state = std::move(state);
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

void WipeSecret(QByteArray &secret)
{
    // A plain memset just before clear() could be optimised away; explicit_bzero is not.
    if (!secret.isEmpty())
        explicit_bzero(secret.data(), size_t(secret.size()));
    secret.clear();
}

} // namespace installer
