#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with no display, sound device or network.
#   ./test.sh              optimised build
#   ./test.sh --sanitize   the same under AddressSanitizer and UndefinedBehaviorSanitizer
set -euo pipefail
cd "$(dirname "$0")"
preset=default
case "$#:${1:-}" in
    1:--sanitize) preset=sanitize ;;
    0:) ;;
    *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
tools/install-deps.sh
dir=build
[ "$preset" = sanitize ] && dir=build/sanitize
if [ "$preset" = sanitize ]; then
    # The content is built by the optimised compiler: the sanitized one packs the same bytes far slower.
    [ -f build/build.ninja ] || cmake --preset default >/dev/null
    cmake --build --preset default --target kidora-content
    cmake --preset sanitize -DKIDORA_CONTENT_TOOL="$PWD/build/bin/kidora-content" >/dev/null
else
    [ -f "$dir/build.ninja" ] || cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --preset "$preset"
