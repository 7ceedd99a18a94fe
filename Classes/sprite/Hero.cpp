/*
 * Runs the player's hero: a body clip and a gun clip on one node, moved by the sticks, hurt
 * through do_Hurt and supplied through hitProps. Each frame update seats the gun on the body,
 * counts down the timed states, turns the hero to the nearest enemy in control mode 0 and then
 * walks with collision checks. changeAction sets pose and facing for the other methods, and
 * animationDone leads the fire and hurt poses back to standing or walking. Stage, sticks and
 * weapons are reached through m_ports, and each is tested for null before use.
 */
#include "sprite/Hero.h"
#include "sprite/HeroHurtFlash.h"

#include <cmath>
#include <cstdio>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Dictionary.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressTimer.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "extension/animation/MigFrame.h"
#include "extension/animation/MigSpriteNode.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"
#include "platform/MusicHelper.h"

namespace {

constexpr int kTutorialRingTag = 1111;
constexpr float kTutorialRingReach = 20.0f;

} // namespace

Hero::Hero() = default;

// Drops the references the setters and showHurtFlash took. m_pPickUpSparkle is absent because no
// reference of its own was taken: it is held only as a child of the hero.
Hero::~Hero()
{
    engine::safeRelease(m_pBodyAnim);
    engine::safeRelease(m_pGunAnim);
    engine::safeRelease(m_pAndBulletProgressTimer);
    engine::safeRelease(m_pInvincibleSprite);
    engine::safeRelease(m_pHurtFlash);
}

void Hero::setm_pBodyAnim(MigSpriteNode* node) { engine::retainAssign(m_pBodyAnim, node); }
void Hero::setm_pGunAnim(MigSpriteNode* node) { engine::retainAssign(m_pGunAnim, node); }
void Hero::setm_pAndBulletProgressTimer(engine::ProgressTimer* timer) { engine::retainAssign(m_pAndBulletProgressTimer, timer); }
void Hero::setm_pInvincibleSprite(engine::Sprite* sprite) { engine::retainAssign(m_pInvincibleSprite, sprite); }

bool Hero::init()
{
    if (!ActionSprite::init()) return false;
    prepareCoinPrompts();  // coin pick-ups in battle allocate nothing
    GameWorld* world = GameWorld::shared();

    // 1. Body and gun, both at the hero's origin; the hero hears their clip ends.
    setm_pBodyAnim(MigSpriteNode::create("hero0.dat", "hero0.plist", "anim/", true, "stand_down", 0.1f));
    setm_pGunAnim(MigSpriteNode::create("guns0.dat", "guns0.plist", "anim/", true, "jq_up", 0.1f));
    if (m_pBodyAnim) {
        // Without this registration animationDone would not hear the clip end, and the fire and
        // hurt poses would not be left that way.
        m_pBodyAnim->setKeyFrameEventHandle(this);
        addChild(m_pBodyAnim, 0);
    }
    if (m_pGunAnim) {
        m_pGunAnim->setKeyFrameEventHandle(this);
        addChild(m_pGunAnim, 1);
    }

    // 2. Standing, facing down.
    changeAction(HERO_STAND, DIR_DOWN, false);

    // 3. Anger capacity and segments of the level.
    char key[32];
    // The level counters start at 0 and the table keys at 1: big level 0 with small level 2 reads
    // "lev_1_1_3". If the table or the entry is missing, both anger fields keep the values they
    // had.
    std::snprintf(key, sizeof key, "lev_%d_%d_%d", 1, world->m_nCurBigLevel + 1, world->m_nCurSmallLevel + 1);
    if (engine::Dictionary* table = PlistDataManager::shared()->loadPlist("plist/levelInfo.plist")) {
        if (auto* level = dynamic_cast<engine::Dictionary*>(table->objectForKey(key))) {
            m_fMaxAnger = level->valueForKey("fullAnger")->floatValue();
            m_nSkillPointNum = level->valueForKey("skillPointNum")->intValue();
        }
    }

    // 4. The reload ring above the head, its centre picture under it; hidden.
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("jiazai02.png");
    setm_pAndBulletProgressTimer(engine::ProgressTimer::create(ring));
    if (m_pAndBulletProgressTimer) {
        m_pAndBulletProgressTimer->setType(engine::ProgressTimerType::Radial);
        m_pAndBulletProgressTimer->setPosition(engine::Vec2(0, 40));
        engine::Sprite* centre = engine::Sprite::createWithSpriteFrameName("jiazai01.png");
        const engine::Size size = m_pAndBulletProgressTimer->getContentSize();
        // A child's position counts from its parent's corner, so half the ring's size puts the
        // picture in the middle.
        centre->setPosition(engine::Vec2(size.width / 2, size.height / 2));
        m_pAndBulletProgressTimer->addChild(centre, -1);
        m_pAndBulletProgressTimer->setVisible(false);
        addChild(m_pAndBulletProgressTimer, 100);
    }

    // 5. The shield under the body; hidden.
    setm_pInvincibleSprite(engine::Sprite::createWithSpriteFrameName("fz05.png"));
    m_pInvincibleSprite->setVisible(false);
    // Depth -1 puts it behind the body at 0 and the gun at 1.
    addChild(m_pInvincibleSprite, -1);

    // 6., 7. Speed and hit points.
    m_fWalkSpeed = kWalkSpeed;
    // In gaming mode 1 the bought item 3 makes the hero 20 percent faster. Later speed boosts
    // multiply on top of this in changeHeroPos.
    if (world->m_nGamingMode == 1 && PlayerData::shared()->isGoodsBuy(3)) m_fWalkSpeed *= 1.2f;
    m_fMaxHP = m_fHP = world->getCurSkillUpdateValue(3);

    // 8. No timed state.
    initAllHeroState();
    return true;
}

