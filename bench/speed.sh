#!/usr/bin/env bash
# The speed bench: the real program under Xvfb with software GL, screen by screen, beside a bare
# SDL2 program that opens the same window and draws one full-screen texture 60 times a second, and
# the floor below it: the same program only clearing the window and swapping, run again with as
# many software rasteriser threads as the program asks for. Prints each measurement with its
# ratios to them (CPU as "x yardstick / x floor / x floor at its threads"). A screen's CPU is the
# whole process's per second of wall time (ours and the software rasteriser's threads), with the
# rasteriser's share and the frames presented a second beside it; "first 3 s" is its slowest
# frame of work since it showed. Compare in ratios to the yardstick of the same run: on a busy machine both move. A benchmark,
# not a test: it fails only when a program cannot run or a screen cannot be measured, never for a
# measurement over its mark.
#   bench/speed.sh [--units 0,3] [--screens menu,storymaker] [--seconds S] [--slowest N]
# Screens that no menu button opens (a hub's rides, a game's levels) are reached by taps from the
# activity they start on, as the bench's table of routes gives them. A load is given by the wall
# clock and by the main thread's CPU time, with the machine's load average beside it: on a busy
# machine the wall time grows with others' work, the CPU time much less.
# --screens keeps each unit to the screens named: "menu" and its menu buttons' tags (activity, game,
# wordmachine, mathmachine, storymaker, song); a route goes with the tag it starts from, and a
# route's screen ("facts sphere turning") runs that route alone.
# --slowest N adds, under each screen, its N slowest frames and its median one, part by part
# (wall / CPU milliseconds of each part of the frame, of which "upload" is inside the others),
# the N slowest of its first 3 s, and the N slowest steps of its load (the loading screen's
# included) by CPU.
# With KIDORA_BENCH_SMAPS naming a folder, each program leaves its map of resident memory there,
# one <screen>.smaps a screen measured (yardstick.smaps for the yardstick).
# An option it cannot use (a unit outside 0 to 14, seconds that are not a positive number, a
# word it does not know) is refused with status 2 before anything is built.
set -euo pipefail
usage() { sed -n '2,/^set -euo/p' "$0" | sed -e '$d' -e 's/^# \{0,1\}//'; }
refuse() {
    echo "bench/speed.sh: $1" >&2
    sed -n 's/^#   bench/usage: bench/p' "$0" >&2
    exit 2
}
# The bench program reads its numbers as they come (a word is 0) and passes over what it does not
# know: each is looked at here first.
for arg in "$@"; do
    if [ "$arg" = --help ] || [ "$arg" = -h ]; then
        usage
        exit 0
    fi
