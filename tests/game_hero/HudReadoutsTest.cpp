// The HUD's read-outs and buttons with a hero and a weapon manager on the stage: the
// ammunition gauge, reload to the target or the capacity, gun buttons and empty slots, the
// hit-point bar and the anger gauge.
#include "HeroTestSupport.h"

#include "data/MoneyData.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/TouchDispatcher.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UIButton.h"
#include "extension/advance/SpriteButton.h"
#include "scene/StageWeaponPorts.h"
#include "sprite/WeaponManager.h"

using engine::Vec2;
using herotest::HeroTest;

namespace {

// Adds guns and a weapon manager to the hero's stage. Slots 0 and 1 hold guns, 2 and 3 are empty,
// and slots 4 and up are the pick-up slots, which tests fill by hand.
class HudReadouts : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        GameWorld* world = GameWorld::shared();
        world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
        world->m_mapEquipGun[1] = GUN_JIQIANG_1;
        world->m_mapEquipGun[2] = GUN_NONE;
        world->m_mapEquipGun[3] = GUN_NONE;
        // Fills the slots' attribute rows from the equipment just set, so it comes after the four
        // assignments and before the HUD is built.
        world->paddingGunAttribute();
        buildStageWithWeapons();
    }
    void buildStageWithWeapons()
    {
        buildStage(Vec2(400, 240));
        // The manager can be attached only once buildStage has made the stage. Slot 0 is then
        // picked, so each test starts from a known gun.
        stage_->setm_pWeaponManager(createStageWeaponManager());
        stage_->getm_pWeaponManager()->setm_nCurGun(0);
    }
    // Points into the world's own table, so a write changes the live gun. The tests use index 1
    // for the capacity, 2 for the rounds reloaded per frame, 7 for the rounds loaded and 8 for the
    // reload target.
    float* slot(int s) { return GameWorld::shared()->m_aSlotGunAttribute[s]; }
    bool gaugeShows(const char* frame) const
    {
        return hud_->getAndBulletProgressSprite()->isFrameDisplayed(
            engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame));
    }
};

struct GaugeCase {
    float loaded, capacity;
    const char* frame;
};

TEST_F(HudReadouts, AmmunitionGaugeCountsTenthsOfTheClip)
{
    // The frame number is ten times the loaded share, rounded down: 7 / 30 gives 2.33 and frame
    // 02, 29 / 30 gives 9.67 and frame 09. Frame 10 therefore needs a full clip, and a negative
    // count shows as 00.
    const GaugeCase cases[] = {{7, 30, "zidan_02.png"}, {30, 30, "zidan_10.png"}, {0, 30, "zidan_00.png"},
                               {-3, 30, "zidan_00.png"}, {29, 30, "zidan_09.png"}, {12, 12, "zidan_10.png"}};
    for (const GaugeCase& c : cases) {
        slot(0)[7] = c.loaded;
        slot(0)[1] = c.capacity;
        // The attributes were written straight into the table, so the HUD has to be told to read
        // them again.
        hud_->updateAllShow();
        EXPECT_TRUE(gaugeShows(c.frame)) << c.loaded << "/" << c.capacity;
    }
    slot(0)[7] = 7;
    slot(0)[1] = 30;
    hud_->updateAllShow();
    EXPECT_EQ(hud_->getCurBulletResidueLabel()->getString(), "7");
    EXPECT_EQ(hud_->getCurBulletAllLabel()->getString(), "30");
}

TEST_F(HudReadouts, ReloadFillsToTheTargetAndNeverBeyondTheCapacity)
{
    MoneyData::shared()->alertCoinsNum(100000);
    slot(0)[1] = 30;
    slot(0)[2] = 4;  // bullets per frame
    slot(0)[7] = 21;
    hud_->onAndBulletBtnPressed(nullptr);
    ASSERT_TRUE(hud_->isGunReloading(0));
    EXPECT_FLOAT_EQ(slot(0)[8], 30);
    hud_->onAndBulletBtnPressed(nullptr);  // already reloading: nothing more
    // Nine rounds are missing, loaded as 4, 4 and 1, so three updates are enough. The limit of
    // five keeps a reload that never ends from hanging the test.
    for (int i = 0; i < 5 && hud_->isGunReloading(0); ++i) hud_->update(1.0f / 60);
    EXPECT_FALSE(hud_->isGunReloading(0));
    EXPECT_FLOAT_EQ(slot(0)[7], 30) << "21 + 4 + 4 + 4 would overshoot";
    EXPECT_TRUE(gaugeShows("zidan_10.png"));
    // A full clip does not reload.
    hud_->onAndBulletBtnPressed(nullptr);
    EXPECT_FALSE(hud_->isGunReloading(0));
}

