// The freeze and the skill buttons in a real battle: every enemy stands still for the freeze
// skill's seconds and walks on after; a press on a ready skill button starts its cool-down
// for the skill's value, after which the button is ready again and its picture pulses; in
// the bomb tutorial the bomb is ready at once and a freeze press freezes nothing but still
// cools down.
#include <gtest/gtest.h>

#include <vector>

#include "SkillBattle.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "game/advance/XSkillButton.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"

using namespace skillstest;

namespace {

engine::Vec2 worldCentre(engine::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Copies the positions in list order, so two snapshots can be compared index by index as long as
// the enemies keep their places in the list.
std::vector<engine::Vec2> enemyPositions(StageScene& stage)
{
    std::vector<engine::Vec2> at;
    for (Enemy* enemy : stage.getm_pEnemyManager()->getm_pEnemys()) at.push_back(enemy->getPosition());
    return at;
}

} // namespace

// Four snapshots tell the story: ten frames before the press, at the press, just before the
// release and 40 frames after it. Comparing the first two shows who was walking, the middle two
// who was held, and the last with the press who walks on.
TEST(FreezeSkill, EveryEnemyStandsStillForTheSkillsSecondsThenWalksOn)
{
    SkillBattle battle;
    float seconds = 0;
    const int press = kBattleUp + 20;
    battle.at(kBattleUp, [&](StageScene& stage) {
        const engine::Vec2 h = stage.getm_pHero()->getPosition();
        // The three start 250 above the hero at x offsets -300, 0 and 300, and have 20 frames to
        // get moving before the press.
        for (int i = 0; i < 3; ++i)
            stage.getm_pEnemyManager()->createTutorialEnemy("boy_10", h + engine::Vec2(-300 + 300 * i, 250), 9100 + i);
    });
    std::vector<engine::Vec2> walkingBefore, atPress, beforeRelease, afterRelease;
    battle.at(press - 10, [&](StageScene& stage) { walkingBefore = enemyPositions(stage); });
    bool overlay = false;
    battle.at(press, [&](StageScene& stage) {
        seconds = GameWorld::shared()->getCurSkillUpdateValue(1);
        // The freeze must be longer than a second so that the check three frames before the
        // release still falls inside it.
        ASSERT_GT(seconds, 1.0f);
        stage.doFullScreenFrozen();
        atPress = enemyPositions(stage);
        overlay = false;
        // The frost is recognised by its z-order, the largest 32-bit int, which puts it above the
        // stage's other children.
        for (engine::Node* child : stage.getChildren()) overlay = overlay || child->getZOrder() == 2147483647;
        // Released at the skill's seconds: checked a few frames either side.
        const int release = press + framesOf(seconds);
        // These steps are added from inside a running step because the release frame is known only
        // once the skill's value has been read. They capture the test's own variables, which
        // outlive the run, and not the locals of this step.
        battle.at(release - 3, [&](StageScene& s) { beforeRelease = enemyPositions(s); });
        battle.at(release + 40, [&](StageScene& s) { afterRelease = enemyPositions(s); });
    });
    // The run has to reach 40 frames past the release, so 720 frames leave room for a freeze of
    // roughly 11 s at 60 frames a second. With a longer one the last snapshot would stay empty and
    // the size check below would stop the test.
    battle.run(press + 60 * 12);

    EXPECT_TRUE(overlay) << "the frost covers the view";
    ASSERT_GE(atPress.size(), 3u);
    ASSERT_EQ(walkingBefore.size(), atPress.size());
    // A later snapshot may hold more enemies but not fewer, since the loops index it by the
    // enemies present at the press.
    ASSERT_GE(beforeRelease.size(), atPress.size());
    for (size_t i = 0; i < atPress.size(); ++i) EXPECT_EQ(beforeRelease[i], atPress[i]) << "enemy " << i << " held";
    ASSERT_GE(afterRelease.size(), atPress.size());
    int moved = 0;
    int walking = 0;
    for (size_t i = 0; i < atPress.size(); ++i) {
        if (walkingBefore[i] == atPress[i]) continue;  // one caught on a wall says nothing
        ++walking;
        moved += afterRelease[i] != atPress[i];
    }
    // Without this minimum the next check would pass with 0 equal to 0 when no enemy had been
    // walking.
    EXPECT_GE(walking, 2) << "the enemies were walking before the freeze";
    EXPECT_EQ(moved, walking) << "those walk on after the freeze";
}

TEST(SkillButtons, APressCoolsTheButtonDownForTheSkillsValueThenItPulsesReady)
{
    for (bool bomb : {true, false}) {
        SCOPED_TRACE(bomb ? "bomb" : "freeze");
        SkillBattle battle;
        float coolDown = 0;
        // Each flag starts at the opposite of what is expected, so a step that is not reached
        // fails the test.
        bool startedCooling = false, readyBefore = true, readyAfter = false, pulsing = false, acted = false;
        const int press = kBattleUp + 2;
        auto button = [bomb](StageScene& stage) {
            return bomb ? stage.getm_pHud()->getBombButton() : stage.getm_pHud()->getFreezeButton();
        };
        battle.at(kBattleUp, [&](StageScene& stage) {
            ASSERT_NE(button(stage), nullptr);
            startedCooling = !button(stage)->isReady();  // 20 s from the start
            // Ends the opening cool-down at once instead of waiting it out; the press two frames
            // later requires a ready button.
            button(stage)->setProgressRunAction(0);
        });
        battle.at(press, [&](StageScene& stage) {
            // Value 2 is read for both buttons: bomb and freeze share one cool-down length.
            coolDown = GameWorld::shared()->getCurSkillUpdateValue(2);
            ASSERT_TRUE(button(stage)->isReady());
            tapAt(worldCentre(button(stage)));
            // The bomb's sequence runs; the freeze puts its frost over the view.
            acted = stage.isBombRunning();
            if (!bomb)
                for (engine::Node* child : stage.getChildren()) acted = acted || child->getZOrder() == 2147483647;
            const int end = press + framesOf(coolDown);
            battle.at(end - 3, [&](StageScene& s) { readyBefore = button(s)->isReady(); });
            battle.at(end + 3, [&](StageScene& s) { readyAfter = button(s)->isReady(); });
            // Being visible is not enough for a pulse, so the picture must also be caught enlarged
            // by more than 5 percent.
            battle.at(end + 12, [&](StageScene& s) {
                pulsing = button(s)->getReadySprite()->isVisible() && button(s)->getReadySprite()->getScale() > 1.05f;
            });
        });
        // The 2400 frames must cover the cool-down plus 12 frames; otherwise readyAfter and
        // pulsing keep their false start values.
        battle.run(press + 60 * 40);

        EXPECT_TRUE(startedCooling) << "the battle starts with the skill cooling down";
        EXPECT_TRUE(acted) << "the press reached the stage";
        EXPECT_GT(coolDown, 0.0f);
        EXPECT_FALSE(readyBefore) << "still cooling just before the skill's value";
        EXPECT_TRUE(readyAfter) << "ready just after it";
        EXPECT_TRUE(pulsing) << "the ready picture pulses";
    }
}

TEST(SkillButtons, InTheBombTutorialTheBombIsReadyAndAFreezePressOnlyCoolsDown)
{
    SkillBattle battle;
    // This level, with teaching 111 already completed, brings the battle up in the bomb tutorial;
    // the assertion on the game state below confirms it before anything else is judged.
    battle.setUp = [](GameWorld* world) {
        world->m_nCurDifficulty = 0;
        world->m_nCurBigLevel = 0;
        world->m_nCurSmallLevel = 1;
        world->doCompleteTeachingType(111);
    };
    bool bombReady = false, freezeCooling = false, frost = true;
    battle.at(kBattleUp, [&](StageScene& stage) {
        ASSERT_EQ(stage.getm_nGameState(), GAME_STATE_TEACHING_BOMB_KILL);
        // The bomb is read untouched, while the freeze button has its cool-down ended by hand so
        // that it can be pressed two frames later.
        bombReady = stage.getm_pHud()->getBombButton()->isReady();
        XSkillButton* freeze = stage.getm_pHud()->getFreezeButton();
        freeze->setProgressRunAction(0);
    });
    battle.at(kBattleUp + 2, [&](StageScene& stage) {
        XSkillButton* freeze = stage.getm_pHud()->getFreezeButton();
        ASSERT_TRUE(freeze->isReady());
        tapAt(worldCentre(freeze));
        // Read straight after the tap, so the press itself must start the cool-down even though
        // the stage freezes nothing.
        freezeCooling = !freeze->isReady();
        frost = false;
        for (engine::Node* child : stage.getChildren()) frost = frost || child->getZOrder() == 2147483647;
    });
    battle.run(kBattleUp + 3);

    EXPECT_TRUE(bombReady);
    EXPECT_TRUE(freezeCooling);
    EXPECT_FALSE(frost) << "nothing froze";
}
