// The frame routines, hit outcomes and clip ends of the suicide attacker's and the three
// bosses' own phases: the guard's armour, the summoner's spiders, the splitter's eggs.
#include "sprite/Enemy.h"

#include <cstdio>

#include "engine/Random.h"
#include "engine/Sprite.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSpriteNode.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"
#include "platform/MusicHelper.h"
#include "sprite/EnemyKinds.h"
#include "sprite/EnemyManager.h"
#include "sprite/EnemyPorts.h"

namespace {

constexpr float kPi = 3.14159265358979f;
// Counted down by ai_big_guard in B_GUARD_EQUIPWALK and B_GUARD_EQUIPATTACK but not in
// B_GUARD_EQUIP, so the equip clip's time comes on top.
constexpr float kGuardArmourSeconds = 15;
constexpr float kTroopsSeconds = 20;
constexpr float kEggSeconds = 3;
// Passed to hurtHero once per teacherContact call and not scaled by dt: 60 overlapping frames ask
// for 30 in total.
constexpr float kContactDamage = 0.5f;

} // namespace

// Compares ranges of ActionState_Enemy, so the enumerators' order matters: a state inserted
// between B_GUARD_EQUIP (8) and B_GUARD_UNLOAD (11) would count as armoured. B_Teacher_FenLie (19)
// lies outside the splitter's range of 16 to 18.
bool Enemy::isArmoured() const
{
    const int s = m_eCurActionState;
    switch (m_nClass_Id) {
    case ENEMY_CLASS_BOSS_GUARD: return s >= B_GUARD_EQUIP && s <= B_GUARD_UNLOAD;
    case ENEMY_CLASS_BOSS_TEACHER: return s >= B_Teacher_Change && s <= B_Teacher_Resume;
    case ENEMY_CLASS_BOSS_SPLITTER: return s >= B_Teacher_ToEgg && s <= B_Teacher_ExitEgg;
    default: return false;
    }
}

// ---------------------------------------------------------------- guard

void Enemy::guardStrike()
{
    changeAction(engine::lrand48() % 2 == 0 ? B_GUARD_attack1 : B_GUARD_attack2, m_eDirection, true);
}

