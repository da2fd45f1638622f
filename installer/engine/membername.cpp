/*
 * Splits the name of an archive member into folder and file names, or refuses the whole name.
 */
#include "installer/engine/membername.h"

#include "platform/windowsnames.h"

namespace installer {

std::optional<MemberPath> SafeMemberPath(const QString &name)
{
    // Checked before the split, which skips empty parts and would turn "/a/b" into the relative a,
    // b.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || name.contains(QLatin1Char(':')))
        return std::nullopt;
    MemberPath path;
    path.isFolder = name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
    QString normalised = name;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For example "tex\./a.bmp" gives tex and a.bmp, while "tex/../a.bmp" is refused even though
    // it would stay inside.
    for (const QString &component : normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..") || !platform::isValidWindowsName(component))
            return std::nullopt;
        path.components << component;
    }
    if (path.components.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace installer
