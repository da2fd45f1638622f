#!/usr/bin/env bash
# Installs what is missing, builds, compiles the sample scenery into a SIF package and lists it.
# BUILD_DIR (default build) may be set.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
out_dir="$build_dir/example"
mkdir -p "$out_dir"
package="$out_dir/korven_lake.sif"
"$build_dir/bin/zelvane" --compile examples/korven-lake/korven_lake.sif --output "$package"
echo "Entries of $package (name, size, data position):"
"$build_dir/bin/zelvane" --list "$package"
