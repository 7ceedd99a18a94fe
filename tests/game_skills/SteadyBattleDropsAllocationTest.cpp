// A real battle's drops, once their pools have grown, come and go without touching the heap:
// every second a kill away from the hero leaves coins and a diamond that fly, glint and fade
// where they lie, and a ring of the bomb's falling bombs bursts round the hero. The hero and
// the enemies wait (the anger pause), so only the drops, the HUD and the bullets move; and a
// kill next to the hero leaves coins it picks up at once, with their rising prompt, and a
// diamond that flies to its counter. A supply box bursts every second under the supplies
// banner, and the endless wave read-out changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "AllocationCounter.h"
#include "SkillBattle.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "scene/HudFlyer.h"
#include "engine/Array.h"
#include "sprite/Hero.h"
#include "sprite/PropManager.h"

using namespace skillstest;

TEST(SteadyBattleDrops, LaterSecondsOfLyingAndPickedDropsAndBombsAllocateNothing)
{
    SkillBattle battle;
    constexpr int kWarmSeconds = 25, kCountedSeconds = 20;  // until the first coins fade
    const int start = kBattleUp;
    uint64_t before = 0, during = 0;
    int mostProps = 0, coinsBefore = 0, coinsAfter = 0, diamondsBefore = 0, diamondsAfter = 0;
    battle.at(start, [](StageScene& stage) {
        stage.setm_nGameState(GAME_STATE_PAUSE_HERO_ENEMY);
        // The zombie-cry timer re-arms itself with new actions every few seconds: a timer
        // event, not a drop, so it is stopped for the count.
        for (engine::Node* child : stage.getChildren())
            if (typeid(*child) == typeid(engine::Node)) child->stopAllActions();
    });
    for (int second = 0; second < kWarmSeconds + kCountedSeconds; ++second) {
        battle.at(start + 1 + 60 * second, [second](StageScene& stage) {
            const engine::Vec2 hero = stage.getm_pHero()->getPosition();
            const engine::Vec2 kill = hero + engine::Vec2(260.0f + 10.0f * static_cast<float>(second % 4), 40);
            PropManager* drops = stage.getm_pPropManager();
            for (int i = 0; i < 3; ++i) drops->createCoins(kill, kill + engine::Vec2(10.0f * i, -10));
            drops->createSunShine(kill, kill + engine::Vec2(0, 20));
            for (int i = 0; i < 2; ++i) drops->createCoins(hero + engine::Vec2(20, 10), hero + engine::Vec2(10.0f * i, 15));
            drops->createSunShine(hero + engine::Vec2(-20, 10), hero + engine::Vec2(-10, 15));
            drops->createSupplyBox(second % 4, hero + engine::Vec2(-20, -15), 0);
            PlayerData::shared()->setInfiniteWave(second * 7);
            stage.getm_pHud()->doUpdateInfiniteNum();
            for (int i = 0; i < 8; ++i) {
                const float a = static_cast<float>(i) * 0.785f;
                const engine::Vec2 at = hero + engine::Vec2(std::cos(a), std::sin(a)) * 180.0f;
                drops->createFullScreenBomb2(at + engine::Vec2(0, 300), at);
            }
        });
        battle.at(start + 20 + 60 * second, [&mostProps](StageScene& stage) {
            mostProps = std::max(mostProps, static_cast<int>(stage.getm_pPropManager()->getm_pProps()->count()));
        });
    }
    battle.at(start + 60 * kWarmSeconds, [&](StageScene&) {
        coinsBefore = MoneyData::shared()->getCoinsNum();
        diamondsBefore = MoneyData::shared()->getZuanNum();
        before = testsupport::allocationCount();
    });
    int flyersShowing = 0;
    battle.at(start + 60 * kWarmSeconds + 30, [&](StageScene& stage) {
        for (engine::Node* child : stage.getm_pHud()->getChildren())
            if (dynamic_cast<HudFlyer*>(child)) ++flyersShowing;
    });
    battle.at(start + 60 * (kWarmSeconds + kCountedSeconds), [&](StageScene&) {
        during = testsupport::allocationCount() - before;
        coinsAfter = MoneyData::shared()->getCoinsNum();
        diamondsAfter = MoneyData::shared()->getZuanNum();
    });
    battle.run(start + 60 * (kWarmSeconds + kCountedSeconds) + 1);

    EXPECT_GE(mostProps, 8 + 4) << "a second's bombs and drops were on the map together";
    EXPECT_GE(coinsAfter, coinsBefore + kCountedSeconds * 2) << "the coins next to the hero were picked";
    EXPECT_GE(diamondsAfter, diamondsBefore + kCountedSeconds) << "the diamonds next to the hero were picked";
    EXPECT_GE(flyersShowing, 2) << "the supplies banner and a diamond were on the HUD";
    EXPECT_EQ(during, 0u) << "allocations in " << kCountedSeconds << " seconds of drops";
}
