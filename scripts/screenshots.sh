#!/usr/bin/env bash
# Makes the README's pictures of the three programs in docs/, under Xvfb: the wizard installing
# the sample scenery into the demo simulator, the library manager and the compiler.
# BUILD_DIR (default build) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
cmake --build "$build_dir" --target torvex_screenshots >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" "$build_dir/bin/torvex_screenshots" . docs
ls docs/*.png
