/*
 * Runs the things that lie on or fall onto the map: coins, diamonds, gun gifts, supply boxes and
 * falling bombs. The kind chooses which pictures init() builds, and restart() then puts them and
 * the state at their beginning, so a prop can be used again without building it anew. Each
 * update() first applies the kind's rules (pick-up, waiting, lifetime) and then steps the
 * pictures, whose endings move the state on through actionCallBack(), moveOverToBombCallBack() and
 * animationDone(). A finished prop only sets m_bRemove; it does not take itself off the map. The
 * hero and the stage are reached through the owner's world, and without one nothing is picked up.
 */
#include "sprite/Prop.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "extension/animation/MigSpriteNode.h"
#include "platform/MusicHelper.h"
#include "sprite/PropManager.h"
#include "sprite/PropPorts.h"

namespace {

constexpr float kCoinFlightSeconds = 0.4f;
constexpr float kCoinLandingDrop = 10.0f;  // a coin lands this far below its target
constexpr float kPickFlightSeconds = 0.1f;
constexpr float kBombFallSeconds = 0.3f;
constexpr int kGoodsIconTag = 100;

// Indexed by the kind of the supply box itself, so the order here must follow the kinds.
const char* const kSupplyGoodsIcons[Prop::kLastSupplyBox + 1] = {
    "jiagongji.png", "jiafangyu.png", "jiasudu.png", "jiaxue.png", "jiarpg.png", "jiajtl.png", "jiajbi.png",
};

// A missing frame gives an empty sprite, as the engine does.
engine::Sprite* spriteOf(const char* frame)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// The goods' sparkles, stepped by their prop like its other pictures: a particle system that
// schedules itself on every entry would allocate each time a pooled box comes back.
class PropSparkles : public engine::ParticleSystem {
public:
    static PropSparkles* create(const char* file)
    {
        PropSparkles* sparkles = new (std::nothrow) PropSparkles();
        if (sparkles && sparkles->initWithFile(file)) {
            sparkles->autorelease();
            return sparkles;
        }
        delete sparkles;
        return nullptr;
    }
    // Both call the Node versions directly, passing over ParticleSystem's own; the sparkles
    // therefore move only when stepPictures() updates them.
    void onEnter() override { engine::Node::onEnter(); }
    void onExit() override { engine::Node::onExit(); }
};

template <class T>
void retainInto(T*& slot, T* object)
{
    // Retaining before releasing keeps the object alive when the slot is set to what it already
    // holds.
    if (object) object->retain();
    if (slot) slot->release();
    slot = object;
}

} // namespace

// The prop comes back autoreleased, so the caller has to retain it or add it to a parent; null
// when init() fails.
Prop* Prop::create(int kind, const engine::Vec2& start, const engine::Vec2& end, int delay, PropManager* owner)
{
    Prop* prop = new (std::nothrow) Prop();
    if (!prop) return nullptr;
    prop->setOwner(owner);
    if (!prop->init(kind, start, end, delay)) {
        delete prop;
        return nullptr;
    }
    prop->autorelease();
    return prop;
}

Prop::~Prop()
{
    // The clip may outlive this prop if something else holds it, and its event handle would then
    // point at a destroyed object.
    if (m_pAnim) m_pAnim->setKeyFrameEventHandle(nullptr);
    engine::safeRelease(m_pAnim);
    engine::safeRelease(m_pSprite);
}

void Prop::setm_pAnim(MigSpriteNode* anim) { retainInto(m_pAnim, anim); }
void Prop::setm_pSprite(engine::Sprite* sprite) { retainInto(m_pSprite, sprite); }

bool Prop::init(int kind, const engine::Vec2& start, const engine::Vec2& end, int delay)
{
    if (!ActionSprite::init()) return false;
    // Stored before building, because buildSupplyBox() and restart() read the kind from this
    // field.
    m_nClass_Id = kind;
    if (kind == kCoin) buildCoin();
    else if (kind == kDiamond) buildDiamond();
    else if (kind == kFallingBomb) buildFallingBomb();
    else if (isGunGift(kind)) buildGoods(nullptr);
    else if (isSupplyBox(kind)) buildSupplyBox();
    // A new prop takes the same path as a reused one, so starting values belong in restart() and
    // not in the build methods.
    restart(start, end, delay);
    return true;
}

