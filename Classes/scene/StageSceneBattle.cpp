// StageScene: the sticks turned into hero actions, the hurt shake, defeat, victory and
// revival, the timed boosts, and the stage's answers to the hero and the HUD.
#include "scene/StageScene.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "data/GameWorld.h"
#include "engine/Log.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/UIImageView.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/CCShake.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"
#include "platform/MusicHelper.h"
#include "scene/HudLayer.h"
#include "scene/StageHeroPorts.h"
#include "sprite/EnemyManager.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

namespace {
// The tag groups are split by lesson step, so each step clears just its own markers when it ends.
// A tag added to one of the three HUD groups has to go into kAllTutorialHudTags as well, or
// removeTeachingMarkers leaves that marker on screen.
constexpr int kTutorialMapTags[] = {1111, 1112, 1113};
constexpr int kTutorialHudTags[] = {1129, 1130};
constexpr int kFireHintTags[] = {1114, 1115};
constexpr int kBombHintTags[] = {1118, 1119};
// Every marker of both tutorials on the HUD: stick arrow and text, and the fingers with
// their texts at the fire stick, the reload button and the bomb button.
constexpr int kAllTutorialHudTags[] = {1129, 1130, 1114, 1115, 1116, 1117, 1118, 1119};
} // namespace

void StageScene::setm_pHero(Hero* hero)
{
    // The outgoing hero gets empty ports while this stage still retains it; after retainAssign it
    // may already be freed, and if something else keeps it alive it must not call back into this
    // stage.
    if (m_pHero && m_pHero != hero) m_pHero->setPorts(HeroPorts());
    engine::retainAssign(m_pHero, hero);
    if (m_pHero) m_pHero->setPorts(m_pHeroPorts->ports());
}

void StageScene::setm_pHud(HudLayer* hud)
{
    engine::retainAssign(m_pHud, hud);
}

void StageScene::setm_pWeaponManager(WeaponManager* weapons)
{
    // Setting the same manager again must stop here, or the delete below would free the object
    // that is about to be kept.
    if (weapons == m_pWeaponManager) return;
    delete m_pWeaponManager;
    m_pWeaponManager = weapons;
    // setm_pEnemyManager passes its manager to the weapons too, so the two can be installed in
    // either order.
    if (m_pWeaponManager) m_pWeaponManager->setTargets(m_pEnemyManager);
}

void StageScene::removeABullet(Bullet* bullet)
{
    if (m_pWeaponManager) m_pWeaponManager->removeABullet(bullet);
}

// ---------------------------------------------------------------- sticks

void StageScene::didChangeDirectionTo(HudLayer*, EightDirection direction, float)
{
    if (m_pHero) m_pHero->changeAction(HERO_WALK, direction, false);
}

void StageScene::isHoldingDirection(HudLayer*, EightDirection direction, float)
{
    // Holding the stick keeps the current action and only renews the direction; the switch to
    // walking comes from didChangeDirectionTo.
    if (m_pHero) m_pHero->changeAction(m_pHero->getm_eCurActionState(), direction, false);
}

void StageScene::simpleDPadTouchEnded(HudLayer*)
{
    if (m_pHero) m_pHero->changeAction(HERO_STAND, m_pHero->getm_eDirection(), false);
}

void StageScene::didChangeShootingDir(HudLayer* hud, const engine::Vec2& point)
{
    isHoldingShooting(hud, point);
}

void StageScene::isHoldingShooting(HudLayer*, const engine::Vec2& point)
{
    if (!m_pHero) return;
    const engine::Vec2 view = m_pHTMXTiledMap ? m_pHTMXTiledMap->getm_pViewPoint() : engine::Vec2();
    // The hero's position is in map coordinates, so the view offset is taken off the touch point
    // before the two are compared. Without a map the offset is zero.
    const EightDirection direction = m_pHero->getDir_From_To_Point(m_pHero->getPosition(), point - view);
    // Aiming sets the facing, while the other stick decides the action: a hero being moved keeps
    // walking as it turns to the aim.
    m_pHero->changeAction(HudLayer::m_bIsHeld ? HERO_WALK : HERO_STAND, direction, false);
}

void StageScene::stopShooting(HudLayer*)
{
}

void StageScene::didChangeShootingDir(HudLayer* hud, float radians)
{
    isHoldingShooting(hud, radians);
}

