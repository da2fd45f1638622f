#!/bin/sh
# Builds bench_engine in the given build folder (default: build) and runs it:
#   bench/engine/run.sh [build folder] [files] [runs]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift
cmake --build "$build" --target bench_engine >/dev/null
exec "$build/bin/bench_engine" "$@"
