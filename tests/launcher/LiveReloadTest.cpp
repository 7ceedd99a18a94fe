// The live reload of the designer's files in a real headless game: a table and a layout
// edited while a battle runs reach it (the table at once, the layout when the screen is
// built again, F5), a map and wave file restart the battle once, a broken wave file leaves
// the old waves in use with the reader's message on screen until its repair, and a menu
// layout shows when the menu is built again.
#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "TempFolder.h"

#include "launcher/AssetWatcher.h"
#include "launcher/GameFactory.h"
#include "launcher/ReloadMessage.h"
#include "reload/GameAssetReload.h"

#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transition.h"
#include "engine/UILayer.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "scene/UIMainMenuLayer.h"
#include "sprite/EnemyManager.h"
#include "sprite/EnemyWaveManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Edits a copy of the game's resources while a headless game runs and checks what the game shows
// some frames later. Frame callbacks drive it: a callback first gives the AssetWatcher its turn,
// which works through the fixture's GameAssetReload, and then runs a test step or ends the
// director. Battle tests pass their steps to runBattle; the steps share the test's local
// variables, so a value noted in one can be checked in a later one. An edit needs frames after it
// before its effect is checked, because changes are noticed only when the watcher polls.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary, so the text is written out and closed on
// return, before the watcher's next turn.
void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Changes the first match only. When `from` is missing the test is marked as failed but goes on
// with the text unchanged. The text is taken by value, so the caller's original stays whole for a
// later repair.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "\"" << from << "\" is in the file";
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Also false when there is no stage or HUD, so it says something about the layout only while a
// battle is running.
bool hudHasWidget(const char* name)
{
    HudLayer* hud = StageScene::stageScene ? StageScene::stageScene->getm_pHud() : nullptr;
    return hud && hud->getWidget(name);
}

// Empty when there is no scene, no label with the message's tag, or the label is hidden.
std::string shownMessage()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* label =
        scene ? dynamic_cast<engine::LabelTTF*>(scene->getChildByTag(launcher::ReloadMessage::kTag)) : nullptr;
    return label && label->isVisible() ? label->getString() : std::string();
}

// A stage can exist before its parts do, so each pointer is checked before the next is reached.
// The steps rely on this and use the stage and its wave manager unchecked.
bool battleRunning()
{
    StageScene* stage = StageScene::stageScene;
    return stage && stage->getm_pHud() && stage->getm_pEnemyManager() &&
           stage->getm_pEnemyManager()->getm_pEnemyWaveManager() && GameWorld::shared()->m_nCurSceneID == SCENE_GAMING;
}

// Levels count from zero here, so all zeros is level 1-1.
void firstLevel(GameWorld* world)
{
    world->m_nCurDifficulty = world->m_nCurBigLevel = world->m_nCurSmallLevel = 0;
    world->m_nControlMode = 0;
}

