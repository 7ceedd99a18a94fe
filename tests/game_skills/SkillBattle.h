// Shared set-up of the skill tests: a real story battle built by the loading screen,
// headless at 60 frames a second with a fixed seed, and a script of steps run after chosen
// frames while the battle is on screen. Taps go through the touch dispatcher like fingers.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "BattleLaunch.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"

namespace skillstest {

constexpr float kFrame = 1.0f / 60.0f;
// The battle is on screen and running from about frame 130.
constexpr int kBattleUp = 140;

// Frames from the start of a step: seconds at 60 frames a second.
inline int framesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

inline void tapAt(const engine::Vec2& at, int id = 7)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    touches->dispatchTouch(id, engine::TouchPhase::Began, at);
    touches->dispatchTouch(id, engine::TouchPhase::Ended, at);
}

// Runs the battle that `setUp` selects for `frames` frames; `steps` maps a frame to what is
// done after it (the stage is there from kBattleUp on).
class SkillBattle {
public:
    using Step = std::function<void(StageScene&)>;
    std::multimap<int, Step> steps;
    // Adds a step after `frame` (several may share a frame; they run in the order added).
    void at(int frame, Step step) { steps.emplace(frame, std::move(step)); }
    std::function<void(GameWorld*)> setUp = [](GameWorld* world) {
        world->m_nCurBigLevel = 0;
        world->m_nCurSmallLevel = 2;  // a plain story level: no tutorial
    };

    engine::Renderer* renderer = nullptr;  // draws every frame when set

    void run(int frames)
    {
        engine::setLogToConsole(false);
        const std::string saveDir = testsupport::useGameFilesAndFreshSaves("skills");
        HudLayer::dialogOpeners() = HudLayer::DialogOpeners();
        engine::HeadlessOptions options;
        options.frames = frames;
        options.renderer = renderer;
        options.onFrame = [this](int frame) {
            auto range = steps.equal_range(frame);
            if (range.first == range.second) return;
            ASSERT_NE(StageScene::stageScene, nullptr) << "the battle is up at frame " << frame;
            for (auto it = range.first; it != range.second; ++it) it->second(*StageScene::stageScene);
        };
        engine::HeadlessPlatform platform(options);
        platform.run(new testsupport::BattleApplication(setUp));
        const std::string command = "rm -rf '" + saveDir + "'";
        (void)std::system(command.c_str());
        engine::setLogToConsole(true);
    }
};

} // namespace skillstest
