/*
 * Spreads the start-up work over frames: init shows the logo and schedules update, and each update
 * advances m_nLoadStep and runs at most one step of the switch. Records come first, then the
 * interface caches, then sounds and settings, and last the change of scene. That last step goes to
 * the main menu unless the launch argument names a valid level, in which case
 * startLevelForDevelopment takes over.
 */
#include "scene/UILoadingGameLayer.h"

#include "DevelopmentStart.h"
#include "data/GameRecord.h"
#include "scene/PlayerSettings.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LaunchSettings.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "platform/MusicHelper.h"
#include "scene/UIMainMenuLayer.h"

bool UILoadingGameLayer::init()
{
    if (!engine::Layer::init()) return false;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    m_pBackground = engine::Sprite::create(files->fullPathForFilename("fengmianbeij.png"));
    // Its z of 100 puts this picture beneath the backdrop, which is added at 10000.
    if (m_pBackground) {
        m_pBackground->setPosition(400, 240);
        addChild(m_pBackground, 100);
    }
    // The logo sits on the menu's own night sky: on white, its few frames flashed before the
    // dark menu came.
    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(20, 12, 30, 255));
    if (engine::Texture2D* logoTexture = engine::TextureCache::getInstance()->addImage("extension/logo1.png")) {
        if (engine::Sprite* logo = engine::Sprite::createWithTexture(logoTexture, engine::Rect(0, 0, 2126, 857))) {
            logo->setPosition(400, 240);
            // Scales the 2126 wide picture to 800 units and its height of 857 to about 322;
            // centred on x 400, it spans 0 to 800.
            logo->setScale(0.37629351f);
            backdrop->addChild(logo);
        }
    }
    addChild(backdrop, 10000);
    scheduleUpdate();
    return true;
}

bool UILoadingGameLayer::startLevelForDevelopment(int big, int small)
{
    // The range is checked before GameWorld is touched, so a refused level leaves the world as it
    // was and the caller can go on to the main menu.
    if (big < 1 || big > GameWorld::kBigLevels || small < 1 || small > GameWorld::kSmallLevels) {
        engine::logAt(engine::LogLevel::Warning, "no level %d:%d; starting at the main menu", big, small);
        return false;
    }
    GameWorld* world = GameWorld::shared();
    world->setGamingMode(0);
    // The arguments count from 1 and the stored indices from 0: level 2:3 is kept as 1 and 2. Mode
    // and indices are set before the scene change is requested.
    world->m_nCurBigLevel = big - 1;
    world->m_nCurSmallLevel = small - 1;
    engine::log("development start in level %d:%d", big, small);
    world->replaceToLoading();
    return true;
}

void UILoadingGameLayer::update(float)
{
    // The counter starts at -1, so the first update makes it 0 and case 2 runs on the third.
    // Updates after step 5 fall to the default and do nothing.
    m_nLoadStep += 1;
    engine::log("and_test_  %d", m_nLoadStep);
    GameWorld* world = GameWorld::shared();
    switch (m_nLoadStep) {
    case 2:
        // A first launch has to write the records before the read that follows.
        if (GameRecord::isFirstLaunch()) GameRecord::writeRMS();
        GameRecord::readRMS();
        break;
    case 3:
        world->releaseAndRetainCCSpriteFrameCache_Game2UI();
        world->addUILayerCache2UI();
        break;
    case 4:
        MusicHelper::shared()->loadCOMMONEffect();
        MusicHelper::shared()->loadUIEffect();
        PlayerSettings::loadAndApply();
        break;
    case 5: {
        const DevelopmentStart start = DevelopmentStart::parse(engine::launchSettings().startArgument);
        // This break leaves the switch; without it the main menu would replace the battle just
        // requested.
        if (start.asksForLevel() && startLevelForDevelopment(start.bigLevel, start.smallLevel)) break;
        engine::Director::getInstance()->replaceScene(UIMainMenuLayer::scene());
        world->m_nCurSceneID = SCENE_MAIN_MENU;
        MusicHelper::shared()->playMusic("raw/menu.mp3", true);
        break;
    }
    default:
        break;
    }
}
