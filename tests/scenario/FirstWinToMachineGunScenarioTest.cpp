// A new player's way from the first launch to the machine gun, headless, every screen the
// real one and every step a scripted tap on its widget: the main menu's start (the first
// start goes straight to level 1-1), the first battle won by the level bot, the win dialog's next, the store's
// first visit (select, buy, equip and upgrade the machine gun as its tutorial leads), the
// battle of level 1-2 with the machine gun among the HUD's guns; then out through the pause
// dialog to the scene carousel, back to the difficulty screen and forward again through the
// carousel, the small-level grid and the store (its skill lesson) into level 1-2 once more.
// Each screen is drawn off screen as build/first_win_*.png for a look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "BotSetUp.h"
#include "ScreenSteps.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UILayer.h"
#include "extension/advance/SpriteButton.h"
#include "scene/GamingDialogLayer.h"
#include "scene/GeneralDialog.h"
#include "scene/HudLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/StageScene.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/UIPause.h"
#include "scene/UI_WhetherBuy.h"
#include "scene/advance/Turntable.h"
#include "sprite/Hero.h"

namespace {

using scenario::Step;
using scenario::steadyScreen;
using scenario::tapAt;
using scenario::tapWidget;

// Looked up afresh in each condition and action, so that no step keeps a pointer to a store screen
// which a scene change has since replaced.
NUIStoreLayer* steadyStore() { return steadyScreen<NUIStoreLayer>(); }

// Gives the stage only when the battle can be played: the world is in the gaming scene, the stage
// hangs in the tree and its HUD exists. The frame callback, the step conditions and dialogOnHud()
// all go through here, so they may use getm_pHud() on the result without checking it.
StageScene* runningBattle()
{
    StageScene* stage = StageScene::stageScene;
    // exists() is asked first because shared() would make the world, and this function already
    // runs on the frames of start-up.
    GameWorld* world = GameWorld::exists() ? GameWorld::shared() : nullptr;
    if (!world || world->m_nCurSceneID != SCENE_GAMING || !stage || !stage->getParent() || !stage->getm_pHud())
        return nullptr;
    // Touches reach the battle once its fade has ended.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
    return stage;
}

// The win dialog and the question about leaving are both a GeneralDialog on the HUD. The steps
// tell them apart by their place in the order and by the button they need: the second one after
// the win, the first one for leaving. The frame callback also asks here, to stop the bot once a
// dialog is up.
GeneralDialog* dialogOnHud()
{
    StageScene* stage = runningBattle();
    return stage ? scenario::childOf<GeneralDialog>(stage->getm_pHud()) : nullptr;
}

// The slots' guns as the HUD's four buttons show them (by their pictures).
std::vector<GunType> gunsOnHud(HudLayer* hud)
{
    std::vector<GunType> guns;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int slot = 0; slot < 4; ++slot) {
        SpriteButton* button = hud->getGunButton(slot);
        // The upper bound is included, so the gun with that number is tried as well.
        for (int gun = 0; gun <= GUN_HUOJIANTONG; ++gun) {
            const char* small = GameWorld::getGunSmallIconFrame(static_cast<GunType>(gun));
            // Frames are compared by pointer: a match means that the button holds the very frame
            // object the cache gives for that icon name. A slot without a match adds nothing, so
            // four buttons with two guns give a list of two, in slot order.
            if (button && small && button->getNormalFrame() == frames->spriteFrameByName(small))
                guns.push_back(static_cast<GunType>(gun));
        }
    }
    return guns;
}

// False as well while the level screen or its carousel is not there yet, so a step can wait on it
// straight after a scene change.
bool carouselStill()
{
    NUIBigLevelLayer* levels = steadyScreen<NUIBigLevelLayer>();
    return levels && levels->getCarousel() && !levels->getCarousel()->getIsMoving();
}

