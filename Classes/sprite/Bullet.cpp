/*
 * Moves the stage's bullets frame by frame and turns their contacts into damage and impact
 * pictures. init sets kind, course and pictures; then update moves the bullet according to its
 * kind while stepEffects advances what is timed. The two meet in m_eCurActionState: movement stops
 * once the state is no longer BULLET_FLYING. A hit goes through changeState, which starts an
 * effect, and when an effect or a pellet's life ends, actionDone sets m_bRemove for the owner to
 * act on. The sprites are retained and reused, so destroy and then initData must run between one
 * flight and the next init.
 */
#include "sprite/Bullet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "map/HTMXTiledMap.h"
#include "map/RayAlgorithm.h"
#include "platform/MusicHelper.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kTrailTag = 100;

// The values index the table in effectClip, so the two must keep the same order.
enum Effect { EFFECT_BLOOD, EFFECT_SPARK, EFFECT_BLAST };

const std::string& bodyFrameName(int kind)
{
    // Static, so that a shot gets a reference to a name and builds no string.
    static const std::string pistol("shouqiangzidan.png"), sniper("jujizidan.png"), pellet("sandanzidan-.png"),
        rocket("rpgzidan01.png"), machineGun("jiqiangzidan.png"), turret("guaizidan1.png"), none;
    switch (kind) {
    case BULLET_KIND_PISTOL: return pistol;
    case BULLET_KIND_SNIPER: return sniper;
    case BULLET_KIND_PELLET: return pellet;
    case BULLET_KIND_ROCKET: return rocket;
    case BULLET_KIND_MACHINE_GUN: return machineGun;
    case BULLET_KIND_TURRET: return turret;
    default: return none;
    }
}

engine::SpriteFrame* frameNamed(const std::string& name)
{
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

// Shows `sprite` with the frame, or empties it when the atlas lacks the frame.
void showFrame(engine::Sprite* sprite, const std::string& name)
{
    if (engine::SpriteFrame* frame = frameNamed(name)) {
        sprite->setDisplayFrame(frame);
    } else {
        sprite->setTextureRect(engine::Rect());
    }
}

// The impact pictures: frame names and seconds per frame.
struct EffectClip {
    const std::string* frames;
    int count;
    float delay;
};

// There is no range check: callers pass an Effect value, and stepEffects returns early while
// m_nEffect is -1.
const EffectClip& effectClip(int effect)
{
    static const std::string blood[] = {"blood2_01.png", "blood2_02.png", "blood2_03.png"};
    static const std::string spark[] = {"fire_01.png", "fire_02.png", "fire_03.png", "fire_04.png"};
    static const std::string blast[] = {"RPGBAO01.png", "RPGBAO02.png", "RPGBAO03.png", "RPGBAO04.png", "RPGBAO05.png"};
    // Count times delay is how long the effect plays: 0.45 s for blood, 0.4 s for the spark and
    // 0.5 s for the blast.
    static const EffectClip clips[] = {{blood, 3, 0.15f}, {spark, 4, 0.1f}, {blast, 5, 0.1f}};
    return clips[effect];
}

// The ring is done after 0.2 + 0.1 = 0.3 s, well inside the 0.5 s of the blast; the damage falls
// while it is still growing.
constexpr float kRingGrow = 0.2f;
constexpr float kRingFade = 0.1f;
constexpr float kBlastDamageDelay = 0.1f;

// Overwrites the slot without releasing what it held, so it is meant for empty slots; on null the
// slot stays as it was.
void retainInto(engine::Sprite*& slot, engine::Sprite* sprite)
{
    if (!sprite) return;
    sprite->retain();
    slot = sprite;
}

} // namespace

Bullet::Bullet()
{
    // forgetHurt clears the list but keeps this room, so the first 16 targets of a flight need no
    // allocation.
    m_pJuJiHasHurtEnemy.reserve(16);
    // The body is made with the pooled bullet, not at its first shot (no allocation in battle).
    retainInto(m_pBody, engine::Sprite::create());
    // So are the pictures of its end (blood, sparks, blast): a pooled bullet's first hit
    // late in a battle must not allocate either.
    retainInto(m_pBlood, engine::Sprite::create());
    retainInto(m_pSpark, engine::Sprite::create());
    retainInto(m_pBlast, engine::Sprite::create());
    reserveChildren(4);
    initData();
}

