#!/usr/bin/env bash
# The toddler on every screen that can be opened: the catalogue, every unit menu and every
# activity in the units' tables. Each screen is played for a number of simulated minutes with each
# seed, the seeds taking the two languages and the three device profiles in turn, a few programs
# at a time. Meant for a sanitized build (cmake --preset sanitize, target kidora-drive), whose
# leak checker and error checks then run too.
#
#   tools/monkey.sh [-d BUILD_DIR] [-m MINUTES] [-s "SEEDS"] [-j JOBS] [-u "UNITS"] [-o OUT_DIR]
#
# MINUTES is any positive number up to 1440 (0.25 plays each screen for 15 s; default 30), SEEDS
# whole numbers (default "1 2 3"), JOBS the programs at a time (default 3), UNITS whole numbers
# from 0 to 14 (default all; "" plays the catalogue alone). Paths are taken from the source root.
# Each run writes OUT_DIR/<screen>-<seed>.{json,err,line}; the lines go to OUT_DIR/summary.txt in
# order, with the longest the loading screen stood, and its last line counts the runs meant, those
# that answered with a line and those that were ok, and names any that did not answer. The status
# is non-zero unless every run answered and was ok (a screen that kept the loading screen up for
# more than 10 s fails), and 2 for an option that cannot be used, before anything plays.
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2

