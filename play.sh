#!/usr/bin/env bash
# Sets everything up, builds the game and starts it. Extra arguments go to the game
# (try ./play.sh --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
gen=(); [ -f build/CMakeCache.txt ] || gen=(-G Ninja)
cmake -S . -B build "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target ashgrove-siege
exec build/bin/ashgrove-siege "$@"
