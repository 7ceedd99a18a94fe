/*
 * Carries one enemy through a life that rebirth starts afresh: a hidden wait, walking, striking,
 * being hurt and dying. Each update first counts down a pause, if one is running, and otherwise
 * hands the frame to the AI of the enemy's class. Walking follows the heading that findHero leaves
 * in m_fRadians and its sine and cosine, with random wandering and a progress watch against
 * getting stuck. changeAction guards the state and starts its clip, and the end of that clip comes
 * back through animationDone, which picks the next state. Hits enter through changeToHurt, and
 * strikes reach the hero through KeyFrameEvent.
 */
#include "sprite/Enemy.h"

#include <algorithm>
#include <cmath>

#include "data/GameWorld.h"
#include "data/PlayerData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSpriteNode.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"
#include "map/RayAlgorithm.h"
#include "platform/MusicHelper.h"
#include "sprite/EnemyKinds.h"
#include "sprite/EnemyManager.h"
#include "sprite/EnemyPorts.h"

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kTwoPow31 = 2147483648.0f;
constexpr float kHurtFlashSeconds = 0.1f;
constexpr float kEdgeMargin = 5.0f;
constexpr float kArrivedDistance = 3.0f;
constexpr float kReAimDistance = 200.0f;
// Length of the random walk after a fully blocked step or a stall; when it runs out, moveToNext
// aims at the hero again.
constexpr float kBlockedWanderSeconds = 2.5f;
// The progress watch: every 3 s a walker more than 150 points from the hero (a crowd round
// the hero is blocked by its own) must have come 24 points nearer than ever before while the
// hero stayed within 64 points of where it stood, or, in a window the hero moved in, have
// got 48 points from where its stall began. Two stalled windows in a row make it
// wander (and every two more), four (eight in windows the hero moved in) put it on open
// ground 150 to 300 points from the hero.
constexpr float kWatchSeconds = 3.0f;
constexpr float kWatchFarFromHero = 150.0f;
constexpr float kWatchHeroStill = 64.0f;
constexpr float kWatchCloser = 24.0f;
constexpr float kWatchLeftPlace = 48.0f;
constexpr int kStalledWatchesToWander = 2;
constexpr int kStalledWatchesToMove = 4;
constexpr int kStalledWatchesToMoveHeroMoving = 8;
constexpr int kOpenGroundTries = 40;
// Points closer than this count as one: a path corner and the corner just reached, or the next
// point and the hero's own position.
constexpr float kSameWaypoint = 4.0f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kHurtTint(255, 0, 0);
const engine::Color3B kFrozenTint(41, 133, 209);

// Difficulty extras: walking speed, hit points, strike damage.
constexpr float kSpeedBonus[3] = {0.0f, 0.1f, 0.1f};
// Indexed by difficulty 0 to 2, like its neighbours; rebirth turns any other difficulty into 0
// before it reads them.
constexpr float kHPBonus[3] = {0.0f, 50.0f, 100.0f};
constexpr float kStrikeBonus[3] = {0.0f, 5.0f, 15.0f};

// lrand48 gives 0 to 2^31 - 1, so this spreads evenly over 0 to 100: a draw of 536870912 gives 25.
// Callers test "draw < chance", so a chance of 0 never succeeds.
float uniformPercent() { return static_cast<float>(engine::lrand48()) / kTwoPow31 * 100.0f; }

// States that an unforced changeAction may not break off, so that a hit or a turn neither cuts a
// strike short nor pulls a dying enemy back to life.
bool isStrikingState(ActionState_Enemy s)
{
    return s == ENEMY_DIE || s == ENEMY_ATTACK || s == B_GUARD_attack1 || s == B_GUARD_attack2;
}

// Clip base names by state; a null entry keeps the current clip.
struct StateClip {
    const char* up;
    const char* down;
    bool loops;
};

// Where both names are the same, the state has one view for both directions. The equipped attack
// draws a random number on each call, so call this once per clip start: a second call could name
// the other attack and would shift the random sequence.
StateClip clipOf(ActionState_Enemy state, int enemyClass)
{
    switch (state) {
    case ENEMY_WALK: return {"walk_up", "walk_down", true};
    case ENEMY_ATTACK: return {"attack_up", "attack_down", false};
    case ENEMY_HURT: return {"hurt_up", "hurt_down", false};
    case ENEMY_DIE:
        if (EnemyKinds::isBoss(enemyClass)) return {"die_up", "die_down", false};
        return {"die", "die", false};
    case B_GUARD_attack1: return {"attack_up_01", "attack_down_01", false};
    case B_GUARD_attack2: return {"attack_up_02", "attack_down_02", false};
    case B_GUARD_EQUIP: return {"max_up", "max_down", false};
    case B_GUARD_EQUIPWALK: return {"max_walk_up", "max_walk_down", true};
    case B_GUARD_EQUIPATTACK:
        if (engine::lrand48() % 2 == 0) return {"max_attack_up_02", "max_attack_down_02", false};
        return {"max_attack_up_01", "max_attack_down_01", false};
    case B_GUARD_UNLOAD: return {"maxback_up", "maxback_down", false};
    case B_Teacher_Troops: return {"men", "men", true};
    case B_Teacher_Resume: return {"bianshen_2", "bianshen_2", false};
    case B_Teacher_ToEgg: return {"paxia_up", "paxia_down", false};
    case B_Teacher_Egg: return {"baochi_up", "baochi_down", true};
    case B_Teacher_ExitEgg: return {"qilai_up", "qilai_down", false};
    default: return {nullptr, nullptr, false};
    }
}

} // namespace

// The enemy comes back autoreleased, so a caller that keeps it must retain it; null means that
// init failed.
Enemy* Enemy::create(int enemyClass)
{
    auto* enemy = new Enemy();
    if (enemy->init(enemyClass)) {
        enemy->autorelease();
        return enemy;
    }
    delete enemy;
    return nullptr;
}

