#include "compiler/programfolder.h"

#include "platform/drivemap.h"

#include <QCoreApplication>

QString ProgramFolder()
{
    QString folder = platform::toWindows(QCoreApplication::applicationDirPath());
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder;
}
