#!/usr/bin/env bash
# tools/monkey.sh as its user meets it, on unit 0 for seconds: a fraction of a minute plays every
# screen for that long, a value it cannot use is refused before anything plays, and a run that
# ends without its line fails the whole and is named.
#   tests/tools/monkey.sh BUILD_DIR    (with bin/kidora-drive and its content)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
monkey=$(cd "$(dirname "$0")/../.." && pwd)/tools/monkey.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
check() { # what, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

# The real driver, noting each run's commands; with KILL_ON, the run whose commands hold it dies
# together with the job that runs it, as a driver killed with its caller does.
mkdir -p "$work/fake/bin"
cat >"$work/fake/bin/kidora-drive" <<EOF
#!/usr/bin/env bash
commands=\$(cat)
echo "\$commands" >>"$work/runs"
[[ -z \${KILL_ON:-} || \$commands != *"\$KILL_ON"* ]] || kill -9 \$PPID \$\$
exec "$build/bin/kidora-drive" "\$@" <<<"\$commands"
EOF
chmod +x "$work/fake/bin/kidora-drive"

# Each refused at once, naming the option and the value, with the usage, before the driver runs
# (within 20 s: a job count of 0 taken as given would wait for a free job for ever).
said() { grep -qF -- "$1 '$2'" "$work/err" && grep -qF "tools/monkey.sh [-d BUILD_DIR]" "$work/err"; }
touch "$work/afile"
for refused in "-m abc" "-m 0" "-m -1" "-j 0" "-s 1,2" "-u 15" "-o -x" "-o $work/afile/out"; do
    read -r option value <<<"$refused"
    status=0
    timeout 20 "$monkey" -d "$work/fake" -o "$work/refused" -u 0 -s 43 "$option" "$value" >/dev/null 2>"$work/err" || status=$?
    check "$refused: refused with status 2 (was $status)" test "$status" -eq 2
    check "$refused: says so, with the usage" said "$option" "$value"
    check "$refused: plays nothing" test ! -e "$work/runs"
    rm -f "$work/runs"
done

# A quarter of a minute: 15 s on each screen the unit lists, the catalogue and its menu too.
status=0
timeout 300 "$monkey" -d "$work/fake" -o "$work/quarter" -m 0.25 -s 43 -j 2 -u 0 >/dev/null 2>&1 || status=$?
check "-m 0.25: status 0 (was $status)" test "$status" -eq 0
tags=$(printf 'open 0\n' | SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/bin/kidora-drive" 2>/dev/null |
    python3 -c 'import json, sys; print(" ".join(json.loads(sys.stdin.readline())["activities"]))')
screens=("catalogue" "0")
for tag in $tags; do screens+=("0 $tag"); done
for screen in "${screens[@]}"; do
    check "-m 0.25: '$screen' played and was ok" grep -q "^$screen seed=43 .* exit=0 .* ok seconds=" "$work/quarter/summary.txt"
done
check "-m 0.25: each screen was given 15 s" test "$(grep -cx 'monkey 15' "$work/runs")" -eq ${#screens[@]}
check "-m 0.25: the last line counts all ${#screens[@]} meant, answered and ok" \
    test "$(tail -1 "$work/quarter/summary.txt")" = "${#screens[@]} meant, ${#screens[@]} answered, ${#screens[@]} ok"

# A driver that dies with its caller leaves no line: the status says so, and the last line names it.
status=0
KILL_ON="open 0 game" timeout 300 "$monkey" -d "$work/fake" -o "$work/killed" -m 0.05 -s 43 -j 2 -u 0 >/dev/null 2>&1 || status=$?
check "a job killed on '0 game': status non-zero (was $status)" test "$status" -ne 0
check "a job killed on '0 game': the last line names it" \
    grep -q "; no answer from: 0 game seed=43$" <(tail -1 "$work/killed/summary.txt")
check "a job killed on '0 game': the others answered" \
    test "$(grep -c ' exit=0 .* ok seconds=' "$work/killed/summary.txt")" -eq $((${#screens[@]} - 1))

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "monkey: all passed"
