/*
 * Ties the platform's application callbacks to the game. Launch prepares the director and runs a
 * scene holding the loading layer; going to the background pauses the battle, then the frames and
 * the music, and coming back restarts only the frames and the music. Progress is saved when the
 * frame loop ends and again on destruction, both times only if the records have been read.
 */
#include "AppDelegate.h"

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/LaunchSettings.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "scene/BattleDialogs.h"
#include "scene/UILoadingGameLayer.h"

engine::Application* createGameApplication()
{
    return new AppDelegate();
}

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    // The save comes first, because the records are written from the live game data that the next
    // call shuts down.
    saveProgress();
    GameWorld::purgeGameData();
}

void AppDelegate::saveProgress()
{
    if (GameRecord::hasReadRecords()) GameRecord::writeRMS();
}

void AppDelegate::frameLoopEnded()
{
    saveProgress();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480);
    director->setAnimationInterval(1.0 / 60);
    // A seed given to the launcher makes the run repeatable; otherwise the clock seeds it.
    const engine::LaunchSettings& launch = engine::launchSettings();
    engine::TimeValue now = engine::Clock::now();
    engine::srand48(launch.seedGiven ? launch.seed : now.seconds + now.microseconds);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(UILoadingGameLayer::create());
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    battledialogs::pauseBattleForBackground();
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance()->resumeBackgroundMusic();
}