done
for ((i = 1; i <= $#; i += 2)); do
    option=${!i}
    next=$((i + 1))
    case "$option" in
        --units | --screens | --seconds | --slowest) ((next <= $#)) || refuse "$option wants a value" ;;
        *) refuse "'$option': not an option" ;;
    esac
    value=${!next}
    case "$option" in
        --units)
            [[ $value =~ ^[0-9]{1,2}(,[0-9]{1,2})*$ ]] || refuse "--units '$value': unit numbers joined by commas"
            for unit in ${value//,/ }; do
                ((10#$unit <= 14)) || refuse "--units '$value': units are 0 to 14"
            done
            ;;
        --screens) [[ $value =~ ^[^,]+(,[^,]+)*$ ]] || refuse "--screens '$value': screen names joined by commas" ;;
        --seconds)
            [[ $value =~ ^([0-9]+\.?[0-9]*|\.[0-9]+)$ ]] && LC_ALL=C awk -v s="$value" 'BEGIN { exit !(s > 0) }' ||
                refuse "--seconds '$value': a positive number"
            ;;
        --slowest) [[ $value =~ ^[0-9]{1,4}$ ]] && ((10#$value > 0)) || refuse "--slowest '$value': a whole number from 1" ;;
    esac
done
cd "$(dirname "$0")/.."
tools/install-deps.sh
[ -f build/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target bench_speed bench_yardstick kidora content >/dev/null

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do grep -q '^[0-9]' "$work/display" 2>/dev/null && break; sleep 0.05; done
grep -q '^[0-9]' "$work/display" || { echo "Xvfb named no display within 30 s:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$(head -1 "$work/display") SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done

launch() { KIDORA_BENCH_LAUNCH_NS=$(date +%s%N) "$@"; }
launch build/bin/bench_yardstick 10 >"$work/yardstick.json"
launch build/bin/bench_yardstick 10 clear >"$work/floor.json"
# On a machine of more than 4 cores the program asks a software rasteriser for 4 threads, where
# the driver's own choice is one a core, unless the environment sets them
# (GlDisplay::kSoftwareRasterThreads); the floor again at as many, so that a ratio to it shows
# what is ours and not the driver's setting. Elsewhere every program draws with the same threads.
if [ -z "${LP_NUM_THREADS:-}" ] && [ "$(nproc)" -gt 4 ]; then
    threads=4
    LP_NUM_THREADS=$threads launch build/bin/bench_yardstick 10 clear >"$work/floor_threads.json"
else
    threads=${LP_NUM_THREADS:-$(nproc)}
    cp "$work/floor.json" "$work/floor_threads.json"
fi
# What it measured is shown all the same; the status then says that it did not measure all.
speed=0
launch build/bin/bench_speed "$@" >"$work/speed.json" 2>"$work/speed.log" || speed=$?
report=0
python3 - "$work/yardstick.json" "$work/speed.json" "$work/floor.json" "$work/floor_threads.json" "$threads" <<'PY' || report=$?
import json, sys
y = json.loads(open(sys.argv[1]).read())
rows = [json.loads(l) for l in open(sys.argv[2]) if l.startswith("{")]
fl = json.loads(open(sys.argv[3]).read())
ft = json.loads(open(sys.argv[4]).read())
threads = sys.argv[5]
print(f"yardstick: {y['to_context_ms']:.0f} ms to its context, {y['rss_mib']:.0f} MiB "
      f"({y['rss_anon_mib']:.0f} anonymous, {y['rss_file_mib']:.0f} of files), "
      f"{y['cpu_ms_per_frame']:.1f} ms of CPU a frame ({y['cpu_percent']:.0f}% of a core, "
      f"{y['raster_percent']:.0f}% in the rasteriser)")
print(f"    (since the launch: main {y['main_ms']:.0f}, video {y['video_ms'] - y['main_ms']:.0f}, "
      f"window {y['window_ms'] - y['video_ms']:.0f}, context {y['to_context_ms'] - y['window_ms']:.0f} ms)")
print(f"floor (clear and swap): {fl['cpu_ms_per_frame']:.1f} ms of CPU a frame ({fl['cpu_percent']:.1f}% of a core, "
      f"{fl['raster_percent']:.1f}% in the rasteriser); the yardstick is {y['cpu_percent'] / max(fl['cpu_percent'], 0.01):.1f} x it")
print(f"floor with the program's {threads} rasteriser threads: {ft['cpu_ms_per_frame']:.1f} ms of CPU a frame "
      f"({ft['cpu_percent']:.1f}% of a core, {ft['raster_percent']:.1f}% in the rasteriser)")
def ratios(cpu):
    return (f"{cpu / max(y['cpu_percent'], 0.01):.2f} x yardstick / {cpu / max(fl['cpu_percent'], 0.01):.2f} x floor"
            f" / {cpu / max(ft['cpu_percent'], 0.01):.2f} x floor at {threads} threads")
def mark(ok): return "ok  " if ok else "OVER"
for r in rows:
    s = r["screen"]
    if "slowest" in r:
        # --slowest N: where the slowest frames' time went, part by part (wall/CPU ms).
        if r["by"] == "load":
            print(f"    {s}: the slowest of its load's {r['frames']} steps by cpu time (less a step without loading; "
                  "the parts those of its frame), then the median one")
        else:
            by = "of its first 3 s by cpu" if r["by"] == "entrance" else f"by {r['by']}"
            print(f"    {s}: the slowest of {r['frames']} frames {by} time, then the median one")
        for f in r["slowest"]:
            parts = [f"{name} {f[name][0]:.2f}/{f[name][1]:.2f}" for name in
                     ("animations", "animators", "videos", "touches", "scene", "tweens", "stagevideo", "draw",
                      "release", "upload") if f[name][0] >= 0.01]
            print(f"      #{f['rank']:<4} {f['work_ms']:.2f} ms ({f['cpu_ms']:.2f} CPU), "
                  f"{f['upload_bytes'] / 1024:.0f} KiB up in {f['uploads']}, "
                  f"{f['draw_calls']} calls: " + ", ".join(parts))
        continue
    if "load_steps" in r:
        print(f"    {s}: its load in {r['load_steps']} steps, {r['load_cpu_ms']:.0f} ms of the main thread's CPU; "
              "the largest steps " + ", ".join(f"{ms:.1f}" for ms in r["load_largest_ms"]) + " ms of work, by CPU " +
              ", ".join(f"{ms:.1f}" for ms in r["load_largest_cpu_ms"]) + " ms")
        continue
    if "error" in r:
        print(f"{s:28} {r['error']}")
        continue
    if s == "start":
        v = r["less_prescribed_wait_ms"]
        print(f"{mark(v <= 1.5 * y['to_context_ms'])} start to first picture, less the 500 ms wait: {v:.0f} ms "
              f"(limit 1.5 x {y['to_context_ms']:.0f})")
        # Where it went: loading and main(), the window, the program, the context, the wait and the first scene.
        marks = [("main", r["main_ms"]), ("window", r["device_ms"]), ("program", r["program_ms"]),
                 ("context", r["wait_from_ms"]), ("wait and game", r["handed_over_ms"]),
                 ("first frame", r["first_picture_ms"])]
        parts, last = [], 0
        for name, at in marks:
            parts.append(f"{name} {at - last:.0f}")
            last = at
        print("    (since the launch: " + ", ".join(parts) + " ms)")
        continue
    activity = s not in ("catalogue",) and not s.endswith(" menu")
    # Resident memory: the still catalogue within 1.6 times the yardstick's, any screen opened from
    # it within 2.5 times (a unit's menu holds its film as an activity does).
    rss_limit = (1.6 if s == "catalogue" else 2.5) * y["rss_mib"]
    if s == "catalogue":
        cpu_ok, cpu_limit = r["cpu_percent"] < 2, "2%"
    else:
        # A unit's menu and its word or math machine play a film all the time.
        factor = 1.5 if not activity or s.endswith("machine") else 2
        cpu_ok, cpu_limit = r["cpu_percent"] <= factor * y["cpu_percent"], f"{factor} x {y['cpu_percent']:.0f}%"
    load = r["load_work_ms"]
    checks = [
        (r["rss_mib"] <= rss_limit, f"{r['rss_mib']:.0f} MiB (<= {rss_limit:.0f})"),
        (cpu_ok, f"CPU {r['cpu_percent']:.1f}% = {ratios(r['cpu_percent'])} (limit {cpu_limit}; rasteriser "
                 f"{r['raster_percent']:.1f}%, {r['presents_per_s']:.1f} frames a second drawing "
                 f"{100 * r.get('drawn_share', 1):.0f}% of the screen"
                 f"{'' if r.get('kept_back_buffer', True) else ', each whole: the back buffer is not kept'})"),
        (r["frame_work_p99_ms"] < 1, f"work p99 {r['frame_work_p99_ms']:.2f} ms (< 1; its CPU p99 "
                                     f"{r['frame_cpu_p99_ms']:.2f})"),
        (r["entrance_work_max_ms"] < 8, f"first 3 s: slowest {r['entrance_work_max_ms']:.2f} ms (< 8; its CPU "
                                         f"{r['entrance_cpu_max_ms']:.2f})"),
        (r["draw_calls_max"] <= 30, f"{r['draw_calls_max']} draw calls (<= 30)"),
    ]
    if load >= 0:
        main = r.get("load_main_cpu_ms", -1)
        checks.append((main < 200 and load < 300,
                       f"load {main:.0f} ms main-thread CPU (< 200), {load:.0f} ms wall (< 300) at machine load "
                       f"{r.get('machine_load', -1):.1f}"))
    if r.get("alert_up"):
        checks.append((False, "an alert was up as it was measured"))
    print(f"{s:24} " + "  ".join(f"{mark(ok)} {text}" for ok, text in checks) +
          f"  (resident {r['rss_anon_mib']:.0f} MiB anonymous, {r['rss_file_mib']:.0f} of files; "
          f"heap {r['heap_in_use_mib']:.0f} MiB held, {r['heap_free_mib']:.0f} freed but kept; "
          f"textures {r['texture_mib']:.0f} MiB, decoded sound {r['sound_mib']:.0f} MiB, "
          f"{r.get('sound_aside_mib', 0):.0f} of it ahead of its first play)")
PY
if ((speed != 0)); then
    echo "bench_speed failed (status $speed):"
    cat "$work/speed.log"
    exit 1
fi
exit "$report"