// Call it only in a step whose condition was carouselStill(), since nothing is checked for null
// here. The point comes from the item in front, not from fixed coordinates, so it holds whichever
// scene the carousel shows first.
void tapFrontScene()
{
    Turntable* carousel = steadyScreen<NUIBigLevelLayer>()->getCarousel();
    auto* front = dynamic_cast<engine::Node*>(carousel->getAllNodes()->objectAtIndex(carousel->getCurShowItem()));
    tapAt(scenario::centreOf(front));
}

// Everything moves from the frame callback. It first brings battlesSeen and battleLevels up to
// date, lets the bot play or turns a story page, and then calls the runner, which tries the
// condition of the step it waits for. The conditions therefore read the counts of the same frame.
TEST(FirstWinToMachineGun, NewPlayerWinsTheFirstLevelBuysTheMachineGunAndCarriesItIntoTheNextBattles)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    // Empty saves are what make this a first launch; with a saved win the start button would lead
    // to the difficulty screen instead.
    testsupport::useGameFilesAndFreshSaves("first-win");
    auto shot = [&](const char* name) { scenario::saveShot(renderer.get(), std::string("first_win_") + name + ".png"); };

    levelbot::BattlePilot pilot;
    bool firstStartSkippedTheMenus = false, machineGunUnlockedByTheWin = false;
    int coinsBeforeBuying = -1, coinsAfterBuying = -1, machineGunPrice = -1;
    int winsSeen = 0, battlesSeen = 0;
    std::vector<int> battleLevels;
    std::vector<std::vector<GunType>> hudGunsInBattle;

    // Makes the condition for a battle of the given level, counted from 0 through all scenes: 0 is
    // level 1-1, 1 is level 1-2. The level is captured by value because the parameter is gone when
    // the runner calls the inner lambda; the counters are captured by reference so that it sees
    // their current values.
    auto inBattleOf = [&](int level) {
        return [&, level] {
            StageScene* stage = runningBattle();
            // battlesSeen is tested before back(), which must not be called on an empty vector.
            return stage && battlesSeen > 0 && battleLevels.back() == level && stage->getm_nGameState() != GAME_STATE_NONE;
        };
    };
    // Uses runningBattle() unchecked, so it belongs in steps whose condition is inBattleOf().
    auto gunsOfThisBattle = [&] { hudGunsInBattle.push_back(gunsOnHud(runningBattle()->getm_pHud())); };
    std::vector<Step> steps = {
        {"main menu", [] { return steadyScreen<UIMainMenuLayer>() != nullptr; },
         [&] { shot("main_menu"); tapWidget(steadyScreen<UIMainMenuLayer>(), "btn_start"); }},
        {"battle 1-1", inBattleOf(0), [&] {
             firstStartSkippedTheMenus = battleLevels.size() == 1;
             shot("battle_1_1");
         }},
        {"win dialog", [] { return dialogOnHud() && dialogOnHud()->getSecondButton(); },
         [&] {
             // The dialog has already stopped the bot's steps; it is released before the test's
             // own tap on the button.
             pilot.release();
             // Read before the store opens, so that the unlocking can come from the win and not
             // from the purchase.
             machineGunUnlockedByTheWin = PlayerData::shared()->isGunHasUnClock(GUN_JIQIANG_1);
             shot("win_dialog");
             tapAt(scenario::centreOf(dialogOnHud()->getSecondButton()));
         }, 60},
        {"store, first visit", [] { return steadyStore() != nullptr; },
         [&] {
             shot("store_first_visit");
             coinsBeforeBuying = MoneyData::shared()->getCoinsNum();
             // The price is taken from the weapon table, so the coin check below follows a change
             // of the table.
             machineGunPrice = static_cast<int>(GameWorld::shared()->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_MONEY, 2));
             tapAt(scenario::centreOf(steadyStore()->gunListItem(GUN_JIQIANG_1)));
         }},
        {"machine gun shown", [] { return steadyStore()->getShownGun() == GUN_JIQIANG_1; },
         [] { tapWidget(steadyStore(), "btn_buy"); }},
        {"buy dialog", [] { return scenario::childOf<UI_WhetherBuy>(steadyStore()) != nullptr; },
         [&] {
             shot("buy_dialog");
             tapWidget(scenario::childOf<UI_WhetherBuy>(steadyStore()), "Button_yes");
         }},
        {"bought", [] {
             // The dialog must be gone too, because the next tap goes to a button of the store
             // beneath it.
             return PlayerData::shared()->isGunHasBuy(GUN_JIQIANG_1) && !scenario::childOf<UI_WhetherBuy>(steadyStore());
         },
         [&] {
             // Taken before the upgrade is tapped, so the difference from coinsBeforeBuying is the
             // gun's price alone.
             coinsAfterBuying = MoneyData::shared()->getCoinsNum();
             // The same button as for buying: once the gun is owned, this tap equips it, which the
             // next step waits for.
             tapWidget(steadyStore(), "btn_buy");
         }},
        {"equipped", [] { return GameWorld::shared()->isGunHasEquip(GUN_JIQIANG_1); },
         [] { tapWidget(steadyStore(), "btn_updateGunAttrib_0"); }},
        {"upgraded, start", [] { return steadyStore()->getChildByTag(105) != nullptr; },
         [&] {
             shot("store_machine_gun");
             tapWidget(steadyStore(), "btn_fire");
         }},
        {"battle 1-2", inBattleOf(1), [&] { gunsOfThisBattle(); }},
        {"story read", [] { return runningBattle() && !scenario::childOf<GamingDialogLayer>(runningBattle()->getm_pHud()); },
         [&] {
             // The frame callback taps the story pages away; this step only waits until their
             // layer is gone.
             shot("battle_1_2_machine_gun");
             tapWidget(runningBattle()->getm_pHud(), "Button_799");
         }, 30},
        {"pause dialog", [] { return runningBattle() && scenario::childOf<UIPause>(runningBattle()->getm_pHud()); },
         [&] {
             shot("pause_dialog");
             tapAt(scenario::centreOf(scenario::childOf<UIPause>(runningBattle()->getm_pHud())->getLeaveButton()));
         }},
        {"leave question", [] { return dialogOnHud() && dialogOnHud()->getFirstButton(); },
         [] { tapAt(scenario::centreOf(dialogOnHud()->getFirstButton())); }},
        {"carousel", carouselStill, [&] {
             shot("carousel");
             tapWidget(steadyScreen<NUIBigLevelLayer>(), "btn_return");
         }},
        {"difficulty", [] { return steadyScreen<UIDifficultyChooseLayer>() != nullptr; },
         [&] {
             shot("difficulty");
             tapAt(scenario::centreOf(steadyScreen<UIDifficultyChooseLayer>()->getDifficultyButton(0)));
         }},
        {"carousel again", carouselStill, [] { tapFrontScene(); }},
        {"small levels", [] { return steadyScreen<NUIBigLevelLayer>() && steadyScreen<NUIBigLevelLayer>()->getGrid(); },
         [&] {
             shot("small_levels");
             // Tag 1 is the second small level, so the third battle is recorded as 0 * 8 + 1 = 1.
             tapAt(scenario::centreOf(steadyScreen<NUIBigLevelLayer>()->getGrid()->getChildByTag(1)));
         }},
        {"store, skill lesson", [] { return steadyStore() && steadyStore()->getChildByTag(1007); },
         [] { tapWidget(steadyStore(), "btn_skill"); }},
        {"skill view", [] { return steadyStore()->getSkillView() && steadyStore()->getSkillView()->getParent(); },
         [&] {
             shot("skill_view");
             tapAt(scenario::centreOf(steadyStore()->getSkillView()->getWidgetByName("Button_122")));
         }},
        {"skill raised", [] { return GameWorld::shared()->getGradeOfSkillUpdate(0) == 2 && steadyStore()->getChildByTag(1009); },
         [] { tapAt(scenario::centreOf(steadyStore()->getSkillView()->getWidgetByName("btn_return"))); }},
        {"start again", [] { return steadyStore()->getChildByTag(109) != nullptr; },
         [] { tapWidget(steadyStore(), "btn_fire"); }},
        {"battle 1-2 again", [&] { return inBattleOf(1)() && battlesSeen == 3; }, [&] {
             gunsOfThisBattle();
             // Ends the run with the last step instead of playing on to the frame limit.
             engine::Director::getInstance()->end();
         }},
    };
    scenario::StepRunner runner(steps);

    // Only compared, never followed: a different address means that a new battle has begun.
    StageScene* lastStage = nullptr;
    engine::HeadlessOptions options;
    // 28800 frames, eight minutes at 60 frames a second. It is a limit for a run that gets stuck;
    // the last step normally ends it earlier.
    options.frames = 60 * 60 * 8;
    options.seed = 20261225;
    options.renderer = renderer.get();
    options.onFrame = [&](int frame) {
        if (StageScene* stage = runningBattle()) {
            if (stage != lastStage) {
                lastStage = stage;
                ++battlesSeen;
                // Eight small levels to a scene: 1-1 gives 0, 1-2 gives 1, and 2-1 would give 8.
                battleLevels.push_back(GameWorld::shared()->m_nCurBigLevel * 8 + GameWorld::shared()->m_nCurSmallLevel);
                GameWorld::shared()->m_nControlMode = 1;  // the bot aims by hand (the settings' control switch)
            }
            // The bot plays the first battle once its picture is taken, drawing nothing meanwhile.
            const bool piloting = battlesSeen == 1 && runner.reached().size() >= 2 && !dialogOnHud();
            // Two steps reached means that the main menu and the battle 1-1 step are done, so the
            // picture shows the battle before the bot has moved.
            if (piloting) pilot.step(frame);
            // Set on each frame of a battle, so drawing comes back as soon as a dialog ends the
            // piloting and the win dialog can be photographed.
            engine::Director::getInstance()->setRenderer(piloting ? nullptr : renderer.get());
            // Later battles' story texts are read page by page.
            auto* story = scenario::childOf<GamingDialogLayer>(stage->getm_pHud());
            // At most one tap in 20 frames, three a second, and none while the layer is closing.
            if (!piloting && story && story->isShowingText() && !story->isClosing() && frame % 20 == 0)
                tapAt(engine::Vec2(400, 300));
            // The state can last for many frames, so the count stops at 1 and serves as a flag.
            if (stage->getm_nGameState() == GAME_STATE_WIN && winsSeen == 0) ++winsSeen;
        } else if (!StageScene::stageScene) {
            // Reset only when the stage is gone. If runningBattle() is null merely because of a
            // fade, the pointer stays and the same battle is not counted twice.
            lastStage = nullptr;  // the next stage may be made at the same address
        }
        runner.onFrame();
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    // Covers a run that ended before the win dialog's step could release the bot.
    pilot.release();

    // On failure the lists show how far the run came, and the message names the step whose
    // condition never held.
    EXPECT_EQ(runner.reached(), runner.names()) << "stopped before: " << runner.waitingFor();
    EXPECT_TRUE(firstStartSkippedTheMenus);
    EXPECT_EQ(winsSeen, 1);
    EXPECT_TRUE(machineGunUnlockedByTheWin);
    EXPECT_GT(coinsBeforeBuying, 0);
    EXPECT_GT(machineGunPrice, 0);
    EXPECT_EQ(coinsAfterBuying, coinsBeforeBuying - machineGunPrice);
    EXPECT_EQ(battleLevels, (std::vector<int>{0, 1, 1}));
    // Must stop here on a wrong size, since the loop below would pass on an empty list.
    ASSERT_EQ(hudGunsInBattle.size(), 2u);
    for (const std::vector<GunType>& guns : hudGunsInBattle)
        EXPECT_EQ(guns, (std::vector<GunType>{GUN_SHOUQIANG_1, GUN_JIQIANG_1}));
    engine::setLogToConsole(true);
}

} // namespace