Enemy::Enemy() = default;

Enemy::~Enemy()
{
    // The animation is reference counted and may outlive this object if something else holds it;
    // without this it could still report key frames to a deleted enemy.
    if (m_pAnim) m_pAnim->setKeyFrameEventHandle(nullptr);
    engine::safeRelease(m_pAnim);
    engine::safeRelease(m_pHP_red);
    engine::safeRelease(m_pHP_green);
    engine::safeRelease(m_pHPHolder);
    engine::safeRelease(m_pLightCircle);
}

bool Enemy::init(int enemyClass)
{
    if (!ActionSprite::init()) return false;
    // Body, bars, ring, prompts and the damage numbers of a burst: no growth in battle.
    reserveChildren(24);
    prepareCriticalIcon();
    setm_nClass_Id(enemyClass);
    // A class outside the table still makes a valid enemy, with bars but without body or ring,
    // which is why the other methods test m_pAnim and m_pLightCircle for null.
    if (enemyClass >= 0 && enemyClass < kEnemyClassCount) init_normal();
    // Has to follow init_normal, which sets the m_fHPHeight at which the bars are placed.
    initHPRect();
    return true;
}

void Enemy::init_normal()
{
    const EnemyKind& kind = EnemyKinds::kind(m_nClass_Id);
    engine::retainAssign(m_pAnim, MigSpriteNode::create(kind.animFile, kind.atlasFile, "anim/", true, "walk_up", kind.frameTime));
    if (m_pAnim) {
        m_pAnim->setScale(kind.scale);
        m_pAnim->setKeyFrameEventHandle(this);
        addChild(m_pAnim);
    } else {
        engine::logAt(engine::LogLevel::Error, "enemy class %d: no animation \"anim/%s\"", m_nClass_Id, kind.animFile);
    }
    engine::retainAssign(m_pLightCircle, engine::Sprite::createWithSpriteFrameName("quan_xuanzhong.png"));
    m_pLightCircle->setScale(0.7f);
    m_pLightCircle->setVisible(false);
    // Far below the body in drawing order, so the ring lies under it; rebirth decides whether it
    // shows.
    addChild(m_pLightCircle, -100);
    m_fBodyRadius = kind.bodyRadius;
    attackRange_ = kind.attackRange;
    m_fHPHeight = kind.hpBarHeight;
}

void Enemy::initHPRect()
{
    engine::retainAssign(m_pHP_red, engine::Sprite::createWithSpriteFrameName("image-2656.png"));
    engine::retainAssign(m_pHP_green, engine::Sprite::createWithSpriteFrameName("image-2661.png"));
    m_fGreenRectWidth = m_pHP_green->getContentSize().width;
    for (engine::Sprite* bar : {m_pHP_red, m_pHP_green}) {
        // Anchored at the left edge, so scaling in x shrinks the bar towards the left. With a
        // width of 40 it starts at x = -20, and at half the hit points the green part covers -20
        // to 0.
        bar->setAnchorPoint(engine::Vec2(0, 0.5f));
        bar->setPosition(engine::Vec2(-m_fGreenRectWidth / 2, m_fHPHeight));
    }
    engine::Node* holder = engine::SpriteBatchNode::create("pic/picInGameBlood.pvr.ccz", 29);
    // A plain node stands in when the batch cannot be made, so the bars still have a parent.
    if (!holder) holder = engine::Node::create();
    engine::retainAssign(m_pHPHolder, holder);
    addChild(holder, 10);
    holder->addChild(m_pHP_red, 0);
    holder->addChild(m_pHP_green, 1);
}

void Enemy::setm_nHP(int hp)
{
    m_nHP = hp;
    updateHPBar();
}

// 30 of 120 hit points scale the green bar to 0.25. A maximum of 0 gives an empty bar instead of a
// division by zero.
void Enemy::updateHPBar()
{
    if (m_pHP_green) m_pHP_green->setScaleX(m_nMaxHP > 0 ? static_cast<float>(m_nHP) / m_nMaxHP : 0.0f);
}

// Null means that the enemy came from no door. rebirth passes null, so a door has to be set after
// rebirth to last.
void Enemy::setFromTempDoor(const char* door)
{
    m_bFromTempDoor = door != nullptr;
    if (door) m_pTempDoorName.assign(door);
    else m_pTempDoorName.clear();
}

// ---------------------------------------------------------------- life

