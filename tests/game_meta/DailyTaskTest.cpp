// Daily tasks: five distinct kinds drawn each day, events advancing only their own kinds up
// to the goal, a finished task's reward collected once (saved at once), and the panel.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "MetaTestSupport.h"
#include "data/PlayerData.h"
#include "data/MoneyData.h"
#include "engine/Random.h"
#include "game/advance/StoreRules.h"
#include "engine/UILabel.h"
#include "game/utils/XTools.h"
#include "scene/GeneralDialog.h"
#include "scene/StageEnemyWorld.h"
#include "scene/StageScene.h"
#include "scene/UICheckLayer.h"
#include "scene/UIDailyTaskLayer.h"

namespace {

class DailyTaskTest : public metatest::MetaScreenTest {
protected:
    // Today's set made of the given kinds, in slot order.
    void setTasks(const std::vector<int>& kinds)
    {
        GameTask::shared();
        for (int slot = 0; slot < GameWorld::kTaskSlots; ++slot) world_->fillTaskInfo(slot, kinds[slot]);
    }
    std::vector<int> kindsNow() const
    {
        std::vector<int> kinds;
        for (const TaskInfo& task : world_->m_aTasks) kinds.push_back(task.id);
        return kinds;
    }
    static int coins() { return MoneyData::shared()->getCoinsNum(); }
};

TEST_F(DailyTaskTest, EachDayDrawsFiveDistinctKindsWithTheirGoalsAndRewards)
{
    for (long seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        engine::srand48(seed);
        GameTask::purgeShared();
        moveClockDays(1);
        GameTask::shared();
        const std::vector<int> kinds = kindsNow();
        EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), 5u);
        for (const TaskInfo& task : world_->m_aTasks) {
            ASSERT_GE(task.id, 0);
            ASSERT_LT(task.id, GameWorld::kTaskKinds);
            EXPECT_EQ(task.state, TASK_RUNNING);
            EXPECT_EQ(task.progress, 0);
            EXPECT_EQ(task.target, GameWorld::m_aTaskTable[task.id][0]);
            EXPECT_EQ(task.coins, GameWorld::m_aTaskTable[task.id][1]);
            EXPECT_EQ(task.diamonds, GameWorld::m_aTaskTable[task.id][2]);
        }
    }
}

TEST_F(DailyTaskTest, TheSetStaysForTheDayAndIsRedrawnAtTheFirstEventOfTheNext)
{
    engine::srand48(7);
    setTasks({0, 3, 6, 12, 15});
    GameTask::purgeShared();  // a new run on the same day keeps the set and its progress
    GameTask::shared()->updateData(TASK_EVENT_KILL);
    EXPECT_EQ(kindsNow(), (std::vector<int>{0, 3, 6, 12, 15}));
    EXPECT_EQ(world_->m_aTasks[0].progress, 1);

    moveClockDays(1);
    GameTask::shared()->updateData(TASK_EVENT_KILL_BOSS);
    EXPECT_EQ(world_->m_nTaskDay, static_cast<int>(XTools::getSystemTimeForDay()));
    for (const TaskInfo& task : world_->m_aTasks) {
        EXPECT_EQ(task.progress, GameTask::eventOfKind(task.id) == TASK_EVENT_KILL_BOSS ? 1 : 0) << task.id;
    }
    reloadRecords();
    world_ = GameWorld::shared();
    EXPECT_EQ(world_->m_nTaskDay, static_cast<int>(XTools::getSystemTimeForDay()));
}

