/*
 * Builds a battle a piece at a time, so that the progress bar can move between the heavy steps.
 * Each update raises a counter and does the work tied to that number. Later steps rest on earlier
 * ones: the stage comes first, then its map, weapons and hero, then the enemies, then the HUD, and
 * at last the two are linked. The layer holds its own references to stage and HUD until it is
 * destroyed, and once the count passes 100 it hands both to a new game scene.
 */
#include "scene/LoadingLayer.h"

#include <cstdio>

#include "GameScene.h"
#include "data/GameWorld.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Transition.h"
#include "map/HTMXTiledMap.h"
#include "platform/MusicHelper.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "scene/UIBaseLoadLayer.h"
#include "sprite/Hero.h"
#include "sprite/EnemyHurtFSPool.h"
#include "sprite/EnemyManager.h"
#include "sprite/PropManager.h"
#include "scene/StageWeaponPorts.h"
#include "sprite/WeaponManager.h"

// Gives back the references the two setters took.
LoadingLayer::~LoadingLayer()
{
    engine::safeRelease(m_pStageScene);
    engine::safeRelease(m_pHudLayer);
}

bool LoadingLayer::init()
{
    if (!engine::Layer::init()) return false;
    m_pProgress = addLoadingPictures(this);
    scheduleUpdate();
    return true;
}

void LoadingLayer::setm_pStageScene(StageScene* stage)
{
    engine::retainAssign(m_pStageScene, stage);
}

void LoadingLayer::setm_pHudLayer(engine::Layer* hud)
{
    engine::retainAssign(m_pHudLayer, hud);
}

void LoadingLayer::update(float)
{
    m_nLoadStep += 1;
    if (m_nLoadStep < 100 && m_pProgress) m_pProgress->setPercentage(m_nLoadStep / 100.0f * 100.0f);
    engine::log("LoadingLayer::update  %d", m_nLoadStep);
    GameWorld* world = GameWorld::shared();
    switch (m_nLoadStep) {
    case 0:
        MusicHelper::shared()->unLoadMusic();
        break;
    case 9:
        world->releaseUILayerCache();
        world->releaseAndRetainCCSpriteFrameCache_UI2Game();
        world->addUILayerCache2Game();
        break;
    case 10:
        setm_pStageScene(StageScene::create());
        EnemyHurtFSPool::shared();
        break;
    case 20: {
        engine::log("LoadingLayer::update  before create setm_pHTMXTiledMap");
        char mapFile[64];
        // Mode 1 starts from the same map each time with its indices set back. Other modes name
        // the map by levels stored from zero: big level 0 and small level 2 load map/level13.tmx.
        if (world->m_nGamingMode == 1) {
            std::snprintf(mapFile, sizeof mapFile, "map/infinitemap_%d.tmx", 1);
            world->m_nInfiniteBigIndex = 1;
            world->m_nInfiniteSmallIndex = 0;
        } else {
            std::snprintf(mapFile, sizeof mapFile, "map/level%d%d.tmx", world->m_nCurBigLevel + 1, world->m_nCurSmallLevel + 1);
        }
        if (m_pStageScene) {
            HTMXTiledMap* map = HTMXTiledMap::create(mapFile);
            m_pStageScene->setm_pHTMXTiledMap(map);
            // The map has to exist before the drops and the hero, since both are placed on it and
            // the hero's start is read from it.
            if (map) m_pStageScene->addChild(map, -1);
            if (map) {
                auto* drops = new PropManager(map, m_pStageScene->propWorld());
                m_pStageScene->setm_pPropManager(drops);
                drops->placeGunGifts();
                drops->makeDropsAhead();
            }
            engine::log("LoadingLayer::update  before create setm_pWeaponManager");
            m_pStageScene->setm_pWeaponManager(createStageWeaponManager());
            engine::log("LoadingLayer::update  before create hero");
            Hero* hero = Hero::create();
            m_pStageScene->setm_pHero(hero);
            if (map && hero) {
                hero->setPosition(map->getm_pHeroPos());
                // A hero lower on the screen gets a higher order and is drawn in front: y 300
                // gives 2147483347, y 200 gives 2147483447.
                map->addChild(hero, static_cast<int>(2147483647 - static_cast<int64_t>(hero->getPositionY())));
                map->setm_pHero(hero);
            }
        }
        break;
    }
    case 40:
        // The enemy manager with its path finder, pools, waves, doors and turrets.
        if (m_pStageScene && m_pStageScene->getm_pHTMXTiledMap()) {
            auto* enemies = new EnemyManager(m_pStageScene->getm_pHTMXTiledMap(), m_pStageScene->enemyWorld());
            m_pStageScene->setm_pEnemyManager(enemies);
            enemies->initEnemys();
        }
        break;
    case 60:
        // The size is copied from the map class's shared values, so it waits until a map has been
        // made.
        if (m_pStageScene && m_pStageScene->getm_pHTMXTiledMap()) {
            StageScene::m_FMapWidth = HTMXTiledMap::m_FMapWidth;
            StageScene::m_FMapHeight = HTMXTiledMap::m_FMapHeight;
        }
        break;
    case 70:
        world->paddingGunAttribute();
        break;
    case 80:
        setm_pHudLayer(HudLayer::create());
        break;
    case 95:
        // The HUD is held as a plain layer, hence the cast. The link goes both ways: the stage
        // receives the stick directions as delegate, and gets the HUD in return.
        if (auto* hud = dynamic_cast<HudLayer*>(m_pHudLayer)) {
            hud->setm_pDelegate(m_pStageScene);
            if (m_pStageScene) m_pStageScene->setm_pHud(hud);
        }
        break;
    case 99: {
        MusicHelper* music = MusicHelper::shared();
        music->unLoadUIEffect();
        music->loadGAMEEffect();
        // Small levels count from zero, so the first two share one track and the later ones use
        // the other.
        const char* track = world->m_nCurSmallLevel <= 1 ? "raw/background1.mp3" : "raw/background2.mp3";
        music->loadMusic(track);
        music->playMusic(track, true);
        break;
    }
    default:
        break;
    }
    // changeToGaming sets the scene ID, so updates that still arrive during the fade do not build
    // a second scene.
    if (m_nLoadStep > 100 && world->m_nCurSceneID != SCENE_GAMING) changeToGaming();
}

// The HUD gets the higher order and so is drawn over the stage. Either may be absent if its
// creation failed, and is then left out.
void LoadingLayer::changeToGaming()
{
    GameScene* scene = GameScene::create();
    if (m_pStageScene) scene->addChild(m_pStageScene, 0);
    if (m_pHudLayer) scene->addChild(m_pHudLayer, 1);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.4f, scene));
    GameWorld::shared()->m_nCurSceneID = SCENE_GAMING;
}
