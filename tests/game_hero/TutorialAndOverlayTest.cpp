// The first level's tutorial with its enemy, the pause button in every state, and the
// controls overlay's way back: the battle's state is kept, a tutorial is left with all its
// markers gone.
#include "HeroTestSupport.h"

#include <algorithm>

#include "data/MoneyData.h"
#include "scene/BattleDialogs.h"
#include "scene/StageWeaponPorts.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyManager.h"
#include "sprite/WeaponManager.h"

using engine::Vec2;
using herotest::HeroTest;

namespace {

// Tags of the tutorial markers that hang on the map. With the eight on the HUD below they make the
// 11 that markersLeft can count, so a new marker has to be added to the list of its parent.
constexpr int kMapMarkers[] = {1111, 1112, 1113};
constexpr int kHudMarkers[] = {1114, 1115, 1116, 1117, 1118, 1119, 1129, 1130};

// Kept outside the fixture because the opener is a plain function pointer and its lambda cannot
// capture; SetUp brings it back to 0 for each test.
int g_pausesOpened = 0;

class Tutorial : public HeroTest {
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        GameWorld* world = GameWorld::shared();
        world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
        world->paddingGunAttribute();
        MoneyData::shared()->alertCoinsNum(1000);
        buildStage(Vec2(100, 240));
        stage_->setm_pWeaponManager(createStageWeaponManager());
        weapons()->setm_nCurGun(0);
        g_pausesOpened = 0;
        // Installed after HeroTest::SetUp, which clears all the openers. The base TearDown puts
        // the real ones back.
        HudLayer::dialogOpeners().openPause = [](HudLayer*) { ++g_pausesOpened; };
    }
    WeaponManager* weapons() const { return stage_->getm_pWeaponManager(); }
    float* slot0() const { return GameWorld::shared()->m_aSlotGunAttribute[0]; }
    // Each comparison adds 1 for a marker found and 0 for a missing one, so 0 means the tutorial
    // left nothing on either parent.
    int markersLeft() const
    {
        int n = 0;
        for (int tag : kMapMarkers) n += map_->getChildByTag(tag) != nullptr;
        for (int tag : kHudMarkers) n += hud_->getChildByTag(tag) != nullptr;
        return n;
    }
};

TEST_F(Tutorial, ShootingStepWaitsForItsEnemyEndsAtItsDeathAndTheReloadFinishesIt)
{
    // An enemy manager without waves: the shooting step's enemy is all there is.
    auto* enemies = new EnemyManager(map_, stage_->enemyWorld());
    // The manager must be on the stage before the ring is reached, as the shooting step then puts
    // its enemy on the map and the manager counts it.
    stage_->setm_pEnemyManager(enemies);
    stage_->setm_nGameState(GAME_STATE_TEACHING_MOVE);
    // The handlers are called directly, in the order a player would cause them: the move dialog
    // closes, then the ring is reached and the shooting step begins.
    HudLayer::onTeachMoveDialogClosed(hud_);
    stage_->onTeachingRingReached();
    ASSERT_EQ(stage_->getm_nGameState(), GAME_STATE_TEACHING_KILL_ENEMY);
    ASSERT_NE(hud_->getChildByTag(1114), nullptr);
    auto* enemy = dynamic_cast<Enemy*>(map_->getChildByTag(StageScene::kTeachingEnemyTag));
    ASSERT_NE(enemy, nullptr) << "the enemy to shoot is on the map";
    ASSERT_EQ(enemies->stageEnemyCount(), 1);
    EXPECT_EQ(enemy->getPosition(), map_->entries()[0]);

    // A shot that misses ends nothing: the step waits for its enemy.
    weapons()->minusCurGunBulletOnce();
    frame(30);
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_TEACHING_KILL_ENEMY) << "waits for its enemy";
    EXPECT_EQ(hero_->getm_fHP(), hero_->getm_fMaxHP()) << "the lesson's enemy never hurts the hero";

    // Hits the enemy until it can no longer be hurt. The limits here and in the next loop, 600
    // frames or ten seconds, turn a step that never ends into a failed check instead of a hang.
    for (int i = 0; i < 1000 && !enemy->bCanNotHurt(); ++i) enemy->changeToHurt(0);
    for (int i = 0; i < 600 && stage_->getm_nGameState() == GAME_STATE_TEACHING_KILL_ENEMY; ++i) frame();
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_TEACHING_FILL_DANJIA);
    EXPECT_EQ(map_->getChildByTag(StageScene::kTeachingEnemyTag), nullptr);
    EXPECT_EQ(enemies->stageEnemyCount(), 0);
    EXPECT_EQ(hud_->getChildByTag(1114), nullptr);
    EXPECT_EQ(hud_->getChildByTag(1115), nullptr);
    EXPECT_NE(hud_->getChildByTag(1116), nullptr);
    EXPECT_NE(hud_->getChildByTag(1117), nullptr);

    hud_->onAndBulletBtnPressed(nullptr);
    ASSERT_TRUE(hud_->isGunReloading(0));
    // The lesson ends with the reload itself and not with the tap, so frames are run until it is
    // over before the state and the completed mark are checked.
    for (int i = 0; i < 600 && hud_->isGunReloading(0); ++i) frame();
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_RUNNING);
    EXPECT_TRUE(GameWorld::shared()->isThisTeachingComplete(111));
    EXPECT_EQ(markersLeft(), 0);
}

