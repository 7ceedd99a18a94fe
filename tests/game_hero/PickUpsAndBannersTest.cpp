// Pick-up effects on the hero, and the HUD's banners, fly-to icon and endless wave number.
#include "HeroTestSupport.h"

#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/UILabelAtlas.h"
#include "scene/StageWeaponPorts.h"
#include "sprite/WeaponManager.h"

using engine::Vec2;
using herotest::HeroTest;

namespace {

class PickUps : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        GameWorld* world = GameWorld::shared();
        // The gun goes into slot 0 before its attributes are filled and before the stage is built,
        // so the pick-up slots have a regular gun to switch away from.
        world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
        world->paddingGunAttribute();
        buildStage(Vec2(400, 240));
        stage_->setm_pWeaponManager(createStageWeaponManager());
        stage_->getm_pWeaponManager()->setm_nCurGun(0);
    }
    float* slot(int s) { return GameWorld::shared()->m_aSlotGunAttribute[s]; }
    WeaponManager* weapons() { return stage_->getm_pWeaponManager(); }
};

TEST_F(PickUps, HealCoinsAndDiamonds)
{
    hero_->setm_fMaxHP(200);
    hero_->setm_fHP(100);
    hero_->hitProps(3, 0);
    // The pick-up heals 60 at a maximum of 200. The second would reach 220 and is cut to 200.
    EXPECT_FLOAT_EQ(hero_->getm_fHP(), 160);
    hero_->hitProps(3, 0);
    EXPECT_FLOAT_EQ(hero_->getm_fHP(), 200) << "never above the maximum";
    // Balances are noted first and only the differences checked, so the starting money does not
    // matter. Coins rise by 17 in all, 12 of them the amount passed along with kind 6, and the
    // unknown kind changes neither balance.
    const int coins = MoneyData::shared()->getCoinsNum(), zuan = MoneyData::shared()->getZuanNum();
    hero_->hitProps(40, 0);
    hero_->hitProps(6, 12);
    hero_->hitProps(42, 0);
    hero_->hitProps(99, 0);  // no such kind
    EXPECT_EQ(MoneyData::shared()->getCoinsNum(), coins + 5 + 12);
    EXPECT_EQ(MoneyData::shared()->getZuanNum(), zuan + 1);
}

TEST_F(PickUps, GatlingPickUpSwitchesToItOrRefillsItWhenHeld)
{
    slot(4)[1] = 300;
    hero_->hitProps(5, 0);
    EXPECT_EQ(weapons()->getm_nCurGun(), 4);
    EXPECT_EQ(weapons()->getm_nPreGun(), 0) << "the regular gun is remembered";
    // The clip is lowered to 20 so that the second pick-up has something to refill; with 300 still
    // loaded the check would prove nothing.
    slot(4)[7] = 20;
    hero_->hitProps(5, 0);
    EXPECT_EQ(weapons()->getm_nCurGun(), 4);
    EXPECT_FLOAT_EQ(slot(4)[7], 300) << "refilled, not switched";
    // Going from slot 4 to slot 5 must keep slot 0 as the previous gun, or the hero would later
    // return to a pick-up gun.
    slot(5)[1] = 6;
    hero_->hitProps(44, 0);
    EXPECT_EQ(weapons()->getm_nCurGun(), 5);
    EXPECT_EQ(weapons()->getm_nPreGun(), 0) << "a pick-up slot is never remembered";
}

TEST_F(PickUps, BoostsStartAndRestartAtThirtySeconds)
{
    hero_->hitProps(DROP_ADD_HURT, 0);
    // Ten seconds are left when the second pick-up comes, and the time goes back to 30: it does
    // not add up to 40.
    stage_->updateAutoSkillAI(20);
    hero_->hitProps(DROP_ADD_HURT, 0);
    EXPECT_FLOAT_EQ(stage_->getAutoSkill(0).m_fLeftTime, 30);
    hero_->useAnger(7);
    EXPECT_TRUE(stage_->isHasAutoSkill(DROP_ADD_CRIT));
    // Both boosts have 30 s here, so 0.01 s is left after this step and the next 0.02 s ends the
    // two together.
    stage_->updateAutoSkillAI(29.99f);
    EXPECT_TRUE(stage_->isHasAutoSkill(DROP_ADD_HURT));
    stage_->updateAutoSkillAI(0.02f);
    EXPECT_FALSE(stage_->isHasAutoSkill(DROP_ADD_HURT));
    EXPECT_FALSE(stage_->isHasAutoSkill(DROP_ADD_CRIT));
}

TEST_F(PickUps, BannersAndTheDiamondIconLeaveWhenDone)
{
    // Children are counted against this starting number. The three calls add five: the diamond
    // icon leaves first, the other four are still there at 2.5 s and gone by 6.5 s.
    const int before = hud_->getChildrenCount();
    hud_->showDropGoodsTishi();
    hud_->showManySSCome();
    hud_->showHasGotAZuanShi(Vec2(300, 200));
    EXPECT_EQ(hud_->getChildrenCount(), before + 5);
    frame(150);  // 2.5 s
    EXPECT_EQ(hud_->getChildrenCount(), before + 5 - 1) << "the diamond has flown home after 2.3 s";
    frame(60 * 4);
    EXPECT_EQ(hud_->getChildrenCount(), before) << "every banner has gone after 6 s";
}

TEST_F(PickUps, EndlessWaveNumberShowsOnlyInEndlessMode)
{
    PlayerData::shared()->setInfiniteWave(4);
    GameWorld::shared()->setGamingMode(1);
    // A fresh HUD is made for each mode, after the mode is set. The stored wave 4 is shown as 5,
    // one more than the saved number.
    HudLayer* endless = HudLayer::create();
    auto* wave = dynamic_cast<engine::UILabelAtlas*>(endless->getWidget("AtlasLabel_waveNum"));
    ASSERT_NE(wave, nullptr);
    EXPECT_TRUE(wave->isVisible());
    EXPECT_EQ(wave->getStringValue(), "5");
    GameWorld::shared()->setGamingMode(0);
    HudLayer* story = HudLayer::create();
    EXPECT_FALSE(story->getWidget("AtlasLabel_waveNum")->isVisible());
    EXPECT_FALSE(story->getWidget("Image_waveNum")->isVisible());
}

} // namespace