// ---------------------------------------------------------------- facing and clips

EightDirection Hero::getDir_From_To_Point(float radians)
{
    // atan2 angles grow counterclockwise, so the sign is turned to make downward angles positive.
    // The circle is cut into 16 sectors of 22.5 degrees: -0.785 radians becomes about 45 and gives
    // DIR_YXIA2, while +1.571 becomes about -90 and gives DIR_UP. The angle is not wrapped, so
    // callers must stay within atan2's range of -180 to 180 degrees.
    const float d = -radians * engine::kRadiansToDegrees;
    if (d >= -11.25f && d <= 11.25f) return DIR_RIGHT;
    if (d > 11.25f && d < 33.75f) return DIR_YXIA3;
    if (d > 33.75f && d < 56.25f) return DIR_YXIA2;
    if (d > 56.25f && d < 78.75f) return DIR_YXIA1;
    if (d >= 78.75f && d <= 101.25f) return DIR_DOWN;
    if (d > 101.25f && d < 123.75f) return DIR_ZXIA3;
    if (d > 123.75f && d < 146.25f) return DIR_ZXIA2;
    if (d > 146.25f && d < 168.75f) return DIR_ZXIA1;
    if (d >= 168.75f || d <= -168.75f) return DIR_LEFT;
    if (d > -168.75f && d < -146.25f) return DIR_ZSHANG3;
    if (d > -146.25f && d < -123.75f) return DIR_ZSHANG2;
    if (d > -123.75f && d < -101.25f) return DIR_ZSHANG1;
    if (d >= -101.25f && d <= -78.75f) return DIR_UP;
    if (d > -78.75f && d < -56.25f) return DIR_YSHANG3;
    if (d > -56.25f && d < -33.75f) return DIR_YSHANG2;
    if (d > -33.75f && d < -11.25f) return DIR_YSHANG1;
    // 33.75 is such a gap, since both neighbours leave it out; 11.25 is not, as the test for right
    // includes it.
    return DIR_UP;  // exactly on one of the gaps
}

// Besides answering, this stores the angle in m_fRadians, the hero's heading. Use the overload
// taking radians where the heading must stay as it is, as autoAim does.
EightDirection Hero::getDir_From_To_Point(const engine::Vec2& from, const engine::Vec2& to)
{
    m_fRadians = std::atan2(to.y - from.y, to.x - from.x);
    return getDir_From_To_Point(m_fRadians);
}

bool Hero::moveHeld() const
{
    return m_ports.sticks && m_ports.sticks->isMoveHeld();
}

int Hero::gunInHand() const
{
    return m_ports.weapons ? m_ports.weapons->curGunType() : GUN_NONE;
}

