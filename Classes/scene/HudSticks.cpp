// HudLayer: the twin sticks. Each finger stays with the stick it landed on until it lifts;
// several may hold one stick. Directions reach the stage through SimpleDPadDelegate and the
// class-wide flags m_bIsHeld and m_bIsShooting.
#include "scene/HudLayer.h"

#include <cmath>

#include "data/GameWorld.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "scene/HudLayerParts.h"
#include "scene/SimpleDPadDelegate.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

using namespace hudparts;

namespace {

constexpr float kKnobMoveTime = 0.02f;

// The direction bucket of the move stick; false exactly on a gap between buckets.
bool bucketOf(float d, EightDirection& out)
{
    // The borders lie 11.25 degrees to either side of the diagonals at 45 and 135. On an exact hit
    // the output stays unset, so the caller must test the result before using it.
    const float gaps[] = {33.75f, 56.25f, 123.75f, 146.25f};
    for (float g : gaps)
        if (d == g || d == -g) return false;
    // Undoes the caller's change of sign and unit, giving back the stick's angle in radians.
    out = Hero::getDir_From_To_Point(-d / engine::kRadiansToDegrees);
    return true;
}

} // namespace

// The angle, its cosine and its sine belong together; setting the angle elsewhere would leave the
// other two stale.
void HudLayer::setm_fMoveRadians(float radians)
{
    m_fMoveRadians = radians;
    m_fMoveRadiansCos = static_cast<float>(std::cos(static_cast<double>(radians)));
    m_fMoveRadiansSin = static_cast<float>(std::sin(static_cast<double>(radians)));
}

bool HudLayer::hasTouch(const std::vector<engine::Touch*>& list, const engine::Touch* touch)
{
    for (const engine::Touch* t : list)
        if (t == touch) return true;
    return false;
}

// Drops the reference ccTouchBegan took when it stored the touch. False means the touch was not in
// this list, which lets doCancelTouch go on to the other stick.
bool HudLayer::removeTouch(std::vector<engine::Touch*>& list, engine::Touch* touch)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != touch) continue;
        list.erase(list.begin() + static_cast<long>(i));
        touch->release();
        return true;
    }
    return false;
}

// The stick's angle is stored in either case, but it turns the hero only when he is not shooting
// or in control mode 0. A finger 30 right and 30 up of the centre gives 0.785 radians, or -45
// degrees for the bucket test.
void HudLayer::updateDirectionForTouchLocation(const engine::Vec2& location)
{
    const engine::Vec2 d = location - kMoveStickCentre;
    setm_fMoveRadians(std::atan2(d.y, d.x));
    const float degrees = -m_fMoveRadians * engine::kRadiansToDegrees;
    Hero* hero = stageHero();
    if (!m_bIsShooting || GameWorld::shared()->m_nControlMode == 0) {
        if (hero) hero->setm_fRadians(m_fMoveRadians);
        EightDirection bucket;
        // Exactly on a border the previous direction stays.
        if (bucketOf(degrees, bucket)) m_eDir = bucket;
    } else if (hero) {
        m_eDir = hero->getm_eDirection();  // aiming decides the facing
    }
}

void HudLayer::setShootRadians(const engine::Vec2& location)
{
    const engine::Vec2 d = location - kFireStickCentre;
    m_fShootRadians = std::atan2(d.y, d.x);
    m_fShootRadiansCos = static_cast<float>(std::cos(static_cast<double>(m_fShootRadians)));
    m_fShootRadiansSin = static_cast<float>(std::sin(static_cast<double>(m_fShootRadians)));
}

// Beyond the stick's radius the knob is held on the rim in the direction of radians, so the angle
// must be worked out from the same location first. With the centre as location the knob goes back
// to rest and the angle has no effect.
void HudLayer::placeKnob(engine::Sprite* knob, const engine::Vec2& centre, const engine::Vec2& location, float radians,
                         bool animated)
{
    if (!knob) return;
    engine::Vec2 target = location;
    if (location.distanceSquared(centre) > kStickRadiusSquared)
        target = centre + engine::Vec2(kStickRadius * std::cos(radians), kStickRadius * std::sin(radians));
    // A direct placement also ends a glide still under way, which would carry the knob
    // back to where the finger first landed.
    knob->stopAllActions();
    if (animated) knob->runAction(engine::MoveTo::create(kKnobMoveTime, target));
    else knob->setPosition(target);
}