Bullet::~Bullet()
{
    engine::safeRelease(m_pBody);
    engine::safeRelease(m_pStreak);
    // This is a second reference to one of the three pictures below, taken in startEffect, so both
    // have to be released.
    engine::safeRelease(m_pEffect);
    engine::safeRelease(m_pBlood);
    engine::safeRelease(m_pSpark);
    engine::safeRelease(m_pBlast);
    engine::safeRelease(m_pRing);
}

Bullet* Bullet::createPooled(int index)
{
    // Not autoreleased: the reference from construction belongs to the caller.
    Bullet* bullet = new (std::nothrow) Bullet();
    if (!bullet) return nullptr;
    // The qualified name is needed because Bullet's own init hides the one without parameters.
    // This sets up the node only; no flight starts yet.
    bullet->engine::Node::init();
    bullet->setIndex(index);
    return bullet;
}

// The world, the index and the retained sprites are left as they are. With no effect and the life
// marked as over, stepEffects does nothing until init or a hit starts something.
void Bullet::initData()
{
    m_cTint = engine::Color3B::white();
    m_bHasStreak = false;
    m_bRemove = false;
    m_eCurActionState = BULLET_FLYING;
    m_nSleeptime = 0;
    m_fHasMoveLengthToUseStreak = 0.0f;
    m_fRadiansSin = 0.0f;
    m_fRadiansCos = 0.0f;
    forgetHurt();
    // Gives up only the reference to the picture last shown; the picture itself stays in its own
    // slot for later hits.
    engine::safeRelease(m_pEffect);
    m_nEffect = -1;
    m_nEffectFrame = -1;
    m_fEffectTime = 0.0f;
    m_bBlastDamageDone = false;
    m_fPelletWait = 0.0f;
    m_fLifeTime = 0.0f;
    m_bLifeOver = true;
}

bool Bullet::init(int kind, const engine::Vec2& pos, float angle, int sleepFrames, float speed, float hurtToHero)
{
    m_pInitPos = pos;
    setm_nClass_Id(kind);
    m_fRotate = angle;
    m_fRadiansSin = std::sin(angle);
    m_fRadiansCos = std::cos(angle);
    m_nSleeptime = sleepFrames;
    m_fSpeed = speed;
    m_fHurtToHero = hurtToHero;
    setVisible(true);
    // Node rotation runs clockwise in degrees, the angle counter-clockwise in radians, hence the
    // minus: an angle of pi/2 flies straight up with a rotation of -90.
    setRotation(-angle * engine::kRadiansToDegrees);
    setAnchorPoint(kind == BULLET_KIND_SNIPER ? engine::Vec2(0.0f, 0.5f) : engine::Vec2(0.5f, 0.5f));
    setPosition(pos);

    if (!m_pBody) retainInto(m_pBody, engine::Sprite::create());
    if (!m_pBody) return true;
    showFrame(m_pBody, bodyFrameName(kind));
    // The last flight may have left the body hidden by a hit or faded by a pellet's life.
    m_pBody->setVisible(true);
    m_pBody->setOpacity(255);
    m_pBody->setColor(m_cTint);

    const bool streak = kind == BULLET_KIND_SNIPER || kind == BULLET_KIND_PELLET || kind == BULLET_KIND_MACHINE_GUN;
    if (streak && !m_pStreak) {
        static const std::string streakName("tuowei.png");
        retainInto(m_pStreak, engine::Sprite::create());
        if (m_pStreak) {
            showFrame(m_pStreak, streakName);
            // Anchored at its front end, so that a growing scale stretches the trail backwards
            // from the bullet.
            m_pStreak->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        }
    }
    m_bHasStreak = streak && m_pStreak;
    if (m_bHasStreak) {
        m_pStreak->setColor(m_cTint);
        m_pStreak->setVisible(true);
        // Starts with no length; normalFlight draws it out as the bullet covers ground.
        m_pStreak->setScaleX(0.0f);
    }
    // The pellet's trail goes under its body, the others' over it.
    if (kind == BULLET_KIND_PELLET && m_bHasStreak) addChild(m_pStreak);
    // The pictures must have no parent at this point, which is why destroy has to run after each
    // flight.
    addChild(m_pBody);
    if (kind != BULLET_KIND_PELLET && m_bHasStreak) addChild(m_pStreak);

    if (kind == BULLET_KIND_PELLET) {
        // The draw of 0 to 98 gives a wait between 0.032 s and about 0.095 s. A draw of 50 gives
        // (0.05 + 0.05) * 0.64 = 0.064 s, and the pellet lives twice that, 0.128 s.
        m_fPelletWait = (static_cast<float>(engine::lrand48() % 99) * 0.001f + 0.05f) * 0.64f;
        m_fLifeTime = 0.0f;
        m_bLifeOver = false;
    }
    if (kind == BULLET_KIND_ROCKET) {
        if (engine::ParticleSystem* trail = engine::ParticleSystem::create("particle/huojiantong.plist")) {
            trail->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            trail->setAutoRemoveOnFinish(true);
            trail->setPosition(engine::Vec2(-15.0f, 0.0f));
            trail->setPositionType(engine::ParticleSystem::PositionType::Relative);
            trail->setScaleX(-1.0f);
            addChild(trail, 1, kTrailTag);
        }
        m_eCurActionState = BULLET_FLYING;
        // rocketFlight steers from its first frame, so a goal must exist by now. The search reads
        // the position and rotation set above, and finds targets only if setWorld was called
        // before init.
        findEnemy();
    }
    return true;
}