void Enemy::rebirth(float delayFrames, const char* name)
{
    GameWorld* world = GameWorld::shared();
    // The lines below change speed, maximum hit points and strike damage in place, so these must
    // hold the plain figures of the name again after this call; otherwise a reused enemy would
    // pile the extras of one life on the next.
    world->setEnemyInfo(name, this);
    if (m_pLightCircle) m_pLightCircle->setVisible(m_nBaLight == 1);

    const int d = world->m_nCurDifficulty >= 0 && world->m_nCurDifficulty < 3 ? world->m_nCurDifficulty : 0;
    const float faster = static_cast<float>(engine::lrand48() % 100) * 0.001f;
    const float slower = static_cast<float>(engine::lrand48() % 100) * 0.001f;
    // Turns a per-frame speed into points per second with a spread of just under 0.1 either way. A
    // base of 1.0 on difficulty 1 with draws of 0.05 and 0.02 gives (1.0 + 0.1 + 0.05 - 0.02 +
    // 0.5) x 60 = 97.8.
    m_fMoveSpeed = (m_fMoveSpeed + kSpeedBonus[d] + faster - slower + 0.5f) * 60.0f;
    m_nMaxHP = static_cast<int>(static_cast<float>(m_nMaxHP) + kHPBonus[d]);
    m_fHurtHPToHero += kStrikeBonus[d];
    // In this mode the wave alone sets the strike damage, replacing the kind's figure and the
    // difficulty extra: wave 20 gives 20 x 0.2 + 10 = 14.
    if (world->m_nGamingMode == 1)
        m_fHurtHPToHero = static_cast<float>(PlayerData::shared()->getInfiniteWave()) * 0.2f + 10.0f;

    m_eCurActionState = ENEMY_IDLE;
    m_bRemove = false;
    pendingClipEnd_ = false;
    if (m_pHP_red) m_pHP_red->setVisible(true);
    if (m_pHP_green) m_pHP_green->setVisible(true);
    // Needs the final m_nMaxHP from above. Setting m_nPreHP to the same value keeps crossedPercent
    // from seeing the refill as a crossing.
    setm_nHP(m_nMaxHP);
    m_nPreHP = m_nHP;
    m_pPrePosition = engine::Vec2();
    // The same counter serves the wait before appearing, the freeze and the stun; only the
    // ENEMY_IDLE state tells update that this one ends in appear.
    m_nEnemyPauseCount = static_cast<int>(delayFrames);
    m_fBossTimer = 0;
    m_fBossTick = 0;
    m_fHurtFlashTime = 0;
    m_bMoveBackFromGun = false;
    m_fMoveBackAllCount = 0;
    m_fSleepWalkTime = 0;
    setFromTempDoor(nullptr);
    m_fReAimTime = 1;
    // Below zero tells watchWalkingProgress to start a new watch, so no stall is carried over from
    // the last life.
    m_fWatchTime = -1;
    m_nStalledWatches = 0;
    m_bHasReachedWaypoint = false;
    m_nIDInEnemyInfo = EnemyKinds::numberAfterFirstUnderscore(name);
    m_fHasAnger = manager_ ? manager_->angerPerEnemy() : 0.0f;

    setVisible(false);
    // With no delay the enemy appears within this call; with a delay of n, the n-th update brings
    // it on.
    if (m_nEnemyPauseCount == 0) appear();
}

// Aims before it walks: in ENEMY_IDLE findHero can already set the direction without starting a
// clip, so the walk clip then starts facing the right way. The once-a-frame mark is cleared first,
// or findHero might return at once.
void Enemy::appear()
{
    setVisible(true);
    m_bHasFindHeroThisFrame = false;
    findHero(false);
    changeAction(ENEMY_WALK, m_eDirection, false);
}

void Enemy::update(float dt)
{
    if (pendingClipEnd_) {
        // Cleared before the call, because animationDone may start another clip that the file
        // lacks and set the mark again for the next frame.
        pendingClipEnd_ = false;
        animationDone(m_pAnim);
    }
    if (m_pAnim) {
        const bool flashing = m_fHurtFlashTime > 0;
        if (flashing) m_fHurtFlashTime -= dt;
        // Tinted only on a change: a tint walks every part of the body.
        const engine::Color3B& tint = flashing ? kHurtTint : kWhite;
        if (!(m_pAnim->getColor() == tint)) m_pAnim->setColor(tint);
    }

    m_bHasFindHeroThisFrame = false;
    // Also done while paused, so the hit box of a frozen enemy stays current.
    updateGreenRect();

    // Both 0 and -1 mean that no pause is running.
    if (m_nEnemyPauseCount < 1) {
        m_fReAimTime -= dt;
        switch (m_nClass_Id) {
        case ENEMY_CLASS_DAMA: ai_dama(dt); break;
        case ENEMY_CLASS_BOSS_GUARD: ai_big_guard(dt); break;
        case ENEMY_CLASS_BOSS_TEACHER: ai_big_teacher(dt); break;
        case ENEMY_CLASS_BOSS_SPLITTER: ai_big_spTeacher(dt); break;
        default:
            checkMoveBack(dt);
            ai_normal(dt);
            break;
        }
        return;
    }

    // Frozen, stunned or waiting to appear.
    --m_nEnemyPauseCount;
    // Repeated on each paused frame, since the tint step above puts the body back to white or red
    // and the blue has to be laid on again.
    if (isRunning()) pauseAEnemy(this);
    // A killing hit can also stun. The pause is dropped at once here, or the death clip would
    // stand still until the stun ran out.
    if (m_eCurActionState == ENEMY_DIE) {
        resumeAEnemy(this);
        m_nEnemyPauseCount = -1;
    }
    if (m_nEnemyPauseCount < 1) {
        resumeAEnemy(this);
        if (m_eCurActionState == ENEMY_IDLE) appear();
    }
}

void Enemy::updateGreenRect()
{
    // Without a body or a current frame the last box stays in force.
    if (!m_pAnim) return;
    if (MigFrame* frame = m_pAnim->getCurrentFrame())
        m_rGreenRect = Tools::getRectFromMigAnim(frame->getRectGreen(), this, m_pAnim->getScaleX(), m_pAnim->getScaleY());
}

void Enemy::pauseAEnemy(Enemy* enemy)
{
    if (!enemy) return;
    if (enemy->m_pAnim) {
        enemy->m_pAnim->setColor(kFrozenTint);
        enemy->m_pAnim->pauseSchedulerAndActions();
    }
    // The body is paused separately above, because pausing this node does not reach its children.
    enemy->pauseSchedulerAndActions();
}

void Enemy::resumeAEnemy(Enemy* enemy)
{
    if (!enemy) return;
    if (enemy->m_pAnim) {
        enemy->m_pAnim->setColor(kWhite);
        enemy->m_pAnim->resumeSchedulerAndActions();
    }
    enemy->resumeSchedulerAndActions();
}

// ---------------------------------------------------------------- behaviour

bool Enemy::isHeroInRange() const
{
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    // Strictly nearer than the attack range. Without a manager or a world the answer is no, so the
    // enemy never starts a strike.
    return world && getPosition().distance(world->heroPosition()) < attackRange_;
}

// Other states do nothing here: a hurt or dying enemy stands until its clip ends and animationDone
// moves it on.
void Enemy::ai_normal(float dt)
{
    if (m_eCurActionState == ENEMY_WALK) do_walk(dt);
    else if (m_eCurActionState == ENEMY_ATTACK) do_attack(dt);
}

