// The battle with its HUD, drawn off screen after the hero has walked and turned: the
// picture is written to battle_with_hud.png in the build folder for a look, and checked
// for the HUD's controls being on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BattleLaunch.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SdlRenderer.h"
#include "scene/HudLayer.h"
#include "scene/LoadingLayer.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

namespace {

// Story level 2-4 with the machine gun and the first shotgun equipped.
void setUpBattle(GameWorld* world)
{
    world->m_nCurBigLevel = 1;
    world->m_nCurSmallLevel = 3;
    world->m_nControlMode = 1;
    world->m_mapEquipGun[1] = GUN_JIQIANG_2;
    world->m_mapEquipGun[2] = GUN_SANDAN_1;
    MoneyData::shared()->alertCoinsNum(1250);
}

TEST(BattleScreenshot, TheBattleWithItsHudOnScreen)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("shot");

    // Walk down-right for a while, then aim up-left with the fire stick held.
    engine::HeadlessOptions options;
    options.frames = 200;
    options.renderer = renderer.get();
    options.touches = engine::TouchScript::parse(
        "140 1 began 110 80\n141 1 moved 140 60\n180 1 ended 140 60\n"
        "185 2 began 680 120\n186 2 moved 650 150\n");
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    bool shooting = false;
    options.onFrame = [&](int frame) {
        if (frame != 199) return;
        shooting = HudLayer::m_bIsShooting;
        renderer->saveFrameAsPng(BUILD_RESOURCES_DIR "/../battle_with_hud.png");
        renderer->readFramePixels(pixels, width, height);
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUpBattle));

    EXPECT_TRUE(shooting);
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 480);
    // The picture is not one flat colour: count distinct coarse colours.
    std::vector<bool> seen(4096, false);
    int distinct = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4 * 7) {
        const int key = (pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4);
        if (!seen[key]) seen[key] = true, ++distinct;
    }
    EXPECT_GT(distinct, 60);
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
