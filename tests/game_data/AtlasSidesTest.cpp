// Each side keeps only its own atlases: a battle reached from the main menu holds none of
// the menu side's own atlases, and the menu reached from a battle none of the battle's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "scene/StageScene.h"

namespace {

// Runs the whole game without a display, from the main menu into a battle and back, and notes
// which atlases of the side just left are still loaded. A scripted touch starts the battle, and
// from there the frame callback leads the run by watching the current scene id. It waits 40 frames
// after each arrival before it takes a reading. The readings stay in local variables and are
// checked after the game has shut down, so a failed assertion cannot skip the clean-up.
std::string textureOf(const std::string& atlas)
{
    return atlas + (atlas == "pic/AshgroveSiege2_UI0" ? ".png" : ".pvr.ccz");
}

// The atlases of `side` that `other` does not share and that are still loaded.
std::vector<std::string> loadedOnlyIn(const std::vector<std::string>& side, const std::vector<std::string>& other)
{
    std::vector<std::string> loaded;
    for (const std::string& atlas : side) {
        // Atlases used by both sides may stay loaded across the change, so they do not count.
        if (std::find(other.begin(), other.end(), atlas) != other.end()) continue;
        // Either trace is enough: a texture left in its cache or sprite frames still registered
        // for the atlas.
        if (engine::TextureCache::getInstance()->textureForKey(textureOf(atlas)) ||
            engine::SpriteFrameCache::getInstance()->isAtlasLoaded(atlas + ".plist"))
            loaded.push_back(atlas);
    }
    return loaded;
}

TEST(AtlasSides, EachSideHoldsOnlyItsOwnAtlases)
{
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("atlases");
    engine::HeadlessOptions options;
    // The upper limit of the run. If it ends before both readings, the flags below stay false and
    // the test fails.
    options.frames = 400;
    options.touches = engine::TouchScript::parse("20 1 began 400 200\n22 1 ended 400 200\n");  // story start
    int battleFrame = -1, menuAgainFrame = -1;
    std::vector<std::string> menuAtlasesInBattle, battleAtlasesInMenu;
    bool checkedBattle = false, checkedMenu = false;
    options.onFrame = [&](int frame) {
        GameWorld* world = GameWorld::exists() ? GameWorld::shared() : nullptr;
        // The callback also runs on frames where the world does not exist yet, and these are
        // passed over.
        if (!world) return;
        if (battleFrame < 0 && world->m_nCurSceneID == SCENE_GAMING) battleFrame = frame;
        // Equality makes this happen on one frame only: a battle first seen at frame 60 is read at
        // frame 100. The reading must come before the request to return to the menu.
        if (battleFrame >= 0 && frame == battleFrame + 40) {
            menuAtlasesInBattle = loadedOnlyIn(GameWorld::uiAtlasSet(), GameWorld::gameAtlasSet());
            checkedBattle = true;
            StageScene::stageScene->doSmtFromGameToUIAndReplace(0);
        }
        // The game also starts in the main menu, so this scene counts as the return only after the
        // battle has been read.
        if (checkedBattle && menuAgainFrame < 0 && world->m_nCurSceneID == SCENE_MAIN_MENU) menuAgainFrame = frame;
        if (menuAgainFrame >= 0 && frame == menuAgainFrame + 40) {
            battleAtlasesInMenu = loadedOnlyIn(GameWorld::gameAtlasSet(), GameWorld::uiAtlasSet());
            checkedMenu = true;
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());
    // The singletons go before the save folder that they were using is deleted.
    testsupport::purgeGameSingletons();
    (void)std::system(("rm -rf '" + saveDir + "'").c_str());
    engine::setLogToConsole(true);

    // Without both readings the lists would be empty and the two checks below would pass with
    // nothing tested.
    ASSERT_TRUE(checkedBattle && checkedMenu) << "battle at " << battleFrame << ", menu again at " << menuAgainFrame;
    EXPECT_TRUE(menuAtlasesInBattle.empty()) << "in the battle: " << ::testing::PrintToString(menuAtlasesInBattle);
    EXPECT_TRUE(battleAtlasesInMenu.empty()) << "in the menu: " << ::testing::PrintToString(battleAtlasesInMenu);
}

} // namespace
