// A returning player's way into a story battle, headless: main menu, difficulty screen,
// the scene carousel (a side scene tapped to the front, then the first scene back and
// opened), the small-level grid, the battle of the chosen level and, leaving it, back to
// the carousel, through the gun store's start button. Each screen is drawn
// off screen into the build folder (level_select_*.png) for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "ReturningPlayer.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "engine/Touch.h"
#include "engine/Transition.h"
#include "scene/BattleStart.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/StageScene.h"
#include "extension/advance/SpriteButton.h"
#include "scene/UIBeforeGameStore.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIMainMenuLayer.h"
#include "scene/advance/Turntable.h"
#include "ScreenSteps.h"

namespace {

using scenario::steadyScreen;

// Sends the press and the release within one frame, straight to the director's dispatcher and not
// through a touch script, because the moment of each tap depends on when its screen is ready.
// Coordinates are points of the 800 x 480 design size.
void tapAt(float x, float y)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(1, engine::TouchPhase::Began, engine::Vec2(x, y));
    touches->dispatchTouch(1, engine::TouchPhase::Ended, engine::Vec2(x, y));
}

// Carousel item position on screen for an angle in degrees (the carousel's layer is 800 x
// 480 centred on (400, 245), so its own space sits 5 points below the screen's).
engine::Vec2 onCarousel(float degrees)
{
    const float radians = degrees / 57.29578f;
    // The front scene stands at 270 degrees, which gives (400, 170), the point the steps tap to
    // open it. Its neighbours are 60 degrees to either side: -30 gives about (595, 210) on the
    // right and 210 about (205, 210) on the left.
    return engine::Vec2(400 + 225 * std::cos(radians), 250 + 80 * std::sin(radians));
}