// The two strikes end differently. A plain strike is not cut short here when the hero leaves
// range, as bossAnimationDone picks what follows; an armoured one gives way to B_GUARD_EQUIPWALK
// on the first frame out of range.
void Enemy::ai_big_guard(float dt)
{
    switch (m_eCurActionState) {
    case ENEMY_WALK:
        if (isHeroInRange()) guardStrike();
        else moveToNext(dt);
        break;
    case B_GUARD_attack1:
    case B_GUARD_attack2:
        if (isHeroInRange()) changeActionToNext(m_pNextPoint, getPosition());
        break;
    case B_GUARD_EQUIPWALK:
        m_fBossTimer -= dt;
        // Expiry is tested before range, so a hero who stays close cannot prolong the armour.
        if (m_fBossTimer <= 0) changeAction(B_GUARD_UNLOAD, m_eDirection, true);
        else if (isHeroInRange()) changeAction(B_GUARD_EQUIPATTACK, m_eDirection, true);
        else moveToNext(dt);
        break;
    case B_GUARD_EQUIPATTACK:
        m_fBossTimer -= dt;
        if (m_fBossTimer <= 0) changeAction(B_GUARD_UNLOAD, m_eDirection, true);
        else if (isHeroInRange()) changeActionToNext(m_pNextPoint, getPosition());
        else changeAction(B_GUARD_EQUIPWALK, m_eDirection, true);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- summoner

void Enemy::teacherContact()
{
    // Rebuilds the red box from the frame now showing. Without a clip or frame the previous box
    // stays and is still tested below.
    if (m_pAnim) {
        if (MigFrame* frame = m_pAnim->getCurrentFrame())
            m_rRedRect = Tools::getRectFromMigAnim(frame->getRectRed(), this, m_pAnim->getScaleX(), m_pAnim->getScaleY());
    }
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
    if (stage && m_rRedRect.intersectsRect(stage->heroBodyGreenRect())) stage->hurtHero(kContactDamage);
}

void Enemy::summonSpider()
{
    if (!manager_) return;
    const bool mirrored = m_pAnim && m_pAnim->getScaleX() < 0;
    // The spider starts at a bottom corner of the red box, which teacherContact refreshed earlier
    // in the same frame. With a box from x 100 and 40 wide, that is x 140 when mirrored, else 100.
    engine::Vec2 p(m_rRedRect.getMinX() + (mirrored ? m_rRedRect.size.width : 0.0f), m_rRedRect.getMinY());
    HTMXTiledMap* map = manager_->getMap();
    // A corner inside a people wall would put the spider in the wall, so it starts at the boss's
    // own position instead.
    if (map && map->isPointInCollides_People(p, true)) p = getPosition();
    char name[32];
    std::snprintf(name, sizeof name, "zhizhu_%d", m_nIDInEnemyInfo);
    manager_->createAEnemy(nullptr, 0, name, -1, p);
}

void Enemy::ai_big_teacher(float dt)
{
    ai_normal(dt);
    if (m_eCurActionState == B_Teacher_Troops) {
        teacherContact();
        m_fBossTick += dt;
        if (m_fBossTick >= 1) {
            // The remainder above one second is dropped, so a long frame brings one spider at
            // most.
            m_fBossTick = 0;
            m_fBossTimer -= 1;
            // From 20, the first 19 ticks leave 19 down to 1 and each summons; the twentieth
            // reaches 0 and starts the wait, so a full phase makes 19 summons.
            if (m_fBossTimer > 0) {
                summonSpider();
            } else {
                // The "men" clip keeps playing while the spiders fight.
                m_ePreActionState = m_eCurActionState;
                // Set directly because changeAction would be asked for a new clip here.
                m_eCurActionState = B_Teacher_TroopsWait;
            }
        }
        // The contact is tested once a frame whatever happened above.
    } else if (m_eCurActionState == B_Teacher_TroopsWait) {
        teacherContact();
        // The phase has no time limit from here on: it ends once the manager finds no enemy of the
        // spider class on the stage.
        if (manager_ && !manager_->isEnemyStillInStage(ENEMY_CLASS_SPIDER)) {
            m_ePreActionState = m_eCurActionState;
            changeAction(B_Teacher_Resume, m_eDirection, false);
        }
    }
}

// ---------------------------------------------------------------- splitter

void Enemy::ai_big_spTeacher(float dt)
{
    ai_normal(dt);
    if (m_eCurActionState == B_Teacher_Egg) {
        m_fBossTimer -= dt;
        if (m_fBossTimer <= 0) changeAction(B_Teacher_ExitEgg, m_eDirection, true);
    }
}

// One egg becomes two enemies: a new child near this spot, and this same object restarted by
// rebirth. Both are given the current egg count.
void Enemy::hatch()
{
    engine::Vec2 p;
    if (!getARandomPointArroundEnemyNotInCollides(getPosition(), 10, p)) p = getPosition();
    char name[32];
    std::snprintf(name, sizeof name, "boss03_%d", m_nIDInEnemyInfo);
    if (manager_) manager_->createAEnemy_SPTeacherChild(0, name, p, m_nEggCount);
    // Kept across rebirth so that the limit in bossHurtOutcome holds whatever the restart does to
    // the field.
    const int eggs = m_nEggCount;
    rebirth(0, name);
    m_nEggCount = eggs;
    initSleepWalking(20, kPi / 2);
}

// ---------------------------------------------------------------- hits and clip ends

void Enemy::bossDies()
{
    if (m_pHP_red) m_pHP_red->setVisible(false);
    if (m_pHP_green) m_pHP_green->setVisible(false);
    // Must come before changeAction sets the dying state, or the test would fail and nothing would
    // drop; a repeat call creates no second set.
    if (m_eCurActionState != ENEMY_DIE) createProp();
    changeAction(ENEMY_DIE, m_eDirection, true);
    if (EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr) stage->reportTask(1);
    MusicHelper::shared()->playEffect("raw/dead.mp3");
    addAngerToHero();
}

void Enemy::bossHurtOutcome(int)
{
    // For the guard and the summoner a crossing is tested before death, so a hit that counts as
    // one starts the phase and skips the death branch in that call. The splitter ignores
    // crossings.
    const bool crossed = isHpFromPass70() || isHpFromPass40() || isHpFromPass10();
    switch (m_nClass_Id) {
    case ENEMY_CLASS_BOSS_GUARD:
        if (crossed) {
            m_fBossTimer = kGuardArmourSeconds;
            changeAction(B_GUARD_EQUIP, m_eDirection, true);
        } else if (m_nHP < 1) {
            bossDies();
        } else {
            m_fHurtFlashTime = 0.05f;
        }
        break;
    case ENEMY_CLASS_BOSS_TEACHER:
        if (crossed) changeAction(B_Teacher_Change, m_eDirection, true);
        else if (m_nHP < 1) bossDies();
        else m_fHurtFlashTime = 0.1f;
        break;
    case ENEMY_CLASS_BOSS_SPLITTER:
        if (m_nHP > 0) {
            m_fHurtFlashTime = 0.1f;
        } else if (m_nEggCount > 2) {
            // Starting from 0, the count rises to 1, 2 and 3 on the first three defeats, each
            // leading to an egg; the fourth finds 3 and is final.
            bossDies();
        } else {
            if (m_pHP_red) m_pHP_red->setVisible(false);
            if (m_pHP_green) m_pHP_green->setVisible(false);
            m_nEggCount += 1;
            changeAction(B_Teacher_ToEgg, m_eDirection, true);
        }
        break;
    default:
        break;
    }
}

void Enemy::bossAnimationDone()
{
    switch (m_eCurActionState) {
    case B_GUARD_attack1:
    case B_GUARD_attack2:
        if (isHeroInRange()) guardStrike();
        else changeAction(ENEMY_WALK, m_eDirection, true);
        break;
    case B_GUARD_EQUIP:
    case B_GUARD_EQUIPATTACK:
        changeAction(B_GUARD_EQUIPWALK, m_eDirection, true);
        break;
    case B_Teacher_Change:
        // Set before the phase begins, since a timer left at 0 by an earlier phase would end this
        // one at its first tick without a spider.
        m_fBossTimer = kTroopsSeconds;
        m_fBossTick = 0;
        changeAction(B_Teacher_Troops, m_eDirection, true);
        break;
    case B_Teacher_ToEgg:
        m_fBossTimer = kEggSeconds;
        changeAction(B_Teacher_Egg, m_eDirection, true);
        break;
    case B_Teacher_ExitEgg:
        hatch();
        break;
    case B_Teacher_FenLie:
        m_bHasFindHeroThisFrame = false;
        findHero(false);
        changeAction(ENEMY_WALK, m_eDirection, true);
        initSleepWalking(20, kPi / 2);
        break;
    default:
        break;
    }
}