void Enemy::ai_dama(float dt)
{
    // The suicide attacker only walks and strikes: no knock-back, and its strike ends it.
    if (m_eCurActionState == ENEMY_WALK) do_walk(dt);
}

// The range test comes first, so an enemy already beside the hero still strikes in the teaching
// state in which walking is held.
void Enemy::do_walk(float dt)
{
    if (isHeroInRange()) {
        changeAction(ENEMY_ATTACK, m_eDirection, true);
        return;
    }
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    if (world && world->gameState() != GAME_STATE_TEACHING_BOMB_KILL) moveToNext(dt);
}

void Enemy::do_attack(float)
{
    if (isHeroInRange()) changeActionToNext(m_pNextPoint, getPosition());
}

// Unforced calls are refused during a striking state, and also when neither state nor direction
// changes, which would start the same clip again from its first frame on each re-aim. Forced calls
// pass in any state, so animationDone can repeat an attack or leave a death.
void Enemy::changeAction(ActionState_Enemy state, EightDirection direction, bool force)
{
    if (!force && (isStrikingState(m_eCurActionState) || (state == m_eCurActionState && direction == m_eDirection))) return;
    m_eCurActionState = state;
    m_eDirection = direction;
    playStateAnimation();
}

void Enemy::playStateAnimation()
{
    // A play-once clip the file lacks still ends (next frame), so no enemy waits for ever
    // on a missing death or phase clip.
    pendingClipEnd_ = false;
    if (m_pAnim) m_pAnim->setFlipX(false);
    switch (m_eCurActionState) {
    case ENEMY_DISAPPEAR:
        if (m_pAnim) m_pAnim->runAnimation("diappear", 0, false);
        return;
    case B_Teacher_Change:
    case B_Teacher_FenLie: {
        const char* name = m_eCurActionState == B_Teacher_Change ? "bianshen_1" : "fenlie";
        pendingClipEnd_ = !m_pAnim || !m_pAnim->runAnimation(name, 1, true);
        return;
    }
    default: break;
    }
    const StateClip clip = clipOf(m_eCurActionState, m_nClass_Id);
    // States without a clip, such as ENEMY_IDLE, keep what is playing and report no end.
    if (!clip.up) return;
    const bool up = m_eDirection == DIR_ZSHANG || m_eDirection == DIR_YSHANG;
    const bool down = m_eDirection == DIR_ZXIA || m_eDirection == DIR_YXIA;
    if (!up && !down) return;
    bool played = false;
    if (m_pAnim) {
        // The clips face left; for the two right-hand directions they are mirrored, and the reset
        // above undoes the mirroring of the clip before.
        if (m_eDirection == DIR_YSHANG || m_eDirection == DIR_YXIA) m_pAnim->setFlipX(true);
        played = m_pAnim->runAnimation(up ? clip.up : clip.down, clip.loops ? 0 : 1, true);
    }
    if (!played && !clip.loops) pendingClipEnd_ = true;
}

// Turns a heading into one of four diagonals. The sign is flipped, so upward headings become
// negative degrees: pi/4 (up and right) gives -45 and DIR_YSHANG, 3 pi/4 (up and left) gives -135
// and DIR_ZSHANG. The wrapping first brings the angle into (-180, 180], which the comparisons rely
// on.
void Enemy::changeDir(float radians)
{
    float a = -radians * kRadToDeg;
    while (a > 180.0f) a -= 360.0f;
    while (a <= -180.0f) a += 360.0f;
    EightDirection direction;
    if (a >= -90.0f && a <= 0.0f) direction = DIR_YSHANG;
    else if (a > 0.0f && a <= 90.0f) direction = DIR_YXIA;
    else if (a > 90.0f) direction = DIR_ZXIA;
    else direction = DIR_ZSHANG;
    changeAction(m_eCurActionState, direction, false);
}

// Stores the heading with its sine and cosine, which moveToNext uses for its steps until the next
// aim. If both points are the same, atan2 gives 0 and the enemy faces right.
void Enemy::changeActionToNext(const engine::Vec2& target, const engine::Vec2& from)
{
    m_fRadians = std::atan2(target.y - from.y, target.x - from.x);
    m_fRadiansSin = std::sin(m_fRadians);
    m_fRadiansCos = std::cos(m_fRadians);
    changeDir(m_fRadians);
}

// ---------------------------------------------------------------- walking

void Enemy::findHero(bool aroundWalls)
{
    // One aim a frame: a knock-back and a blocked step in the same frame would otherwise search
    // for a path twice. Code that needs a new aim after moving the enemy must clear the mark
    // first.
    if (m_bHasFindHeroThisFrame) return;
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    if (!world) return;
    m_bHasFindHeroThisFrame = true;
    const engine::Vec2 hero = world->heroPosition();
    if (aroundWalls && manager_->getm_pRayAlgorithm()) {
        RayAlgorithm* ray = manager_->getm_pRayAlgorithm();
        engine::Vec2 next = hero;
        // 1 means that a wall is in the way and `next` has been set to the point to walk to; with
        // a clear way the hero himself stays the target.
        const bool wall = ray->findPath(getPosition(), hero, next, 0, 32) == 1;
        // Back to the corner it came from, which does not see the hero either: go on round.
        if (wall && m_bHasReachedWaypoint && next.distance(m_pReachedWaypoint) < kSameWaypoint) ray->getOnwardPoint(next);
        m_pNextPoint = next;
    } else {
        m_pNextPoint = hero;
    }
    changeActionToNext(m_pNextPoint, getPosition());
}

