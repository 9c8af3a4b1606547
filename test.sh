#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with no display, sound device or network.
#   ./test.sh              optimised build
#   ./test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"
preset=default
case "${1:-}" in
    --sanitize) preset=sanitize ;;
    "") ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
tools/install-deps.sh
dir=build
[ "$preset" = sanitize ] && dir=build/sanitize
[ -f "$dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset "$preset"
