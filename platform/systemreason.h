#pragma once

#include <QString>

namespace platform {

// The system's text for an error number (errno), as a message gives it.
QString systemReason(int number);

} // namespace platform
