#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace package {

// The SIF package: "SIF", a 5-character count, a table of 10-character 1-based positions, then
// entries "size|name|data" back to back, and one spare space at the end.

constexpr char kPackageMagic[] = "SIF";
constexpr int kPackageMagicSize = 3;
constexpr int kPackageCountWidth = 5;
constexpr int kPackageSlotWidth = 10;
constexpr int kPackageBlockSize = 10240;
constexpr int kPackageMaxEntries = 3276;   // slot positions are held in 16 bits
constexpr int kPackageHeaderWindow = 1000; // an entry header lies within these bytes

struct PackageEntry {
    QString name;            // as stored (decoded from the code page)
    qint32 size = 0;         // data length in bytes
    qint32 dataPosition = 0; // 1-based position of the first data byte
};

using PackageIndex = QList<PackageEntry>;

// Where the count field begins, as an offset from the start of the package.
constexpr qint64 kPackageCountOffset = kPackageMagicSize;
// Where slot `slot` (1-based) begins, as an offset from the start of the package.
constexpr qint64 PackageSlotOffset(qint64 slot)
{
    return kPackageCountOffset + kPackageCountWidth + kPackageSlotWidth * (slot - 1);
}
// The 1-based position of the first entry of a package of count entries: the byte after the
// table, the spare space of a package that holds no entry yet.
constexpr qint64 PackageFirstEntryPosition(qint64 count)
{
    return PackageSlotOffset(count + 1) + 1;
}
// An entry's header, the data follows it: its size as text, "|", its name, "|".
QByteArray PackageEntryHeader(qint64 size, const QByteArray &name);

// A number as text, filled on the left with spaces to width characters.
QByteArray PadNumber(qint64 value, int width);

// The count field's value as a 16-bit number (nullopt when it does not fit). A field holding no
// number reads 0. Blanks before the number are skipped and anything after it is ignored, so the
// count and the slots read partial text alike ("  1x2" is 1).
std::optional<qint16> CountFieldValue(const QByteArray &field);
// A slot's value as a 32-bit position, read like the count; nullopt when it does not fit.
std::optional<qint32> PositionFieldValue(const QByteArray &field);
// An entry header's size text: plain decimal digits only, fitting 32 bits; nullopt otherwise.
std::optional<qint32> SizeTextValue(const QByteArray &text);

// True when name can only ever be a file directly inside the extraction folder and is a name
// Windows would create (so no "\", "/", drive, "." or "..", device name, control character,
// trailing dot or blank, none of <>:"|?*).
bool IsSafeEntryName(const QString &name);

} // namespace package
