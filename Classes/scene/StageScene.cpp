#include "scene/StageScene.h"

#include <cstdlib>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/PointerStyle.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "game/utils/Tools.h"
#include "engine/Sprite.h"
#include "map/HTMXTiledMap.h"
#include "platform/MusicHelper.h"
#include "scene/HudLayer.h"
#include "scene/NearestEnemyIndicator.h"
#include "scene/StageEnemyWorld.h"
#include "scene/StageHeroPorts.h"
#include "scene/StagePropPorts.h"
#include "scene/UIBaseLoadLayer.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/PropManager.h"
#include "sprite/WeaponManager.h"

StageScene* StageScene::stageScene = nullptr;
engine::Size StageScene::winSize;
float StageScene::m_FMapWidth = 0;
float StageScene::m_FMapHeight = 0;

namespace {
constexpr int kTeachMoveAndShoot = 111;
constexpr int kTeachBomb = 112;
} // namespace

StageScene::StageScene()
    : m_pHeroPorts(std::make_unique<StageHeroPorts>(*this)), m_pEnemyWorld(std::make_unique<StageEnemyWorld>(*this)),
      m_pPropWorld(std::make_unique<StagePropWorld>(*this))
{
}

StageScene::~StageScene()
{
    // The map may keep the hero a little longer; it must not reach a freed stage.
    if (m_pHero) m_pHero->setPorts(HeroPorts());
    unscheduleUpdate();
    if (m_pCorpseYellNode) m_pCorpseYellNode->cleanup();
    if (stageScene == this) stageScene = nullptr;  // never leave a pointer to a freed stage
    engine::safeRelease(m_pHTMXTiledMap);
    engine::safeRelease(m_pHero);
    engine::safeRelease(m_pHud);
    // Bullets go before the enemies they may point at; the enemy world (a member) after both.
    delete m_pWeaponManager;
    m_pWeaponManager = nullptr;
    delete m_pEnemyManager;
    m_pEnemyManager = nullptr;
    delete m_pPropManager;
    m_pPropManager = nullptr;
}

void StageScene::setm_pHTMXTiledMap(HTMXTiledMap* map)
{
    engine::retainAssign(m_pHTMXTiledMap, map);
}

