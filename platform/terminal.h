#pragma once

#include <cstdio>

namespace platform {

// Whether a stream is written to a terminal (where a line may be redrawn), not a file or a pipe.
bool isTerminal(std::FILE *stream);

} // namespace platform
