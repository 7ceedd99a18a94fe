#!/usr/bin/env bash
# Sets everything up, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
gen=(); [ -f build/CMakeCache.txt ] || gen=(-G Ninja)
cmake -S . -B build "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j"$(nproc)" "$@"
