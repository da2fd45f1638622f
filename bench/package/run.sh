#!/bin/sh
# Builds bench_package in the given build folder (default: build) and runs it:
#   bench/package/run.sh [build folder] [MB] [files] [runs]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift
cmake --build "$build" --target bench_package >/dev/null
exec "$build/bin/bench_package" "$@"
