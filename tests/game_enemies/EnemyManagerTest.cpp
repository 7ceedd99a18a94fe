// The enemy manager: wave ends, removal, freeze, area damage, the nearest target, endless
// mode's next file and the tutorials' enemies.
#include "EnemyTestSupport.h"

#include "data/PlayerData.h"

namespace enemytest {
namespace {

class EnemyManagerTest : public EnemyTest {
protected:
    void finishAll()
    {
        // Works on a copy so that the loop stays valid whatever a kill does to the manager's own
        // list. Enemies that cannot be hit, such as those still waiting or already dying, are
        // passed over.
        for (Enemy* e : std::vector<Enemy*>(manager_->getm_pEnemys()))
            if (!e->bCanNotHurt()) finish(e);
    }
};

TEST_F(EnemyManagerTest, ClearingWavesStartsTheNextAndAfterTheLastReportsTheStageClearedOnce)
{
    ASSERT_TRUE(manager_->initEnemysWithFile("out/twowaves.plist"));
    // Loading the file puts nobody on the map yet; the first wave's enemies enter when the manager
    // is updated.
    frame();
    ASSERT_EQ(manager_->getm_pEnemys().size(), 2u);
    finishAll();
    // The next wave waits until the dead have played their clips and been removed, which fits into
    // 60 frames.
    frames(60);
    EXPECT_EQ(stage_.wavesAnnounced, 1);
    EXPECT_EQ(manager_->getm_pEnemyWaveManager()->getm_nCurWave(), 2);
    EXPECT_EQ(stage_.cleared, 0);
    ASSERT_EQ(manager_->getm_pEnemys().size(), 1u);
    EXPECT_EQ(manager_->getm_pEnemys()[0]->getm_nClass_Id(), ENEMY_CLASS_GIRL);

    finishAll();
    // Runs far beyond the last removal, so a stage reported as cleared again on later frames would
    // show up in the count.
    frames(300);
    EXPECT_EQ(stage_.cleared, 1);
    EXPECT_EQ(stage_.wavesAnnounced, 1);
}

TEST_F(EnemyManagerTest, EnemiesFlaggedTogetherAreAllRemovedAndTheOthersUpdatedOnce)
{
    std::vector<Enemy*> boys;
    for (int i = 0; i < 5; ++i) boys.push_back(spawn("boy_1", engine::Vec2(300.0f + 40 * i, 100)));
    // Two neighbours in the list: a loop that removes one and then steps on would miss the second
    // or skip the enemy after them.
    boys[1]->setm_bRemove(true);
    boys[2]->setm_bRemove(true);
    // The pause count serves as a counter of updates. One update takes it from 10 to 9; a skipped
    // enemy would keep 10 and one updated twice would have 8.
    for (int i : {0, 3, 4}) boys[static_cast<size_t>(i)]->setm_nEnemyPauseCount(10);
    frame();
    EXPECT_EQ(manager_->getm_pEnemys(), std::vector<Enemy*>({boys[0], boys[3], boys[4]}));
    for (int i : {0, 3, 4}) EXPECT_EQ(boys[static_cast<size_t>(i)]->getm_nEnemyPauseCount(), 9) << i;
    EXPECT_EQ(boys[1]->getParent(), nullptr);
    // The list used for bullets has to lose the removed enemies too, or shots would still find
    // them.
    EXPECT_EQ(manager_->bulletEnemies().size(), 3u);
    // A removed enemy is free in its pool and comes back for the next spawn of its class.
    Enemy* next = spawn("boy_1", engine::Vec2(500, 100));
    EXPECT_TRUE(next == boys[1] || next == boys[2]);
}

TEST_F(EnemyManagerTest, FreezeHaltsEnemiesDelayedEntriesAndWavesUntilItEnds)
{
    GameWorld::shared()->m_aSkillGrade[1] = 1;
    const float seconds = GameWorld::shared()->getCurSkillUpdateValue(1);
    // The freeze must outlast the girl's entry time of 0.5 seconds, or her absence during it would
    // prove nothing.
    ASSERT_GT(seconds, 0.5f);
    ASSERT_TRUE(manager_->initEnemysWithFile("out/unsorted.plist"));  // a girl at 0.5 s
    Enemy* walker = spawn("boy_1", engine::Vec2(300, 100));
    Enemy* late = manager_->createAEnemy(nullptr, 5, "dog_1", 0, engine::Vec2(300, 700));
    frame();
    // The stage hands out the scene itself as the overlay layer, so the freeze's overlay shows up
    // as one more child here.
    const size_t before = scene_->getChildrenCount();
    manager_->initPauseEnemy();
    EXPECT_EQ(scene_->getChildrenCount(), before + 1);  // the overlay
    const engine::Vec2 held = walker->getPosition();
    // Stops two frames short of the end, so that the checks below run while the freeze still
    // holds.
    const int frozenFrames = static_cast<int>(seconds * 60) - 2;
    frames(frozenFrames);
    EXPECT_EQ(walker->getPosition(), held);
    EXPECT_FALSE(late->isVisible());
    // The two are the walker and the late dog, which is in the list although it is still hidden.
    EXPECT_EQ(manager_->getm_pEnemys().size(), 2u);  // the girl's timeline has not fired
    EXPECT_TRUE(walker->isSchedulerAndActionsPaused());

    // Two frames of freeze are left, and the girl needs about 29 more after it, since one frame of
    // her 30 had passed before; 40 frames cover both.
    frames(40);
    EXPECT_FALSE(walker->isSchedulerAndActionsPaused());
    EXPECT_NE(walker->getPosition(), held);
    EXPECT_TRUE(late->isVisible());
    EXPECT_EQ(manager_->getm_pEnemys().size(), 3u);
}

TEST_F(EnemyManagerTest, RocketBlastsAndBombsHurtOnlyWhatIsInReach)
{
    // At 0, 150 and 151 points from the blast, these show that a reach of 150 includes its limit.
    // The hidden one is only 20 points away but not yet in play.
    Enemy* near = spawn("chef_1", engine::Vec2(400, 100));
    Enemy* edge = spawn("chef_1", engine::Vec2(550, 100));
    Enemy* far = spawn("chef_1", engine::Vec2(551, 100));
    Enemy* hidden = manager_->createAEnemy(nullptr, 100, "chef_1", 0, engine::Vec2(420, 100));
    const int full = near->getm_nHP();
    manager_->hurtEnemy_from_rpg(engine::Vec2(400, 100), 150);
    EXPECT_LT(near->getm_nHP(), full);
    EXPECT_LT(edge->getm_nHP(), full);
    EXPECT_EQ(far->getm_nHP(), full);
    EXPECT_EQ(hidden->getm_nHP(), full);

    GameWorld::shared()->m_aSkillGrade[0] = 1;
    const int bomb = static_cast<int>(GameWorld::shared()->getCurSkillUpdateValue(0));
    ASSERT_GT(bomb, 0);
    const int farBefore = far->getm_nHP(), nearBefore = near->getm_nHP();
    // Now the enemy at 551 is 149 points away and is hit, while the first one is 300 away and is
    // spared.
    manager_->hurtEnemy_from_fullScreenBomb(engine::Vec2(700, 100), 150);
    // Hit points stop at zero, so the loss can be no more than what the enemy had left.
    EXPECT_EQ(farBefore - far->getm_nHP(), std::min(bomb, farBefore));
    EXPECT_EQ(near->getm_nHP(), nearBefore);  // out of the bomb's reach
}

TEST_F(EnemyManagerTest, NearestTargetSkipsWhatCannotBeHitAndWhatIsOutOfReach)
{
    // Both start with values the search has to overwrite: a failed search sets the point to zero,
    // and a hit on an ordinary enemy sets the flag to false.
    engine::Vec2 out(1, 1);
    bool structure = true;
    EXPECT_FALSE(manager_->getNearestEnemyOfPoint(engine::Vec2(100, 100), out, 600, structure));
    EXPECT_EQ(out, engine::Vec2());

    // Only 10 points away, it would win if waiting enemies counted. Of the others, the one at 150
    // points beats the one at 200.
    manager_->createAEnemy(nullptr, 50, "boy_1", 0, engine::Vec2(110, 100));  // hidden: not a target
    spawn("boy_1", engine::Vec2(300, 100));
    spawn("boy_1", engine::Vec2(100, 250));
    EXPECT_TRUE(manager_->getNearestEnemyOfPoint(engine::Vec2(100, 100), out, 600, structure));
    EXPECT_EQ(out, engine::Vec2(100, 250));
    EXPECT_FALSE(structure);
    // The nearest enemy is exactly 150 points away and is not found: unlike a blast's, this reach
    // leaves out its limit.
    EXPECT_FALSE(manager_->getNearestEnemyOfPoint(engine::Vec2(100, 100), out, 150, structure));
}

TEST_F(EnemyManagerTest, EndlessFilesRunThroughTheirOrder)
{
    struct Case {
        int first, second, nextFirst, nextSecond;
    };
    // The second index runs from 0 to 7 and then moves the first one on; after the end of 5 the
    // order goes back to 3, not to the start.
    const Case cases[] = {{1, 0, 1, 1}, {1, 7, 2, 0}, {3, 7, 4, 0}, {5, 7, 3, 0}, {5, 3, 5, 4}};
    for (const Case& c : cases) {
        int a = c.first, b = c.second;
        // Changes both indices in place. They count from 0 while file names count from 1, hence
        // the added ones.
        EnemyManager::advanceEndlessFile(a, b);
        EXPECT_EQ(EnemyManager::waveFileName(a + 1, b + 1), EnemyManager::waveFileName(c.nextFirst + 1, c.nextSecond + 1))
            << EnemyManager::waveFileName(c.first + 1, c.second + 1);
    }
}

TEST_F(EnemyManagerTest, EndlessModeLoadsTheNextFileOverFiveFramesBehindItsPrompt)
{
    GameWorld* world = GameWorld::shared();
    world->setGamingMode(1);
    world->m_nInfiniteBigIndex = 0;
    world->m_nInfiniteSmallIndex = 0;  // the next file is out/out12.plist
    // The prompt and its loader are hung on the HUD layer, so with the scene in that place they
    // can be looked up by tag.
    stage_.hud = scene_;
    ASSERT_TRUE(manager_->initEnemysWithFile("out/commands.plist"));
    frame();
    EXPECT_TRUE(stage_.dialogs.empty());  // commands do nothing in endless mode
    finishAll();
    // Stops at the first change of state, because the loader lives for just five frames and must
    // still be there for the next checks.
    for (int i = 0; i < 60 && stage_.states.empty(); ++i) frame();
    ASSERT_EQ(stage_.states, std::vector<int>({GAME_STATE_PAUSE_HERO_ENEMY}));
    EXPECT_NE(scene_->getChildByTag(EnemyManager::kNextFileLoaderTag), nullptr);
    EXPECT_EQ(PlayerData::shared()->getInfiniteWave(), 1);

    // The manager is not updated here: the engine's loop alone drives the loader, which puts the
    // battle back to running and removes itself.
    for (int i = 0; i < 5; ++i) engine::Director::getInstance()->mainLoop(kFrame);
    EXPECT_EQ(stage_.states, std::vector<int>({GAME_STATE_PAUSE_HERO_ENEMY, GAME_STATE_RUNNING}));
    EXPECT_EQ(scene_->getChildByTag(EnemyManager::kNextFileLoaderTag), nullptr);
    ASSERT_NE(manager_->getm_pEnemyWaveManager(), nullptr);
    EXPECT_EQ(manager_->getm_pEnemyWaveManager()->getFileName(), "out/out12.plist");
    EXPECT_EQ(world->m_nInfiniteSmallIndex, 1);
    EXPECT_EQ(stage_.cleared, 0);
}

TEST_F(EnemyManagerTest, TheTutorialEnemyIsAdvancedByItsTagAndReportsItsRemovalOnce)
{
    // Far from the entry, so the enemy has a way to walk and does not strike at once.
    stage_.hero = engine::Vec2(900, 700);
    Enemy* e = manager_->createTutorialEnemy("boy_10", map_->entries()[0], 10000);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(map_->getChildByTag(10000), e);
    EXPECT_EQ(e->getm_eCurActionState(), ENEMY_WALK);
    const engine::Vec2 start = e->getPosition();
    // The tutorial steps this one enemy by its tag in place of the manager's own update, and false
    // means that it has not been removed.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(manager_->updateTaggedEnemy(10000, kFrame));
    EXPECT_NE(e->getPosition(), start);

    finish(e);
    int removals = 0;
    for (int i = 0; i < 120; ++i) {
        // Adds up the true answers over 120 frames. The engine's loop has to run as well, since it
        // plays the death clip that leads to the removal.
        removals += manager_->updateTaggedEnemy(10000, kFrame) ? 1 : 0;
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    EXPECT_EQ(removals, 1);
    EXPECT_TRUE(manager_->getm_pEnemys().empty());
    EXPECT_FALSE(manager_->updateTaggedEnemy(10000, kFrame));  // a missing tag does nothing
}

TEST_F(EnemyManagerTest, BombTutorialEnemiesStandStill)
{
    stage_.state = GAME_STATE_TEACHING_BOMB_KILL;
    const engine::Vec2 h = stage_.hero;
    std::vector<Enemy*> ring;
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        // Eight enemies 45 degrees apart on a circle of 120 points, tagged 1120 to 1127.
        // Neighbours are about 92 points apart, too far to push each other.
        ring.push_back(manager_->createTutorialEnemy("boy_0", h + engine::Vec2(std::cos(a), std::sin(a)) * 120, 1120 + i));
    }
    std::vector<engine::Vec2> where;
    for (Enemy* e : ring) where.push_back(e->getPosition());
    for (int f = 0; f < 30; ++f) {
        for (int i = 0; i < 8; ++i) manager_->updateTaggedEnemy(1120 + i, kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
    }
    // The positions are compared exactly, so even the smallest step taken in the 30 frames would
    // fail.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(ring[i]->getPosition(), where[i]) << i;
}

} // namespace
} // namespace enemytest