void Prop::buildCoin()
{
    // The coins share their atlas texture; each coin draws from a small batch of it.
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("add_jinbi01.png");
    engine::SpriteBatchNode* batch = coin ? engine::SpriteBatchNode::create("pic/picInGameJinBi.pvr.ccz", 29) : nullptr;
    if (!coin) coin = engine::Sprite::create();
    coin->setScale(0.6f);
    if (batch) {
        batch->addChild(coin);
        addChild(batch);
    } else {
        addChild(coin);
    }
    // The picture is the coin and not its batch, so the frames and the fade act on the coin
    // itself.
    m_pPicture = coin;
    m_pictureFrames.load("add_jinbi0%i.png", 4, 0.2f, true);
    buildGlint(engine::Vec2(6, 7));
}

void Prop::buildGlint(const engine::Vec2& at)
{
    m_pGlint = spriteOf("prop_glint.png");
    m_pGlint->setPosition(at);
    addChild(m_pGlint, 2);
}

void Prop::buildDiamond()
{
    m_pPicture = spriteOf("icon_zhuanshi_s.png");
    addChild(m_pPicture);
    buildGlint(engine::Vec2(6, 6));
}

void Prop::buildFallingBomb()
{
    m_pPicture = spriteOf("xl01.png");
    m_pPicture->setScale(0.7f);
    addChild(m_pPicture);
    m_pictureFrames.load("xl0%i.png", 3, 0.1f, true);
    m_pBurst = spriteOf("hb01.png");
    m_pBurst->setScale(0.7f);
    addChild(m_pBurst);
    m_burstFrames.load("hb%02d.png", 12, 0.1f, false);
}

void Prop::buildGoods(const char* iconFrame)
{
    char giftFrame[24];
    if (!iconFrame) {
        // Two digits at least: gift 3 gives "swuqi_03.png". The buffer is local, which is enough
        // as the name is used only within this call.
        std::snprintf(giftFrame, sizeof giftFrame, "swuqi_%02d.png", giftId());
        iconFrame = giftFrame;
    }
    // One holder for glow, icon and sparkles, so that showing or hiding it handles the goods as a
    // whole.
    setm_pSprite(engine::Sprite::create());
    m_pGlow = spriteOf("fz01.png");
    m_pSprite->addChild(m_pGlow, 0);
    m_glowFrames.load("fz0%i.png", 8, 0.1f, true);
    m_pIcon = spriteOf(iconFrame);
    m_pIcon->setTag(kGoodsIconTag);
    m_pSprite->addChild(m_pIcon, 1);
    m_pSparkles = PropSparkles::create("particle/drop_goods.plist");
    if (m_pSparkles) {
        m_pSparkles->setPositionType(engine::ParticleSystem::PositionType::Relative);
        m_pSprite->addChild(m_pSparkles, 3);
    }
    addChild(m_pSprite, 3);
}

void Prop::buildSupplyBox()
{
    setm_pAnim(MigSpriteNode::create("box.dat", "box.plist", "anim/", true, "posui", 0.15f));
    // Without the clip the box still works: updateSupplyBox() then shows the goods directly.
    if (m_pAnim) {
        m_pAnim->setKeyFrameEventHandle(this);
        addChild(m_pAnim);
    }
    buildGoods(kSupplyGoodsIcons[m_nClass_Id]);
}

