#!/usr/bin/env bash
# Installs what is missing, builds Torvex and makes its Debian package in the build folder
# (BUILD_DIR, default build): torvex_<version>_<arch>.deb, for `apt install ./torvex_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/torvex_*.deb