void Bullet::destroy()
{
    // The bullet's own sprites survive this through their retained references; the rocket's
    // particle trail has none here and is built anew for each flight.
    removeAllChildrenWithCleanup(true);
    stopAllActions();
}

float Bullet::streakLengthFor(int bulletsInFlight)
{
    if (bulletsInFlight <= kFullStreakBullets) return kStreakLimit;
    // 300 bullets get 350 * 150 / 300 = 175 points each. From 875 bullets on the result would fall
    // below 60, so the minimum applies.
    return std::max(kShortestStreak, kStreakLimit * kFullStreakBullets / static_cast<float>(bulletsInFlight));
}

bool Bullet::isOutsideMap(const engine::Vec2& p)
{
    return p.x < -kOutsideMargin || p.x > HTMXTiledMap::m_FMapWidth + kOutsideMargin ||
           p.y > HTMXTiledMap::m_FMapHeight + kOutsideMargin || p.y < -kOutsideMargin;
}

bool Bullet::hitsWall(const engine::Vec2& p) const
{
    // Without a world or a map there are no walls.
    return m_pWorld && m_pWorld->map && m_pWorld->map->isPointInCollides_Bullet(p, true);
}

void Bullet::update()
{
    if (m_nSleeptime > 0) {
        setVisible(false);
        // Shown one frame before it moves: with a count of 3 the bullet is hidden for two frames,
        // stands visible at its start in the third and flies from the fourth.
        if (m_nSleeptime == 1) setVisible(true);
        --m_nSleeptime;
        return;
    }
    // A bullet that has hit something stays where it is while stepEffects plays its effect.
    if (m_eCurActionState != BULLET_FLYING) return;
    switch (getm_nClass_Id()) {
    case BULLET_KIND_PISTOL:
    case BULLET_KIND_SNIPER:
    case BULLET_KIND_PELLET:
    case BULLET_KIND_MACHINE_GUN: normalFlight(); break;
    case BULLET_KIND_TURRET: turretFlight(); break;
    case BULLET_KIND_ROCKET: rocketFlight(); break;
    default: break;
    }
}

bool Bullet::flyStraight(engine::Vec2& p)
{
    p = getPosition();
    // Tests the position before the step, so a bullet that steps outside is flagged on the next
    // frame.
    if (isOutsideMap(p)) {
        m_bRemove = true;
        return false;
    }
    p.x += m_fRadiansCos * m_fSpeed;
    p.y += m_fRadiansSin * m_fSpeed;
    setPosition(p);
    return true;
}

