#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace platform {

// An absolute, cleaned host folder without a trailing "/" (except "/" itself).
QString cleanHostFolder(const QString &hostFolder);
// folder + "/" + name, without doubling the "/".
QString joinHost(const QString &folder, const QString &name);
// The upper-case letter of "C", "c:", "C:\..." or "C:/..."; nothing for anything else.
std::optional<QChar> driveLetterOf(const QString &text);

} // namespace platform
