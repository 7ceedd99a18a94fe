#!/usr/bin/env bash
# The designer's check, one command, in three stages:
#   1. every table, text, wave file, door table, map, layout and particle plist under
#      Resources/ reads with the game's own readers (build/bin/designer-files);
#   2. every name they use exists: enemies and outlets in the wave files, doors and turrets,
#      frames, pictures and sounds, the widgets the code asks for (the test suite's own
#      checks, run by name);
#   3. the level bot plays every story level once (tests/bot, build/bin/level-table) and
#      each result is written beside the one before into a small results file.
# Usage: tools/designer-check.sh [--no-build] [--no-bot] [--level B-S]... [--build DIR] [--results FILE]
#   --no-build      use the programs already built (the test suite does)
#   --no-bot        stages 1 and 2 only
#   --level B-S     the bot plays only this level (may be repeated); the other lines stay
#   --build DIR     the build folder (default build/)
#   --results FILE  the bot's results (default tools/designer/level-results.txt, committed, so a
#                   change's effect on every level shows in its diff)
# Exit 0 when every file reads, every name exists and every battle ran to an end; a level
# whose outcome changed is marked in the results, not a failure: balance is the designer's call.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build" results="$root/tools/designer/level-results.txt" make=1 bot=1 only=""
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) make=0 ;;
    --no-bot) bot=0 ;;
    --level) only="$only $2"; shift ;;
    --build) build="$2"; shift ;;
    --results) results="$2"; shift ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "designer-check: unknown option \"$1\" (see --help)" >&2; exit 2 ;;
  esac
  shift
done
bin="$build/bin"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "$make" = 1 ]; then
  gen=(); [ -f "$build/CMakeCache.txt" ] || gen=(-G Ninja)
  cmake -S "$root" -B "$build" "${gen[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
    cmake --build "$build" -j"${JOBS:-4}" --target designer-files test_assets test_game_enemies test_game_map \
      test_engine_ui test_game_hud test_designer level-table || exit 1
fi

failed=0
stage() { printf '\n== %s\n' "$1"; }

stage "1. every designer's file reads"
"$bin/designer-files" "$root/Resources" || failed=1

stage "2. every name the files and the code use exists"
# name-of-check program gtest-filter
checks=(
  "frames, pictures, sounds and files the tables, layouts and maps name|test_assets|GameReferences.*:RequiredAssets.*:AtlasSets.*"
  "enemies and outlets of the wave files, doors and turrets of the maps|test_game_enemies|ShippedWavesTest.EveryWaveFileFitsTheEnemyTableAndItsMaps:ShippedWavesTest.EveryDoorAndTurretOfTheMapsHasItsTableEntries:ShippedWavesTest.EveryTurretAndDoorOfAStoryMapIsWokenByItsLevel:ShippedWavesTest.EveryStoryLevelLoadsOnItsMapAndItsFirstWaveWakesItsTurrets"
  "maps: entries, hero start, walls|test_game_map|MapTest.EveryShippedMapIsPlayable"
  "layouts: file names and format|test_engine_ui|CommittedLayouts.*"
  "widgets the code asks for|test_designer|WidgetNames.*"
  "the battle HUD builds from its layout without a complaint|test_game_hud|HudTest.BuildsFromItsLayoutAndAtlasesWithoutComplaint"
)
for check in "${checks[@]}"; do
  IFS='|' read -r what program filter <<<"$check"
  if output="$(cd "$build" && "$bin/$program" --gtest_filter="$filter" --gtest_brief=1 2>&1)"; then
    echo "ok      $what"
  else
    echo "FAILED  $what ($program --gtest_filter='$filter'):"
    grep -E "Failure|error|missing|lacks|Expected|Which is|asks for" <<<"$output" | head -40 | sed 's/^/    /'
    failed=1
  fi
done

if [ "$bot" = 1 ]; then
  stage "3. the level bot plays every story level (results: $results)"
  previous="$results"
  [ -f "$previous" ] || previous="$root/tools/designer/level-results.txt"
  declare -A before kept
  if [ -f "$previous" ]; then
    while read -r level rest; do
      [[ "$level" =~ ^[0-9]-[0-9]$ ]] || continue
      before[$level]="${rest%%|*}"
      kept[$level]="$level  $rest"
    done <"$previous"
  fi
  new="$(mktemp)"
  {
    echo "# The level bot's battle of every story level (tools/designer-check.sh): the first difficulty,"
    echo "# the upgraded kit, seed 20261225. Columns: outcome, battle seconds, hurts, kills; then the"
    echo "# result before this run, and \"CHANGED\" where the outcome is not the same."
  } >"$new"
  for big in 1 2 3 4 5 6; do
    for small in 1 2 3 4 5 6 7 8; do
      level="$big-$small"
      if [ -n "$only" ] && [[ " $only " != *" $level "* ]]; then
        [ -n "${kept[$level]:-}" ] && echo "${kept[$level]}" >>"$new"
        continue
      fi
      line="$("$bin/level-table" --level "$level" --upgraded 2>/dev/null | grep '^RESULT' | tail -1)"
      if [ -z "$line" ]; then
        now="no result (the battle stopped)"
        failed=1
      else
        # RESULT outcome seconds damage hurts shots kills coins waves
        read -r _ outcome seconds _ hurts _ kills _ <<<"$line"
        now="$(printf '%-8s %6ss  %3s hurts  %4s kills' "$outcome" "$seconds" "$hurts" "$kills")"
      fi
      was="${before[$level]:-}"
      was="${was%"${was##*[![:space:]]}"}"
      mark=""
      [ -n "$was" ] && [ "${was%% *}" != "${now%% *}" ] && mark="  CHANGED"
      printf '%s  %s | before: %s%s\n' "$level" "$now" "${was:-none}" "$mark" | tee -a "$new"
    done
  done
  mkdir -p "$(dirname "$results")"
  mv "$new" "$results"
fi

echo
if [ "$failed" = 0 ]; then echo "designer-check: all good"; else echo "designer-check: FAILED (see above)"; fi
exit $failed
