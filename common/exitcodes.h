#pragma once

namespace common {

// The exit statuses of every program's command line.
constexpr int kExitOk = 0;     // done: written, listed, shown
constexpr int kExitFailed = 1; // refused or failed, after its message
constexpr int kExitUsage = 2;  // the command line itself was wrong

} // namespace common
