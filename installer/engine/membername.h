#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace installer {

// Where a ZIP member goes below the target folder: its folder names and file name, "/" and "\"
// both separating them. nullopt for a name that would leave the folder or that Windows could not
// create: absolute, with a drive or a ":" anywhere, a ".." component, a component Windows refuses,
// or no component at all. Empty and "." components are passed over.
struct MemberPath {
    QStringList components; // at least one
    bool isFolder = false;  // the name ends with a separator
};
std::optional<MemberPath> SafeMemberPath(const QString &name);

} // namespace installer
