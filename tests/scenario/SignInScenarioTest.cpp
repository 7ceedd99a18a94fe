// The sign-in calendar over two launches, headless: on the first day the player opens the
// calendar from the main menu and signs; three days later (the clock moved on) the player
// launches again, makes up the two missed days and signs the fourth. Along the way the
// calendar, the daily tasks and the achievements are drawn off screen into the build folder
// (meta_*.png) for a look, and the first reached combat goal is collected once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "data/GameRecord.h"
#include "data/GameTask.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Touch.h"
#include "engine/Transition.h"
#include "scene/UIAchievementLayer.h"
#include "scene/UICheckLayer.h"
#include "scene/UIMainMenuLayer.h"

namespace {

template <typename T>
T* onMainMenu()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
    for (engine::Node* child : running->getChildren())
        if (auto* menu = dynamic_cast<UIMainMenuLayer*>(child)) {
            if constexpr (std::is_same_v<T, UIMainMenuLayer>) return menu;
            for (engine::Node* over : menu->getChildren())
                if (auto* screen = dynamic_cast<T*>(over)) return screen;
        }
    return nullptr;
}

void tapAt(float x, float y)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(1, engine::TouchPhase::Began, engine::Vec2(x, y));
    touches->dispatchTouch(1, engine::TouchPhase::Ended, engine::Vec2(x, y));
}

constexpr float kMenuCheck[] = {144, 52}, kMenuAchievements[] = {568, 52};
constexpr float kCombatTab[] = {150, 146}, kFirstCollect[] = {618, 316};
constexpr float kSign[] = {652, 244}, kMakeUp[] = {652, 170}, kTasks[] = {652, 96}, kClose[] = {718, 414};

// Today's first task finished, the second finished and collected, the third half done: the
// panel's picture then shows every state.
void playSomeTasks()
{
    TaskInfo* tasks = GameWorld::shared()->m_aTasks;
    GameTask* daily = GameTask::shared();
    auto advance = [&](int slot, int steps) {
        const int event = GameTask::eventOfKind(tasks[slot].id);
        for (int i = 0; i < steps; ++i) daily->updateData(event);
    };
    advance(0, tasks[0].target);
    advance(1, tasks[1].target);
    daily->collectReward(1);
    advance(2, tasks[2].target / 2);
}

struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs the game from its start-up screen until every step has acted (each once its screen
// has stood still for 20 frames) or the frames run out; returns the steps done.
size_t runLaunch(engine::SdlRenderer* renderer, std::vector<Step>& steps)
{
    size_t next = 0;
    int settled = 0;
    engine::HeadlessOptions options;
    options.frames = 1500;
    options.renderer = renderer;
    // Both launches keep the clock the test set; the platform would otherwise restart it.
    options.clockStartMicros = engine::Clock::nowMicros();
    options.onFrame = [&](int) {
        if (next >= steps.size()) return;
        settled = steps[next].ready() ? settled + 1 : 0;
        if (settled < 20) return;
        steps[next++].act();
        settled = 0;
        if (next == steps.size()) engine::Director::getInstance()->end();
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    return next;
}

} // namespace

TEST(SignInScenario, SignsTheFirstDayThenMakesUpTwoMissedDaysAndSignsTheFourth)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("signin");
    auto shot = [&](const char* name) {
        if (renderer) renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + name).c_str());
    };
    auto menu = [] { return onMainMenu<UIMainMenuLayer>() != nullptr; };
    auto calendar = [] { return onMainMenu<UICheckLayer>() != nullptr; };
    auto noCalendar = [] { return onMainMenu<UICheckLayer>() == nullptr; };
    int coinsBefore = -1, coinsAfterFirstDay = -1;

    engine::Clock::useManualTime(1600000000LL * 1000000LL);
    std::vector<Step> firstDay = {
        {menu, [&] { shot("meta_main_menu.png"); tapAt(kMenuCheck[0], kMenuCheck[1]); }},
        {calendar, [&] {
             shot("meta_calendar_day1.png");
             coinsBefore = MoneyData::shared()->getCoinsNum();
             tapAt(kSign[0], kSign[1]);
             tapAt(kSign[0], kSign[1]);  // the second press finds the day signed
         }},
        {calendar, [&] {
             shot("meta_calendar_day1_signed.png");
             coinsAfterFirstDay = MoneyData::shared()->getCoinsNum();
             playSomeTasks();
             tapAt(kTasks[0], kTasks[1]);
         }},
        {calendar, [&] { shot("meta_daily_tasks.png"); }},
    };
    ASSERT_EQ(runLaunch(renderer.get(), firstDay), firstDay.size());
    EXPECT_EQ(coinsAfterFirstDay - coinsBefore, 800);

    // Three days later, a new launch reads the saves of the first.
    engine::Clock::useManualTime((1600000000LL + 3 * 86400LL) * 1000000LL);
    int coinsOnDay4 = -1, strengthOnDay4 = -1;
    int coinsAfterMakeUps = -1, strengthAfterMakeUps = -1, coinsAfterSign = -1;
    std::vector<int> days;
    int coinsBeforeCollect = -1, coinsAfterCollect = -1;
    auto achievements = [] { return onMainMenu<UIAchievementLayer>() != nullptr; };
    std::vector<Step> fourthDay = {
        {menu, [&] { tapAt(kMenuCheck[0], kMenuCheck[1]); }},
        {calendar, [&] {
             shot("meta_calendar_day4.png");
             coinsOnDay4 = MoneyData::shared()->getCoinsNum();
             strengthOnDay4 = MoneyData::shared()->getStrengthValue(false);
             tapAt(kMakeUp[0], kMakeUp[1]);
             tapAt(kMakeUp[0], kMakeUp[1]);
             coinsAfterMakeUps = MoneyData::shared()->getCoinsNum();
             strengthAfterMakeUps = MoneyData::shared()->getStrengthValue(false);
             tapAt(kSign[0], kSign[1]);
             coinsAfterSign = MoneyData::shared()->getCoinsNum();
         }},
        {calendar, [&] {
             shot("meta_calendar_day4_signed.png");
             days.assign(PlayerData::shared()->m_aSignInDay, PlayerData::shared()->m_aSignInDay + 5);
             tapAt(kClose[0], kClose[1]);
         }},
        {noCalendar, [&] {
             PlayerData::shared()->setm_nKillEnemyNum(600);  // two combat goals reached
             tapAt(kMenuAchievements[0], kMenuAchievements[1]);
         }},
        {achievements, [&] {
             shot("meta_achievements.png");
             tapAt(kCombatTab[0], kCombatTab[1]);
             coinsBeforeCollect = MoneyData::shared()->getCoinsNum();
             tapAt(kFirstCollect[0], kFirstCollect[1]);
             tapAt(kFirstCollect[0], kFirstCollect[1]);
             coinsAfterCollect = MoneyData::shared()->getCoinsNum();
         }},
        {achievements, [&] { shot("meta_achievements_combat.png"); }},
    };
    ASSERT_EQ(runLaunch(renderer.get(), fourthDay), fourthDay.size());
    EXPECT_EQ(coinsAfterMakeUps - coinsOnDay4, 1200);        // day 2 made up
    EXPECT_EQ(strengthAfterMakeUps - strengthOnDay4, 50);    // day 3 made up
    EXPECT_EQ(coinsAfterSign - coinsAfterMakeUps, 2000);     // day 4 signed
    EXPECT_EQ(days, (std::vector<int>{2, 2, 2, 2, 0}));
    EXPECT_EQ(coinsAfterCollect - coinsBeforeCollect, 500);  // 100 kills, paid once

    engine::Clock::useSystemTime();
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}
