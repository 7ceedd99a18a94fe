// Steady battle frames allocate nothing: the largest story map with the hero walking under
// a held move stick, the HUD with its read-outs, drawn into a renderer that drops the quads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "BattleLaunch.h"
#include "QuadCountingRenderer.h"
#include "AllocationCounter.h"
#include "data/GameWorld.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "scene/HudLayer.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

namespace {

// Drops the quads and counts those of the latest frame.
struct DroppingRenderer : testsupport::QuadCountingRenderer {
    void beginFrame(const engine::Color4B&) override { quads = 0; }
};

// Story level 6-8, the largest map, straight from its loading screen.
void setUpBattle(GameWorld* world)
{
    world->m_nCurBigLevel = 5;
    world->m_nCurSmallLevel = 7;
}

TEST(BattleFrameAllocation, WalkingOnTheLargestMapWithTheHudAllocatesNothing)
{
    engine::setLogToConsole(false);
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("alloc");

    DroppingRenderer renderer;
    engine::HeadlessOptions options;
    options.frames = 320;
    options.renderer = &renderer;
    // The finger lands at frame 140 and turns slowly from right to up until the end.
    std::string script = "140 1 began 120 95\n";
    for (int f = 141; f < 320; f += 3) {
        const float a = static_cast<float>(f - 141) * 0.009f;
        script += std::to_string(f) + " 1 moved " + std::to_string(95 + 60 * std::cos(a)) + " " +
                  std::to_string(95 + 60 * std::sin(a)) + "\n";
    }
    options.touches = engine::TouchScript::parse(script);

    uint64_t atStart = 0, atEnd = 0;
    engine::Vec2 startPos, endPos;
    int quadsDrawn = 0;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        if (!stage || !stage->getm_pHero()) return;
        if (frame == 200) {
            // The zombie-cry timer re-arms itself with new actions every few seconds; that
            // is a timer event, not a steady frame, so it is stopped for the count.
            for (engine::Node* child : stage->getChildren())
                if (typeid(*child) == typeid(engine::Node)) child->stopAllActions();
            startPos = stage->getm_pHero()->getPosition();
            atStart = testsupport::allocationCount();
        }
        if (frame == 319) {
            atEnd = testsupport::allocationCount();
            endPos = stage->getm_pHero()->getPosition();
            quadsDrawn = renderer.quads;
        }
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUpBattle));

    ASSERT_GT(atStart, 0u) << "the battle was running at frame 200";
    EXPECT_GT(startPos.distance(endPos), 50.0f) << "the hero walked";
    EXPECT_GT(quadsDrawn, 50) << "the map and the HUD were drawn";
    EXPECT_EQ(atEnd - atStart, 0u) << "allocations in 119 steady battle frames";

    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
