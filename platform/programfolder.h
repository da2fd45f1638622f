#pragma once

#include <QString>

namespace platform {

// The running program's folder in Windows form, ending in "\" ("" when no mapped drive holds
// it). Needs the application object.
QString programFolder();

} // namespace platform