TEST_F(Tutorial, ReloadStepEndsAtTheTapEvenWithAFullClip)
{
    // The shooting step refills an empty gun, so the player may come to the reload step with
    // a full clip and no way to fire it (the fire stick is off there).
    stage_->setm_nGameState(GAME_STATE_TEACHING_FILL_DANJIA);
    hud_->showReloadHint();
    weapons()->topUpCurGunBullet();
    ASSERT_GE(slot0()[7], slot0()[GUN_ATTR_CAPACITY]);

    // With a full clip no reload starts and so none can finish; the tap alone has to complete the
    // lesson, or the player would be stuck in this step.
    hud_->onAndBulletBtnPressed(nullptr);
    frame();
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_RUNNING);
    EXPECT_TRUE(GameWorld::shared()->isThisTeachingComplete(111));
    EXPECT_EQ(hud_->getChildByTag(1116), nullptr);
    EXPECT_EQ(hud_->getChildByTag(1117), nullptr);
}

TEST_F(Tutorial, PauseOpensInEveryStateAPlayerCanBeIn)
{
    const int states[] = {GAME_STATE_RUNNING, GAME_STATE_TEACHING_MOVE, GAME_STATE_TEACHING_KILL_ENEMY,
                          GAME_STATE_TEACHING_FILL_DANJIA, GAME_STATE_TEACHING_BOMB_KILL,
                          GAME_STATE_PAUSE_HERO_ENEMY};
    int expected = 0;
    for (int state : states) {
        stage_->setm_nGameState(state);
        hud_->onPauseGamePressed();
        // The count is never reset and the expected number grows by one for each state, so a state
        // that opens no dialog or two fails here.
        EXPECT_EQ(g_pausesOpened, ++expected) << "state " << state;
    }
}