void Hero::changeAction(ActionState_Hero state, EightDirection direction, bool force)
{
    // Calling with an unchanged pose and facing every frame is harmless: the clips are not
    // restarted. force restarts them, which is needed when only the gun has changed.
    if (!force && state == m_eCurActionState && direction == m_eDirection) return;
    m_eCurActionState = state;
    m_eDirection = direction;
    // A state numbered above HERO_WALK_FIRE starts no clip here, so the current body and gun clips
    // stay in place.
    if (state <= HERO_WALK_FIRE) {
        const bool firing = state == HERO_STAND_FIRE || state == HERO_WALK_FIRE;
        if (m_pBodyAnim) {
            if (const char* body = Tools::heroAnimName(state, direction)) m_pBodyAnim->runAnimation(body, 0, true);
        }
        if (m_pGunAnim) {
            // An empty slot has no gun clip: the hands stay empty.
            const char* gun = Tools::gunAnimName(gunInHand(), state, direction);
            m_pGunAnim->setVisible(gun != nullptr);
            if (gun) m_pGunAnim->runAnimation(gun, firing ? 1 : 0, true);
        }
    }
    // The gun is seated by the body frame's red box, which may differ in the new clip.
    rightGunAndBodyPosition();
}

void Hero::KeyFrameEvent(MigSpriteNode*, const KeyFrameEventParameter&)
{
}

void Hero::animationDone(MigSpriteNode* node)
{
    // Either clip may end the pose, whichever finishes first.
    if (node != m_pGunAnim && node != m_pBodyAnim) return;
    const bool held = moveHeld(), shooting = m_ports.sticks && m_ports.sticks->isShooting();
    if (m_eCurActionState == HERO_STAND_FIRE || m_eCurActionState == HERO_WALK_FIRE) {
        // A fire pose falls back to plain walking or standing even if the trigger is still held,
        // whereas the hurt pose below returns to firing in that case. Other states, HERO_DIE among
        // them, are left alone.
        changeAction(held ? HERO_WALK : HERO_STAND, m_eDirection, true);
    } else if (m_eCurActionState == HERO_HURT) {
        ActionState_Hero next;
        if (held) next = shooting ? HERO_WALK_FIRE : HERO_WALK;
        else next = shooting ? HERO_STAND_FIRE : HERO_STAND;
        changeAction(next, m_eDirection, false);
    }
}

// ---------------------------------------------------------------- per frame

void Hero::update(float dt)
{
    rightGunAndBodyPosition();
    updateHeroState(dt);
    if (GameWorld::shared()->m_nControlMode == 0) autoAim();
    // Set after updateHeroState, so the shield disappears in the same frame its time runs out.
    if (m_pInvincibleSprite) m_pInvincibleSprite->setVisible(isHeroHasAHeroState(HERO_STATE_INVINCIBLE));

    switch (m_eCurActionState) {
    case HERO_WALK:
    case HERO_WALK_FIRE:
        changeHeroPos(dt);
        break;
    case HERO_HURT:
        // While hurt the hero moves only with the stick held; the walking poses above move without
        // asking.
        if (moveHeld()) changeHeroPos(dt);
        break;
    default:
        break;
    }

    // The walking tutorial ends when the hero reaches the ring.
    HeroStage* stage = m_ports.stage;
    // Standing on the ring is not enough: the hero must be in a walking pose. The stage is told
    // again each frame for as long as its state and the distance still match.
    if (stage && stage->gameState() == GAME_STATE_TEACHING_MOVE &&
        (m_eCurActionState == HERO_WALK || m_eCurActionState == HERO_WALK_FIRE)) {
        HTMXTiledMap* map = stage->map();
        engine::Node* ring = map ? map->getChildByTag(kTutorialRingTag) : nullptr;
        if (ring && getPosition().distance(ring->getPosition()) < kTutorialRingReach) stage->onTeachingRingReached();
    }
}

// Turns the picture toward the nearest enemy in range each frame, but changes the heading
// m_fRadians only while shooting. With no enemy found, shots follow the current heading.
void Hero::autoAim()
{
    HeroStage* stage = m_ports.stage;
    if (!stage) return;
    engine::Vec2 enemy;
    const bool found = stage->findNearestEnemy(getPosition(), kAutoAimRange, enemy);
    if (found) {
        const engine::Vec2 d = enemy - getPosition();
        // An enemy exactly on the hero gives atan2(0, 0), which is 0, so the hero faces right.
        changeAction(m_eCurActionState, getDir_From_To_Point(std::atan2(d.y, d.x)), false);
    }
    if (m_ports.sticks && m_ports.sticks->isShooting()) {
        // Must run before m_fRadians takes the new aim below: a resting stick is given the heading
        // from before this frame's aim.
        if (!m_ports.sticks->isMoveHeld()) m_ports.sticks->setMoveRadians(m_fRadians);
        if (found) {
            const engine::Vec2 d = enemy - getPosition();
            m_fAimRadians = std::atan2(d.y, d.x);
        } else {
            m_fAimRadians = m_fRadians;
        }
        m_fRadians = m_fAimRadians;
    }
}

