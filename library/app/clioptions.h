#pragma once

#include "common/exitcodes.h"

#include <QString>
#include <QStringList>

namespace library::app {

// The library manager's command line, parsed. Paths are as given (host paths).
struct CliCommand {
    enum class Kind { Window, List, Rewrite, Add, Find, Help, Version, Usage };
    Kind kind = Kind::Window;
    QString file;   // Window: the file (or simulator folder) to open, may be empty
    QString cfg;    // the scenery.cfg to work on
    QString fs;     // --fs: the simulator's main folder, may be empty
    QString saveAs; // --rewrite --save-as
    bool backup = false;
    QString saData;      // --add
    QString bgl;         // --find
    qint32 size = 0;     // --find
    bool remove = false; // --find --delete
    QString error;       // Usage: what was wrong
};

// Parses the arguments after the program name.
CliCommand parseCommandLine(const QStringList &arguments);

// The text of --help.
QString usageText();

} // namespace library::app
