// The HUD's two sticks: which fingers they take, what they report, where the knobs go,
// several fingers at once, and who wins a touch among a modal layer, a sprite button and
// the sticks.
#include "HudTestSupport.h"

#include <cmath>

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"

using hudtest::HudTest;

namespace {

TEST_F(HudTest, BuildsFromItsLayoutAndAtlasesWithoutComplaint)
{
    // Starts before the HUD is built, so it records whatever the building logs. Each line becomes
    // a failure of its own, which names every missing picture or widget in one run.
    engine::LogCapture capture;
    HudLayer* hud = addHud();
    for (const std::string& line : capture.lines()) ADD_FAILURE() << line;
    for (const char* name : {"Button_799", "ImageView_798", "Image_waveNum", "AtlasLabel_waveNum", "Button_820",
                             "ImageView_1360", "ImageView_1359", "LabelAtlas_801", "LabelAtlas_2030", "angerbg_0",
                             "anger_0", "autoskill_3", "Button_help"})
        EXPECT_NE(hud->getWidget(name), nullptr) << name;
    EXPECT_NE(hud->getHPSprite(), nullptr);
    EXPECT_NE(hud->getReloadButton(), nullptr);
    EXPECT_NE(hud->getGunButton(3), nullptr);
}

// The centre is at (95, 95) and the radius is 78 with the edge included: 173 - 95 = 78 is taken,
// 174 - 95 = 79 is not.
TEST_F(HudTest, MoveStickTakesFingersWithinItsRadiusOnly)
{
    HudLayer* hud = addHud();
    down(1, 95, 173);  // exactly 78 above the centre
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_EQ(hud->moveFingerCount(), 1);
    up(1, 95, 173);
    down(2, 95, 174);
    EXPECT_EQ(hud->moveFingerCount(), 0);
    EXPECT_EQ(floor_->began, 1) << "a finger outside both circles reaches the layers below";
    up(2, 95, 174);
}

TEST_F(HudTest, DraggingFarRightWalksRightWithTheKnobOnTheRim)
{
    HudLayer* hud = addHud();
    down(1, 120, 95);
    frame(3);  // the animated knob arrives
    move(1, 400, 95);
    EXPECT_EQ(sticks_.calls, (std::vector<std::string>{"down 3 0.000", "hold 3 0.000"}));
    // The finger is 305 to the right of the centre, but the knob stops at the radius: 95 + 78 =
    // 173. The height stays at 95 because the pull is level.
    EXPECT_FLOAT_EQ(hud->getLeftKnob()->getPositionX(), 173.0f);
    EXPECT_FLOAT_EQ(hud->getLeftKnob()->getPositionY(), 95.0f);
    EXPECT_FLOAT_EQ(hud->getm_fMoveRadiansCos(), 1.0f);
    EXPECT_EQ(hud->getm_eDir(), DIR_RIGHT);
    // A finger that wanders far from its stick stays with it.
    move(1, 700, 90);
    EXPECT_EQ(hud->fireFingerCount(), 0);
    EXPECT_TRUE(HudLayer::m_bIsHeld);
}

// The stick counts its fingers and lets go when the count falls to zero. A cancelled finger counts
// as lifted; otherwise a touch taken away by the system would leave the hero walking.
TEST_F(HudTest, TwoFingersOnTheMoveStickReleaseItOnlyWhenBothLift)
{
    HudLayer* hud = addHud();
    down(1, 100, 100);
    down(2, 80, 80);
    up(1, 100, 100);
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_EQ(sticks_.count("released"), 0);
    touch(2, engine::TouchPhase::Cancelled, 80, 80);
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_EQ(sticks_.count("released"), 1);
    frame(3);
    EXPECT_EQ(hud->getLeftKnob()->getPosition(), HudLayer::kMoveStickCentre) << "the knob springs back";
}

// With control mode 0 the fire stick sets the shooting flag and nothing more: the delegate hears
// no angle and no stop, and the knob stays in the middle even when the finger moves.
TEST_F(HudTest, AutomaticAimMakesTheFireStickATriggerOnly)
{
    GameWorld::shared()->m_nControlMode = 0;
    HudLayer* hud = addHud();
    down(5, 740, 120);
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    move(5, 760, 60);
    frame(3);
    EXPECT_EQ(hud->getRightKnob()->getPosition(), HudLayer::kFireStickCentre);
    up(5, 760, 60);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    EXPECT_TRUE(sticks_.calls.empty());
}

TEST_F(HudTest, ManualAimReportsTheFireAngleAndStopsOnTheLastLift)
{
    GameWorld::shared()->m_nControlMode = 1;
    HudLayer* hud = addHud();
    down(5, 709.5f, 150);  // straight up
    move(5, 650, 90);      // left
    frame(3);
    // The finger is 59.5 left of the centre at 709.5, still within the rim, so the knob stands
    // right under it.
    EXPECT_NEAR(hud->getRightKnob()->getPositionX(), 650, 0.01);
    up(5, 650, 90);
    // Straight up is half of pi, 1.571, and left is pi, 3.142. Landing reports a change of aim,
    // moving a held aim, and the lift a single stop.
    EXPECT_EQ(sticks_.calls, (std::vector<std::string>{"aim 1.571", "hold aim 3.142", "stop"}));
    EXPECT_FALSE(HudLayer::m_bIsShooting);
}

TEST_F(HudTest, BothSticksAtOnceOnTwoFingers)
{
    GameWorld::shared()->m_nControlMode = 1;
    HudLayer* hud = addHud();
    down(1, 95, 150);    // walk up
    down(2, 780, 90);    // shoot right
    move(1, 40, 95);     // walk left
    move(2, 709.5f, 20); // shoot down
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    EXPECT_EQ(hud->moveFingerCount(), 1);
    EXPECT_EQ(hud->fireFingerCount(), 1);
    EXPECT_NEAR(hud->getm_fShootRadians(), -M_PI / 2, 1e-5);
    // Left may come out as plus or minus pi, which are the same direction, so the sign is dropped
    // before comparing.
    EXPECT_NEAR(std::fabs(hud->getm_fMoveRadians()), M_PI, 1e-5);
    up(2, 709.5f, 20);
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    up(1, 40, 95);
    EXPECT_FALSE(HudLayer::m_bIsHeld);
}

TEST_F(HudTest, ModalLayerBeatsSpriteButtonWhichBeatsTheSticks)
{
    addHud();
    // A sprite button lying over the move stick's circle.
    engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName("icon_hzjn.png");
    // Stops the test here, since a button made from a null picture would be null and is used at
    // once below.
    ASSERT_NE(picture, nullptr);
    SpriteButton* button = SpriteButton::createWithFrame(picture, nullptr, nullptr);
    button->setPosition(engine::Vec2(95, 95));
    scene_->addChild(button, 2);
    frame();
    down(1, 95, 95);
    EXPECT_FALSE(HudLayer::m_bIsHeld) << "the button (priority 2) comes before the stick (3)";
    EXPECT_TRUE(button->isPressed());
    // The press on the button doesn't tie up the HUD: another finger elsewhere is judged by
    // itself.
    down(2, 709.5f, 90);  // a second finger on the fire stick is the HUD's
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    up(1, 95, 95);
    up(2, 709.5f, 90);

    // A dialog takes every finger, also on the sticks, until it goes away.
    TouchDisableLayer* dialog = TouchDisableLayer::create();
    scene_->addChild(dialog, 5);
    frame();
    // Lies 65 above the stick's centre, within its radius of 78. Without the dialog this finger
    // would start a walk, as it does further down.
    down(3, 95, 160);
    down(4, 709.5f, 90);
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    EXPECT_FALSE(HudLayer::m_bIsShooting);
    up(3, 95, 160);
    up(4, 709.5f, 90);
    dialog->removeFromParent();
    down(3, 95, 160);  // above the button, inside the stick
    down(4, 709.5f, 90);
    EXPECT_TRUE(HudLayer::m_bIsHeld);
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    up(3, 95, 160);
    up(4, 709.5f, 90);
    // Each finger in this test was taken by the button, a stick or the dialog, so none came
    // through to the floor.
    EXPECT_EQ(floor_->began, 0);
}

// One row of the table below: a game state and which of the two sticks should accept a finger in
// it.
struct StateCase {
    int state;
    bool moveTaken, fireTaken;
};

TEST_F(HudTest, TutorialStatesRefuseSticks)
{
    // The stage is never put on the scene. It is there to hold the game state that decides whether
    // the HUD accepts a finger, and the test keeps it alive with its own reference.
    StageScene* stage = StageScene::create();
    stage->retain();
    HudLayer* hud = addHud();
    const StateCase cases[] = {
        {GAME_STATE_RUNNING, true, true},
        {GAME_STATE_TEACHING, true, false},
        {GAME_STATE_TEACHING_MOVE, true, false},
        {GAME_STATE_TEACHING_KILL_ENEMY, true, true},
        {GAME_STATE_TEACHING_FILL_DANJIA, true, false},
        {GAME_STATE_TEACHING_BOMB_KILL, false, false},
        {GAME_STATE_PAUSE_HERO_ENEMY, true, true},
    };
    for (const StateCase& c : cases) {
        stage->setm_nGameState(c.state);
        // Both fingers land within their sticks, so a count of 0 can come from the state alone.
        down(1, 95, 95);
        down(2, 709.5f, 90);
        EXPECT_EQ(hud->moveFingerCount(), c.moveTaken ? 1 : 0) << c.state;
        EXPECT_EQ(hud->fireFingerCount(), c.fireTaken ? 1 : 0) << c.state;
        // Lifting both fingers brings the counts back to zero, so one row's fingers can't be
        // mistaken for those of the next.
        up(1, 95, 95);
        up(2, 709.5f, 90);
    }
    stage->release();
}

} // namespace