void Enemy::moveToNext(float dt)
{
    watchWalkingProgress(dt);
    const float v = m_fMoveSpeed;
    const engine::Vec2 here = getPosition();
    if (m_fSleepWalkTime > 0) {
        m_fSleepWalkTime -= dt;
        const engine::Vec2 next(here.x + m_fRadiansCos * v * dt, here.y + m_fRadiansSin * v * dt);
        // A blocked wander step only turns the walker to a new random heading. The time left is
        // passed on unchanged, so bumping into things does not make the wandering longer.
        if (isEnemyPointCanGet(next, true)) setPosition(next);
        else initSleepWalking(m_fSleepWalkTime, 2 * kPi);
        if (m_fSleepWalkTime <= 0) findHero(false);
        return;
    }

    const engine::Vec2 full(here.x + m_fRadiansCos * v * dt, here.y + m_fRadiansSin * v * dt);
    // Slides along a wall when the direct step is blocked. A slide uses the whole step length: at
    // speed 90 and 1/60 s a step is 1.5, so a 60 degree heading tries (0.75, 1.3) first, then 1.5
    // along x, then 1.5 along y.
    const engine::Vec2 alongX(here.x + std::copysign(v * dt, m_fRadiansCos), here.y);
    const engine::Vec2 alongY(here.x, here.y + std::copysign(v * dt, m_fRadiansSin));
    if (isEnemyPointCanGet(full, true)) {
        setPosition(full);
    } else if (isEnemyPointCanGet(alongX, true)) {
        setPosition(alongX);
        // Sliding shows that something is in the way, so the aim now goes round walls instead of
        // straight at the hero.
        findHero(true);
    } else if (isEnemyPointCanGet(alongY, true)) {
        setPosition(alongY);
        findHero(true);
    } else {
        initSleepWalking(kBlockedWanderSeconds, 2 * kPi);
        return;
    }

    const float left = getPosition().distance(m_pNextPoint);
    if (left < kArrivedDistance) {
        // Remembered so that findHero can tell when a path search would send the walker back to
        // the corner it is leaving.
        m_pReachedWaypoint = m_pNextPoint;
        m_bHasReachedWaypoint = true;
        // Near the hero the aim is renewed about once a second; farther off the walker keeps its
        // heading until it is blocked or arrives.
        findHero(false);
    } else if (left < kReAimDistance && m_fReAimTime < 0) {
        m_fReAimTime = 1;
        // A detour is given up for the straight way only when the hero is in sight: aiming
        // into the wall would lead back to the same detour, over and over.
        if (!isHeadingForDetour() || isHeroInSight()) findHero(false);
    }
}

void Enemy::watchWalkingProgress(float dt)
{
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    if (!world) return;
    const engine::Vec2 hero = world->heroPosition();
    const engine::Vec2 here = getPosition();
    const float distance = here.distance(hero);
    // The first call of a life only records where both stand; the first window is judged three
    // seconds later.
    if (m_fWatchTime < 0) {
        m_fWatchTime = 0;
        m_pWatchHeroFrom = hero;
        m_pWatchWalkerFrom = here;
        m_bWatchHeroMoved = false;
        m_fWatchNearest = distance;
        m_nStalledWatches = 0;
        return;
    }
    // A hero that moved makes a new situation: the nearest distance starts again. The count
    // of stalled windows is kept, or a hero that keeps moving would excuse for ever a walker
    // held in a wall's pocket.
    if (hero.distance(m_pWatchHeroFrom) >= kWatchHeroStill) {
        m_pWatchHeroFrom = hero;
        m_fWatchNearest = distance;
        m_bWatchHeroMoved = true;
    }
    m_fWatchTime += dt;
    if (m_fWatchTime < kWatchSeconds) return;
    m_fWatchTime = 0;
    // Near the hero a window never counts as stalled, and it resets the count.
    const bool judged = distance > kWatchFarFromHero;
    // Against a standing hero the walker must have come nearer than ever; against a moving
    // one, at least have left the place where its stall began (wandering round inside a
    // small pocket does not count).
    const bool heroMoved = m_bWatchHeroMoved;
    // With a nearest distance of 400 and a standing hero, 370 is progress but 380 is not, as it
    // has to be below 376.
    const bool progressed = heroMoved ? here.distance(m_pWatchWalkerFrom) >= kWatchLeftPlace
                                      : distance < m_fWatchNearest - kWatchCloser;
    m_bWatchHeroMoved = false;
    // A stalled window leaves both marks alone, so slow gains add up: 400, then 380 (stalled),
    // then 360 counts as progress.
    if (progressed || !judged) {
        m_fWatchNearest = std::min(m_fWatchNearest, distance);
        m_pWatchWalkerFrom = here;
    }
    m_nStalledWatches = judged && !progressed ? m_nStalledWatches + 1 : 0;
    // Behind a moving hero a crowd jams now and then: it is given longer before being moved.
    if (m_nStalledWatches >= (heroMoved ? kStalledWatchesToMoveHeroMoving : kStalledWatchesToMove)) {
        // If no ground was found the count stays high, so the next stalled window tries again.
        if (moveToOpenGroundNearHero()) {
            m_nStalledWatches = 0;
            m_fWatchNearest = getPosition().distance(hero);
            m_pWatchWalkerFrom = getPosition();
        }
    } else if (m_nStalledWatches % kStalledWatchesToWander == 0 && m_nStalledWatches > 0) {
        initSleepWalking(kBlockedWanderSeconds, 2 * kPi);
    }
}

// True when the next point is a corner and not the hero, allowing for the few points he may have
// moved since the last aim.
bool Enemy::isHeadingForDetour() const
{
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    return world && m_pNextPoint.distance(world->heroPosition()) > kSameWaypoint;
}

bool Enemy::isHeroInSight() const
{
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    RayAlgorithm* ray = manager_ ? manager_->getm_pRayAlgorithm() : nullptr;
    // Without a world or path search no detour can be judged, so the straight way is taken.
    if (!world || !ray) return true;
    engine::Vec2 next;
    return ray->findPath(getPosition(), world->heroPosition(), next, 0, 32) == 0;
}