usage() { sed -n '2,/^set -uo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//'; }
refuse() {
    echo "tools/monkey.sh: $1" >&2
    usage >&2
    exit 2
}
# Prints the whole number WORD without leading zeros (bash and the driver's options would read
# them as octal), or fails.
whole() { [[ $1 =~ ^[0-9]{1,18}$ ]] && echo $((10#$1)); }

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
        *) usage >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
(($# == 0)) || refuse "'$1': no argument is taken but the options"

# The driver's monkey takes seconds, from 0 to a day; to the millisecond, so that a quarter of a
# minute is 15 s and not a rounding of it.
[[ $minutes =~ ^([0-9]+\.?[0-9]*|\.[0-9]+)$ ]] ||
    refuse "-m '$minutes': minutes are a positive number, such as 0.25 or 1.5"
seconds=$(LC_ALL=C awk -v m="$minutes" 'BEGIN { printf "%.10g", int(m * 60000 + 0.5) / 1000 }')
[ "$seconds" != 0 ] || refuse "-m '$minutes': less than a millisecond of play"
LC_ALL=C awk -v s="$seconds" 'BEGIN { exit !(s <= 86400) }' || refuse "-m '$minutes': at most 1440 minutes, a day"
value=$(whole "$jobs") && ((value > 0)) || refuse "-j '$jobs': jobs are a whole number from 1"
jobs=$value
checked=()
for seed in $seeds; do
    value=$(whole "$seed") || refuse "-s '$seeds': seeds are whole numbers ('$seed' is not)"
    [[ " ${checked[*]} " != *" $value "* ]] || refuse "-s '$seeds': seed $value is given twice"
    checked+=("$value")
done
((${#checked[@]})) || refuse "-s '$seeds': no seed"
seeds=${checked[*]}
checked=()
for n in $units; do
    value=$(whole "$n") && ((value <= 14)) || refuse "-u '$units': units are whole numbers from 0 to 14 ('$n' is not)"
    [[ " ${checked[*]} " != *" $value "* ]] || refuse "-u '$units': unit $value is given twice"
    checked+=("$value")
done
units=${checked[*]}

drive="$build/bin/kidora-drive"
[ -x "$drive" ] || { echo "no $drive: build the kidora-drive target first" >&2; exit 2; }
[[ $out != -* ]] || refuse "-o '$out': a folder is wanted, not an option"
mkdir -p "$out" 2>/dev/null && : 2>/dev/null >"$out/summary.txt" ||
    refuse "-o '$out': the folder cannot be made or written"
rm -f "$out"/*.line
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Software GL starts a thread per core for each program unless told otherwise.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# The screens: "catalogue", "N" for a unit's menu, "N TAG" for an activity, as the units' tables
# list them in this build. A unit whose list cannot be had fails the run: its activities are not played.
screens=("catalogue")
unlisted=0
for n in $units; do
    screens+=("$n")
    if ! tags=$(printf 'open %s\n' "$n" | "$drive" 2>/dev/null | python3 -c '
import json, sys
try:
    answer = json.loads(sys.stdin.readline())
except ValueError:
    sys.exit("the driver gave no answer")
if not answer.get("ok"):
    sys.exit(answer.get("error", "failed"))
print(" ".join(answer.get("activities", [])))' 2>&1); then
        echo "unit $n: its activities could not be listed, and are not played: $tags" | tee -a "$out/summary.txt"
        unlisted=$((unlisted + 1))
        continue
    fi
    for tag in $tags; do
        screens+=("$n $tag")
    done
done
echo "${#screens[@]} screens x $(wc -w <<<"$seeds") seeds x $minutes min ($seconds s)" | tee -a "$out/summary.txt"

languages=(en es)
devices=(desktop android ios)
# Writes OUT_DIR/<screen>-<seed>.line, whole or not at all: a run killed on its way, or one whose
# own code failed, leaves none, and is counted as not answered.
play() {
    local screen=$1 seed=$2 index=$3
    # The seed moves every screen on to the next language and device profile, so that one screen
    # and seed always play in the same language on the same device, whatever the other seeds.
    local name=${screen// /-} language=${languages[$(((index + seed) % 2))]}
    local device=${devices[$(((index + seed) % 3))]}
    local commands="monkey $seconds"
    [ "$screen" = catalogue ] || commands="open $screen"$'\n'"$commands"
    local start=$SECONDS
    printf '%s\nstats\n' "$commands" |
        "$drive" --seed "$seed" --language "$language" --device "$device" --size 512x384 \
            >"$out/$name-$seed.json" 2>"$out/$name-$seed.err"
    local status=$?
    local result
    result=$(python3 - "$out/$name-$seed.json" <<'EOF'
import json, sys
lines = []
for l in open(sys.argv[1]):
    try:
        lines.append(json.loads(l))
    except ValueError:
        break  # A line cut short: the driver ended as it wrote.
m = next((l for l in lines if "gestures" in l or l.get("error", "").startswith("for ")), None)
if m is None:
    print("FAILED: no answer from the monkey")
else:
    print("ok" if m["ok"] else "FAILED: " + m.get("error", ""),
          "seconds=%g gestures=%d buttons=%d scenes=%d reopened=%d alerts=%d caught=%d loading=%.1fs" % (
              round(m.get("seconds", 0), 1), sum(m.get("gestures", {}).values()), m.get("button_taps", 0),
              len(m.get("scenes", {})), m.get("reopened", 0), m.get("alerts", 0), m.get("caught_errors", 0),
              m.get("longest_loading", 0)))
EOF
    ) || return
    echo "$screen seed=$seed $language $device exit=$status wall=$((SECONDS - start))s $result" \
        >"$out/$name-$seed.line.part" && mv "$out/$name-$seed.line.part" "$out/$name-$seed.line"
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

# Every run meant is looked for: one that ended without its line is named, not passed over.
meant=0 answered=0 ok=0 silent=()
for seed in $seeds; do
    for screen in "${screens[@]}"; do
        meant=$((meant + 1))
        line="$out/${screen// /-}-$seed.line"
        if [ -s "$line" ]; then
            answered=$((answered + 1))
            cat "$line" >>"$out/summary.txt"
            [[ $(<"$line") != *" exit=0 wall="*"s ok seconds="* ]] || ok=$((ok + 1))
        else
            silent+=("$screen seed=$seed")
        fi
    done
done
tally="$meant meant, $answered answered, $ok ok"
((${#silent[@]} == 0)) || tally+="; no answer from: $(printf '%s, ' "${silent[@]}" | sed 's/, $//')"
((unlisted == 0)) || tally+="; the activities of $unlisted unit(s) not known"
echo "$tally" >>"$out/summary.txt"
cat "$out/summary.txt"
((ok == meant && unlisted == 0))
