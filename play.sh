#!/usr/bin/env bash
# Sets everything up, builds the game and starts it. Extra arguments go to the game
# (try ./play.sh --help). JOBS=N limits the build to N jobs at a time (default: every core).
set -euo pipefail
cd "$(dirname "$0")"
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "play.sh: JOBS must be a whole number from 1, not \"$jobs\"" >&2
  exit 2
fi
tools/setup.sh
gen=(); [ -f build/CMakeCache.txt ] || gen=(-G Ninja)
cmake -S . -B build "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs" --target ashgrove-siege
exec build/bin/ashgrove-siege "$@"