void Bullet::normalFlight()
{
    engine::Vec2 p;
    if (!flyStraight(p)) return;

    const int kind = getm_nClass_Id();
    if (kind == BULLET_KIND_SNIPER) {
        m_fHasMoveLengthToUseStreak += m_fSpeed;
    } else if (kind == BULLET_KIND_PELLET || kind == BULLET_KIND_MACHINE_GUN) {
        // The count stops once it reaches the limit: at 40 points a frame it ends at 360, and the
        // world's streakLength then trims what is drawn. The sniper's trail has no such limit.
        if (m_fHasMoveLengthToUseStreak < kStreakLimit) m_fHasMoveLengthToUseStreak += m_fSpeed;
    }
    if (m_bHasStreak) {
        const float width = m_pStreak->getContentSize().width;
        float length = m_fHasMoveLengthToUseStreak;
        if (kind != BULLET_KIND_SNIPER && m_pWorld) length = std::min(length, m_pWorld->streakLength);
        // A trail picture 70 points wide needs a scale of 5 for 350 points. The width is zero when
        // the atlas lacks the frame.
        m_pStreak->setScaleX(width > 0.0f ? length / width : 0.0f);
    }

    // Walls come before targets, so a bullet that ends its step inside a wall hurts nobody there.
    if (hitsWall(p)) {
        changeState(BULLET_HIT_WALL);
        return;
    }
    if (!m_pWorld || !m_pWorld->targets) return;
    if (!m_pWorld->enemyBoxes.empty()) {
        if (!testEnemyBoxes(m_pWorld->enemyBoxes)) return;
    } else if (!testTargets(m_pWorld->targets->bulletEnemies(), false)) {
        return;
    }
    if (!testTargets(m_pWorld->targets->bulletTurrets(), true)) return;
    testTargets(m_pWorld->targets->bulletDoors(), true);
}

bool Bullet::testEnemyBoxes(const std::vector<BulletEnemyBox>& boxes)
{
    const engine::Vec2 p = getPosition();
    for (const BulletEnemyBox& entry : boxes) {
        if (!entry.contains(p)) continue;
        // A box that holds the bullet: the full test on that one enemy.
        if (!testTarget(entry.target, false)) return false;
    }
    return true;
}

bool Bullet::testTargets(const std::vector<BulletTarget*>& list, bool structures)
{
    for (BulletTarget* target : list)
        if (!testTarget(target, structures)) return false;
    return true;
}

bool Bullet::testTarget(BulletTarget* target, bool structures)
{
    const int kind = getm_nClass_Id();
    // A body hit returns true, so the callers' loops run on; this state check makes the remaining
    // targets pass untouched, and the bullet hurts just one.
    if (!target || target->bCanNotHurt() || m_eCurActionState == BULLET_HIT_BODY) return true;
    if (!target->getm_rGreenRect().containsPoint(getPosition())) return true;
    // These two kinds fly through what they hit. They may stay inside a box for several frames, so
    // the list makes sure that each target is hurt once per flight.
    if (kind == BULLET_KIND_SNIPER || kind == BULLET_KIND_PELLET) {
        if (alreadyHurt(target)) return true;
        rememberHurt(target);
        target->changeToHurt(kind);
        // Turrets and doors are hurt by pellets but not pushed back.
        if (kind == BULLET_KIND_PELLET && !structures) target->initMoveBackFromGun(m_fRotate, 1, m_fSpeed * 60.0f);
        return true;
    }
    target->changeToHurt(kind);
    if (!structures && isArmouredAction(target->getm_nClass_Id(), target->getBulletActionState())) {
        changeState(BULLET_HIT_WALL);
        // The callers must stop here: the state check above looks for BULLET_HIT_BODY only and
        // would let this bullet hurt further targets.
        return false;
    }
    changeState(BULLET_HIT_BODY);
    return true;
}

