#!/usr/bin/env bash
# Builds the benchmarks, runs the ones the figures come from and prints one table: each
# figure beside its goal, and whether it is met (by how much it misses when not).
#
#   tools/figures.sh              # build/ of this checkout, off-screen OpenGL
#   tools/figures.sh --software   # also the battle frame with SDL's software renderer
#   BUILD=build-rel JOBS=2 tools/figures.sh
#
# The battle frame runs on two cores (taskset -c 0,1, when taskset exists), off screen
# and without a sound device. Times move with the machine's load; counts do not.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD:-$root/build}"
jobs="${JOBS:-4}"
software=0
for arg in "$@"; do
    case "$arg" in
        --software) software=1 ;;
        -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
        *) echo "figures.sh: unknown option $arg" >&2; exit 2 ;;
    esac
done

if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$jobs" --target bench_battle_frame bench_startup bench_animation_nodes \
    bench_draw_sprites >/dev/null

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
two_cores=()
if command -v taskset >/dev/null; then two_cores=(taskset -c 0,1); fi
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

run() {  # run <json name> [taskset -c 0,1] <program> [args...]
    local name="$1"; shift
    echo "running $*" | sed "s|$build/bin/||" >&2
    "$@" --benchmark_format=json --benchmark_out="$out/$name.json" --benchmark_out_format=json >/dev/null 2>&1 ||
        echo "figures.sh: $(basename "$1") failed; its figures are missing" >&2
}

run battle "${two_cores[@]}" "$build/bin/bench_battle_frame"
run headless "$build/bin/bench_battle_frame" --no_renderer --benchmark_filter='update_200_enemies'
if [ "$software" = 1 ]; then
    ENGINE_RENDER_DRIVER=software run software "${two_cores[@]}" "$build/bin/bench_battle_frame" \
        --benchmark_filter='update_draw'
fi
run startup "$build/bin/bench_startup"
run nodes "$build/bin/bench_animation_nodes" --benchmark_filter='Memory'
run sprites "$build/bin/bench_draw_sprites" --benchmark_filter='OverRaw|Raw'

python3 - "$out" <<'EOF'
import json, os, sys

folder = sys.argv[1]

def load(name):
    path = os.path.join(folder, name + ".json")
    try:
        with open(path) as f:
            return {b["name"]: b for b in json.load(f).get("benchmarks", []) if not b.get("error_occurred")}
    except (OSError, ValueError):
        return {}

battle, headless, software = load("battle"), load("headless"), load("software")
startup, nodes, sprites = load("startup"), load("nodes"), load("sprites")

def find(results, part):
    for name, b in results.items():
        if part in name:
            return b
    return None

rows = []  # (figure, value text, goal text, verdict)

def verdict(value, goal, lower_is_better=True, unit=""):
    if value is None:
        return "no figure"
    if goal is None:
        return ""
    if lower_is_better and value <= goal or not lower_is_better and value >= goal:
        return "met"
    return "MISSED by %s%s (x%.2f)" % (fmt(abs(value - goal)), unit, value / goal if goal else 0)

def fmt(v):
    return "%.3g" % v if abs(v) < 100 else "%.0f" % v

def ms(b, counter="median_us"):
    return b[counter] / 1000.0 if b and counter in b else None

def add(figure, value, unit, goal=None, lower_is_better=True, goal_text=None):
    text = "-" if value is None else fmt(value) + " " + unit
    g = goal_text or ("" if goal is None else ("<= " if lower_is_better else ">= ") + fmt(goal) + " " + unit)
    rows.append((figure, text, g, verdict(value, goal, lower_is_better, " " + unit)))

# Goals: bench/README.md (update 0.33 ms and whole frame 8.3 ms at 200 enemies and 500
# bullets on two cores, engine within 1.10 x plain SDL, a headless battle within 100 MB),
# held for every case. Frame times are medians of 600 frames.
for enemies, bullets in ((0, 0), (0, 500), (50, 0), (50, 500), (200, 0), (200, 500)):
    update = "update_%s_bullets" % bullets if enemies == 0 else "update_%d_enemies_%d_bullets" % (enemies, bullets)
    draw = update.replace("update_", "update_draw_", 1)
    u, d = find(battle, "/" + update + "/"), find(battle, "/" + draw + "/")
    add("frame, update only, %d enemies, %d bullets" % (enemies, bullets), ms(u), "ms", 0.33)
    add("frame, update + draw, %d enemies, %d bullets" % (enemies, bullets), ms(d), "ms", 8.3)
    calls = d["draw_calls"] if d and "draw_calls" in d else None
    add("draw calls, %d enemies, %d bullets" % (enemies, bullets), calls, "calls")
    if d and "filled_screens" in d:
        rows.append(("pixels drawn, %d enemies, %d bullets" % (enemies, bullets),
                     "%.2f screens" % d["filled_screens"], "", "%.2f of them blended" % d["blended_screens"]))
    if software:
        s = find(software, "/" + draw + "/")
        add("frame, update + software draw, %d enemies, %d bullets" % (enemies, bullets), ms(s), "ms", 8.3)

ratio = find(battle, "BM_BattleDrawEngineOverRaw")
add("engine draw / plain SDL, battle frame", ratio["ratio"] if ratio else None, "x", 1.10)
sprite_ratio = find(sprites, "EngineOverRawRatio")
add("engine draw / plain SDL, 2,000 sprites", sprite_ratio["ratio"] if sprite_ratio else None, "x", 1.10)

def mean_ms(b):
    return b["real_time"] if b else None  # manual time in ms, mean of three starts

add("start to main menu", mean_ms(find(startup, "StartToMainMenu")), "ms", goal_text="(none set)")
add("start button to first battle frame", mean_ms(find(startup, "StartToFirstBattleFrame")), "ms",
    goal_text="(none set)")

peak_headless = find(headless, "update_200_enemies_500")
add("peak memory, headless battle, 200 enemies", peak_headless["peak_rss_MB"] if peak_headless else None, "MB", 100)
peak = max((b.get("peak_rss_MB", 0) for b in battle.values()), default=None)
add("peak memory, battle with off-screen GL", peak or None, "MB", goal_text="(none set)")
for count in (100, 500, 2000):
    b = find(nodes, "BM_AnimationNodeMemory/%d/" % count)
    add("heap per animation node, %d nodes" % count, b["KB_per_node"] if b else None, "KB",
        goal_text="(none set)")

widths = [max(len(r[i]) for r in rows + [("figure", "value", "goal", "")]) for i in range(4)]
line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
print(line(("figure", "value", "goal", "")))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
EOF
