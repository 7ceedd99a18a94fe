// One battle frame of the real game: the application object started headless straight into
// the largest stage (level 6-8, 65 x 38 tiles), the hero walking up and down under the move
// stick and, with bullets, firing the gatling under the fire stick toward the farther side
// of the map. Each case times Director::mainLoop alone (update only, or update plus the
// off-screen draw through SdlRenderer) over a fixed number of steady frames on the fixed
// 1/60 s frame time with the platform's seeded random generator, so every run plays the
// same frames.
//
// The gatling alone keeps a few dozen bullets in flight; for 100 and 500 live bullets the
// weapon manager's own gatling pattern (createAJiaTeLingB) adds more from the hero's muzzle
// between frames, so the stream along the line of fire holds that many. The clip is kept
// full between frames so the gun never stops to reload. The level's own waves are taken off
// the stage; the cases with enemies hold 50 or 200 live enemies of the ordinary classes by
// reviving new ones between frames on a ring 150 to 450 points round the hero (as bullets
// kill them) and the hero's hit points are refilled between frames, so the enemies walk,
// strike, get hit, die and are pooled as in a real wave. The map's turrets and doors stay.
// All cases run one after another in the same battle.
//
// The ratio case draws one captured frame of the busiest case (200 enemies, 500 bullets)
// alternately through the engine (the director's draw: clear, scene visit, batching) and as
// plain SDL_RenderGeometry calls of the same quads, one per run of texture and blend, on the
// same renderer; both end with a one-pixel read-back (as bench_draw_sprites does). Clipping
// rectangles are left out of the plain path.
//
// --no_renderer runs the update cases with no off-screen renderer at all (the drawing
// cases skip): its peak_rss_MB is the memory of a headless battle. --level=B:S plays another
// story level (the figures are level 6-8's); --screenshot=PREFIX writes each drawing case's
// last frame to PREFIX<case>.png, for a look at the crowd.
//
// Counters per case: mean frame time (the benchmark's time), median_us, p95_us and max_us,
// cpu_us (mean CPU time of all the process's threads per frame, the rasteriser's included),
// budget_pct (mean of the 16.7 ms frame at 60 frames per second), live_bullets (mean over
// the timed frames), enemies (live enemies, mean over the timed frames), draw_calls (mean per frame, drawing cases), gun_shots (bullets
// the gatling itself fired in the timed frames), walked_pts (the hero's path), peak_rss_MB
// (the process's peak resident memory so far, getrusage ru_maxrss) and rss_growth_MB (how
// much the resident memory grew over the timed frames); the drawing cases also give
// filled_screens and blended_screens (every tenth timed frame's quads visited once more,
// outside the timing: the pixels they cover on the 800 x 480 screen, in screens, all and
// blended, the mean of those frames; the counts the rasteriser pays for, the same on every
// machine). The start-up times (launch to main
// menu, start button to first battle frame) are bench_startup's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/Array.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/LaunchSettings.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/TouchDispatcher.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
int kBigLevel = 6, kSmallLevel = 8;  // the largest map (--level=B:S picks another)
std::string screenshotPrefix;        // --screenshot=PREFIX: each drawing case's last frame
constexpr int kTimedFrames = 600;              // ten seconds of battle per case
constexpr int kGatlingSlot = 4;                // the pick-up slot that holds the gatling
constexpr int kMoveFinger = 1, kFireFinger = 2;
constexpr int kWalkTurnFrames = 120;           // the hero walks up, then down, two seconds each
constexpr float kStickReach = 60.0f;           // how far from a stick's centre the finger sits

// What the cases share: the renderer and the fingers on the sticks.
struct Battle {
    engine::SdlRenderer* renderer = nullptr;
    bool fireHeld = false;
    bool walkingUp = true;
    long framesRun = 0;
    float fireDirection = 1.0f;  // +1 right, -1 left: toward the farther side of the map
    uint32_t spawnDraw = 12345;  // the harness's own generator (the game's stays untouched)
};
Battle battle;

StageScene* stage() { return StageScene::stageScene; }
WeaponManager* weapons() { return stage() ? stage()->getm_pWeaponManager() : nullptr; }
int liveBullets() { return weapons() ? static_cast<int>(weapons()->getm_pBullets()->count()) : 0; }
EnemyManager* enemies() { return stage() ? stage()->getm_pEnemyManager() : nullptr; }
int liveEnemies() { return enemies() ? enemies()->stageEnemyCount() : 0; }

