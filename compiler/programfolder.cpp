/*
 * Turns the application's directory into a Windows path ready for joining names, leaving "" as it
 * is.
 */
#include "compiler/programfolder.h"

#include "platform/drivemap.h"
#include "platform/trailingbackslash.h"

#include <QCoreApplication>

namespace compiler {

QString ProgramFolder()
{
    return platform::withTrailingBackslashUnlessEmpty(platform::toWindows(QCoreApplication::applicationDirPath()));
}

} // namespace compiler