void Hero::changeHeroPos(float dt)
{
    HeroSticks* sticks = m_ports.sticks;
    if (!sticks) return;
    const float c = sticks->moveCos();
    const float s = sticks->moveSin();
    // The boost multiplies the speed for as long as the stage reports it. At a speed of 100, a
    // full push to the right and dt 0.02, the step is 100 * 1.3 * 0.02 = 2.6 points instead of 2.
    const float k = m_ports.stage && m_ports.stage->isHasAutoSkill(DROP_ADD_MOVESPEED) ? 1.3f : 1.0f;
    m_pStepPos = engine::Vec2(c * m_fWalkSpeed * k * dt, s * m_fWalkSpeed * k * dt);
    checkCollidesToAddPos(m_pStepPos);
}

// Tries the whole step, then only its horizontal part, then only its vertical part, so the hero
// slides along walls. From (100, 100) with step (3, 2) and a wall above, (103, 102) is blocked and
// (103, 100) is taken. If all three are blocked the hero stays put.
void Hero::checkCollidesToAddPos(const engine::Vec2& step)
{
    HTMXTiledMap* map = m_ports.stage ? m_ports.stage->map() : nullptr;
    const engine::Size area = m_ports.stage ? m_ports.stage->mapSize() : engine::Size();
    const float w = area.width;
    const float h = area.height;
    const auto allowedX = [w](float v) { return v > kMapMargin && v <= w - kMapMargin; };
    const auto allowedY = [h](float v) { return v > kMapMargin && v <= h - kMapMargin; };
    const auto blocked = [map](const engine::Vec2& p) { return map && map->isPointInCollides_People(p, true); };

    const engine::Vec2 p = getPosition();
    engine::Vec2 q = p;
    // Each axis is checked against the map margin by itself, so a diagonal walk into the edge goes
    // on along it.
    if (allowedX(p.x + step.x)) q.x = p.x + step.x;
    if (allowedY(p.y + step.y)) q.y = p.y + step.y;
    if (!blocked(q)) {
        setPosition(q);
        return;
    }
    // Built from the raw step, so the margin has to be checked again here and for the vertical
    // try.
    const engine::Vec2 horizontal(p.x + step.x, p.y);
    if (!blocked(horizontal) && allowedX(horizontal.x)) {
        setPosition(horizontal);
        return;
    }
    const engine::Vec2 vertical(p.x, p.y + step.y);
    if (!blocked(vertical) && allowedY(vertical.y)) setPosition(vertical);
}

// ---------------------------------------------------------------- boxes

void Hero::updateBodyTwoBoundingBox()
{
    if (!m_pBodyAnim) return;
    // Without a current frame both boxes keep their last values.
    if (MigFrame* frame = m_pBodyAnim->getCurrentFrame()) {
        const float sx = m_pBodyAnim->getScaleX(), sy = m_pBodyAnim->getScaleY();
        m_rBodyRedRect = Tools::getRectFromMigAnim(frame->getRectRed(), this, sx, sy);
        m_rBodyGreenRect = Tools::getRectFromMigAnim(frame->getRectGreen(), this, sx, sy);
    }
}

void Hero::rightGunAndBodyPosition()
{
    // Comes first because the gun position below is read from the red box. It also runs when the
    // gun is missing or the body is mirrored, so the body boxes are refreshed in those cases too.
    updateBodyTwoBoundingBox();
    if (!m_pBodyAnim || !m_pGunAnim || m_pBodyAnim->getScaleX() < 0) return;
    const engine::Rect& red = m_rBodyRedRect;
    // The box lies in the same space as the hero's position, which is subtracted because the gun
    // is the hero's child. With the hero at (200, 100), a box at (190, 95) of height 20 and scale
    // 1, the gun goes to (-10, 15).
    m_pGunAnim->setPosition(engine::Vec2(red.origin.x - getPositionX(),
                                         red.origin.y + red.size.height * m_pBodyAnim->getScaleY() - getPositionY()));
}

void Hero::updateGunBoundingBox()
{
    if (!m_pGunAnim) return;
    MigFrame* frame = m_pGunAnim->getCurrentFrame();
    if (!frame) return;
    const engine::Rect r = Tools::getRectFromMigAnim(frame->getRectRed(), this, m_pGunAnim->getScaleX(), m_pGunAnim->getScaleY());
    const engine::Vec2 gun = m_pGunAnim->getPosition();
    // The box was worked out relative to the hero, so the gun's own offset within the hero is
    // added here.
    m_rGunRedRect = engine::Rect(r.getMinX() + gun.x, r.getMinY() + gun.y, r.size.width, r.size.height);
}