float nextSpawnDraw()
{
    battle.spawnDraw = battle.spawnDraw * 1664525u + 1013904223u;
    return static_cast<float>(battle.spawnDraw >> 8) / 16777216.0f;
}

// New enemies revived round the hero until `target` are live, at most `perFrame` a frame;
// enemies beyond the target are taken off the stage.
void holdEnemies(int target, int perFrame)
{
    static const char* const kNames[] = {"boy_3",    "girl_3",  "chef_3", "police_3",
                                         "worker_3", "zombie_3", "dog_3",  "zombie_max_3"};
    EnemyManager* manager = enemies();
    Hero* hero = stage() ? stage()->getm_pHero() : nullptr;
    if (!manager || !hero) return;
    while (liveEnemies() > target) manager->remvoeAEnemy(manager->getm_pEnemys().back());
    for (int added = 0; added < perFrame && liveEnemies() < target; ++added) {
        const float angle = nextSpawnDraw() * 6.2831853f, radius = 150.0f + 300.0f * nextSpawnDraw();
        engine::Vec2 at = hero->getPosition() + engine::Vec2(radius * std::cos(angle), radius * std::sin(angle));
        at.x = std::min(std::max(at.x, 20.0f), StageScene::m_FMapWidth - 20.0f);
        at.y = std::min(std::max(at.y, 20.0f), StageScene::m_FMapHeight - 20.0f);
        manager->createAEnemy(nullptr, 0, kNames[battle.spawnDraw % 8], 0, at);
    }
}

void touch(int finger, engine::TouchPhase phase, const engine::Vec2& point)
{
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(finger, phase, point);
}

engine::Vec2 moveFingerPoint()
{
    const engine::Vec2 centre = HudLayer::kMoveStickCentre;
    return engine::Vec2(centre.x, centre.y + (battle.walkingUp ? kStickReach : -kStickReach));
}

void holdFire(bool held)
{
    if (held == battle.fireHeld) return;
    const engine::Vec2 centre = HudLayer::kFireStickCentre;
    const engine::Vec2 point(centre.x + battle.fireDirection * kStickReach, centre.y);
    touch(kFireFinger, held ? engine::TouchPhase::Began : engine::TouchPhase::Ended, point);
    battle.fireHeld = held;
}

// Extra gatling bullets from the muzzle until `target` are live, at most `perFrame` a frame
// so they spread along the line of fire instead of flying as one clump.
void topUpBullets(int target, int perFrame)
{
    WeaponManager* manager = weapons();
    Hero* hero = stage() ? stage()->getm_pHero() : nullptr;
    if (!manager || !hero) return;
    hero->updateGunBoundingBox();
    const engine::Rect box = hero->getm_rGunRedRect();
    const engine::Vec2 muzzle(box.origin.x, box.origin.y + box.size.height);
    for (int added = 0; added < perFrame && liveBullets() < target; ++added)
        manager->createAJiaTeLingB(muzzle, hero->getm_fRadians());
}

// The harness's part of a frame, never timed: the walk turns, the clip stays full, the
// stream is topped up.
void betweenFrames(int target, int enemyTarget)
{
    holdEnemies(enemyTarget, std::max(1, enemyTarget / 10));
    if (Hero* hero = stage() ? stage()->getm_pHero() : nullptr) hero->setm_fHP(hero->getm_fMaxHP());
    if (battle.framesRun % kWalkTurnFrames == 0) {
        battle.walkingUp = !battle.walkingUp;
        touch(kMoveFinger, engine::TouchPhase::Moved, moveFingerPoint());
    }
    if (WeaponManager* manager = weapons()) {
        if (manager->getm_nCurGun() == kGatlingSlot) manager->topUpCurGunBullet();
    }
    if (target > 0) topUpBullets(target, std::max(1, target / 40));
}

// One frame as the platform runs it: the director's frame, then the clock moves on.
void runFrame()
{
    engine::Director::getInstance()->mainLoop(kFrameTime);
    engine::Clock::advance(kFrameTime);
    ++battle.framesRun;
}