// Tries random points until one is free and sees the hero. On failure the enemy has not been
// moved, and the caller has to deal with false.
bool Enemy::moveToOpenGroundNearHero()
{
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    RayAlgorithm* ray = manager_ ? manager_->getm_pRayAlgorithm() : nullptr;
    if (!world || !ray) return false;
    const engine::Vec2 hero = world->heroPosition();
    for (int attempt = 0; attempt < kOpenGroundTries; ++attempt) {
        // Range and minimum of 150 give distances of 150 to 299.
        const engine::Vec2 p = randomPointInCircle(hero, 150, 150);
        engine::Vec2 next;
        // Open ground with a straight way to the hero: nothing can hold the walker there.
        if (!isEnemyPointCanGet(p, false) || ray->findPath(p, hero, next, 0, 32) != 0) continue;
        setPosition(p);
        m_fSleepWalkTime = 0;
        // The aim may already have been taken this frame from the old place; without clearing the
        // mark the walker would keep a heading that is wrong here.
        m_bHasFindHeroThisFrame = false;
        findHero(false);
        return true;
    }
    return false;
}

// Turns the heading by a random angle of up to `span` to either side. A time of 0 or less keeps
// the wander time as it is and only turns. One wrap is enough for a span of 2 pi: heading 1.0 plus
// a turn of 3.0 gives 4.0, which becomes -2.28.
void Enemy::initSleepWalking(float time, float span)
{
    if (time > 0) m_fSleepWalkTime = time;
    const bool subtract = engine::lrand48() % 2 == 1;
    const float turn = static_cast<float>(engine::lrand48()) / kTwoPow31 * span;
    float angle = subtract ? m_fRadians - turn : m_fRadians + turn;
    if (angle > kPi) angle -= 2 * kPi;
    else if (angle < -kPi) angle += 2 * kPi;
    m_fRadians = angle;
    m_fRadiansSin = std::sin(angle);
    m_fRadiansCos = std::cos(angle);
    changeDir(angle);
}

bool Enemy::isCollideWall(const engine::Vec2& point) const
{
    HTMXTiledMap* map = manager_ ? manager_->getMap() : nullptr;
    // Without a map nothing is a wall.
    if (!map) return false;
    if (m_nClass_Id == ENEMY_CLASS_BOSS_GUARD || m_nClass_Id == ENEMY_CLASS_BOSS_TEACHER) {
        // The big bodies test a 32 x 32 square around the point.
        map->getFromPointToPointCollides_People(point - engine::Vec2(16, 16), point + engine::Vec2(32, 32), wallScratch_);
        const engine::Rect square(point.x - 16, point.y - 16, 32, 32);
        for (const engine::Rect& wall : wallScratch_)
            if (wall.intersectsRect(square)) return true;
        return false;
    }
    return map->isPointInCollides_People(point, true);
}

// Points exactly on the map's border still count as inside.
bool Enemy::isGoOut(const engine::Vec2& point) const
{
    return point.x < 0 || point.y < 0 || point.x > HTMXTiledMap::m_FMapWidth || point.y > HTMXTiledMap::m_FMapHeight;
}

// Waiting, dying and vanishing enemies block nobody, so walkers pass through them.
bool Enemy::bStopOthers() const
{
    return m_eCurActionState != ENEMY_IDLE && m_eCurActionState != ENEMY_DIE && m_eCurActionState != ENEMY_DISAPPEAR &&
           !m_bRemove;
}

// Tells whether this enemy may stand at `point`: no wall, inside the map, no other body in reach.
// With `push` the test has a side effect, since it may move the enemy in the way; callers that
// only probe a place pass false.
bool Enemy::isEnemyPointCanGet(const engine::Vec2& point, bool push)
{
    if (isCollideWall(point) || isGoOut(point)) return false;
    if (!manager_) return true;
    for (Enemy* other : manager_->getm_pEnemys()) {
        if (other == this) continue;
        // Squared distances first: most enemies are far, and this runs for every pair.
        const float reach = other->m_fBodyRadius + m_fBodyRadius;
        if (other->getPosition().distanceSquared(point) > reach * reach || !other->bStopOthers()) continue;
        const float apart = other->getPosition().distance(getPosition());
        // Pushes only when the two already overlap where they stand. Radii of 20 and 16 reach 36,
        // so at 30 apart the other is moved 36 - 30 + 1 = 7 points away.
        if (push && apart <= reach) other->pushMeFromOtherEnemy(this, reach - apart + 1);
        // The point is refused even after a push; the walker gets its chance on a later try. The
        // loop stops at the first blocker, so one test pushes one enemy at most.
        return false;
    }
    return true;
}

// Moves this enemy straight away from `other`. Only walls and the border can stop it; other bodies
// are not tested, which keeps one push from setting off a chain of them.
void Enemy::pushMeFromOtherEnemy(Enemy* other, float distance)
{
    if (!other) return;
    const engine::Vec2 here = getPosition();
    const engine::Vec2 from = other->getPosition();
    const float angle = std::atan2(here.y - from.y, here.x - from.x);
    const engine::Vec2 next(here.x + std::cos(angle) * distance, here.y + std::sin(angle) * distance);
    if (!isCollideWall(next) && !isGoOut(next)) setPosition(next);
}

// Gives up after 500 draws and returns false with `out` untouched. The radius is cut to a whole
// number and added to a minimum of 10: 60.7 gives distances of 10 to 69.
bool Enemy::getARandomPointArroundEnemyNotInCollides(const engine::Vec2& center, float radius, engine::Vec2& out) const
{
    HTMXTiledMap* map = manager_ ? manager_->getMap() : nullptr;
    for (int attempt = 0; attempt < 500; ++attempt) {
        const engine::Vec2 p = randomPointInCircle(center, static_cast<int>(radius), 10);
        if (!map || !map->isPointInCollides_People(p, true)) {
            out = p;
            return true;
        }
    }
    return false;
}

