#pragma once

#include <QString>

namespace installer::wizard {

// The running program's folder in Windows form, ending in "\" ("" when no mapped drive holds
// it). Needs the application object.
QString ProgramFolder();

} // namespace installer::wizard
