/*
 * Passes the enemies' questions and requests on to the stage, its hero, weapon manager, drop
 * manager and HUD. Each call fetches the part it needs and checks it for null, so a part that is
 * not there yet turns a request into nothing and a question into a neutral answer. Game state,
 * boosts and the win go straight to the stage, which is held by reference and must outlive this
 * object.
 */
#include "scene/StageEnemyWorld.h"

#include "data/GameTask.h"
#include "engine/Log.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"
#include "sprite/PropManager.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

// Without a hero the answer is the origin, which a caller cannot tell from a hero really standing
// at (0, 0).
engine::Vec2 StageEnemyWorld::heroPosition() const
{
    Hero* hero = m_stage.getm_pHero();
    return hero ? hero->getPosition() : engine::Vec2();
}

// Without a hero this is a default rectangle rather than an error, so callers need no check of
// their own.
engine::Rect StageEnemyWorld::heroBodyGreenRect() const
{
    Hero* hero = m_stage.getm_pHero();
    return hero ? hero->getm_rBodyGreenRect() : engine::Rect();
}

void StageEnemyWorld::hurtHero(float damage)
{
    // The hero itself takes strikes only while the stage runs.
    if (Hero* hero = m_stage.getm_pHero()) hero->do_Hurt(damage);
}

void StageEnemyWorld::addHeroAnger(float amount)
{
    Hero* hero = m_stage.getm_pHero();
    if (!hero) return;
    const float anger = hero->getm_fCurAnger() + amount;
    // The gain is cut off at the maximum: 90 plus 20 with a maximum of 100 gives 100, and the
    // surplus is lost.
    hero->setm_fCurAnger(anger > hero->getm_fMaxAnger() ? hero->getm_fMaxAnger() : anger);
}

int StageEnemyWorld::gameState() const { return m_stage.getm_nGameState(); }
bool StageEnemyWorld::isHasAutoSkill(int kind) const { return m_stage.isHasAutoSkill(kind); }

GunType StageEnemyWorld::currentGunType() const
{
    WeaponManager* weapons = m_stage.getm_pWeaponManager();
    // The same answer stands for a stage that has no weapon manager yet.
    return weapons ? weapons->getCurGunType() : GUN_NONE;
}

// The stage itself is the overlay, so this is never null, unlike hudLayer.
engine::Node* StageEnemyWorld::overlayLayer() { return &m_stage; }

void StageEnemyWorld::fireTurretShot(const engine::Vec2& muzzle, float damage, float radians, float speed)
{
    // With no weapon manager the shot is dropped, not kept for later.
    if (WeaponManager* weapons = m_stage.getm_pWeaponManager()) weapons->createAPaoTaB(muzzle, damage, radians, speed);
}

// Drops go to the stage's drop manager (none while the stage loads: nothing is dropped).
void StageEnemyWorld::createCoins(const engine::Vec2& from, const engine::Vec2& to)
{
    if (PropManager* drops = m_stage.getm_pPropManager()) drops->createCoins(from, to);
}

void StageEnemyWorld::createSunShine(const engine::Vec2& from, const engine::Vec2& to)
{
    if (PropManager* drops = m_stage.getm_pPropManager()) drops->createSunShine(from, to);
}

void StageEnemyWorld::dropSupplyBox(const engine::Vec2& at, int rocketChance, int gatlingChance)
{
    if (PropManager* drops = m_stage.getm_pPropManager()) drops->dropSupplyBox(at, rocketChance, gatlingChance);
}

void StageEnemyWorld::reportTask(int taskKind)
{
    // The task list is a shared object, so a report gets through whichever parts the stage has.
    GameTask::shared()->updateData(taskKind);
}

void StageEnemyWorld::showTextDialog(int textId)
{
    // Story dialogs named by a wave are not on the stage yet; the battle goes on.
    engine::log("StageEnemyWorld::showTextDialog %d (no story dialog yet)", textId);
}

void StageEnemyWorld::stageCleared() { m_stage.do_GameWin(); }

void StageEnemyWorld::waveCounterChanged()
{
    // No number is handed over; the call only tells the HUD that its read-out is out of date.
    if (HudLayer* hud = m_stage.getm_pHud()) hud->doUpdateInfiniteNum();
}

void StageEnemyWorld::nextWaveComing()
{
    if (HudLayer* hud = m_stage.getm_pHud()) hud->showManySSCome();
}

void StageEnemyWorld::setGameState(int state) { m_stage.setm_nGameState(state); }
// Null as long as the stage has no HUD, so callers must check before adding anything to it.
engine::Node* StageEnemyWorld::hudLayer() { return m_stage.getm_pHud(); }