// The distance is a whole number from `minimum` to `minimum + range - 1`; a range of 0 or less
// gives exactly `minimum` and avoids a remainder by zero. Distance and angle are drawn evenly, so
// points lie denser towards the centre.
engine::Vec2 Enemy::randomPointInCircle(const engine::Vec2& centre, int range, int minimum)
{
    const float distance = static_cast<float>(minimum + (range > 0 ? engine::lrand48() % range : 0));
    const float angle = static_cast<float>(engine::lrand48() % 360) / kRadToDeg;
    return engine::Vec2(centre.x + std::cos(angle) * distance, centre.y + std::sin(angle) * distance);
}

// ---------------------------------------------------------------- knock-back

void Enemy::initMoveBackFromGun(float radians, int frames, float speed)
{
    // A new hit replaces a knock-back still running; the frames do not add up.
    m_bMoveBackFromGun = true;
    m_fMoveBackRadians = radians;
    m_fMoveBackAllCount = frames;
    m_fMoveBackSpeed = speed;
}

void Enemy::checkMoveBack(float dt)
{
    if (!m_bMoveBackFromGun) return;
    EnemyWorld* world = manager_ ? manager_->getWorld() : nullptr;
    // Returns before counting, so a knock-back is held, not lost, during this state.
    if (world && world->gameState() == GAME_STATE_TEACHING_BOMB_KILL) return;
    // The last step is still made after the mark falls: a count of 3 moves the enemy on three
    // frames, and a count of 0 still moves it once.
    if (m_fMoveBackAllCount-- <= 1) m_bMoveBackFromGun = false;
    const float step = m_fMoveBackSpeed * dt;
    const float c = std::cos(m_fMoveBackRadians), s = std::sin(m_fMoveBackRadians);
    const engine::Vec2 here = getPosition();
    // Tries the full step, then its x part, then its y part, so a shove against a wall slides
    // along it. If all three are blocked the enemy stays put, but the frame is used up.
    const engine::Vec2 tries[3] = {engine::Vec2(here.x + c * step, here.y + s * step),
                                   engine::Vec2(here.x + c * step, here.y), engine::Vec2(here.x, here.y + s * step)};
    for (const engine::Vec2& p : tries) {
        if (isEnemyPointCanGet(p, false)) {
            setPosition(p);
            break;
        }
    }
    // The enemy now stands elsewhere, so the old heading no longer leads to its target.
    findHero(true);
}

// ---------------------------------------------------------------- hits

bool Enemy::bCanNotHurt() const
{
    if (m_eCurActionState == ENEMY_IDLE || m_eCurActionState == ENEMY_DIE || m_bRemove) return true;
    return isNearMapEdge(getPosition());
}

// A strip of 5 points along each side of the map in which bCanNotHurt refuses hits.
bool Enemy::isNearMapEdge(const engine::Vec2& p)
{
    return p.x < kEdgeMargin || p.x > HTMXTiledMap::m_FMapWidth - kEdgeMargin ||
           p.y > HTMXTiledMap::m_FMapHeight - kEdgeMargin || p.y < kEdgeMargin;
}

// Works out one hit and reports through `critical` whether it doubled. The percentage extras
// multiply one another: 100 with the hurt skill is 130, and a player bonus of 0.1 makes that 143.
float Enemy::hitDamage(int bulletKind, bool& critical) const
{
    GameWorld* world = GameWorld::shared();
    PlayerData* player = PlayerData::shared();
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;

    float crit = world->getCurSkillUpdateValue(5);
    if (stage && stage->isHasAutoSkill(DROP_ADD_CRIT)) crit *= 1.2f;
    critical = uniformPercent() < crit;

    float b;
    if (bulletKind == kBombDamageKind) {
        b = world->getCurSkillUpdateValue(0);
    } else {
        const GunType gun = stage ? stage->currentGunType() : GUN_NONE;
        b = world->getValueOfGunAttribute(gun, 0, GUN_MODE_VALUE);
    }
    if (stage && stage->isHasAutoSkill(DROP_ADD_HURT)) b += b * 0.3f;
    b += player->getEBulletHurt() * b;
    b += player->getECrit() * b;
    if (world->m_nGamingMode == 1) {
        if (player->isGoodsBuy(2)) b += b * 0.3f;
        if (player->isGoodsBuy(0)) b += b * 0.2f;
    }
    // The flat extra is added after doubling and is not doubled itself: 143 with an extra of 5
    // gives 148, or 291 on a critical hit.
    return (critical ? 2 * b : b) + world->getCurSkillUpdateValue(6);
}

// Shares the base value and the hurt skill with hitDamage, but takes no critical hits, player
// bonuses or flat extra and draws no random number.
float Enemy::structureDamage(int bulletKind) const
{
    GameWorld* world = GameWorld::shared();
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
    float damage;
    if (bulletKind == kBombDamageKind) damage = world->getCurSkillUpdateValue(0);
    else damage = world->getValueOfGunAttribute(stage ? stage->currentGunType() : GUN_NONE, 0, GUN_MODE_VALUE);
    if (stage && stage->isHasAutoSkill(DROP_ADD_HURT)) damage *= 1.3f;
    return damage;
}