bool StageScene::init()
{
    if (!engine::Layer::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    // A new battle starts with no finger on either stick, whatever the last one left behind.
    HudLayer::m_bIsHeld = HudLayer::m_bIsShooting = false;
    scheduleUpdate();
    stageScene = this;
    m_nGameState = chooseFirstGameState();
    m_pCorpseYellNode = engine::Node::create();
    randomPlayCorpseYell(m_pCorpseYellNode);
    addChild(m_pCorpseYellNode);
    PlayerData::shared()->setInfiniteWave(0);
    return true;
}

int StageScene::chooseFirstGameState()
{
    GameWorld* world = GameWorld::shared();
    // The lessons belong to the story's first two levels: an endless battle keeps the story's
    // selection (1-1 for a new player) but plays on its own map and waves, so it never teaches.
    if (world->m_nGamingMode != 0) return GAME_STATE_RUNNING;
    bool firstLevels = world->m_nCurDifficulty == 0 && world->m_nCurBigLevel == 0;
    if (firstLevels && world->m_nCurSmallLevel == 0 && !world->isThisTeachingComplete(kTeachMoveAndShoot))
        return GAME_STATE_TEACHING_MOVE;
    if (firstLevels && world->m_nCurSmallLevel == 1 && !world->isThisTeachingComplete(kTeachBomb) &&
        world->isThisTeachingComplete(kTeachMoveAndShoot))
        return GAME_STATE_TEACHING_BOMB_KILL;
    return GAME_STATE_RUNNING;
}

void StageScene::update(float dt)
{
    // The horde's cry timer runs in every state, as long as the stage is not paused.
    m_fCorpseYellLeft -= dt;
    if (m_fCorpseYellLeft <= 0 && m_pCorpseYellNode) randomPlayCorpseYell(m_pCorpseYellNode);
    if (m_nGameState != GAME_STATE_WIN && m_nGameState != GAME_STATE_FAILED) updateBombSequence(dt);
    switch (m_nGameState) {
    case GAME_STATE_RUNNING:
    case GAME_STATE_TEACHING_MOVE:
    case GAME_STATE_TEACHING_KILL_ENEMY:
    case GAME_STATE_TEACHING_FILL_DANJIA:
    case GAME_STATE_TEACHING_BOMB_KILL:
    case GAME_STATE_PAUSE_HERO_ENEMY:
        // The desktop mouse aims in manual aim: a crosshair while no overlay stops the hero.
        if (m_nGameState != GAME_STATE_PAUSE_HERO_ENEMY && GameWorld::shared()->m_nControlMode != 0)
            engine::pointerStyle().requestAiming();
        // a. the hero (stands still while the anger dialog or the next-wave overlay is up)
        if (m_nGameState != GAME_STATE_PAUSE_HERO_ENEMY && m_pHero) m_pHero->update(dt);
        // b. the HUD
        if (m_pHud) m_pHud->update(dt);
        // c. the shooting step's enemy
        if (m_nGameState == GAME_STATE_TEACHING_KILL_ENEMY) followTeachingEnemy(dt);
        // d. the timed boosts
        updateAutoSkillAI(dt);
        // e. the guns and every bullet
        if (m_pWeaponManager) m_pWeaponManager->update(dt);
        // f. waves, doors, turrets and every enemy
        if (m_nGameState == GAME_STATE_RUNNING && m_pEnemyManager) m_pEnemyManager->update(dt);
        // g. the bomb tutorial's enemies
        if (m_nGameState == GAME_STATE_TEACHING_BOMB_KILL) followBombTutorialEnemies(dt);
        // h. the camera
        followHeroWithCamera();
        // i. the drops
        if (m_pPropManager) m_pPropManager->update(dt);
        // j. the hero's depth on the map
        if (m_pHero && m_pHTMXTiledMap) resetZOrder(m_pHTMXTiledMap, m_pHero);
        // k. the arrow to the nearest enemy off screen
        if (m_nGameState == GAME_STATE_RUNNING || m_nGameState == GAME_STATE_TEACHING_BOMB_KILL ||
            m_nGameState == GAME_STATE_PAUSE_HERO_ENEMY)
            updateNearestEnemyDir();
        break;
    default:
        break;  // won, failed and unknown states advance nothing
    }
}

void StageScene::setm_pEnemyManager(EnemyManager* enemies)
{
    if (enemies == m_pEnemyManager) return;
    // Nothing may still read the old manager's enemies.
    if (m_pWeaponManager) m_pWeaponManager->setTargets(enemies);
    setEnemySource(enemies);
    delete m_pEnemyManager;
    m_pEnemyManager = enemies;
}

void StageScene::setm_pPropManager(PropManager* drops)
{
    if (drops == m_pPropManager) return;
    delete m_pPropManager;
    m_pPropManager = drops;
}

PropWorld* StageScene::propWorld()
{
    return m_pPropWorld.get();
}

EnemyWorld* StageScene::enemyWorld()
{
    return m_pEnemyWorld.get();
}

void StageScene::setEnemySource(const StageEnemySource* enemies)
{
    m_pEnemySource = enemies;
}

void StageScene::updateNearestEnemyDir()
{
    if (!m_pEnemySource || !m_pHero || !m_pHTMXTiledMap) return;
    NearestEnemyIndicator::update(*m_pEnemySource, m_pHero->getPosition(), HTMXTiledMap::m_FMapWidth,
                                  HTMXTiledMap::m_FMapHeight, m_pHTMXTiledMap->getm_pNearestEnemyDir(),
                                  m_pHTMXTiledMap->getm_pNearestEnemyTou());
}

void StageScene::followTeachingEnemy(float dt)
{
    // The step forbids reloading, so a clip emptied before the enemy falls would hold the
    // lesson for ever: the gun in hand is refilled for free instead.
    if (m_pWeaponManager && m_pWeaponManager->isCurIdBulletIsNULL()) m_pWeaponManager->topUpCurGunBullet();
    if (m_pEnemyManager && m_pEnemyManager->updateTaggedEnemy(kTeachingEnemyTag, dt)) onTeachingEnemyKilled();
}

void StageScene::followBombTutorialEnemies(float dt)
{
    if (!m_pEnemyManager) return;
    for (int i = 0; i < kBombTutorialEnemies; ++i)
        if (m_pEnemyManager->updateTaggedEnemy(kBombTutorialFirstTag + i, dt)) onBombTutorialEnemyKilled();
}

void StageScene::followHeroWithCamera()
{
    if (!m_pHTMXTiledMap) return;
    engine::Node* hero = m_pHTMXTiledMap->getm_pHero();
    m_pHTMXTiledMap->setViewpointCenter(hero ? hero->getPosition() : m_pHTMXTiledMap->getm_pHeroPos());
}

void StageScene::resetZOrder(engine::Node* map, engine::Node* node)
{
    if (!map || !node) return;
    int32_t depth = static_cast<int32_t>(2147483647u - static_cast<uint32_t>(static_cast<int32_t>(node->getPositionY())));
    map->reorderChild(node, depth < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(depth)) : depth);
}