// A battle of level 1-1 reading a copy of the committed resources that the test edits while
// it runs; each step runs once the battle is on screen, the next waits for the one before.
class LiveReload : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Setting RELOAD_LOG in the environment, to whatever value, shows the log while a test
        // runs.
        engine::setLogToConsole(getenv("RELOAD_LOG") != nullptr);
        testsupport::useGameFilesAndFreshSaves("reload");
        testsupport::purgeGameSingletons();
        fs::copy(SOURCE_RESOURCES_DIR, copy.path(), fs::copy_options::recursive);
        // The copy stands where the committed folder would, so the files the tests edit are the
        // ones the game reads.
        engine::FileUtils::getInstance()->setSearchPaths({BUILD_RESOURCES_DIR, copy.path()});
    }
    void TearDown() override
    {
        engine::FileUtils::getInstance()->reset();
        engine::setLogToConsole(true);
    }

    std::string file(const std::string& name) const { return copy.path() + name; }

    // Runs the battle; `steps` run in order, each on a frame of a running battle at least
    // 90 frames after the one before (the watcher polls once a second of frames).
    void runBattle(std::vector<std::function<void()>> steps)
    {
        engine::HeadlessOptions options;
        // An upper limit of 2400 frames. The run normally ends sooner, after the last step; if a
        // battle never gets ready, it ends here and the step count at the bottom fails.
        options.frames = 60 * 40;
        options.seed = 5;
        size_t next = 0;
        int readyFrame = 0;
        // The callback is written before the watcher exists and reaches it through this pointer,
        // which is set before the platform runs.
        launcher::AssetWatcher* watching = nullptr;
        bool wasRunning = false;
        options.onFrame = [&](int frame) {
            if (watching) watching->afterFrame(static_cast<float>(options.frameTime));
            const bool running = battleRunning();
            // Counts the change from not running to running, so a restart is counted once there
            // has been at least one frame without a running battle.
            if (running && !wasRunning) ++battlesBuilt;
            wasRunning = running;
            // Checked ahead of the waiting below, so the run ends on the frame after the last
            // step.
            if (next == steps.size()) {
                engine::Director::getInstance()->end();
                return;
            }
            if (!running || frame < readyFrame) return;
            steps[next++]();
            // A step at frame 200 lets the next one run from frame 290 on, which leaves time for a
            // poll. If the battle is still being rebuilt then, the step waits longer.
            readyFrame = frame + 90;
        };
        launcher::AssetWatcher watcher(copy.path(), &reload);
        watcher_ = &watcher;
        watching = &watcher;
        engine::HeadlessPlatform platform(options);
        platform.run(new testsupport::BattleApplication(firstLevel));
        // These flags are static and outlive the battle, so they are cleared for the next one.
        HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
        watcher_ = nullptr;
        EXPECT_EQ(next, steps.size()) << "every step ran in a running battle";
    }

    testsupport::TempFolder copy{"reload-resources"};
    // Belongs to the fixture rather than to runBattle, so its restart count can still be read
    // after the run.
    GameAssetReload reload;
    launcher::AssetWatcher* watcher_ = nullptr;
    int battlesBuilt = 0;  // battles the loading screen has put on screen so far
};

TEST_F(LiveReload, AnEditedTableReachesTheGameAtOnceAndAnEditedLayoutOnTheScreensNextShow)
{
    const std::string enemies = readText(file("plist/enemyInfo.plist"));
    const std::string hud = readText(file("UI/Game_HudLayer/Game_HudLayer.ExportJson"));
    float hpBefore = 0;

    runBattle({
        [&] {
            // Index 7 gives the hit points: 120 before the edit and 777 after it.
            hpBefore = GameWorld::shared()->getEnemyInfo("chef_1", 7);
            EXPECT_FALSE(hudHasWidget("designer_note"));
            writeText(file("plist/enemyInfo.plist"), replaced(enemies, "<key>hp</key>\n\t\t<integer>120</integer>",
                                                              "<key>hp</key>\n\t\t<integer>777</integer>"));
            writeText(
                file("UI/Game_HudLayer/Game_HudLayer.ExportJson"),
                replaced(hud, "\"children\": [",
                         "\"children\": [\n{\"kind\": \"Panel\", \"name\": \"designer_note\", \"size\": [10, 10]},"));
        },
        [&] {
            EXPECT_EQ(GameWorld::shared()->getEnemyInfo("chef_1", 7), 777.0f) << "was " << hpBefore;
            EXPECT_EQ(battlesBuilt, 1) << "a table or a layout does not restart the battle";
            EXPECT_EQ(shownMessage(), "");
            watcher_->showScreenAgain();  // F5
        },
        [&] {
            EXPECT_EQ(battlesBuilt, 2) << "F5 built the battle again";
            EXPECT_TRUE(hudHasWidget("designer_note"));
            // A map and its wave file saved together.
            writeText(file("map/level11.tmx"), readText(file("map/level11.tmx")) + "\n");
            // An added newline changes the file but not what it holds, so a restart can only come
            // from the change itself.
            writeText(file("out/out11.plist"), readText(file("out/out11.plist")) + "\n");
        },
        [&] { EXPECT_EQ(battlesBuilt, 3) << "the battle restarted once for both files"; },
    });
    EXPECT_EQ(hpBefore, 120.0f);
    // F5 and the pair of files make two restarts. The first battle is not a restart, which is why
    // battlesBuilt reached 3.
    EXPECT_EQ(reload.battleRestarts(), 2);
}

