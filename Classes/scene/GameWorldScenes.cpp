// GameWorld's scene changes, atlas-set swaps, prebuilt layouts and shutdown. They live with
// the screens rather than in data/, so the world's data code needs no scene, sprite or
// platform header.
#include "data/GameWorld.h"

#include <algorithm>

#include "data/HeroData.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/Transition.h"
#include "engine/UILayer.h"
#include "engine/UILayoutReader.h"
#include "extension/animation/MigAnimationCache.h"
#include "game/advance/CCObjectCache.h"
#include "scene/UIAchievementLayer.h"
#include "platform/MusicHelper.h"
#include "sprite/EnemyHurtFSPool.h"
#include "scene/LoadingLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/NUIStoreLayer.h"
#include "scene/UIDifficultyChooseLayer.h"
#include "scene/UIMainMenuLayer.h"

namespace {

void replaceWithFade(engine::Node* screen, float seconds)
{
    engine::Scene* scene = engine::Scene::create();
    if (screen) scene->addChild(screen);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
}

std::string textureOfAtlas(const std::string& atlas)
{
    // One atlas of the menu set keeps its texture as a PNG.
    return atlas + (atlas == "pic/AshgroveSiege2_UI0" ? ".png" : ".pvr.ccz");
}

void loadAtlasSet(const std::vector<std::string>& atlases)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& atlas : atlases) frames->addSpriteFramesWithFile(atlas + ".plist", textureOfAtlas(atlas));
}

// The side being left usually still fades out when its atlases are dropped, so its sprites
// keep them in use and the drop of unused textures spares them; nothing would ever drop them
// afterwards. Its own atlases are therefore let go by name: the fading sprites hold their
// textures until the old scene is gone, and no copy stays in the caches for the other side.
void forgetAtlasesOnlyIn(const std::vector<std::string>& leaving, const std::vector<std::string>& staying)
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    for (const std::string& atlas : leaving) {
        if (std::find(staying.begin(), staying.end(), atlas) != staying.end()) continue;
        frames->removeSpriteFramesFromFile(atlas + ".plist");
        textures->removeTextureForKey(textureOfAtlas(atlas));
    }
}

void dropUnusedFramesAndTextures()
{
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

void fillLayoutCache(CCObjectCache* cache, std::initializer_list<std::pair<int, const char*>> layouts)
{
    for (const auto& layout : layouts) cache->putObj(layout.first, engine::UILayer::createWithFile(layout.second));
}

} // namespace

const std::vector<std::string>& GameWorld::uiAtlasSet()
{
    static const std::vector<std::string> set = {"pic/common", "pic/pic_ui_1", "pic/pic_ui_2", "pic/text",
                                                 "pic/UIGame", "pic/UI_AllUse", "pic/AshgroveSiege2_UI0"};
    return set;
}

const std::vector<std::string>& GameWorld::gameAtlasSet()
{
    static const std::vector<std::string> set = {"pic/common",       "pic/text",          "pic/picInGame_fullScreen",
                                                 "pic/picInGameBlood", "pic/picInGameJinBi", "pic/pic_game_1",
                                                 "pic/GameImage",    "pic/UI_AllUse"};
    return set;
}

void GameWorld::setm_pUIAchievementLayer(engine::Node* layer)
{
    engine::retainAssign(m_pUIAchievementLayer, layer);
}

void GameWorld::setm_pNUIStoreLayer(engine::Node* layer)
{
    engine::retainAssign(m_pNUIStoreLayer, layer);
}

void GameWorld::replaceToMainMenu()
{
    replaceWithFade(UIMainMenuLayer::create(), 0.4f);
    m_nCurSceneID = SCENE_MAIN_MENU;
}

void GameWorld::replaceToChooseDifficult()
{
    replaceWithFade(UIDifficultyChooseLayer::create(), 0.3f);
    m_nCurSceneID = SCENE_CHOOSE_DIFFICULTY;
}

void GameWorld::replaceToBigLevelUI()
{
    replaceWithFade(NUIBigLevelLayer::create(), 0.4f);
    m_nCurSceneID = SCENE_BIG_LEVEL;
}

void GameWorld::replaceToUIStore()
{
    // Until the first machine gun is open there is nothing to buy: the store is skipped.
    if (!PlayerData::shared()->isGunHasUnClock(GUN_JIQIANG_1)) {
        MoneyData::shared()->alertStrengthValue(-5, true);
        replaceToLoading();
        return;
    }
    if (!m_pNUIStoreLayer) setm_pNUIStoreLayer(NUIStoreLayer::create());
    auto* store = dynamic_cast<NUIStoreLayer*>(m_pNUIStoreLayer);
    // The kept screen may still hang in the scene being left.
    m_pNUIStoreLayer->removeFromParentAndCleanup(false);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(m_pNUIStoreLayer);
    if (store) store->rebirth();
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.4f, scene));
    m_nCurSceneID = SCENE_STORE;
}

void GameWorld::replaceToLoading()
{
    replaceWithFade(LoadingLayer::create(), 0.4f);
    m_nCurSceneID = SCENE_LOADING;
}

void GameWorld::releaseUILayerCache()
{
    if (!m_pNUIStoreLayer) return;
    m_pNUIStoreLayer->removeFromParentAndCleanup(true);
    engine::safeRelease(m_pNUIStoreLayer);
}

void GameWorld::releaseAndRetainCCSpriteFrameCache_UI2Game()
{
    dropUnusedFramesAndTextures();
    forgetAtlasesOnlyIn(uiAtlasSet(), gameAtlasSet());
    loadAtlasSet(gameAtlasSet());
}

void GameWorld::releaseAndRetainCCSpriteFrameCache_Game2UI()
{
    dropUnusedFramesAndTextures();
    forgetAtlasesOnlyIn(gameAtlasSet(), uiAtlasSet());
    loadAtlasSet(uiAtlasSet());
}

void GameWorld::addUILayerCache2UI()
{
    m_pUILayerCache->clearAll();
    engine::UILayoutReader::getInstance()->purge();
    setm_pUIAchievementLayer(UIAchievementLayer::create());
    fillLayoutCache(m_pUILayerCache, {{1, "UI/UI_StoreLayer/UI_StoreLayer.ExportJson"},
                                      {3, "UI/UI_StoreLayer_SkillUp/UI_StoreLayer_SkillUp.ExportJson"},
                                      {5, "UI/UI_BigLevel/UI_BigLevel.ExportJson"},
                                      {9, "UI/UI_Check/UI_Check.ExportJson"}});
}

void GameWorld::addUILayerCache2Game()
{
    m_pUILayerCache->clearAll();
    engine::UILayoutReader::getInstance()->purge();
    setm_pUIAchievementLayer(nullptr);
    fillLayoutCache(m_pUILayerCache, {{0, "UI/Game_HudLayer/Game_HudLayer.ExportJson"},
                                      {6, "UI/Game_AngerDialog/Game_AngerDialog.ExportJson"},
                                      {5, "UI/Game_fail/Game_fail.ExportJson"}});
}

void GameWorld::purgeGameData()
{
    engine::AudioEngine::end();
    MusicHelper::purgeShared();
    MigAnimationCache::purgeAll();
    if (exists() && shared()->m_pUILayerCache) shared()->m_pUILayerCache->clearAll();
    engine::UILayoutReader::getInstance()->purge();
    purgeShared();
    EnemyHurtFSPool::purgeData();
    HeroData::purgeShared();
    MoneyData::purgeShared();
    PlayerData::purgeShared();
}
