// Drops in a real battle: kills next to the hero leave coins, a diamond and a supply box;
// the coins and the diamond reach the hero and its counters, the box bursts and its boost is
// picked up. A gun gift pauses the battle with the HUD's offer until a gun button takes it
// into that slot (saved as collected) or the player keeps the carried guns.
#include <gtest/gtest.h>

#include "SkillBattle.h"
#include "data/MoneyData.h"
#include "engine/Array.h"
#include "extension/advance/SpriteButton.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/Prop.h"
#include "sprite/PropManager.h"

using namespace skillstest;

namespace {

// Counts the props whose class id equals kind by adding each comparison as 0 or 1. Money
// (Prop::kCoin) and boost boxes (DROP_ADD_HURT) share the same id field, so one helper serves
// both. A null array gives 0.
int propsOfKind(StageScene& stage, int kind)
{
    int count = 0;
    engine::Array* props = stage.getm_pPropManager()->getm_pProps();
    for (unsigned int i = 0; props && i < props->count(); ++i)
        count += static_cast<Prop*>(props->objectAtIndex(i))->getm_nClass_Id() == kind;
    return count;
}

// A node's position is in its parent's space, but tapAt is handed world coordinates, so the
// position is converted through the parent. A node without a parent is used as it stands.
engine::Vec2 worldCentre(engine::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

} // namespace

// Three scheduled steps share the locals by reference: the set-up, the kill two frames later, and
// a look 360 frames after that. The expectations come after run has returned, when the steps have
// filled in their values.
TEST(BattleDrops, KillsLeaveCoinsADiamondAndABoxThatTheHeroCollects)
{
    SkillBattle battle;
    int coinsBefore = 0, diamondsBefore = 0;
    int coinsFlying = 0, diamondsFlying = 0, boxes = 0;
    const int kill = kBattleUp + 2;
    battle.at(kBattleUp, [&](StageScene& stage) {
        Hero* hero = stage.getm_pHero();
        // The huge health keeps the hero alive through the long wait for the pick-ups.
        hero->setm_fMaxHP(1e7f);
        hero->setm_fHP(1e7f);
        // Every kill drops: up to three coins, a diamond, and an attack-boost box.
        SupplyBoxChances& chances = stage.getm_pPropManager()->supplyBoxChances();
        // All chances are cleared before one is set to 100, so every box is of the kind that is
        // counted and whose boost is checked later.
        for (int& percent : chances.percent) percent = 0;
        chances.percent[DROP_ADD_HURT] = 100;
        for (int i = 0; i < 2; ++i) {
            // The offsets come out as (-30, 30) for i = 0 and (30, 30) for i = 1, about 42 from
            // the hero, close enough for the drops to be collected without steering him.
            Enemy* enemy = stage.getm_pEnemyManager()->createTutorialEnemy(
                "boy_10", hero->getPosition() + engine::Vec2(-30 + 60 * i, 30), 9200 + i);
            ASSERT_NE(enemy, nullptr);
            enemy->m_nCoinsProbability = 100;
            enemy->m_nCoinsMax = 3;
            enemy->m_fSunshineProbability = 100;
            enemy->m_nSunshineMax = 1;
            // Gun drops are switched off so that the kills leave just the kinds of prop counted
            // below.
            enemy->m_nRocketDropChance = enemy->m_nGatlingDropChance = 0;
        }
        // The counters belong to a shared object and may start at any value, so the test compares
        // against these readings and not against zero.
        coinsBefore = MoneyData::shared()->getCoinsNum();
        diamondsBefore = MoneyData::shared()->getZuanNum();
    });
    battle.at(kill, [&](StageScene& stage) {
        // The blast is called directly, without the bomb's press and rings. The props are counted
        // in the same step, before the hero has had a frame to pick them up.
        stage.hurtEnemyFromBombCallBack();
        coinsFlying = propsOfKind(stage, Prop::kCoin);
        diamondsFlying = propsOfKind(stage, Prop::kDiamond);
        boxes = propsOfKind(stage, DROP_ADD_HURT);
    });
    // The -1 makes the final check for 0 fail if the last step is not reached.
    int coinsAfter = 0, diamondsAfter = 0, propsLeft = -1;
    bool boosted = false;
    battle.at(kill + 60 * 6, [&](StageScene& stage) {
        coinsAfter = MoneyData::shared()->getCoinsNum();
        diamondsAfter = MoneyData::shared()->getZuanNum();
        boosted = stage.isHasAutoSkill(DROP_ADD_HURT);
        propsLeft = propsOfKind(stage, Prop::kCoin) + propsOfKind(stage, Prop::kDiamond) +
                    propsOfKind(stage, DROP_ADD_HURT);
    });
    battle.run(kill + 60 * 6 + 1);

    EXPECT_GE(coinsFlying, 2) << "each kill drops coins";
    EXPECT_EQ(diamondsFlying, 2) << "and a diamond";
    EXPECT_EQ(boxes, 2) << "and a supply box";
    // The coin count varies per kill, so only a rise is expected; the diamonds are fixed at one
    // per kill, so two kills must add exactly 2.
    EXPECT_GT(coinsAfter, coinsBefore) << "the coins reached the hero";
    EXPECT_EQ(diamondsAfter, diamondsBefore + 2) << "the diamonds reached their counter";
    EXPECT_TRUE(boosted) << "a box burst and its boost was picked up";
    EXPECT_EQ(propsLeft, 0) << "nothing is left lying next to the hero";
}

// Both answers to the offer run in a battle of their own, with the same schedule: offer, answer 30
// frames later, result 30 frames after that. The flags start false and are expected true, so a
// step that does not run shows up as a failure.
TEST(BattleDrops, AGunGiftPausesTheBattleUntilAGunButtonTakesItOrTheGunsAreKept)
{
    for (bool take : {true, false}) {
        SCOPED_TRACE(take ? "taken into slot 1" : "carried guns kept");
        SkillBattle battle;
        GunType slotBefore = GUN_NONE, slotAfter = GUN_NONE;
        bool offered = false, promptShown = false, promptGone = false, resumed = false, heldWhileOffered = false;
        int savedState = -1;
        float leftAtOffer = 0, leftLater = 0;
        const int offer = kBattleUp + 2;
        battle.at(offer, [&](StageScene& stage) {
            // Gift 1 is entry 0 of the array. The value 1 means lying on the map, and 2, expected
            // at the end, means collected.
            GameWorld::shared()->m_aReservedA[0] = 1;  // gift 1 lies on the map
            slotBefore = GameWorld::shared()->getGunTypeOfID(1);
            stage.addAutoSkill(DROP_ADD_FANGYU);  // a clock that runs only while the battle does
            // The gift is reported as taken directly, so the hero need not walk to it.
            stage.getm_pPropManager()->gunGiftTaken(1);
            offered = stage.getm_pPropManager()->isGunGiftOffered();
            promptShown = stage.getm_pHud()->getChildByTag(HudLayer::kGunGiftPromptTag) != nullptr;
            // This 1 is the defence boost's slot among the timed boosts; it has nothing to do with
            // gun slot 1.
            leftAtOffer = stage.getAutoSkill(1).m_fLeftTime;
        });
        battle.at(offer + 30, [&](StageScene& stage) {
            // Exact equality is intended: a single tick during the 30 frames would already change
            // the time left.
            heldWhileOffered = stage.getAutoSkill(1).m_fLeftTime == leftAtOffer;
            engine::Node* prompt = stage.getm_pHud()->getChildByTag(HudLayer::kGunGiftPromptTag);
            ASSERT_NE(prompt, nullptr);
            if (take) {
                tapAt(worldCentre(stage.getm_pHud()->getGunButton(1)));
            } else {
                for (engine::Node* child : prompt->getChildren())
                    if (auto* keep = dynamic_cast<SpriteButton*>(child)) tapAt(worldCentre(keep));
            }
            // Checked in the same step as the tap, so the press itself must both remove the prompt
            // and end the manager's offer.
            promptGone = stage.getm_pHud()->getChildByTag(HudLayer::kGunGiftPromptTag) == nullptr &&
                         !stage.getm_pPropManager()->isGunGiftOffered();
        });
        battle.at(offer + 60, [&](StageScene& stage) {
            leftLater = stage.getAutoSkill(1).m_fLeftTime;
            // Thirty frames are about 0.5 s at 60 frames a second. From 30 s the clock should fall
            // to about 29.5, which is below the limit of 29.6; the 0.1 s is slack for the frame on
            // which it resumes.
            resumed = leftLater < leftAtOffer - 0.4f;
            slotAfter = GameWorld::shared()->getGunTypeOfID(1);
            savedState = GameWorld::shared()->m_aReservedA[0];
        });
        battle.run(offer + 61);

        EXPECT_TRUE(offered);
        EXPECT_TRUE(promptShown) << "the HUD shows the offer";
        EXPECT_TRUE(heldWhileOffered) << "the battle waits while the offer is up";
        EXPECT_TRUE(promptGone) << "the press ends the offer";
        EXPECT_TRUE(resumed) << "and the battle goes on";
        if (take) {
            EXPECT_EQ(slotAfter, PropManager::giftGun(1)) << "the gift went into slot 1";
            EXPECT_EQ(savedState, 2) << "collected for good";
        } else {
            EXPECT_EQ(slotAfter, slotBefore) << "the carried gun stays";
            EXPECT_EQ(savedState, 1) << "the gift lies on its point again";
        }
    }
}