// The resident memory now, from /proc/self/statm (0 when it cannot be read).
double residentMegabytes()
{
    long pages = 0, resident = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(file);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// CPU time of every thread of the process (the GL driver's rasteriser threads too): what a
// frame costs in work, which a loaded machine stretches less than the wall time.
double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct FrameFill {
    double screens = 0;         // pixels covered by all quads, in 800 x 480 screens
    double blendedScreens = 0;  // of which blended (read back and mixed)
};
FrameFill measureFill();

void BM_BattleFrame(benchmark::State& state, bool draw, int target, int enemyTarget)
{
    if (!stage() || !weapons()) {
        state.SkipWithError("no battle running");
        return;
    }
    if (draw && !battle.renderer) {
        state.SkipWithError("no off-screen renderer on this machine");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(draw ? battle.renderer : nullptr);
    holdFire(target > 0);

    // Warm up until the stream holds its count (or the last bullets are gone), then a second
    // more so the bullets are spread along the whole line.
    int steadyFor = 0;
    for (int frame = 0; frame < 1200 && steadyFor < 60; ++frame) {
        betweenFrames(target, enemyTarget);
        runFrame();
        const bool reached = target > 0 ? liveBullets() >= target * 9 / 10 : liveBullets() == 0;
        steadyFor = reached ? steadyFor + 1 : 0;
    }

    // What shows the battle really ran: the gun's own shots and the hero's walk.
    Hero* hero = stage()->getm_pHero();
    if (target > 0 && (weapons()->getCurGunType() != GUN_JIATELING || !HudLayer::m_bIsShooting)) {
        state.SkipWithError("the gatling is not firing");
        return;
    }
    const long madeBefore = weapons()->getBulletsMade();
    long toppedUp = 0;
    double walked = 0;
    engine::Vec2 heroAt = hero->getPosition();
    const double residentBefore = residentMegabytes();

    std::vector<double> frameSeconds;
    frameSeconds.reserve(kTimedFrames);
    double bulletSum = 0, drawCallSum = 0, enemySum = 0, cpuSeconds = 0;
    FrameFill fill;
    int fillFrames = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const long beforeTopUp = weapons()->getBulletsMade();
        betweenFrames(target, enemyTarget);
        toppedUp += weapons()->getBulletsMade() - beforeTopUp;
        const double cpuStart = processCpuSeconds();
        const Clock::time_point start = Clock::now();
        runFrame();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpuSeconds += processCpuSeconds() - cpuStart;
        state.SetIterationTime(seconds);
        frameSeconds.push_back(seconds);
        bulletSum += liveBullets();
        enemySum += liveEnemies();
        if (draw) drawCallSum += battle.renderer->drawCallsLastFrame();
        // Every tenth frame's pixels (outside the timing): one frame alone depends on where
        // the hero stands.
        if (draw && frameSeconds.size() % 10 == 1) {
            const FrameFill frameFill = measureFill();
            fill.screens += frameFill.screens;
            fill.blendedScreens += frameFill.blendedScreens;
            ++fillFrames;
        }
        walked += hero->getPosition().distance(heroAt);
        heroAt = hero->getPosition();
    }

    const double frames = static_cast<double>(frameSeconds.size());
    double mean = 0;
    for (double s : frameSeconds) mean += s;
    mean /= frames;
    std::sort(frameSeconds.begin(), frameSeconds.end());
    auto quantile = [&](double q) { return frameSeconds[static_cast<size_t>(q * (frames - 1))] * 1e6; };
    state.counters["median_us"] = quantile(0.5);
    state.counters["p95_us"] = quantile(0.95);
    state.counters["max_us"] = frameSeconds.back() * 1e6;
    state.counters["budget_pct"] = mean / (1.0 / 60.0) * 100.0;
    state.counters["cpu_us"] = cpuSeconds / frames * 1e6;
    state.counters["live_bullets"] = bulletSum / frames;
    state.counters["enemies"] = enemySum / frames;
    if (draw) state.counters["draw_calls"] = drawCallSum / frames;
    state.counters["gun_shots"] = static_cast<double>(weapons()->getBulletsMade() - madeBefore - toppedUp);
    state.counters["walked_pts"] = walked;
    state.counters["peak_rss_MB"] = peakResidentMegabytes();
    state.counters["rss_growth_MB"] = residentMegabytes() - residentBefore;
    if (draw && !screenshotPrefix.empty()) {
        const std::string name = std::to_string(enemyTarget) + "_enemies_" + std::to_string(target) + "_bullets";
        battle.renderer->saveFrameAsPng((screenshotPrefix + name + ".png").c_str());
    }
    if (draw) {
        state.counters["filled_screens"] = fillFrames ? fill.screens / fillFrames : 0.0;
        state.counters["blended_screens"] = fillFrames ? fill.blendedScreens / fillFrames : 0.0;
        state.SetLabel(battle.renderer->driverName());
    }
}

BENCHMARK_CAPTURE(BM_BattleFrame, update_0_bullets, false, 0, 0)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_100_bullets, false, 100, 0)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_500_bullets, false, 500, 0)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_0_bullets, true, 0, 0)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_100_bullets, true, 100, 0)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_500_bullets, true, 500, 0)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_50_enemies_0_bullets, false, 0, 50)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_50_enemies_500_bullets, false, 500, 50)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_200_enemies_0_bullets, false, 0, 200)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_200_enemies_500_bullets, false, 500, 200)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_50_enemies_0_bullets, true, 0, 50)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_50_enemies_500_bullets, true, 500, 50)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_200_enemies_0_bullets, true, 0, 200)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, update_draw_200_enemies_500_bullets, true, 500, 200)
    ->UseManualTime()->Iterations(kTimedFrames)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- engine against plain SDL

