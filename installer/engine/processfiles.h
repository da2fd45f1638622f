#pragma once

#include "installer/engine/commandscript.h"

#include <QString>
#include <QStringList>

namespace installer {

class InstallHost;

// The command-script phase: reads the [processfiles] section of the SIF text file into the
// command list, then carries out the commands in order. False when the person confirmed Cancel;
// the phase then stops at once.
bool ProcessFiles(InstallHost &host);

// The lines of a text file, as the script reads them: CR LF, LF or a lone CR end a line, and the
// last line ends the file. Empty when the file is not a readable regular file.
QStringList ReadScriptLines(const QString &windowsPath);

// The overall bar during the script: i / (c + 1) * 70 + 30 in single precision.
float ScriptOverallValue(qint64 number, qint64 count);

} // namespace installer
