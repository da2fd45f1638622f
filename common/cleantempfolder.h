#pragma once

#include <QString>

namespace common {

// Removes the payload folder (a Windows path, with or without its trailing "\") with its
// contents, ignoring every error; nothing when it is "".
void CleanTempFolder(const QString &payloadFolder);

} // namespace common
