// The full-screen bomb in a real battle: its rings by the skill's grade (radius 180, 270,
// 360 round the hero, eight bombs each), the flash over the view for 0.5 s a ring, and the
// one blast 0.5 s after the press that reaches every enemy within 500 of the hero and no
// further, whatever the falling bombs land on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "SkillBattle.h"
#include "engine/Array.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/Prop.h"
#include "sprite/PropManager.h"

using namespace skillstest;

namespace {

// The falling bombs on the map, as distances of their targets from `centre`.
std::vector<float> fallingBombRadii(StageScene& stage, const engine::Vec2& centre)
{
    std::vector<float> radii;
    engine::Array* props = stage.getm_pPropManager()->getm_pProps();
    for (unsigned int i = 0; props && i < props->count(); ++i) {
        auto* prop = static_cast<Prop*>(props->objectAtIndex(i));
        if (prop->getm_nClass_Id() == Prop::kFallingBomb) radii.push_back(prop->getm_pEndPos().distance(centre));
    }
    return radii;
}

} // namespace

TEST(BombSkill, RingsFollowTheGradeAndTheFlashLastsHalfASecondARing)
{
    struct Case {
        int grade;
        std::vector<float> radii;  // of the rings, in order
    };
    const Case cases[] = {{0, {180}}, {5, {180}}, {6, {180, 270}}, {12, {180, 270}}, {13, {180, 270, 360}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade);
        SkillBattle battle;
        engine::Vec2 hero;
        bool flashDuring = false, flashAfter = true;
        const int press = kBattleUp;
        // The hero and the enemies stand still (the anger pause) so the rings stay centred.
        battle.at(press, [&](StageScene& stage) {
            GameWorld::shared()->m_aSkillGrade[0] = c.grade;
            stage.setm_nGameState(GAME_STATE_PAUSE_HERO_ENEMY);
            hero = stage.getm_pHero()->getPosition();
            stage.doFullScreenBomb();
        });
        // Ring k falls on the first frame after the press and then every 0.5 s or so; the
        // bombs of every ring are on the map for longer than that.
        std::map<int, int> mostAtRadius;  // rounded target radius: most bombs seen at once
        int firstRingRadius = -1;
        for (int check = 1; check < 130; ++check) {
            battle.at(press + check, [&](StageScene& stage) {
                std::map<int, int> now;
                for (float radius : fallingBombRadii(stage, hero)) ++now[static_cast<int>(std::lround(radius))];
                if (firstRingRadius < 0 && !now.empty()) firstRingRadius = now.begin()->first;
                for (auto& [radius, count] : now) mostAtRadius[radius] = std::max(mostAtRadius[radius], count);
            });
        }
        const int flashEnd = press + framesOf(0.5f * static_cast<float>(c.radii.size()));
        battle.at(flashEnd - 2, [&](StageScene& stage) { flashDuring = stage.getChildByTag(StageScene::kBombFlashTag); });
        battle.at(flashEnd + 2, [&](StageScene& stage) {
            flashAfter = stage.getChildByTag(StageScene::kBombFlashTag);
            EXPECT_FALSE(stage.isBombRunning());
            EXPECT_EQ(stage.getBombRingsDone(), static_cast<int>(c.radii.size()));
        });
        battle.run(press + 131);

        std::map<int, int> expected;
        for (float radius : c.radii) expected[static_cast<int>(radius)] = 8;
        EXPECT_EQ(mostAtRadius, expected) << "eight bombs on each ring, no other";
        EXPECT_EQ(firstRingRadius, 180) << "the nearest ring falls first";
        EXPECT_TRUE(flashDuring) << "the flash covers the view while the rings fall";
        EXPECT_FALSE(flashAfter) << "the flash is gone after 0.5 s a ring";
    }
}

TEST(BombSkill, TheBlastHalfASecondAfterThePressReachesExactlyFiveHundred)
{
    SkillBattle battle;
    Enemy* near = nullptr;
    Enemy* far = nullptr;
    int nearHP = 0, farHP = 0;
    const int press = kBattleUp + 1;
    // Two enemies walk in for a frame (a fresh one cannot be hurt before its first step) ...
    battle.at(kBattleUp, [&](StageScene& stage) {
        const engine::Vec2 h = stage.getm_pHero()->getPosition();
        near = stage.getm_pEnemyManager()->createTutorialEnemy("boy_10", h + engine::Vec2(0, 100), 9001);
        far = stage.getm_pEnemyManager()->createTutorialEnemy("boy_10", h + engine::Vec2(100, 0), 9002);
        ASSERT_TRUE(near && far);
        near->retain();
        far->retain();
    });
    // ... then everyone stands still, the two at 499 and 501 left and right of the hero, and
    // the bomb goes off with three rings.
    battle.at(press, [&](StageScene& stage) {
        GameWorld::shared()->m_aSkillGrade[0] = 13;
        stage.setm_nGameState(GAME_STATE_PAUSE_HERO_ENEMY);
        const engine::Vec2 h = stage.getm_pHero()->getPosition();
        near->setPosition(h + engine::Vec2(-499, 0));
        far->setPosition(h + engine::Vec2(501, 0));
        ASSERT_FALSE(near->bCanNotHurt());
        ASSERT_FALSE(far->bCanNotHurt());
        nearHP = near->getm_nHP();
        farHP = far->getm_nHP();
        stage.doFullScreenBomb();
    });
    int nearBefore = -1;
    battle.at(press + framesOf(0.5f) - 2, [&](StageScene&) { nearBefore = near->getm_nHP(); });
    int nearAfter = -1, farAfter = -1;
    battle.at(press + 120, [&](StageScene&) {
        nearAfter = near->getm_nHP();
        farAfter = far->getm_nHP();
        near->release();
        far->release();
    });
    battle.run(press + 121);

    EXPECT_EQ(nearBefore, nearHP) << "nothing is hurt before the blast";
    EXPECT_LT(nearAfter, nearHP) << "499 from the hero: hit";
    EXPECT_EQ(farAfter, farHP) << "501 from the hero: not hit, falling bombs hurt nothing";
}
