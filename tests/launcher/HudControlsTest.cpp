// Desktop controls on the battle HUD: keys hold the move stick, the mouse holds the fire
// stick toward the pointer, number keys press the gun buttons, clicks on HUD buttons stay
// clicks, and a modal layer switches the mapping off. Headless, synthetic events.
#include "launcher/HudControls.h"
#include "launcher/KeyBindings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "data/GameWorld.h"
#include "data/HeroData.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UILayer.h"
#include "engine/UIWidget.h"
#include "extension/advance/TouchDisableLayer.h"
#include "scene/HudLayer.h"
#include "scene/SimpleDPadDelegate.h"

namespace {

// Feeds made-up key, mouse and gamepad events to HudControls over a real HudLayer and checks what
// comes out at the other end. Sticks stands in as the HUD's delegate and keeps the last direction
// and aim it was told, along with counts of the calls. An event goes into controls_, which works
// the HUD's sticks and buttons, and the HUD then reports to Sticks. Keys and gamepad axes are
// checked after frame() has run, while mouse fire and aim show at once. The held and shooting
// flags are static members of HudLayer, so SetUp clears them for each test.
class Sticks : public SimpleDPadDelegate {
public:
    int moves = 0, releases = 0, stops = 0;
    EightDirection direction = DIR_DOWN;
    // 99 lies far outside the range of an angle in radians, so an aim that was never reported
    // fails the checks.
    float aim = 99;
    void didChangeDirectionTo(HudLayer*, EightDirection d, float) override { ++moves, direction = d; }
    void isHoldingDirection(HudLayer*, EightDirection d, float) override { ++moves, direction = d; }
    void simpleDPadTouchEnded(HudLayer*) override { ++releases; }
    // The two shooting callbacks that take a vector are left empty. The aim is recorded from the
    // overloads that take an angle.
    void didChangeShootingDir(HudLayer*, const engine::Vec2&) override {}
    void isHoldingShooting(HudLayer*, const engine::Vec2&) override {}
    void stopShooting(HudLayer*) override { ++stops; }
    void didChangeShootingDir(HudLayer*, float r) override { aim = r; }
    void isHoldingShooting(HudLayer*, float r) override { aim = r; }
};

class HudControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::makeTempFolder("controls");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->addSearchPath(BUILD_RESOURCES_DIR);
        files->addSearchPath(SOURCE_RESOURCES_DIR);
        files->setWritablePath(saveDir_);
        for (const std::string& atlas : GameWorld::gameAtlasSet())
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas + ".plist", atlas + ".pvr.ccz");
        // The shared data must be purged before the next two lines, or the control mode and the
        // gun they set would be thrown away with the old GameWorld.
        reset();
        GameWorld::shared()->m_nControlMode = 1;  // the mouse aims
        GameWorld::shared()->m_mapEquipGun[1] = GUN_JIQIANG_1;
        HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
        engine::Director::purge();
        scene_ = engine::Scene::create();
        // This reference keeps scene_ valid after TearDown purges the director, and safeRelease()
        // there gives it back.
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        hud_ = HudLayer::create();
        hud_->setm_pDelegate(&sticks_);
        scene_->addChild(hud_, 1);
        frame();
        // The comma expression stores the point and then returns true, meaning an origin is known.
        // With the origin fixed at (400, 240), the expected angles can be worked out without a
        // hero.
        controls_.setAimOrigin([](engine::Vec2& out) { return out = engine::Vec2(400, 240), true; });
    }
    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        reset();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }
    static void reset()
    {
        GameWorld::purgeShared();
        MoneyData::purgeShared();
        PlayerData::purgeShared();
        HeroData::purgeShared();
        PlistDataManager::purgeShared();
    }
    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            // The controls run before the main loop, so keys sent since the last frame act on the
            // HUD before the game's own step.
            controls_.onFrame(1.0f / 60);
            engine::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    std::string saveDir_;
    engine::Scene* scene_ = nullptr;
    HudLayer* hud_ = nullptr;
    Sticks sticks_;
    launcher::HudControls controls_;
};

TEST_F(HudControlsTest, KeysHoldTheMoveStickInTheirDirection)
{
    ASSERT_TRUE(controls_.isLive());
    EXPECT_TRUE(controls_.onKey(SDLK_d, true, false));
    frame(5);
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_EQ(sticks_.direction, DIR_RIGHT);
    // Right and up together make the vector (1, 1), which is the diagonal and an angle of pi/4.
    EXPECT_TRUE(controls_.onKey(SDLK_UP, true, false));  // right + up
    frame();
    EXPECT_EQ(sticks_.direction, DIR_YSHANG2);
    EXPECT_NEAR(hud_->getm_fMoveRadians(), M_PI / 4, 1e-4);
    controls_.onKey(SDLK_d, false, false);
    controls_.onKey(SDLK_UP, false, false);
    frame();
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    // One release for the whole hold: turning from right to the diagonal moved the stick without
    // letting it go.
    EXPECT_EQ(sticks_.releases, 1);
}