// ---------------------------------------------------------------- hits and hit points

void Hero::do_Hurt(float damage)
{
    HeroStage* stage = m_ports.stage;
    // Hits outside the running state, or under the shield, end before the dodge roll and are not
    // counted.
    if (!stage || stage->gameState() != GAME_STATE_RUNNING) return;
    if (isHeroHasAHeroState(HERO_STATE_INVINCIBLE)) return;

    const float u = static_cast<float>(engine::lrand48()) / 2147483648.0f * 100.0f;
    // The skill value is in percent and the equipment value is a fraction, hence the factor 100: 5
    // and 0.1 make 15, so about 15 of 100 hits are dodged.
    const float dodge = GameWorld::shared()->getCurSkillUpdateValue(4) + PlayerData::shared()->getEDodge() * 100.0f;
    if (u < dodge) {
        showPromptOnBody(PROMPT_DODGE, 0);
        return;
    }
    stage->doZhengPing();
    float d = damage;
    // The reductions multiply: 40 damage is halved to 20, a defense of 0.1 leaves 18, and item 1
    // in gaming mode 1 leaves 12.6.
    if (stage->isHasAutoSkill(DROP_ADD_FANGYU)) d *= 0.5f;
    d *= 1.0f - PlayerData::shared()->getEDefense();
    if (GameWorld::shared()->m_nGamingMode == 1 && PlayerData::shared()->isGoodsBuy(1)) d *= 0.7f;
    alter_m_nHP(-d);
    // alter_m_nHP stops at 0, so a hit larger than the remaining points arrives here as exactly 0.
    if (m_fHP <= 0) {
        changeAction(HERO_DIE, m_eDirection, false);
        stage->do_GameFailed();
    } else {
        changeAction(HERO_HURT, m_eDirection, false);
        showHurtFlash();
    }
    if (m_ports.sticks) m_ports.sticks->updateHPSprite();
    // Counts landed hits only, the fatal one included; a dodged hit returned earlier.
    m_nHasGetHurtNum += 1;
}

void Hero::showHurtFlash()
{
    engine::Node* layer = m_ports.stage ? m_ports.stage->screenEffectsLayer() : nullptr;
    if (!layer) return;
    // One flash for the hero's life, moved to the stage's layer when that changes.
    if (!m_pHurtFlash) {
        m_pHurtFlash = HeroHurtFlash::create();
        if (!m_pHurtFlash) return;
        // The hero's own reference keeps the flash alive while it is taken off one layer and put
        // on another.
        m_pHurtFlash->retain();
    }
    if (m_pHurtFlash->getParent() != layer) {
        m_pHurtFlash->removeFromParent();
        layer->addChild(m_pHurtFlash, 2147483647);
    }
    m_pHurtFlash->play();
}

// Keeps hit points between 0 and the maximum: healing 30 at 90 of 100 gives 100. The HUD is not
// told, so callers refresh it themselves.
void Hero::alter_m_nHP(float delta)
{
    const float hp = m_fHP + delta;
    if (hp < 0) m_fHP = 0;
    else if (hp > m_fMaxHP) m_fHP = m_fMaxHP;
    else m_fHP = hp;
}

// ---------------------------------------------------------------- timed states

void Hero::initAllHeroState()
{
    // A negative time means the state is not running.
    for (float& t : m_aHeroStateTime) t = -1.0f;
}

void Hero::addOneHeroState(int state)
{
    // Sets the full time instead of adding to it, so a second shield restarts the countdown. Other
    // states are ignored.
    if (state == HERO_STATE_INVINCIBLE) m_aHeroStateTime[state] = kInvincibleSeconds;
}

void Hero::updateHeroState(float dt)
{
    // A time stops changing once it has dropped below 0, so an expired state does not run further
    // down.
    for (float& t : m_aHeroStateTime)
        if (t >= 0) t -= dt;
}

bool Hero::isHeroHasAHeroState(int state) const
{
    // The range checks come first, so a bad number answers false and never reaches the array.
    return state >= 0 && state < HERO_STATE_COUNT && m_aHeroStateTime[state] > 0;
}

