#pragma once

#include <QString>

namespace platform {

// The programs' names: the settings store and lock each program keeps under its name, and the
// captions that carry it.
inline const QString kInstallerName = QStringLiteral("Torvex");
inline const QString kComponentName = QStringLiteral("Ombrix");
inline const QString kCompilerName = QStringLiteral("Zelvane");

} // namespace platform
