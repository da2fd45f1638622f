#!/bin/sh
# Builds bench_engine_unzip in the given build folder (default: build) and runs it:
#   bench/engine_unzip/run.sh [build folder] [MB] [members] [runs]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift
cmake --build "$build" --target bench_engine_unzip >/dev/null
exec "$build/bin/bench_engine_unzip" "$@"