// Records every quad of one frame with its texture and blend, in drawing order.
class CapturingRenderer : public engine::Renderer {
public:
    struct Run {
        engine::Texture2D* texture;
        engine::BlendFunc blend;
        std::vector<engine::Quad> quads;
    };
    void setDesignSize(const engine::Size&, const engine::Size&) override {}
    void beginFrame(const engine::Color4B&) override { runs.clear(); }
    void drawQuad(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad& quad) override
    {
        drawQuads(texture, blend, &quad, 1);
    }
    void drawQuads(engine::Texture2D* texture, const engine::BlendFunc& blend, const engine::Quad* quads, int count) override
    {
        if (runs.empty() || runs.back().texture != texture || runs.back().blend != blend)
            runs.push_back(Run{texture, blend, {}});
        runs.back().quads.insert(runs.back().quads.end(), quads, quads + count);
    }
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    void endFrame() override {}
    int drawCallsLastFrame() const override { return static_cast<int>(runs.size()); }
    bool saveFrameAsPng(const char*) override { return false; }
    // The ground cache's pictures are drawn by the frames before: what it shows is the
    // quads of its chunks, as the SDL renderer gets them.
    bool targetHolds(const engine::Texture2D*) const override { return true; }
    engine::Vec2 pixelsPerPoint() const override
    {
        return battle.renderer ? battle.renderer->pixelsPerPoint() : engine::Vec2(1, 1);
    }
    std::vector<Run> runs;
};

// The part of triangle abc inside the 800 x 480 screen, in square points: the pixels the
// rasteriser fills (a quad reaching off screen, as a ground chunk does, costs only its part
// on screen).
double onScreenArea(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c)
{
    engine::Vec2 polygon[9] = {a, b, c}, clipped[9];
    int count = 3;
    // Cut by each edge of the screen in turn: keep what lies on its inner side.
    auto cut = [&](auto inside, auto crossing) {
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const engine::Vec2& p = polygon[i];
            const engine::Vec2& q = polygon[(i + 1) % count];
            if (inside(p)) clipped[kept++] = p;
            if (inside(p) != inside(q)) clipped[kept++] = crossing(p, q);
        }
        count = kept;
        std::copy(clipped, clipped + kept, polygon);
    };
    auto atX = [](float x) {
        return [x](const engine::Vec2& p, const engine::Vec2& q) {
            return engine::Vec2(x, p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x));
        };
    };
    auto atY = [](float y) {
        return [y](const engine::Vec2& p, const engine::Vec2& q) {
            return engine::Vec2(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y), y);
        };
    };
    cut([](const engine::Vec2& p) { return p.x >= 0; }, atX(0));
    cut([](const engine::Vec2& p) { return p.x <= 800; }, atX(800));
    cut([](const engine::Vec2& p) { return p.y >= 0; }, atY(0));
    cut([](const engine::Vec2& p) { return p.y <= 480; }, atY(480));
    double twice = 0;
    for (int i = 0; i < count; ++i) {
        const engine::Vec2& p = polygon[i];
        const engine::Vec2& q = polygon[(i + 1) % count];
        twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return std::fabs(twice) / 2.0;
}

