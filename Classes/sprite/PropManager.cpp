/*
 * Each create call ends in bring(), which restarts a free pooled prop or makes a new one, then
 * enters it in the live list and on the map. update() steps that list and passes finished props to
 * remove(), which takes them off both. Being off the map is what makes a pooled prop free again,
 * so list and map must change together. Gun gifts add a second flow: gunGiftTaken() opens an
 * offer, and every way out of it runs through endGiftOffer().
 */
#include "sprite/PropManager.h"

#include <new>
#include <utility>

#include "engine/Array.h"
#include "engine/Random.h"
#include "map/HTMXTiledMap.h"
#include "sprite/EnemyManager.h"
#include "sprite/PropPorts.h"

namespace {

constexpr int kTopDepth = 2147483647;  // falling bombs stay over everything
constexpr int kInitialProps = 10;
constexpr int kGiftCollected = 2;
constexpr int kGiftPlaced = 1;

} // namespace

// The map is retained for the manager's lifetime, the world is only pointed to and has to outlive
// its use here. A pool that could not be allocated stays null, and bring() then makes its props
// directly.
PropManager::PropManager(HTMXTiledMap* map, PropWorld* world) : m_pMap(map), m_pWorld(world)
{
    if (m_pMap) m_pMap->retain();
    setm_pProps(engine::Array::createWithCapacity(kInitialProps));
    for (NodePool<Prop>*& pool : m_pools)
        pool = new (std::nothrow) NodePool<Prop>(nullptr, "prop is null", "prop still on the map");
}

PropManager::~PropManager()
{
    // Props the map still shows stay with it (the map goes with the battle) and forget us.
    for (unsigned int i = 0; m_pProps && i < m_pProps->count(); ++i)
        static_cast<Prop*>(m_pProps->objectAtIndex(i))->setOwner(nullptr);
    for (NodePool<Prop>* pool : m_pools) engine::safeRelease(pool);
    engine::safeRelease(m_pProps);
    engine::safeRelease(m_pMap);
}

void PropManager::setm_pProps(engine::Array* props)
{
    // Retaining first keeps the array alive when the caller passes the one already held.
    if (props) props->retain();
    engine::safeRelease(m_pProps);
    m_pProps = props;
}

// Boxes take slots 0 to 6, coins 7, diamonds 8 and bombs 9, which fills kPoolCount. A new pooled
// kind needs a slot here and a larger count.
int PropManager::poolSlot(int kind)
{
    if (Prop::isSupplyBox(kind)) return kind;
    if (kind == Prop::kCoin) return Prop::kLastSupplyBox + 1;
    if (kind == Prop::kDiamond) return Prop::kLastSupplyBox + 2;
    if (kind == Prop::kFallingBomb) return Prop::kLastSupplyBox + 3;
    return -1;  // gifts and unknown kinds are made once and never reused
}

void PropManager::update(float dt)
{
    if (isGunGiftOffered()) endGiftOffer(true);  // something else resumed the battle
    if (!m_pProps) return;
    // Props made during this walk wait for the next frame.
    unsigned int count = m_pProps->count();
    for (unsigned int i = 0; i < count && i < m_pProps->count();) {
        Prop* prop = static_cast<Prop*>(m_pProps->objectAtIndex(i));
        prop->update(dt);
        // Props lower or higher on the map change their drawing order as they move, so depth
        // follows y after each step. Falling bombs are left out to keep kTopDepth.
        if (prop->getm_nClass_Id() != Prop::kFallingBomb && m_pMap && prop->getParent() == m_pMap)
            m_pMap->reorderChild(prop, EnemyManager::depthForY(prop->getPositionY()));
        if (prop->getm_bRemove()) {
            remove(prop);
            // The next prop has slid into index i, so i stays put. With three props and the one at
            // 1 removed, the old third is now at 1 and count is 2.
            --count;
        } else {
            ++i;
        }
    }
}

void PropManager::makeDropsAhead()
{
    if (!m_pMap) return;  // only props on a map are pooled
    // Room in the live list for all of them at once, a rain of bombs and a few boxes.
    if (m_pProps) m_pProps->reserve(kCoinsMadeAhead + kDiamondsMadeAhead + 48);
    for (auto [kind, count] : {std::pair<int, int>{Prop::kCoin, kCoinsMadeAhead}, {Prop::kDiamond, kDiamondsMadeAhead}}) {
        NodePool<Prop>* pool = m_pools[poolSlot(kind)];
        // These props enter the pool but not the live list, so update() does not step them until
        // bring() restarts them.
        for (int i = 0; pool && i < count; ++i)
            if (Prop* prop = Prop::create(kind, engine::Vec2(), engine::Vec2(), 0, this)) pool->put(prop);  // off the map: free
    }
}

Prop* PropManager::bring(int kind, const engine::Vec2& start, const engine::Vec2& end, int delay, int depth)
{
    const int slot = poolSlot(kind);
    // Off the map every prop looks free, so only props on a map are pooled.
    NodePool<Prop>* pool = slot >= 0 && m_pMap ? m_pools[slot] : nullptr;
    Prop* prop = pool ? pool->lastFree() : nullptr;
    if (prop) {
        prop->restart(start, end, delay);
    } else {
        prop = Prop::create(kind, start, end, delay, this);
        if (!prop) return nullptr;
        // The pool gets the new prop before the map does; once addChild() has run, the prop counts
        // as in use and is not handed out again until remove() detaches it.
        if (pool) pool->put(prop);
    }
    m_pProps->addObject(prop);
    if (m_pMap) m_pMap->addChild(prop, depth);
    return prop;
}

