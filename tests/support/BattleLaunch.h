// For game tests that run the real game headless: an application that goes straight through
// the loading screen into a story battle, and the files set-up of such a run.
#pragma once

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "data/GameTypes.h"
#include "data/GameWorld.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "scene/LoadingLayer.h"

namespace testsupport {

// Story mode on the 800 x 480 design screen; `setUp` picks the level, the controls, the
// guns and the coins before the loading screen starts. The game data goes with the app.
class BattleApplication : public engine::Application {
public:
    explicit BattleApplication(std::function<void(GameWorld*)> setUp) : setUp_(std::move(setUp)) {}
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        GameWorld* world = GameWorld::shared();
        world->setGamingMode(0);
        setUp_(world);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(LoadingLayer::create());
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    ~BattleApplication() override { GameWorld::purgeGameData(); }

private:
    std::function<void(GameWorld*)> setUp_;
};

// Level 1-1 of the easy story with automatic aim and only the first gun in hand.
inline void firstLevelWithTheFirstGun(GameWorld* world)
{
    world->m_nCurDifficulty = 0;
    world->m_nCurBigLevel = 0;
    world->m_nCurSmallLevel = 0;
    world->m_nControlMode = 0;  // automatic aim
    world->m_mapEquipGun.clear();
    world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
}

// Reads the built and the source resources, saves into a new folder /tmp/ashgrove-<tag>-*
// (returned, with its trailing slash; removed when the program ends) and keeps the audio silent.
inline std::string useGameFilesAndFreshSaves(const std::string& tag)
{
    const std::string saveDir = makeTempFolder(tag);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->reset();
    files->addSearchPath(BUILD_RESOURCES_DIR);
    files->addSearchPath(SOURCE_RESOURCES_DIR);
    files->setWritablePath(saveDir);
    engine::AudioEngine::setOutput(engine::AudioOutput::Silent);
    return saveDir;
}

// Loads an atlas set of the world (GameWorld::gameAtlasSet(), uiAtlasSet()) as the game does.
inline void loadAtlasSet(const std::vector<std::string>& atlases)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& atlas : atlases) {
        // One atlas of the menu set keeps its texture as a PNG.
        const std::string texture = atlas + (atlas == "pic/AshgroveSiege2_UI0" ? ".png" : ".pvr.ccz");
        frames->addSpriteFramesWithFile(atlas + ".plist", texture);
    }
}

} // namespace testsupport
