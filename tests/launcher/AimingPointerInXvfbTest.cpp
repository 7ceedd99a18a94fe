// The mouse in manual aim, in a real window: this test program starts itself again under
// Xvfb (when xvfb-run is installed) and runs the launcher's window loop with a battle in
// manual aim. Holding the left button right of the hero and then above it turns the hero
// and its bullets that way; the pointer is a crosshair only while the battle aims with it
// (the arrow on the loading screen, in automatic aim and under the pause dialog), and in
// full screen (F11) it is kept inside the window only while it aims.
#include "launcher/HudControls.h"
#include "launcher/Launcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "BattleLaunch.h"
#include "RealWindow.h"
#include "SelfInXvfb.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/Application.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "scene/HudLayer.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "sprite/Bullet.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {

namespace fs = std::filesystem;
using launchertest::pushKey;
using launchertest::theWindow;

enum class Pointer { Unknown, Arrow, Other };

Pointer pointerNow()
{
    SDL_Cursor* cursor = SDL_GetCursor();
    if (!cursor) return Pointer::Unknown;
    return cursor == SDL_GetDefaultCursor() ? Pointer::Arrow : Pointer::Other;
}

// What the hero and its newest bullet did while the button was held toward one side.
struct Aimed {
    int facing = -1;
    bool shooting = false;
    float bulletCos = 0, bulletSin = 0;  // flight direction of the newest bullet (y up)
    bool bulletSeen = false;
};

struct Seen {
    Pointer whileLoading = Pointer::Unknown, inBattle = Pointer::Unknown, automaticAim = Pointer::Unknown,
            manualAgain = Pointer::Unknown, paused = Pointer::Unknown;
    bool heldInFullScreen = false, heldWhilePaused = true;  // the pointer kept inside the window
    Aimed right, up;
    int frames = 0;
};

void pushMouse(Uint32 type, const engine::Vec2& design)
{
    launchertest::pushMouseAtDesignPoint(type, design);
}

void record(Aimed& aimed, Hero* hero)
{
    aimed.facing = hero->getm_eDirection();
    aimed.shooting = HudLayer::m_bIsShooting;
    WeaponManager* weapons = StageScene::stageScene->getm_pWeaponManager();
    engine::Array* bullets = weapons ? weapons->getm_pBullets() : nullptr;
    if (auto* bullet = bullets ? dynamic_cast<Bullet*>(bullets->lastObject()) : nullptr) {
        aimed.bulletSeen = true;
        aimed.bulletCos = bullet->getm_fRadiansCos();
        aimed.bulletSin = bullet->getm_fRadiansSin();
    }
}

// The desktop controls, plus real events pushed before chosen frames of the battle. The
// pointer seen in a frame is the one the window loop set after the frame before.
class ScriptedControls : public launcher::HudControls {
public:
    explicit ScriptedControls(Seen& seen) : seen_(seen) { setAimOrigin(&HudLayer::heroScreenPosition); }
    void onFrame(float dt) override
    {
        ++seen_.frames;
        Hero* hero = StageScene::stageScene ? StageScene::stageScene->getm_pHero() : nullptr;
        if (!hero) {
            if (seen_.frames == 3) seen_.whileLoading = pointerNow();
        } else if (battleFrames_ > 0 || isLive()) {
            step(++battleFrames_, hero);  // from the first frame the HUD takes the controls
        }
        HudControls::onFrame(dt);
    }

private:
    void step(int frame, Hero* hero)
    {
        engine::Vec2 heroOnScreen(400, 240);
        HudLayer::heroScreenPosition(heroOnScreen);
        const engine::Vec2 rightOfHero = heroOnScreen + engine::Vec2(150, 0);
        const engine::Vec2 aboveHero = heroOnScreen + engine::Vec2(0, 150);
        GameWorld* world = GameWorld::shared();
        switch (frame) {
        case 40:
            seen_.inBattle = pointerNow();
            pushMouse(SDL_MOUSEMOTION, rightOfHero);
            pushMouse(SDL_MOUSEBUTTONDOWN, rightOfHero);
            break;
        case 70:
            record(seen_.right, hero);
            pushMouse(SDL_MOUSEMOTION, aboveHero);
            break;
        case 100:
            record(seen_.up, hero);
            pushMouse(SDL_MOUSEBUTTONUP, aboveHero);
            break;
        case 105: world->m_nControlMode = 0; break;
        case 110: seen_.automaticAim = pointerNow(); break;
        case 112:
            world->m_nControlMode = 1;
            pushKey(SDL_KEYDOWN, SDLK_F11);
            pushKey(SDL_KEYUP, SDLK_F11);
            break;
        case 117:
            seen_.manualAgain = pointerNow();
            seen_.heldInFullScreen = SDL_GetWindowGrab(theWindow()) == SDL_TRUE;
            pushKey(SDL_KEYDOWN, SDLK_p);
            pushKey(SDL_KEYUP, SDLK_p);
            break;
        case 130:
            seen_.paused = pointerNow();
            seen_.heldWhilePaused = SDL_GetWindowGrab(theWindow()) == SDL_TRUE;
            break;
        default: break;
        }
    }

