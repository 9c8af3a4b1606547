#!/usr/bin/env bash
# Installs what is missing, builds the program and its content, and opens Kidora.
# Options are passed to the program: see ./run.sh --help.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
[ -f build/build.ninja ] || cmake --preset default >/dev/null
# The content compiler first; then the content renders while the program compiles beside it,
# rather than after it (a first build renders for minutes).
cmake --build --preset default --target kidora-content content_materials
root=$(pwd -P)  # as the content target names its folders, so that its check finds this build's stamp
# As many workers as this process may use cores (a container or a pinned shell may have fewer than the machine).
build/bin/kidora-content build -j "$(nproc)" --data "$root/data" --out "$root/build/content" --generated "$root/build/generated" \
    --materials "$root/build/content/materials" &
content=$!
trap 'kill "$content" 2>/dev/null || true' EXIT
cmake --build --preset default --target kidora
wait "$content"
trap - EXIT
# Ends at its check that nothing changed, or builds what changed meanwhile.
cmake --build --preset default --target content
# Named as it was called, so that --help and errors show "./run.sh" and not the program's path.
exec -a "$0" build/bin/kidora "$@"