// The quads of the frame now on screen, visited again into the capture: how many screens'
// worth of pixels they cover, and how many of those are blended.
FrameFill measureFill()
{
    CapturingRenderer capture;
    capture.beginFrame(engine::Color4B());
    engine::Director::getInstance()->getRunningScene()->visit(capture, engine::AffineTransform::identity());
    auto triangle = [](const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c) {
        return onScreenArea(a, b, c);
    };
    const engine::BlendFunc replace{engine::blend::ONE, engine::blend::ZERO};
    FrameFill fill;
    for (const CapturingRenderer::Run& run : capture.runs) {
        double area = 0;
        for (const engine::Quad& q : run.quads)
            area += triangle(q.bl.position, q.br.position, q.tl.position) +
                    triangle(q.br.position, q.tr.position, q.tl.position);
        fill.screens += area / (800.0 * 480.0);
        if (run.blend != replace) fill.blendedScreens += area / (800.0 * 480.0);
    }
    return fill;
}

// One captured run as SDL sees it.
struct RawRun {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

SDL_BlendMode sdlBlendOf(const engine::BlendFunc& blend)
{
    if (blend.dst == engine::blend::ONE) return SDL_BLENDMODE_ADD;
    if (blend.src == engine::blend::ONE && blend.dst == engine::blend::ZERO) return SDL_BLENDMODE_NONE;
    if (blend.src == engine::blend::ONE)
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    return SDL_BLENDMODE_BLEND;
}

std::vector<RawRun> captureFrame()
{
    CapturingRenderer capture;
    capture.beginFrame(engine::Color4B());
    engine::Director::getInstance()->getRunningScene()->visit(capture, engine::AffineTransform::identity());
    std::vector<RawRun> raw;
    for (const CapturingRenderer::Run& run : capture.runs) {
        RawRun out{run.texture ? battle.renderer->deviceTexture(run.texture) : nullptr, sdlBlendOf(run.blend), {}, {}};
        for (const engine::Quad& q : run.quads) {
            const int base = static_cast<int>(out.vertices.size());
            for (const engine::QuadVertex* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
                const engine::Vec2 p = battle.renderer->designToPixels(v->position);
                out.vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{v->color.r, v->color.g, v->color.b, v->color.a},
                                                  SDL_FPoint{v->texCoord.x, v->texCoord.y}});
            }
            for (int k : {0, 1, 2, 1, 3, 2}) out.indices.push_back(base + k);
        }
        raw.push_back(std::move(out));
    }
    return raw;
}

void waitForGpu(SDL_Renderer* renderer)
{
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

void engineDraw()
{
    engine::Director* director = engine::Director::getInstance();
    battle.renderer->beginFrame(engine::Color4B(0, 0, 0, 255));
    director->getRunningScene()->visit(*battle.renderer, engine::AffineTransform::identity());
    battle.renderer->endFrame();
    waitForGpu(battle.renderer->sdlRenderer());
}

void rawDraw(const std::vector<RawRun>& runs)
{
    SDL_Renderer* r = battle.renderer->sdlRenderer();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const RawRun& run : runs) {
        if (run.texture) SDL_SetTextureBlendMode(run.texture, run.blend);
        SDL_RenderGeometry(r, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()), run.indices.data(),
                           static_cast<int>(run.indices.size()));
    }
    SDL_RenderFlush(r);
    waitForGpu(r);
}

