/*
 * Drives a gun emplacement by pairing each animation clip with a state. activeThisTurret starts a
 * countdown in update, which ends in the rising clip; animationDone then settles the turret into
 * READY. There update looks for the hero within range and starts the attack clip, whose key frame
 * launches the shot through the stage. Attack and hurt clips both lead back to READY, while the
 * death clip leads to GONE.
 */
#include "sprite/Turret.h"

#include <cmath>

#include "data/GameWorld.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSpriteNode.h"
#include "game/utils/Tools.h"
#include "platform/MusicHelper.h"
#include "sprite/EnemyManager.h"
#include "sprite/EnemyPorts.h"

Turret* Turret::create(const char* name, EnemyManager* manager)
{
    auto* turret = new Turret();
    turret->setManager(manager);
    if (turret->init(name)) {
        turret->autorelease();
        return turret;
    }
    delete turret;
    return nullptr;
}

bool Turret::init(const char* name)
{
    if (!ActionSprite::init()) return false;
    setm_nClass_Id(kClassId);
    GameWorld::shared()->setTurretInfo(name, this);
    engine::retainAssign(m_pAnim, MigSpriteNode::create("lianye.dat", "lianye.plist", "anim/", true, "init", 0.1f));
    if (m_pAnim) {
        m_pAnim->setKeyFrameEventHandle(this);
        addChild(m_pAnim);
    }
    turretState_ = DORMANT;
    return true;
}

// Clip and state change together because animationDone knows which clip ended from turretState_
// alone.
void Turret::play(const char* clip, bool loop, int state)
{
    if (m_pAnim) m_pAnim->runAnimation(clip, loop ? 0 : 1, true);
    turretState_ = state;
}

void Turret::activeThisTurret(float frames)
{
    if (turretState_ != DORMANT) return;
    wakeFrames_ = frames;
    turretState_ = WAKING;
}

void Turret::update(float)
{
    updateGreenRect();
    if (turretState_ == WAKING) {
        // One is taken off per update whatever the frame time, so a wait of 0 or 1 rises on the
        // first update.
        wakeFrames_ -= 1;
        if (wakeFrames_ <= 0) play("show", false, RISING);
    } else if (turretState_ == READY) {
        EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
        // Range is tested in READY alone, so an attack clip runs to its end, or is cut short by a
        // hit, before another can start. A hero at exactly the attack distance is still out of
        // range.
        if (stage && getPosition().distance(stage->heroPosition()) < static_cast<float>(m_nAttackDis))
            play("attack", false, FIRING);
    }
}

void Turret::KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter&)
{
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
    if (!stage || !node || stage->gameState() != GAME_STATE_RUNNING) return;
    MigFrame* frame = node->getCurrentFrame();
    if (!frame) return;
    const engine::Rect red = Tools::getRectFromMigAnim(frame->getRectRed(), this, node->getScaleX(), node->getScaleY());
    const engine::Vec2 muzzle(red.getMinX(), red.getMaxY());
    const engine::Vec2 hero = stage->heroPosition();
    // The aim is taken at the key frame, not when the attack began, so it follows a hero who moved
    // meanwhile. A hero 100 left of and 100 below the muzzle gives atan2(-100, -100), or -135
    // degrees.
    stage->fireTurretShot(muzzle, m_fHurtHPToHero, std::atan2(hero.y - muzzle.y, hero.x - muzzle.x), m_fMoveSpeed);
}

void Turret::animationDone(MigSpriteNode*)
{
    switch (turretState_) {
    case FIRING:
    case RISING:
    case HIT: play("stand", true, READY); break;
    // GONE has no case here, so later clip ends change nothing.
    case DESTROYED: play("diappear", true, GONE); break;
    default: break;
    }
}

bool Turret::bCanNotHurtPT() const
{
    // That leaves READY, FIRING and HIT as the states in which a bullet can count.
    if (turretState_ == DORMANT || turretState_ == WAKING || turretState_ == DESTROYED || turretState_ == RISING ||
        turretState_ == GONE || m_bRemove)
        return true;
    return isNearMapEdge(getPosition());
}

void Turret::changeToHurt(int bulletKind)
{
    if (bCanNotHurtPT()) return;
    m_nHP = static_cast<int>(static_cast<float>(m_nHP) - structureDamage(bulletKind));
    if (m_nHP > 0 && m_nHP <= m_nMaxHP) {
        play("hurt", false, HIT);
    } else if (m_nHP <= 0) {
        createProp();
        // Entering DESTROYED shuts out further hits through bCanNotHurtPT, so the drop is made
        // once.
        play("die", false, DESTROYED);
        MusicHelper::shared()->playEffect("raw/dead.mp3");
    }
}
