/*
 * Cuts or NUL-fills text and bytes to the exact widths of the trailer's fields.
 */
#include "compiler/fixedwidth.h"

namespace compiler {

QString FixedWidth(const QString &text, int width)
{
    if (text.size() > width)
        return text.left(width);
    return text + QString(width - text.size(), QChar(0));
}

QByteArray FixedWidth(const QByteArray &bytes, int width)
{
    if (bytes.size() > width)
        return bytes.left(width);
    return bytes + QByteArray(width - bytes.size(), '\0');
}

QString TrailerText(const QString &text)
{
    // 50 characters stay whole; 51 or more become 45 + 3 = 48, and FixedWidth adds two NULs.
    const QString shortened = text.size() > kTrailerTextWidth ? text.left(45) + QStringLiteral("...") : text;
    return FixedWidth(shortened, kTrailerTextWidth);
}

} // namespace compiler
