// A returning player's way into a battle with the mouse, in a real window: this test program
// starts itself again under Xvfb (when xvfb-run is installed) and runs the whole game in the
// launcher's window loop, clicking real SDL mouse events through the main menu, the
// difficulty screen, the scene carousel, the small-level grid, the gun store (where it buys
// the machine gun: the gun in the list, buy, yes) and the store's start.
#include "launcher/HudControls.h"
#include "launcher/Launcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "ReturningPlayer.h"
#include "RealWindow.h"
#include "SelfInXvfb.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UIWidget.h"
#include "engine/Transition.h"
#include "scene/HudLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/StageScene.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/UI_WhetherBuy.h"
#include "scene/advance/Turntable.h"
#include "ScreenSteps.h"

namespace {

namespace fs = std::filesystem;
using launchertest::theWindow;

using scenario::steadyScreen;

// A left click at a design point (the window is 800 x 480, y down).
void click(float x, float y)
{
    // A click is three events in this order: the pointer moves to the spot, then the button goes
    // down and comes up there. They are only queued here, and the window loop handles them when it
    // next reads its events.
    for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        // Window and design have the same size, so only y changes: design y 200 becomes 480 - 200
        // = 280. Fractions are cut off.
        const int wx = static_cast<int>(x), wy = static_cast<int>(480 - y);
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = wx;
            event.motion.y = wy;
            event.motion.windowID = SDL_GetWindowID(theWindow());
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = wx;
            event.button.y = wy;
            event.button.windowID = SDL_GetWindowID(theWindow());
        }
        SDL_PushEvent(&event);
    }
}

// One click on the way to the battle. `ready` is asked on each frame while the step is the next
// one; `where` is a function because the node to click may not exist when the list is written.
// `screen` is only the name noted once the click has been sent.
struct Step {
    const char* screen;
    std::function<bool()> ready;
    std::function<engine::Vec2()> where;  // asked once the screen has stood still for a few frames
    std::function<void()> before = nullptr;  // runs just before the click
};

// Wraps a fixed point as a function, so that it fits Step::where.
std::function<engine::Vec2()> at(float x, float y)
{
    return [x, y] { return engine::Vec2(x, y); };
}

