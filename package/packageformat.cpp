#include "package/packageformat.h"

#include "common/numbers.h"
#include "platform/windowsnames.h"

#include <limits>

namespace package {

QByteArray PadNumber(qint64 value, int width)
{
    return QByteArray::number(value).rightJustified(width, ' ');
}

QByteArray PackageEntryHeader(qint64 size, const QByteArray &name)
{
    return QByteArray::number(size) + '|' + name + '|';
}

namespace {
// A field read the way every other number of the system is read: leading blanks skipped, the
// leading number taken, anything after it ignored.
double fieldNumber(const QByteArray &field)
{
    return common::LeadingNumber(QString::fromLatin1(field));
}
} // namespace

std::optional<qint16> CountFieldValue(const QByteArray &field)
{
    return common::RoundToInt16(fieldNumber(field));
}

std::optional<qint32> PositionFieldValue(const QByteArray &field)
{
    return common::RoundToInt32(fieldNumber(field));
}

std::optional<qint32> SizeTextValue(const QByteArray &text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return static_cast<qint32>(value);
}

bool IsSafeEntryName(const QString &name)
{
    // Windows' rules leave no separator, no drive ("C:x"), no "." or ".." and no NUL (which
    // would cut the name short here).
    return platform::isValidWindowsName(name);
}

} // namespace package
