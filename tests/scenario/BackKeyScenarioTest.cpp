// The back key (Escape, the phone's back button) over a returning player's menus, headless:
// on every screen and dialog it does what that screen's own back or close button does. A
// dialog closes and leaves its screen as it was, a screen goes back one screen, the main menu
// asks to leave and stays; two presses in one frame, or presses during the fade, never go back
// two screens. The walk: the main menu with its settings, sign-in (and its tasks over it),
// achievements and about dialog; the difficulty screen and its sign-in; the carousel and its
// sign-in; the small-level grid; the store with its player panel, buy question and skill
// view; and all the way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppDelegate.h"
#include "ExitCountingServices.h"
#include "BattleLaunch.h"
#include "ReturningPlayer.h"
#include "ScreenSteps.h"
#include "data/GameWorld.h"
#include "data/PlayerData.h"
#include "engine/Array.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/UILayer.h"
#include "platform/PlatformServices.h"
#include "scene/BackKey.h"
#include "scene/GamingDialogLayer.h"
#include "scene/HudLayer.h"
#include "scene/HudWidgetNames.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/UIAbout.h"
#include "scene/UIAchievementLayer.h"
#include "scene/UICheckLayer.h"
#include "scene/UIChoosePlayer.h"
#include "scene/UIDailyTaskLayer.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/StageScene.h"
#include "scene/UIPause.h"
#include "scene/UISetDialog.h"
#include "scene/UI_WhetherBuy.h"
#include "scene/advance/Turntable.h"

namespace {

using scenario::childOf;
using scenario::steadyScreen;
using scenario::Step;
using scenario::tapAt;
using scenario::tapWidget;

UIMainMenuLayer* menu()
{
    return steadyScreen<UIMainMenuLayer>();
}
UIDifficultyChooseLayer* difficulty()
{
    return steadyScreen<UIDifficultyChooseLayer>();
}
NUIBigLevelLayer* levels()
{
    return steadyScreen<NUIBigLevelLayer>();
}
NUIStoreLayer* store()
{
    return steadyScreen<NUIStoreLayer>();
}

bool carouselStill()
{
    return levels() && levels()->getCarousel() && !levels()->getCarousel()->getIsMoving() && !levels()->getGrid();
}
bool gridShown()
{
    return levels() && levels()->getGrid();
}
bool skillViewOpen()
{
    return store() && store()->getSkillView() && store()->getSkillView()->getParent();
}

void tapFrontScene()
{
    Turntable* carousel = levels()->getCarousel();
    auto* front = dynamic_cast<engine::Node*>(carousel->getAllNodes()->objectAtIndex(carousel->getCurShowItem()));
    tapAt(scenario::centreOf(front));
}

TEST(BackKeyScenario, TheBackKeyDoesWhatEachMenuScreensAndDialogsOwnBackButtonDoes)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("back-key");
    testsupport::saveFirstLevelWon();
    testsupport::ExitCountingServices services;
    PlatformServices* previous = PlatformServices::installed();
    PlatformServices::install(&services);

