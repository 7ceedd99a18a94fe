#!/usr/bin/env bash
# Sets everything up, builds everything and runs every test. Extra arguments go to ctest.
#   JOBS=N      build and test jobs at a time (default: every core)
#   SANITIZE=1  then builds the suite again with AddressSanitizer and UBSan in build-asan/
#               and runs it there with leak detection on (the Xvfb and Java tests and the
#               designer's check are left to the normal pass)
set -euo pipefail
cd "$(dirname "$0")"
jobs="${JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "test.sh: JOBS must be a whole number from 1, not \"$jobs\"" >&2
  exit 2
fi
tools/setup.sh

# build FOLDER CMAKE-OPTIONS...
build() {
  local folder=$1; shift
  local gen=(); [ -f "$folder/CMakeCache.txt" ] || gen=(-G Ninja)
  cmake -S . -B "$folder" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$folder" -j"$jobs"
}

build build
(cd build && ctest --output-on-failure -j"$jobs" "$@")

if [ "${SANITIZE:-0}" = 1 ]; then
  # Leaks of the build's own generator runs are not the suite's concern.
  ASAN_OPTIONS=detect_leaks=0 build build-asan -DENGINE_SANITIZE=ON
  cd build-asan
  export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  # A test that fails is run once more: on a busy machine the leak checker's own thread
  # now and then crashes at exit ("Tracer caught signal 11"); a real report comes back.
  # Tests that draw many off-screen pictures leave the GL driver's worker threads running at
  # exit, where the leak checker's tracer can crash every time; they run with every other
  # check but without the leak check (the same game code is leak-checked by the other tests).
  # "OnScreen" tests draw whole frames through the off-screen GL renderer too; on two busy
  # cores the tracer crashed on one of them twice running.
  # The designer's check re-runs tests of this pass by name and plays every level once with
  # the bot, whose code the scenario tests already check here; it runs in the plain pass only.
  pictures='Picture|Screenshot|OnScreen'
  skipped='InXvfb|LauncherWindow|JvmBridge|designer_check'
  ctest --output-on-failure -j"$jobs" --repeat until-pass:2 -E "$skipped|$pictures" "$@"
  ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j"$jobs" -R "$pictures" -E "$skipped" "$@"
fi