void Bullet::turretFlight()
{
    engine::Vec2 p;
    if (!flyStraight(p)) return;
    if (hitsWall(p)) {
        changeState(BULLET_HIT_WALL);
        return;
    }
    // Turret shots look at the hero alone and pass through enemies, turrets and doors.
    if (m_pWorld && m_pWorld->hero && m_pWorld->hero->getm_rBodyGreenRect().containsPoint(p)) {
        m_pWorld->hero->do_Hurt(m_fHurtToHero);
        changeState(BULLET_HIT_BODY);
    }
}

float Bullet::getNextTendDegreesCurToWill_180(float cur, float will, float step)
{
    // One turn at most is added, so both angles should lie between -360 and 360.
    if (cur < 0.0f) cur += 360.0f;
    if (will < 0.0f) will += 360.0f;
    const float d = will - cur;
    float result = cur;
    if (d > 0.0f && d <= 180.0f) {
        result = cur + std::fmin(step, d);
    } else if (d > 180.0f) {
        result = cur - std::fmin(step, 360.0f - d);
    } else if (d < 0.0f && d > -180.0f) {
        result = cur - std::fmin(step, -d);
    } else if (d <= -180.0f) {
        // The short way across zero: from 350 to 10, d is -340 and 20 degrees remain, so a step of
        // 11 gives 361, brought back to 1 below.
        result = cur + std::fmin(step, 360.0f + d);
    }
    // A result below zero is left alone, as the next call lifts it: 5 towards 350 by 11 gives -6,
    // read as 354 next time.
    if (result >= 360.0f) result -= 360.0f;
    return result;
}

void Bullet::rocketFlight()
{
    engine::Vec2 p = getPosition();
    const engine::Vec2 toGoal = m_pWillGoToPos - p;
    const float t = std::atan2(toGoal.y, toGoal.x) * engine::kRadiansToDegrees;
    // The goal's angle is negated to match the node's rotation. With rotation 0 and the goal
    // straight up, the wanted value is -90, taken as 270; the shorter way gives -11, which is a
    // heading 11 degrees upwards.
    const float r = getNextTendDegreesCurToWill_180(getRotation(), -t, kRocketTurnDegrees);
    setRotation(r);
    const float heading = -r / engine::kRadiansToDegrees;
    p.x += std::cos(heading) * m_fSpeed;
    p.y += std::sin(heading) * m_fSpeed;
    setPosition(p);

    if (isOutsideMap(p)) {
        m_bRemove = true;
        return;
    }
    if (hitsWall(p)) {
        changeState(BULLET_EXPLODING);
        return;
    }
    if (m_pWorld && m_pWorld->targets) {
        const std::vector<BulletTarget*>* lists[] = {&m_pWorld->targets->bulletEnemies(),
                                                     &m_pWorld->targets->bulletTurrets(),
                                                     &m_pWorld->targets->bulletDoors()};
        for (const auto* list : lists) {
            for (BulletTarget* target : *list) {
                // The first contact starts the blast and the rest are skipped. Touching a target
                // does no damage by itself; stepEffects deals it to the surroundings a little
                // later.
                if (!target || target->bCanNotHurt() || m_eCurActionState == BULLET_EXPLODING) continue;
                if (target->getm_rGreenRect().containsPoint(p)) changeState(BULLET_EXPLODING);
            }
        }
    }
    if (m_eCurActionState != BULLET_FLYING) return;
    const bool nearWaypoint = std::fabs(m_pWillGoToPos.x - p.x) < 30.0f && std::fabs(m_pWillGoToPos.y - p.y) < 30.0f;
    // The draw renews the goal about once in 30 frames even far from the waypoint, so the rocket
    // can follow enemies that move.
    if (nearWaypoint || engine::lrand48() % 30 == 0) findEnemy();
}

