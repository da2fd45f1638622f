/*
 * Reads the prefix from the environment; an empty WINEPREFIX counts as unset.
 */
#include "platform/wineprefix.h"

#include <QDir>

namespace platform {

QString defaultWinePrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : prefix;
}

} // namespace platform