// The middle of a node on the design screen; off the window when there is none.
engine::Vec2 middleOf(const engine::Node* node)
{
    if (!node) return engine::Vec2(-1, -1);
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The desktop controls, clicking the next step's spot once its screen is steady.
class ClickingControls : public launcher::HudControls {
public:
    explicit ClickingControls(std::vector<Step> steps) : steps_(std::move(steps))
    {
        setAimOrigin(&HudLayer::heroScreenPosition);
    }
    void onFrame(float dt) override
    {
        if (next_ < steps_.size()) {
            // Counts frames in a row: a single frame that is not ready sets the count back to
            // zero, and the click is sent on the twelfth.
            settled_ = steps_[next_].ready() ? settled_ + 1 : 0;
            if (settled_ == 12) {
                // Runs ahead of the click, so what it notes is the state the click has not yet
                // changed.
                if (steps_[next_].before) steps_[next_].before();
                const engine::Vec2 spot = steps_[next_].where();
                click(spot.x, spot.y);
                reached.push_back(steps_[next_].screen);
                ++next_;
                // The next step has to be ready for 12 frames of its own, even if its screen is up
                // already.
                settled_ = 0;
            }
        } else if (GameWorld::exists() && GameWorld::shared()->m_nCurSceneID == SCENE_GAMING &&
                   StageScene::stageScene && StageScene::stageScene->getm_pHero()) {
            // Reached only after the last click, and only while a battle with a hero is on screen.
            // The thirtieth such frame notes the level and ends the run.
            if (++battleFrames == 30) {
                smallLevelInBattle = GameWorld::shared()->m_nCurSmallLevel;
                engine::Director::getInstance()->end();
            }
        }
        // The ordinary controls still get each frame, after the click has been queued.
        HudControls::onFrame(dt);
    }

    std::vector<std::string> reached;
    int battleFrames = 0, smallLevelInBattle = -1;

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    int settled_ = 0;
};

bool insideXvfb()
{
    // The name has to match the one given to runSelfInXvfb below; otherwise the started copy would
    // skip its test.
    return testsupport::isInsideXvfb("MENU_PATH_INSIDE_XVFB");
}

TEST(MenuPathInside, TheMouseClicksFromTheMainMenuIntoABattle)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by MenuPathInXvfb)";
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("menu-path");
    // The grid step clicks the second level, so the save starts with the first one won.
    testsupport::saveFirstLevelWon();

    auto carouselStill = [] {
        // A steady screen is not enough here, because the carousel on it may still be turning.
        NUIBigLevelLayer* levels = steadyScreen<NUIBigLevelLayer>();
        return levels && levels->getCarousel() && !levels->getCarousel()->getIsMoving();
    };
    // Looks the store up afresh at each call instead of keeping a pointer, and gives null until it
    // is steady. The `where` functions use the result unchecked because `ready` has found the
    // store on that same frame.
    auto store = [] { return steadyScreen<NUIStoreLayer>(); };
    int coinsBeforeBuying = -1, coinsAfterBuying = -1, price = -1;
    bool ownedAfterBuying = false;
    ClickingControls controls({
        {"main menu", [] { return steadyScreen<UIMainMenuLayer>() != nullptr; }, at(400, 200)},
        {"difficulty", [] { return steadyScreen<UIDifficultyChooseLayer>() != nullptr; }, at(166, 231)},
        {"carousel", carouselStill, at(400, 170)},
        {"level grid",
         [] {
             NUIBigLevelLayer* levels = steadyScreen<NUIBigLevelLayer>();
             return levels && levels->getGrid() != nullptr;
         },
         at(276 + 197, 78 + 224)},
        {"store", [=] { return store() != nullptr; }, [=] { return middleOf(store()->gunListItem(GUN_JIQIANG_1)); }},
        {"machine gun shown", [=] { return store() && store()->getShownGun() == GUN_JIQIANG_1; },
         [=] { return middleOf(store()->getWidget("btn_buy")); }},
        {"buy dialog", [=] { return store() && store()->getChildByTag(NUIStoreLayer::kBuyDialogTag); },
         [=] {
             auto* dialog = dynamic_cast<UI_WhetherBuy*>(store()->getChildByTag(NUIStoreLayer::kBuyDialogTag));
             // Without a dialog or button the spot falls outside the window, so the purchase does
             // not happen and the checks at the end fail.
             return middleOf(dialog ? dialog->getWidget("Button_yes") : nullptr);
         },
         [&] {
             // Noted just before "yes" is clicked, while the price has not been taken yet.
             coinsBeforeBuying = MoneyData::shared()->getCoinsNum();
             price = static_cast<int>(GameWorld::shared()->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_MONEY, 2));
         }},
        {"bought", [=] { return store() && !store()->getChildByTag(NUIStoreLayer::kBuyDialogTag); },
         [=] { return middleOf(store()->getWidget("btn_fire")); },
         [&] {
             // Read once the dialog has gone, so the purchase is over.
             coinsAfterBuying = MoneyData::shared()->getCoinsNum();
             ownedAfterBuying = PlayerData::shared()->isGunHasBuy(GUN_JIQIANG_1);
         }},
    });
    engine::setInputMapper(&controls);
    launcher::LauncherOptions options;
    options.mute = true;
    // An upper limit; a run that goes well ends from ClickingControls after 30 battle frames.
    options.frames = 1500;
    options.saveDir = saveDir;
    EXPECT_EQ(launcher::runLauncher(options, createGameApplication()), 0);
    // The controls are a local variable, so the engine must not keep a pointer to them.
    engine::setInputMapper(nullptr);

    const std::vector<std::string> path = {"main menu", "difficulty", "carousel", "level grid", "store",
                                           "machine gun shown", "buy dialog", "bought"};
    // If a step stalls, the list is shorter and its last entry names the last screen that was
    // clicked.
    EXPECT_EQ(controls.reached, path);
    EXPECT_EQ(controls.battleFrames, 30) << "the battle started and ran";
    EXPECT_EQ(controls.smallLevelInBattle, 1) << "the second level, the one clicked in the grid";
    EXPECT_GT(price, 0);
    EXPECT_EQ(coinsAfterBuying, coinsBeforeBuying - price) << "the machine gun's price was taken";
    EXPECT_TRUE(ownedAfterBuying);
}

TEST(MenuPathInXvfb, ClicksThroughTheMenusIntoABattle)
{
    // Keeps the started copy from starting copies of its own.
    if (insideXvfb()) GTEST_SKIP() << "this is the copy inside Xvfb";
    if (testsupport::xvfbToolsMissing()) GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    const testsupport::XvfbRun run = testsupport::runSelfInXvfb("MENU_PATH_INSIDE_XVFB", "MenuPathInside.*", "menu-path-log");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0) << run.output;
    // A copy whose test was skipped or not found would also exit with 0, so the output has to say
    // that one test passed.
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

} // namespace
