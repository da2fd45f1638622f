/*
 * Turns a package's position table into an index of entry names, sizes and data positions. The
 * count field gives the number of slots, each slot leads to an entry header, and each header is
 * checked before its row is kept. Rows gather in a local list that reaches the caller only when
 * the last one has passed, so one bad entry refuses the whole package.
 */
#include "package/packagereader.h"

#include "platform/codepage.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"

#include <QFile>

#include <limits>

namespace package {

namespace {

bool corrupted(PackageIndex &index)
{
    index.clear(); // never leave a half-read table for a later extraction
    platform::showMessage(QStringLiteral("The SIF file is corrupted!"), QStringLiteral("Error"),
                          platform::Icon::Critical);
    return false;
}

// length bytes at a 1-based position; fewer (or none) where the file ends sooner.
QByteArray readAt(QFile &file, qint64 position, qint64 length)
{
    if (!file.seek(position - 1))
        return {};
    return file.read(length);
}

} // namespace

bool ReadPackageIndex(const QString &packagePath, PackageIndex &index, PackageReader reader)
{
    index.clear();
    QFile package;
    if (!platform::openRegularFile(package, platform::toHost(packagePath), nullptr, QIODevice::Unbuffered))
        return corrupted(index);

    if (reader == PackageReader::Compiler && readAt(package, 1, kPackageMagicSize) != kPackageMagic) {
        platform::showMessage(QStringLiteral("This is not a compiled Scenery Install File!"),
                              QStringLiteral("No compiled SIF"), platform::Icon::Exclamation);
        return false;
    }

    const std::optional<qint16> count = CountFieldValue(readAt(package, kPackageCountOffset + 1, kPackageCountWidth));
    if (!count || *count > kPackageMaxEntries)
        return corrupted(index);
    // A negative count such as "-1" is treated like 0: a package without entries, not a damaged
    // one.
    if (*count <= 0)
        return true;

    const qint64 length = package.size();
    const QByteArray table = readAt(package, PackageSlotOffset(1) + 1, kPackageSlotWidth * qint64(*count));
    PackageIndex rows;
    rows.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        const std::optional<qint32> position = PositionFieldValue(table.mid(kPackageSlotWidth * i, kPackageSlotWidth));
        // A slot cut off by the end of the file is an empty field, which reads as 0 and is refused
        // here along with negative positions.
        if (!position || *position <= 0)
            return corrupted(index);

        const QByteArray window = readAt(package, *position, kPackageHeaderWindow);
        const qsizetype first = window.indexOf('|');
        const qsizetype second = first < 0 ? -1 : window.indexOf('|', first + 1);
        if (second < 0)
            return corrupted(index);

        const std::optional<qint32> size = SizeTextValue(window.left(first));
        const QString name = platform::fromAnsi(window.mid(first + 1, second - first - 1));
        if (!size || !IsSafeEntryName(name))
            return corrupted(index);

        // The header is size text, "|", name, "|": the data follows the second separator.
        const qint64 dataPosition = *position + second + 1;
        // With one entry, the header "5|a.b|" at position 19 has its second separator at index 5,
        // so the data starts at 19 + 5 + 1 = 25 and ends at byte 29, which the file must reach.
        // The sums are taken in 64 bits, so a huge size cannot wrap past the test.
        if (dataPosition > std::numeric_limits<qint32>::max() || dataPosition - 1 + *size > length)
            return corrupted(index);
        rows.append({name, *size, qint32(dataPosition)});
    }
    index = rows;
    return true;
}

} // namespace package
