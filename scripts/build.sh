#!/usr/bin/env bash
# Configures and builds Torvex with Ninja. BUILD_DIR (default build) and TORVEX_SANITIZE=ON
# (AddressSanitizer + UndefinedBehaviorSanitizer) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
sanitize=${TORVEX_SANITIZE:-OFF}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DTORVEX_SANITIZE="$sanitize" >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)"
