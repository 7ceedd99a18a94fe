// A machine-gun burst to the right and a shotgun fan upwards in a loaded battle, drawn off
// screen: the picture is written to weapons_burst_and_fan.png in the build folder for a
// look, and the bullets on the map at that moment are counted by kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
#include "sprite/Bullet.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {

// Story level 2-4 with the machine gun and the second shotgun equipped.
void setUpBattle(GameWorld* world)
{
    world->m_nCurBigLevel = 1;
    world->m_nCurSmallLevel = 3;
    world->m_nControlMode = 1;
    world->m_mapEquipGun[1] = GUN_JIQIANG_2;
    world->m_mapEquipGun[2] = GUN_SANDAN_2;
    MoneyData::shared()->alertCoinsNum(1250);
}

TEST(WeaponBurstScreenshot, AMachineGunBurstAndAShotgunFan)
{
    engine::setLogToConsole(false);
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const std::string saveDir = testsupport::useGameFilesAndFreshSaves("guns");

    // The machine gun fires to the right from frame 150 until the finger lifts at 172; at
    // frame 174 the shotgun is taken and pulled once upwards; the picture is frame 177.
    engine::HeadlessOptions options;
    options.frames = 179;
    options.renderer = renderer.get();
    options.touches = engine::TouchScript::parse("150 2 began 760 90\n172 2 ended 760 90\n");
    int streamBullets = 0, pellets = 0;
    GunType burstGun = GUN_NONE;
    options.onFrame = [&](int frame) {
        StageScene* stage = StageScene::stageScene;
        WeaponManager* weapons = stage ? stage->getm_pWeaponManager() : nullptr;
        HudLayer* hud = stage ? stage->getm_pHud() : nullptr;
        Hero* hero = stage ? stage->getm_pHero() : nullptr;
        if (!weapons || !hud || !hero) return;
        if (frame == 149) hud->changeGun(1);
        if (frame == 160) burstGun = weapons->getCurGunType();
        if (frame == 174) {
            hud->changeGun(2);
            hero->setm_fRadians(1.5707963f);
            weapons->createABullet(weapons->getCurGunType());
        }
        if (frame != 177) return;
        for (engine::Ref* r : *weapons->getm_pBullets()) {
            auto* b = static_cast<Bullet*>(r);
            if (b->getm_nClass_Id() == BULLET_KIND_MACHINE_GUN) ++streamBullets;
            if (b->getm_nClass_Id() == BULLET_KIND_PELLET) ++pellets;
        }
        renderer->saveFrameAsPng(BUILD_RESOURCES_DIR "/../weapons_burst_and_fan.png");
    };
    engine::HeadlessPlatform platform(options);
    platform.run(new testsupport::BattleApplication(setUpBattle));

    EXPECT_EQ(burstGun, GUN_JIQIANG_2);
    EXPECT_GE(streamBullets, 4) << "a burst in the air";
    EXPECT_EQ(pellets, 7) << "the whole fan in the air";
    std::string command = "rm -rf '" + saveDir + "'";
    (void)std::system(command.c_str());
    engine::setLogToConsole(true);
}

} // namespace
