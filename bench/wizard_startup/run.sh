#!/bin/sh
# Builds the start-up bench in the given build folder (default: build) and runs it under Xvfb:
#   bench/wizard_startup/run.sh [build folder] [rounds]
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift
cmake --build "$build" --target bench_wizard_startup >/dev/null
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/bench_wizard_startup" "$@"