    int exitAskedOnMenu = -1, exitAskedAtTheEnd = -1;
    bool secondPressInTheFrame = false, pressDuringTheFade = false;
    // Backs out, then tries again in the same frame: the second press must find nothing to do.
    auto backTwice = [&] {
        EXPECT_TRUE(backkey::press());
        if (backkey::press()) secondPressInTheFrame = true;
    };
    auto back = [] { EXPECT_TRUE(backkey::press()); };
    // Each step waits for its state to hold for a few frames, then acts: a tap opens the next
    // thing to back out of, a press backs out.
    std::vector<Step> steps = {
        {"main menu", [] { return menu() != nullptr; }, [] { tapWidget(menu(), "btn_set"); }},
        {"settings over the menu", [] { return childOf<UISetDialog>(menu()) != nullptr; }, backTwice},
        {"settings closed", [] { return menu() && !childOf<UISetDialog>(menu()); },
         [] { tapWidget(menu(), "Button_check"); }},
        {"sign-in over the menu", [] { return childOf<UICheckLayer>(menu()) != nullptr; },
         [] { tapWidget(childOf<UICheckLayer>(menu()), "btn_renwu"); }},
        {"tasks over the sign-in", [] { return childOf<UIDailyTaskLayer>(childOf<UICheckLayer>(menu())) != nullptr; },
         backTwice},
        {"tasks closed, sign-in stays",
         [] { return childOf<UICheckLayer>(menu()) && !childOf<UIDailyTaskLayer>(childOf<UICheckLayer>(menu())); },
         back},
        {"sign-in closed", [] { return menu() && !childOf<UICheckLayer>(menu()); },
         [] { tapWidget(menu(), "btn_chengjiu"); }},
        {"achievements over the menu", [] { return childOf<UIAchievementLayer>(menu()) != nullptr; }, back},
        {"achievements closed", [] { return menu() && !childOf<UIAchievementLayer>(menu()); },
         [] { tapWidget(menu(), "Button_About"); }},
        {"about over the menu", [] { return childOf<UIAbout>(menu()) != nullptr; }, back},
        {"about closed", [&] { return menu() && !childOf<UIAbout>(menu()) && services.exitAsked == 0; }, back},
        {"main menu asked to leave", [&] { return menu() && services.exitAsked > 0; },
         [&] {
             exitAskedOnMenu = services.exitAsked;
             tapWidget(menu(), "btn_start");
         }},
        {"difficulty", [] { return difficulty() != nullptr; }, [] { tapAt(engine::Vec2(723, 443)); }},
        {"sign-in over the difficulty screen", [] { return childOf<UICheckLayer>(difficulty()) != nullptr; }, back},
        {"sign-in closed there", [] { return difficulty() && !childOf<UICheckLayer>(difficulty()); },
         [] { tapAt(scenario::centreOf(difficulty()->getDifficultyButton(0))); }},
        {"carousel", carouselStill, [] { tapWidget(levels(), "Button_check"); }},
        {"sign-in over the carousel", [] { return childOf<UICheckLayer>(levels()) != nullptr; }, back},
        {"sign-in closed there too", [] { return carouselStill() && !childOf<UICheckLayer>(levels()); }, tapFrontScene},
        {"grid", gridShown, backTwice},
        {"carousel from the grid", carouselStill, tapFrontScene},
        {"grid again", gridShown, [] { tapAt(scenario::centreOf(levels()->getGrid()->getChildByTag(1))); }},
        {"store", [] { return store() != nullptr; }, [] { tapWidget(store(), "btn_act"); }},
        {"player panel over the store", [] { return childOf<UIChoosePlayer>(store()) != nullptr; }, back},
        {"player panel closed", [] { return store() && !childOf<UIChoosePlayer>(store()); },
         [] { tapAt(scenario::centreOf(store()->gunListItem(GUN_JIQIANG_1))); }},
        {"machine gun shown", [] { return store()->getShownGun() == GUN_JIQIANG_1; },
         [] { tapWidget(store(), "btn_buy"); }},
        {"buy question over the store", [] { return childOf<UI_WhetherBuy>(store()) != nullptr; }, back},
        {"buy question closed, nothing bought",
         [] { return store() && !childOf<UI_WhetherBuy>(store()) && !PlayerData::shared()->isGunHasBuy(GUN_JIQIANG_1); },
         [] { tapWidget(store(), "btn_skill"); }},
        {"skill view", skillViewOpen, back},
        {"skill view closed", [] { return store() && !skillViewOpen(); }, backTwice},
        {"grid from the store", gridShown, back},
        {"carousel on the way out", carouselStill, back},
        {"difficulty on the way out", [] { return difficulty() != nullptr; }, backTwice},
        {"fading to the main menu", [] { return engine::Director::getInstance()->getRunningScene() && !difficulty(); },
         [&] { pressDuringTheFade = backkey::press(); }, 1},
        {"main menu at the end", [] { return menu() != nullptr; },
         [&] {
             exitAskedAtTheEnd = services.exitAsked;
             engine::Director::getInstance()->end();
         }},
    };
    scenario::StepRunner runner(steps);
    engine::HeadlessOptions options;
    options.frames = 60 * 60;
    options.seed = 20261225;
    options.onFrame = [&](int) { runner.onFrame(); };
    engine::HeadlessPlatform(options).run(createGameApplication());
    PlatformServices::install(previous);
    engine::setLogToConsole(true);

    EXPECT_EQ(runner.reached(), runner.names()) << "stopped before: " << runner.waitingFor();
    EXPECT_EQ(exitAskedOnMenu, 1) << "the main menu's back asks to leave, once";
    EXPECT_EQ(exitAskedAtTheEnd, 1) << "no other press reached the main menu's exit";
    EXPECT_FALSE(secondPressInTheFrame) << "a second press in the same frame did something";
    EXPECT_FALSE(pressDuringTheFade) << "a press during a fade did something";
}

// In a battle the back key pauses; on the pause dialog it continues, on the controls
// overlay it goes back to the battle, as their own buttons do.
TEST(BackKeyScenario, InABattleTheBackKeyPausesAndEachPopUpsBackButtonReturnsToIt)
{
    engine::setLogToConsole(false);
    testsupport::useGameFilesAndFreshSaves("back-key-battle");
    auto hud = []() -> HudLayer* {
        StageScene* stage = StageScene::stageScene;
        return stage && stage->getParent() && scenario::steadyScreen<engine::Node>() ? stage->getm_pHud() : nullptr;
    };
    auto running = [hud] {
        return hud() && StageScene::stageScene->getm_nGameState() == GAME_STATE_RUNNING &&
               !childOf<GamingDialogLayer>(hud()) && !childOf<UIPause>(hud()) &&
               !hud()->getChildByTag(HudLayer::kControlsOverlayTag);
    };
    int pausesOpened = 0;
    bool secondPressInTheFrame = false;
    std::vector<Step> steps = {
        {"battle running", running,
         [&] {
             EXPECT_TRUE(backkey::press());
             secondPressInTheFrame = backkey::press();
         }},
        {"pause", [hud] { return hud() && childOf<UIPause>(hud()); },
         [&] {
             ++pausesOpened;
             EXPECT_TRUE(backkey::press());
         }},
        {"pause closed", running, [hud] { tapWidget(hud(), hudwidgets::kHelp); }},
        {"controls overlay", [hud] { return hud() && hud()->getChildByTag(HudLayer::kControlsOverlayTag); },
         [] { EXPECT_TRUE(backkey::press()); }},
        {"back in the battle", running, [] { engine::Director::getInstance()->end(); }},
    };
    scenario::StepRunner runner(steps);
    engine::HeadlessOptions options;
    options.frames = 60 * 20;
    options.seed = 20261225;
    options.onFrame = [&](int) { runner.onFrame(); };
    engine::HeadlessPlatform(options).run(new testsupport::BattleApplication([](GameWorld* world) {
        testsupport::firstLevelWithTheFirstGun(world);
        world->doCompleteTeachingType(111);
    }));
    engine::setLogToConsole(true);

    EXPECT_EQ(runner.reached(), runner.names()) << "stopped before: " << runner.waitingFor();
    EXPECT_EQ(pausesOpened, 1);
    EXPECT_FALSE(secondPressInTheFrame) << "the second press of the frame would close the pause again";
}

} // namespace
