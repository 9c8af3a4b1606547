#!/usr/bin/env bash
# The toddler on every screen that can be opened: the catalogue, every unit menu and every
# activity in the units' tables. Each screen is played for a number of simulated minutes with each
# seed, the seeds taking the two languages and the three device profiles in turn, a few programs
# at a time. Meant for a sanitized build (cmake --preset sanitize, target kidora-drive), whose
# leak checker and error checks then run too.
#
#   tools/monkey.sh [-d BUILD_DIR] [-m MINUTES] [-s "SEEDS"] [-j JOBS] [-u "UNITS"] [-o OUT_DIR]
#
# Each run writes OUT_DIR/<screen>-<seed>.{json,err}; a line per run goes to OUT_DIR/summary.txt,
# with the longest the loading screen stood, and the status is non-zero when any run failed (a
# screen that kept the loading screen up for more than 10 s fails).
set -uo pipefail
cd "$(dirname "$0")/.."

build=build/sanitize
minutes=30
seeds="1 2 3"
jobs=3
units="0 1 2 3 4 5 6 7 8 9 10 11 12 13 14"
out=build/monkey
while getopts "d:m:s:j:u:o:" opt; do
    case "$opt" in
        d) build=$OPTARG ;;
        m) minutes=$OPTARG ;;
        s) seeds=$OPTARG ;;
        j) jobs=$OPTARG ;;
        u) units=$OPTARG ;;
        o) out=$OPTARG ;;
        *) sed -n 2,13p "$0" >&2; exit 2 ;;
    esac
done
drive="$build/bin/kidora-drive"
[ -x "$drive" ] || { echo "no $drive: build the kidora-drive target first" >&2; exit 2; }
mkdir -p "$out"
: >"$out/summary.txt"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Software GL starts a thread per core for each program unless told otherwise.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# The screens: "catalogue", "N" for a unit's menu, "N TAG" for an activity, as the units' tables
# list them in this build.
screens=("catalogue")
for n in $units; do
    screens+=("$n")
    tags=$(printf 'open %s\n' "$n" | "$drive" 2>/dev/null |
        python3 -c 'import json,sys; print(" ".join(json.loads(sys.stdin.readline()).get("activities", [])))')
    for tag in $tags; do
        screens+=("$n $tag")
    done
done
echo "${#screens[@]} screens x $(wc -w <<<"$seeds") seeds x $minutes min" | tee -a "$out/summary.txt"

languages=(en es)
devices=(desktop android ios)
play() {
    local screen=$1 seed=$2 index=$3
    # The seed moves every screen on to the next language and device profile, so that one screen
    # and seed always play in the same language on the same device, whatever the other seeds.
    local name=${screen// /-} language=${languages[$(((index + seed) % 2))]}
    local device=${devices[$(((index + seed) % 3))]}
    local commands="monkey $((minutes * 60))"
    [ "$screen" = catalogue ] || commands="open $screen"$'\n'"$commands"
    local start=$SECONDS
    printf '%s\nstats\n' "$commands" |
        "$drive" --seed "$seed" --language "$language" --device "$device" --size 512x384 \
            >"$out/$name-$seed.json" 2>"$out/$name-$seed.err"
    local status=$?
    local result
    result=$(python3 - "$out/$name-$seed.json" <<'EOF'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1]) if l.strip()]
m = next((l for l in lines if "gestures" in l or l.get("error", "").startswith("for ")), None)
if m is None:
    print("no answer from the monkey")
else:
    print("ok" if m["ok"] else "FAILED: " + m.get("error", ""),
          "seconds=%d gestures=%d buttons=%d scenes=%d reopened=%d alerts=%d caught=%d loading=%.1fs" % (
              m.get("seconds", 0), sum(m.get("gestures", {}).values()), m.get("button_taps", 0),
              len(m.get("scenes", {})), m.get("reopened", 0), m.get("alerts", 0), m.get("caught_errors", 0),
              m.get("longest_loading", 0)))
EOF
)
    echo "$screen seed=$seed $language $device exit=$status wall=$((SECONDS - start))s $result" >>"$out/summary.txt"
}

for seed in $seeds; do
    index=0
    for screen in "${screens[@]}"; do
        while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
            wait -n
        done
        play "$screen" "$seed" "$index" &
        index=$((index + 1))
    done
done
wait
cat "$out/summary.txt"
! grep -q -e ' exit=[1-9]' -e 'FAILED' -e 'no answer' "$out/summary.txt"
