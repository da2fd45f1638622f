#!/usr/bin/env bash
# Installs what is missing, builds, compiles the sample scenery into a SIF package, installs it
# unattended into a fresh copy of the demo simulator and lists the simulator's scenery library.
# Everything lands in BUILD_DIR/example (BUILD_DIR defaults to build): drive C: of the run is
# BUILD_DIR/example/c, and the run keeps its settings there too, away from yours.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
build_dir=${BUILD_DIR:-build}
bin="$(pwd)/$build_dir/bin"
out_dir="$(pwd)/$build_dir/example"
rm -rf "$out_dir"
mkdir -p "$out_dir/c/Downloads" "$out_dir/home"
mkdir -m 700 "$out_dir/home/runtime"
cp -R examples/demo-fs2002 "$out_dir/c/FS2002"
export TORVEX_DRIVES="C:=$out_dir/c"
export HOME="$out_dir/home" XDG_CONFIG_HOME="$out_dir/home/.config" XDG_DATA_HOME="$out_dir/home/.local/share"
export XDG_RUNTIME_DIR="$out_dir/home/runtime" WINEPREFIX="$out_dir/home/no-wine" TMPDIR="$out_dir/home"

package="$out_dir/c/Downloads/korven_lake.sif"
cp -R examples/korven-lake "$out_dir/c/korven-lake"
"$bin/zelvane" --compile "$out_dir/c/korven-lake/korven_lake.sif" --output "$package"
echo "Entries of $package (name, size, data position):"
"$bin/zelvane" --list "$package"
echo
echo "Installing it into the demo simulator $out_dir/c/FS2002:"
"$bin/torvex" --silent "$package" --fs2002 --sim "$out_dir/c/FS2002"
echo
echo "The simulator's scenery library now (layer, active, title, local, remote):"
"$bin/ombrix" --list "$out_dir/c/FS2002/scenery.cfg"
