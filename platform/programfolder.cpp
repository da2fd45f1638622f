/*
 * Maps the application's own folder to a Windows path and ends it with a backslash.
 */
#include "platform/programfolder.h"

#include "platform/drivemap.h"
#include "platform/trailingbackslash.h"

#include <QCoreApplication>

namespace platform {

QString programFolder()
{
    return withTrailingBackslashUnlessEmpty(toWindows(QCoreApplication::applicationDirPath()));
}

} // namespace platform
