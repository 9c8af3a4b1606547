#!/usr/bin/env bash
# Back pressed early on a film's activity, again and again, with the software rasteriser's
# signals slowed (tools/stress-backs.sh and tools/slow-signals.c, counting): no run may free a
# scene's fence while a rasteriser thread still signals it, and every run must have slowed some.
# The screen's first second holds a screen's change and the scenes the game sends a few frames
# later for the driver to take up the ones it keeps.
#   tests/app/early-backs.sh KIDORA_DRIVE
set -euo pipefail
drive=${1:?usage: $0 KIDORA_DRIVE}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Six rounds of 16 runs, Back after 0 to 1.5 s.
status=0
KIDORA_DRIVE=$drive SCREENS="0 activity" SLOW_SIGNALS=300 SLOW_SIGNALS_WAIT=1 \
    "$source/tools/stress-backs.sh" "$work/out" 6 >"$work/summary" 2>&1 || status=$?
cat "$work/summary"
if ((status != 0)); then
    for err in "$work"/out/err-*.txt; do
        [ -e "$err" ] && head -30 "$err" >&2
    done
    exit 1
fi
