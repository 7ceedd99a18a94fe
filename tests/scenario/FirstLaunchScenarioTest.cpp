// A new player's first run, headless: start-up, main menu, the first battle's loading
// screen, the battle, and back to the main menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "BattleLaunch.h"
#include "AppDelegate.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Transition.h"
#include "extension/io/RecordStore.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "scene/UILoadingGameLayer.h"
#include "scene/UIMainMenuLayer.h"

namespace {

// The first child of the running scene (or of the scene a transition leads to) of type T.
template <typename T>
T* screenOf(engine::Scene* scene)
{
    if (!scene) return nullptr;
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(scene)) scene = transition->getInScene();
    for (engine::Node* child : scene->getChildren())
        if (auto* screen = dynamic_cast<T*>(child)) return screen;
    return nullptr;
}

class FirstLaunch : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        saveDir_ = testsupport::useGameFilesAndFreshSaves("scenario");
    }

    void TearDown() override
    {
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }

    std::string saveDir_;
};

TEST_F(FirstLaunch, StartUpMenuFirstBattleAndBack)
{
    engine::HeadlessOptions options;
    options.frames = 400;
    // Press the story start button once the menu is up.
    options.touches = engine::TouchScript::parse("20 1 began 400 200\n22 1 ended 400 200\n");

    int menuFrame = -1, loadingFrame = -1, battleFrame = -1, backToMenuFrame = -1;
    bool recordsAfterStartUp = false;
    int coinsAtMenu = -1, strengthAtMenu = -1;
    std::string musicAtMenu, musicInBattle;
    bool battleFramesLoaded = false, menuFramesLoadedAgain = false;
    int loadingStepAtBattle = -1;

    options.onFrame = [&](int frame) {
        engine::Director* director = engine::Director::getInstance();
        GameWorld* world = GameWorld::exists() ? GameWorld::shared() : nullptr;
        engine::Scene* running = director->getRunningScene();
        if (menuFrame < 0 && screenOf<UIMainMenuLayer>(running)) {
            menuFrame = frame;
            recordsAfterStartUp = RecordStore::isExis(MAIN_RECORD_NAME) && RecordStore::isExis(SECOND_RECORD_NAME);
            coinsAtMenu = MoneyData::shared()->getCoinsNum();
            strengthAtMenu = MoneyData::shared()->getStrengthValue(false);
            musicAtMenu = engine::AudioEngine::getInstance()->getBackgroundMusicFile();
        }
        LoadingLayer* loading = screenOf<LoadingLayer>(running);
        if (loading && loadingFrame < 0) loadingFrame = frame;
        if (world && world->m_nCurSceneID == SCENE_GAMING && battleFrame < 0) {
            battleFrame = frame;
            loadingStepAtBattle = loading ? loading->getLoadStep() : -1;
            musicInBattle = engine::AudioEngine::getInstance()->getBackgroundMusicFile();
            battleFramesLoaded = engine::SpriteFrameCache::getInstance()->spriteFrameByName("zidan_01.png") != nullptr;
        }
        // Leave the battle once its fade has finished.
        if (battleFrame >= 0 && frame == battleFrame + 40 && StageScene::stageScene)
            StageScene::stageScene->doSmtFromGameToUIAndReplace(0);
        if (battleFrame >= 0 && frame > battleFrame + 40 && backToMenuFrame < 0 && world &&
            world->m_nCurSceneID == SCENE_MAIN_MENU && screenOf<UIMainMenuLayer>(running)) {
            backToMenuFrame = frame;
            menuFramesLoadedAgain = engine::SpriteFrameCache::getInstance()->spriteFrameByName("zjm_an_kaishi.png") != nullptr;
        }
    };

    engine::HeadlessPlatform platform(options);
    platform.run(createGameApplication());

    // The start-up screen replaces itself on its sixth update (step 5); the menu runs on the next frame.
    EXPECT_EQ(menuFrame, 6);
    EXPECT_TRUE(recordsAfterStartUp);
    EXPECT_EQ(coinsAtMenu, 2000);
    EXPECT_EQ(strengthAtMenu, 60);
    EXPECT_EQ(musicAtMenu, "raw/menu.mp3");

    ASSERT_GT(loadingFrame, menuFrame);
    ASSERT_GT(battleFrame, loadingFrame);
    EXPECT_EQ(loadingStepAtBattle, 101);  // the battle starts on the loading screen's 102nd frame
    EXPECT_EQ(musicInBattle, "raw/background1.mp3");
    EXPECT_TRUE(battleFramesLoaded);
    ASSERT_GT(backToMenuFrame, battleFrame);
    EXPECT_TRUE(menuFramesLoadedAgain);

    // The application object saved at exit: the first start cost 5 strength and cleared the
    // new-player flag.
    GameWorld::shared();
    GameRecord::readRMS();
    EXPECT_EQ(MoneyData::shared()->getStrengthValue(false), 55);
    EXPECT_FALSE(GameWorld::shared()->m_bFirstEnterGame);
    GameWorld::purgeGameData();
}

} // namespace
