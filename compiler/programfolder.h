#pragma once

#include <QString>

namespace compiler {

// The folder of the running program as a Windows path ending in "\"; "" when no mapped drive
// holds it.
QString ProgramFolder();

} // namespace compiler
