// The gun store, headless: a player with the first machine gun unlocked and money opens the
// store, buys and equips the machine gun with scripted taps and starts the battle, whose HUD
// carries the gun. Off-screen pictures of the store and its upgrade screens go into the
// build folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "extension/advance/SpriteButton.h"
#include "scene/BackKey.h"
#include "scene/HudLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/SelectGunToGamingLayer.h"
#include "scene/StageScene.h"
#include "scene/advance/SlideScroolView.h"
#include "scene/UIChoosePlayer.h"
#include "scene/UIChoosePlayerUpdate.h"
#include "scene/UI_BuZuToast.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/UI_WhetherBuy.h"

namespace {

// Story mode; the menu side's atlases and layouts are loaded, then `setUp` runs and the
// world opens the store.
class StoreApplication : public engine::Application {
public:
    explicit StoreApplication(std::function<void(GameWorld*)> setUp) : setUp_(std::move(setUp)) {}
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        GameWorld* world = GameWorld::shared();
        // Story mode is set before setUp_ runs, so a test can still switch to endless mode in its
        // own set-up and have the store open in that mode.
        world->setGamingMode(0);
        world->releaseAndRetainCCSpriteFrameCache_Game2UI();
        world->addUILayerCache2UI();
        // Runs after the atlases and layouts are loaded and before the store is opened, so the
        // unlocked guns, money and finished lessons are in place when the store is opened.
        setUp_(world);
        // An empty scene gets the director running first; the store then replaces it.
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        world->replaceToUIStore();
        return true;
    }
    // The world's data goes with the application, so the tests take their readings inside onFrame
    // and keep them in locals for the checks after the run.
    ~StoreApplication() override { GameWorld::purgeGameData(); }

private:
    std::function<void(GameWorld*)> setUp_;
};

// A player past the store's tutorial, with the machine gun unlocked and the pistol carried.
void returningPlayerWithMoney(GameWorld* world)
{
    // These finished steps keep the hints away. Tests that want a hint clear this list or take a
    // single step out of it.
    for (int step : {101, 102, 103, 104, 105, 106, 107, 108, 109, 113}) world->m_vCompletedTeaching.push_back(step);
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    // The tests count from these amounts: a gun for 1200 leaves 3800 coins, and an untouched purse
    // still holds 30 diamonds.
    MoneyData::shared()->setCoinsValue(5000);
    MoneyData::shared()->setZuanValue(30);
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = 1;
}

// Null until the world has a store screen, so callbacks test it before use.
NUIStoreLayer* store()
{
    return dynamic_cast<NUIStoreLayer*>(GameWorld::shared()->getm_pNUIStoreLayer());
}

// Looks at direct children only and returns the first match. Null means either no such child or no
// store at all, so a check that something is absent needs another one showing that the store was
// there.
template <typename T>
T* childOfStore()
{
    if (!store()) return nullptr;
    for (engine::Node* child : store()->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Gives each test its own fresh saves and a quiet console, and removes the save folder afterwards,
// also when an assertion ended the test early.
class StoreScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::useGameFilesAndFreshSaves("store");
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }
    std::string saveDir_;
};