void StageScene::isHoldingShooting(HudLayer*, float radians)
{
    if (!m_pHero) return;
    // The hero stores the exact angle as well, since changeAction receives it only reduced to an
    // eight-way direction.
    m_pHero->setm_fRadians(radians);
    m_pHero->changeAction(HudLayer::m_bIsHeld ? HERO_WALK : HERO_STAND, Hero::getDir_From_To_Point(radians), false);
}

// ---------------------------------------------------------------- shake, defeat, victory

void StageScene::doZhengPing()
{
    if (m_bIsZhengPing) return;
    engine::Node* scene = getParent();
    // This check comes before the flag is set: only a finished shake clears the flag, so setting
    // it without starting one would block later shakes.
    if (!scene) return;
    m_bIsZhengPing = true;
    // One shake kept for the battle: a hit costs no actions.
    if (!m_pScreenShake) {
        m_pScreenShake = ScreenShake::create([this]() { m_bIsZhengPing = false; });
        addChild(m_pScreenShake);
    }
    m_pScreenShake->start(scene, 0.6f, 3, 3);
}

void StageScene::do_GameFailed()
{
    MusicHelper* music = MusicHelper::shared();
    // The music is paused, not stopped, so that rebirthHero can resume it.
    music->pauseMusic();
    music->playEffect("raw/lose.mp3");
    // In this state update advances neither the hero, the enemies nor the boosts, until
    // rebirthHero sets the running state again.
    m_nGameState = GAME_STATE_FAILED;
    if (m_pHud) m_pHud->showGameFailedDialog();
}

void StageScene::do_GameWin()
{
    MusicHelper* music = MusicHelper::shared();
    music->pauseMusic();
    music->playEffect("raw/win.mp3");
    m_nGameState = GAME_STATE_WIN;
    GameWorld::shared()->openLevelsAfterWin(m_pHero ? m_pHero->getm_nHasGetHurtNum() : 0);
    if (m_pHud) m_pHud->showGamewinDialog();
}

void StageScene::rebirthHero()
{
    MusicHelper* music = MusicHelper::shared();
    // A player who has music switched off must not get it back through a revival.
    if (music->getm_bPlayMusic()) music->resumeMusic();
    if (m_pHero) {
        m_pHero->setm_fHP(m_pHero->getm_fMaxHP());
        m_pHero->addOneHeroState(HERO_STATE_INVINCIBLE);
    }
    // Comes after the refill, so the HUD redraws from the restored hit points.
    if (m_pHud) m_pHud->updateHPSprite();
    m_nGameState = GAME_STATE_RUNNING;
}

void StageScene::onPause()
{
    if (m_pHud) m_pHud->onPause();
    Tools::pauseAllChildren(this);
}

void StageScene::onResume()
{
    if (m_pHud) m_pHud->onResume();
    Tools::resumeAllChildren(this);
}

bool StageScene::findNearestEnemy(const engine::Vec2& from, float range, engine::Vec2& out) const
{
    // The query also reports whether it found a structure; callers here need only the position, so
    // that answer is dropped.
    bool isStructure = false;
    return m_pEnemyManager && m_pEnemyManager->getNearestEnemyOfPoint(from, out, range, isStructure);
}

void StageScene::onTeachingRingReached()
{
    if (m_pHTMXTiledMap) {
        for (int tag : kTutorialMapTags) m_pHTMXTiledMap->removeChildByTag(tag, true);
        // The enemy to shoot walks in from the map's first entry point.
        const std::vector<engine::Vec2>& entries = m_pHTMXTiledMap->entries();
        if (m_pEnemyManager && !entries.empty())
            m_pEnemyManager->createTutorialEnemy("boy_10", entries[0], kTeachingEnemyTag);
        else
            engine::log("StageScene: no enemy manager or entry point for the shooting step's enemy");
    }
    if (m_pHud) {
        for (int tag : kTutorialHudTags) m_pHud->removeChildByTag(tag, true);
        m_pHud->showFireStickHint();
    }
    // From the next frame on, update drives the new enemy through followTeachingEnemy, which finds
    // it by its tag; the regular waves stay still because they advance only in the running state.
    m_nGameState = GAME_STATE_TEACHING_KILL_ENEMY;
}

void StageScene::onTeachingEnemyKilled()
{
    if (m_nGameState != GAME_STATE_TEACHING_KILL_ENEMY) return;
    if (m_pHud) {
        for (int tag : kFireHintTags) m_pHud->removeChildByTag(tag, true);
        m_pHud->showReloadHint();
    }
    m_nGameState = GAME_STATE_TEACHING_FILL_DANJIA;
}

