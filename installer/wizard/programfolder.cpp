#include "installer/wizard/programfolder.h"

#include "platform/drivemap.h"

#include <QCoreApplication>

namespace installer::wizard {

QString ProgramFolder()
{
    const QString folder = platform::toWindows(QCoreApplication::applicationDirPath());
    return folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

} // namespace installer::wizard
