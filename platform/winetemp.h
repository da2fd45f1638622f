#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace platform {

// Windows' expansion of %NAME% references (names without regard to case): a defined name gives
// its value, an undefined one stays as written.
QString expandReferences(const QString &text, const std::function<std::optional<QString>(const QString &)> &lookup);

// The temporary folder a Wine prefix's programs get from GetTempPath: TMP, else TEMP, of the
// prefix user's environment (user.reg [Environment]), references expanded as Wine expands them
// when it starts a program; "" when neither is set or the result is no absolute Windows path.
QString wineTempPath(const QString &prefix, const QString &userName);

} // namespace platform