TEST_F(StoreScenario, BuyEquipTheMachineGunAndTakeItIntoBattle)
{
    engine::HeadlessOptions options;
    // The last tap ends at frame 151; the rest leaves time for loading the battle and for 30
    // frames of it.
    options.frames = 330;
    // Gun list item 2 (the machine gun), buy, a tap beneath the open dialog on slot 3, yes,
    // equip, slot 3's panel and a tap outside it, then start.
    options.touches = engine::TouchScript::parse(
        "40 1 began 202 300\n41 1 ended 202 300\n"
        "50 1 began 690 182\n51 1 ended 690 182\n"
        "70 1 began 448 36\n71 1 ended 448 36\n"
        "80 1 began 300 160\n81 1 ended 300 160\n"
        "100 1 began 690 182\n101 1 ended 690 182\n"
        "110 1 began 448 36\n111 1 ended 448 36\n"
        "130 1 began 400 420\n131 1 ended 400 420\n"
        "150 1 began 690 102\n151 1 ended 690 102\n");

    // Each reading starts at a value its check rejects, so a callback that never reached its frame
    // fails the test. The strengths work together: -1 and -1 do not differ by 5.
    GunType shownAfterTap = GUN_NONE;
    bool dialogOpen = false, panelUnderDialog = true, panelOpened = false, panelClosed = false;
    int coinsAfterBuy = -1, strengthBefore = -1, strengthAfterStart = -1;
    std::vector<GunType> slotsBeforeBattle;
    bool hudShowsMachineGun = false;
    int battleFrame = -1;
    options.onFrame = [&](int frame) {
        GameWorld* world = GameWorld::shared();
        if (frame == 45 && store()) shownAfterTap = store()->getShownGun();
        // Falls between the tap beneath the dialog (70) and the yes (80), the one stretch in which
        // the dialog should be open and the tap already handled.
        if (frame == 75) {
            dialogOpen = childOfStore<UI_WhetherBuy>() != nullptr;
            panelUnderDialog = childOfStore<SelectGunToGamingLayer>() != nullptr;
        }
        if (frame == 95) coinsAfterBuy = MoneyData::shared()->getCoinsNum();
        if (frame == 120) panelOpened = childOfStore<SelectGunToGamingLayer>() != nullptr;
        // Read after the outside tap at 130 has closed the panel and before start is pressed at
        // 150, so strengthBefore is the amount the start is charged against.
        if (frame == 145) {
            panelClosed = childOfStore<SelectGunToGamingLayer>() == nullptr;
            for (int slot = 0; slot < 4; ++slot) slotsBeforeBattle.push_back(world->getGunTypeOfID(slot));
            strengthBefore = MoneyData::shared()->getStrengthValue(false);
        }
        if (frame == 155) strengthAfterStart = MoneyData::shared()->getStrengthValue(false);
        // Keeps the first frame at which the battle is both the current scene and built; the HUD
        // is read 30 frames later, counted from there because loading has no fixed length here.
        if (battleFrame < 0 && world->m_nCurSceneID == SCENE_GAMING && StageScene::stageScene) battleFrame = frame;
        if (battleFrame >= 0 && frame == battleFrame + 30) {
            HudLayer* hud = StageScene::stageScene->getm_pHud();
            // The button is compared with the cached frame by pointer. Both are tested for null
            // first, as two missing frames would otherwise count as a match.
            engine::SpriteFrame* machineGun = engine::SpriteFrameCache::getInstance()->spriteFrameByName("jiqiangx1.png");
            for (int slot = 0; hud && slot < 4; ++slot) {
                SpriteButton* button = hud->getGunButton(slot);
                if (button && machineGun && button->getNormalFrame() == machineGun) hudShowsMachineGun = true;
            }
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new StoreApplication(returningPlayerWithMoney));

    EXPECT_EQ(shownAfterTap, GUN_JIQIANG_1);
    EXPECT_TRUE(dialogOpen);
    EXPECT_FALSE(panelUnderDialog) << "a tap on the store beneath the buy dialog went through";
    EXPECT_EQ(coinsAfterBuy, 5000 - 1200);
    EXPECT_TRUE(panelOpened);
    EXPECT_TRUE(panelClosed);
    ASSERT_EQ(slotsBeforeBattle.size(), 4u);
    EXPECT_EQ(slotsBeforeBattle[0], GUN_SHOUQIANG_1);
    // Equip put the gun into the second slot, index 1. The slot tapped at x 448 is index 2 and
    // stays empty, since its panel was only opened and closed.
    EXPECT_EQ(slotsBeforeBattle[1], GUN_JIQIANG_1);
    EXPECT_EQ(slotsBeforeBattle[2], GUN_NONE);
    EXPECT_EQ(strengthAfterStart, strengthBefore - 5);
    // The start button is first touched at frame 150, so an earlier battle would not have come
    // from that tap.
    ASSERT_GT(battleFrame, 150);
    EXPECT_TRUE(hudShowsMachineGun);
}

TEST_F(StoreScenario, TheToastSwallowsTapsOnTheStoreBeneathItUntilItCloses)
{
    engine::HeadlessOptions options;
    options.frames = 260;
    // With the toast up (frames 40 to 220), taps on a slot and an upgrade button beneath it;
    // the same slot tap once the toast has gone.
    options.touches = engine::TouchScript::parse(
        "60 1 began 262 36\n61 1 ended 262 36\n"
        "70 1 began 498 222\n71 1 ended 498 222\n"
        "235 1 began 262 36\n236 1 ended 262 36\n");
    bool panelUnderToast = true, toastUp = false, toastGone = false, panelAfterToast = false;
    int diamondsUnderToast = -1;
    options.onFrame = [&](int frame) {
        // Opened by a direct call instead of a failed purchase, so the toast's first frame is
        // known and the taps can be timed against it.
        if (frame == 40 && store()) store()->showCoinsZuanShiXunZhangNotEnough(11);
        if (frame == 80) {
            toastUp = childOfStore<UI_BuZuToast>() != nullptr;
            panelUnderToast = childOfStore<SelectGunToGamingLayer>() != nullptr;
            // Still the starting 30 if the tap on the upgrade button at frame 70 did not get
            // through and spend any.
            diamondsUnderToast = MoneyData::shared()->getZuanNum();
        }
        // Read before the third tap at 235, so the panel seen at 245 was opened with the toast
        // already gone. It also shows that the slot position itself is right, and the blocked tap
        // was no plain miss.
        if (frame == 230) toastGone = childOfStore<UI_BuZuToast>() == nullptr;
        if (frame == 245) panelAfterToast = childOfStore<SelectGunToGamingLayer>() != nullptr;
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new StoreApplication(returningPlayerWithMoney));
    EXPECT_TRUE(toastUp);
    EXPECT_FALSE(panelUnderToast) << "a tap on the store beneath the toast went through";
    EXPECT_EQ(diamondsUnderToast, 30);
    EXPECT_TRUE(toastGone);
    EXPECT_TRUE(panelAfterToast);
}

// The equip panel of slot 2: a tap outside closes it and changes nothing; a tap on the
// pistol carried in slot 0 moves it to the empty slot 2; the unload button empties the slot.
TEST_F(StoreScenario, TheEquipPanelMovesAGunBetweenSlotsUnloadsItAndClosesOnATapOutside)
{
    engine::HeadlessOptions options;
    options.frames = 170;
    options.touches = engine::TouchScript::parse(
        "40 1 began 448 36\n41 1 ended 448 36\n"
        "60 1 began 400 420\n61 1 ended 400 420\n"
        "80 1 began 448 36\n81 1 ended 448 36\n"
        "100 1 began 209 157\n101 1 ended 209 157\n"
        "120 1 began 448 36\n121 1 ended 448 36\n"
        "140 1 began 101 156\n141 1 ended 101 156\n");
    using Slots = std::vector<GunType>;
    // Returns a copy of the four slots, so the snapshots of one run can be compared later.
    auto slots = [] {
        Slots guns;
        for (int slot = 0; slot < 4; ++slot) guns.push_back(GameWorld::shared()->getGunTypeOfID(slot));
        return guns;
    };
    Slots afterOutsideTap, afterChoosing, afterUnload;
    bool openAfterOutsideTap = true, openAfterChoosing = true, markerShown = false;
    float markerX = 0;
    options.onFrame = [&](int frame) {
        if (!store()) return;
        // The second opening tap ends at 81 and the pistol is chosen at 100, so the panel is open
        // here and the marker should stand at its slot.
        if (frame == 90) {
            markerShown = store()->getm_pEqupGunSelect()->isVisible();
            markerX = store()->getm_pEqupGunSelect()->getPositionX();
        }
        // The comma puts both readings under the one if; split into two statements, the second
        // would run on each frame.
        if (frame == 75) afterOutsideTap = slots(), openAfterOutsideTap = childOfStore<SelectGunToGamingLayer>() != nullptr;
        if (frame == 115) afterChoosing = slots(), openAfterChoosing = childOfStore<SelectGunToGamingLayer>() != nullptr;
        if (frame == 160) afterUnload = slots();
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new StoreApplication([](GameWorld* world) {
        returningPlayerWithMoney(world);
        // The machine gun is bought as well as unlocked because it starts out equipped; slot 0
        // gets the pistol explicitly, so the expected slots rest on no default.
        PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
        world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
        world->m_mapEquipGun[1] = GUN_JIQIANG_1;
    }));
    EXPECT_EQ(afterOutsideTap, (Slots{GUN_SHOUQIANG_1, GUN_JIQIANG_1, GUN_NONE, GUN_NONE}));
    EXPECT_FALSE(openAfterOutsideTap);
    EXPECT_TRUE(markerShown);
    // Slots lie 93 apart from x 262, so slot 2 is at 2 * 93 + 262 = 448, the x the script taps to
    // open its panel.
    EXPECT_FLOAT_EQ(markerX, 2 * 93 + 262);
    // The pistol is moved, not copied: slot 0 is left empty, and the machine gun between them
    // keeps its place.
    EXPECT_EQ(afterChoosing, (Slots{GUN_NONE, GUN_JIQIANG_1, GUN_SHOUQIANG_1, GUN_NONE}));
    EXPECT_FALSE(openAfterChoosing);
    EXPECT_EQ(afterUnload, (Slots{GUN_NONE, GUN_JIQIANG_1, GUN_NONE, GUN_NONE}));
}

// Every dialog of the store takes the taps that land outside its own buttons: a tap on the
// slot beneath it opens no equip panel and buys nothing.
TEST_F(StoreScenario, EveryStoreDialogSwallowsTapsOnTheStoreBeneathIt)
{
    // Marks the panels the test adds itself so that close can find them; the buy dialog has the
    // store's own tag, and the skill view is closed by the store.
    constexpr int kDialogTag = 4712;
    struct Dialog {
        const char* name;
        std::function<void(NUIStoreLayer*)> open;
        std::function<void(NUIStoreLayer*)> close;
    };
    // Each entry can open its dialog with no tap, so the only touches in the run are those meant
    // to be swallowed.
    const std::vector<Dialog> dialogs = {
        {"buy confirmation", [](NUIStoreLayer* s) {
             s->onGunInfoSelectCallBack(GUN_SANDAN_1);
             s->onBuyGunPressed();
         }, [](NUIStoreLayer* s) { s->removeChildByTag(NUIStoreLayer::kBuyDialogTag); }},
        {"skill view", [](NUIStoreLayer* s) { s->onSkillUpdatePressedCallBack(); },
         [](NUIStoreLayer* s) { s->onExitSkillUpdateLayer(); }},
        {"player panel", [](NUIStoreLayer* s) { s->addChild(UIChoosePlayer::create(), 100, kDialogTag); },
         [](NUIStoreLayer* s) { s->removeChildByTag(kDialogTag); }},
        {"player upgrade", [](NUIStoreLayer* s) { s->addChild(UIChoosePlayerUpdate::create(), 100, kDialogTag); },
         [](NUIStoreLayer* s) { s->removeChildByTag(kDialogTag); }},
    };
    std::string script;
    for (size_t i = 0; i < dialogs.size(); ++i) {
        // Each dialog has 60 frames from frame 40 on: opened at 0, tapped at 20, checked and
        // closed at 30. The second one opens at 100, is tapped at 120 and closed at 130.
        const int tapAt = 60 + 60 * static_cast<int>(i);
        script += std::to_string(tapAt) + " 1 began 262 36\n" + std::to_string(tapAt + 1) + " 1 ended 262 36\n";
    }
    engine::HeadlessOptions options;
    options.frames = 60 + 60 * static_cast<int>(dialogs.size());
    options.touches = engine::TouchScript::parse(script);
    std::vector<std::string> letThrough;
    options.onFrame = [&](int frame) {
        NUIStoreLayer* screen = store();
        // Frames before 40 belong to no dialog; leaving early keeps the index and phase below from
        // being worked out of a negative number.
        if (!screen || frame < 40) return;
        const size_t index = static_cast<size_t>((frame - 40) / 60);
        // With four dialogs the index reaches 4 at frame 280, after the last one was closed at
        // 250.
        if (index >= dialogs.size()) return;
        const int phase = (frame - 40) % 60;
        if (phase == 0) dialogs[index].open(screen);
        if (phase == 30) {
            // Checked before the close. A panel that did open is not closed here and could be seen
            // in later turns too, so the first name listed is the one to look into.
            if (childOfStore<SelectGunToGamingLayer>()) letThrough.push_back(dialogs[index].name);
            dialogs[index].close(screen);
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new StoreApplication([](GameWorld* world) {
        returningPlayerWithMoney(world);
        // Unlocked but not bought, so that pressing buy has a gun to ask about.
        PlayerData::shared()->doUnClockAGun(GUN_SANDAN_1);
    }));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(letThrough.empty()) << letThrough.front();
}

// Back from the store: the small levels of the chosen big level in story mode, the main
// menu in endless mode.
TEST_F(StoreScenario, TheBackButtonLeadsToTheSmallLevelsInStoryAndToTheMenuInEndless)
{
    // One row per gaming mode: the scene that back should lead to, and whether the level screen
    // should show its grid of small levels; where it should not, the main menu is expected.
    struct Case {
        int mode;
        int scene;
        bool smallLevels;
    };
    for (const Case& c : {Case{0, SCENE_BIG_LEVEL, true}, Case{1, SCENE_MAIN_MENU, false}}) {
        SCOPED_TRACE(c.mode);
        engine::HeadlessOptions options;
        options.frames = 90;
        options.touches = engine::TouchScript::parse("40 1 began 40 446\n41 1 ended 40 446\n");
        int scene = -1;
        bool menuOnShow = false, gridOnShow = false;
        options.onFrame = [&](int frame) {
            if (frame != 85) return;
            scene = GameWorld::shared()->m_nCurSceneID;
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            // With no running scene the loop goes over an empty list. The list is a temporary that
            // lives until the loop ends.
            for (engine::Node* child : running ? running->getChildren() : std::vector<engine::Node*>{}) {
                if (dynamic_cast<UIMainMenuLayer*>(child)) menuOnShow = true;
                // The big level screen serves both steps, so its presence alone proves little; the
                // grid tells that the small levels are on show.
                if (auto* levels = dynamic_cast<NUIBigLevelLayer*>(child)) gridOnShow = levels->getGrid() != nullptr;
            }
        };
        engine::HeadlessPlatform platform(options);
        platform.run(new StoreApplication([&c](GameWorld* world) {
            returningPlayerWithMoney(world);
            // Replaces the story mode the application has set, before the store is opened.
            world->setGamingMode(c.mode);
        }));
        EXPECT_EQ(scene, c.scene);
        EXPECT_EQ(gridOnShow, c.smallLevels);
        EXPECT_EQ(menuOnShow, !c.smallLevels);
    }
}

// The back key taps the store's back button as a finger would: while the store's lesson
// holds the screen (its hint takes every touch but on the button it points at) it does
// nothing; past the lesson it leads back to the small levels.
TEST_F(StoreScenario, TheBackKeyWaitsWhileTheStoresLessonHoldsTheScreen)
{
    for (bool lessonDone : {false, true}) {
        SCOPED_TRACE(lessonDone);
        engine::HeadlessOptions options;
        options.frames = 90;
        bool tapped = false, storeOnShow = false, levelsOnShow = false;
        options.onFrame = [&](int frame) {
            // True says that a tap was sent, not that it had an effect, so it is expected in both
            // rounds; what the tap did is read from the scene at frame 85.
            if (frame == 40) tapped = backkey::press();
            if (frame != 85) return;
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            for (engine::Node* child : running ? running->getChildren() : std::vector<engine::Node*>{}) {
                // Or-ing with the earlier value keeps a match when a later child is of another
                // type.
                storeOnShow = storeOnShow || dynamic_cast<NUIStoreLayer*>(child);
                levelsOnShow = levelsOnShow || dynamic_cast<NUIBigLevelLayer*>(child);
            }
        };
        engine::HeadlessPlatform platform(options);
        platform.run(new StoreApplication([lessonDone](GameWorld* world) {
            returningPlayerWithMoney(world);
            // Cleared after the common set-up has filled it, which brings the lesson back while
            // gun and money stay the same.
            if (!lessonDone) world->m_vCompletedTeaching.clear();
        }));
        EXPECT_TRUE(tapped) << "the key taps the back button";
        EXPECT_EQ(storeOnShow, !lessonDone);
        EXPECT_EQ(levelsOnShow, lessonDone);
    }
}

// The world keeps one store screen: a second visit shows the same screen with the gun it
// showed; while the first machine gun is locked the store is skipped for 5 strength.
TEST_F(StoreScenario, TheStoreIsKeptBetweenVisitsAndSkippedWhileTheMachineGunIsLocked)
{
    engine::HeadlessOptions options;
    options.frames = 90;
    NUIStoreLayer* first = nullptr;
    NUIStoreLayer* second = nullptr;
    GunType shownOnSecondVisit = GUN_NONE;
    options.onFrame = [&](int frame) {
        if (frame == 30) {
            first = store();
            // Selects a gun on the first visit so that the second has something to remember; the
            // second visit is asked for in the same frame.
            if (first) first->onGunInfoSelectCallBack(GUN_JIQIANG_1);
            GameWorld::shared()->replaceToUIStore();
        }
        if (frame == 80) {
            second = store();
            if (second) shownOnSecondVisit = second->getShownGun();
            // A kept store that is not in a scene has no parent and counts as missing, so the
            // later comparison proves it is shown again, not merely still held.
            second = second && second->getParent() ? second : nullptr;
        }
    };
    {
        // The inner block ends the first platform before the second part makes its own.
        engine::HeadlessPlatform platform(options);
        platform.run(new StoreApplication(returningPlayerWithMoney));
    }
    // Comes first because two null pointers would compare equal below. The pointers are only
    // compared after the run, not followed.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    EXPECT_EQ(shownOnSecondVisit, GUN_JIQIANG_1);

    int sceneAfterStart = -1, strengthAfterStart = -1;
    bool storeMade = true;
    // The same options are used again with a shorter run and a new callback, which refers to the
    // variables of this second part.
    options.frames = 5;
    options.onFrame = [&](int frame) {
        if (frame != 2) return;
        sceneAfterStart = GameWorld::shared()->m_nCurSceneID;
        strengthAfterStart = MoneyData::shared()->getStrengthValue(false);
        storeMade = store() != nullptr;
    };
    engine::HeadlessPlatform platform(options);
    // The empty set-up leaves the machine gun locked, which is the condition for skipping the
    // store.
    platform.run(new StoreApplication([](GameWorld*) {}));
    EXPECT_EQ(sceneAfterStart, SCENE_LOADING);
    // The 5 strength for the start have been taken from 60.
    EXPECT_EQ(strengthAfterStart, 55);
    EXPECT_FALSE(storeMade);
}

// A first visit: the tutorial tops the wallet up and walks the player through selecting,
// buying, equipping and upgrading the machine gun to the start button; while a hint is up,
// taps anywhere but on its widget do nothing.
TEST_F(StoreScenario, TheFirstVisitTutorialLeadsFromTheGunListToTheStartButton)
{
    engine::HeadlessOptions options;
    options.frames = 330;
    options.touches = engine::TouchScript::parse(
        "40 1 began 690 182\n41 1 ended 690 182\n"     // buy, while the hint points at the list
        "50 1 began 202 300\n51 1 ended 202 300\n"     // the machine gun
        "60 1 began 690 182\n61 1 ended 690 182\n"     // buy: the confirmation
        "90 1 began 300 160\n91 1 ended 300 160\n"     // yes
        "110 1 began 690 182\n111 1 ended 690 182\n"   // equip
        "130 1 began 448 36\n131 1 ended 448 36\n"     // a slot, while the hint points at the upgrade
        "140 1 began 498 222\n141 1 ended 498 222\n"); // upgrade the damage
    std::vector<int> hintsAt;
    // Gives the tag of the hint on the store, 0 when there is none, and the last one listed if
    // several are up. It uses the store without a null test, so it may only be called once the
    // callback has made sure there is one.
    auto hintTags = [] {
        int found = 0;
        for (int tag : {1003, 1004, 1005, 1006, 105})
            if (store()->getChildByTag(tag)) found = tag;
        return found;
    };
    int coinsAtStart = -1, shownAfterBlockedBuy = -1;
    bool dialogHint = false, panelUnderHint = true, equipped = false;
    int damageGrade = -1;
    std::vector<int> completed;
    options.onFrame = [&](int frame) {
        if (!store()) return;
        if (frame == 35) coinsAtStart = MoneyData::shared()->getCoinsNum();
        // An int instead of a bool, so that -1 can stand for a reading that was never taken.
        if (frame == 45) shownAfterBlockedBuy = childOfStore<UI_WhetherBuy>() ? 1 : 0;
        // The hint on yes is a child of the dialog, not of the store, so hintTags cannot see it
        // and it is looked for here.
        if (frame == 80) dialogHint = childOfStore<UI_WhetherBuy>() && childOfStore<UI_WhetherBuy>()->getChildByTag(UI_WhetherBuy::kTutorialHintTag);
        if (frame == 125) equipped = GameWorld::shared()->isGunHasEquip(GUN_JIQIANG_1);
        if (frame == 135) panelUnderHint = childOfStore<SelectGunToGamingLayer>() != nullptr;
        if (frame == 145) damageGrade = GameWorld::shared()->getGradeOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_HURT);
        // Each reading falls between two taps of the script: before the first, after the gun is
        // chosen, after yes, after equip, and well after the upgrade. The expected tags below
        // follow this order.
        for (int at : {35, 55, 105, 125, 250}) if (frame == at) hintsAt.push_back(hintTags());
        if (frame == 320)
            for (int step : {101, 102, 103, 104, 105, 113})
                if (GameWorld::shared()->isThisTeachingComplete(step)) completed.push_back(step);
    };
    engine::HeadlessPlatform platform(options);
    // Unlike the other set-ups this one marks no step as finished and sets no money, so the
    // tutorial runs from its start with a new player's purse.
    platform.run(new StoreApplication([](GameWorld*) { PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1); }));

    EXPECT_EQ(coinsAtStart, 2000 + 2000);  // the new player's coins, topped up
    EXPECT_EQ(shownAfterBlockedBuy, 0);
    EXPECT_TRUE(dialogHint);
    EXPECT_TRUE(equipped);
    EXPECT_FALSE(panelUnderHint);
    // The one tap on the upgrade raised the damage by one grade.
    EXPECT_EQ(damageGrade, 1);
    // The blocked buy at frame 40 and the blocked slot at 130 do not show in this list; they are
    // covered by the separate checks above.
    EXPECT_EQ(hintsAt, (std::vector<int>{1003, 1004, 1005, 1006, 105}));
    EXPECT_EQ(completed, (std::vector<int>{101, 102, 103, 104, 105, 113}));
}

