#pragma once

#include <QFileDevice>

namespace platform {

// Gives an open file the mode any new file gets (0666 less the umask), as a temporary file,
// made private, would not have by itself. False when the mode could not be set.
bool giveNewFileMode(QFileDevice &file);

} // namespace platform