TEST_F(HudControlsTest, TheLeftButtonFiresTowardThePointerAndTheMouseAims)
{
    // The pointer is (100, 100) away from the origin, so the angle is pi/4.
    EXPECT_TRUE(controls_.onMouseButton(engine::Vec2(500, 340), SDL_BUTTON_LEFT, true));
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    EXPECT_NEAR(sticks_.aim, M_PI / 4, 1e-4);  // from the hero at (400, 240)
    controls_.onMouseMove(engine::Vec2(300, 240), SDL_BUTTON_LMASK);
    // The pointer is now straight left, at (-100, 0). That angle may come out as pi or -pi, hence
    // the absolute value.
    EXPECT_NEAR(std::fabs(sticks_.aim), M_PI, 1e-4);
    EXPECT_TRUE(controls_.onMouseButton(engine::Vec2(300, 240), SDL_BUTTON_LEFT, false));
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    EXPECT_EQ(sticks_.stops, 1);
    // A click on the pause button stays an ordinary click for the launcher.
    EXPECT_FALSE(controls_.onMouseButton(engine::Vec2(762, 442), SDL_BUTTON_LEFT, true));
}

TEST_F(HudControlsTest, NumberKeysPressTheGunButtons)
{
    EXPECT_TRUE(controls_.onKey(SDLK_2, true, false));
    frame(10);
    EXPECT_FLOAT_EQ(hud_->getGunFrame()->getPositionX(), 370.0f) << "the selection frame went to the second gun";
    EXPECT_TRUE(controls_.onKey(SDLK_1, true, false));
    frame(10);
    EXPECT_FLOAT_EQ(hud_->getGunFrame()->getPositionX(), 300.0f);
}

TEST_F(HudControlsTest, AKeysFileMovesTheGunKeys)
{
    // keyBindings() hands out a reference to a set shared beyond this test, so the defaults are
    // put back below before the last check.
    launcher::keyBindings() = launcher::KeyBindings::parse("gun2 = Space\n", "keys.txt");
    EXPECT_FALSE(controls_.onKey(SDLK_2, true, false)) << "the default key no longer chooses the gun";
    EXPECT_TRUE(controls_.onKey(SDLK_SPACE, true, false));
    frame(10);
    launcher::keyBindings() = launcher::KeyBindings::defaults();
    EXPECT_FLOAT_EQ(hud_->getGunFrame()->getPositionX(), 370.0f) << "the selection frame went to the second gun";
}

TEST_F(HudControlsTest, AModalLayerTurnsTheMappingOffAndLetsGoOfTheSticks)
{
    controls_.onKey(SDLK_a, true, false);
    frame();
    ASSERT_TRUE(HudLayer::m_bIsHeld);
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    scene_->addChild(dialog, 10);
    // The stick is let go during this frame, although the A key is still down.
    frame();
    EXPECT_FALSE(controls_.isLive());
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_FALSE(controls_.onMouseButton(engine::Vec2(500, 300), SDL_BUTTON_LEFT, true));
    EXPECT_FALSE(controls_.onKey(SDLK_r, true, false));
    // The release arrives while the mapping is off and still has to be noted. Otherwise the A key
    // would count as held once the dialog is gone, and the last check would fail.
    controls_.onKey(SDLK_a, false, false);
    dialog->removeFromParent();
    frame();
    EXPECT_TRUE(controls_.isLive());
    EXPECT_FALSE(HudLayer::m_bIsHeld);
}

TEST_F(HudControlsTest, TheGamepadSticksMoveAndFire)
{
    // SDL's vertical axis is negative upwards, the opposite of the HUD's, so -1 has to come out as
    // DIR_UP.
    controls_.onGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed up
    controls_.onGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);  // aim right
    frame();
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_EQ(sticks_.direction, DIR_UP);
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    EXPECT_NEAR(sticks_.aim, 0.0f, 1e-4);
    // A small rest value such as 0.1 must count as let go, just like the exact 0 on the other
    // stick.
    controls_.onGamepadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0.1f);  // inside the dead zone
    controls_.onGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    frame();
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
}

TEST_F(HudControlsTest, TheLayoutMarksWhereTheCodePlacedControlsSit)
{
    engine::UILayer* layout = hud_->getLayoutLayer();
    ASSERT_NE(layout, nullptr);
    const auto at = [layout](const char* name) {
        engine::UIWidget* w = layout->getWidgetByName(name);
        // A missing widget gives (-1, -1), so the comparison fails with a message instead of
        // following a null pointer.
        return w ? w->getPosition() : engine::Vec2(-1, -1);
    };
    EXPECT_EQ(at("stick_move"), HudLayer::kMoveStickCentre);
    EXPECT_EQ(at("stick_fire"), HudLayer::kFireStickCentre);
    EXPECT_EQ(at("btn_reload"), HudLayer::kReloadButtonPos);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "btn_gun_" + std::to_string(i);
        EXPECT_EQ(at(name.c_str()), HudLayer::kGunButtonPos[i]) << name;
    }
}

} // namespace
