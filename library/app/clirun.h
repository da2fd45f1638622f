#pragma once

#include "library/app/clioptions.h"

#include <QTextStream>

namespace library::app {

// Runs a command-line command on the library (no window) and gives the exit status. Prompts go
// to the current platform prompts; results are written to out, errors to err.
int runCommand(const CliCommand &command, QTextStream &out, QTextStream &err);

} // namespace library::app
