#!/usr/bin/env bash
# Installs the built tree into a temporary prefix and runs the installed programs from there.
# Usage: check_install.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/runtime TMPDIR=$work/tmp WINEPREFIX=$work/no-wine TORVEX_DRIVES="Z:=/"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "install_tree: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }

for program in zelvane ombrix torvex; do
  [ -x "$build/bin/$program" ] || continue
  [ -L "$prefix/bin/$program" ] || fail "$prefix/bin/$program is not installed"
  "$prefix/bin/$program" --version >/dev/null || fail "$program --version failed"
done
[ -f "$prefix/share/applications/torvex.desktop" ] || fail "no desktop entry"
[ -f "$prefix/share/mime/packages/torvex-sif.xml" ] || fail "no MIME package"
[ -f "$prefix/share/icons/hicolor/48x48/apps/torvex.png" ] || fail "no icon"

# The installed compiler finds setup.ex_ beside itself: a self-installing program of the example.
example=$source/examples/korven-lake
"$prefix/bin/zelvane" --compile "$example/korven_lake.sif" --output "$work/korven.exe" --exe \
  || fail "the installed zelvane could not write a self-installing program"
[ -x "$work/korven.exe" ] || fail "the self-installing program is not executable"
"$prefix/bin/zelvane" --compile "$example/korven_lake.sif" --output "$work/korven.sif" \
  || fail "the installed zelvane could not write a package"
"$prefix/bin/zelvane" --list "$work/korven.sif" | grep -q '^korven_lake.sif' || fail "the package lacks its SIF"

# The self-installing program, with no setup files inside, finds the installed installer on PATH
# and installs the example into a copy of the demo simulator.
if [ -x "$build/bin/torvex" ]; then
  sim=$work/FS2002
  cp -r "$source/examples/demo-fs2002" "$sim"
  PATH="$prefix/bin:$PATH" "$work/korven.exe" --silent --fs2002 --sim "$sim" >"$work/run.log" 2>&1 \
    || { cat "$work/run.log"; fail "the self-installing program did not install"; }
  [ -f "$sim/Addon Scenery/Korven Lake/readme.txt" ] || fail "the scenery was not installed"
  "$prefix/bin/ombrix" --list "$sim/scenery.cfg" | grep -q 'Korven Lake Airstrip' || fail "the library lacks the area"
fi

# The installed library manager reads a library.
printf '[General]\r\nTitle=FS2002 World Scenery\r\n\r\n[Area.001]\r\nTitle=Default Terrain\r\nLocal=Scenery\\World\r\nLayer=1\r\nActive=TRUE\r\nRequired=TRUE\r\n' \
  >"$work/scenery.cfg"
"$prefix/bin/ombrix" --list "$work/scenery.cfg" | grep -q 'Default Terrain' || fail "the installed ombrix could not list a library"

# The installed tree does not point back into the build tree.
if grep -rl --binary-files=binary -F "$build/bin" "$prefix/lib/torvex" >/dev/null 2>&1; then
  for f in "$prefix"/lib/torvex/*; do
    readelf -d "$f" 2>/dev/null | grep -E 'RPATH|RUNPATH' | grep -qF "$build" && fail "$f searches the build tree"
  done
fi
echo "install_tree: the installed programs work"
