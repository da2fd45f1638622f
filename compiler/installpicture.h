#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace compiler {

// The install picture as the trailer's field holds it: the file's bytes NUL-filled to 32278.
// A file longer than 32278 bytes gets the message "The setup picture must be a 120x260 pixel
// JPG/GIF/BMP image" / "and the size cannot be lager than 32278 bytes!" and nullopt; so does a
// file that cannot be read (with the read failure named). Only the size is tested.
std::optional<QByteArray> LoadInstallPicture(const QString &picturePath);

} // namespace compiler
