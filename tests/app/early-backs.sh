#!/usr/bin/env bash
# Back pressed early on a film's activity, again and again, with the software rasteriser's
# signals slowed (tools/slow-signals.c, counting): no run may free a scene's fence while a
# rasteriser thread still signals it. The screen's first second holds a screen's change and the
# scenes the game sends a few frames later for the driver to take up the ones it keeps.
#   tests/app/early-backs.sh KIDORA_DRIVE
set -euo pipefail
drive=${1:?usage: $0 KIDORA_DRIVE}
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/slow-signals.so" "$source/tools/slow-signals.c" -ldl
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
one() { # run number: Back after 0 to 1.5 s
    local n=$1 storage=$work/run-$1
    mkdir -p "$storage"
    printf 'open 0 activity\nwait %d.%d\nkey back\nwait 0.3\nkey back\nwait 1\n' $((n % 16 / 10)) $((n % 16 % 10)) |
        LD_PRELOAD=libc_malloc_debug.so.0:$work/slow-signals.so MALLOC_CHECK_=3 MALLOC_PERTURB_=165 \
            SLOW_SIGNALS_US=300 SLOW_SIGNALS_WAIT=1 \
            "$drive" --storage "$storage" --seed $((n % 5 + 1)) >"$storage/out" 2>"$storage/err" ||
        echo "run $n: the driver ended with status $?" >>"$work/failed"
    if grep -q "^slow-signals: destroyed" "$storage/err"; then
        echo "run $n: a fence freed under its signaller" >>"$work/failed"
        head -30 "$storage/err" >&2
    fi
}
pids=()
for n in $(seq 0 95); do
    one "$n" &
    pids+=($!)
    if ((${#pids[@]} == 8)); then
        wait "${pids[@]}"
        pids=()
    fi
done
wait "${pids[@]}"
if [ -s "$work/failed" ]; then
    cat "$work/failed"
    exit 1
fi
echo "96 runs, no fence freed under its signaller"
