/*
 * Gives the running program's own folder as a Windows path ending in a backslash, so a file name
 * can be appended directly.
 */
#include "installer/wizard/programfolder.h"

#include "platform/drivemap.h"
#include "platform/trailingbackslash.h"

#include <QCoreApplication>

namespace installer::wizard {

QString ProgramFolder()
{
    return platform::withTrailingBackslashUnlessEmpty(platform::toWindows(QCoreApplication::applicationDirPath()));
}

} // namespace installer::wizard