void StageScene::createBombTutorialEnemies()
{
    if (!m_pEnemyManager || !m_pHero) return;
    const engine::Vec2 h = m_pHero->getPosition();
    for (int i = 0; i < kBombTutorialEnemies; ++i) {
        // Steps of 45 degrees: i = 0 stands at (120, 0) from the hero, i = 2 at about (0, 120),
        // and i = 7 gets tag 1127.
        const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
        m_pEnemyManager->createTutorialEnemy("boy_0", h + engine::Vec2(120.0f * std::cos(a), 120.0f * std::sin(a)),
                                             kBombTutorialFirstTag + i);
    }
}

void StageScene::onBombTutorialEnemyKilled()
{
    // followBombTutorialEnemies may report several deaths in one frame, as its loop runs through
    // all eight tags. The first one changes the state, and this check ignores the rest.
    if (m_nGameState != GAME_STATE_TEACHING_BOMB_KILL) return;
    if (m_pHud)
        for (int tag : kBombHintTags) m_pHud->removeChildByTag(tag, true);
    m_nGameState = GAME_STATE_RUNNING;
    // The same number that chooseFirstGameState tests before it picks the bomb lesson.
    GameWorld::shared()->doCompleteTeachingType(112);
}

void StageScene::removeTeachingMarkers()
{
    if (m_pHTMXTiledMap)
        for (int tag : kTutorialMapTags) m_pHTMXTiledMap->removeChildByTag(tag, true);
    if (m_pHud)
        for (int tag : kAllTutorialHudTags) m_pHud->removeChildByTag(tag, true);
}

// ---------------------------------------------------------------- timed boosts

namespace {

// The slot is also the index of the HUD widget and of both icon arrays in updateAutoSkillShow, so
// their orders must agree: DROP_ADD_MOVESPEED gives 2, hence autoskill_2 and icon_jiasd.png. Other
// types give -1.
int autoSkillSlot(int type)
{
    switch (type) {
    case DROP_ADD_HURT: return 0;
    case DROP_ADD_FANGYU: return 1;
    case DROP_ADD_MOVESPEED: return 2;
    case DROP_ADD_CRIT: return 3;
    default: return -1;
    }
}

} // namespace

void StageScene::addAutoSkill(int type)
{
    const int slot = autoSkillSlot(type);
    // Picking up a running boost again restarts it and does not add up: with 12 seconds left it
    // goes to 30, not 42.
    if (slot >= 0) m_mapAutoSkill[slot] = AutoSkill{static_cast<DropGoodsType>(type), 30.0f};
    updateAutoSkillShow();
}

bool StageScene::isHasAutoSkill(int type) const
{
    // Comparing the kind is enough, because updateAutoSkillAI resets an expired slot to DROP_NONE.
    for (const auto& entry : m_mapAutoSkill)
        if (entry.second.m_eType == type) return true;
    return false;
}

void StageScene::updateAutoSkillAI(float dt)
{
    // Runs from the stage's update, so the time left stands still after a defeat and goes on after
    // a revival, but keeps falling while an overlay holds the hero.
    for (auto& entry : m_mapAutoSkill) {
        AutoSkill& skill = entry.second;
        if (skill.m_eType == DROP_NONE) continue;
        skill.m_fLeftTime -= dt;
        if (skill.m_fLeftTime <= 0) {
            // The slot is emptied, not erased: getAutoSkill uses at(), which throws for a missing
            // key, and erasing here would break the loop.
            skill = AutoSkill();
            updateAutoSkillShow();
        }
    }
}

void StageScene::updateAutoSkillShow()
{
    if (!m_pHud) return;
    static const char* const running[4] = {"icon_jiagj.png", "icon_jiafy.png", "icon_jiasd.png", "icon_jiabj.png"};
    static const char* const empty[4] = {"icon_jiagj2.png", "icon_jiafy2.png", "icon_jiasd2.png", "icon_jiabj2.png"};
    char name[24];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(name, sizeof name, "autoskill_%d", i);
        auto* icon = dynamic_cast<engine::UIImageView*>(m_pHud->getWidget(name));
        // A widget that is absent or is no image view gives null, and only that slot's icon is
        // skipped.
        if (!icon) continue;
        const bool on = m_mapAutoSkill[i].m_eType != DROP_NONE;
        icon->loadTexture(on ? running[i] : empty[i], engine::TextureResType::Frame);
    }
}
