// For the menu screen tests: a running scene on a clean director, frames of 1/60 s with the
// game clock following them, touches, a handler below everything that counts the touches
// that get through, and the menu side's atlases and layouts from the game files.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "GameSingletons.h"
#include "TouchFloor.h"
#include "data/GameWorld.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/Transition.h"

namespace menutest {

using Floor = testsupport::TouchFloor;

inline engine::SpriteFrame* solidFrame(int w, int h)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4), 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(pixels.data(), w, h, false);
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        engine::Clock::useManualTime(1600000000LL * 1000000LL);
        restartScene();
    }
    // A new running scene on a clean director, with the floor at its bottom.
    void restartScene()
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        scene_ = engine::Scene::create();
        scene_->retain();
        engine::Director::getInstance()->runWithScene(scene_);
        floor_ = Floor::create();
        scene_->addChild(floor_, -1000);
        frame();
    }
    void TearDown() override
    {
        engine::Director::purge();
        engine::safeRelease(scene_);
        engine::Clock::useSystemTime();
        engine::setLogToConsole(true);
    }
    static void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            engine::Clock::advance(1.0 / 60.0);
            engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }
    static void touch(engine::TouchPhase phase, float x, float y, int id = 1)
    {
        engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(id, phase, engine::Vec2(x, y));
    }
    static void tap(float x, float y)
    {
        touch(engine::TouchPhase::Began, x, y);
        frame();
        touch(engine::TouchPhase::Ended, x, y);
        frame();
    }
    // The first node of type T in the running scene, or in the scene a fade leads to.
    template <typename T>
    static T* screenOnShow()
    {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionScene*>(scene)) scene = fade->getInScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* screen = dynamic_cast<T*>(child)) return screen;
        return nullptr;
    }

    engine::Scene* scene_ = nullptr;
    Floor* floor_ = nullptr;
};

// Menu screens with the game's own files: fresh saves, default progress, the menu side's
// atlases and layouts loaded.
class MenuScreenTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        saveDir_ = testsupport::useGameFilesAndFreshSaves("menus");
        testsupport::purgeGameSingletons();
        world_ = GameWorld::shared();
        world_->releaseAndRetainCCSpriteFrameCache_Game2UI();
        world_->addUILayerCache2UI();
    }
    void TearDown() override
    {
        SceneTest::TearDown();
        GameWorld::purgeGameData();
        testsupport::purgeGameSingletons();
        std::string command = "rm -rf '" + saveDir_ + "'";
        (void)std::system(command.c_str());
    }

    std::string saveDir_;
    GameWorld* world_ = nullptr;
};

} // namespace menutest
