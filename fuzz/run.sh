#!/bin/bash
# Runs one fuzz target: fuzz/run.sh <target> [seconds] [extra seed folders...]
# e.g. fuzz/run.sh scenerycfg 300 /work/shared/testdata/scenery-cfg-alts5
# Found inputs go to <build>/corpus/<target>, crashes to <build>/artifacts/<target>/, the log to
# <build>/logs/<target>/fuzz-0.log. Seed folders must be absolute paths.
set -euo pipefail
target=$1; seconds=${2:-300}; shift $(( $# < 2 ? $# : 2 ))
here=$(cd "$(dirname "$0")" && pwd)
build=${TORVEX_FUZZ_BUILD:-$here/../build-fuzz}
mkdir -p "$build/corpus/$target" "$build/artifacts/$target" "$build/logs/$target"
cd "$build/logs/$target"   # -jobs writes its fuzz-<n>.log here
exec "$build/bin/fuzz_$target" "$build/corpus/$target" "$here/corpus/$target" "$@" \
  -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -jobs=1 -max_len=65536 \
  -artifact_prefix="$build/artifacts/$target/"
