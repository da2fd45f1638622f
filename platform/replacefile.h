#pragma once

#include <QString>

namespace platform {

// Puts a file in place of another in one step (rename over it): readers see the old file or the
// new one, never a mix. Both must lie on one file system. On failure, error gets the system's
// reason and nothing changed.
bool replaceFile(const QString &hostSource, const QString &hostTarget, QString *error = nullptr);

} // namespace platform
