/*
 * Measures the parts of a self-installing program: an ELF program, then the outer package, then a
 * trailer with an optional picture, a title and an author. ElfImageLength gives the offset where
 * the package starts, PackageEnd where it stops within its own bytes, and ParseSetupTrailer reads
 * what is left. The ELF offsets come from the file itself, so they are checked against its size
 * before they count.
 */
#include "installer/stub/selfimage.h"

#include "platform/codepage.h"

#include <QIODevice>

#include <elf.h>

#include <algorithm>
#include <cstring>

namespace installer::stub {

namespace {

constexpr int kTextWidth = 50;
constexpr int kPictureField = 32278;

template <typename T>
bool readAt(QIODevice &file, qint64 position, T &value)
{
    // A short read is a failure, so a value is used only when all its bytes came from the file.
    return file.seek(position) && file.read(reinterpret_cast<char *>(&value), sizeof value) == qint64(sizeof value);
}

// A range of the file; nothing when it overflows or leaves the file.
std::optional<qint64> rangeEnd(quint64 offset, quint64 length, qint64 fileSize)
{
    // Subtracting from the size, rather than adding the two numbers, keeps a huge length from
    // wrapping round: in a file of 100 bytes, offset 90 with length 20 fails because 20 > 10.
    if (offset > quint64(fileSize) || length > quint64(fileSize) - offset)
        return std::nullopt;
    return qint64(offset + length);
}

QString fieldText(const QByteArray &field)
{
    // A text ends at its first NUL, or fills the whole field when there is none.
    const qsizetype nul = field.indexOf('\0');
    return platform::fromAnsi(nul < 0 ? field : field.left(nul));
}

// The picture formats the compiler takes, by their first bytes.
bool looksLikePicture(const QByteArray &bytes)
{
    return bytes.startsWith("BM") || bytes.startsWith("\xFF\xD8") || bytes.startsWith("GIF8");
}

} // namespace

std::optional<qint64> ElfImageLength(QIODevice &file)
{
    const qint64 size = file.size();
    Elf64_Ehdr header{};
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB
        || header.e_phentsize != sizeof(Elf64_Phdr) || (header.e_shnum && header.e_shentsize != sizeof(Elf64_Shdr)))
        return std::nullopt;

    std::optional<qint64> end = qint64(sizeof header);
    const auto extend = [&](quint64 offset, quint64 length) {
        const std::optional<qint64> e = rangeEnd(offset, length, size);
        // One bad range leaves end empty for good, which also stops the loops below.
        end = (e && end) ? std::optional<qint64>(std::max(*end, *e)) : std::nullopt;
    };
    // Both tables are checked before an entry is read, so the entry positions below stay inside
    // the file.
    extend(header.e_phoff, quint64(header.e_phnum) * sizeof(Elf64_Phdr));
    extend(header.e_shoff, quint64(header.e_shnum) * sizeof(Elf64_Shdr));
    for (int i = 0; end && i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!readAt(file, qint64(header.e_phoff + i * sizeof segment), segment))
            return std::nullopt;
        extend(segment.p_offset, segment.p_filesz);
    }
    for (int i = 0; end && i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!readAt(file, qint64(header.e_shoff + i * sizeof section), section))
            return std::nullopt;
        // A NOBITS section such as .bss takes no bytes in the file, so its size must not count.
        if (section.sh_type != SHT_NOBITS)
            extend(section.sh_offset, section.sh_size);
    }
    return end;
}

qint64 PackageEnd(const package::PackageIndex &index)
{
    // dataPosition counts from 1: an entry at 101 with 50 bytes ends at offset 150, and the spare
    // byte makes the result 151.
    qint64 end = 0;
    for (const package::PackageEntry &entry : index)
        end = std::max(end, qint64(entry.dataPosition) - 1 + entry.size);
    return end + 1;
}

std::optional<SetupTrailerFields> ParseSetupTrailer(const QByteArray &tail)
{
    constexpr qsizetype texts = 2 * kTextWidth;
    if (tail.size() < texts)
        return std::nullopt;
    // Exactly one of the two lengths the compiler writes, or a longer old file's bytes behind it:
    // then the picture field is there when a picture begins it.
    const bool picture = tail.size() == kPictureField + texts
                         || (tail.size() != texts && tail.size() > kPictureField + texts && looksLikePicture(tail));
    // A tail of 100 bytes has its texts at 0, one of 32378 bytes has them behind the picture
    // field.
    const qsizetype at = picture ? kPictureField : 0;
    SetupTrailerFields fields;
    if (picture)
        fields.picture = tail.left(kPictureField);
    fields.title = fieldText(tail.mid(at, kTextWidth));
    fields.author = fieldText(tail.mid(at + kTextWidth, kTextWidth));
    return fields;
}

} // namespace installer::stub
