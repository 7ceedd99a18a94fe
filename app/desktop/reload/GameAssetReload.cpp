#include "reload/GameAssetReload.h"

#include "data/GameWorld.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "game/advance/CCObjectCache.h"
#include "scene/StageScene.h"

#include "engine/Dictionary.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/UILayoutReader.h"

using launcher::AssetKind;

namespace {

bool inBattle()
{
    return StageScene::stageScene && GameWorld::exists() && GameWorld::shared()->m_nCurSceneID == SCENE_GAMING;
}

} // namespace

void GameAssetReload::assetChanged(const std::string& name, AssetKind kind)
{
    switch (kind) {
    case AssetKind::Table:
    case AssetKind::Texts:
        reloadWorldTable(name);
        // The cache gives the new file on the next look-up; nothing keeps its dictionaries.
        PlistDataManager::shared()->releaseAllPList();
        if (name == "plist/playerUpdateData.plist") PlayerData::shared()->updatePlayerLevelInfo();
        break;
    case AssetKind::Doors:
        PlistDataManager::shared()->releaseAllPList();
        restartBattle();
        break;
    case AssetKind::Waves:
    case AssetKind::Map: restartBattle(); break;
    case AssetKind::Layout: rebuildLayoutsOfThisSide(); break;
    case AssetKind::Particle:
    case AssetKind::None:
        // Particle systems read their file each time one is made.
        break;
    }
}

void GameAssetReload::reloadWorldTable(const std::string& name)
{
    if (!GameWorld::exists()) return;
    GameWorld* world = GameWorld::shared();
    engine::Dictionary** held = nullptr;
    if (name == "plist/weaponSystem.plist") held = &world->m_pWeaponSystemDict;
    if (name == "plist/skillUpdate.plist") held = &world->m_pSkillUpdateDict;
    if (name == "plist/enemyInfo.plist") held = &world->m_pEnemyInfoDict;
    if (name == "plist/chinese.plist") held = &world->m_pChineseDict;
    if (!held) return;
    engine::Dictionary* table = engine::Dictionary::createWithContentsOfFile(name);
    if (!table) return;  // the watcher checked it; a file gone since keeps the old table
    engine::retainAssign(*held, table);
    // The guns of a battle read their slot table, not the weapon table.
    if (held == &world->m_pWeaponSystemDict) world->paddingGunAttribute();
}

void GameAssetReload::rebuildLayoutsOfThisSide()
{
    if (!GameWorld::exists()) {
        engine::UILayoutReader::getInstance()->purge();
        return;
    }
    GameWorld* world = GameWorld::shared();
    // The store screen kept between visits is built again on its next visit, unless on show.
    if (world->m_pNUIStoreLayer && !world->m_pNUIStoreLayer->getParent()) world->releaseUILayerCache();
    // The battle side's cache holds the HUD under 0; both fills purge the parsed layouts first.
    if (world->m_pUILayerCache && world->m_pUILayerCache->getObj(0))
        world->addUILayerCache2Game();
    else
        world->addUILayerCache2UI();
}

bool GameAssetReload::restartBattle()
{
    if (!inBattle()) return false;  // the next battle reads the files anyway
    // A map and its wave file saved together restart the battle once.
    if (engine::Director::getInstance()->getNextScene()) return true;
    ++battleRestarts_;
    engine::logAt(engine::LogLevel::Warning, "Live reload: the battle restarts in place");
    StageScene::stageScene->doSmtFromGameToUIAndReplace(5);
    return true;
}

void GameAssetReload::showScreenAgain()
{
    if (!GameWorld::exists()) return;
    GameWorld* world = GameWorld::shared();
    rebuildLayoutsOfThisSide();
    if (restartBattle()) return;
    switch (world->m_nCurSceneID) {
    case SCENE_MAIN_MENU: world->replaceToMainMenu(); break;
    case SCENE_CHOOSE_DIFFICULTY: world->replaceToChooseDifficult(); break;
    case SCENE_BIG_LEVEL:
    case SCENE_LITTLE_LEVEL: world->replaceToBigLevelUI(); break;
    case SCENE_STORE: world->replaceToUIStore(); break;
    default: break;  // a loading screen builds what comes next from the files anyway
    }
}