// Pictures for a look, written as store_*.png beside the build's resources: the store with
// the machine gun shown, the buy dialog (with the tutorial's hand on yes), the equip panel, the skill view, the player
// upgrade dialog and a tutorial hint. Each must be more than a flat colour.
TEST_F(StoreScenario, PicturesOfTheStoreAndItsUpgradeScreens)
{
    constexpr int kPlayerDialogTag = 4711;
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    engine::HeadlessOptions options;
    options.frames = 330;
    options.renderer = renderer.get();
    // One picture: open prepares the screen at frame openAt, and the file is written 30 frames
    // later, when the screen has had time to settle.
    struct Shot {
        int openAt;
        std::function<void(NUIStoreLayer*)> open;
        const char* file;
    };
    // Keep the entries in rising order and more than 30 frames apart, so that each picture is
    // taken before the next screen opens: 30 is saved at 60, 70 at 100, and the last, 285, at 315
    // of 330.
    const std::vector<Shot> shots = {
        {30, [](NUIStoreLayer* s) { s->onGunInfoSelectCallBack(GUN_JIQIANG_1); }, "store_main.png"},
        {70, [](NUIStoreLayer* s) {
             s->onGunInfoSelectCallBack(GUN_SANDAN_1);
             auto& done = GameWorld::shared()->m_vCompletedTeaching;
             // Takes step 102 out of the finished ones so that the dialog brings up its hint; it
             // must happen before buy is pressed.
             done.erase(std::remove(done.begin(), done.end(), 102), done.end());
             s->onBuyGunPressed();
         }, "store_buy_dialog.png"},
        {105, [](NUIStoreLayer* s) { s->onFourGunPressedCallBack(1); }, "store_equip_panel.png"},
        {140, [](NUIStoreLayer* s) { s->onSkillUpdatePressedCallBack(); }, "store_skill_view.png"},
        {180, [](NUIStoreLayer* s) { s->addChild(UIChoosePlayer::create(), 100, kPlayerDialogTag); }, "store_player_panel.png"},
        {215, [](NUIStoreLayer* s) {
             // Both player dialogs use the same tag, so the old one has to go before the new one
             // is added.
             s->removeChildByTag(kPlayerDialogTag);
             s->addChild(UIChoosePlayerUpdate::create(), 100, kPlayerDialogTag);
         }, "store_player_upgrade.png"},
        {250, [](NUIStoreLayer* s) {
             s->removeChildByTag(kPlayerDialogTag);
             s->onGunInfoSelectCallBack(GUN_JIQIANG_1);
             s->showTeaching(104);
         }, "store_tutorial_hint.png"},
        {285, [](NUIStoreLayer* s) {
             // The hint that the previous entry brought up hangs on the store under this tag and
             // is not covered by the common clean-up.
             s->removeChildByTag(1006);
             // Unlocks the guns from 0 up to GUN_HUOJIANTONG by number, so that the list can be
             // shown at its far end with that gun selected.
             for (int gun = 0; gun <= GUN_HUOJIANTONG; ++gun) PlayerData::shared()->doUnClockAGun(static_cast<GunType>(gun));
             s->updateCurGunInfoShow();
             // Sets the list to the lower limit of its movement directly, without a scripted drag.
             s->getGunList()->getm_pContainerLayer()->setPositionX(s->getGunList()->getminMove());
             s->onGunInfoSelectCallBack(GUN_HUOJIANTONG);
         }, "store_gun_list_end.png"},
    };
    std::vector<int> distinctColours;
    options.onFrame = [&](int frame) {
        NUIStoreLayer* screen = store();
        if (!screen) return;
        for (const Shot& shot : shots) {
            if (frame == shot.openAt) {
                // Close what the last picture opened, so each shows one screen.
                while (screen->getChildByTag(NUIStoreLayer::kBuyDialogTag)) screen->removeChildByTag(NUIStoreLayer::kBuyDialogTag);
                if (SelectGunToGamingLayer* panel = childOfStore<SelectGunToGamingLayer>()) panel->removeFromParent();
                screen->hideSlotMarker();
                shot.open(screen);
            }
            // Only the entry due at this frame goes on to be saved and measured.
            if (frame != shot.openAt + 30) continue;
            renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + shot.file).c_str());
            std::vector<uint8_t> pixels;
            int width = 0, height = 0;
            renderer->readFramePixels(pixels, width, height);
            // One flag per colour at four bits a channel: 16 * 16 * 16 = 4096. Near shades fall
            // together, so slight noise does not count as many colours.
            std::vector<bool> seen(4096, false);
            int distinct = 0;
            for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7) {
                // Keeps the top four bits of each channel: red 255, green 128, blue 0 gives 15, 8
                // and 0, so key 15 * 256 + 8 * 16 = 3968.
                const int key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
                if (!seen[key]) seen[key] = true, ++distinct;
            }
            distinctColours.push_back(distinct);
        }
        // The skill view is not removed by the clean-up above, so it is closed here, after its
        // picture at 170 and before the player panel opens at 180.
        if (frame == 175) screen->onExitSkillUpdateLayer();
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new StoreApplication([](GameWorld* world) {
        returningPlayerWithMoney(world);
        PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
        PlayerData::shared()->doUnClockAGun(GUN_SANDAN_1);
        world->m_mapEquipGun[1] = GUN_JIQIANG_1;
        // Some upgrades are set beforehand, so the pictures show raised grades as well as the
        // starting ones.
        world->m_aGunGrade[GUN_JIQIANG_1][GUN_ATTR_HURT] = 2;
        world->m_aSkillGrade[0] = 6;
        PlayerData::shared()->setPlayerLevel(4);
        // Called after the level is set, so that the player's details are worked out from level 4.
        PlayerData::shared()->updatePlayerLevelInfo();
    }));
    // A result is matched to its file by position, which holds as long as the entries are saved in
    // list order. A store that never appeared leaves the list short and stops the test here.
    ASSERT_EQ(distinctColours.size(), shots.size());
    // A flat picture would count 1 colour; more than 40 means that real content was drawn.
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_GT(distinctColours[i], 40) << shots[i].file;
}

} // namespace
