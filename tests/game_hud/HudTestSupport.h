// Shared set-up of the HUD tests: the built and committed assets with the battle atlases, a
// private save folder, fresh singletons, a running scene with a catch-all floor below the
// HUD, scripted touches, and a stick delegate that writes down what it hears.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "TempFolder.h"
#include "TouchFloor.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "data/HeroData.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "scene/BattleDialogs.h"
#include "scene/HudLayer.h"
#include "scene/SimpleDPadDelegate.h"
#include "scene/StageScene.h"

namespace hudtest {

// Turns each delegate call into one line of text, so a test can compare the whole sequence at once
// and an unexpected extra call fails it. The two aiming overloads use different words, which shows
// whether the HUD reported a point or an angle.
class StickLog : public SimpleDPadDelegate {
public:
    std::vector<std::string> calls;
    void didChangeDirectionTo(HudLayer*, EightDirection d, float r) override { note("down", d, r); }
    void isHoldingDirection(HudLayer*, EightDirection d, float r) override { note("hold", d, r); }
    void simpleDPadTouchEnded(HudLayer*) override { calls.push_back("released"); }
    void didChangeShootingDir(HudLayer*, const engine::Vec2&) override { calls.push_back("aim point"); }
    void isHoldingShooting(HudLayer*, const engine::Vec2&) override { calls.push_back("hold aim point"); }
    void stopShooting(HudLayer*) override { calls.push_back("stop"); }
    void didChangeShootingDir(HudLayer*, float r) override { note("aim", -1, r); }
    void isHoldingShooting(HudLayer*, float r) override { note("hold aim", -1, r); }
    // Matches by the start of the line, so "hold" also counts "hold aim" and "hold aim point". An
    // empty prefix counts every call.
    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const std::string& c : calls) n += c.compare(0, prefix.size(), prefix) == 0;
        return n;
    }

private:
    // A negative direction means there is none and leaves the number out: (3, 0) after "down"
    // gives "down 3 0.000", while a quarter turn after "aim" gives "aim 1.571". Three decimals
    // hide small rounding differences in the angle.
    void note(const char* what, int direction, float radians)
    {
        char line[64];
        if (direction >= 0) std::snprintf(line, sizeof line, "%s %d %.3f", what, direction, radians);
        else std::snprintf(line, sizeof line, "%s %.3f", what, radians);
        calls.push_back(line);
    }
};

using Floor = testsupport::TouchFloor;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        // These tests drive the HUD alone: no dialog opens over it unless a test installs one.
        HudLayer::dialogOpeners() = HudLayer::DialogOpeners();
        // Done before the atlases load and the singletons are reset, so that both find this test's
        // files and saves. The path is kept for TearDown, which deletes the folder.
        saveDir_ = testsupport::useGameFilesAndFreshSaves("hud");
        testsupport::loadAtlasSet(GameWorld::gameAtlasSet());
        resetSingletons();
        // These flags are static and outlive any HUD. A test that ends with a finger still down
        // would otherwise hand its held stick to the next one.
        HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
        engine::Director::purge();
        scene_ = engine::Scene::create();
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        floor_ = Floor::createAt(50);
        scene_->addChild(floor_, -10);
        frame();
    }

    // The scene goes while sticks_ still exists, since the HUD in it points at that member. The
    // dialog openers are shared by the whole program, so the real ones are put back for tests that
    // need them.
    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        HudLayer::dialogOpeners() = battledialogs::openers();
        resetSingletons();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }

    static void resetSingletons() { testsupport::purgeGameSingletons(); }

    // A HUD on the scene with the recorder as its stick delegate.
    HudLayer* addHud()
    {
        // The control mode is set before this call in the tests that depend on it. The delegate is
        // in place before the first frame, so nothing the HUD reports is missed.
        HudLayer* hud = HudLayer::create();
        hud->setm_pDelegate(&sticks_);
        scene_->addChild(hud, 1);
        frame();
        return hud;
    }

    static void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    static void touch(int id, engine::TouchPhase phase, float x, float y)
    {
        engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(id, phase, engine::Vec2(x, y));
    }
    // Short forms for the three usual phases. A cancelled finger has none and goes through touch()
    // directly.
    static void down(int id, float x, float y) { touch(id, engine::TouchPhase::Began, x, y); }
    static void move(int id, float x, float y) { touch(id, engine::TouchPhase::Moved, x, y); }
    static void up(int id, float x, float y) { touch(id, engine::TouchPhase::Ended, x, y); }

    std::string saveDir_;
    engine::Scene* scene_ = nullptr;
    Floor* floor_ = nullptr;
    StickLog sticks_;
};

} // namespace hudtest
