/*
 * Reads the install picture and turns it into a trailer field of constant length, or shows why it
 * cannot and returns nullopt.
 */
#include "compiler/installpicture.h"

#include "compiler/fixedwidth.h"
#include "platform/drivemap.h"
#include "platform/prompts.h"
#include "platform/regularfile.h"

#include <QFile>

namespace compiler {

std::optional<QByteArray> LoadInstallPicture(const QString &picturePath)
{
    QFile file;
    QString reason;
    if (!platform::openRegularFile(file, platform::toHost(picturePath), &reason)) {
        platform::showMessage(QStringLiteral("Could not read ''%1''.\n%2").arg(picturePath, reason),
                              QStringLiteral("Error reading file"), platform::Icon::Exclamation);
        return std::nullopt;
    }
    // Tested before reading, so a large file is never loaded. Exactly 32278 bytes still pass.
    if (file.size() > kInstallPictureLimit) {
        platform::showMessage(QStringLiteral("The setup picture must be a 120x260 pixel JPG/GIF/BMP image\n"
                                             "and the size cannot be lager than 32278 bytes!"),
                              QStringLiteral("Setup picture too big"), platform::Icon::Exclamation);
        return std::nullopt;
    }
    // A 30000-byte picture gains 2278 NULs, so the fields after it keep their place.
    return FixedWidth(file.read(kInstallPictureLimit), kInstallPictureLimit);
}

} // namespace compiler
