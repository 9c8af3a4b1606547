#!/usr/bin/env bash
# Fails if any C++ source differs from what clang-format makes of it. --fix rewrites them.
# The sources are those git knows: outside a checkout it says so and fails, rather than pass on
# no files.
set -euo pipefail
cd "$(dirname "$0")/.."
case "$#:${1:-}" in
    0: | 1:--fix) ;;
    *) echo "usage: $0 [--fix]" >&2; exit 2 ;;
esac
list=$(git ls-files '*.h' '*.cpp')
mapfile -t files <<<"$list"
[ -n "$list" ] || { echo "check-format: git lists no C++ sources here" >&2; exit 1; }
if [ "${1:-}" = --fix ]; then
    clang-format -i "${files[@]}"
else
    clang-format --dry-run --Werror "${files[@]}"
fi