TEST_F(HudReadouts, GunButtonsChangeTheGunAndEmptySlotsDoNothing)
{
    hud_->onm_pSecondGunPressed(nullptr);
    EXPECT_EQ(stage_->getm_pWeaponManager()->getm_nCurGun(), 1);
    EXPECT_EQ(stage_->getm_pWeaponManager()->getm_nPreGun(), 0);
    // The selection frame is read ten frames after the press, which leaves time for a move spread
    // over several frames to finish at x 370.
    frame(10);
    EXPECT_FLOAT_EQ(hud_->getGunFrame()->getPositionX(), 370);
    // The third button stands for slot 2, set to GUN_NONE in SetUp, so the current gun stays 1.
    hud_->onm_pThirdGunPressed(nullptr);  // empty
    EXPECT_EQ(stage_->getm_pWeaponManager()->getm_nCurGun(), 1);
    // The pick-up slots come full.
    slot(4)[1] = 200;
    slot(4)[7] = 3;
    // Changing to a pick-up slot fills it to its own capacity: the 3 rounds left become 200.
    hud_->changeGun(4);
    EXPECT_FLOAT_EQ(slot(4)[7], 200);
    EXPECT_EQ(stage_->getm_pWeaponManager()->getCurGunType(), GameWorld::shared()->getGunTypeOfID(4));
}

TEST_F(HudReadouts, AGunChangeSurvivesAFingerLandingOnTheFireStick)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    // The order of the touches is the point: finger 1 holds the gun button, finger 2 lands on the
    // fire stick, and only then does finger 1 lift. The button acts on release, so its press has
    // to survive the second touch.
    touches->dispatchTouch(1, engine::TouchPhase::Began, HudLayer::kGunButtonPos[1]);
    touches->dispatchTouch(2, engine::TouchPhase::Began, HudLayer::kFireStickCentre);
    EXPECT_TRUE(HudLayer::m_bIsShooting);
    touches->dispatchTouch(1, engine::TouchPhase::Ended, HudLayer::kGunButtonPos[1]);
    EXPECT_EQ(stage_->getm_pWeaponManager()->getm_nCurGun(), 1) << "the press on the gun button was lost";
    touches->dispatchTouch(2, engine::TouchPhase::Ended, HudLayer::kFireStickCentre);
}

TEST(HudDefaultGun, LowestNonEmptySlotOrNone)
{
    // Slot 2 wins over slot 3 because the lowest filled slot counts, whatever gun it holds. With
    // no filled slot, or no slots at all, the answer is -1, which callers must not use as an
    // index.
    EXPECT_EQ(HudLayer::getDefaultGunID({{0, GUN_NONE}, {1, GUN_NONE}, {2, GUN_JUJI_2}, {3, GUN_SANDAN_1}}), 2);
    EXPECT_EQ(HudLayer::getDefaultGunID({{0, GUN_SHOUQIANG_1}, {1, GUN_NONE}}), 0);
    EXPECT_EQ(HudLayer::getDefaultGunID({{0, GUN_NONE}, {1, GUN_NONE}}), -1);
    EXPECT_EQ(HudLayer::getDefaultGunID({}), -1);
}

struct NextLevelCase {
    int big, small, nextBig, nextSmall;
};

TEST_F(HudReadouts, NextLevelAfterAWin)
{
    // Small levels run from 0 to 7, and after 7 the next big level starts at 0: 2-7 leads to 3-0.
    // 5-7 is the end of the table and stays where it is.
    const NextLevelCase cases[] = {{0, 0, 0, 1}, {2, 6, 2, 7}, {2, 7, 3, 0}, {5, 6, 5, 7}, {5, 7, 5, 7}};
    GameWorld* world = GameWorld::shared();
    for (const NextLevelCase& c : cases) {
        // selectNextLevel works on these two fields in place, so both are set anew for each row.
        world->m_nCurBigLevel = c.big;
        world->m_nCurSmallLevel = c.small;
        world->selectNextLevel();
        EXPECT_EQ(world->m_nCurBigLevel, c.nextBig) << c.big << "-" << c.small;
        EXPECT_EQ(world->m_nCurSmallLevel, c.nextSmall) << c.big << "-" << c.small;
    }
}