TEST_F(LiveReload, ABrokenWaveFileKeepsTheOldWavesAndShowsItsMessageUntilItReadsAgain)
{
    const std::string waves = readText(file("out/out11.plist"));
    int waveCount = 0;

    engine::LogCapture log;
    runBattle({
        [&] {
            waveCount = StageScene::stageScene->getm_pEnemyManager()->getm_pEnemyWaveManager()->getm_nWaveNum();
            // Half of the text leaves the plist's XML unclosed, so it cannot be read.
            writeText(file("out/out11.plist"), waves.substr(0, waves.size() / 2));
        },
        [&] {
            EXPECT_EQ(battlesBuilt, 1) << "a file that does not read restarts nothing";
            const std::string message = shownMessage();
            EXPECT_NE(message.find("out/out11.plist"), std::string::npos) << message;
            EXPECT_GT(message.size(), std::string("out/out11.plist: ").size()) << "the reader says what is wrong";
            // Builds the battle again while the broken file is still on disk, so the next step can
            // see which waves a new battle gets.
            watcher_->showScreenAgain();
        },
        [&] {
            EXPECT_EQ(battlesBuilt, 2);
            EXPECT_EQ(StageScene::stageScene->getm_pEnemyManager()->getm_pEnemyWaveManager()->getm_nWaveNum(),
                      waveCount)
                << "the restarted battle reads the last wave file that read";
            EXPECT_FALSE(log.contains("cannot be read: the stage has no waves"));
            EXPECT_NE(shownMessage(), "") << "the message stays over the new scene";
            writeText(file("out/out11.plist"), waves);
        },
        [&] {
            EXPECT_EQ(shownMessage(), "");
            EXPECT_EQ(battlesBuilt, 3) << "the repaired wave file restarts the battle";
        },
    });
    EXPECT_GT(waveCount, 0);
    // One restart for F5 and one for the repair; the broken file adds none.
    EXPECT_EQ(reload.battleRestarts(), 2);
}

// The main menu on show (also while a fade leads to it).
UIMainMenuLayer* shownMenu()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // During a fade the running scene is the transition itself, and the menu sits in the scene it
    // leads to.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* menu = dynamic_cast<UIMainMenuLayer*>(child)) return menu;
    return nullptr;
}

TEST_F(LiveReload, AnEditedMenuLayoutIsShownWhenTheMenuIsBuiltAgain)
{
    const std::string layout = file("UI/UI_MainMenuLayer/UI_MainMenuLayer.ExportJson");
    const std::string text = readText(layout);
    launcher::AssetWatcher watcher(copy.path(), &reload);
    engine::HeadlessOptions options;
    options.frames = 400;
    UIMainMenuLayer* firstMenu = nullptr;
    // Both start with the value that fails, so a run that never gets to frame 100 or 200 cannot
    // pass.
    bool newWidgetBeforeF5 = true, newWidgetAfterF5 = false;
    options.onFrame = [&](int frame) {
        watcher.afterFrame(static_cast<float>(options.frameTime));
        // The edit, the first look and the second look are 80 and 100 frames apart, more than the
        // watcher's one second of frames.
        if (frame == 20) {
            firstMenu = shownMenu();
            writeText(layout, replaced(text, "\"children\": [",
                                       "\"children\": [\n{\"kind\": \"Panel\", \"name\": \"designer_note\"},"));
        }
        if (frame == 100) {
            newWidgetBeforeF5 = shownMenu() && shownMenu()->getWidget("designer_note");
            watcher.showScreenAgain();
        }
        if (frame == 200) {
            newWidgetAfterF5 = shownMenu() && shownMenu()->getWidget("designer_note");
            engine::Director::getInstance()->end();
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    // Only tested for null: the menu it points to has been replaced by now and must not be used.
    ASSERT_NE(firstMenu, nullptr) << "the menu was up when the layout changed";
    EXPECT_FALSE(newWidgetBeforeF5) << "the screen on show is not rebuilt under the player";
    EXPECT_TRUE(newWidgetAfterF5);
}

} // namespace