    Seen& seen_;
    int battleFrames_ = 0;
};

// Level 1-3 with the mouse aiming.
void manualAimBattle(GameWorld* world)
{
    world->m_nCurSmallLevel = 2;
    world->m_nControlMode = 1;  // manual aim
}

bool insideXvfb()
{
    return testsupport::isInsideXvfb("AIMING_POINTER_INSIDE_XVFB");
}

TEST(AimingPointerInside, TheMouseAimsUnderACrosshairInManualAim)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by AimingPointerInXvfb)";
    engine::setLogToConsole(false);
    Seen seen;
    ScriptedControls controls(seen);
    engine::setInputMapper(&controls);
    launcher::LauncherOptions options;
    options.mute = true;
    options.frames = 400;
    options.saveDir = testsupport::makeTempFolder("aiming-pointer");
    EXPECT_EQ(launcher::runLauncher(options, new testsupport::BattleApplication(manualAimBattle)), 0);
    engine::setInputMapper(nullptr);

    EXPECT_EQ(seen.whileLoading, Pointer::Arrow);
    EXPECT_EQ(seen.inBattle, Pointer::Other) << "a crosshair while the battle aims with the mouse";
    EXPECT_EQ(seen.automaticAim, Pointer::Arrow);
    EXPECT_EQ(seen.manualAgain, Pointer::Other);
    EXPECT_EQ(seen.paused, Pointer::Arrow) << "the pause dialog gets the arrow";
    EXPECT_TRUE(seen.heldInFullScreen) << "in full screen the aiming pointer stays in the window";
    EXPECT_FALSE(seen.heldWhilePaused);

    EXPECT_TRUE(seen.right.shooting);
    EXPECT_EQ(seen.right.facing, DIR_RIGHT);
    ASSERT_TRUE(seen.right.bulletSeen);
    EXPECT_GT(seen.right.bulletCos, 0.7f) << "bullets fly right, toward the pointer";
    EXPECT_TRUE(seen.up.shooting);
    EXPECT_EQ(seen.up.facing, DIR_UP);
    ASSERT_TRUE(seen.up.bulletSeen);
    EXPECT_GT(seen.up.bulletSin, 0.7f) << "bullets fly up, toward the pointer";
}

TEST(AimingPointerInXvfb, CrosshairAndAimInARealWindow)
{
    if (insideXvfb()) GTEST_SKIP() << "this is the copy inside Xvfb";
    if (testsupport::xvfbToolsMissing()) GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    const testsupport::XvfbRun run = testsupport::runSelfInXvfb("AIMING_POINTER_INSIDE_XVFB", "AimingPointerInside.*", "aiming-pointer-log");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

} // namespace