// Returning true claims the touch. A finger has to land inside a stick's circle to be claimed, but
// may slide out of it afterwards, since ccTouchMoved goes by the lists and not by position.
bool HudLayer::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    const int state = gameState();
    const bool manual = GameWorld::shared()->m_nControlMode != 0;
    if (location.distanceSquared(kMoveStickCentre) <= kStickRadiusSquared) {
        // Refused before anything is stored or flagged, so there is nothing to undo when the
        // finger lifts.
        if (state == GAME_STATE_TEACHING_BOMB_KILL) return false;
        m_bIsHeld = true;
        updateDirectionForTouchLocation(location);
        if (m_pDelegate) m_pDelegate->didChangeDirectionTo(this, m_eDir, m_fMoveRadians);
        touch->retain();
        m_pDirTouch.push_back(touch);
        placeKnob(m_pLeftTouchSprite, kMoveStickCentre, location, m_fMoveRadians, true);
        return true;
    }
    if (location.distanceSquared(kFireStickCentre) <= kStickRadiusSquared) {
        if (state == GAME_STATE_TEACHING || state == GAME_STATE_TEACHING_MOVE ||
            state == GAME_STATE_TEACHING_FILL_DANJIA || state == GAME_STATE_TEACHING_BOMB_KILL)
            return false;
        if (state == GAME_STATE_TEACHING_KILL_ENEMY) {
            removeChildByTag(kTeachTags[0], true);
            removeChildByTag(kTeachTags[1], true);
        }
        // Only the first finger on the stick resets the shot count; another one joining it leaves
        // the count running.
        if (m_pFireTouch.empty()) {
            if (WeaponManager* weapons = stageWeapons()) weapons->setm_nCurHasShootNum(0);
        }
        touch->retain();
        m_pFireTouch.push_back(touch);
        m_bIsShooting = true;
        // In control mode 0 the fire stick gives no direction: the flag above is all that is set,
        // and the knob stays still.
        if (manual) {
            setShootRadians(location);
            placeKnob(m_pRightTouchSprite, kFireStickCentre, location, m_fShootRadians, true);
            if (m_pDelegate) m_pDelegate->didChangeShootingDir(this, m_fShootRadians);
        }
        return true;
    }
    return false;  // not on a stick: it goes on to the layers below
}

void HudLayer::ccTouchMoved(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    if (hasTouch(m_pDirTouch, touch)) {
        updateDirectionForTouchLocation(location);
        bool turnedToEnemy = false;
        if (GameWorld::shared()->m_nControlMode == 0) {
            Hero* hero = stageHero();
            engine::Vec2 enemy;
            // A hero from stageHero means the stage exists, so its pointer needs no test of its
            // own here.
            if (hero && StageScene::stageScene->findNearestEnemy(hero->getPosition(), Hero::kAutoAimRange, enemy)) {
                const engine::Vec2 d = enemy - hero->getPosition();
                hero->changeAction(hero->getm_eCurActionState(), Hero::getDir_From_To_Point(std::atan2(d.y, d.x)), false);
                turnedToEnemy = true;
            }
        }
        // With an enemy in range the hero has just been turned towards it, and the delegate is not
        // told of the stick's direction for this move.
        if (!turnedToEnemy && m_pDelegate) m_pDelegate->isHoldingDirection(this, m_eDir, m_fMoveRadians);
        placeKnob(m_pLeftTouchSprite, kMoveStickCentre, location, m_fMoveRadians, false);
    } else if (hasTouch(m_pFireTouch, touch)) {
        if (GameWorld::shared()->m_nControlMode == 0) return;
        setShootRadians(location);
        placeKnob(m_pRightTouchSprite, kFireStickCentre, location, m_fShootRadians, false);
        if (m_pDelegate) m_pDelegate->isHoldingShooting(this, m_fShootRadians);
    }
}

void HudLayer::ccTouchEnded(engine::Touch* touch, engine::Event*)
{
    doCancelTouch(touch);
}

void HudLayer::ccTouchCancelled(engine::Touch* touch, engine::Event*)
{
    doCancelTouch(touch);
}

// Lifted and cancelled touches end the same way. The stick is let go only when its last finger
// leaves; until then flag, knob and delegate are left alone. A touch in neither list changes
// nothing.
void HudLayer::doCancelTouch(engine::Touch* touch)
{
    if (removeTouch(m_pDirTouch, touch)) {
        if (!m_pDirTouch.empty()) return;
        placeKnob(m_pLeftTouchSprite, kMoveStickCentre, kMoveStickCentre, 0, true);
        m_bIsHeld = false;
        if (m_pDelegate) m_pDelegate->simpleDPadTouchEnded(this);
    } else if (removeTouch(m_pFireTouch, touch)) {
        if (!m_pFireTouch.empty()) return;
        // Cleared in both control modes; in mode 0 the delegate hears nothing, so the flag alone
        // marks the end of shooting.
        m_bIsShooting = false;
        if (GameWorld::shared()->m_nControlMode != 0) {
            placeKnob(m_pRightTouchSprite, kFireStickCentre, kFireStickCentre, 0, true);
            if (m_pDelegate) m_pDelegate->stopShooting(this);
        }
    }
}