// Runs in two phases from one frame callback: first the scripted steps, one after another, then
// the battle they lead to, timed from the frame on which it appears. The results are gathered in
// locals that start at -1 for "never happened" and are checked after the run.
TEST(LevelSelectScenario, ReturningPlayerGoesThroughTheLevelScreensIntoTheChosenBattle)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("levels");
    // Must come before the application starts. With the first level won in the saves, the main
    // menu's start leads to the difficulty screen and not straight into a battle.
    testsupport::saveFirstLevelWon();

    // Each step waits for its screen to stand still for a few frames, then acts once.
    struct Step {
        // Asked once a frame until it has held long enough. Later steps use the level screen
        // without a null check, relying on the steps before them to have brought it up.
        std::function<bool()> ready;
        std::function<void()> act;
    };
    // Frames in a row on which the current step was ready; a single frame that is not ready sets
    // it back to 0.
    int settled = 0;
    auto shot = [&](const char* name) {
        // Without an off-screen renderer the scenario still runs and only the pictures are left
        // out.
        if (renderer) renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + name).c_str());
    };
    int frontAfterSideTap = -1, selectedAfterSideTap = -1, scenesOpenedEarly = 0;
    std::vector<Step> steps = {
        {[] { return steadyScreen<UIMainMenuLayer>() != nullptr; }, [] { tapAt(400, 200); }},
        {[] { return steadyScreen<UIDifficultyChooseLayer>() != nullptr; },
         [&] { shot("level_select_difficulty.png"); tapAt(166, 231); }},
        {[] {
             NUIBigLevelLayer* levels = steadyScreen<NUIBigLevelLayer>();
             return levels && levels->getCarousel() && !levels->getCarousel()->getIsMoving();
         },
         [&] { shot("level_select_carousel.png"); const engine::Vec2 p = onCarousel(-30); tapAt(p.x, p.y); }},
        {[] { return !steadyScreen<NUIBigLevelLayer>()->getCarousel()->getIsMoving(); },
         [&] {
             Turntable* carousel = steadyScreen<NUIBigLevelLayer>()->getCarousel();
             // The tap at -30 degrees brought the right-hand neighbour, index 1, to the front. The
             // world's chosen scene follows the carousel even though that scene is locked.
             frontAfterSideTap = carousel->getCurShowItem();
             selectedAfterSideTap = GameWorld::shared()->m_nCurBigLevel;
             shot("level_select_carousel_locked.png");
             // The locked scene in front opens nothing.
             tapAt(400, 170);
         }},
        {[] { return !steadyScreen<NUIBigLevelLayer>()->getCarousel()->getIsMoving(); },
         [&] {
             // Adds 1 if the tap on the locked scene opened its grid. The check comes after the
             // settling frames, so a grid that appears a little late is caught as well.
             scenesOpenedEarly += steadyScreen<NUIBigLevelLayer>()->getGrid() != nullptr;
             // The first scene is now the left-hand neighbour, at 210 degrees; this tap turns it
             // back to the front.
             const engine::Vec2 p = onCarousel(210);
             tapAt(p.x, p.y);
         }},
        {[] {
             NUIBigLevelLayer* levels = steadyScreen<NUIBigLevelLayer>();
             return levels->getCarousel() && !levels->getCarousel()->getIsMoving();
         },
         [] { tapAt(400, 170); }},
        {[] { return steadyScreen<NUIBigLevelLayer>()->getGrid() != nullptr; },
         [&] { shot("level_select_levels.png"); tapAt(276 + 197, 78 + 224); }},
        // The chosen level's store: its start button.
        {[] { return steadyScreen<NUIStoreLayer>() != nullptr; }, [] { tapAt(690, 102); }},
    };
    // Index of the step being waited for. It equals steps.size() once all have acted, which is
    // both the sign for the second phase and the first thing checked at the end.
    size_t next = 0;
    int backOnCarousel = -1;
    int battleFrame = -1, strengthInBattle = -1, smallLevelInBattle = -1, sceneBeforeBattle = -1;
    engine::HeadlessOptions options;
    // Fifteen seconds at 60 frames a second, as an upper limit; the return to the carousel ends
    // the run sooner.
    options.frames = 900;
    options.renderer = renderer.get();
    options.onFrame = [&](int frame) {
        GameWorld* world = GameWorld::exists() ? GameWorld::shared() : nullptr;
        if (next < steps.size()) {
            // For example, 11 ready frames followed by one that is not start the count again from
            // 0.
            settled = steps[next].ready() ? settled + 1 : 0;
            if (settled == 12) {
                // The index moves on and the count is cleared, so the next step needs 12 ready
                // frames of its own and cannot act on what is left of this screen.
                steps[next++].act();
                settled = 0;
            }
        } else if (world && world->m_nCurSceneID == SCENE_LOADING && sceneBeforeBattle < 0) {
            // Looked for only after the last step, so it proves that the store's start button went
            // through the loading screen before the battle.
            sceneBeforeBattle = SCENE_LOADING;
        }
        if (world && battleFrame < 0 && world->m_nCurSceneID == SCENE_GAMING) {
            // Taken once, on the first gaming frame; the picture 30 frames later and the exit
            // after 40 are counted from it.
            battleFrame = frame;
            strengthInBattle = MoneyData::shared()->getStrengthValue(false);
            smallLevelInBattle = world->m_nCurSmallLevel;
        }
        if (battleFrame >= 0 && frame == battleFrame + 30) shot("level_select_battle.png");
        // Leaving the battle from the pause screen goes back to the scene carousel.
        if (battleFrame >= 0 && frame == battleFrame + 40 && StageScene::stageScene)
            StageScene::stageScene->doSmtFromGameToUIAndReplace(3);
        // Only frames after the exit count, and the scene id must have changed, so the carousel
        // seen before the battle cannot be mistaken for the return.
        if (battleFrame >= 0 && frame > battleFrame + 40 && backOnCarousel < 0 && world &&
            world->m_nCurSceneID == SCENE_BIG_LEVEL) {
            NUIBigLevelLayer* levels = steadyScreen<NUIBigLevelLayer>();
            if (levels && levels->getCarousel()) {
                backOnCarousel = frame;
                engine::Director::getInstance()->end();
            }
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());

    EXPECT_EQ(next, steps.size());
    EXPECT_EQ(frontAfterSideTap, 1);
    EXPECT_EQ(selectedAfterSideTap, 1);
    EXPECT_EQ(scenesOpenedEarly, 0);
    EXPECT_EQ(sceneBeforeBattle, SCENE_LOADING);
    ASSERT_GE(battleFrame, 0);
    // Counted from 0, so 1 is the second small level, the one tapped in the grid.
    EXPECT_EQ(smallLevelInBattle, 1);
    // The same figure as in the first-launch scenario: 60 less the 5 that a start costs.
    EXPECT_EQ(strengthInBattle, 55);
    EXPECT_GT(backOnCarousel, battleFrame);

    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace

namespace {

// Shows one menu screen, built by `build` once the menu side is loaded, and draws it.
class MenuPictureApplication : public engine::Application {
public:
    // The builder is only stored here. It cannot run yet, because its screen needs the world and
    // the menu's sprite frames, which are loaded at launch.
    explicit MenuPictureApplication(std::function<engine::Node*()> build) : build_(std::move(build)) {}
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        GameWorld* world = GameWorld::shared();
        // Both loading calls have to come before build_(), so that the screen finds its pictures
        // when it is created.
        world->releaseAndRetainCCSpriteFrameCache_Game2UI();
        world->addUILayerCache2UI();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(build_());
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    // Drops the world together with the application, so the mode, coins or strength set for one
    // picture do not carry over to the next.
    ~MenuPictureApplication() override { GameWorld::purgeGameData(); }

private:
    std::function<engine::Node*()> build_;
};

// Needs a renderer that is not null, as the frame is saved without a check; the test below skips
// itself when there is none.
void drawMenuPicture(engine::SdlRenderer* renderer, const char* name, std::function<engine::Node*()> build)
{
    engine::HeadlessOptions options;
    // Frames count from 0, so the picture at frame 39 is taken on the last one, when the screen
    // has had time to finish appearing.
    options.frames = 40;
    options.renderer = renderer;
    options.onFrame = [&](int frame) {
        if (frame == 39) renderer->saveFrameAsPng((std::string(BUILD_RESOURCES_DIR "/../") + name).c_str());
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new MenuPictureApplication(std::move(build)));
}

// Makes pictures only and expects nothing of their content. Each builder sets up the state and
// calls the screen's own handlers directly, with no touches and no waiting.
TEST(LevelSelectScenario, TheStrengthNoticeTheDifficultyHintAndTheEndlessGoodsDrawnOffScreen)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("dialogs");
    drawMenuPicture(renderer.get(), "level_select_strength_notice.png", [] {
        GameWorld::shared()->setGamingMode(0);
        // Below the 5 that a start costs, so fromStore() brings up the strength notice instead of
        // a battle.
        MoneyData::shared()->setStrengthValue(2);
        NUIBigLevelLayer* levels = NUIBigLevelLayer::create();
        levels->replaceToLittle(false);
        BattleStart::fromStore(levels, nullptr);
        return levels;
    });
    drawMenuPicture(renderer.get(), "level_select_difficulty_hint.png", [] {
        UIDifficultyChooseLayer* screen = UIDifficultyChooseLayer::create();
        // Calls the handler with the third button, as a press on it would, to have its hint in the
        // picture.
        screen->onDifficultyPressed(screen->getDifficultyButton(2));
        return screen;
    });
    drawMenuPicture(renderer.get(), "level_select_endless_goods.png", [] {
        GameWorld::shared()->setGamingMode(1);
        // Set before the menu and the goods screen are created, so that both are built with this
        // sum.
        MoneyData::shared()->setCoinsValue(1800);
        UIMainMenuLayer* menu = UIMainMenuLayer::create();
        UIBeforeGameStore* goods = UIBeforeGameStore::create(menu);
        menu->addChild(goods, 101);
        goods->onGoodPressed(1);
        goods->onGoodPressed(3);
        return menu;
    });
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