void Bullet::findEnemy()
{
    const engine::Vec2 p = getPosition();
    engine::Vec2 enemy;
    bool structure = false;
    const bool found = m_pWorld && m_pWorld->targets &&
                       m_pWorld->targets->getNearestEnemyOfPoint(p, enemy, kRocketSearchRange, structure);
    // A turret or door as the nearest target is not chased, though the rocket still explodes when
    // it meets one.
    if (found && !structure) {
        if (m_pWorld->ray) {
            m_pWorld->ray->findPath(p, enemy, m_pWillGoToPos, 1, 60);
        } else {
            m_pWillGoToPos = enemy;
        }
        return;
    }
    // Nothing to chase: a point far straight ahead along the current heading.
    const float heading = -getRotation() / engine::kRadiansToDegrees;
    // The point is so far off that the rocket's own steps hardly change the angle to it, which
    // keeps the course straight until a later search finds an enemy.
    m_pWillGoToPos = p + engine::Vec2(std::cos(heading), std::sin(heading)) * 2147483647.0f;
}

bool Bullet::isArmouredAction(int classId, int state)
{
    return (classId == 12 && state >= 8 && state <= 11) || (classId == 13 && state >= 12 && state <= 15) ||
           (classId == 15 && state >= 16 && state <= 18);
}

bool Bullet::alreadyHurt(const BulletTarget* target) const
{
    // Compares addresses only; the list holds no references to the targets.
    for (const BulletTarget* t : m_pJuJiHasHurtEnemy) {
        if (t == target) return true;
    }
    return false;
}

void Bullet::rememberHurt(BulletTarget* target) { m_pJuJiHasHurtEnemy.push_back(target); }

void Bullet::forgetHurt() { m_pJuJiHasHurtEnemy.clear(); }

void Bullet::startEffect(engine::Sprite*& sprite, int effect)
{
    if (!sprite) {
        retainInto(sprite, engine::Sprite::create());
        if (!sprite) return;
    }
    sprite->setScale(1.0f);
    sprite->setPosition(engine::Vec2());
    sprite->setColor(effect == EFFECT_SPARK ? m_cTint : engine::Color3B::white());
    if (effect == EFFECT_SPARK) sprite->setScaleX(-1.0f);  // mirrored
    if (effect == EFFECT_BLAST) {
        sprite->setScale(1.4f);
        sprite->setPosition(engine::Vec2(0.0f, 20.0f));
    }
    // The new reference is taken before the old one is dropped, so the count holds even if the
    // same picture follows itself.
    sprite->retain();
    engine::safeRelease(m_pEffect);
    m_pEffect = sprite;
    m_nEffect = effect;
    // No frame counts as shown yet, so the first stepEffects sets one: the spark goes from its
    // last picture to its first.
    m_nEffectFrame = -1;
    m_fEffectTime = 0.0f;
    // The first picture is the named start frame (the spark starts from its last frame).
    const EffectClip& clip = effectClip(effect);
    showFrame(sprite, effect == EFFECT_SPARK ? clip.frames[3] : clip.frames[0]);
    addChild(sprite);
}

void Bullet::showEffectFrame(int frame)
{
    // A picture lasts several game frames; the atlas is searched only when it changes.
    if (!m_pEffect || frame == m_nEffectFrame) return;
    m_nEffectFrame = frame;
    showFrame(m_pEffect, effectClip(m_nEffect).frames[frame]);
}

void Bullet::stepRing(float t)
{
    if (!m_pRing) return;
    if (t < kRingGrow) {
        // At 0.1 s the scale is 1.5.
        m_pRing->setScale(1.0f + (2.0f - 1.0f) * t / kRingGrow);
        return;
    }
    float f = (t - kRingGrow) / kRingFade;
    // The ring stays a child until the bullet is cleared, so f is held at 1 to keep it invisible.
    // At 0.25 s f is 0.5, the scale 1.975 and the opacity 127.
    if (f > 1.0f) f = 1.0f;
    m_pRing->setScale(2.0f + (1.95f - 2.0f) * f);
    m_pRing->setOpacity(static_cast<uint8_t>(255.0f * (1.0f - f)));
}