void Hero::updateAndBulletProgress(float fraction)
{
    if (m_pAndBulletProgressTimer) m_pAndBulletProgressTimer->setPercentage(fraction * 100.0f);
}

// ---------------------------------------------------------------- pick-ups, guns, anger

void Hero::add_Particle_1()
{
    // One sparkle for the hero's life, played again at each pick-up: a new particle system
    // at every supply box would cost the heap hundreds of blocks.
    if (m_pPickUpSparkle) {
        m_pPickUpSparkle->resetSystem();
        return;
    }
    m_pPickUpSparkle = engine::ParticleSystem::create("particle/heroAddDropGoods.plist");
    // The pointer stays null after a failed load, so the next pick-up tries again.
    if (!m_pPickUpSparkle) return;
    m_pPickUpSparkle->setRotation(-90.0f);
    m_pPickUpSparkle->setPosition(engine::Vec2(0, 0));
    addChild(m_pPickUpSparkle, 1);
}

// Applies a pick-up by its kind; value is used by kind 6 alone. Kinds 44 and 43 give the same guns
// as 4 and 5 but without the sparkle, and useAnger relies on them.
void Hero::hitProps(int kind, int value)
{
    HeroStage* stage = m_ports.stage;
    HeroSticks* hud = m_ports.sticks;
    HeroWeapons* weapons = m_ports.weapons;
    const auto takeGun = [&](int slot) {
        // A gun already in hand is topped up instead of being selected again. Otherwise the switch
        // goes through the HUD.
        if (weapons && weapons->curSlot() == slot) weapons->topUpCurGun();
        else if (hud) hud->changeGun(slot);
    };
    switch (kind) {
    case 0:
    case 1:
    case 2:
        if (stage) stage->addAutoSkill(kind);
        add_Particle_1();
        break;
    case 3:
        // Heals 30 percent of the maximum, not of what is missing; alter_m_nHP cuts off any
        // excess.
        alter_m_nHP(m_fMaxHP * 0.3f);
        if (hud) hud->updateHPSprite();
        add_Particle_1();
        break;
    case 4:
        add_Particle_1();
        takeGun(5);
        break;
    case 44:
        takeGun(5);
        break;
    case 5:
        add_Particle_1();
        takeGun(4);
        break;
    case 43:
        takeGun(4);
        break;
    case 6:
        MoneyData::shared()->alertCoinsNum(value);
        add_Particle_1();
        break;
    case 40:
        MoneyData::shared()->alertCoinsNum(5);
        showPromptOnBody(PROMPT_COINS, 5);
        MusicHelper::shared()->playEffect("raw/jinbi.mp3");
        break;
    case 42:
        MoneyData::shared()->alertZuanNum(1);
        break;
    default:
        break;
    }
}

void Hero::changeGunType(int slot)
{
    if (HeroWeapons* weapons = m_ports.weapons) {
        const int current = weapons->curSlot();
        if (slot == current) return;
        // Slots 4 and 5 are never remembered as the previous gun. Going from slot 1 to 5 and then
        // to 4 leaves 1 as the slot to return to.
        if (current != 4 && current != 5) weapons->setPreviousSlot(current);
        weapons->setCurSlot(slot);
    }
    // Forced, because pose and facing are unchanged and only the gun clip differs. The slot has to
    // be set before this, since changeAction asks the weapons which gun is in hand.
    changeAction(m_eCurActionState, m_eDirection, true);
}

// Anything above m_fMaxAnger is lost: at 95 of 100, adding 10 gives 100.
void Hero::addAnger(int n)
{
    m_fCurAnger += static_cast<float>(n);
    if (m_fCurAnger > m_fMaxAnger) m_fCurAnger = m_fMaxAnger;
}

void Hero::reduceAnger(int n)
{
    m_fCurAnger -= static_cast<float>(n);
    if (m_fCurAnger < 0) m_fCurAnger = 0;
}

// Carries out the chosen effect but takes no anger away; that is left to reduceAnger.
void Hero::useAnger(int choice)
{
    switch (choice) {
    case 0:
    case 1:
    case 2:
    case 7:
        if (m_ports.stage) m_ports.stage->addAutoSkill(choice);
        break;
    case 3:
        // The same healing as pick-up kind 3, without the sparkle.
        alter_m_nHP(m_fMaxHP * 0.3f);
        if (m_ports.sticks) m_ports.sticks->updateHPSprite();
        break;
    case 4:
        hitProps(44, 0);
        break;
    case 5:
        hitProps(43, 0);
        break;
    default:
        break;
    }
}