TEST_F(Tutorial, ControlsOverlayReturnsToTheStateItFoundAndLeavesOnlyTutorials)
{
    struct Case {
        int before, after;
    };
    // Only the tutorial states change, each to running. A won, failed or paused battle has to come
    // back as it was, or closing the overlay would set a finished stage going again.
    const Case cases[] = {
        {GAME_STATE_RUNNING, GAME_STATE_RUNNING},
        {GAME_STATE_WIN, GAME_STATE_WIN},
        {GAME_STATE_FAILED, GAME_STATE_FAILED},
        {GAME_STATE_PAUSE_HERO_ENEMY, GAME_STATE_PAUSE_HERO_ENEMY},
        {GAME_STATE_TEACHING_KILL_ENEMY, GAME_STATE_RUNNING},
        {GAME_STATE_TEACHING_FILL_DANJIA, GAME_STATE_RUNNING},
        {GAME_STATE_TEACHING_BOMB_KILL, GAME_STATE_RUNNING},
    };
    for (const Case& c : cases) {
        stage_->setm_nGameState(c.before);
        hud_->showControlsOverlay();
        ASSERT_NE(hud_->getChildByTag(HudLayer::kControlsOverlayTag), nullptr);
        hud_->onControlsOverlayReturn(nullptr);
        EXPECT_EQ(stage_->getm_nGameState(), c.after) << "from " << c.before;
        // Opening the overlay pauses the stage, and the return must lift that pause for every row,
        // including the won and failed ones.
        EXPECT_FALSE(stage_->isSchedulerAndActionsPaused());
    }
}

TEST_F(Tutorial, LeavingATutorialThroughTheOverlayRemovesAllItsMarkers)
{
    // The four calls together put up the whole set: five markers for moving, two each for the
    // bomb, the fire stick and the reload. The count of 11 is checked first, so the later 0 cannot
    // come from markers that were never there.
    stage_->setm_nGameState(GAME_STATE_TEACHING_MOVE);
    HudLayer::onTeachMoveDialogClosed(hud_);
    HudLayer::onTeachBombDialogClosed(hud_);
    hud_->showFireStickHint();
    hud_->showReloadHint();
    ASSERT_EQ(markersLeft(), 11);
    hud_->showControlsOverlay();
    hud_->onControlsOverlayReturn(nullptr);
    EXPECT_EQ(stage_->getm_nGameState(), GAME_STATE_RUNNING);
    EXPECT_EQ(markersLeft(), 0);
    EXPECT_FALSE(GameWorld::shared()->isThisTeachingComplete(111));
}

TEST_F(Tutorial, BattleDialogsDrawAboveEveryTutorialHint)
{
    // Every hint and hand at once, then each battle dialog over them: the dialog must be
    // drawn after (over) all of them, or the bomb hint shows through the pause.
    stage_->setm_nGameState(GAME_STATE_TEACHING_MOVE);
    HudLayer::onTeachMoveDialogClosed(hud_);
    HudLayer::onTeachBombDialogClosed(hud_);
    hud_->showFireStickHint();
    hud_->showReloadHint();
    // Taken straight from battledialogs, since the installed set was cleared by the fixture and
    // its openPause only counts.
    const HudLayer::DialogOpeners real = battledialogs::openers();
    struct Case {
        const char* name;
        void (*open)(HudLayer*);
    };
    const Case cases[] = {{"pause", real.openPause}, {"win", real.openWin}, {"failed", real.openFailed}};
    for (const Case& c : cases) {
        // The openers return nothing, so the dialog is found as the child that was not in this
        // list. The list is a copy because opening the dialog changes the HUD's own.
        std::vector<engine::Node*> before(hud_->getChildren().begin(), hud_->getChildren().end());
        c.open(hud_);
        engine::Node* dialog = nullptr;
        for (engine::Node* child : hud_->getChildren())
            if (std::find(before.begin(), before.end(), child) == before.end()) dialog = child;
        ASSERT_NE(dialog, nullptr) << c.name;
        // Puts the children into drawing order. Before that, a place in the list need not tell
        // what is drawn on top, and the comparison of positions below would prove little.
        hud_->sortAllChildren();
        const auto& drawn = hud_->getChildren();
        const auto dialogAt = std::find(drawn.begin(), drawn.end(), dialog);
        for (int tag : kHudMarkers) {
            engine::Node* hint = hud_->getChildByTag(tag);
            ASSERT_NE(hint, nullptr) << tag;
            EXPECT_LT(std::find(drawn.begin(), drawn.end(), hint), dialogAt) << c.name << " under hint " << tag;
        }
        // Removed so that the next dialog meets the hints alone and is again the one new child.
        dialog->removeFromParent();
    }
}

} // namespace
