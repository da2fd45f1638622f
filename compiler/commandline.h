#pragma once

#include "common/exitcodes.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace compiler {

// zelvane without its window: --compile, --pack, --list, --extract, --help, --version.
// Paths on the command line are host paths.

// True when the arguments (program name first) open the window: none, or a SIF path alone.
bool OpensWindow(const QStringList &arguments);

// Runs a command-line mode; messages go through platform::prompts(), listings and help to out,
// usage errors to err. programFolder (Windows, ending in "\") holds "setup.ex_".
int RunCommandLine(const QStringList &arguments, QTextStream &out, QTextStream &err, const QString &programFolder);

// A host path as the Windows path the logic works with; "" after a message when no mapped drive
// holds it.
QString WindowsPathOf(const QString &hostPath);

} // namespace compiler