void StageScene::onEnterDialogHandler(engine::Ref*)
{
    Tools::pauseAllChildren(getParent());
}

void StageScene::onExitDialogHandler(engine::Ref*)
{
    Tools::resumeAllChildren(getParent());
}

void StageScene::randomPlayCorpseYell(engine::Node* node)
{
    node->stopAllActions();
    node->removeAllChildrenWithCleanup(true);
    // The next cry is counted down by update (a timer, not an action: nothing is allocated).
    m_fCorpseYellLeft = 3.0f + 4.0f * static_cast<float>(engine::lrand48()) / 2147483648.0f;
    // The horde groans only while there are enemies on the stage.
    if (m_pEnemySource && m_pEnemySource->stageEnemyCount() > 0) {
        static const char* const cries[] = {"raw/jiao1.mp3", "raw/jiao2.mp3", "raw/jiao3.mp3"};
        MusicHelper::shared()->playEffect(cries[engine::lrand48() % 3]);
    }
}

void StageScene::doSmtFromGameToUIAndReplace(int target)
{
    GameWorld::shared()->m_nReturnTarget = target;
    UILoaingGamingLayer* loading = UILoaingGamingLayer::create();
    loading->initSet(nullptr, &StageScene::doSmtFromGametoUI_completeCallBack, &StageScene::doSmtFromGametoUI_updateCallBack, 5);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(loading);
    engine::Director::getInstance()->replaceScene(scene);
}

void StageScene::doSmtFromGametoUI_updateCallBack(int step)
{
    MusicHelper* music = MusicHelper::shared();
    GameWorld* world = GameWorld::shared();
    switch (step) {
    case 1:
        music->unLoadGAMEEffect();
        music->unLoadMusic();
        break;
    case 2:
        GameRecord::writeRMS();
        music->loadMusic("raw/menu.mp3");
        music->playMusic("raw/menu.mp3", true);
        break;
    case 3:
        music->loadMusic("raw/menu.mp3");
        music->playMusic("raw/menu.mp3", true);
        break;
    case 4:
        world->releaseAndRetainCCSpriteFrameCache_Game2UI();
        world->addUILayerCache2UI();
        break;
    default:
        break;
    }
}

void StageScene::doSmtFromGametoUI_completeCallBack()
{
    GameWorld* world = GameWorld::shared();
    switch (world->m_nReturnTarget) {
    case 0:
        world->replaceToMainMenu();
        break;
    case 3:
        if (world->getGamingMode() == 1)
            world->replaceToUIStore();
        else
            world->replaceToBigLevelUI();
        break;
    case 4:
        world->replaceToUIStore();
        break;
    case 5:
        world->replaceToLoading();
        break;
    default:
        break;
    }
}