// Brings a built prop back to its first state at a new place. Coins start in flight, diamonds and
// gifts on the ground, bombs falling, and boxes hidden until their delay has run out. The value is
// reset to 0 here, so it has to be set after this call.
void Prop::restart(const engine::Vec2& start, const engine::Vec2& end, int delay)
{
    m_nDelayCount = delay;
    setPosition(start);
    m_pEndPos = end;
    m_bRemove = false;
    m_nValue = 0;
    m_nAcceleration = 0;
    m_nVelocity = 0;
    // Moves left from the last use would otherwise go on and report their end to the new run; the
    // opacity is restored below for the same reason, as a fade may have lowered it.
    m_path.stop();
    m_fade.stop();
    if (m_pPicture) {
        m_pPicture->setOpacity(255);
        m_pPicture->setVisible(true);
    }
    // Coins side by side spin and glint out of step (the phase follows where they fall).
    const float phase = std::fabs(start.x * 0.037f + start.y * 0.061f + end.x * 0.013f);
    m_pictureFrames.start(m_pPicture, phase);
    m_twinkle.start(m_pGlint, phase);
    m_eCurActionState = PROP_APPEARING;

    if (m_nClass_Id == kCoin) {
        m_nLifeLength = kGroundFrames;
        engine::Vec2 c1, c2;
        createTwoBezierPoint_dropGoods(start, end, c1, c2);
        m_path.bezier(start, c1, c2, engine::Vec2(end.x, end.y - kCoinLandingDrop), kCoinFlightSeconds);
    } else if (m_nClass_Id == kDiamond) {
        m_nLifeLength = kGroundFrames;
        m_eCurActionState = PROP_ON_GROUND;  // it lies where the enemy fell
    } else if (m_nClass_Id == kFallingBomb) {
        m_eCurActionState = PROP_FALLING;
        m_pBurst->setVisible(false);
        m_path.line(start, end, kBombFallSeconds);
    } else if (m_pSprite) {  // a gift or a box
        m_bob.start();
        m_bob.step(m_pIcon, 0);
        m_glowFrames.start(m_pGlow);
        // Sparkles that are still active are left running rather than started over.
        if (m_pSparkles && !m_pSparkles->isActive()) m_pSparkles->resetSystem();
        if (isGunGift(m_nClass_Id)) {
            m_eCurActionState = PROP_ON_GROUND;
        } else {
            // Boxes count their life in seconds, coins and diamonds in updates. The time starts to
            // run only once the goods are shown.
            m_fLifeLength = kSupplyBoxSeconds;
            m_pSprite->setVisible(false);
            if (m_pAnim) m_pAnim->setVisible(false);
        }
    }
}

// The rules run before the pictures, so a coin that starts towards the hero moves in this same
// update. A falling bomb has no rules here: its path and burst endings alone drive it.
void Prop::update(float dt)
{
    if (m_nClass_Id == kCoin || m_nClass_Id == kDiamond) updateCoinOrDiamond();
    else if (isSupplyBox(m_nClass_Id)) updateSupplyBox(dt);
    else if (isGunGift(m_nClass_Id)) updateGunGift();
    stepPictures(dt);
}

void Prop::updateCoinOrDiamond()
{
    // A fading coin or diamond can still be picked up; one in flight, either landing or going to
    // the hero, cannot.
    if (m_eCurActionState != PROP_ON_GROUND && m_eCurActionState != PROP_FADING) return;
    if (heroIsNear(kPickRadius)) {
        if (m_nClass_Id == kCoin) {
            flyToHero();
        } else {
            collect();
            if (PropWorld* world = m_pOwner ? m_pOwner->world() : nullptr) world->showHasGotAZuanShi(getPosition());
        }
        return;
    }
    if (m_eCurActionState != PROP_ON_GROUND) return;
    // With 2 left, two updates count down to 0 and the third starts the fade.
    if (m_nLifeLength > 0) --m_nLifeLength;
    else startFade();
}

void Prop::updateSupplyBox(float dt)
{
    // The delay counts updates: with 2, the first two only count down and the third opens the box.
    if (m_nDelayCount > 0) {
        --m_nDelayCount;
        return;
    }
    if (m_nDelayCount == 0) {
        // Below 0 marks the box as opened, so the notice and the burst come once.
        m_nDelayCount = -1;
        if (PropWorld* world = m_pOwner ? m_pOwner->world() : nullptr) world->showDropGoodsTishi();
        // Without the burst clip the goods show at once.
        if (m_pAnim && m_pAnim->runAnimation("posui", 1, true)) m_pAnim->setVisible(true);
        else showGoods();
        return;
    }
    if (m_eCurActionState != PROP_ON_GROUND) return;
    if (heroIsNear(kSupplyBoxPickRadius)) {
        collect();
        return;
    }
    m_fLifeLength -= dt;
    if (m_fLifeLength <= 0) m_bRemove = true;  // gone unopened
}

void Prop::updateGunGift()
{
    if (m_eCurActionState != PROP_ON_GROUND || !m_pOwner || !heroIsNear(kPickRadius)) return;
    // A refused gift stays on the ground and is asked about again at each update while the hero is
    // near; it has no lifetime.
    if (!m_pOwner->canTakeGunGift()) return;
    // The state and the flag are set before the owner is told, so the gift is already spent during
    // that call.
    m_eCurActionState = PROP_PICKED;
    m_bRemove = true;
    m_pOwner->gunGiftTaken(giftId());
}