void PropManager::remove(Prop* prop)
{
    const bool pooled = poolSlot(prop->getm_nClass_Id()) >= 0;
    // Without a map the list may hold the last reference, and prop is still used after leaving the
    // list.
    prop->retain();
    m_pProps->removeObject(prop);
    // A pooled prop keeps its pictures and their schedules for its next life.
    if (prop->getParent()) prop->removeFromParentAndCleanup(!pooled);
    prop->release();
}

Prop* PropManager::createCoins(const engine::Vec2& start, const engine::Vec2& target)
{
    return bring(Prop::kCoin, start, target, 0, EnemyManager::depthForY(start.y));
}

Prop* PropManager::createSunShine(const engine::Vec2& start, const engine::Vec2& target)
{
    return bring(Prop::kDiamond, start, target, 0, EnemyManager::depthForY(start.y));
}

Prop* PropManager::createFullScreenBomb2(const engine::Vec2& start, const engine::Vec2& target)
{
    return bring(Prop::kFallingBomb, start, target, 0, kTopDepth);
}

Prop* PropManager::createSupplyBox(int kind, const engine::Vec2& at, int delayFrames)
{
    if (!Prop::isSupplyBox(kind)) return nullptr;
    Prop* box = bring(kind, at, at, delayFrames, EnemyManager::depthForY(at.y));
    // A coin box that gave nothing would be a cheat on the player.
    if (box && kind == DROP_COINS) box->setm_nValue(kCoinsInABox);
    return box;
}

int PropManager::rollSupplyBox(int rocketChance, int gatlingChance) const
{
    // Works on a copy, so one enemy's chances do not leak into the next roll.
    SupplyBoxChances chances = m_chances;
    chances.percent[DROP_HUOJIANTONG] = rocketChance;
    chances.percent[DROP_JIATELIN] = gatlingChance;
    const int roll = static_cast<int>(engine::lrand48() % 100);
    int reach = 0;
    for (int kind = 0; kind <= Prop::kLastSupplyBox; ++kind) {
        // Chances add up to a rising limit. With 1, 1, 1, 1, 5, 2, 1 the limits are 1, 2, 3, 4, 9,
        // 11, 12: a roll of 7 gives kind 4, and 12 or more gives none. A negative chance counts as
        // zero.
        if (chances.percent[kind] > 0) reach += chances.percent[kind];
        if (roll < reach) return kind;
    }
    return DROP_NONE;
}

Prop* PropManager::dropSupplyBox(const engine::Vec2& at, int rocketChance, int gatlingChance)
{
    const int kind = rollSupplyBox(rocketChance, gatlingChance);
    return kind == DROP_NONE ? nullptr : createSupplyBox(kind, at, kSupplyBoxDelayFrames);
}

GunType PropManager::giftGun(int giftId)
{
    // The cast relies on GunType numbering these guns 1 to 6 just like the gift ids.
    return giftId >= 1 && giftId <= 6 ? static_cast<GunType>(giftId) : GUN_NONE;
}

void PropManager::placeGunGifts()
{
    if (!m_pMap) return;
    for (const GiftPoint& point : m_pMap->giftPoints()) {
        const bool known = giftGun(point.giftId) != GUN_NONE;
        const int state = known && m_pWorld ? m_pWorld->gunGiftState(point.giftId) : 0;
        if (state == kGiftCollected) break;  // later points wait for a later visit
        // Gift id 3 becomes kind 48; an unknown id becomes a supply box, which has no saved state.
        const int kind = known ? Prop::kFirstGunGift + point.giftId - 1 : DROP_ADD_HURT;
        if (!bring(kind, point.position, point.position, 0, EnemyManager::depthForY(point.position.y))) continue;
        // The state is written only once the prop exists, so a failed creation leaves it
        // unchanged.
        if (known && m_pWorld && state != kGiftPlaced) m_pWorld->setGunGiftState(point.giftId, kGiftPlaced);
    }
}

void PropManager::gunGiftTaken(int giftId)
{
    if (isGunGiftOffered() || giftGun(giftId) == GUN_NONE || !m_pWorld) return;
    // The id is set before the world is called, since putGiftIntoSlot() and declineGift() do
    // nothing without it. If the world refuses the offer, endGiftOffer() undoes the pause.
    m_nOfferedGift = giftId;
    m_pWorld->pauseBattle();
    if (!m_pWorld->offerGunGift(giftGun(giftId))) endGiftOffer(false);
}

bool PropManager::putGiftIntoSlot(int slot)
{
    if (!isGunGiftOffered() || slot < 0 || slot > 3) return false;
    // Copied because endGiftOffer() clears the member.
    const int giftId = m_nOfferedGift;
    m_pWorld->putGunIntoSlot(slot, giftGun(giftId));
    if (m_pWorld->slotInHand() == slot) m_pWorld->refreshGunInHand();
    m_pWorld->setGunGiftState(giftId, kGiftCollected);
    endGiftOffer(false);
    return true;
}

void PropManager::declineGift()
{
    if (isGunGiftOffered()) endGiftOffer(false);
}

void PropManager::endGiftOffer(bool battleAlreadyRunning)
{
    // Cleared first, so a call back from the world finds no open offer. The world is not null
    // here, because gunGiftTaken() opens no offer without one.
    m_nOfferedGift = 0;
    m_pWorld->closeGunGiftOffer();
    if (!battleAlreadyRunning) m_pWorld->resumeBattle();
}