TEST_F(DailyTaskTest, AnEventAdvancesOnlyTheRunningTasksOfItsOwnKinds)
{
    // Slots hold one kind of each event but the gun upgrades: kills, bosses, S grades, bomb kills, skills.
    struct Case {
        int event;
        std::vector<int> progress;
    };
    const Case cases[] = {
        {TASK_EVENT_KILL, {1, 0, 0, 0, 0}},       {TASK_EVENT_KILL_BOSS, {0, 1, 0, 0, 0}},
        {TASK_EVENT_GRADE_S, {0, 0, 1, 0, 0}},    {TASK_EVENT_UPGRADE_GUN, {0, 0, 0, 0, 0}},
        {TASK_EVENT_BOMB_KILL, {0, 0, 0, 1, 0}},  {TASK_EVENT_UPGRADE_SKILL, {0, 0, 0, 0, 1}},
        {6, {0, 0, 0, 0, 0}},                     {-1, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        setTasks({1, 4, 7, 13, 16});
        GameTask::shared()->updateData(c.event);
        std::vector<int> progress;
        for (const TaskInfo& task : world_->m_aTasks) progress.push_back(task.progress);
        EXPECT_EQ(progress, c.progress);
    }
}

TEST_F(DailyTaskTest, ATaskFinishesAtItsGoalAndItsRewardIsCollectedOnce)
{
    setTasks({3, 5, 0, 12, 15});  // slot 0: two bosses for 500 coins; slot 1: ten bosses for 2 diamonds
    GameTask* tasks = GameTask::shared();
    EXPECT_FALSE(tasks->collectReward(0));  // still running
    tasks->updateData(TASK_EVENT_KILL_BOSS);
    EXPECT_EQ(world_->m_aTasks[0].state, TASK_RUNNING);
    tasks->updateData(TASK_EVENT_KILL_BOSS);
    EXPECT_EQ(world_->m_aTasks[0].state, TASK_DONE);
    tasks->updateData(TASK_EVENT_KILL_BOSS);
    EXPECT_EQ(world_->m_aTasks[0].progress, 2);  // a finished task counts no further

    const int before = coins(), diamondsBefore = MoneyData::shared()->getZuanNum();
    EXPECT_TRUE(tasks->collectReward(0));
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(MoneyData::shared()->getZuanNum(), diamondsBefore);
    EXPECT_EQ(world_->m_aTasks[0].state, TASK_COLLECTED);
    EXPECT_FALSE(tasks->collectReward(0));
    EXPECT_FALSE(tasks->collectReward(1));
    EXPECT_FALSE(tasks->collectReward(-1));
    EXPECT_FALSE(tasks->collectReward(GameWorld::kTaskSlots));
    EXPECT_EQ(coins(), before + 500);

    reloadRecords();
    world_ = GameWorld::shared();
    EXPECT_EQ(world_->m_aTasks[0].state, TASK_COLLECTED);
    EXPECT_FALSE(GameTask::shared()->collectReward(0));
    EXPECT_EQ(coins(), before + 500);
}

TEST_F(DailyTaskTest, UpgradesBoughtInTheStoreAdvanceTheUpgradeTasks)
{
    setTasks({9, 15, 0, 3, 6});  // one gun upgrade, one skill upgrade
    MoneyData::shared()->setCoinsValue(100000);
    MoneyData::shared()->setZuanValue(1000);
    ASSERT_EQ(StoreRules::upgradeGunAttribute(GUN_SHOUQIANG_1, 0), StoreRules::UpgradeResult::Done);
    ASSERT_EQ(StoreRules::raiseSkill(0), StoreRules::RaiseResult::Done);
    EXPECT_EQ(world_->m_aTasks[0].state, TASK_DONE);
    EXPECT_EQ(world_->m_aTasks[1].state, TASK_DONE);
    for (int slot = 2; slot < GameWorld::kTaskSlots; ++slot) EXPECT_EQ(world_->m_aTasks[slot].progress, 0) << slot;
}

TEST_F(DailyTaskTest, KillsTheEnemiesReportToTheStageAdvanceTheKillTasks)
{
    setTasks({0, 3, 12, 6, 15});  // kills, bosses, bomb kills
    StageScene* stage = StageScene::create();
    ASSERT_NE(stage, nullptr);
    StageEnemyWorld world(*stage);
    // A bomb kill is reported as both a bomb kill and a kill, a boss kill on its own.
    for (int kind : {TASK_EVENT_BOMB_KILL, TASK_EVENT_KILL, TASK_EVENT_KILL, TASK_EVENT_KILL_BOSS}) world.reportTask(kind);
    std::vector<int> progress;
    for (const TaskInfo& task : world_->m_aTasks) progress.push_back(task.progress);
    EXPECT_EQ(progress, (std::vector<int>{2, 1, 1, 0, 0}));
}

TEST_F(DailyTaskTest, OnlyAWinWithGradeSAdvancesTheSGradeTasks)
{
    setTasks({6, 0, 3, 12, 15});  // slot 0: three S grades
    for (int hurts : {0, 1, 2, 5}) {
        GeneralDialog* dialog = GeneralDialog::create();
        dialog->initGameWinDialog(nullptr, nullptr, nullptr, hurts);
    }
    EXPECT_EQ(world_->m_aTasks[0].progress, 2);  // S is at most one hit taken
    for (int slot = 1; slot < GameWorld::kTaskSlots; ++slot) EXPECT_EQ(world_->m_aTasks[slot].progress, 0) << slot;
}

TEST_F(DailyTaskTest, ThePanelOverTheCalendarCollectsAFinishedTaskOnceAndSwallowsOtherTouches)
{
    setTasks({9, 3, 6, 12, 15});  // slot 0: one gun upgrade for 500 coins and a diamond
    GameTask::shared()->updateData(TASK_EVENT_UPGRADE_GUN);
    UICheckLayer* calendar = UICheckLayer::create();
    scene_->addChild(calendar, 100);
    frame(30);
    tapWidget(calendar->getWidget("btn_renwu"));
    frame(30);
    UIDailyTaskLayer* panel = nullptr;
    for (engine::Node* child : calendar->getChildren())
        if (auto* found = dynamic_cast<UIDailyTaskLayer*>(child)) panel = found;
    ASSERT_NE(panel, nullptr);
    auto* first = dynamic_cast<engine::UIButton*>(panel->getWidget("btn_get_0"));
    EXPECT_TRUE(isOpen(first));
    EXPECT_TRUE(isGrey(dynamic_cast<engine::UIButton*>(panel->getWidget("btn_get_1"))));
    auto* progress = dynamic_cast<engine::UILabel*>(panel->getWidget("Label_progress_0"));
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->getStringValue(), "1 / 1");

    const int before = coins(), diamondsBefore = MoneyData::shared()->getZuanNum();
    tapWidget(first);
    tapWidget(first);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(MoneyData::shared()->getZuanNum(), diamondsBefore + 1);
    EXPECT_FALSE(first->isTouchEnabled());
    // The calendar's sign-in button lies under the panel's rows: it stays unpressed.
    tap(652, 244);
    tap(20, 20);
    EXPECT_EQ(floor_->began, 0);
    EXPECT_EQ(PlayerData::shared()->m_aSignInDay[0], 1);
    EXPECT_EQ(coins(), before + 500);
}

} // namespace