void Prop::stepPictures(float dt)
{
    // The end of the path means impact for a bomb; for a coin it means landing or reaching the
    // hero, which the state tells apart in actionCallBack().
    if (m_path.step(this, dt)) {
        if (m_nClass_Id == kFallingBomb) moveOverToBombCallBack();
        else actionCallBack();
    }
    if (m_fade.step(m_pPicture, dt)) actionCallBack();
    m_pictureFrames.step(m_pPicture, dt);
    if (m_burstFrames.step(m_pBurst, dt)) actionCallBack();
    if (m_pIcon) m_bob.step(m_pIcon, dt);
    m_glowFrames.step(m_pGlow, dt);
    m_twinkle.step(m_pGlint, dt);
    // Comes after the twinkle's step so that the state has the last word on whether the glint
    // shows.
    if (m_pGlint && m_eCurActionState != PROP_ON_GROUND) m_pGlint->setVisible(false);  // lying, not fading
    if (m_pSparkles) m_pSparkles->update(dt);
}

bool Prop::heroIsNear(float radius) const
{
    PropWorld* world = m_pOwner ? m_pOwner->world() : nullptr;
    return world && getPosition().distance(world->heroPosition()) < radius;
}

void Prop::startFade()
{
    m_eCurActionState = PROP_FADING;
    m_fade.start(kFadeSeconds);
}

void Prop::flyToHero()
{
    m_eCurActionState = PROP_PICKED;
    // The hero's position is read once, so the coin flies to where the hero stood and counts as
    // collected on arrival even if the hero has moved. The owner and world need no check, since
    // heroIsNear() has just found them.
    m_path.line(getPosition(), m_pOwner->world()->heroPosition(), kPickFlightSeconds);
}

void Prop::showGoods()
{
    if (m_pSprite) m_pSprite->setVisible(true);
    if (m_pAnim) m_pAnim->setVisible(false);
    m_eCurActionState = PROP_ON_GROUND;
}

void Prop::collect()
{
    m_bRemove = true;
    if (isSupplyBox(m_nClass_Id)) MusicHelper::shared()->playEffect("raw/jiequ.mp3");
    if (PropWorld* world = m_pOwner ? m_pOwner->world() : nullptr) world->heroHitProps(m_nClass_Id, m_nValue);
}

// Moves the state on when a path, fade or burst ends. A coin caught while fading keeps its fade
// running, so whichever of fade and flight ends first collects it, and the flag check stops the
// other from paying again.
void Prop::actionCallBack()
{
    if (m_bRemove) return;  // a second move ending on the same step gains nothing more
    const bool coinOrDiamond = m_nClass_Id == kCoin || m_nClass_Id == kDiamond;
    if (coinOrDiamond && m_eCurActionState == PROP_APPEARING) {
        m_eCurActionState = PROP_ON_GROUND;
    } else if ((coinOrDiamond || isSupplyBox(m_nClass_Id)) && m_eCurActionState == PROP_PICKED) {
        collect();
    } else if ((coinOrDiamond || isSupplyBox(m_nClass_Id)) && m_eCurActionState == PROP_FADING) {
        m_bRemove = true;  // faded away unpicked
    } else if (m_nClass_Id == kFallingBomb && m_eCurActionState == PROP_EXPLODING) {
        m_bRemove = true;
    }
}

// The bomb has landed: the burst takes the place of the falling picture, and its last frame leads
// to removal through actionCallBack().
void Prop::moveOverToBombCallBack()
{
    m_pPicture->setVisible(false);
    m_eCurActionState = PROP_EXPLODING;
    m_pBurst->setVisible(true);
    m_burstFrames.start(m_pBurst);
}

void Prop::KeyFrameEvent(MigSpriteNode*, const KeyFrameEventParameter&) {}

void Prop::animationDone(MigSpriteNode* node)
{
    // Only a box still appearing reacts, so a late end of the clip cannot put a box back on the
    // ground.
    if (node == m_pAnim && isSupplyBox(m_nClass_Id) && m_eCurActionState == PROP_APPEARING) showGoods();
}
