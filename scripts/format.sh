#!/usr/bin/env bash
# Formats the C++ sources with .clang-format. With --check, changes nothing and fails when a file
# would change. The style is that of clang-format 14 (Debian 12's); other versions wrap differently.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[ "${1:-}" = "--check" ] && check=true

command -v clang-format >/dev/null || { echo "clang-format is not installed (scripts/install-deps.sh)" >&2; exit 2; }
version=$(clang-format --version | sed -n 's/.*version \([0-9]*\)\..*/\1/p')
if [ "$version" != 14 ]; then
  echo "clang-format $version found; the style is that of version 14, not checked" >&2
  $check && exit 77
  exit 2
fi

mapfile -t files < <(find bench common compiler fuzz installer library package platform tests tools \
  -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if $check; then
  clang-format --dry-run --Werror "${files[@]}"
else
  clang-format -i "${files[@]}"
fi
