#pragma once

#include <QString>
#include <QStringList>

namespace compiler {

// Compiling a SIF without the window: each listed file is looked up by its listed name, without
// regard to case, in the SIF's folder and then in each of the other folders, in order.
struct CommandCompile {
    QString sifPath; // Windows paths
    QString output;
    QStringList searchFolders; // after the SIF's own folder; each ends in "\"
    bool exe = false;
    bool includeSetupFiles = false;
    QString programFolder;
};

// Returns the exit status (0 written, 1 refused or failed); every message is the window's.
int CompileFromCommandLine(const CommandCompile &command);

// The file a row names (the text before a "|") in the first folder that holds it, as a Windows
// path spelled as on disk; "" when no folder does.
QString FindListedFile(const QString &listedName, const QStringList &folders);

} // namespace compiler