// The frame of the busiest case drawn both ways, alternately in one loop.
void BM_BattleDrawEngineOverRaw(benchmark::State& state)
{
    if (!stage() || !battle.renderer) {
        state.SkipWithError("no battle or no off-screen renderer");
        return;
    }
    engine::Director::getInstance()->setRenderer(battle.renderer);
    holdFire(true);
    for (int frame = 0; frame < 120; ++frame) {
        betweenFrames(500, 200);
        runFrame();
    }
    const std::vector<RawRun> runs = captureFrame();
    size_t quads = 0;
    for (const RawRun& run : runs) quads += run.indices.size() / 6;
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        engineDraw();
        const Clock::time_point t1 = Clock::now();
        rawDraw(runs);
        const Clock::time_point t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds / frames * 1000.0;
    state.counters["raw_ms"] = rawSeconds / frames * 1000.0;
    state.counters["ratio"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0.0;
    state.counters["quads"] = static_cast<double>(quads);
    state.counters["draw_calls"] = battle.renderer->drawCallsLastFrame();
    state.counters["raw_runs"] = static_cast<double>(runs.size());
    state.counters["enemies"] = liveEnemies();
    state.SetLabel(battle.renderer->driverName());
}
BENCHMARK(BM_BattleDrawEngineOverRaw)->Iterations(300)->Unit(benchmark::kMillisecond);

// The battle is steady: the stage runs, no scene change or fade is under way, the HUD and
// the hero are there.
bool battleIsSteady()
{
    engine::Director* director = engine::Director::getInstance();
    return GameWorld::exists() && GameWorld::shared()->m_nCurSceneID == SCENE_GAMING && stage() &&
           stage()->getm_nGameState() == GAME_STATE_RUNNING && stage()->getm_pHero() && stage()->getm_pHud() &&
           weapons() && director->getRunningScene() && !director->isInTransition() && !director->getNextScene();
}

// The first steady frame: the gatling in hand, manual aim, the move finger down; the fire
// points to the farther side of the map from the hero.
void prepareBattle()
{
    GameWorld::shared()->m_nControlMode = 1;
    stage()->getm_pHud()->changeGun(kGatlingSlot);
    const float heroX = stage()->getm_pHero()->getPositionX();
    battle.fireDirection = heroX < StageScene::m_FMapWidth * 0.5f ? 1.0f : -1.0f;
    battle.walkingUp = true;
    touch(kMoveFinger, engine::TouchPhase::Began, HudLayer::kMoveStickCentre);
    touch(kMoveFinger, engine::TouchPhase::Moved, moveFingerPoint());
    // The level's own waves off the stage: the cases decide how many enemies there are.
    if (EnemyManager* manager = enemies()) {
        while (manager->stageEnemyCount() > 0) manager->remvoeAEnemy(manager->getm_pEnemys().back());
        manager->initEnemysWithFile("out/no-waves-in-this-benchmark.plist");
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool withRenderer = true;
    for (int i = 1; i < argc;) {
        const std::string arg = argv[i];
        if (arg == "--no_renderer") withRenderer = false;
        else if (arg.rfind("--level=", 0) == 0) std::sscanf(arg.c_str() + 8, "%d:%d", &kBigLevel, &kSmallLevel);
        else if (arg.rfind("--screenshot=", 0) == 0) screenshotPrefix = arg.substr(13);
        else {
            ++i;
            continue;
        }
        for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
        --argc;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::makeTempFolder("battle-bench");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    files->setWritablePath(saveDir);
    engine::AudioEngine::setOutput(engine::AudioOutput::Silent);

    engine::LaunchSettings& launch = engine::launchSettings();
    launch.headless = true;
    launch.muted = true;
    launch.seedGiven = true;
    launch.seed = 1;
    launch.startArgument = "level=" + std::to_string(kBigLevel) + ":" + std::to_string(kSmallLevel);

    std::unique_ptr<engine::SdlRenderer> renderer =
        withRenderer ? engine::SdlRenderer::createOffscreen(800, 480) : nullptr;
    battle.renderer = renderer.get();

    engine::HeadlessOptions options;
    options.frames = 3000;  // the battle is steady long before
    options.seed = 1;
    options.frameTime = kFrameTime;
    options.renderer = renderer.get();
    int steadyFrames = 0, readyAt = -1;
    bool measured = false;
    options.onFrame = [&](int frame) {
        if (measured) return;
        steadyFrames = battleIsSteady() ? steadyFrames + 1 : 0;
        if (steadyFrames == 1) prepareBattle();
        if (steadyFrames < 60) return;  // past the start banners
        readyAt = frame;
        measured = true;
        std::printf("battle of level %d-%d steady at frame %d; %s\n", kBigLevel, kSmallLevel, readyAt,
                    renderer ? renderer->driverName() : "no off-screen renderer");
        std::fflush(stdout);
        benchmark::RunSpecifiedBenchmarks();
        engine::Director::getInstance()->end();
    };
    engine::HeadlessPlatform(options).run(createGameApplication());
    benchmark::Shutdown();
    (void)std::system(("rm -rf '" + saveDir + "'").c_str());
    if (!measured) {
        std::fprintf(stderr, "bench_battle_frame: the battle of level %d-%d never became steady\n", kBigLevel,
                     kSmallLevel);
        return 1;
    }
    return 0;
}
