#!/usr/bin/env bash
# Leaves screens early, many times over, under glibc's checking allocator: each run is the driver
# on fresh storage playing one sequence (a screen opened, Back after 0 to 1.5 s, Back again), a few
# runs at once. A run still going after LIMIT seconds counts as hung: the backtraces of its threads
# are kept beside the results before it is killed. Memory broken by another thread shows here as an
# abort or a hang at a rate of one in a few hundred runs or fewer, so counts need thousands of runs.
#   tools/stress-backs.sh OUT [ROUNDS] [AT_ONCE]     (-h or --help: this text)
# OUT/results.tsv gets a line a run: number, seed, exit code, hung (0/1), seconds, machine load,
# sequence, the first line of glibc's complaint if any. ROUNDS (default 1) repeats the 81 runs of a
# round (five screens with films at 16 times each, and one long wait after a Back); AT_ONCE is 8 by
# default; LIMIT is 90. The driver is build/bin/kidora-drive, or the one named by KIDORA_DRIVE.
# SCREENS plays other screens, 16 runs each a round and no long wait: what the driver's open
# takes, then any commands that reach the screen from there, each after a ';', the screens apart
# by '|' ("0 activity|9 activity;wait 16;tap 530 630;wait 1.5;tap 650 180").
# SLOW_SIGNALS=US preloads tools/slow-signals.c, which makes the software rasteriser's threads
# sleep US microseconds inside each fence signal, and counts the fences freed under a signal in a
# ninth column and the signals slowed in a tenth; a run that slowed none counts as failed (with
# SLOW_SIGNALS_WAIT=1 the run goes on after each fence freed, without it the memory is freed under
# the signaller and the run aborts or hangs as it would).
# The last line counts the runs meant, those that left their line and those that failed, hung,
# freed a fence under a signal or slowed none, and names any that left none; the status is non-zero unless every
# run left its line and none of them failed, and 2 for a value that cannot be used, before anything
# runs.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { sed -n '2,/^set -euo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//'; }
refuse() {
    echo "tools/stress-backs.sh: $1" >&2
    usage >&2
    exit 2
}
# A whole number from 1, without leading zeros (bash reads them as octal).
positive() { [[ $1 =~ ^[0-9]{1,9}$ ]] && (($((10#$1)) > 0)) && echo $((10#$1)); }
case ${1:-} in
-h | --help)
    usage
    exit 0
    ;;
-*) refuse "'$1': it takes no options; an OUT folder is wanted, then at most ROUNDS and AT_ONCE" ;;
esac
(($# >= 1 && $# <= 3)) && [ -n "$1" ] || refuse "an OUT folder is wanted, then at most ROUNDS and AT_ONCE"
out=$1
rounds=$(positive "${2:-1}") || refuse "ROUNDS '$2': a whole number from 1"
at_once=$(positive "${3:-8}") || refuse "AT_ONCE '$3': a whole number from 1"
limit=$(positive "${LIMIT:-90}") || refuse "LIMIT '$LIMIT': whole seconds from 1"
[[ -z ${SLOW_SIGNALS:-} ]] || positive "$SLOW_SIGNALS" >/dev/null ||
    refuse "SLOW_SIGNALS '$SLOW_SIGNALS': whole microseconds from 1"
# The preloaded library waits whenever the variable is set, to whatever.
[[ -z ${SLOW_SIGNALS_WAIT+set} || $SLOW_SIGNALS_WAIT == 1 ]] ||
    refuse "SLOW_SIGNALS_WAIT '$SLOW_SIGNALS_WAIT': 1, or not set"
if [[ -n ${SCREENS+set} ]]; then
    # Each a unit, maybe a screen of its, then commands; none of them empty.
    one_screen='(1[0-4]|[0-9])( [^;|]+)?(;[^;|]+)*'
    [[ $SCREENS =~ ^$one_screen(\|$one_screen)*$ && ! $SCREENS =~ [[:cntrl:]] ]] ||
        refuse "SCREENS '$SCREENS': each a unit from 0 to 14, maybe a screen, then commands after ';', apart by '|'"
    IFS='|' read -r -a screens <<<"$SCREENS"
    long_wait=0
else
    screens=("6 wordmachine" "6" "11 fakevideo" "3 song" "0 activity")
    long_wait=1
fi
export DRIVE=${KIDORA_DRIVE:-$PWD/build/bin/kidora-drive} OUT=$out LIMIT=$limit SLOWED=${SLOW_SIGNALS:+1}
[ -x "$DRIVE" ] || { echo "no $DRIVE: build the kidora-drive target first" >&2; exit 2; }
mkdir -p "$out" 2>/dev/null && touch "$out/results.tsv" 2>/dev/null ||
    refuse "OUT '$out': the folder cannot be made or written"
before=$(wc -l <"$out/results.tsv")
export PRELOAD=libc_malloc_debug.so.0
if [[ -n ${SLOW_SIGNALS:-} ]]; then
    cc -O2 -shared -fPIC -o "$out/slow-signals.so" tools/slow-signals.c -ldl
    export PRELOAD="$PRELOAD:$out/slow-signals.so" SLOW_SIGNALS_US=$SLOW_SIGNALS
fi

one() {
    local id=$1 seed=$2 sequence=$3 out=$OUT
    local storage
    storage=$(mktemp -d)
    tr ';' '\n' <<<"$sequence" >"$storage/commands"
    env LD_PRELOAD="$PRELOAD" MALLOC_CHECK_=3 MALLOC_PERTURB_=165 \
        "$DRIVE" --storage "$storage" --seed "$seed" <"$storage/commands" >"$storage/out" 2>"$storage/err" &
    local pid=$! start=$SECONDS hung=0
    while kill -0 "$pid" 2>/dev/null && ((SECONDS - start < LIMIT)); do
        sleep 0.2
    done
    if kill -0 "$pid" 2>/dev/null; then
        hung=1
        gdb -p "$pid" -batch -ex 'thread apply all bt' >"$out/hang-$id.txt" 2>&1 || true
        kill -9 "$pid"
    fi
    local code=0
    wait "$pid" || code=$?
    local complaint
    complaint=$(grep -m1 -i "corrupted\|malloc\|free()\|double\|abort" "$storage/err" | head -c 200 || true)
    local freed slowed=
    freed=$(grep -c "^slow-signals: destroyed" "$storage/err" || true)
    if [[ -n $SLOWED ]]; then
        slowed=$(sed -n 's/^slow-signals: slowed \([0-9]*\) broadcasts$/\1/p' "$storage/err" | tail -1)
        slowed=${slowed:-0}
    fi
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" "$seed" "$code" "$hung" "$((SECONDS - start))" \
        "$(cut -d' ' -f1 /proc/loadavg)" "$sequence" "$complaint" "$freed" "$slowed" >>"$out/results.tsv"
    if ((code != 0 || hung || freed > 0)) || [[ $slowed == 0 ]]; then
        cp "$storage/err" "$out/err-$id.txt"
    fi
    rm -rf "$storage"
}
export -f one

seeds=(5 9 1 2 3)
n=0
for ((round = 0; round < rounds; ++round)); do
    for screen in "${screens[@]}"; do
        for tenths in $(seq 0 15); do
            at=$(printf '%d.%d' $((tenths / 10)) $((tenths % 10)))
            printf '%s\0%s\0%s\0' "$n" "${seeds[$(((n / 7) % 5))]}" \
                "open $screen;wait $at;key back;wait 0.3;key back;wait 1"
            n=$((n + 1))
        done
    done
    if ((long_wait)); then
        printf '%s\0%s\0%s\0' "$n" 5 "open 6 wordmachine;wait 1.2;key back;wait 40"
        n=$((n + 1))
    fi
done | xargs -0 -n 3 -P "$at_once" bash -c 'one "$@"' one || echo "xargs ended with status $?"

# Every run meant is looked for among this call's lines: one whose shell was killed, or that xargs
# never started, is named rather than passed over.
meant=$((rounds * (${#screens[@]} * 16 + long_wait)))
tail -n +"$((before + 1))" "$out/results.tsv" | awk -F'\t' -v meant="$meant" '
    { seen[$1] = 1; if ($3 != 0 || $4 != 0 || $9 > 0 || $10 == "0") bad++ }
    END {
        for (id = 0; id < meant; id++) {
            if (!(id in seen) && ++silent <= 20) named = named (silent > 1 ? ", " : "") id
        }
        printf "%d runs meant, %d left their line, %d failed, hung, freed a fence under a signal or slowed none", meant, meant - silent, bad
        if (silent) printf "; no line from run %s", named
        if (silent > 20) printf " and %d more", silent - 20
        print ""
        exit !(silent == 0 && bad == 0)
    }'
