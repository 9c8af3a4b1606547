#!/usr/bin/env bash
# tools/stress-backs.sh as its user meets it: its usage asked for, and what it cannot use refused
# with status 2 and a word before anything runs (no folder made, no driver started).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
stress=$root/tools/stress-backs.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch afile
# A driver that notes that it ran.
printf '#!/usr/bin/env bash\ntouch %q/ran\n' "$work" >drive
chmod +x drive
export KIDORA_DRIVE=$work/drive

failures=0
check() { # what, command...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

for asked in -h --help; do
    status=0
    "$stress" "$asked" >usage.txt 2>err || status=$?
    check "$asked: status 0 (was $status)" test "$status" -eq 0
    check "$asked: the usage on standard output" grep -qF "tools/stress-backs.sh OUT [ROUNDS] [AT_ONCE]" usage.txt
done

# Each: the arguments, then what the refusal names.
while IFS='|' read -r arguments named; do
    read -ra args <<<"$arguments"
    status=0
    "$stress" "${args[@]}" >/dev/null 2>err || status=$?
    check "'$arguments': refused with status 2 (was $status)" test "$status" -eq 2
    check "'$arguments': says \"$named\", with the usage" \
        bash -c 'grep -qF -- "$1" err && grep -qF "tools/stress-backs.sh OUT" err' _ "$named"
done <<EOF2
--rounds 3|'--rounds': it takes no options
-x|'-x': it takes no options
$work/out 0|ROUNDS '0'
$work/out 1 x|AT_ONCE 'x'
$work/afile/out|OUT '$work/afile/out': the folder cannot be made
EOF2
for screens in "" "15 activity" "0 activity;;wait 1" "0 activity|"$'\n'"1"; do
    status=0
    SCREENS=$screens "$stress" "$work/out" >/dev/null 2>err || status=$?
    check "SCREENS '$screens': refused with status 2 (was $status)" test "$status" -eq 2
    check "SCREENS '$screens': says so" grep -qF "SCREENS '" err
done
check "nothing ran and no folder was made" test ! -e ran -a ! -e out -a ! -e "$root/--rounds" -a ! -e "$root/-x"

# The screens given are played, 16 runs each and no long wait.
status=0
SCREENS="0 activity|9 activity;wait 2;tap 1 2" "$stress" "$work/played" >summary 2>&1 || status=$?
check "SCREENS played: status 0 (was $status)" test "$status" -eq 0
check "SCREENS played: 32 runs" grep -qF "32 runs meant, 32 left their line, 0 failed" summary
check "SCREENS played: the commands that reach a screen, then the Backs" \
    grep -qF "open 9 activity;wait 2;tap 1 2;wait 1.5;key back" "$work/played/results.tsv"
# A driver in which the slowed signals were not in force (no rasteriser threads) fails each run.
status=0
SCREENS="0 activity" SLOW_SIGNALS=10 "$stress" "$work/slowed" >summary 2>&1 || status=$?
check "slowed none: status 1 (was $status)" test "$status" -eq 1
check "slowed none: each run counted" grep -qF "16 runs meant, 16 left their line, 16 failed" summary
((failures == 0))