void Bullet::stepEffects(float dt)
{
    if (!m_bLifeOver) {
        m_fLifeTime += dt;
        if (m_pBody && m_fPelletWait > 0.0f) {
            // Negative during the wait, then 0 to 1 over an equal time: with a wait of 0.064 s the
            // body is half faded at 0.096 s and gone at 0.128 s.
            float fade = (m_fLifeTime - m_fPelletWait) / m_fPelletWait;
            fade = fade < 0.0f ? 0.0f : (fade > 1.0f ? 1.0f : fade);
            m_pBody->setOpacity(static_cast<uint8_t>(255.0f * (1.0f - fade)));
        }
        if (m_fLifeTime >= 2.0f * m_fPelletWait) {
            m_bLifeOver = true;
            actionDone();
        }
    }
    if (m_nEffect < 0) return;
    m_fEffectTime += dt;
    const EffectClip& clip = effectClip(m_nEffect);
    int frame = static_cast<int>(m_fEffectTime / clip.delay);
    // The step that ends the effect can count past the last picture: blood at 0.46 s gives 3, held
    // at 2.
    if (frame >= clip.count) frame = clip.count - 1;
    showEffectFrame(frame);
    if (m_nEffect == EFFECT_BLAST) {
        stepRing(m_fEffectTime);
        // Dealt once per blast. The test stands before the end of the effect, so one long frame
        // that spans the whole blast still does its damage.
        if (!m_bBlastDamageDone && m_fEffectTime >= kBlastDamageDelay) {
            m_bBlastDamageDone = true;
            if (m_pWorld && m_pWorld->targets) m_pWorld->targets->hurtEnemy_from_rpg(getPosition(), kRocketBlastRange);
        }
    }
    if (m_fEffectTime >= clip.delay * static_cast<float>(clip.count)) {
        // Cleared before actionDone, so the end of an effect is reported once.
        m_nEffect = -1;
        actionDone();
    }
}

void Bullet::changeState(ActionState_Bullet state)
{
    m_eCurActionState = state;
    switch (state) {
    case BULLET_HIT_BODY:
        startEffect(m_pBlood, EFFECT_BLOOD);
        if (m_bHasStreak) m_pStreak->setVisible(false);
        if (m_pBody) m_pBody->setVisible(false);
        break;
    case BULLET_EXPLODING: playBlast(); break;
    case BULLET_HIT_WALL:
        startEffect(m_pSpark, EFFECT_SPARK);
        if (m_bHasStreak) m_pStreak->setVisible(false);
        if (m_pBody) m_pBody->setVisible(false);
        break;
    default: break;
    }
}

void Bullet::playBlast()
{
    // Takes off the body and the rocket's trail, and must come before the blast and the ring are
    // added.
    removeAllChildrenWithCleanup(true);
    m_bHasStreak = false;
    // Undoes the flight direction, so that the blast's offset of 20 points lies straight above the
    // point of impact.
    setRotation(0.0f);
    startEffect(m_pBlast, EFFECT_BLAST);
    static const std::string ringName("HUAN.png");
    if (!m_pRing) {
        retainInto(m_pRing, engine::Sprite::create());
        if (m_pRing) showFrame(m_pRing, ringName);
    }
    if (m_pRing) {
        m_pRing->setScale(1.0f);
        m_pRing->setOpacity(255);
        // The negative order draws the ring behind the blast.
        addChild(m_pRing, -1);
    }
    m_bBlastDamageDone = false;
    MusicHelper::shared()->playEffect("raw/zadan.mp3");
}

void Bullet::actionDone()
{
    const int kind = getm_nClass_Id();
    if (m_eCurActionState == BULLET_HIT_WALL || m_eCurActionState == BULLET_HIT_BODY ||
        m_eCurActionState == BULLET_EXPLODING) {
        m_bRemove = true;
    } else if (kind == BULLET_KIND_PELLET) {
        // Set directly and not through changeState, so a pellet that ends in mid-air stops moving
        // without a spark.
        m_eCurActionState = BULLET_HIT_WALL;
        m_bRemove = true;
    } else if (kind == BULLET_KIND_ROCKET) {
        // A rocket still in flight is not removed here but explodes first; the end of the blast
        // brings it back to the branch above.
        changeState(BULLET_EXPLODING);
    }
}
