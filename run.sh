#!/usr/bin/env bash
# Installs what is missing, builds the program and its content, and opens Kidora.
# Options are passed to the program: see ./run.sh --help.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
[ -f build/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target kidora content
exec build/bin/kidora "$@"
