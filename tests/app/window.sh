#!/usr/bin/env bash
# The program itself under Xvfb: it opens its window at the size asked, takes real X clicks,
# ends cleanly on SIGTERM, and without a display says so and exits non-zero.
#   tests/app/window.sh build/bin/kidora
set -euo pipefail
kidora=${1:?usage: $0 path/to/kidora}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "needs Xvfb and xdotool"; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number itself, so runs side by side never share one.
# No reset when the last client leaves, which would race the next run's connection.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
# It names its display once it listens, and takes clients a moment later; on a busy machine both
# can take seconds. Start nothing on it before a client has been let in.
xvfbFailed() { echo "FAILED: Xvfb $1"; cat "$work/xvfb.log"; exit 1; }
for _ in $(seq 600); do
    grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb" 2>/dev/null || xvfbFailed "ended at start-up"
    sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$work/display" || xvfbFailed "named no display within 30 s"
display=:$(head -1 "$work/display")
export DISPLAY=$display SDL_VIDEODRIVER=x11 KIDORA_STORAGE=$work/storage
for _ in $(seq 600); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.05; done
xdotool getdisplaygeometry >/dev/null 2>&1 || xvfbFailed "on $display took no client within 30 s"
# A real X server brings its GL driver and D-Bus, which keep memory until exit and are unloaded
# before a sanitized build's leak checker runs. Leaks are checked by the unit tests; here, the window.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

failures=0
check() { # what, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# The film, sound, guide, download, archive, drawing and text libraries are opened when first
# needed: linked, they and the libraries they use would be loaded before every first picture.
late=$(ldd "$kidora" | grep -Eo 'lib(av[a-z]*|sw[a-z]*|poppler[a-z-]*|curl|zip|cairo|pango[a-z0-9-]*|fontconfig|glib-2\.0|gobject-2\.0)\.so[^ ]*' | sort -u | tr '\n' ' ' || true)
check "links none of the libraries opened when first needed${late:+ (links $late)}" test -z "$late"

for size in 1024x768 1280x800 800x600; do
    "$kidora" --size "$size" >"$work/out.log" 2>&1 &
    pid=$!
    window=""
    for _ in $(seq 300); do
        window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "no window of $size; the program said:"; cat "$work/out.log"; }
    geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/.*Geometry: //p')
    check "window of $size is $geometry" test "$geometry" = "$size"
    xdotool mousemove --window "$window" 100 100 click 1 mousemove --window "$window" 300 200 click 1
    check "still running after clicks at $size" kill -0 "$pid"
    kill -TERM "$pid"
    status=0
    wait "$pid" || status=$?
    check "SIGTERM ends the $size run with status 0 (was $status)" test "$status" -eq 0
done

# No sound device (and so no microphone): the program runs all the same, silent, and says so once.
SDL_AUDIODRIVER=absent "$kidora" --size 800x600 >"$work/silent.log" 2>&1 &
pid=$!
window=""
for _ in $(seq 300); do
    window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.05
done
sleep 3 # Past the splash, onto the catalogue and its music.
xdotool mousemove --window "$window" 400 300 click 1 2>/dev/null || true
check "no sound device: a window" test -n "$window"
check "no sound device: still running" kill -0 "$pid"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
check "no sound device: SIGTERM ends it with status 0 (was $status)" test "$status" -eq 0
check "no sound device: says so once" test "$(grep -c 'No sound device' "$work/silent.log")" -eq 1
check "no microphone either: says so once" test "$(grep -c 'No microphone' "$work/silent.log")" -eq 1
check "no sound device: no error" test "$(grep -c 'error' "$work/silent.log")" -eq 0

status=0
env -u DISPLAY -u SDL_VIDEODRIVER "$kidora" >"$work/none.log" 2>&1 || status=$?
check "no display: exit status $status" test "$status" -ne 0
check "no display: says so" grep -q "No display" "$work/none.log"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "window: all passed"