void Enemy::changeToHurt(int bulletKind)
{
    if (bCanNotHurt()) return;
    // Taken before the loss, so that crossedPercent can compare the hit points on both sides of
    // this hit.
    m_nPreHP = m_nHP;

    bool critical = false;
    float damage = hitDamage(bulletKind, critical);
    if (isArmoured()) damage *= 0.5f;
    if (critical) showPromptOnBody(PROMPT_CRITICAL, 0);
    // The stun draw comes after the critical draw, the damage's own values after both.
    const float stun = GameWorld::shared()->getCurSkillUpdateValue(8) + PlayerData::shared()->getEMoveSpeed() * 100.0f;
    // The draw comes first in the condition, so a boss uses up a random number too, though it is
    // never stunned.
    if (uniformPercent() < stun && !EnemyKinds::isBoss(m_nClass_Id)) m_nEnemyPauseCount = kStunFrames;

    // The fraction is cut off: a damage of 57.9 takes 57 hit points.
    alter_m_nHP(-static_cast<int>(damage));

    // Bosses decide for themselves what a hit leads to, including reaching 0; the kill count,
    // drops and anger below belong to ordinary enemies.
    if (EnemyKinds::isBoss(m_nClass_Id)) {
        bossHurtOutcome(bulletKind);
    } else if (m_nHP < 1) {
        if (m_pHP_red) m_pHP_red->setVisible(false);
        if (m_pHP_green) m_pHP_green->setVisible(false);
        const bool wasDying = m_eCurActionState == ENEMY_DIE;
        if (!wasDying) createProp();
        PlayerData* player = PlayerData::shared();
        player->setm_nKillEnemyNum(player->getm_nKillEnemyNum() + 1);
        // Forced, because a dying enemy may be in the middle of a strike, which an unforced change
        // would not break off.
        changeAction(ENEMY_DIE, m_eDirection, true);
        EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
        if (stage) {
            if (bulletKind == kBombDamageKind) stage->reportTask(4);
            stage->reportTask(0);
        }
        MusicHelper::shared()->playEffect("raw/dead.mp3");
        addAngerToHero();
    } else {
        m_fHurtFlashTime = kHurtFlashSeconds;
        // Unforced, so an enemy in mid-strike loses hit points and flashes red but finishes its
        // strike.
        changeAction(ENEMY_HURT, m_eDirection, false);
    }
    updateHPBar();
    // Shows the damage of the hit, not the hit points lost: a hit of 45 on an enemy with 30 left
    // shows 45.
    showPromptOnBody(PROMPT_DAMAGE, static_cast<int>(damage));
}

// Holds the result between 0 and the maximum: 30 with a change of -45 ends at 0, and healing stops
// at m_nMaxHP.
void Enemy::alter_m_nHP(int delta)
{
    int hp = m_nHP + delta;
    if (hp < 0) hp = 0;
    if (hp > m_nMaxHP) hp = m_nMaxHP;
    setm_nHP(hp);
}

// True only for the change that passes the line from above. With a maximum of 1000 and 50 percent,
// going from 520 to 480 gives true, and the next hit from 480 gives false. Landing exactly on 500
// counts as crossed.
bool Enemy::crossedPercent(int percent) const
{
    const float line = static_cast<float>(m_nMaxHP) * static_cast<float>(percent) / 100.0f;
    return static_cast<float>(m_nPreHP) > line && static_cast<float>(m_nHP) <= line;
}

// ---------------------------------------------------------------- death

void Enemy::createProp()
{
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
    // A stage is only reached through the manager, so manager_ needs no test of its own after
    // this.
    if (!stage) return;
    const engine::Vec2 here = getPosition();
    int count = 0;
    // `count` is set by the manager and used only when it answers true. The pieces fly to points
    // 15 to 74 away from the body.
    if (manager_->createCoins(this, count))
        for (int i = 0; i < count; ++i) stage->createCoins(here, randomPointInCircle(here, 60, 15));
    if (manager_->createSunshine(this, count)) {
        for (int i = 0; i < count; ++i) {
            MusicHelper::shared()->playEffect("raw/zuanshi.mp3");
            stage->createSunShine(here, randomPointInCircle(here, 60, 15));
        }
    }
    stage->dropSupplyBox(here, m_nRocketDropChance, m_nGatlingDropChance);
}

void Enemy::addAngerToHero()
{
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
    if (stage) stage->addHeroAnger(m_fHasAnger);
}

// ---------------------------------------------------------------- animation events

void Enemy::KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter&)
{
    EnemyWorld* stage = manager_ ? manager_->getWorld() : nullptr;
    if (!stage || !node) return;
    MigFrame* frame = node->getCurrentFrame();
    if (!frame) return;
    // The strike box belongs to the frame now showing, so the hero is hurt only if he stands in it
    // at this very event; a clip with several events can hurt him several times.
    const engine::Rect red = Tools::getRectFromMigAnim(frame->getRectRed(), this, node->getScaleX(), node->getScaleY());
    if (!red.intersectsRect(stage->heroBodyGreenRect())) return;
    float damage = m_fHurtHPToHero;
    // The guard strikes 1.3 times as hard while equipped, 10 becoming 13. The range test relies on
    // the equipped states standing together in the enum, from B_GUARD_EQUIP to B_GUARD_UNLOAD.
    if (m_nClass_Id == ENEMY_CLASS_BOSS_GUARD && m_eCurActionState >= B_GUARD_EQUIP && m_eCurActionState <= B_GUARD_UNLOAD)
        damage *= 1.3f;
    stage->hurtHero(damage);
}

// Moves the state on when a play-once clip ends, or when update reports the end of a clip that
// could not be played. The changes made here are forced, since the attack and death states refuse
// unforced ones.
void Enemy::animationDone(MigSpriteNode*)
{
    switch (m_eCurActionState) {
    case ENEMY_ATTACK:
        if (m_nClass_Id == ENEMY_CLASS_DAMA) {
            // Gone with its own strike: no drops, no kill, no anger.
            if (m_pHP_red) m_pHP_red->setVisible(false);
            if (m_pHP_green) m_pHP_green->setVisible(false);
            changeAction(ENEMY_DIE, m_eDirection, true);
        } else changeAction(isHeroInRange() ? ENEMY_ATTACK : ENEMY_WALK, m_eDirection, true);
        break;
    case ENEMY_DIE:
        changeAction(ENEMY_DISAPPEAR, m_eDirection, true);
        // Set only after the death clip, so the body stays visible until then. From here on the
        // enemy neither blocks others nor takes hits, until rebirth clears the mark.
        m_bRemove = true;
        break;
    case ENEMY_HURT:
    case B_GUARD_UNLOAD:
    case B_Teacher_Resume:
        changeAction(ENEMY_WALK, m_eDirection, true);
        break;
    default:
        bossAnimationDone();
        break;
    }
}