TEST_F(HudReadouts, HitPointBarShowsTheShareOfHitPoints)
{
    hero_->setm_fMaxHP(200);
    hero_->setm_fHP(50);
    hud_->updateHPSprite();
    // 50 of 200 hit points is a quarter, so 31.75 of the 127 points of width remain; the height
    // does not change.
    EXPECT_FLOAT_EQ(hud_->getHPSprite()->getTextureRect().size.width, 127 * 0.25f);
    EXPECT_FLOAT_EQ(hud_->getHPSprite()->getTextureRect().size.height, 18);
}

TEST_F(HudReadouts, AngerGaugeFillsSegmentByPoints)
{
    // A level with four anger points of 25: anger 60 fills two and 10/25 of the third.
    hero_->setm_nSkillPointNum(4);
    hero_->setm_fMaxAnger(100);
    // The fixture's HUD was built before the hero got these anger values, so a new one takes its
    // place. The stage and hud_ must both be pointed at it, as they still refer to the removed
    // one.
    hud_->removeFromParent();
    hud_ = HudLayer::create();
    stage_->setm_pHud(hud_);
    scene_->addChild(hud_, 1);
    GameWorld::shared()->setGamingMode(0);
    hero_->setm_fCurAnger(60);
    hud_->updateAngerView();
    engine::UIButton* anger = dynamic_cast<engine::UIButton*>(hud_->getWidget("Button_820"));
    ASSERT_NE(anger, nullptr);
    EXPECT_TRUE(anger->isEnabled());
    EXPECT_FALSE(anger->isVisible()) << "the ring shows, the button itself stays hidden";
    // A full segment is 35 wide and stands for 25 points. Anger 60 splits into 25, 25, 10 and 0,
    // and 10 / 25 x 35 = 14.
    const float widths[4] = {35, 35, 14, 0};
    int segments = 0;
    for (engine::Node* child : hud_->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        // The segments are recognised by their texture height of 7 and counted in child order, so
        // a new sprite of that height placed before them in the HUD would upset the widths.
        if (!sprite || sprite->getTextureRect().size.height != 7 || segments >= 4) continue;
        EXPECT_NEAR(sprite->getTextureRect().size.width, widths[segments], 1e-4) << segments;
        ++segments;
    }
    EXPECT_EQ(segments, 4);
    EXPECT_TRUE(hud_->getWidget("anger_1")->isVisible());
    EXPECT_FALSE(hud_->getWidget("anger_2")->isVisible());
}

TEST_F(HudReadouts, ControlsOverlayPausesTheStageAndItsButtonLeavesATutorial)
{
    stage_->setm_nGameState(GAME_STATE_TEACHING_MOVE);
    // Real touches go through the dispatcher, each finger with its own id and each Began followed
    // by its Ended, so the test also covers which node takes the touch.
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(1, engine::TouchPhase::Began, Vec2(702, 442));
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(1, engine::TouchPhase::Ended, Vec2(702, 442));
    ASSERT_NE(hud_->getChildByTag(HudLayer::kControlsOverlayTag), nullptr) << "the help button opens it";
    EXPECT_TRUE(stage_->isSchedulerAndActionsPaused());
    frame();
    // The overlay takes every touch: the move stick below it stays free.
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(2, engine::TouchPhase::Began, Vec2(95, 95));
    EXPECT_FALSE(HudLayer::m_bIsHeld);
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(2, engine::TouchPhase::Ended, Vec2(95, 95));
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(3, engine::TouchPhase::Began, Vec2(400, 108));
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(3, engine::TouchPhase::Ended, Vec2(400, 108));
    EXPECT_EQ(hud_->getChildByTag(HudLayer::kControlsOverlayTag), nullptr);
    // The touch at (400, 108) hit the overlay's own button. The stage began in a tutorial state,
    // and leaving it that way gives plain running.
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_RUNNING);
    EXPECT_FALSE(stage_->isSchedulerAndActionsPaused());
    EXPECT_FALSE(GameWorld::shared()->isThisTeachingComplete(111)) << "leaving is not completing";
}

} // namespace
