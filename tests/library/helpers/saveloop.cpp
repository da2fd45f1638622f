// Loads a scenery library and saves it, over and over, until killed: an area titled "Extra" is
// put on top and taken off again in turn, so the file is always one of two known contents.
// Usage: library_saveloop CFG   (a Windows path through the drive map of the environment)

#include "library/scenerylibrary.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: library_saveloop CFG\n";
        return 2;
    }
    const QString cfg = args[1];
    library::SceneryLibrary library;
    for (;;) {
        library.LoadSceneryCFG(cfg);
        if (!library.scenLst().isEmpty() && library.scenLst().first().text() == QLatin1String("Extra"))
            library.removeRow(0);
        else
            library.AddSceneryArea(QStringLiteral("Extra|Addon\\Extra||TRUE"), true);
        library.SaveSceneryCFG();
        if (library.isLoaded())
            return 1; // the save failed
    }
}
