// The desktop controls in a real window: this test program starts itself again under Xvfb
// (when xvfb-run is installed) and there runs the launcher's window loop with a battle,
// pushing real SDL key and mouse events: D walks the hero right, a click up-left of it
// holds the fire stick toward the pointer and turns the hero that way.
#include "launcher/HudControls.h"
#include "launcher/Launcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "BattleLaunch.h"
#include "RealWindow.h"
#include "SelfInXvfb.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "scene/HudLayer.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

namespace {

namespace fs = std::filesystem;
using launchertest::pushKey;
using launchertest::theWindow;

struct Seen {
    engine::Vec2 beforeWalk, afterWalk;
    int facingAfterWalk = -1, facingWhileAiming = -1;
    bool shooting = false;
    int frames = 0;
};

void pushMouse(Uint32 type, const engine::Vec2& design)
{
    launchertest::pushMouseAtDesignPoint(type, design);
}

// The desktop controls, plus a script of real events pushed before chosen frames.
class ScriptedControls : public launcher::HudControls {
public:
    explicit ScriptedControls(Seen& seen) : seen_(seen) { setAimOrigin(&HudLayer::heroScreenPosition); }
    void onFrame(float dt) override
    {
        const int frame = ++seen_.frames;
        Hero* hero = StageScene::stageScene ? StageScene::stageScene->getm_pHero() : nullptr;
        engine::Vec2 heroOnScreen(400, 240);
        HudLayer::heroScreenPosition(heroOnScreen);
        if (hero) {
            if (frame == 200) {
                seen_.beforeWalk = hero->getPosition();
                pushKey(SDL_KEYDOWN, SDLK_d);
            }
            if (frame == 260) pushKey(SDL_KEYUP, SDLK_d);
            if (frame == 270) {
                seen_.afterWalk = hero->getPosition();
                seen_.facingAfterWalk = hero->getm_eDirection();
                pushMouse(SDL_MOUSEMOTION, heroOnScreen + engine::Vec2(-120, 120));
                pushMouse(SDL_MOUSEBUTTONDOWN, heroOnScreen + engine::Vec2(-120, 120));
            }
            if (frame == 285) {
                seen_.facingWhileAiming = hero->getm_eDirection();
                seen_.shooting = HudLayer::m_bIsShooting;
                pushMouse(SDL_MOUSEBUTTONUP, heroOnScreen + engine::Vec2(-120, 120));
            }
        }
        HudControls::onFrame(dt);
    }

private:
    Seen& seen_;
};

// Level 1-3 with the mouse aiming.
void manualAimBattle(GameWorld* world)
{
    world->m_nCurSmallLevel = 2;
    world->m_nControlMode = 1;  // the mouse aims
}

bool insideXvfb()
{
    return testsupport::isInsideXvfb("HUD_CONTROLS_INSIDE_XVFB");
}

TEST(HudControlsInside, KeysWalkAndTheMouseTurnsTheHero)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by HudControlsInXvfb)";
    engine::setLogToConsole(false);
    Seen seen;
    ScriptedControls controls(seen);
    engine::setInputMapper(&controls);
    launcher::LauncherOptions options;
    options.mute = true;
    options.frames = 300;
    options.saveDir = testsupport::makeTempFolder("hud-controls");
    EXPECT_EQ(launcher::runLauncher(options, new testsupport::BattleApplication(manualAimBattle)), 0);
    engine::setInputMapper(nullptr);

    EXPECT_EQ(seen.frames, 300);
    EXPECT_GT(seen.afterWalk.x - seen.beforeWalk.x, 40.0f) << "D walked the hero right";
    EXPECT_NEAR(seen.afterWalk.y, seen.beforeWalk.y, 0.5f);
    EXPECT_EQ(seen.facingAfterWalk, DIR_RIGHT);
    EXPECT_TRUE(seen.shooting) << "the left button holds the fire stick";
    EXPECT_EQ(seen.facingWhileAiming, DIR_ZSHANG2) << "the hero turned up-left, toward the pointer";
}

TEST(HudControlsInXvfb, RunsTheBattleWithRealKeyAndMouseEvents)
{
    if (insideXvfb()) GTEST_SKIP() << "this is the copy inside Xvfb";
    if (testsupport::xvfbToolsMissing()) GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    const testsupport::XvfbRun run = testsupport::runSelfInXvfb("HUD_CONTROLS_INSIDE_XVFB", "HudControlsInside.*", "hud-controls-log");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

} // namespace
